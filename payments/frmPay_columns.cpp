// Columns of the journal window: the optional columns and the amount columns, the memorised
// choice ([ColPay]) and the widths ([PayCols]), the switch between the two grids, and the totals
// bar that sums the visible rows.
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "payments/frmPay.h"
#include "payments/journal_export.h"
#include "document/journal_paiements.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace {

// Grid column of check box chkCols(i) and its [ColPay] key.
constexpr int kColonne[] = {4, 8, 9, 10, 11, 12, 13, 15, 16, 17};
// The keys do not follow the grid's column numbers: box 0 uses col4, box 1 uses col7 for grid
// column 8, and box 9 uses col15 for grid column 17. Renumbering them would lose the choices
// already saved.
QString cleColPay(int i) { return QStringLiteral("col%1").arg(i == 0 ? 4 : i + 6); }

}  // namespace

// The guard drops box 10, the disabled "Totaux" box, which has no entry in kColonne. Width 0 hides
// a column, and a box in a state other than checked hides its own.
void FrmPay::chkCols_Click(int Index) {
  if (Index < 0 || Index > 9) return;
  gridFact.setColWidth(kColonne[Index], chkCols[Index].value() == ui::vbChecked ? 1500 : 0);
}

// Columns 5 (HT) and 6 (TTC) are switched by width alone; with no entry selected (-1) both keep
// the width they have.
void FrmPay::cmbTot_Click() {
  switch (cmbTot.listIndex()) {
    case 0:
      gridFact.setColWidth(5, LargeurTotal);
      gridFact.setColWidth(6, 0);
      break;
    case 1:
      gridFact.setColWidth(5, 0);
      gridFact.setColWidth(6, LargeurTotal);
      break;
    case 2:
      gridFact.setColWidth(5, LargeurTotal);
      gridFact.setColWidth(6, LargeurTotal);
      break;
    default: break;
  }
}

void FrmPay::cmdSaveCols_Click() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int i = 0; i <= 9; ++i)
    modFiles::EcritIni(QStringLiteral("ColPay"), cleColPay(i), QString::number(chkCols[i].value()), param);
  modFiles::EcritIni(QStringLiteral("ColPay"), QStringLiteral("colT"), QString::number(cmbTot.listIndex()),
                     param);
}

// Goes back to the memorised choice, not to fixed values. A value that is no number or lies
// outside 0 to 2 leaves its box alone; chkCols_Click is called directly so that the column follows
// the box.
void FrmPay::cmdColsDefaut_Click() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int i = 0; i <= 9; ++i) {
    const auto v = rg::toDouble(modFiles::LitIni(QStringLiteral("ColPay"), cleColPay(i), param, {}));
    if (!v || *v < 0 || *v > 2) continue;
    chkCols[i].setValue(static_cast<int>(*v));
    chkCols_Click(i);
  }
  const auto t = rg::toDouble(modFiles::LitIni(QStringLiteral("ColPay"), QStringLiteral("colT"), param, {}));
  // A saved -1 is accepted here and clears the selection, after which cmbTot_Click changes no
  // width; LitChoixColonnes turns the same -1 into entry 0.
  if (t && *t >= -1 && *t <= 2) {
    cmbTot.setListIndex(static_cast<int>(*t));
    cmbTot_Click();
  }
}

void FrmPay::LitChoixColonnes() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int i = 0; i <= 9; ++i) {
    const auto v = rg::toDouble(modFiles::LitIni(QStringLiteral("ColPay"), cleColPay(i), param, {}));
    if (v && *v >= 0 && *v <= 2) chkCols[i].setValue(static_cast<int>(*v));
  }
  const auto t = rg::toDouble(modFiles::LitIni(QStringLiteral("ColPay"), QStringLiteral("colT"), param, {}));
  cmbTot.setListIndex(t && *t >= 0 && *t <= 2 ? static_cast<int>(*t) : 0);
}

void FrmPay::EcritLargeurs() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  // cmbTot may have hidden column 5 or 6 at width 0, so the width of the one shown is written for
  // both. When both are shown, column 5 decides: 1200 and 900 are saved as 1200 twice.
  const int w = gridFact.colWidth(5) != 0 ? gridFact.colWidth(5) : gridFact.colWidth(6);
  for (int i = 1; i <= 13; ++i)
    modFiles::EcritIni(QStringLiteral("PayCols"), QStringLiteral("Col%1").arg(i),
                       QString::number(i == 5 || i == 6 ? w : gridFact.colWidth(i)), param);
}

void FrmPay::cmdColSup_Click() {
  // 3600 is the open height and 300 the folded one, title only; design() and Form_Load use the
  // same two numbers.
  if (Frame2.height() == 3600) {
    Frame2.setHeight(300);
    LblColsSup.setBorderStyle(1);
  } else {
    Frame2.setHeight(3600);
    LblColsSup.setBorderStyle(0);
    Frame2.ZOrder(0);
  }
}

void FrmPay::optGrid_Click(int Index) {
  const std::initializer_list<ui::Control*> bascule = {
      &Frame2, &fraSort,  &fraSelect, &lblDetail,     &lstDetail,     &cmdNew,
      &cmdMultiPay, &cmdModify, &cmdKill, &cmdDeleteFact, &fraComment, &Label1,
      &fraEtat, &cmdListClients, &Frame3, &picMasque[10], &picMasque[11]};
  if (Index == 1) {
    for (ui::Control* c : bascule) c->setVisible(false);
    // These are hidden but left out of bascule, because the way back must not show them all:
    // optSearch chooses between fraSearch and fraRef, and the other two stay closed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&fraRef, &fraSearch, &fraListClients, &fraModif})
      c->setVisible(false);
    picMasque[2].setBackColor(backColor());
  } else {
    for (ui::Control* c : bascule) c->setVisible(true);
    fraEtat.setVisible(bRecherche);
    fraSearch.setVisible(optSearch[0].value());
    fraRef.setVisible(optSearch[1].value());
    gridFact.setVisible(true);
    gridPeriodes.setVisible(false);
    picMasque[2].setBackColor(fraSelect.backColor());
  }
  // Comes last, since it reads optGrid to decide which grid to fill and show.
  FiltreGrille();
}

// ---- Totals ---------------------------------------------------------------------------------------

void FrmPay::Totaux() {
  if (OptTTC_HT[1].value()) {
    // The amount before tax is derived, not summed: 120 in column 6 with 20 in columns 9 to 12
    // gives 100.
    double taxes = 0;
    for (int c : {9, 10, 11, 12}) taxes += journal::Nombre(TotalCol(c, false)).value_or(0);
    const int dec = journal::Decimales();
    const double ttc = journal::Nombre(TotalCol(6, false)).value_or(0);
    lblTotalCA.setCaption(journal::TextePlain(ttc - taxes, dec));
    lblTotPaye.setCaption(journal::TextePlain(taxes, dec));
    Label6.setCaption(QStringLiteral("Facturé HT"));
    Label10.setCaption(QStringLiteral("TVA et taxe"));
  } else {
    lblTotalCA.setCaption(TotalCol(6, false));
    lblTotPaye.setCaption(TotalCol(7, false));
    Label6.setCaption(QStringLiteral("Facturé TTC"));
    Label10.setCaption(QStringLiteral("Payé"));
  }
  cmbTot_Click();
}

QString FrmPay::TotalCol(int Colonne, bool Periodes) {
  const bool occupe = bOccupe;
  bOccupe = true;
  ui::FlexGrid& g = Periodes ? gridPeriodes : gridFact;
  const bool numerique = journalexport::ColonneMontant(Periodes, Colonne);
  QString r;
  if (numerique) {
    const int dec = journal::Decimales();
    // Summing whole minor units avoids drift from binary fractions: with two decimals, 0.10 and
    // 0.20 add up as 10 + 20 = 30, shown as 0.30.
    long long unites = 0;
    for (int l = 1; l < g.rows(); ++l) {
      // Filters hide a row by height 0, so this test is what limits the total to the rows shown.
      if (g.rowHeight(l) <= 0) continue;
      if (const auto v = rg::toDouble(g.textMatrix(l, Colonne)))
        unites = montants::AjouteUnites(unites, montants::UnitesMineures(*v, dec));
    }
    r = rg::format(montants::DepuisUnites(unites, dec), Module1::FormatMontant);
  } else if (Colonne == 1) {
    r = QStringLiteral("Totaux");
  }
  bOccupe = occupe;
  return r;
}
