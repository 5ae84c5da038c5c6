// Key codes from Qt key events, the polled key state and the mouse-wheel hook, through one
// application-wide event filter.
#include "ui/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWheelEvent>
#include <QWidget>

#include "platform/cp1252.h"
#include "platform/remise.h"
#include "ui/control.h"
#include "ui/form.h"

namespace ui {

// Turns Qt input into numeric key codes and character codes, and keeps one set of the codes held
// down. An application-wide event filter feeds that set from key and mouse button events and
// empties it when the application loses focus; polling just looks a code up in it. The same filter
// turns a wheel event into a message with widget, control, form and position, and hands it to the
// one installed hook, whose answer decides whether the event goes on. The set fills from real
// events only once the filter is installed, which needs an existing application object.
int keyCodeOf(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
  // The keypad flag picks the base: 5 on the keypad gives 96 + 5 = 101, 5 on the main row 48 + 5 =
  // 53.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? vbKeyNumpad0 : vbKey0) + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as Key_Backtab; both give the Tab code, and Shift is told by
    // shiftStateOf.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return vbKeyPrint;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return keypad ? vbKeyMultiply : 0;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : 189;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : 190;
    case Qt::Key_Comma: return keypad ? vbKeyDecimal : 188;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 191;
    case Qt::Key_NumLock: return vbKeyNumlock;
    case Qt::Key_ScrollLock: return vbKeyScrollLock;
    default: return 0;
  }
}

int shiftStateOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

int keyAsciiOf(const QString& text) {
  // No text, several characters or a surrogate pair count as no character.
  if (text.size() != 1) return 0;
  const QChar c = text.at(0);
  if (c.unicode() < 0x80) return c.unicode();
  if (!platform::cp1252::isRepresentable(text)) return '?';
  // The cast through unsigned char keeps codes from 128 up positive: the euro sign gives 128, not
  // -128.
  return static_cast<unsigned char>(platform::cp1252::encode(text).at(0));
}

QString charOfKeyAscii(int keyAscii) {
  if (keyAscii <= 0 || keyAscii > 255) return QString();
  return platform::cp1252::decode(QByteArray(1, static_cast<char>(keyAscii)));
}

namespace {

// A static inside the function exists at its first use, whatever the order in which static objects
// are set up.
QSet<int>& downKeys() {
  static QSet<int> keys;
  return keys;
}
// No key held, as at a fresh start of the process (platform/remise.h).
const bool kRemiseTouches =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { downKeys().clear(); });

WheelHook& wheelHook() {
  static WheelHook hook;
  return hook;
}

class AppFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (!watched->isWidgetType()) break;  // each key once, at its widget
        const int code = keyCodeOf(ke);
        if (code) {
          // A held key repeats as release and press pairs; skipping the repeated releases keeps it
          // down until the real one.
          if (e->type() == QEvent::KeyPress)
            downKeys().insert(code);
          else if (!ke->isAutoRepeat())
            downKeys().remove(code);
        }
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        // buttons() is the state after the event, so a released button is already missing from it.
        // All three are brought up to date each time, not only the one that caused the event.
        for (auto [qt, code] : {std::pair{Qt::LeftButton, vbKeyLButton},
                                std::pair{Qt::RightButton, vbKeyRButton},
                                std::pair{Qt::MiddleButton, vbKeyMButton}}) {
          if (me->buttons() & qt)
            downKeys().insert(code);
          else
            downKeys().remove(code);
        }
        break;
      }
      // A key let go while another application is active sends no release here and would stay
      // down.
      case QEvent::ApplicationDeactivate:
        downKeys().clear();
        break;
      case QEvent::Wheel: {
        if (!wheelHook() || !watched->isWidgetType()) break;
        auto* we = static_cast<QWheelEvent*>(e);
        // Passed on to a parent widget: seen already. Qt builds every wheel event at the same
        // address, so a new turn over the same widget is told apart by the widget and the time.
        if (e == lastWheel_ && lastWatched_ && watched != lastWatched_ &&
            we->timestamp() == lastTimestamp_ &&
            static_cast<QWidget*>(watched)->isAncestorOf(lastWatched_))
          break;
        lastWheel_ = e;
        lastWatched_ = static_cast<QWidget*>(watched);
        lastTimestamp_ = we->timestamp();
        WheelMessage m;
        m.widget = static_cast<QWidget*>(watched);
        m.control = Control::fromWidget(m.widget);
        // A widget without a control or form of its own is matched to a loaded form by its
        // top-level window.
        m.form = m.control ? m.control->form() : nullptr;
        if (!m.form) {
          for (Form* f : Form::loadedForms())
            if (f->widget() == m.widget->window()) m.form = f;
        }
        // The vertical turn wins; the horizontal one counts only when it is 0, so y 0 and x -120
        // give -120.
        m.delta = we->angleDelta().y() ? we->angleDelta().y() : we->angleDelta().x();
        m.shift = shiftStateOf(we->modifiers());
        m.globalPos = we->globalPosition().toPoint();
        if (wheelHook()(m)) return true;
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  const QEvent* lastWheel_ = nullptr;
  // Goes null when the widget is destroyed, so the ancestor test never meets a dead one;
  // lastWheel_ is only compared, never read through.
  QPointer<QWidget> lastWatched_;
  quint64 lastTimestamp_ = 0;
};

}  // namespace

bool keyIsDown(int keyCode) { return downKeys().contains(keyCode); }

void setWheelHook(WheelHook hook) {
  detail::ensureAppFilter();
  wheelHook() = std::move(hook);
}

namespace detail {
void ensureAppFilter() {
  static AppFilter* filter = nullptr;
  // Before the application object exists nothing is made and filter stays null, so a later call
  // can still install it.
  if (filter || !QCoreApplication::instance()) return;
  filter = new AppFilter();
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}
}  // namespace detail

namespace testing {
void setKeyDown(int keyCode, bool down) {
  if (down)
    downKeys().insert(keyCode);
  else
    downKeys().remove(keyCode);
}
}  // namespace testing

}  // namespace ui
