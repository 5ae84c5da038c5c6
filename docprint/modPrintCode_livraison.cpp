// Stand-ins of the delivery-note and credit-note composers until the deliveries subsystem builds
// them: a clear message, nothing printed.
#include "docprint/modPrintCode_livraison.h"

#include "ui/dialogs.h"

namespace modPrintCode {

void ImprimeBonLivraison(bool, bool, int K, bool) {
  ui::MsgBox(QStringLiteral("L'impression du bon de livraison %1 n'est pas encore disponible.").arg(K),
             ui::vbOKOnly | ui::vbInformation);
}

void ImprimeAvoir(bool, bool, const QStringList&) {
  ui::MsgBox(QStringLiteral("L'impression de l'avoir n'est pas encore disponible."),
             ui::vbOKOnly | ui::vbInformation);
}

}  // namespace modPrintCode
