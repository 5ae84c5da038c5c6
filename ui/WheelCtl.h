// The wheel control: an invisible control that raises WheelRotate when the wheel hook routes a
// wheel turn to it (the main window's page and the preview's page each hold one).
#pragma once

#include "ui/control.h"
#include "ui/event.h"

class WheelCtl : public ui::ControlBase {
 public:
  explicit WheelCtl(ui::Form* form) : ui::ControlBase(form) {}
  ~WheelCtl() override;

  // Delta: the wheel message's whole parameter (the signed distance in its high 16 bits, so
  // positive away from the user); Shift: 0; X, Y: the cursor in screen pixels.
  ui::Event<int&, int&, int&, int&> WheelRotate;
  // Raises WheelRotate with the same values.
  void WheelMoved(int& Delta, int& Shift, int& X, int& Y) { WheelRotate.raise(Delta, Shift, X, Y); }
};
