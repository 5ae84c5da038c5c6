// The export of the result grid to a CSV file and the printed report with the chart.
#include "core/Module1.h"
#include "core/modCSV.h"
#include "payments/journal_export.h"
#include "print/modPrintCode.h"
#include "stats/frmStat.h"
#include "ui/dialogs.h"

namespace st = statistiques;

st::Grille FrmStat::GrilleResultat() const {
  st::Grille g;
  for (int r = 0; r < flexResult.rows(); ++r) {
    QStringList l;
    for (int c = 0; c < flexResult.cols(); ++c) l << flexResult.textMatrix(r, c);
    g.lignes.push_back(l);
    g.hauteurs.push_back(flexResult.rowHeight(r));
  }
  for (int c = 0; c < flexResult.cols(); ++c) g.largeurs.push_back(flexResult.colWidth(c));
  return g;
}

void FrmStat::cmdExport_Click() {
  ui::FileRequest req;
  req.save = true;
  req.title = QStringLiteral("Exporter et ouvrir en fichier CSV");
  req.initDir = Module1::DataPath;
  req.filter = QStringLiteral("CSV (séparateur \";\") | *.csv");
  req.fileName = QStringLiteral("Stat.csv");
  if (!ui::dialogs().fileDialog(req)) return;
  if (req.fileName.isEmpty()) return;
  // No export ever replaces one of the program's own tables.
  if (journalexport::CheminRefuse(req.fileName)) {
    ui::MsgBox(QStringLiteral("Ce nom de fichier ne peut être utilisé"), ui::vbCritical);
    return;
  }
  bInit = true;
  flexResult.setVisible(false);
  const QStringList lignes = st::LignesExport(GrilleResultat());
  const bool ecrit = modCSV::EcritFichier(lignes, req.fileName);
  bInit = false;
  flexResult.setVisible(true);
  // A failed write has been reported; nothing is opened then.
  if (ecrit) modCSV::OuvreCSV(req.fileName);
}

void FrmStat::cmdPrint_Click() {
  const QImage image = Graph.Image();
  const QString client = cmbClients.listIndex() > 0 ? cmbClients.text() : QString();
  const QString vendeur = cmbVendeurs.listIndex() > 0 ? cmbVendeurs.text() : QString();
  const QString article = cmbArticles.listIndex() > 0 ? cmbArticles.text() : QString();
  const st::Rapport r = st::RapportStat(
      GrilleResultat(), {lblTot[0].caption(), lblTot[1].caption(), lblTot[2].caption()},
      dtMin.value(), dtMax.value(), client, vendeur, article, lblDescr.caption());
  const int colonnes = static_cast<int>(r.largeurs.size());
  const int lignes = static_cast<int>(r.lignes.size());
  modPrint::TextArray data(colonnes, lignes);
  for (int l = 0; l < lignes; ++l)
    for (int c = 0; c < colonnes; ++c) data(c + 1, l + 1) = r.lignes[static_cast<size_t>(l)].value(c);
  modPrint::Array2D<int> layout(colonnes, 2);
  for (int c = 0; c < colonnes; ++c) {
    layout(c + 1, 1) = r.largeurs[static_cast<size_t>(c)];
    layout(c + 1, 2) = r.alignements[static_cast<size_t>(c)];
  }
  // The window stays under its preview, with its grouping and filters, for another print.
  modPrintCode::ImprimeTableau(r.titre, data, layout, 1, 0, colonnes, r.paysage, 1, image);
}
