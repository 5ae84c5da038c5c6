// Key codes as the key events pass them (vbKeyReturn 13, vbKeyF1 112 …), their translation from
// Qt key events, the state of keys for polling, and the program-wide mouse-wheel hook.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

class Control;
class Form;

enum KeyCode {
  vbKeyLButton = 1, vbKeyRButton = 2, vbKeyCancel = 3, vbKeyMButton = 4,
  vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13,
  vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20,
  vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
  vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
  vbKeyPrint = 42, vbKeyInsert = 45, vbKeyDelete = 46,
  vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90,
  vbKeyNumpad0 = 96, vbKeyNumpad9 = 105, vbKeyMultiply = 106, vbKeyAdd = 107,
  vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111,
  vbKeyF1 = 112, vbKeyF12 = 123, vbKeyNumlock = 144, vbKeyScrollLock = 145,
};

// The key code of a Qt key event (0 for a key without one).
int keyCodeOf(const QKeyEvent* event);
// Shift, Ctrl and Alt as the events pass them (vbShiftMask 1, vbCtrlMask 2, vbAltMask 4).
int shiftStateOf(Qt::KeyboardModifiers modifiers);
// The character code (Windows-1252) of the text a key produces, 0 when it produces none.
int keyAsciiOf(const QString& text);
// The text of a character code (Windows-1252).
QString charOfKeyAscii(int keyAscii);

// True while the key (a key code above, or vbKeyLButton … for mouse buttons) is held down, as seen
// by the program's windows (the poll of GetAsyncKeyState).
bool keyIsDown(int keyCode);

// A mouse-wheel turn over a window of the program.
struct WheelMessage {
  QWidget* widget = nullptr;    // the widget under the mouse
  Control* control = nullptr;   // its control, or null
  Form* form = nullptr;         // its window, or null
  int delta = 0;                // 120 per notch, positive away from the user
  int shift = 0;
  QPoint globalPos;             // pixels
};
// The hook sees every wheel turn before the widget does; returning true swallows the turn. An
// empty function removes the hook.
using WheelHook = std::function<bool(const WheelMessage&)>;
void setWheelHook(WheelHook hook);

namespace detail {
// Installs the application-wide filter that tracks key and button states and routes the wheel.
void ensureAppFilter();
}  // namespace detail

namespace testing {
// Sets the polled state of a key, as if it were held down or released.
void setKeyDown(int keyCode, bool down);
}  // namespace testing

}  // namespace ui
