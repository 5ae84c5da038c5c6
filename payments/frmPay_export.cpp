// Print and CSV export of the grid shown, as the filters left it.
#include "core/Module1.h"
#include "core/modCSV.h"
#include "payments/frmPay.h"
#include "payments/journal_export.h"
#include "ui/dialogs.h"

namespace {

// Copies the grid as it stands, title row and hidden rows included; visibles marks which rows the
// filters left, and the two lists keep the same order.
journalexport::Grille lit(ui::FlexGrid& g, int Colonnes) {
  journalexport::Grille G;
  for (int r = 0; r < g.rows(); ++r) {
    QStringList l;
    for (int c = 0; c < Colonnes; ++c) l << g.textMatrix(r, c);
    G.lignes.push_back(l);
    G.visibles.push_back(g.rowHeight(r) > 0);
  }
  for (int c = 0; c < Colonnes; ++c) G.largeurs.push_back(g.colWidth(c));
  return G;
}

}  // namespace

void FrmPay::cmdPrint_Click() {
  const bool paiements = optGrid[1].value();
  ui::FlexGrid& g = paiements ? gridPeriodes : gridFact;
  const int C = paiements ? 6 : kColonnesFact;
  QStringList totaux;
  for (int c = 0; c < C; ++c) totaux << TotalCol(c, paiements);
  // The state buttons belong to payments mode; in search mode the title below takes "Toutes"
  // instead.
  const QString etat = optP[0].value()   ? QStringLiteral("En attente")
                       : optP[1].value() ? QStringLiteral("Paiements partiels")
                       : optP[2].value() ? QStringLiteral("Payées")
                                         : QStringLiteral("Toutes");
  const journalexport::Tableau t = journalexport::TableauImpression(
      lit(g, C), C, totaux,
      journalexport::TitreImpression(paiements, dtDates.value(), dtDateFin.value(),
                                     bRecherche ? QStringLiteral("Toutes") : etat));
  // The table and its title are built before the window closes, because they are read from its
  // grids and controls. Nothing of the window is used after this call.
  Unload();
  journalexport::EnvoieImpression(t);
}

void FrmPay::cmdExport_Click() {
  const bool paiements = optGrid[1].value();
  ui::FlexGrid& g = paiements ? gridPeriodes : gridFact;
  // The payments export stops before column 5, the seller, which the printed table keeps.
  const int N = paiements ? 5 : kColonnesFact;
  ui::FileRequest req;
  req.save = true;
  req.title = QStringLiteral("Exporter et ouvrir en fichier CSV");
  req.initDir = Module1::DataPath;
  req.filter = QStringLiteral("CSV (séparateur \";\") |*.csv");
  req.fileName = QStringLiteral("Paiements.csv");
  // The request carries the suggested name in and the chosen one back; a cancelled dialog or an
  // empty name writes nothing.
  if (!ui::dialogs().fileDialog(req)) return;
  if (req.fileName.isEmpty()) return;
  if (journalexport::CheminRefuse(req.fileName)) {
    ui::MsgBox(QStringLiteral("Ce nom de fichier ne peut être utilisé"), ui::vbCritical);
    return;
  }
  bOccupe = true;
  const QStringList lignes = journalexport::LignesExport(lit(g, N), N, paiements);
  const bool ecrit = modCSV::EcritFichier(lignes, req.fileName);
  bOccupe = false;
  // The file is opened only when it was written.
  if (ecrit) modCSV::OuvreCSV(req.fileName);
}
