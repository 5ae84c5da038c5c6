// The wheel hook and the right-click filter of the column-title boxes.
#include "ui/modHook.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

#include "platform/remise.h"
#include "ui/WheelCtl.h"
#include "ui/controls.h"
#include "ui/flexgrid.h"

WheelCtl::~WheelCtl() {
  // A window that closes takes its page hook with it.
  if (modHook::hHookMain && (modHook::hWndDefil == nullptr || modHook::hWndDefil->form() == form()))
    modHook::bPreviewHook ? modHook::UnhookPreview() : modHook::UnhookMain();
}

namespace modHook {

namespace {

// Swallows right-button presses (and the context menu they open) on the column-title boxes.
class RightClickFilter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ContextMenu) return true;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
    return false;
  }
};

// The page hook's wheel control (the main window's or the preview's), the title boxes hooked.
WheelCtl* molette = nullptr;
ui::ControlArray<ui::TextBox>* titres = nullptr;

RightClickFilter& filtreTitres() {
  static RightClickFilter* f = new RightClickFilter();
  return *f;
}

// The hooks as at a fresh start, once the windows they point into are gone: a window destroyed
// without its unloading (the windows' own reset) leaves no title box, control or grid behind for
// the next window's hooks to reach.
void Remet() {
  molette = nullptr;
  titres = nullptr;
  hHookMain = false;
  HookGrille = false;
  hWndDefil = nullptr;
  FormGrille = nullptr;
  GrilleDefil = nullptr;
  bColsHook = false;
  bPreviewHook = false;
  ui::setWheelHook({});
}
const bool kRemise = platform::remise::Enregistre(platform::remise::Rang::Base, Remet);

void installe() { ui::setWheelHook(WheelHookProc); }
void retireSiRien() {
  if (!hHookMain && !HookGrille) ui::setWheelHook({});
}

// The widget under the mouse is the target's own (or inside it).
bool surCible(const ui::WheelMessage& m, QWidget* cible) {
  for (QWidget* w = m.widget; w; w = w->parentWidget())
    if (w == cible) return true;
  return false;
}

bool versPage(WheelCtl& ctl, const ui::WheelMessage& m) {
  int delta = m.delta * 65536, shift = 0, x = m.globalPos.x(), y = m.globalPos.y();
  ctl.WheelMoved(delta, shift, x, y);
  return hWndDefil && surCible(m, static_cast<ui::Control*>(hWndDefil)->widget());
}

}  // namespace

void HookTitres(ui::ControlArray<ui::TextBox>& Titres) {
  if (bColsHook) return;
  titres = &Titres;
  for (ui::TextBox& t : Titres)
    if (t.widget()) {
      t.widget()->installEventFilter(&filtreTitres());
      for (QObject* c : t.widget()->children()) c->installEventFilter(&filtreTitres());
    }
  bColsHook = true;
}

void UnhookTitres() {
  if (!bColsHook) return;
  if (titres)
    for (ui::TextBox& t : *titres)
      if (t.widget()) {
        t.widget()->removeEventFilter(&filtreTitres());
        for (QObject* c : t.widget()->children()) c->removeEventFilter(&filtreTitres());
      }
  titres = nullptr;
  bColsHook = false;
}

void HookMain(ui::Control& Defil, WheelCtl& Molette) {
  hHookMain = true;
  bPreviewHook = false;
  hWndDefil = &Defil;
  molette = &Molette;
  installe();
}

void UnhookMain() {
  hHookMain = false;
  hWndDefil = nullptr;
  molette = nullptr;
  retireSiRien();
}

void HookPreview(ui::Control& Defil, WheelCtl& Molette) {
  UnhookMain();
  hHookMain = true;
  hWndDefil = &Defil;
  molette = &Molette;
  bPreviewHook = true;
  installe();
}

void UnhookPreview() {
  hHookMain = false;
  hWndDefil = nullptr;
  molette = nullptr;
  bPreviewHook = false;
  retireSiRien();
}

void HookGrid(ui::Form& Form, ui::FlexGrid& Grid) {
  GrilleDefil = &Grid;
  FormGrille = &Form;
  hWndDefil = &Grid;
  HookGrille = true;
  installe();
}

void UnhookGrid() {
  HookGrille = false;
  GrilleDefil = nullptr;
  FormGrille = nullptr;
  hWndDefil = nullptr;
  retireSiRien();
}

bool HookActif() { return hHookMain; }

bool WheelHookProc(const ui::WheelMessage& m) {
  // The last hook installed decides: a grid hooked after the page (the journal opened over the
  // main window) takes the wheel, and the page behind stays where it is; once the grid is
  // unhooked, the page waits for its scroll bar to hook it again.
  const bool grille = HookGrille && GrilleDefil && hWndDefil == GrilleDefil;
  if (hHookMain && (bPreviewHook || (hWndDefil && !grille)))
    return molette ? versPage(*molette, m) : false;
  if (HookGrille && GrilleDefil) {
    try {
      const int top = GrilleDefil->topRow();
      if (m.delta > 0) {
        if (top > 1) GrilleDefil->setTopRow(top - 1);
      } else {
        GrilleDefil->setTopRow(top + 1);
      }
    } catch (...) {
      // No row below: the grid stays where it is.
    }
    return surCible(m, GrilleDefil->widget());
  }
  return false;
}

}  // namespace modHook
