// The base of every control: own state, the mirror widget, and the translation of the widget's
// input events (mouse, keys, focus) into the control's events. Also the count of running handlers,
// the deferred destruction of what is unloaded inside a handler, DoEvents and the program's event
// loop.
#include "ui/control.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/remise.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/strips.h"
#include "ui/units.h"

namespace ui {

// ---- Handler depth and deferred destruction ---------------------------------------------------

namespace detail {
namespace {
int g_depth = 0;
int g_suppress = 0;
// The load under way: the next control constructed is its element.
struct PendingLoad {
  bool pending = false;
  const Control* prototype = nullptr;
} g_load;
bool g_flushScheduled = false;
// Never freed: at exit the Qt objects it would delete are already gone.
std::vector<std::function<void()>>& dead() {
  static auto* d = new std::vector<std::function<void()>>();
  return *d;
}
void scheduleFlush() {
  if (g_flushScheduled || !QCoreApplication::instance()) return;
  g_flushScheduled = true;
  QTimer::singleShot(0, [] {
    g_flushScheduled = false;
    flushDestroyed();
  });
}
}  // namespace

int handlerDepth() { return g_depth; }
bool eventsSuppressed() { return g_suppress > 0; }
HandlerScope::HandlerScope() { ++g_depth; }
HandlerScope::~HandlerScope() {
  if (--g_depth == 0 && !dead().empty()) scheduleFlush();
}

void destroyLater(std::function<void()> fn) {
  if (g_depth == 0) {
    fn();
    return;
  }
  dead().push_back(std::move(fn));
}

void flushDestroyed() {
  if (g_depth != 0) return;
  while (!dead().empty()) {
    auto batch = std::move(dead());
    dead().clear();
    for (auto& f : batch) f();
  }
}

LoadScope::LoadScope(const Control* prototype) { g_load = {true, prototype}; }
LoadScope::~LoadScope() { g_load = {}; }

// Suppresses events for its lifetime (teardown of a control or window).
struct Suppress {
  Suppress() { ++g_suppress; }
  ~Suppress() { --g_suppress; }
};

class ControlBridge : public QObject {
 public:
  explicit ControlBridge(Control* c) : c_(c) {}
  bool eventFilter(QObject* watched, QEvent* e) override { return c_->filterEvent(watched, e); }

 private:
  Control* c_;
};

}  // namespace detail

QString toLfText(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QString toCrLfText(const QString& text) {
  QString t = text;
  t.replace(QChar(0x2029), QLatin1Char('\n'));
  t.replace(QChar(0x2028), QLatin1Char('\n'));
  return toLfText(t).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString stripAccessKeys(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

int DoEvents() {
  // Strips rearranged first: the repaint they ask for is then among the events that run now.
  detail::SettleStrips();
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  detail::flushDestroyed();
  return static_cast<int>(Form::loadedForms().size());
}

namespace {
// EndEventLoop was called and RunEventLoop has not yet returned its code.
bool g_endRequested = false;
int g_endCode = 0;

// The program's loop as at a fresh start of the process (platform/remise.h): no end asked, and
// no quit of the application left pending. Qt's exit, called while the application's loop does
// not run (an end asked from a local loop, during start-up), stays pending until that loop runs:
// meanwhile every local loop returns at once, and a wait for a child process or a download
// would end before its answer. A local loop that returns before its own exit shows it; the
// application's loop, run once, clears it.
void RemetBoucle() {
  g_endRequested = false;
  g_endCode = 0;
  if (!QCoreApplication::instance() || QThread::currentThread()->loopLevel() > 0) return;
  QEventLoop essai;
  QTimer::singleShot(0, &essai, [&essai] { essai.exit(0); });
  if (essai.exec() == 0) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}
const bool kRemiseBoucle = platform::remise::Enregistre(platform::remise::Rang::Base, RemetBoucle);
}  // namespace

void EndEventLoop(int code) {
  g_endRequested = true;
  g_endCode = code;
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(code);
}

int RunEventLoop() {
  const int code = g_endRequested ? g_endCode : QCoreApplication::exec();
  g_endRequested = false;
  return code;
}

Qt::CursorShape cursorShape(int pointer) {
  switch (pointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    case vbCustom: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

// ---- RuntimeError, ControlBase, Container --------------------------------------------------------

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number) {}

ControlBase::ControlBase(Form* form) : form_(form) {
  if (form_) form_->registerControl(this);
}

ControlBase::~ControlBase() {
  if (form_) form_->unregisterControl(this);
}

void ControlBase::setName(const QString& name) {
  name_ = name;
  nameChanged();
}

QString ControlBase::textKey() const {
  return index_ < 0 ? name_ : QStringLiteral("%1(%2)").arg(name_).arg(index_);
}

Container::Container() = default;
Container::~Container() = default;

void Container::allowStrips() { stripsFrom_ = detail::stripsFrom(); }

// ---- Control ------------------------------------------------------------------------------------

namespace {
const char* const kControlProperty = "ui_control";
// The last input event seen, to skip it when Qt passes it on to a parent widget of the same
// control (an ignored key or mouse event propagates).
const QEvent* g_lastEvent = nullptr;
QPointer<QObject> g_lastWatched;
// The last mouse event a control handled, by what makes it one input: Qt hands an event that a
// widget ignores to its parent as a new event object with the same time, place and button.
struct Souris {
  QEvent::Type type = QEvent::None;
  quint64 temps = 0;
  QPointF ecran;
  Qt::MouseButton bouton = Qt::NoButton;
  bool operator==(const Souris&) const = default;
};
Souris g_lastMouse;
Souris sourisDe(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* m = static_cast<const QMouseEvent*>(e);
      return {e->type(), m->timestamp(), m->globalPosition(), m->button()};
    }
    default:
      return {};
  }
}
// A key event the toolkit re-sends with the character a KeyPress handler changed.
const QEvent* g_replay = nullptr;
// No input event remembered, as at a fresh start of the process (platform/remise.h): a later
// event alike in time, place and button is a new one.
const bool kRemiseSaisie = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  g_lastEvent = nullptr;
  g_lastWatched = nullptr;
  g_lastMouse = {};
});

int buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

int buttonsOf(Qt::MouseButtons b) {
  int out = 0;
  if (b & Qt::LeftButton) out |= vbLeftButton;
  if (b & Qt::RightButton) out |= vbRightButton;
  if (b & Qt::MiddleButton) out |= vbMiddleButton;
  return out;
}

bool isAncestorOf(const QObject* maybeParent, const QObject* child) {
  for (const QObject* o = child ? child->parent() : nullptr; o; o = o->parent())
    if (o == maybeParent) return true;
  return false;
}
}  // namespace

namespace {
qint64 g_born = 0;

// The widgets made late (see Control::deferWidget) of the controls in containers that keep strips,
// by order of construction: a widget made late takes its place in the tab order after the one of
// the control constructed before it, where it would stand had it been made with its control.
std::map<qint64, Control*>& madeInStrips() {
  static auto* m = new std::map<qint64, Control*>();
  return *m;
}
}  // namespace

Control::Control(Parent parent, CommonEvents* events, int backColor, int foreColor)
    : ControlBase(parent.container->containerForm()),
      defaultBack_(backColor),
      defaultFore_(foreColor),
      container_(parent.container),
      bridge_(std::make_unique<detail::ControlBridge>(this)),
      events_(events),
      foreColor_(foreColor),
      backColor_(backColor) {
  if (form_) font_ = form_->font();
  if (std::exchange(detail::g_load.pending, false)) {
    visible_ = false;
    if (const Control* o = detail::g_load.prototype) {
      prototype_ = o;
      container_ = o->container_;
      rect_ = o->rect_;
      enabled_ = o->enabled_;
      font_ = o->font_;
      foreColor_ = o->foreColor_;
      backColor_ = o->backColor_;
      toolTip_ = o->toolTip_;
      tabStop_ = o->tabStop_;
      mousePointer_ = o->mousePointer_;
    }
  }
  born_ = ++g_born;
  joinContainer();
  detail::ensureAppFilter();
}

bool Control::deferWidget() {
  detail::StripSet* s = container_->strips();
  if (!prototype_ || !s) return false;
  deferred_ = true;
  s->deferredAdded();
  return true;
}

void Control::realize() {
  if (!deferred_) return;
  deferred_ = false;
  if (detail::StripSet* s = container_->strips()) s->deferredRemoved();
  createWidget();
  if (!widget_ || !container_->strips()) return;
  auto& made = madeInStrips();
  const auto at = made.emplace(born_, this).first;
  for (auto it = at; it != made.begin();) {
    --it;
    Control* before = it->second;
    if (before->form_ != form_ || !before->widget_) continue;
    QWidget::setTabOrder(before->widget_, widget_);
    break;
  }
}

QWidget* Control::widget() const {
  if (deferred_) const_cast<Control*>(this)->realize();
  return widget_;
}

namespace {
void removeChild(std::vector<Control*>& kids, Control* c) {
  const auto it = std::find(kids.rbegin(), kids.rend(), c);
  if (it != kids.rend()) kids.erase(std::next(it).base());
}
}  // namespace

Control::~Control() {
  detail::Suppress quiet;
  if (form_ && form_->activeControl() == this) form_->focusTo(nullptr);
  leaveContainer();
  madeInStrips().erase(born_);
  bridge_.reset();  // disconnects every signal connection of the control
  if (widget_) delete widget_.data();
}

QObject* Control::bridge() const { return bridge_.get(); }

QWidget* Control::hostWidget() const {
  if (detail::StripSet* s = container_->strips()) return s->hostOf(*this);
  return container_->clientWidget();
}

void Control::joinContainer() {
  Container& c = *container_;
  c.children_.push_back(this);
  if (!c.strips_ && c.stripsFrom_ >= 0 && static_cast<int>(c.children_.size()) > c.stripsFrom_)
    c.strips_ = std::make_unique<detail::StripSet>(c);
  if (c.strips_) c.strips_->add(*this);
  if (deferred_) {
    if (c.strips_)
      c.strips_->deferredAdded();
    else
      realize();  // nothing would make it in a container without strips
  }
}

void Control::leaveContainer() {
  if (detail::StripSet* s = container_->strips()) {
    if (deferred_) s->deferredRemoved();
    s->remove(*this);
  }
  removeChild(container_->children_, this);
}

void Control::attachWidget(QWidget* w) {
  detail::Suppress quiet;
  if (widget_ && widget_.data() != w) delete widget_.data();
  widget_ = w;
  if (w->parentWidget() != hostWidget()) w->setParent(hostWidget());
  if (detail::StripSet* s = container_->strips()) s->placeWidget(*this);
  w->setProperty(kControlProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
  for (QWidget* iw : inputWidgets()) {
    iw->installEventFilter(bridge_.get());
    iw->setMouseTracking(true);
  }
  nameChanged();
  applyGeometry();
  applyFont();
  applyColors();
  w->setToolTip(shownToolTip());
  w->setEnabled(enabled_);
  if (!tabStop_ && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
  if (mousePointer_) detail::applyPointer(w, mousePointer_);
  applyVisible();
}

void Control::applyVisible() {
  if (!widget_) {
    // Shown near the screen: made at the settling.
    if (deferred_ && visible_) container_->strips()->deferredChanged(*this);
    return;
  }
  detail::StripSet* s = container_->strips();
  // In strips a control is shown at the settling, in its strip's place.
  if (!s || !visible_) widget_->setVisible(visible_);
  if (s) s->changed(*this);
}

std::vector<QWidget*> Control::inputWidgets() const { return {widget_.data()}; }

void Control::nameChanged() {
  if (widget_) widget_->setObjectName(textKey());
}

void Control::copyControl(const Control& o) {
  tag_ = o.tag_;
  if (std::exchange(prototype_, nullptr) == &o) {
    // Made as a copy of o: it took o's state before its widget was made, and starts hidden.
    sizeChanged();
    return;
  }
  setContainer(*o.container_);
  rect_ = o.rect_;
  enabled_ = o.enabled_;
  font_ = o.font_;
  foreColor_ = o.foreColor_;
  backColor_ = o.backColor_;
  toolTip_ = o.toolTip_;
  tag_ = o.tag_;
  tabStop_ = o.tabStop_;
  mousePointer_ = o.mousePointer_;
  visible_ = false;
  if (widget_) {
    // The widget is in place already (parent, filters, name): only the copied state is shown.
    detail::Suppress quiet;
    applyGeometry();
    applyFont();
    applyColors();
    widget_->setToolTip(shownToolTip());
    widget_->setEnabled(enabled_);
    if (!tabStop_ && widget_->focusPolicy() != Qt::NoFocus) widget_->setFocusPolicy(Qt::ClickFocus);
    if (mousePointer_) detail::applyPointer(widget_, mousePointer_);
    widget_->setVisible(false);
  }
  sizeChanged();
}

void Control::Move(int left, int top, int width, int height) {
  bool sized = false;
  if (!rect_.assign(left, top, width, height, sized)) return;
  applyGeometry();
  if (sized) sizeChanged();
}

QRect Control::pixelRect() const {
  // The screen's resolution asked once: a bar growing row by row asks for its place tens of
  // thousands of times.
  const double d = dpi();
  const auto px = [d](int twips) { return toPixels(twips, d); };
  const int x = px(rect_.left), y = px(rect_.top);
  return QRect(x, y, std::max(0, px(rect_.left + rect_.width) - x),
               std::max(0, px(rect_.top + rect_.height) - y));
}

void Control::applyGeometry() {
  if (!widget_) {
    if (deferred_ && visible_) container_->strips()->deferredChanged(*this);
    return;
  }
  // In strips the place depends on the strip: set at the settling.
  if (detail::StripSet* s = container_->strips()) {
    s->changed(*this);
    return;
  }
  // Qt moves and resizes even to the same place (events, a repaint asked): a bar that grows by a
  // twip a row moves a pixel only every fifteen rows.
  const QRect r = pixelRect();
  if (r != widget_->geometry() || !widget_->testAttribute(Qt::WA_Resized)) widget_->setGeometry(r);
}

PaintPause::PaintPause(Control& c) {
  QWidget* w = c.widget();
  if (!w || !w->updatesEnabled()) return;
  widget_ = w;
  w->setUpdatesEnabled(false);
}

PaintPause::~PaintPause() {
  if (!widget_) return;
  // QWidget::setUpdatesEnabled(true) would ask every widget inside for its own repaint, and Qt
  // then checks each of those against all the siblings above it: a page of thousands of controls
  // would take a time growing with the square of their number. The widgets inside are let paint
  // again without a request of their own, and the page's single repaint covers them all.
  widget_->ensurePolished();
  const QList<QWidget*> inside = widget_->findChildren<QWidget*>();
  for (QWidget* w : inside)
    if (!w->isWindow() && !w->testAttribute(Qt::WA_ForceUpdatesDisabled))
      w->setAttribute(Qt::WA_UpdatesDisabled, false);
  widget_->setUpdatesEnabled(true);
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  applyVisible();
}

void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (widget_) widget_->setEnabled(v);
}

void Control::setFont(const Font& f) {
  if (f == font_) return;
  font_ = f;
  applyFont();
  sizeChanged();
}

void Control::setFontName(const QString& v) { setFontField(&Font::name, v); }
void Control::setFontSize(double v) { setFontField(&Font::size, v); }
void Control::setFontBold(bool v) { setFontField(&Font::bold, v); }
void Control::setFontItalic(bool v) { setFontField(&Font::italic, v); }
void Control::setFontUnderline(bool v) { setFontField(&Font::underline, v); }
void Control::setFontStrikethru(bool v) { setFontField(&Font::strikethrough, v); }

void Control::applyFont() {
  if (!widget_) return;
  const QFont f = toQFont(font_);
  // Setting the same font again would only make Qt propagate it through the widget's children.
  if (widget_->testAttribute(Qt::WA_SetFont) && widget_->font() == f) return;
  widget_->setFont(f);
}

void Control::setForeColor(int c) {
  if (c == foreColor_) return;
  foreColor_ = c;
  applyColors();
}

void Control::setBackColor(int c) {
  if (c == backColor_) return;
  backColor_ = c;
  applyColors();
}

void Control::applyColors() {
  if (!widget_) return;
  QPalette pal = widget_->palette();
  const QColor back = toQColor(backColor_), fore = toQColor(foreColor_);
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) setTextColor(pal, role, fore);
  widget_->setPalette(pal);
  widget_->setAutoFillBackground(true);
}

void Control::setToolTipText(const QString& t) {
  toolTip_ = t;
  if (widget_) widget_->setToolTip(shownToolTip());
}

void Control::setTabStop(bool v) {
  tabStop_ = v;
  if (widget_ && widget_->focusPolicy() != Qt::NoFocus)
    widget_->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

namespace {
// A layout of no items: it only gathers its widget's layout requests into one.
class EmptyLayout final : public QLayout {
 public:
  explicit EmptyLayout(QWidget* w) : QLayout(w) {
    setSizeConstraint(QLayout::SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
  }
  void addItem(QLayoutItem* item) override { delete item; }
  int count() const override { return 0; }
  QLayoutItem* itemAt(int) const override { return nullptr; }
  QLayoutItem* takeAt(int) override { return nullptr; }
  QSize sizeHint() const override { return {}; }
  void setGeometry(const QRect& r) override { QLayout::setGeometry(r); }
};
}  // namespace

void detail::gatherLayoutRequests(QWidget* container) {
  if (container && !container->layout()) new EmptyLayout(container);
}

void detail::applyPointer(QWidget* w, int pointer) {
  if (!w) return;
  if (pointer)
    w->setCursor(cursorShape(pointer));
  else
    w->unsetCursor();
}

void Control::setMousePointer(int p) {
  mousePointer_ = p;
  detail::applyPointer(widget_, p);
}

bool Control::canTakeFocus() const {
  if (!visible_ || !enabled_ || !form_ || !form_->visible() || !form_->enabled()) return false;
  // Whether its widget takes the focus is the widget's to say.
  if (deferred_) const_cast<Control*>(this)->realize();
  for (Container* c = container_; c; ) {
    Control* ctl = c->asControl();
    if (!ctl) break;
    if (!ctl->visible_ || !ctl->enabled_) return false;
    c = ctl->container_;
  }
  return widget_ && widget_->focusPolicy() != Qt::NoFocus;
}

bool Control::SetFocus() {
  if (!canTakeFocus()) return false;
  // A widget of a strip shown since the last event pass is put on screen first.
  for (const Control* c = this; c; c = c->container_->asControl())
    if (c->container_->strips() && c->widget_ && c->widget_->isHidden()) {
      detail::SettleStrips();
      break;
    }
  form_->focusTo(this);
  if (widget_) {
    Sync s(this);
    widget_->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

bool Control::hasFocus() const { return form_ && form_->activeControl() == this; }

void Control::ZOrder(int position) {
  if (!widget_ && !deferred_) return;
  if (detail::StripSet* s = container_->strips()) {
    if (position == 0)
      s->bringToFront(*this);
    else
      s->sendToBack(*this);
  } else if (position == 0) {
    widget_->raise();
  } else {
    widget_->lower();
  }
}

int Control::zDepth() const {
  if (!widget_ && !deferred_) return -1;
  if (const detail::StripSet* s = container_->strips()) return s->depth(*this);
  if (!widget_->parentWidget()) return -1;
  const QObjectList& kids = widget_->parentWidget()->children();
  int depth = 0;
  for (qsizetype i = kids.size() - 1; i >= 0; --i) {
    if (kids[i] == widget_.data()) return depth;
    if (kids[i]->isWidgetType()) ++depth;  // not the container's layout
  }
  return -1;
}

void Control::Refresh() {
  if (widget_) widget_->update();
}

void Control::setContainer(Container& c) {
  if (&c == container_) return;
  leaveContainer();
  container_ = &c;
  joinContainer();
  if (widget_) {
    widget_->setParent(hostWidget());
    if (detail::StripSet* s = c.strips()) s->placeWidget(*this);
    applyGeometry();
    applyVisible();
  }
}

Control* Control::fromWidget(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const QVariant v = p->property(kControlProperty);
    if (v.isValid()) return reinterpret_cast<Control*>(v.value<quintptr>());
  }
  return nullptr;
}

// ---- Input events -------------------------------------------------------------------------------

namespace {

// A right press on a text box asks for its menu (the spelling suggestions, copy and paste); it
// does not move into the box. Qt gives the box the focus with the press all the same: the focus
// goes back to the control that had it, without a LostFocus or GotFocus, so that leaving a price
// box with a right click on the description recomputes nothing and changes no line. True when
// the focus is given back.
bool rendFocusApresClicDroit(Control& c) {
  if (QGuiApplication::mouseButtons() != Qt::RightButton || !dynamic_cast<TextBox*>(&c))
    return false;
  Form* f = c.form();
  Control* avant = f ? f->activeControl() : nullptr;
  if (!avant || avant == &c || !avant->widget() || !avant->widget()->isVisible() ||
      !avant->widget()->isEnabled())
    return false;
  // Given back once the press is delivered: a focus change inside this one would be undone by it.
  QTimer::singleShot(0, avant->widget(), [w = QPointer<QWidget>(avant->widget())] {
    if (w) w->setFocus(Qt::OtherFocusReason);
  });
  return true;
}

}  // namespace

bool Control::filterEvent(QObject* watched, QEvent* e) {
  // Whatever else is held back: what waits for the widget to be on screen cannot wait longer.
  if (e->type() == QEvent::Show && watched == widget_.data()) widgetShown();
  // The neighbours of a control given the focus are made, so that Tab finds them.
  if (e->type() == QEvent::FocusIn)
    if (detail::StripSet* s = container_->strips()) s->focusMoved();
  if (detail::eventsSuppressed() || e == g_replay) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // An input a control handled is not its container's too (a press on a label is the
      // label's, not its frame's), whether Qt passes the container the same event or a copy.
      if ((e == g_lastEvent || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
                                sourisDe(e) == g_lastMouse)) &&
          g_lastWatched && watched != g_lastWatched.data() &&
          isAncestorOf(watched, g_lastWatched.data()))
        return false;
      g_lastEvent = e;
      g_lastMouse = sourisDe(e);
      g_lastWatched = watched;
      break;
    default:
      break;
  }
  switch (e->type()) {
    case QEvent::KeyPress:
      return handleKey(watched, static_cast<QKeyEvent*>(e), true);
    case QEvent::KeyRelease:
      return handleKey(watched, static_cast<QKeyEvent*>(e), false);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return handleMouse(watched, static_cast<QMouseEvent*>(e));
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (!syncing() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          form_ && !(reason == Qt::MouseFocusReason && rendFocusApresClicDroit(*this)))
        form_->focusTo(this);
      return false;
    }
    default:
      return false;
  }
}

bool Control::handleKey(QObject* watched, QKeyEvent* e, bool press) {
  if (!press && e->isAutoRepeat()) return false;
  const int shift = shiftStateOf(e->modifiers());
  int code = keyCodeOf(e);
  const bool preview = form_ && form_->keyPreview();
  if (code) {
    if (preview) {
      if (press)
        form_->raiseKeyDown(code, shift);
      else
        form_->raiseKeyUp(code, shift);
      if (!code) return true;
    }
    if (press)
      events_->KeyDown.raise(code, shift);
    else
      events_->KeyUp.raise(code, shift);
    if (!code) return true;
  }
  if (!press) return false;
  const int ascii = keyAsciiOf(e->text());
  if (ascii <= 0) return false;
  int a = ascii;
  if (preview) form_->raiseKeyPress(a);
  if (a) events_->KeyPress.raise(a);
  if (a == 0) return true;
  if (a != ascii) {
    // The handler changed the character: the widget gets the new one instead.
    Qt::Key key = Qt::Key_unknown;
    switch (a) {
      case 8: key = Qt::Key_Backspace; break;
      case 9: key = Qt::Key_Tab; break;
      case 13: key = Qt::Key_Return; break;
      case 27: key = Qt::Key_Escape; break;
      default: break;
    }
    QKeyEvent replay(QEvent::KeyPress, key, e->modifiers(), charOfKeyAscii(a));
    g_replay = &replay;
    QCoreApplication::sendEvent(watched, &replay);
    g_replay = nullptr;
    return true;
  }
  return false;
}

bool Control::handleMouse(QObject* watched, QMouseEvent* e) {
  if (!widget_) return false;
  mouseSeen(watched, e);
  QPointF pos = e->position();
  if (auto* w = qobject_cast<QWidget*>(watched); w && w != widget_.data())
    pos = w->mapTo(widget_.data(), pos);
  const double x = toTwipsF(pos.x()), y = toTwipsF(pos.y());
  const int shift = shiftStateOf(e->modifiers());
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const int b = buttonOf(e->button());
      pressed_ = b == vbLeftButton;
      // A press starts a new gesture: the release that ends a double click may have gone to the
      // window the double click opened, and must not cost the next click its Click.
      swallowClick_ = false;
      events_->MouseDown.raise(b, shift, x, y);
      break;
    }
    case QEvent::MouseButtonRelease: {
      const int b = buttonOf(e->button());
      const bool click = clickOnRelease() && pressed_ && b == vbLeftButton && !swallowClick_ &&
                         widget_->rect().contains(pos.toPoint());
      pressed_ = false;
      swallowClick_ = false;
      events_->MouseUp.raise(b, shift, x, y);
      if (click) events_->Click.raise();
      break;
    }
    case QEvent::MouseButtonDblClick:
      swallowClick_ = true;
      pressed_ = false;
      events_->DblClick.raise();
      break;
    case QEvent::MouseMove:
      events_->MouseMove.raise(buttonsOf(e->buttons()), shift, x, y);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace ui
