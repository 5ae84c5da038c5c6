// Design-time set-up of the main window's totals area: the totals column, the payment rows, the
// hidden credit-note labels, the marks of the lines without VAT code, the purchase total, and the
// handlers of the VAT options and shortcuts.
#include <utility>

#include "editor/frmMain.h"

namespace {

ui::Font arial(double size, bool bold = false, bool underline = false) {
  ui::Font f;
  f.name = QStringLiteral("Arial");
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// A box of the totals column: read-only, borderless, Arial 9 bold; amounts right-aligned.
void boiteTotal(ui::TextBox& b, int Left, int Top, int Width, bool Montant) {
  b.setLocked(true);
  b.setBorderStyle(ui::vbBSNoBorder);
  b.setFont(arial(9, true));
  b.setTabStop(false);
  if (Montant) b.setAlignment(ui::vbRightJustify);
  b.Move(Left, Top, Width, 255);
}

}  // namespace

void FrmMain::designTotals() {
  const std::pair<ui::ControlBase*, const char*> noms[] = {
      {&txtTotalHT, "txtTotalHT"},     {&txtBrut, "txtBrut"},
      {&txtTVA, "txtTVA"},             {&txtTotTVA, "txtTotTVA"},
      {&txtAutreT, "txtAutreT"},       {&txtAutre, "txtAutre"},
      {&txtTitreAvoir, "txtTitreAvoir"}, {&txtMontantAvoir, "txtMontantAvoir"},
      {&txtTotalTTC, "txtTotalTTC"},   {&txtNet, "txtNet"},
      {&Label3, "Label3"},             {&txtTPaiement, "txtTPaiement"},
      {&fraAchat, "fraAchat"},         {&lblAchat, "lblAchat"},
      {&ProgressBar1, "ProgressBar1"}};
  for (const auto& [c, nom] : noms) c->setName(QString::fromUtf8(nom));
  lblTPaiement.setName(QStringLiteral("lblTPaiement"));
  lblPaiement.setName(QStringLiteral("lblPaiement"));
  lblAvoir.setName(QStringLiteral("lblAvoir"));
  picAttention.setName(QStringLiteral("picAttention"));

  // ---- The totals column: captions at 4800, amounts at 7320, a row every 275 twips ----
  boiteTotal(txtTotalHT, 4800, 435, 2475, false);
  txtTotalHT.setText(QStringLiteral("Montant total HT"));
  boiteTotal(txtBrut, 7320, 435, 1695, true);
  boiteTotal(txtTVA, 4800, 710, 2475, false);
  txtTVA.setText(QStringLiteral("TVA"));
  boiteTotal(txtTotTVA, 7320, 710, 1695, true);
  boiteTotal(txtAutreT, 4800, 985, 3015, false);
  txtAutreT.setText(QStringLiteral("Autre taxe (0%)"));
  txtAutreT.setVisible(false);
  boiteTotal(txtAutre, 7320, 985, 1695, true);
  txtAutre.setTag(QStringLiteral("0"));
  txtAutre.setVisible(false);
  boiteTotal(txtTitreAvoir, 4800, 850, 2775, false);
  txtTitreAvoir.setText(QStringLiteral("- Avoir client TTC"));
  txtTitreAvoir.setVisible(false);
  boiteTotal(txtMontantAvoir, 7320, 850, 1695, true);
  txtMontantAvoir.setTag(QStringLiteral("0"));
  txtMontantAvoir.setVisible(false);
  boiteTotal(txtTotalTTC, 4800, 985, 2475, false);
  txtTotalTTC.setText(QStringLiteral("Montant total TTC"));
  boiteTotal(txtNet, 7320, 985, 1695, true);
  for (ui::TextBox* b : {&txtBrut, &txtTotTVA, &txtNet}) b->setTag(QStringLiteral("0"));

  Label3.setBackStyle(0);
  ui::Font titreTVA = arial(8.25, true);
  titreTVA.name = QStringLiteral("MS Sans Serif");
  Label3.setFont(titreTVA);
  Label3.setForeColor(0x808080);
  Label3.setCaption(QStringLiteral("Détail TVA :"));
  Label3.Move(120, 150, 3015, 255);

  // ---- Payments: heading, and row 0 of the two columns; later rows are copies of row 0 ----
  txtTPaiement.setLocked(true);
  txtTPaiement.setBorderStyle(ui::vbBSNoBorder);
  txtTPaiement.setTabStop(false);
  txtTPaiement.setFont(arial(9, false, true));
  txtTPaiement.setText(QStringLiteral("Paiements enregistrés"));
  txtTPaiement.Move(6480, 1560, 3135, 255);
  txtTPaiement.setVisible(false);
  lblTPaiement[0].setFont(arial(9));
  lblTPaiement[0].setBackColor(0xFFFFFF);
  lblTPaiement[0].Move(6240, 1860, 1935, 255);
  lblTPaiement[0].setVisible(false);
  lblPaiement[0].setFont(arial(9));
  lblPaiement[0].setBackColor(0xFFFFFF);
  lblPaiement[0].setAlignment(ui::vbRightJustify);
  lblPaiement[0].Move(8160, 1860, 1485, 255);
  lblPaiement[0].setVisible(false);

  // ---- The credit note lives in hidden labels ----
  for (int k = 0; k < 5; ++k) lblAvoir[k].Move(0, 255 * k, 1215, 255);

  // ---- Mark of a line without VAT code: the template, hidden ----
  picAttention[0].Move(0, 0, 270, 225);
  picAttention[0].setBorderStyle(ui::vbFixedSingleBorder);
  picAttention[0].setBackColor(0x00FFFF);
  picAttention[0].setToolTipText(QStringLiteral("Aucun code TVA"));
  picAttention[0].setVisible(false);

  // ---- Purchase total, in the right panel ----
  fraAchat.setCaption(QStringLiteral("Prix achat HT"));
  fraAchat.Move(120, 1080, 1695, 615);
  lblAchat.setAlignment(ui::vbRightJustify);
  lblAchat.setCaption(QStringLiteral("0"));
  lblAchat.Move(120, 240, 1455, 255);

  ProgressBar1.Move(5160, 0, 9680, 225);
  ProgressBar1.setVisible(false);

  // ---- Handlers ----
  cmbTVA.Click = [this](int Index) { cmbTVA_Click(Index); };
  chkSansTVA.Click = [this] { chkSansTVA_Click(); };
  chkDetTVA.Click = [this] { chkDetTVA_Click(); };
  cmdTVADefaut.Click = [this](int Index) { cmdTVADefaut_Click(Index); };
}
