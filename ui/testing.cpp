// The scripted dialog responder of the tests.
#include "ui/testing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include <algorithm>

#include "ui/control.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/saisie_retenue.h"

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

bool hasDefaultFailureReporter() { return static_cast<bool>(defaultReporter()); }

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
  // The user could not answer it: their input goes nowhere until the work ends.
  if (SaisieRetenue::Active()) fail(QStringLiteral("%1 shown while input is held back").arg(shown));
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
  if (e->whileShown_) e->whileShown_();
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
  fileRequests_.push_back(r);
  const std::optional<Expectation> e =
      take(Kind::File, QStringLiteral("\"%1\"").arg(r.title), r.title, r.title);
  if (e && e->from_ && !e->from_->matches(r.fileName)) {
    fail(QStringLiteral("File dialog \"%1\": proposes \"%2\", expected %3")
             .arg(r.title, r.fileName, e->from_->describe()));
    return false;
  }
  if (e && e->filter_ && !e->filter_->matches(r.filter)) {
    fail(QStringLiteral("File dialog \"%1\": filter \"%2\", expected %3")
             .arg(r.title, r.filter, e->filter_->describe()));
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

// ---- Layout check -------------------------------------------------------------------------------

namespace {

// A control as a reader of the fault finds it: its name when it has one, else its kind and what
// it shows, with its place and size in twips.
QString decrit(const Control& c) {
  QString quoi = c.textKey();
  if (c.name().isEmpty()) {
    int statut = 0;
    char* nom = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &statut);
    quoi = QString::fromLatin1(statut == 0 && nom ? nom : typeid(c).name());
    std::free(nom);
    if (c.index() >= 0) quoi += QStringLiteral("(%1)").arg(c.index());
  }
  {
    QString texte;
    if (auto* l = dynamic_cast<const Label*>(&c)) texte = l->caption();
    else if (auto* b = dynamic_cast<const CommandButton*>(&c)) texte = b->caption();
    else if (auto* k = dynamic_cast<const CaptionedButton*>(&c)) texte = k->caption();
    else if (auto* f = dynamic_cast<const Frame*>(&c)) texte = f->caption();
    else if (auto* t = dynamic_cast<const TextBox*>(&c)) texte = t->text();
    if (!texte.isEmpty()) quoi += QStringLiteral(" \"%1\"").arg(texte.left(40));
  }
  return QStringLiteral("%1 [%2,%3 %4x%5]")
      .arg(quoi)
      .arg(c.left())
      .arg(c.top())
      .arg(c.width())
      .arg(c.height());
}

// The pixels a control's caption needs beyond its width (0 when it fits): a label's lines (or
// its wrapped text, in height), a button's text with the button's margins, a check box's or
// option button's box and text.
int captionCoupee(const Control& c) {
  const QWidget* w = c.widget();
  if (!w) return 0;
  const QFontMetrics fm(w->font());
  const auto largeur = [&fm](const QString& t) {
    int px = 0;
    for (const QString& l : t.split(QLatin1Char('\n'))) px = std::max(px, fm.horizontalAdvance(l));
    return px;
  };
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty()) return 0;
    const int bord = 2 * l->frameWidth();
    if (!l->wordWrap()) return std::max(0, largeur(l->text()) + bord - w->width());
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, w->width() - bord), 1 << 20),
                                    Qt::TextWordWrap, l->text());
    const int lignes = std::max(1, int(std::lround(double(r.height()) / std::max(1, fm.lineSpacing()))));
    return std::max(0, lignes * fm.height() + bord - w->height());
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    QString t = b->text();
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (t.isEmpty()) return 0;
    int marge = 6;
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      const auto metrique = qobject_cast<const QCheckBox*>(w) ? QStyle::PM_IndicatorWidth
                                                               : QStyle::PM_ExclusiveIndicatorWidth;
      marge = w->style()->pixelMetric(metrique, nullptr, w) +
              w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    }
    return std::max(0, largeur(t) + marge - w->width());
  }
  return 0;
}

// The controls from c up to its outermost container, c first.
std::vector<const Control*> chaine(const Control* c) {
  std::vector<const Control*> v;
  for (; c; c = c->container() ? c->container()->asControl() : nullptr) v.push_back(c);
  return v;
}

// A picture (Image) that lies behind a sibling is that sibling's backdrop: as the original's
// pictures, which always lie under the other controls, it is drawn under what the window puts on
// it (the totals on a bottom picture, a caption on a logo). What lies in front of it is meant to.
bool fondDe(const Control& image, const Control& devant) {
  const QWidget* i = image.widget();
  const QWidget* d = devant.widget();
  if (!dynamic_cast<const Image*>(&image) || !i || !d || i->parentWidget() != d->parentWidget() ||
      !i->parentWidget())
    return false;
  const QObjectList& ordre = i->parentWidget()->children();
  return ordre.indexOf(i) < ordre.indexOf(d);
}

// A click at the middle of c reaches c (or a control inside it), unless the window means what it
// reaches (or the container holding it) to lie in front of c (or of the container holding c).
// What the click reaches instead when it does not; "" when it does, or when c is clipped by its
// own container (a fault of its own).
// A control no thicker than a border line (20 twips, the tolerance of chevauche) has no middle to
// aim a click at: an empty block of the page head is 10 twips high, one row of pixels, and
// whether a click on that row reaches it or what lies under it depends on the Qt version (Qt 6.8
// gives it to the sibling under it, Qt 6.4 to the line itself). The user sees nothing of it
// either way; it is left out.
QString couvertPar(const Form& f, const Control& c) {
  constexpr int kBord = 20;
  QWidget* w = c.widget();
  if (!w || !w->isVisible() || w->width() <= 0 || w->height() <= 0) return {};
  if (c.width() <= kBord || c.height() <= kBord) return {};
  QWidget* fenetre = w->window();
  const QWidget* touche = fenetre->childAt(w->mapTo(fenetre, w->rect().center()));
  const Control* t = touche ? Control::fromWidget(touche) : nullptr;
  if (!t) return {};
  const std::vector<const Control*> deC = chaine(&c), deT = chaine(t);
  // The first container (or control) both belong to; the two siblings under it.
  size_t i = 0, j = 0;
  for (; i < deT.size(); ++i) {
    const auto it = std::find(deC.begin(), deC.end(), deT[i]);
    if (it != deC.end()) {
      j = static_cast<size_t>(it - deC.begin());
      break;
    }
  }
  if (i == 0) return {};  // reached c itself, or a container of c: c is clipped
  const Control* sousT = deT[i - 1];
  const Control* sousC = i < deT.size() ? (j == 0 ? nullptr : deC[j - 1]) : deC.back();
  if (!sousC) return {};  // reached a control inside c
  return f.stacksOver(*sousT, *sousC) || fondDe(*sousC, *sousT) ? QString() : decrit(*t);
}

// Two places overlap when they share more than a border line: boxes side by side may share the
// pixel of their borders (20 twips, as the lines of a document do).
bool chevauche(const Control& a, const Control& b) {
  constexpr int kBord = 20;
  const int large = std::min(a.left() + a.width(), b.left() + b.width()) - std::max(a.left(), b.left());
  const int haut = std::min(a.top() + a.height(), b.top() + b.height()) - std::max(a.top(), b.top());
  return large > kBord && haut > kBord;
}

// The faults among the visible children of one container of size w x h, then inside each of them.
void verifie(const Form& f, const Container& cont, int w, int h, QStringList& fautes) {
  // A transparent label without caption or border shows nothing: nothing of it can be covered.
  const auto rienAVoir = [](const Control* c) {
    auto* l = dynamic_cast<const Label*>(c);
    return l && l->caption().isEmpty() && l->backStyle() == 0 && l->borderStyle() == 0;
  };
  std::vector<const Control*> vus;
  for (const Control* c : cont.children())
    if (c->visible() && c->width() > 0 && c->height() > 0 && !rienAVoir(c)) vus.push_back(c);
  for (size_t i = 0; i < vus.size(); ++i) {
    const Control& c = *vus[i];
    const bool dehors = c.left() < 0 || c.top() < 0 || c.left() + c.width() > w ||
                        c.top() + c.height() > h;
    if (const QString dessus = f.outsideAllowed(c) ? QString() : couvertPar(f, c); !dessus.isEmpty())
      fautes << QStringLiteral("%1: %2 lies under %3: a click never reaches it")
                    .arg(f.name(), decrit(c), dessus);
    if (const int px = captionCoupee(c); px > 0)
      fautes << QStringLiteral("%1: %2 shows its caption cut by %3 px").arg(f.name(), decrit(c)).arg(px);
    if (dehors && !f.outsideAllowed(c))
      fautes << QStringLiteral("%1: %2 reaches out of its container (%3x%4)")
                    .arg(f.name(), decrit(c))
                    .arg(w)
                    .arg(h);
    for (size_t j = i + 1; j < vus.size(); ++j)
      if (chevauche(c, *vus[j]) && !f.stackingAllowed(c, *vus[j]) && !fondDe(c, *vus[j]) &&
          !fondDe(*vus[j], c))
        fautes << QStringLiteral("%1: %2 overlaps %3").arg(f.name(), decrit(c), decrit(*vus[j]));
    if (auto* sous = dynamic_cast<const Container*>(&c))
      verifie(f, *sous, c.width(), c.height(), fautes);
  }
}

}  // namespace

QStringList layoutFaults(Form& form) {
  QStringList fautes;
  verifie(form, form, form.scaleWidth(), form.scaleHeight(), fautes);
  return fautes;
}

}  // namespace ui::testing
