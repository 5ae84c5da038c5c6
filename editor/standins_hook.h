// The least the line editor needs of the window shell's mouse-wheel pieces: the `WheelCtl`
// control that raises WheelRotate, and `modHook`, which routes the wheel turns over the main
// window's page scroll bar to it (an application event filter stands in for the message hook).
#pragma once

#include "ui/control.h"
#include "ui/event.h"

class WheelCtl : public ui::ControlBase {
 public:
  explicit WheelCtl(ui::Form* form) : ui::ControlBase(form) {}
  // Delta, Shift, X, Y: once for each wheel turn routed to the control; Delta > 0 away from the
  // user.
  ui::Event<int&, int&, int&, int&> WheelRotate;
};

namespace modHook {

// Routes the wheel turns over frmMain.VScroll1 to frmMain.WheelCtl1 (a new call replaces the
// former route).
void HookMain();
// Removes the route.
void UnhookMain();
// True while the route is in place.
bool HookActif();
// The column-title boxes are subclassed (right clicks swallowed); UnhookTitres gives them back.
inline bool bColsHook = false;
void UnhookTitres();

}  // namespace modHook
