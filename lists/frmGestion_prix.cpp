// The sale-price calculator panel of the article table: its design, the [Marge] settings, the
// lower bounds that follow the upper ones, and "Calculer".
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/prix_ventes.h"
#include "lists/frmGestion.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace {

// The same numbers name the [Marge] keys Prix1, Prix3 and Prix5. The even boxes hold the lower
// bounds, so the box after an upper bound is the next tier's lower one.
constexpr int kBornes[3] = {1, 3, 5};  // txtPrix of the upper bounds of tiers 1 to 3

QString Param() { return Module1::FichierParam(Module1::DataPath); }
// The empty default fails the numeric tests in ChargeMarges, so a key that is absent leaves its
// control as designPrix set it.
QString LitMarge(const QString& Cle) {
  return modFiles::LitIni(QStringLiteral("Marge"), Cle, Param(), QString());
}

}  // namespace

// Must run before ChargeMarges, which fills array elements that are loaded here. Element 0 of each
// array is used without a Load; the others have to be loaded before the table of places takes
// their address or the tier loop moves them.
void FrmGestion::designPrix() {
  using namespace ui::dessin;
  Label1.Load(1).setVisible(true);
  optMarge.Load(1).setVisible(true);
  // Seven price boxes make four lower bounds and three upper ones; the sixteen labels are four per
  // tier.
  for (int i = 1; i < 7; ++i) txtPrix.Load(i).setVisible(true);
  for (int i = 1; i < 4; ++i) txtArt.Load(i).setVisible(true);
  for (int i = 1; i < 16; ++i) lblTier.Load(i).setVisible(true);

  const ui::Place places[] = {
      // The panel, its "X" and the margin's base
      {&fraPrixVentes, nullptr, "Calcul des prix de vente", 2400, 900, 5400, 3960, Cache},
      {&lblUndoClient, nullptr, "X", 5040, 120, 240, 255, Centre | Transparent},
      {&Label1[0], nullptr, "Prix d'achat", 120, 1140, 1600, 255, Transparent},
      {&Label1[1], nullptr, "Calcul de marge", 120, 300, 1600, 255, Transparent},
      {&optMarge[0], nullptr, "Sur achat", 1800, 300, 1400, 255},
      {&optMarge[1], nullptr, "Sur vente", 3300, 300, 1400, 255},
      // The rounding and "Calculer", below the tiers
      {&lblArrondir, nullptr, "Arrondir", 120, 3300, 900, 255, Transparent},
      {&cmbArrondir, nullptr, nullptr, 1000, 3270, 2200, 315, Liste, nullptr, nullptr,
       "standard (décimal)\nUnité supérieure\nUnité inférieure"},
      {&cmdCalcul, nullptr, "Calculer", 3800, 3240, 1300, 375},
  };
  ui::Dessine(places);
  fraPrixVentes.setBackColor(0xC0C0C0);
  lblUndoClient.setForeColor(0xFF);
  optMarge[0].setValue(true);
  cmbArrondir.setListIndex(0);

  // Four tiers, one per row: ">" or ">=", the lower bound, "<=", the upper bound (none on the
  // last), "marge", the margin and "%".
  for (int t = 0; t < 4; ++t) {
    // For t = 2, y is 2340 and the row uses txtPrix[4] and [5], txtArt[2] and lblTier[8] to [11].
    // The last row starts at 2760 and ends at 3075, above the rounding list at 3270.
    const int y = 1500 + t * 420;
    ui::Label& signe = lblTier[4 * t];
    signe.setCaption(t == 0 ? QStringLiteral(">") : QStringLiteral(">="));
    signe.Move(120, y + 30, 300, 255);
    ui::TextBox& bas = txtPrix[2 * t];
    bas.Move(420, y, 1000, 315);
    // Locked because txtPrix_Change derives it from the tier above; the first tier's stays at 0.
    bas.setLocked(true);
    bas.setText(QStringLiteral("0"));
    lblTier[4 * t + 1].setCaption(QStringLiteral("<="));
    lblTier[4 * t + 1].Move(1500, y + 30, 300, 255);
    if (t < 3) {
      txtPrix[2 * t + 1].Move(1800, y, 1000, 315);
      txtPrix[2 * t + 1].setText(QStringLiteral("0"));
    } else {
      // There is no txtPrix[7]. The label is still loaded, then hidden, so that four labels per
      // tier holds for the index arithmetic.
      lblTier[4 * t + 1].setVisible(false);
    }
    lblTier[4 * t + 2].setCaption(QStringLiteral("marge"));
    lblTier[4 * t + 2].Move(2900, y + 30, 600, 255);
    txtArt[t].Move(3500, y, 800, 315);
    lblTier[4 * t + 3].setCaption(QStringLiteral("%"));
    lblTier[4 * t + 3].Move(4350, y + 30, 300, 255);
  }
  // The labels show the panel's grey through them.
  for (int i = 0; i < 16; ++i) lblTier[i].setBackStyle(0);
  for (int i = 0; i < 7; ++i) txtPrix[i].setAlignment(1);
  for (int i = 0; i < 4; ++i) txtArt[i].setAlignment(1);
}

// Reads back what cmdCalcul_Click saved. Each value is checked on its own, so one unreadable entry
// does not stop the others from being restored.
void FrmGestion::ChargeMarges() {
  namespace rg = platform::regional;
  for (int i : kBornes) {
    const QString v = LitMarge(QStringLiteral("Prix%1").arg(i));
    if (rg::isNumeric(v)) txtPrix[i].setText(v);
  }
  for (int i = 0; i < 4; ++i) {
    const QString v = LitMarge(QStringLiteral("Taux%1").arg(i));
    if (rg::isNumeric(v)) txtArt[i].setText(v);
  }
  if (const auto a = rg::toDouble(LitMarge(QStringLiteral("Arrondi"))))
    cmbArrondir.setListIndex(static_cast<int>(*a));
  // 1 selects "Sur vente" and any other number "Sur achat"; without a number the current choice
  // stays.
  if (const auto m = rg::toDouble(LitMarge(QStringLiteral("Methode"))))
    optMarge[*m == 1 ? 1 : 0].setValue(true);
  // The lower bounds shown follow the upper bounds read.
  for (int i : kBornes) txtPrix_Change(i);
}

void FrmGestion::cmdPrixVentes_Click() {
  fraPrixVentes.setVisible(true);
  fraPrixVentes.ZOrder(0);
}

// An upper bound of 100 in txtPrix[1] puts 101 in txtPrix[2]. Text that is not a number leaves the
// lower bound as it was. The test on Index keeps the even boxes from passing the change on, and
// Index + 1 within the array.
void FrmGestion::txtPrix_Change(int Index) {
  if (Index != 1 && Index != 3 && Index != 5) return;
  if (const auto v = platform::regional::toDouble(txtPrix[Index].text()))
    txtPrix[Index + 1].setText(platform::regional::numberToText(*v + 1));
}

// The settings are checked, then confirmed, and only then saved and applied: a refusal or a "no"
// leaves the panel open and the parameter file untouched. Only the upper bounds are passed on, as
// the lower ones are for display.
void FrmGestion::cmdCalcul_Click() {
  prixventes::Reglage r;
  for (int i = 0; i < 3; ++i) r.Bornes[i] = txtPrix[kBornes[i]].text();
  for (int i = 0; i < 4; ++i) r.Marges[i] = txtArt[i].text();
  r.Methode = optMarge[1].value() ? prixventes::SurVente : prixventes::SurAchat;
  // A list with no item chosen gives -1, which is taken as the first rounding.
  r.Arrondi = std::max(0, cmbArrondir.listIndex());
  if (const auto refus = prixventes::Verifie(r)) {
    ui::MsgBox(prixventes::MessageRefus(*refus, r), ui::vbInformation);
    // The index of a refused bound counts tiers, not boxes: 1 leads to txtPrix[3]. That of a
    // margin is the box's own.
    if (refus->sorte == prixventes::Refus::Borne) txtPrix[kBornes[refus->index]].SetFocus();
    else txtArt[refus->index].SetFocus();
    return;
  }
  // The price of every article with a purchase price is computed, whether it had a sale price
  // or not; an article without a purchase price keeps its own.
  if (ui::MsgBox(QStringLiteral("Le prix de vente de chaque article qui a un prix d'achat va être "
                                "recalculé, continuez ?"),
                 ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  fraPrixVentes.setVisible(false);
  const QString param = Param();
  const QString m = QStringLiteral("Marge");
  for (int i = 0; i < 3; ++i)
    modFiles::EcritIni(m, QStringLiteral("Prix%1").arg(kBornes[i]), r.Bornes[i], param);
  for (int i = 0; i < 4; ++i) modFiles::EcritIni(m, QStringLiteral("Taux%1").arg(i), r.Marges[i], param);
  modFiles::EcritIni(m, QStringLiteral("Arrondi"), QString::number(r.Arrondi), param);
  modFiles::EcritIni(m, QStringLiteral("Methode"), QString::number(r.Methode), param);
  CalculePrixGrille(r);
}

// Works on the model, then copies the results to the grid. The settings are already saved when it
// is called, so they are kept even if it returns early.
void FrmGestion::CalculePrixGrille(const prixventes::Reglage& r) {
  if (TableCourante != gestion::TableArticles) return;
  // A cell still being edited is written to the model first, so that the calculation sees it; if
  // its text is refused, nothing is computed.
  if (saisieOuverte() && !FermeSaisie()) return;
  if (prixventes::CalculePrix(Modele, r, Module1::FormatNombre) == 0) return;
  MSFlexGrid1.setRedraw(false);
  for (int row = 0; row < Modele.NbRangees(); ++row) {
    // Rows marked by earlier edits pass this test too; they are simply shown again from the model.
    // Grid row 0 holds the titles, hence row + 1.
    if (!Modele.Marquee(row)) continue;
    MSFlexGrid1.setTextMatrix(row + 1, 2, Modele.Cellule(row, 2));
    MSFlexGrid1.setTextMatrix(row + 1, gestion::ColMarque, Modele.Cellule(row, gestion::ColMarque));
  }
  MSFlexGrid1.setRedraw(true);
  // Makes cmbFiles_Click offer to save before another table is loaded.
  bTableModifiee = true;
}
