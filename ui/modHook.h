// The wheel hook and the column-title boxes' right-click filter. One application-wide hook sees
// every wheel turn of the program and scrolls the current target: the main window's page, the
// preview's page (through their WheelCtl1) or the top row of a list grid. The turn still reaches
// the widget under the mouse, unless that widget is the target itself (so it moves once).
#pragma once

#include "ui/keys.h"

class WheelCtl;

namespace ui {
class Control;
class TextBox;
template <class T>
class ControlArray;
class FlexGrid;
class Form;
}  // namespace ui

namespace modHook {

// The page hook (main window or preview: one serves both) is installed.
inline bool hHookMain = false;
// The grid hook is installed.
inline bool HookGrille = false;
// The current wheel target: the main window's or the preview's scroll bar, or the grid; null when
// none.
inline ui::Control* hWndDefil = nullptr;
inline ui::Form* FormGrille = nullptr;
inline ui::FlexGrid* GrilleDefil = nullptr;
// The column-title boxes swallow right clicks.
inline bool bColsHook = false;
// The page hook serves the preview window.
inline bool bPreviewHook = false;

// Right clicks on the column-title boxes Titres (frmMain.txtCol) are swallowed (page-layout mode)
// / given back. Each does nothing when already in that state.
void HookTitres(ui::ControlArray<ui::TextBox>& Titres);
void UnhookTitres();
// The wheel scrolls the main window's page: its scroll bar Defil (frmMain.VScroll1), through its
// wheel control Molette (frmMain.WheelCtl1).
void HookMain(ui::Control& Defil, WheelCtl& Molette);
void UnhookMain();
// The wheel scrolls the preview's page (frmPreview.VS through frmPreview.WheelCtl1); replaces
// the main window's hook.
void HookPreview(ui::Control& Defil, WheelCtl& Molette);
void UnhookPreview();
// The wheel moves the grid's top row by one per turn.
void HookGrid(ui::Form& Form, ui::FlexGrid& Grid);
void UnhookGrid();
// A page hook is installed.
bool HookActif();

// What the hook does with one wheel turn; true when the turn stops there.
bool WheelHookProc(const ui::WheelMessage& m);

}  // namespace modHook
