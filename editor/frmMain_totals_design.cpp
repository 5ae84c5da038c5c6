// Design-time set-up of the main window's totals area: the totals column, the payment rows, the
// hidden credit-note labels, the marks of the lines without VAT code, the purchase total, and the
// handlers of the VAT options and shortcuts.
#include "editor/frmMain.h"
#include "ui/dessin.h"

namespace {

ui::Font arial(double size, bool bold = false, bool underline = false) {
  ui::Font f;
  f.name = QStringLiteral("Arial");
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

}  // namespace

void FrmMain::designTotals() {
  using namespace ui::dessin;
  lblTPaiement.setName(QStringLiteral("lblTPaiement"));
  lblPaiement.setName(QStringLiteral("lblPaiement"));
  lblAvoir.setName(QStringLiteral("lblAvoir"));
  picAttention.setName(QStringLiteral("picAttention"));

  const ui::Place places[] = {
      // The totals column: captions at 4800, amounts at 7320, a row every 275 twips
      {&txtTotalHT, "txtTotalHT", "Montant total HT", 4800, 435, 3015, 255, SansBord},
      {&txtBrut, "txtBrut", nullptr, 7320, 435, 1695, 255, SansBord | Droite},
      {&txtTVA, "txtTVA", "TVA", 4800, 710, 2475, 255, SansBord},
      {&txtTotTVA, "txtTotTVA", nullptr, 7320, 710, 1695, 255, SansBord | Droite},
      {&txtAutreT, "txtAutreT", "Autre taxe (0%)", 4800, 985, 3015, 255, SansBord | Cache},
      {&txtAutre, "txtAutre", nullptr, 7320, 985, 1695, 255, SansBord | Droite | Cache},
      {&txtTitreAvoir, "txtTitreAvoir", "- Avoir client TTC", 4800, 850, 2775, 255,
       SansBord | Cache},
      {&txtMontantAvoir, "txtMontantAvoir", nullptr, 7320, 850, 1695, 255,
       SansBord | Droite | Cache},
      {&txtTotalTTC, "txtTotalTTC", "Montant total TTC", 4800, 985, 2475, 255, SansBord},
      {&txtNet, "txtNet", nullptr, 7320, 985, 1695, 255, SansBord | Droite},
      {&Label3, "Label3", "Détail TVA :", 120, 150, 3015, 255, Transparent | Gras},
      // Payments: heading, and row 0 of the two columns; later rows are copies of row 0
      {&txtTPaiement, "txtTPaiement", "Paiements enregistrés", 6480, 1560, 3135, 255,
       SansBord | Cache},
      {&lblTPaiement[0], nullptr, nullptr, 6240, 1860, 1935, 255, Cache},
      {&lblPaiement[0], nullptr, nullptr, 8160, 1860, 1485, 255, Droite | Cache},
      // Mark of a line without VAT code: the template, hidden
      {&picAttention[0], nullptr, nullptr, 0, 0, 270, 225, Bord | Cache, nullptr,
       "Aucun code TVA"},
      // Purchase total, in the right panel
      {&fraAchat, "fraAchat", "Prix achat HT", 120, 1080, 1695, 615},
      {&lblAchat, "lblAchat", "0", 120, 240, 1455, 255, Droite},
      {&ProgressBar1, "ProgressBar1", nullptr, 5160, 0, 9680, 225, Cache},
  };
  ui::Dessine(places);
  // The caption of the total excluding VAT reaches under its amount's box (its width is also the
  // span of the printed carried-total captions): the amount stands in front of it.
  txtBrut.ZOrder(0);
  allowStacking(txtBrut, txtTotalHT);

  // The boxes of the totals column and the payments heading: read-only, out of the tab order,
  // in Arial 9, the heading underlined, the totals bold.
  for (ui::TextBox* b : {&txtTotalHT, &txtBrut, &txtTVA, &txtTotTVA, &txtAutreT, &txtAutre,
                         &txtTitreAvoir, &txtMontantAvoir, &txtTotalTTC, &txtNet, &txtTPaiement}) {
    b->setLocked(true);
    b->setTabStop(false);
    b->setFont(b == &txtTPaiement ? arial(9, false, true) : arial(9, true));
  }
  for (ui::TextBox* b : {&txtBrut, &txtTotTVA, &txtAutre, &txtMontantAvoir, &txtNet})
    b->setTag(QStringLiteral("0"));
  Label3.setForeColor(0x808080);
  for (ui::Label* l : {&lblTPaiement[0], &lblPaiement[0]}) {
    l->setFont(arial(9));
    l->setBackColor(0xFFFFFF);
  }
  picAttention[0].setBackColor(0x00FFFF);

  // The credit note lives in hidden labels.
  for (int k = 0; k < 5; ++k) lblAvoir[k].Move(0, 255 * k, 1215, 255);

  // ---- Handlers ----
  cmbTVA.Click = [this](int Index) { cmbTVA_Click(Index); };
  chkSansTVA.Click = [this] { chkSansTVA_Click(); };
  chkDetTVA.Click = [this] { chkDetTVA_Click(); };
  cmdTVADefaut.Click = [this](int Index) { cmdTVADefaut_Click(Index); };
}
