// The dialog service: message boxes, input boxes, the open, save, folder, colour and font dialogs,
// popup menus and the wait of modal windows all go through one replaceable object. The program uses the
// Qt one; tests install the scripted responder of testing.h, which checks each box against the
// test's expectations and answers it.
#pragma once

#include <QString>

#include <vector>

#include "ui/fonts.h"

class QMessageBox;
class QPushButton;

namespace ui {

class Form;
class Menu;

// MsgBox buttons and icons (added together), and its answers, with the original's numbers.
enum MsgBoxStyle {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbApplicationModal = 0,
  vbSystemModal = 4096,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answers a set of buttons offers, in the order of the buttons.
std::vector<int> msgBoxAnswers(int buttons);
// The answer of a box closed without a choice (Escape): Cancel, or No, or OK, as the buttons allow.
int msgBoxDefaultAnswer(int buttons);
// Whether Escape and the close box answer a box: only one offering Cancel, or a single button.
// A Yes/No or Abort/Retry/Ignore question waits for the user's choice.
bool msgBoxEscapable(int buttons);
// Adds the buttons of a set to a Qt message box, its default and its Escape behaviour; the buttons
// in the order of msgBoxAnswers.
std::vector<QPushButton*> PrepareMessage(QMessageBox& box, int buttons);

struct FileRequest {
  bool save = false;
  QString title;
  QString initDir;
  QString filter;  // "Description|*.ext;*.ext2|Other|*.x"
  int filterIndex = 1;
  QString fileName;  // in: proposed name; out: full path chosen
  QString defaultExt;
  int flags = 0;
};

class DialogService {
 public:
  virtual ~DialogService();
  // Returns one of MsgBoxResult.
  virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
  // False when cancelled; otherwise answer holds the text typed.
  virtual bool inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                        QString& answer) = 0;
  // False when cancelled; otherwise request.fileName holds the full path and filterIndex the
  // filter chosen.
  virtual bool fileDialog(FileRequest& request) = 0;
  // False when cancelled; otherwise folder holds the folder chosen. On entry folder is the one
  // the dialog starts from ("" or a missing folder: the dialog's own choice).
  virtual bool folderDialog(const QString& title, QString& folder) = 0;
  // False when cancelled; otherwise color holds the colour chosen (RGB, red in the low byte).
  virtual bool colorDialog(int& color) = 0;
  // False when cancelled; otherwise font and color hold the choice.
  virtual bool fontDialog(Font& font, int& color) = 0;
  // The entry chosen in a popup of menu's visible entries, or null when the menu was dismissed.
  virtual Menu* popupMenu(Form& owner, Menu& menu) = 0;
  // Waits while a window shown modally is open (Show has already made it visible).
  virtual void runModal(Form& form) = 0;
};

// The service in use; the Qt one unless another was installed.
DialogService& dialogs();
// Installs a service (null: the Qt one); returns the former one.
DialogService* setDialogs(DialogService* service);

// The program's title, shown by message and input boxes that give none.
QString appTitle();
void setAppTitle(const QString& title);

// MsgBox(prompt, buttons, title): the answer as one of MsgBoxResult. Line breaks may be CR LF.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
// InputBox(prompt, title, default): the text typed; "" when cancelled (*cancelled tells apart).
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), bool* cancelled = nullptr);
// BrowseFolder(title, startFolder): the folder the user chose, starting from startFolder; ""
// when cancelled.
QString BrowseFolder(const QString& title, const QString& startFolder = QString());

// The dialogs of the program, on Qt.
class QtDialogs : public DialogService {
 public:
  int msgBox(const QString& prompt, int buttons, const QString& title) override;
  bool inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                QString& answer) override;
  bool fileDialog(FileRequest& request) override;
  bool folderDialog(const QString& title, QString& folder) override;
  bool colorDialog(int& color) override;
  bool fontDialog(Font& font, int& color) override;
  Menu* popupMenu(Form& owner, Menu& menu) override;
  void runModal(Form& form) override;
};

}  // namespace ui
