// The least the line editor needs of the window shell's wheel routing: while the main window's
// page scroll bar has the focus, the wheel turns over the main window go to its WheelCtl1.
#include "editor/standins_hook.h"

#include "shell/frmMain.h"
#include "ui/keys.h"
#include "ui/units.h"

namespace modHook {

namespace {
bool g_actif = false;
}  // namespace

void HookMain() {
  g_actif = true;
  ui::setWheelHook([](const ui::WheelMessage& m) {
    FrmMain* f = frmMain.loaded();
    if (!f || m.form != f || f->activeControl() != &f->VScroll1) return false;
    int delta = m.delta, shift = m.shift;
    int x = ui::toTwips(m.globalPos.x()), y = ui::toTwips(m.globalPos.y());
    f->WheelCtl1.WheelRotate.raise(delta, shift, x, y);
    return true;
  });
}

void UnhookMain() {
  if (!g_actif) return;
  g_actif = false;
  ui::setWheelHook({});
}

bool HookActif() { return g_actif; }

void UnhookTitres() { bColsHook = false; }

}  // namespace modHook
