// The scripted dialog responder for tests: a test lists the boxes it expects, in order, with their
// answers; each box the program shows is checked against the next expectation and answered. A box
// nobody expected, a prompt that does not match, or an expectation left over when the responder
// goes away is reported as a test failure through the failure reporter (which a test helper sets
// to GoogleTest's ADD_FAILURE: ui/ itself does not link GoogleTest).
//
//   ui::testing::ScriptedDialogs dlg;                      // installed until it goes away
//   dlg.expectMsgBox("Enregistrer les modifications ?", ui::vbYes).buttons(ui::vbYesNo);
//   dlg.expectMsgBox(ui::testing::contains("incorrect"), ui::vbOK);
//   dlg.expectMsgBox("Supprimer ?", ui::vbNo).whileShown([&] { /* the windows as shown */ });
//   dlg.expectInputBox("Nom du document", "Lettre");     // or expectInputBoxCancel(prompt)
//   dlg.expectSaveFile("/tmp/x/export.csv");             // or expectFileCancel()
//   dlg.expectFolder("/tmp/x").from("/home/u");          // or expectFolderCancel()
//   dlg.expectPopup("Ligne de titre");                   // the entry chosen, by caption
//   dlg.expectModal<FrmPwd>([](FrmPwd& f) {              // drives the window while it is shown
//     f.txtPwd.setText("secret");
//     f.cmdOK.click();                                   // its handler hides or unloads it
//   });
//
// A modal window that is still shown after its driver returns is a failure (and is hidden so the
// test goes on). Expectations queued inside a driver go to the end of the queue.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

#include "ui/dialogs.h"
#include "ui/fonts.h"

namespace ui {
class Form;
class Menu;
}  // namespace ui

namespace ui::testing {

using FailureReporter = std::function<void(const QString& message)>;
// The reporter new responders use (a test main or helper sets it once). It also receives the
// boxes shown with no responder installed under the offscreen platform, where nobody could answer
// them: those get the harmless answer instead of blocking the test.
void setDefaultFailureReporter(FailureReporter reporter);
// Whether a reporter is installed: a test is running.
bool hasDefaultFailureReporter();
void reportFailure(const QString& message);

// A text to match: exact unless made with contains().
struct Match {
  Match() = default;
  Match(const QString& t) : text(t) {}  // NOLINT: implicit by design
  Match(const char* t) : text(QString::fromUtf8(t)) {}  // NOLINT
  QString text;
  bool substring = false;
  bool any = false;
  bool matches(const QString& actual) const;
  QString describe() const;
};
Match contains(const QString& part);
Match anyText();

enum class Kind { MsgBox, InputBox, File, Folder, Color, Font, Popup, Modal };

class Expectation {
 public:
  // Also checks the buttons and icon flags of a message box (the whole flags value).
  Expectation& buttons(int flags) {
    buttons_ = flags;
    return *this;
  }
  // Also checks the title.
  Expectation& title(Match m) {
    title_ = std::move(m);
    return *this;
  }
  // Also checks the folder a folder dialog starts from, or the file a file dialog proposes.
  Expectation& from(Match m) {
    from_ = std::move(m);
    return *this;
  }
  // Also checks the filter of a file dialog.
  Expectation& filter(Match m) {
    filter_ = std::move(m);
    return *this;
  }
  // Runs look while the message box is shown, before it is answered: the test sees the windows
  // as the user sees them while the question is open.
  Expectation& whileShown(std::function<void()> look) {
    whileShown_ = std::move(look);
    return *this;
  }

 private:
  friend class ScriptedDialogs;
  Kind kind = Kind::MsgBox;
  Match prompt;
  std::optional<int> buttons_;
  std::optional<Match> title_;
  std::optional<Match> from_;
  std::optional<Match> filter_;
  std::function<void()> whileShown_;
  int answer = 0;
  bool cancel = false;
  QString text;     // input box answer, file path, popup entry caption
  int color = 0;
  Font font;
  bool save = false;
  std::function<bool(Form&)> accepts;  // modal: is this the expected window
  std::function<void(Form&)> drive;
};

class ScriptedDialogs : public DialogService {
 public:
  // Installs itself as the dialog service; the former service comes back when it goes away.
  ScriptedDialogs();
  explicit ScriptedDialogs(FailureReporter reporter);
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void setReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }

  Expectation& expectMsgBox(Match prompt, int answer);
  Expectation& expectInputBox(Match prompt, const QString& answer);
  Expectation& expectInputBoxCancel(Match prompt);
  Expectation& expectOpenFile(const QString& path);
  Expectation& expectSaveFile(const QString& path);
  Expectation& expectFileCancel();
  // A folder dialog, answered with path or cancelled; title() checks its title, from() the
  // folder it starts from.
  Expectation& expectFolder(const QString& path);
  Expectation& expectFolderCancel();
  Expectation& expectColor(int color);
  Expectation& expectColorCancel();
  Expectation& expectFont(const Font& font);
  Expectation& expectFontCancel();
  // The popup's entry to choose, by its caption without access-key marks ("Sous-total"); a path
  // "Parent/Entry" reaches into a submenu. The menu opened can be checked with title(name).
  Expectation& expectPopup(const QString& entryCaption);
  Expectation& expectPopupDismiss();
  // A modal window of class T (or a window named name), driven by drive while it is shown.
  template <class T>
  Expectation& expectModal(std::function<void(T&)> drive) {
    Expectation& e = push(Kind::Modal, Match());
    e.accepts = [](Form& f) { return dynamic_cast<T*>(&f) != nullptr; };
    e.drive = [drive](Form& f) { drive(dynamic_cast<T&>(f)); };
    e.prompt = QString::fromUtf8(typeid(T).name());
    return e;
  }
  Expectation& expectModal(const QString& formName, std::function<void(Form&)> drive);

  // Reports the expectations not met so far and forgets them.
  void verify();
  int pending() const { return static_cast<int>(queue_.size()); }
  // Every box shown, as "MsgBox: prompt", "InputBox: prompt", "Folder: title", "Popup: mnuX",
  // "Modal: frmX" ….
  const QStringList& log() const { return log_; }
  // Failures reported so far.
  const QStringList& failures() const { return failures_; }
  // Every file dialog asked for, as it was asked (title, starting folder, filter, name proposed).
  const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }

  // DialogService
  int msgBox(const QString& prompt, int buttons, const QString& title) override;
  bool inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                QString& answer) override;
  bool fileDialog(FileRequest& request) override;
  bool folderDialog(const QString& title, QString& folder) override;
  bool colorDialog(int& color) override;
  bool fontDialog(Font& font, int& color) override;
  Menu* popupMenu(Form& owner, Menu& menu) override;
  void runModal(Form& form) override;

 private:
  Expectation& push(Kind kind, Match prompt);
  // The next expectation when it is of this kind and its prompt matches; otherwise a failure.
  std::optional<Expectation> take(Kind kind, const QString& what, const QString& prompt,
                                  const QString& title);
  void fail(const QString& message);

  std::deque<Expectation> queue_;
  FailureReporter reporter_;
  DialogService* previous_ = nullptr;
  QStringList log_;
  QStringList failures_;
  std::vector<FileRequest> fileRequests_;
};

// The faults of a window's layout as it stands: two visible sibling controls that overlap where
// the window does not allow it (Form::allowStacking; a picture lying behind what is drawn on it,
// and a container holding its children, are no overlap), a visible control that reaches out of its
// container (the window's client area, a frame, a picture box) where the window does not allow
// it (Form::allowOutside). One line per fault naming the controls by caption, text or name and
// their places in twips; empty when the layout fits.
QStringList layoutFaults(Form& form);

}  // namespace ui::testing
