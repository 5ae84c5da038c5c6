// The one call of the journal window into the print engine's table printer. Until the print
// engine is merged it reports that printing is not available; the lead connects it to
// modPrintCode::ImprimeTableau (title, cells, widths and alignments, preview on, landscape as
// given, totals row on, no picture).
#include "payments/journal_export.h"
#include "ui/dialogs.h"

namespace journalexport {

bool EnvoieImpression(const Tableau& T) {
  (void)T;
  ui::MsgBox(QStringLiteral("L'impression des tableaux n'est pas encore disponible."), ui::vbInformation);
  return false;
}

}  // namespace journalexport
