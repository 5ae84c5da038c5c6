// The one way the core code shows a message box: a hook that forwards to the display the window
// toolkit installs (ui::MsgBox). Tests may replace the hook to capture the messages.
#pragma once
#include <QString>
#include <functional>

namespace core {

// Buttons and icons, combined by "|", with the values of the original message-box flags.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};
// Answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// The display of message boxes, installed by the window toolkit; while none is installed a
// message goes to the standard error and gets the answer of a box closed without a choice.
inline int (*AfficheMessage)(const QString& text, int buttons, const QString& title) = nullptr;
// The answer of a box nobody can see: the text goes to the standard error; the answer is Cancel,
// or No, or OK, as the buttons allow.
int SansAffichage(const QString& text, int buttons);
// Shows text with buttons (a MsgBoxStyle combination) and title; returns the answer.
inline std::function<int(const QString& text, int buttons, const QString& title)> MsgBox =
    [](const QString& text, int buttons, const QString& title) {
      return AfficheMessage ? AfficheMessage(text, buttons, title) : SansAffichage(text, buttons);
    };

// The program's name, the title of most message boxes.
inline const QString NomProgramme = QStringLiteral("Brix Facturation");

}  // namespace core
