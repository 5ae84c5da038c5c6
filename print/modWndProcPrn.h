// Window helpers of the print dialog and the preview: combo lists that drop down on a left click
// anywhere on them (three slots: printers, page range, preview zoom), the removal of a window's
// Close command, and the selection of a text box's whole text.
#pragma once

namespace ui {
class ComboBox;
class Form;
class TextBox;
}  // namespace ui

namespace modWndProcPrn {
void HookCombo1(ui::ComboBox& Combo);
void HookCombo2(ui::ComboBox& Combo);
void HookCombo3(ui::ComboBox& Combo);
void UnhookCombo1();
void UnhookCombo2();
void UnhookCombo3();
// The combo of a slot (1 to 3) while hooked, or null.
ui::ComboBox* ComboAccroche(int Slot);
}  // namespace modWndProcPrn

// With Disable the window's Close command goes (the title bar's close button with it, and a close
// request from the window manager is refused); without it the window gets it back.
void DisableXButton(ui::Form& Form, bool Disable);
// True while the window's Close command is removed.
bool XButtonDisabled(const ui::Form& Form);
// Selects the whole text of the box.
void SelectAllText(ui::TextBox& Box);
