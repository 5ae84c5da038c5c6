// The delivery-note and credit-note composers of the open invoice. Stand-ins until the deliveries
// subsystem composes them: they only say that the print is not available yet.
#pragma once

#include <QStringList>

namespace modPrintCode {

// Delivery note K (from 1) of the open invoice, with the logo when Logo.
void ImprimeBonLivraison(bool Preview, bool NoDialog, int K, bool Logo);
// The credit note of the open invoice; Captions 1 to 5 are the credit-note labels.
void ImprimeAvoir(bool Preview, bool NoDialog, const QStringList& Captions);

}  // namespace modPrintCode
