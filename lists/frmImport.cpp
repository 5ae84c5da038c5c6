// The CSV import preview.
#include "lists/frmImport.h"

#include <QDir>

#include "core/Module1.h"
#include "core/modCSV.h"

// Lays out a small window whose button asks for a CSV file, has modCSV::LoadCSV read it and then
// calls MontreFichier, which builds the grid from Module1::TabImport and places one selector above
// each column. The grid stays hidden until then. Selector 0 is the model: a newly made selector
// copies its list and existing ones are not refilled, so TitresColonnes has to run before the
// first file is shown.
FrmImport::FrmImport() : ui::Form(QStringLiteral("frmImport")) {
  setCaption(QStringLiteral("Importer des données de facturation"));
  setBorderStyle(ui::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  Move(0, 0, 11400, 2200);
  cmdAffecteF.setCaption(QStringLiteral("Fichier CSV à importer"));
  cmdAffecteF.Move(120, 120, 2775, 495);
  chkTitres.setCaption(QStringLiteral("la première ligne contient les entêtes de colonnes"));
  chkTitres.Move(120, 780, 5000, 315);
  chkTitres.setValue(1);
  MSFlexGrid1.Move(120, 1680, 11055, 7815);
  MSFlexGrid1.setVisible(false);
  cmbCol.setName(QStringLiteral("cmbCol"));
  cmbCol[0].setStyle(ui::vbComboDropdownList);
  cmbCol[0].setVisible(false);
  cmdAffecteF.Click = [this] { cmdAffecteF_Click(); };
  chkTitres.Click = [this] { chkTitres_Click(); };
}

void FrmImport::Form_Load() { setHeight(2200); }

void FrmImport::TitresColonnes(const QStringList& Titres) {
  cmbCol[0].Clear();
  for (const QString& t : Titres) cmbCol[0].AddItem(t);
}

void FrmImport::chkTitres_Click() {
  if (MSFlexGrid1.rows() > 1) MSFlexGrid1.setFixedRows(chkTitres.value() == 1 ? 1 : 0);
}

void FrmImport::cmdAffecteF_Click() {
  CommonDialog1.setCancelError(true);
  CommonDialog1.initDir = Module1::TablesPath.isEmpty() ? QDir::homePath() : Module1::TablesPath;
  CommonDialog1.dialogTitle = QStringLiteral("Importation fichier CSV");
  CommonDialog1.filter = QStringLiteral("Fichiers csv | *.csv");
  // Cleared so that an earlier choice cannot pass for a new one in the test below.
  CommonDialog1.fileName.clear();
  if (!CommonDialog1.ShowOpen() || CommonDialog1.fileName.isEmpty()) return;
  modCSV::LoadCSV(CommonDialog1.fileName, 10);
  MontreFichier();
}

void FrmImport::MontreFichier() {
  // Index 0 of the table is not shown, so the last usable line is size - 1; an empty table gives n
  // = -1 and both loops over the lines are skipped.
  const int n = std::min<int>(Module1::NbImport, static_cast<int>(Module1::TabImport.size()) - 1);
  int colonnes = 2;
  // The widest line decides, within 2 to 64 columns: "a;b;c" has two separators and needs 3.
  for (int r = 1; r <= n; ++r)
    colonnes = std::max<int>(colonnes, static_cast<int>(Module1::TabImport.at(r).count(u';')) + 1);
  colonnes = std::min(colonnes, 64);
  // A file without lines still shows an empty title row and an empty data row.
  MSFlexGrid1.setFixedRows(0);
  MSFlexGrid1.setRows(0);
  MSFlexGrid1.setCols(colonnes);
  MSFlexGrid1.setFixedCols(1);
  // Grid row r - 1 shows line r: the first line is the title row while the box is ticked.
  MSFlexGrid1.setRows(std::max(n, 2));
  for (int r = 1; r <= n; ++r) {
    const QStringList champs = Module1::TabImport.at(r).split(u';');
    for (int c = 0; c < champs.size() && c < colonnes; ++c)
      MSFlexGrid1.setTextMatrix(r - 1, c, champs.at(c));
  }
  MSFlexGrid1.setFixedRows(chkTitres.value() == 1 ? 1 : 0);
  // The grid ends at 1680 + 7815 = 9495, below the initial height of 2200.
  setHeight(10155);
  MSFlexGrid1.setVisible(true);
  int gauche = MSFlexGrid1.left();
  for (int c = 0; c < colonnes; ++c) {
    if (!cmbCol.exists(c)) {
      ui::ComboBox& b = cmbCol.Load(c);
      b.setStyle(ui::vbComboDropdownList);
      for (int i = 0; i < cmbCol[0].listCount(); ++i) b.AddItem(cmbCol[0].list(i));
    }
    const int largeur = MSFlexGrid1.colWidth(c);
    cmbCol[c].Move(gauche, 1320, largeur, 315);
    cmbCol[c].setVisible(true);
    gauche += largeur;
  }
  // Selectors left from a wider file are hidden, not removed: going from 8 columns to 5 hides 5 to
  // 7.
  for (int c = colonnes; c <= cmbCol.UBound(); ++c)
    if (cmbCol.exists(c)) cmbCol[c].setVisible(false);
}
