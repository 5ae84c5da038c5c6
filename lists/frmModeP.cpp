// STAND-IN (see frmModeP.h).
#include "lists/frmModeP.h"

#include "ui/dialogs.h"

namespace modesp {
// Only shows a message and returns, leaving the caller's form and its mode list untouched.
void ChoisitModeP(ui::Form& Appelant, ui::ComboBox& Combo) {
  (void)Appelant;
  (void)Combo;
  ui::MsgBox(QStringLiteral("La liste des modes de paiement n'est pas encore disponible."), ui::vbInformation);
}
}  // namespace modesp
