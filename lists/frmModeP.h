// STAND-IN, replaced by the payment-mode list dialog `frmModeP` of the clients and articles
// lists: what the payment dialogs call to edit and choose a payment mode.
#pragma once

namespace ui {
class ComboBox;
class Form;
}  // namespace ui

namespace modesp {
// Shows the payment-mode list for the caller's mode list Combo (Module1.FormModeP and
// Module1.ComboModeP set around it). Stand-in: says the list is not available yet.
void ChoisitModeP(ui::Form& Appelant, ui::ComboBox& Combo);
}  // namespace modesp
