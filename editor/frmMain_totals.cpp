// The recomputation of the open document: the amount of the line that changed, then the values
// each line keeps and the document's copied once (ValeursTotaux) and recomputed without the
// window by document/recalcul (the sub-totals, the gross and purchase totals, the VAT detail of
// the three rates, the totals, the other tax, the payments and the amount in words), shown with
// the look of every line (ordinary, sub-total, title). Also the handlers that switch the VAT
// display and the rate text of a VAT code.
#include <algorithm>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/montants.h"
#include "document/recalcul.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

namespace rg = platform::regional;

namespace {

constexpr int kBlanc = 0xFFFFFF;

// Setters that would push the same value to the widget again are skipped: a long document is
// walked at every change.
void infoBulle(ui::Control& c, const QString& t) {
  if (c.toolTipText() != t) c.setToolTipText(t);
}
void aligne(ui::TextBox& b, int a) {
  if (b.alignment() != a) b.setAlignment(a);
}

// Dst takes the bold and underline of Src.
void prendGrasSouligne(ui::TextBox& Dst, const ui::TextBox& Src) {
  ui::Font f = Dst.font();
  f.bold = Src.fontBold();
  f.underline = Src.fontUnderline();
  Dst.setFont(f);
}

double nombre(const QString& t) { return rg::toDouble(t).value_or(0); }

}  // namespace

// ---- Recomputation ------------------------------------------------------------------------------

void FrmMain::MontantLigne(int Index) {
  if (modFiles::bRemplissage) return;
  const int e = Index;
  if (e < 0 || !txtN.exists(e)) return;
  const QString& FM = Module1::FormatMontant;
  // The line that changed: its price, its quantity, its amount.
  ui::TextBox &ue = txtU[e], &qe = txtQ[e], &re = txtR[e], &me = txtM[e];
  ue.setText(modFiles::NormaliseNombre(ue.text()));
  qe.setTag(montants::QuantiteBrute(qe.text()));
  const recalcul::MontantDeLigne x = recalcul::MontantLigne(ue.text(), qe.tag(), re.tag(), FM);
  if (x.calcule) {
    if (x.sansRabais) re.setText(QString());
    me.setTag(x.brut);
    me.setText(x.texte);
    prendGrasSouligne(txtD[e], txtN[e]);
  } else {
    if (!qe.text().isEmpty() || !ue.text().isEmpty())
      prendGrasSouligne(txtD[e], txtN[e]);
    else
      txtD_LostFocus(e);
    me.setTag(QStringLiteral("0"));
    me.setText(QString());
  }
}

void FrmMain::Montant(int Index) {
  if (modFiles::bRemplissage) return;
  const bool sansTVA = chkSansTVA.value() == ui::vbChecked;

  // Marks of the lines that have an amount but no VAT code (the marks already loaded are reused).
  picAttention[0].setVisible(false);
  int marques = 0;
  if (!sansTVA) {
    for (int i : txtN.indices()) {
      if (cmbTVA[i].listIndex() != -1 || txtM[i].text().isEmpty() || !txtN[i].tag().isEmpty())
        continue;
      ++marques;
      ui::PictureBox& p = picAttention.Load(marques);
      p.Move(cmbTVA[i].left() + 80, cmbTVA[i].top() + 60);
      p.ZOrder(0);
      p.setVisible(true);
    }
  }
  for (int k = picAttention.UBound(); k > marques; --k) picAttention.Unload(k);

  const int e = Index;
  if (e < 0 || !txtN.exists(e)) return;
  MontantLigne(e);

  // The whole document: the totals from the values kept per line, then the look of every line.
  const std::vector<int> lignes = txtN.indices();
  const recalcul::Reglages reglages = recalcul::ReglagesCourants();
  const recalcul::Calcul c = recalcul::Totalise(
      ValeursTotaux(), reglages,
      ucNFact1.listIndex() == 1 ? recalcul::PaiementsJournal(ucNFact1.numero())
                                : std::vector<montants::Paiement>{});

  const int fond = txtTitre.backColor();
  const bool colonne0 = txtCol[0].visible();
  const bool rabaisVisible = chkMasqueR.value() != ui::vbChecked;
  const bool cadreTitre = chkCadreTitre.value() == ui::vbChecked;
  const int gauche1 = txtCol[1].left(), largeur1 = txtCol[1].width();
  for (size_t pos = 0; pos < lignes.size(); ++pos) {
    const int i = lignes[pos];
    ui::TextBox &n = txtN[i], &d = txtD[i], &u = txtU[i], &r = txtR[i], &q = txtQ[i], &m = txtM[i];
    if (ProgressBar1.visible()) ProgressBar1.setValue(i);
    const bool sousTotal = !n.tag().isEmpty();
    // Lines are enabled, but a sub-total line over at least one line; descriptions left-aligned,
    // a sub-total's right-aligned (each set once: a long document is walked at every change).
    const bool couvre = sousTotal && rg::toWhole(nombre(n.tag())) >= 1;
    n.setEnabled(!couvre);
    aligne(d, sousTotal ? ui::vbRightJustify : ui::vbLeftJustify);
    if (sousTotal) {
      // Sub-total line: the sum of the lines it covers, shown only.
      if (couvre) n.setVisible(colonne0);
      m.setText(c.sousTotaux[pos]);
      m.setBackColor(fond);
      u.setVisible(false);
      q.setVisible(false);
      infoBulle(d, QStringLiteral("Double-clic pour modifier les lignes à additionner"));
      d.Move(gauche1, d.top(), std::max(0, m.left() - gauche1));
      d.setBackColor(fond);
      n.setBackColor(fond);
    } else if (!d.text().isEmpty() && n.text().isEmpty() && q.text().isEmpty() &&
               u.text().isEmpty()) {
      // Title line.
      if (cadreTitre) {
        d.Move(0, d.top(), m.left() + m.width());
        infoBulle(d,
                  QStringLiteral("Sous-titre auto - effacez pour utiliser comme ligne standard"));
        for (ui::TextBox* b : {&n, &u, &q, &m, &r}) b->setVisible(false);
      }
      for (ui::TextBox* b : {&d, &u, &q, &r, &m, &n}) b->setBackColor(fond);
    } else {
      u.setVisible(true);
      q.setVisible(true);
      m.setVisible(true);
      n.setVisible(colonne0);
      r.setVisible(rabaisVisible);
      infoBulle(d, QStringLiteral("Désignation"));
      d.Move(gauche1, d.top(), largeur1 + 20);
      for (ui::TextBox* b : {&d, &u, &q, &r, &m, &n}) b->setBackColor(kBlanc);
    }
  }

  // Gross and purchase totals, VAT detail, total VAT, total to pay.
  txtBrut.setTag(c.txtBrut.brut);
  txtBrut.setText(c.txtBrut.texte);
  lblAchat.setCaption(c.achat);
  for (size_t k = 1; k <= 3; ++k) {
    ui::Label &base = lblTVA[4 * static_cast<int>(k) + 1], &tva = lblTVA[4 * static_cast<int>(k) + 3];
    base.setCaption(c.bases[k].texte);
    base.setTag(c.bases[k].brut);
    tva.setCaption(c.tvas[k].texte);
    tva.setTag(c.tvas[k].brut);
  }
  txtTotTVA.setTag(c.txtTotTVA.brut);
  txtTotTVA.setText(c.txtTotTVA.texte);
  txtNet.setTag(c.txtNet.brut);
  txtNet.setText(c.txtNet.texte);
  if (c.netAffiche) {
    txtNet.setVisible(true);
    txtTotalTTC.setVisible(true);
  }

  // Rows of the VAT table: with "Détail TVA" those of a positive VAT; without VAT none.
  if (chkDetTVA.value() == ui::vbChecked || !chkDetTVA.enabled()) {
    const bool detail = chkDetTVA.value() == ui::vbChecked;
    for (size_t k = 1; k <= 3; ++k) {
      const bool vu = detail && c.tvaPositive[k];
      for (int col = 1; col <= 3; ++col) lblTVA[4 * static_cast<int>(k) + col].setVisible(vu);
    }
  }

  AutreTaxe(c);
  Paiements(c);
  EmplacementAutreTaxe(c);
  TotalEnLettres(c);
}

recalcul::Valeurs FrmMain::ValeursTotaux() {
  recalcul::Valeurs v;
  const std::vector<int> lignes = txtN.indices();
  v.lignes.reserve(lignes.size());
  for (int i : lignes)
    v.lignes.push_back({txtM[i].tag(), cmbTVA[i].listIndex(), txtN[i].tag(), txtD[i].tag(),
                        txtQ[i].tag()});
  v.taux = {QString(), lblTVA[6].tag(), lblTVA[10].tag(), lblTVA[14].tag()};
  v.sansTVA = chkSansTVA.value() == ui::vbChecked;
  v.genre = ucNFact1.listIndex() == 1 ? 1 : 0;
  v.avoir = lblAvoir[1].caption();
  v.menuLivraison = bMenuLivraison;
  return v;
}

void FrmMain::TotalEnLettres(const recalcul::Calcul& c) { lblChL.setCaption(c.enLettres); }

// ---- Small services of the recomputation --------------------------------------------------------

QString FrmMain::TauxTVA(int Code) {
  switch (Code) {
    case 1: return lblTVA[6].caption();
    case 2: return lblTVA[10].caption();
    case 3: return lblTVA[14].caption();
    case -1: return QString();
    default: return montants::TauxCodeZero();
  }
}

double FrmMain::ExtraitNum(const QString& Text) { return montants::ExtraitNum(Text); }

QString FrmMain::sousTot(int Last, int First) {
  double s = 0;
  for (int i = Last; i >= First; --i)
    if (txtM.exists(i)) s += nombre(txtM[i].tag());
  return rg::format(s, Module1::FormatMontant);
}

// ---- VAT display handlers -----------------------------------------------------------------------

void FrmMain::cmbTVA_Click(int Index) {
  if (modFiles::bRemplissage) return;
  Montant(Index);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

void FrmMain::chkSansTVA_Click() {
  if (!modFiles::bRemplissage) Module1::bModifie = true;
  const bool vu = chkSansTVA.value() != ui::vbChecked;
  Label3.setVisible(vu);
  for (int k = 1; k <= 15; ++k)
    if (k % 4 != 0) lblTVA[k].setVisible(vu);
  for (ui::TextBox* b : {&txtTVA, &txtTotTVA, &txtTotalTTC, &txtNet}) b->setVisible(vu);
  txtCol[6].setVisible(vu);
  for (ui::ComboBox& c : cmbTVA) c.setVisible(vu);

  const auto& textes = modFiles::TextesDoc;
  const QString total = vu ? textes[19] : textes[24];
  txtTotalHT.setText(!total.isEmpty()      ? total
                     : vu                  ? QStringLiteral("Montant total HT")
                                           : QStringLiteral("Montant total net"));
  txtTPaiement.setText(textes[25].isEmpty() ? QStringLiteral("Paiements enregistrés")
                                            : textes[25]);

  Montant(txtN.UBound());
  chkDetTVA.setEnabled(vu);
  if (vu) chkDetTVA_Click();
  Montant(0);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

void FrmMain::chkDetTVA_Click() {
  const bool vu = chkDetTVA.value() == ui::vbChecked;
  Label3.setVisible(vu);
  for (int k = 1; k <= 15; ++k) lblTVA[k].setVisible(k % 4 != 0 && vu);
  Montant(0);
}
