// Windows: life cycle (load, show, modal wait, hide, unload), twips geometry with a fixed non-client
// allowance, activation order, keyboard (default and cancel buttons, key preview) and the
// window's own mouse events.
#include "ui/form.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/remise.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"
#include "ui/richtext.h"
#include "ui/dialogs.h"
#include "ui/keys.h"
#include "ui/units.h"

namespace ui {

namespace {
std::vector<Form*> g_forms;  // every window object, in creation order
std::vector<Form*> g_order;  // shown windows, most recently activated last
Form* g_active = nullptr;
Form* g_main = nullptr;  // the program's main window

void removeFrom(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

// Every loaded window destroyed at once, without its events, as at a fresh start of the process
// (platform/remise.h): the oldest first, each taking the windows it owns with it.
void DetruitFenetres() {
  for (;;) {
    const auto f = std::find_if(g_forms.begin(), g_forms.end(), [](Form* x) { return x->isLoaded(); });
    if (f == g_forms.end()) break;
    delete *f;
  }
}
const bool kRemiseFenetres =
    platform::remise::Enregistre(platform::remise::Rang::Fenetres, DetruitFenetres);

int buttonOf(Qt::MouseButton b) {
  return b == Qt::LeftButton ? vbLeftButton
         : b == Qt::RightButton ? vbRightButton
         : b == Qt::MiddleButton ? vbMiddleButton
                                 : 0;
}
}  // namespace

namespace detail {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form* f) : QWidget(nullptr, Qt::Window), f_(f) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    HandlerScope scope;  // the window is destroyed after this event, not inside it
    if (f_) f_->userClose();
  }
  void resizeEvent(QResizeEvent*) override {
    if (!f_) return;
    f_->layoutChildren();
    if (!f_->syncing_) f_->userResized(size());
  }
  void moveEvent(QMoveEvent*) override {
    if (f_ && !f_->syncing_ && isVisible()) f_->userMoved(pos());
  }
  void changeEvent(QEvent* e) override {
    if (f_ && e->type() == QEvent::WindowStateChange && !f_->syncing_) {
      const Qt::WindowStates s = windowState();
      const int st = (s & Qt::WindowMinimized)   ? vbMinimized
                     : (s & Qt::WindowMaximized) ? vbMaximized
                                                 : vbNormal;
      if (st != f_->windowState_) {
        f_->windowState_ = st;
        if (f_->isLoaded()) {
          HandlerScope scope;
          f_->Form_Resize();
        }
      }
    }
    QWidget::changeEvent(e);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && f_) {
      // Activation events of the window system arrive late and in bursts: act only on the window
      // that is still the active one once they are all in.
      QPointer<FormWidget> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self && self->f_ && QApplication::activeWindow() == self.data()) self->f_->activate();
      });
    }
    return QWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    HandlerScope scope;
    if (f_) f_->keyFromWindow(e, true);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    HandlerScope scope;
    if (f_) f_->keyFromWindow(e, false);
  }

 public:
  Form* f_;
};

class ClientWidget : public QWidget {
 public:
  ClientWidget(Form* f, QWidget* parent) : QWidget(parent), f_(f) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), toQColor(f_->backColor_));
    if (!f_->picture_.isNull()) p.drawImage(QPoint(0, 0), f_->picture_.image());
  }
  // Only what happens on the window itself: events passed on from a control are not the window's.
  bool own(QMouseEvent* e) const { return childAt(e->position().toPoint()) == nullptr; }
  void mousePressEvent(QMouseEvent* e) override {
    if (!own(e)) return;
    pressed_ = e->button() == Qt::LeftButton;
    HandlerScope scope;
    f_->Form_MouseDown(buttonOf(e->button()), shiftStateOf(e->modifiers()), toTwipsF(e->position().x()),
                       toTwipsF(e->position().y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!own(e)) return;
    const bool click = pressed_ && e->button() == Qt::LeftButton && !swallow_;
    pressed_ = swallow_ = false;
    HandlerScope scope;
    f_->Form_MouseUp(buttonOf(e->button()), shiftStateOf(e->modifiers()), toTwipsF(e->position().x()),
                     toTwipsF(e->position().y()));
    if (click) f_->Form_Click();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (!own(e)) return;
    swallow_ = true;
    HandlerScope scope;
    f_->Form_DblClick();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!own(e)) return;
    int b = 0;
    if (e->buttons() & Qt::LeftButton) b |= vbLeftButton;
    if (e->buttons() & Qt::RightButton) b |= vbRightButton;
    if (e->buttons() & Qt::MiddleButton) b |= vbMiddleButton;
    HandlerScope scope;
    f_->Form_MouseMove(b, shiftStateOf(e->modifiers()), toTwipsF(e->position().x()),
                       toTwipsF(e->position().y()));
  }

 private:
  Form* f_;
  bool pressed_ = false;
  bool swallow_ = false;
};

// ---- FormRefBase ----

FormRefBase::~FormRefBase() {
  // At the end of the program the window system is gone already: the window is left as it is.
  if (form_) form_->ref_ = nullptr;
}

void FormRefBase::adopt(Form* f) {
  form_ = f;
  f->ref_ = this;
}

void FormRefBase::destroyNow() {
  if (!form_) return;
  Form* f = form_;
  form_ = nullptr;
  f->ref_ = nullptr;
  delete f;
}

}  // namespace detail

// ---- Form -------------------------------------------------------------------------------------

Form::Form(const QString& name)
    : name_(name), backColor_(vbButtonFace), foreColor_(vbButtonText) {
  detail::ensureAppFilter();
  widget_ = new detail::FormWidget(this);
  widget_->setObjectName(name);
  client_ = new detail::ClientWidget(this, widget_);
  client_->setObjectName(name + QStringLiteral("_client"));
  client_->setFont(toQFont(font_));
  detail::gatherLayoutRequests(client_);
  g_forms.push_back(this);
  applyGeometry();
}

Form::~Form() {
  ++syncing_;
  removeFrom(g_forms, this);
  removeFrom(g_order, this);
  if (g_active == this) g_active = nullptr;
  if (g_main == this) g_main = nullptr;
  if (ref_) ref_->released();
  if (modalLoop_) modalLoop_->quit();
  widget_->f_ = nullptr;
  delete widget_;
}

QWidget* Form::widget() const { return widget_; }
QWidget* Form::clientWidget() const { return client_; }

Form* Form::activeForm() { return g_active; }

Form* Form::mainForm() { return g_main; }
void Form::setMainForm(Form* f) { g_main = f; }

std::vector<Form*> Form::loadedForms() {
  std::vector<Form*> out;
  for (Form* f : g_forms)
    if (f->isLoaded()) out.push_back(f);
  return out;
}

void Form::registerControl(ControlBase* c) { controls_.push_back(c); }

void Form::allowStacking(const Control& Over, const Control& Under) {
  stackings_.emplace_back(&Over, &Under);
}

void Form::allowOutside(const Control& c) { outside_.push_back(&c); }

bool Form::stackingAllowed(const Control& a, const Control& b) const {
  return std::any_of(stackings_.begin(), stackings_.end(), [&](const auto& p) {
    return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
  });
}

bool Form::stacksOver(const Control& Over, const Control& Under) const {
  return std::any_of(stackings_.begin(), stackings_.end(),
                     [&](const auto& p) { return p.first == &Over && p.second == &Under; });
}

bool Form::outsideAllowed(const Control& c) const {
  return std::find(outside_.begin(), outside_.end(), &c) != outside_.end();
}

void Form::unregisterControl(ControlBase* c) {
  // Controls usually go in the reverse order of their creation: search from the end.
  const auto it = std::find(controls_.rbegin(), controls_.rend(), c);
  if (it != controls_.rend()) controls_.erase(std::next(it).base());
}

// ---- Life cycle ----

void Form::Load() {
  if (loaded_ || unloaded_) return;
  loaded_ = true;
  detail::HandlerScope scope;
  Form_Load();
}

void Form::Show(int modal) {
  detail::HandlerScope scope;  // the window outlives this call even if a handler unloads it
  if (unloaded_) return;
  if (!loaded_) Load();
  if (unloaded_) return;
  const bool wantModal = modal == vbModal;
  if (wantModal && modal_) return;
  const bool wasHidden = !visible_;
  if (wantModal && visible_) {
    ++syncing_;
    widget_->hide();
    --syncing_;
  }
  const bool first = !shownOnce_;
  if (first) {
    shownOnce_ = true;
    menuBarChanged();
    if (startUpPosition_ == vbStartUpScreen || startUpPosition_ == vbStartUpOwner) {
      rect_.left = std::max(0, (Screen::width() - rect_.width) / 2);
      rect_.top = std::max(0, (Screen::height() - rect_.height) / 2);
    }
    applyFlags();
    applyGeometry();
  }
  visible_ = true;
  modal_ = wantModal;
  ++syncing_;
  widget_->setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
  if (windowState_ == vbMaximized)
    widget_->showMaximized();
  else if (windowState_ == vbMinimized)
    widget_->showMinimized();
  else
    widget_->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget_->raise();
  --syncing_;
  if (first) Form_Resize();
  if (!visible_ || unloaded_) return;
  activate();
  // What the user enters from now on is what a way out must not drop (setWaysOut).
  if (wasHidden && hasWays_ && !ways_.changed) shownEntries_ = entries();
  if (modal_) {
    dialogs().runModal(*this);
    modal_ = false;
    if (visible_ && !unloaded_) Hide();  // the wait ends only with the window closed
    widget_->setWindowModality(Qt::NonModal);
  }
}

void Form::execModalLoop() {
  if (!visible_ || unloaded_) return;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
}

void Form::WaitForFirstPaint(int maxMs) {
  const QPointer<QWidget> w = widget_;
  if (!w || !w->isVisible()) return;
  // A window is painted as its first expose is handled; the timer ends the wait, waking it, when
  // the display sends nothing (a window that never becomes exposed).
  QTimer fin;
  fin.setSingleShot(true);
  fin.start(maxMs);
  while (w && w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed() &&
         fin.isActive())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Sends what the paint asked of the display.
  QCoreApplication::processEvents();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  ++syncing_;
  widget_->hide();
  --syncing_;
  if (modalLoop_) modalLoop_->quit();
  leaveActive();
}

bool Form::Unload(int unloadMode) {
  if (unloading_) return false;
  if (unloaded_) return true;
  {
    detail::HandlerScope scope;
    if (loaded_) {
      unloading_ = true;
      int cancel = 0;
      if (agreed_)
        agreed_ = false;
      else if (asksOnLeaving(unloadMode) && !MayLeave())
        cancel = 1;
      else
        Form_QueryUnload(cancel, unloadMode);
      if (!cancel) Form_Unload(cancel);
      unloading_ = false;
      if (cancel) {
        if (std::exchange(flagsPending_, false)) applyFlags();
        return false;
      }
    }
    unloaded_ = true;
    visible_ = false;
    modal_ = false;
    ++syncing_;
    widget_->hide();
    --syncing_;
    if (modalLoop_) modalLoop_->quit();
    leaveActive();
  }
  if (ref_) {
    detail::FormRefBase* r = ref_;
    ref_ = nullptr;
    r->released();
    detail::destroyLater([this] { delete this; });  // last statement: the window may be gone now
  }
  return true;
}

bool Form::QueryUnload(int unloadMode) {
  if (unloaded_ || !loaded_) return true;
  if (unloading_) return false;
  detail::HandlerScope scope;
  unloading_ = true;
  int cancel = 0;
  if (asksOnLeaving(unloadMode) && !MayLeave())
    cancel = 1;
  else
    Form_QueryUnload(cancel, unloadMode);
  unloading_ = false;
  if (std::exchange(flagsPending_, false)) applyFlags();
  agreed_ = cancel == 0;
  return agreed_;
}

void Form::userClose() {
  if (unloaded_) return;
  if (hasWays_ && ways_.keep)
    leaveByUser();
  else
    Unload(vbFormControlMenu);
}

void Form::setWaysOut(WaysOut ways) {
  ways_ = std::move(ways);
  hasWays_ = true;
  if (visible_ && !ways_.changed) shownEntries_ = entries();
}

void Form::setWaysOut(CommandButton& keep, CommandButton* drop, std::function<bool()> changed) {
  WaysOut w;
  w.keep = &keep;
  w.drop = drop;
  w.changed = std::move(changed);
  setWaysOut(std::move(w));
}

bool Form::entriesChanged() const { return entries() != shownEntries_; }

bool Form::leavingDrops() const {
  return ways_.changed ? ways_.changed() : entriesChanged();
}

QString Form::waysOutQuestion() const {
  return ways_.question ? ways_.question() : QStringLiteral("Enregistrer les modifications ?");
}

bool Form::asksOnLeaving(int unloadMode) const {
  return hasWays_ && !ways_.keep && ways_.save && !ways_.askedByWindow &&
         (unloadMode == vbFormControlMenu || unloadMode == vbFormOwner);
}

bool Form::MayLeave() {
  if (!hasWays_ || !ways_.save || !leavingDrops()) return true;
  detail::HandlerScope scope;
  const int r = MsgBox(waysOutQuestion(), vbYesNoCancel | vbQuestion);
  if (r == vbYes) return ways_.save();
  return r == vbNo;
}

namespace {
QString pictureKey(const Picture& p) {
  return p.isNull() ? QString() : QString::number(p.image().cacheKey());
}
}  // namespace

// What the user can have entered in the window's controls, one item a control.
QStringList Form::entries() const {
  QStringList out;
  for (ControlBase* cb : controls_) {
    if (auto* t = dynamic_cast<TextBox*>(cb))
      out << QStringLiteral("T") + t->text();
    else if (auto* c = dynamic_cast<CheckBox*>(cb))
      out << QStringLiteral("C%1").arg(c->value());
    else if (auto* o = dynamic_cast<OptionButton*>(cb))
      out << QStringLiteral("O%1").arg(o->value());
    else if (auto* l = dynamic_cast<ComboBox*>(cb))
      out << QStringLiteral("L%1:").arg(l->listIndex()) + l->text();
    else if (auto* d = dynamic_cast<DTPicker*>(cb))
      out << QStringLiteral("D") + d->value().toString(Qt::ISODate);
    else if (auto* r = dynamic_cast<RichTextBox*>(cb))
      out << QStringLiteral("R") + r->text();
    else if (auto* b = dynamic_cast<ListBox*>(cb)) {
      // Its items are data (added, removed, renamed); its selection is, where several are chosen.
      QString e = QStringLiteral("B%1").arg(b->listCount());
      for (int i = 0; i < b->listCount(); ++i) {
        e += QChar(u'\x1f') + b->list(i);
        if (b->multiSelect() != 0 && b->selected(i)) e += QChar(u'\x1e');
      }
      out << e;
    } else if (auto* g = dynamic_cast<FlexGrid*>(cb)) {
      QString e = QStringLiteral("G%1x%2").arg(g->rows()).arg(g->cols());
      for (int r = 0; r < g->rows(); ++r)
        for (int k = 0; k < g->cols(); ++k) e += QChar(u'\x1f') + g->textMatrix(r, k);
      out << e;
    } else if (auto* i = dynamic_cast<Image*>(cb))
      out << QStringLiteral("I") + pictureKey(i->picture());
    else if (auto* p = dynamic_cast<PictureBox*>(cb))
      out << QStringLiteral("P") + pictureKey(p->picture());
  }
  return out;
}

// Escape, the close box or Alt+F4 on a window left by its buttons (setWaysOut).
void Form::leaveByUser() {
  CommandButton* keep = ways_.keep;
  CommandButton* drop = ways_.drop;
  // A button the window hides or disables is no way out now: the window's own closing steps
  // (Form_QueryUnload) decide.
  auto usable = [](const CommandButton* b) { return b && b->visible() && b->enabled(); };
  if (!usable(keep)) {
    Unload(vbFormControlMenu);
    return;
  }
  if (!drop) {
    keep->click();
    return;
  }
  if (!leavingDrops()) {
    if (usable(drop)) drop->click();
    else Unload(vbFormControlMenu);
    return;
  }
  const int r = MsgBox(waysOutQuestion(), vbYesNoCancel | vbQuestion);
  if (r == vbYes) {
    keep->click();
    // A Keep that saves and leaves the window open (its button disabled until the next change)
    // is followed by Drop, which now drops nothing.
    if (isLoaded() && !usable(keep) && usable(drop)) drop->click();
  } else if (r == vbNo && usable(drop))
    drop->click();
  else if (r == vbNo)
    Unload(vbFormControlMenu);
}

void Form::activate() {
  if (g_active == this || !isLoaded() || !visible_) return;
  Form* old = g_active;
  g_active = this;
  removeFrom(g_order, this);
  g_order.push_back(this);
  detail::HandlerScope scope;
  if (old && old->isLoaded()) old->Form_Deactivate();
  if (g_active == this) Form_Activate();
}

void Form::leaveActive() {
  removeFrom(g_order, this);
  if (g_active != this) return;
  g_active = nullptr;
  for (auto it = g_order.rbegin(); it != g_order.rend(); ++it) {
    if ((*it)->isLoaded() && (*it)->visible_) {
      (*it)->activate();
      return;
    }
  }
}

// ---- Geometry ----

int Form::nonClientWidth() const {
  switch (borderStyle_) {
    case vbBSNone: return 0;
    case vbFixedSingle:
    case vbFixedDialog:
    case vbFixedToolWindow: return 90;   // 3 pixels each side at 96 dpi
    default: return 120;                 // 4 pixels each side
  }
}

int Form::nonClientHeight() const {
  int caption = 0;
  switch (borderStyle_) {
    case vbBSNone: caption = 0; break;
    case vbFixedToolWindow:
    case vbSizableToolWindow: caption = 300; break;  // 20 pixels
    default: caption = 390; break;                   // 26 pixels
  }
  if (!hasTitleBar()) caption = 0;
  return nonClientWidth() + caption + (barMenusVisible() ? 300 : 0);
}

int Form::scaleWidth() const { return std::max(0, rect_.width - nonClientWidth()); }
int Form::scaleHeight() const { return std::max(0, rect_.height - nonClientHeight()); }

void Form::Move(int left, int top, int width, int height) {
  bool sized = false;
  if (!rect_.assign(left, top, width, height, sized)) return;
  applyGeometry();
  if (sized && isLoaded()) {
    detail::HandlerScope scope;
    Form_Resize();
  }
}

void Form::applyGeometry() {
  ++syncing_;
  const int cw = std::max(1, toPixels(scaleWidth()));
  const int ch = std::max(1, toPixels(scaleHeight()));
  const int mb = menuBarHeight();
  if (windowState_ == vbNormal) {
    const bool fixed = borderStyle_ != vbSizable && borderStyle_ != vbSizableToolWindow;
    if (fixed)
      widget_->setFixedSize(cw, ch + mb);
    else {
      widget_->setMinimumSize(0, 0);
      widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      widget_->resize(cw, ch + mb);
    }
    widget_->move(toPixels(rect_.left), toPixels(rect_.top));
  }
  layoutChildren();
  --syncing_;
}

void Form::layoutChildren() {
  const int mb = menuBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, widget_->width(), mb);
  client_->setGeometry(0, mb, widget_->width(), std::max(0, widget_->height() - mb));
}

void Form::userResized(const QSize& px) {
  const int mb = menuBarHeight();
  if (px == QSize(std::max(1, toPixels(scaleWidth())), std::max(1, toPixels(scaleHeight())) + mb))
    return;  // the size the window was given: nothing new
  rect_.width = toTwips(px.width()) + nonClientWidth();
  rect_.height = toTwips(px.height() - mb) + nonClientHeight();
  if (isLoaded()) {
    detail::HandlerScope scope;
    Form_Resize();
  }
}

void Form::userMoved(const QPoint& px) {
  if (px == QPoint(toPixels(rect_.left), toPixels(rect_.top))) return;
  rect_.left = toTwips(px.x());
  rect_.top = toTwips(px.y());
}

void Form::applyFlags() {
  // A window being unloaded is about to go: a change of its border or of its place in front would
  // only hide it and show it again first. Made if the unload is cancelled.
  if (unloading_) {
    flagsPending_ = true;
    return;
  }
  Qt::WindowFlags f = Qt::Window;
  switch (borderStyle_) {
    case vbBSNone: f |= Qt::FramelessWindowHint; break;
    case vbFixedToolWindow:
    case vbSizableToolWindow: f = Qt::Tool; break;
    case vbFixedDialog: f = Qt::Dialog; break;
    default: break;
  }
  if (borderStyle_ != vbBSNone) {
    f |= Qt::CustomizeWindowHint;
    // A window without a caption and without a control box has no title bar, only its border (a
    // splash window), as its non-client height counts it.
    if (hasTitleBar()) f |= Qt::WindowTitleHint;
    if (controlBox_) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (minButton_ && borderStyle_ != vbFixedDialog) f |= Qt::WindowMinimizeButtonHint;
      if (maxButton_ && borderStyle_ != vbFixedDialog) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (topmost_) f |= Qt::WindowStaysOnTopHint;
  if (widget_->windowFlags() == f) return;
  const bool shown = widget_->isVisible();
  ++syncing_;
  widget_->setWindowFlags(f);
  if (shown) widget_->show();
  --syncing_;
}

// ---- Properties ----

void Form::setCaption(const QString& c) {
  const bool sized = c.isEmpty() != caption_.isEmpty();
  caption_ = c;
  widget_->setWindowTitle(c);
  if (!sized) return;
  // Without a control box, the title bar comes and goes with the caption.
  if (shownOnce_ && !controlBox_) applyFlags();
  applyGeometry();
}

void Form::setTopmost(bool v) {
  topmost_ = v;
  applyFlags();
}

void Form::setVisible(bool v) {
  if (v)
    Show(vbModeless);
  else
    Hide();
}

void Form::setEnabled(bool v) {
  enabled_ = v;
  widget_->setEnabled(v);
}

void Form::setWindowState(int s) {
  if (s == windowState_) return;
  windowState_ = s;
  if (visible_) {
    ++syncing_;
    if (s == vbMaximized)
      widget_->showMaximized();
    else if (s == vbMinimized)
      widget_->showMinimized();
    else {
      widget_->showNormal();
      applyGeometry();
    }
    --syncing_;
  }
  if (isLoaded()) {
    detail::HandlerScope scope;
    Form_Resize();
  }
}

void Form::setBorderStyle(int s) {
  borderStyle_ = s;
  if (shownOnce_) applyFlags();
  applyGeometry();
}

void Form::setControlBox(bool v) {
  controlBox_ = v;
  if (shownOnce_) applyFlags();
  applyGeometry();
}

void Form::setMinButton(bool v) {
  minButton_ = v;
  if (shownOnce_) applyFlags();
}

void Form::setMaxButton(bool v) {
  maxButton_ = v;
  if (shownOnce_) applyFlags();
}

void Form::setBackColor(int c) {
  backColor_ = c;
  client_->update();
}

void Form::setFont(const Font& f) {
  font_ = f;
  client_->setFont(toQFont(f));
}

void Form::setPicture(const Picture& p) {
  picture_ = p;
  client_->update();
}

void Form::setMousePointer(int p) {
  mousePointer_ = p;
  detail::applyPointer(widget_, p);
}

void Form::ZOrder(int position) {
  if (position == 0)
    widget_->raise();
  else
    widget_->lower();
}

void Form::Refresh() { widget_->update(); }

bool Form::SetFocus() {
  if (!visible_ || !enabled_) return false;
  widget_->activateWindow();
  activate();
  return true;
}

// ---- Menus ----

void Form::addBarMenu(QAction* entry) {
  barMenus_.push_back(entry);
  if (menuBar_) menuBar_->addAction(entry);
  menuBarChanged();
}

void Form::removeBarMenu(QAction* entry) {
  std::erase(barMenus_, entry);
  if (menuBar_) menuBar_->removeAction(entry);
  menuBarChanged();
}

bool Form::barMenusVisible() const {
  return std::any_of(barMenus_.begin(), barMenus_.end(), [](const QAction* a) { return a->isVisible(); });
}

int Form::menuBarHeight() const {
  return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void Form::menuBarChanged() {
  const bool any = barMenusVisible();
  if (!menuBar_) {
    // Until the window is first shown, its layout counts the menus' place (nonClientHeight);
    // the bar itself is made by the first Show.
    if (!any || !shownOnce_) return;
    menuBar_ = new QMenuBar(widget_);
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    menuBar_->addActions(QList<QAction*>(barMenus_.begin(), barMenus_.end()));
  }
  if (any == !menuBar_->isHidden()) return;
  menuBar_->setVisible(any);
  applyGeometry();
}

void Form::PopupMenu(Menu& menu) {
  detail::HandlerScope scope;
  menu.Click.raise();
  if (Menu* chosen = dialogs().popupMenu(*this, menu)) chosen->Click.raise();
}

// ---- Focus and keys ----

void Form::focusTo(Control* c) {
  if (c == activeControl_) return;
  Control* old = activeControl_;
  activeControl_ = c;
  if (old) old->commonEvents().LostFocus.raise();
  if (c && activeControl_ == c) c->commonEvents().GotFocus.raise();
}

void Form::raiseKeyDown(int& code, int shift) {
  detail::HandlerScope scope;
  Form_KeyDown(code, shift);
}

void Form::raiseKeyUp(int& code, int shift) {
  detail::HandlerScope scope;
  Form_KeyUp(code, shift);
}

void Form::raiseKeyPress(int& ascii) {
  detail::HandlerScope scope;
  Form_KeyPress(ascii);
}

void Form::keyFromWindow(QKeyEvent* e, bool press) {
  const auto mods = e->modifiers();
  if (press && (mods == Qt::NoModifier || mods == Qt::KeypadModifier)) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if (enter || escape) {
      for (ControlBase* cb : controls_) {
        auto* b = dynamic_cast<CommandButton*>(cb);
        // The button that drops the entries is pressed through the ways out, which ask first.
        if (escape && hasWays_ && ways_.keep && b == ways_.drop) continue;
        if (b && (enter ? b->isDefault() : b->isCancel()) && b->canTakeFocus()) {
          b->click();
          return;
        }
      }
    }
    // Escape leaves a window with its ways out as its close box does.
    if (escape && hasWays_ && ways_.escapeLeaves && visible_) {
      userClose();
      return;
    }
    // Escape in a modal window without a cancel button closes it as its close box does: every
    // dialog can be left from the keyboard, also on a desktop without a window manager.
    if (escape && modal_ && visible_) {
      userClose();
      return;
    }
  }
  // Keys of a control reach the window only through KeyPreview (raised by the control).
  const Control* focused = Control::fromWidget(QApplication::focusWidget());
  if (focused && focused->form() == this) return;
  int code = keyCodeOf(e);
  const int shift = shiftStateOf(e->modifiers());
  if (press) {
    if (code) raiseKeyDown(code, shift);
    int ascii = keyAsciiOf(e->text());
    if (ascii > 0) raiseKeyPress(ascii);
  } else if (code && !e->isAutoRepeat()) {
    raiseKeyUp(code, shift);
  }
}

}  // namespace ui
