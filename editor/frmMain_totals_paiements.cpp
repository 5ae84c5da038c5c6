// The last steps of the recomputation shown: the other tax of Param.ini [AutreTaxe] and its row,
// the payments booked in the journal against the open invoice with the balance, the credit note
// taken off the total to pay, and the places of the rows of the totals column. The values are
// document/recalcul's; these procedures put them on the controls.
#include "core/modFiles_etat.h"
#include "document/montants.h"
#include "document/recalcul.h"
#include "editor/frmMain.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace {

// Moves a row of the totals column (caption and amount together); -1 leaves it.
void place(ui::TextBox& Legende, ui::TextBox& Montant, int Top) {
  if (Top < 0) return;
  Legende.setTop(Top);
  Montant.setTop(Top);
}

// Every row of the totals column to the places p.
void placeTotaux(FrmMain& f, const montants::PlacesTotaux& p) {
  place(f.txtTotalHT, f.txtBrut, p.brut);
  place(f.txtAutreT, f.txtAutre, p.autre);
  place(f.txtTVA, f.txtTotTVA, p.tva);
  place(f.txtTitreAvoir, f.txtMontantAvoir, p.avoir);
  place(f.txtTotalTTC, f.txtNet, p.net);
}

}  // namespace

// ---- Other tax ----------------------------------------------------------------------------------

void FrmMain::AutreTaxe(const recalcul::Calcul& c) {
  txtAutre.setTag(c.txtAutre.brut);
  txtAutreT.setVisible(c.autreTaxe);
  txtAutre.setVisible(c.autreTaxe);
  if (!c.autreTaxe) return;
  txtAutreT.setText(c.txtAutreT);
  txtAutre.setText(c.txtAutre.texte);
}

void FrmMain::EmplacementAutreTaxe(const recalcul::Calcul& c) { placeTotaux(*this, c.places); }

// ---- Payments and credit note -------------------------------------------------------------------

void FrmMain::Paiements() {
  if (modFiles::bRemplissage) return;
  // The payments and the credit note of the total to pay shown, and they alone.
  recalcul::Calcul c;
  c.sansTVA = chkSansTVA.value() == ui::vbChecked;
  const recalcul::Reglages r = recalcul::ReglagesCourants();
  // The total shown already has the credit note off: the step below takes it off the total
  // before it, so it is given back first (else a refresh would take it off twice).
  c.txtNet.brut = txtNet.tag();
  if (const auto avoir = rg::isNumeric(lblAvoir[1].caption()) ? rg::toDouble(lblAvoir[1].caption())
                                                               : std::nullopt;
      avoir && rg::isNumeric(c.txtNet.brut))
    c.txtNet.brut = rg::numberToText(montants::Difference(
        rg::toDouble(c.txtNet.brut).value_or(0), -*avoir, montants::Decimales(r.CodeDecimales)));
  const int genre = ucNFact1.listIndex() == 1 ? 1 : 0;
  recalcul::PaiementsEtAvoir(c, genre, lblAvoir[1].caption(), r,
                             genre == 1 ? recalcul::PaiementsJournal(ucNFact1.numero())
                                        : std::vector<montants::Paiement>{});
  Paiements(c);
  if (c.txtTotalTTC) {
    txtNet.setTag(c.txtNet.brut);
    txtNet.setText(c.txtNet.texte);
    txtNet.setVisible(true);
    txtTotalTTC.setVisible(true);
    c.enLettres = recalcul::EnLettres(c, r);
    TotalEnLettres(c);
  }
  placeTotaux(*this, c.places);
}

void FrmMain::Paiements(const recalcul::Calcul& c) {
  for (auto* rangees : {&lblTPaiement, &lblPaiement}) {
    for (int k : rangees->indices()) {
      if (k <= 0) continue;
      ui::Label& l = (*rangees)[k];
      l.setVisible(false);
      l.setCaption(QString());
      rangees->Unload(k);
    }
  }
  lblRemarque.setLeft(c.gaucheRemarque);
  for (ui::Label* x : {&lblTPaiement[0], &lblPaiement[0]}) {
    x->setVisible(false);
    x->setBorderStyle(0);
    x->setCaption(QString());
  }
  txtTPaiement.setVisible(!c.paiements.empty());

  // Row k (from 0) of the two columns, made as a copy of row 0 under row k − 1; the balance last,
  // in bold.
  for (size_t r = 0; r < c.paiements.size(); ++r) {
    const int k = static_cast<int>(r);
    if (k > 0) {
      ui::Label& t = lblTPaiement.Load(k);
      ui::Label& p = lblPaiement.Load(k);
      t.setTop(lblTPaiement[k - 1].top() + lblTPaiement[k - 1].height());
      p.setTop(lblPaiement[k - 1].top() + lblPaiement[k - 1].height());
    }
    const recalcul::RangPaiement& x = c.paiements[r];
    ui::Label &texte = lblTPaiement[k], &montant = lblPaiement[k];
    texte.setCaption(x.texte);
    montant.setCaption(x.montant);
    montant.setTag(x.brut);
    if (x.gras) {
      texte.setFontBold(true);
      montant.setFontBold(true);
    }
    texte.setVisible(true);
    montant.setVisible(true);
  }

  txtMontantAvoir.setTag(c.txtMontantAvoir.brut);
  txtMontantAvoir.setText(c.txtMontantAvoir.texte);
  if (c.txtTotalTTC) {
    txtTitreAvoir.setText(c.txtTitreAvoir);
    txtTotalTTC.setText(*c.txtTotalTTC);
  }
  txtTitreAvoir.setVisible(c.avoir);
  txtMontantAvoir.setVisible(c.avoir);
}
