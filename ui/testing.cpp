// The scripted dialog responder of the tests.
#include "ui/testing.h"

#include <QDebug>

#include <algorithm>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace ui::testing {

namespace {
FailureReporter& defaultReporter() {
  static FailureReporter r;
  return r;
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::MsgBox: return "MsgBox";
    case Kind::InputBox: return "InputBox";
    case Kind::File: return "File dialog";
    case Kind::Folder: return "Folder dialog";
    case Kind::Color: return "Colour dialog";
    case Kind::Font: return "Font dialog";
    case Kind::Popup: return "Popup menu";
    case Kind::Modal: return "Modal window";
  }
  return "?";
}

// The visible, enabled entry of menu at path ("Entry" or "Sub/Entry"), or null.
Menu* findEntry(Menu& menu, const QString& path, QString& why) {
  const QString head = path.section(QLatin1Char('/'), 0, 0);
  const QString rest = path.section(QLatin1Char('/'), 1);
  for (Menu* m : menu.items()) {
    if (m->isSeparator() || m->plainCaption() != head) continue;
    if (!m->visible()) {
      why = QStringLiteral("entry \"%1\" is hidden").arg(head);
      return nullptr;
    }
    if (!m->enabled()) {
      why = QStringLiteral("entry \"%1\" is disabled").arg(head);
      return nullptr;
    }
    return rest.isEmpty() ? m : findEntry(*m, rest, why);
  }
  QStringList shown;
  for (Menu* m : menu.items())
    if (m->visible() && !m->isSeparator()) shown << m->plainCaption();
  why = QStringLiteral("no entry \"%1\" (entries: %2)").arg(head, shown.join(QStringLiteral(", ")));
  return nullptr;
}
}  // namespace

void setDefaultFailureReporter(FailureReporter reporter) { defaultReporter() = std::move(reporter); }

void reportFailure(const QString& message) {
  if (defaultReporter())
    defaultReporter()(message);
  else
    qWarning().noquote() << "Dialogs:" << message;
}

bool Match::matches(const QString& actual) const {
  if (any) return true;
  const QString a = toLfText(actual), t = toLfText(text);
  return substring ? a.contains(t) : a == t;
}

QString Match::describe() const {
  if (any) return QStringLiteral("<any>");
  return substring ? QStringLiteral("containing \"%1\"").arg(text) : QStringLiteral("\"%1\"").arg(text);
}

Match contains(const QString& part) {
  Match m(part);
  m.substring = true;
  return m;
}

Match anyText() {
  Match m;
  m.any = true;
  return m;
}

ScriptedDialogs::ScriptedDialogs() : ScriptedDialogs(defaultReporter()) {}

ScriptedDialogs::ScriptedDialogs(FailureReporter reporter) : reporter_(std::move(reporter)) {
  previous_ = setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
  verify();
  setDialogs(previous_);
}

void ScriptedDialogs::fail(const QString& message) {
  failures_ << message;
  if (reporter_)
    reporter_(message);
  else
    qWarning().noquote() << "Scripted dialogs:" << message;
}

void ScriptedDialogs::verify() {
  while (!queue_.empty()) {
    const Expectation e = queue_.front();
    queue_.pop_front();
    fail(QStringLiteral("Expected %1 %2 was never shown").arg(QLatin1String(kindName(e.kind)), e.prompt.describe()));
  }
}

Expectation& ScriptedDialogs::push(Kind kind, Match prompt) {
  Expectation e;
  e.kind = kind;
  e.prompt = std::move(prompt);
  queue_.push_back(std::move(e));
  return queue_.back();
}

std::optional<Expectation> ScriptedDialogs::take(Kind kind, const QString& what, const QString& prompt,
                                                 const QString& title) {
  const QString shown = QStringLiteral("%1 %2").arg(QLatin1String(kindName(kind)), what);
  if (queue_.empty()) {
    fail(QStringLiteral("Unexpected %1").arg(shown));
    return std::nullopt;
  }
  Expectation e = queue_.front();
  queue_.pop_front();
  if (e.kind != kind) {
    fail(QStringLiteral("Unexpected %1 while expecting %2 %3")
             .arg(shown, QLatin1String(kindName(e.kind)), e.prompt.describe()));
    return std::nullopt;
  }
  if (!e.prompt.matches(prompt)) {
    fail(QStringLiteral("%1: text does not match the expected %2").arg(shown, e.prompt.describe()));
    return std::nullopt;
  }
  if (e.title_ && !e.title_->matches(title)) {
    fail(QStringLiteral("%1: title \"%2\" does not match the expected %3").arg(shown, title, e.title_->describe()));
    return std::nullopt;
  }
  return e;
}

Expectation& ScriptedDialogs::expectMsgBox(Match prompt, int answer) {
  Expectation& e = push(Kind::MsgBox, std::move(prompt));
  e.answer = answer;
  return e;
}

Expectation& ScriptedDialogs::expectInputBox(Match prompt, const QString& answer) {
  Expectation& e = push(Kind::InputBox, std::move(prompt));
  e.text = answer;
  return e;
}

Expectation& ScriptedDialogs::expectInputBoxCancel(Match prompt) {
  Expectation& e = push(Kind::InputBox, std::move(prompt));
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectOpenFile(const QString& path) {
  Expectation& e = push(Kind::File, anyText());
  e.text = path;
  e.save = false;
  return e;
}

Expectation& ScriptedDialogs::expectSaveFile(const QString& path) {
  Expectation& e = push(Kind::File, anyText());
  e.text = path;
  e.save = true;
  return e;
}

Expectation& ScriptedDialogs::expectFileCancel() {
  Expectation& e = push(Kind::File, anyText());
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectFolder(const QString& path) {
  Expectation& e = push(Kind::Folder, anyText());
  e.text = path;
  return e;
}

Expectation& ScriptedDialogs::expectFolderCancel() {
  Expectation& e = push(Kind::Folder, anyText());
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectColor(int color) {
  Expectation& e = push(Kind::Color, anyText());
  e.color = color;
  return e;
}

Expectation& ScriptedDialogs::expectColorCancel() {
  Expectation& e = push(Kind::Color, anyText());
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectFont(const Font& font) {
  Expectation& e = push(Kind::Font, anyText());
  e.font = font;
  return e;
}

Expectation& ScriptedDialogs::expectFontCancel() {
  Expectation& e = push(Kind::Font, anyText());
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectPopup(const QString& entryCaption) {
  Expectation& e = push(Kind::Popup, anyText());
  e.text = entryCaption;
  return e;
}

Expectation& ScriptedDialogs::expectPopupDismiss() {
  Expectation& e = push(Kind::Popup, anyText());
  e.cancel = true;
  return e;
}

Expectation& ScriptedDialogs::expectModal(const QString& formName, std::function<void(Form&)> drive) {
  Expectation& e = push(Kind::Modal, Match(formName));
  e.accepts = [formName](Form& f) { return f.name() == formName; };
  e.drive = std::move(drive);
  return e;
}

// ---- The boxes ----

int ScriptedDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
  log_ << QStringLiteral("MsgBox: ") + prompt;
  const std::optional<Expectation> e =
      take(Kind::MsgBox, QStringLiteral("\"%1\"").arg(prompt), prompt, title);
  if (!e) return msgBoxDefaultAnswer(buttons);
  if (e->buttons_ && *e->buttons_ != buttons)
    fail(QStringLiteral("MsgBox \"%1\": buttons and icon %2, expected %3").arg(prompt).arg(buttons).arg(*e->buttons_));
  const std::vector<int> offered = msgBoxAnswers(buttons);
  if (std::find(offered.begin(), offered.end(), e->answer) == offered.end()) {
    fail(QStringLiteral("MsgBox \"%1\" offers no button for the answer %2").arg(prompt).arg(e->answer));
    return msgBoxDefaultAnswer(buttons);
  }
  return e->answer;
}

bool ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                               QString& answer) {
  (void)defaultText;
  log_ << QStringLiteral("InputBox: ") + prompt;
  const std::optional<Expectation> e =
      take(Kind::InputBox, QStringLiteral("\"%1\"").arg(prompt), prompt, title);
  if (!e || e->cancel) return false;
  answer = e->text;
  return true;
}

bool ScriptedDialogs::fileDialog(FileRequest& r) {
  log_ << QStringLiteral("File: ") + r.title;
  const std::optional<Expectation> e =
      take(Kind::File, QStringLiteral("\"%1\"").arg(r.title), r.title, r.title);
  if (e && e->from_ && !e->from_->matches(r.fileName)) {
    fail(QStringLiteral("File dialog \"%1\": proposes \"%2\", expected %3")
             .arg(r.title, r.fileName, e->from_->describe()));
    return false;
  }
  if (!e || e->cancel) return false;
  if (e->save != r.save) {
    fail(QStringLiteral("File dialog \"%1\": a %2 dialog was expected")
             .arg(r.title, e->save ? QStringLiteral("save") : QStringLiteral("open")));
    return false;
  }
  r.fileName = e->text;
  return true;
}

bool ScriptedDialogs::folderDialog(const QString& title, QString& folder) {
  log_ << QStringLiteral("Folder: ") + title;
  const std::optional<Expectation> e =
      take(Kind::Folder, QStringLiteral("\"%1\"").arg(title), title, title);
  if (!e) return false;
  if (e->from_ && !e->from_->matches(folder)) {
    fail(QStringLiteral("Folder dialog \"%1\": starts from \"%2\", expected %3")
             .arg(title, folder, e->from_->describe()));
    return false;
  }
  if (e->cancel) return false;
  folder = e->text;
  return true;
}

bool ScriptedDialogs::colorDialog(int& color) {
  log_ << QStringLiteral("Color");
  const std::optional<Expectation> e = take(Kind::Color, QString(), QString(), QString());
  if (!e || e->cancel) return false;
  color = e->color;
  return true;
}

bool ScriptedDialogs::fontDialog(Font& font, int& color) {
  (void)color;
  log_ << QStringLiteral("Font");
  const std::optional<Expectation> e = take(Kind::Font, QString(), QString(), QString());
  if (!e || e->cancel) return false;
  font = e->font;
  return true;
}

Menu* ScriptedDialogs::popupMenu(Form& owner, Menu& menu) {
  (void)owner;
  log_ << QStringLiteral("Popup: ") + menu.name();
  const std::optional<Expectation> e =
      take(Kind::Popup, QStringLiteral("%1").arg(menu.name()), menu.name(), menu.name());
  if (!e || e->cancel) return nullptr;
  QString why;
  Menu* chosen = findEntry(menu, e->text, why);
  if (!chosen) fail(QStringLiteral("Popup menu %1: %2").arg(menu.name(), why));
  return chosen;
}

void ScriptedDialogs::runModal(Form& form) {
  log_ << QStringLiteral("Modal: ") + form.name();
  std::optional<Expectation> e;
  if (queue_.empty()) {
    fail(QStringLiteral("Unexpected modal window %1").arg(form.name()));
  } else {
    e = queue_.front();
    queue_.pop_front();
    if (e->kind != Kind::Modal || !e->accepts || !e->accepts(form)) {
      fail(QStringLiteral("Unexpected modal window %1 while expecting %2 %3")
               .arg(form.name(), QLatin1String(kindName(e->kind)), e->prompt.describe()));
      e.reset();
    }
  }
  if (e && e->drive) e->drive(form);
  if (form.isLoaded() && form.visible()) {
    if (e) fail(QStringLiteral("Modal window %1 is still shown after the test's actions").arg(form.name()));
    form.Hide();
  }
}

}  // namespace ui::testing
