// The last steps of the recomputation: the other tax of Param.ini [AutreTaxe] and its row, the
// payments booked in the journal against the open invoice with the balance, the credit note taken
// off the total to pay, and the places of the rows of the totals column.
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/montants.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

namespace rg = platform::regional;

namespace {

double nombre(const QString& t) { return rg::toDouble(t).value_or(0); }

// Moves a row of the totals column (caption and amount together); -1 leaves it.
void place(ui::TextBox& Legende, ui::TextBox& Montant, int Top) {
  if (Top < 0) return;
  Legende.setTop(Top);
  Montant.setTop(Top);
}

}  // namespace

// ---- Other tax ----------------------------------------------------------------------------------

void FrmMain::AutreTaxe() {
  if (modFiles::bRemplissage) return;
  const montants::ParamAutreTaxe p =
      montants::LitAutreTaxe(Module1::FichierParam(Module1::DataPath));
  txtAutre.setTag(QStringLiteral("0"));
  if (!p.actif) {
    txtAutreT.setVisible(false);
    txtAutre.setVisible(false);
    return;
  }
  txtAutreT.setVisible(true);
  txtAutre.setVisible(true);

  const std::array<double, 4> tvaRangs = {0, nombre(lblTVA[7].tag()), nombre(lblTVA[11].tag()),
                                          nombre(lblTVA[15].tag())};
  const std::array<double, 4> taux = {0, nombre(lblTVA[6].tag()), nombre(lblTVA[10].tag()),
                                      nombre(lblTVA[14].tag())};
  const montants::AutreTaxeCalcul c = montants::CalculeAutreTaxe(
      p, nombre(txtBrut.tag()), nombre(txtTotTVA.tag()), tvaRangs, taux,
      chkSansTVA.value() == ui::vbChecked);
  txtAutreT.setText(c.legende);
  txtAutre.setTag(rg::numberToText(c.taxe));
  txtAutre.setText(FormateMonnaie(rg::format(c.taxe, Module1::FormatMontant)));

  if (c.rang > 0) {
    // The tax's own VAT joins the total VAT and the row of its rate.
    const double totalTVA = nombre(txtTotTVA.tag()) + c.tva;
    txtTotTVA.setTag(rg::numberToText(totalTVA));
    txtTotTVA.setText(FormateMonnaie(rg::format(totalTVA, Module1::FormatMontant)));
    ui::Label& base = lblTVA[4 * c.rang + 1];
    ui::Label& tva = lblTVA[4 * c.rang + 3];
    const double b = c.taxe + nombre(base.tag());
    base.setTag(rg::numberToText(b));
    base.setCaption(rg::format(b, Module1::FormatMontant));
    const double v = c.tva + nombre(tva.tag());
    tva.setTag(rg::numberToText(v));
    tva.setCaption(rg::format(v, Module1::FormatMontant));
  }

  // The total to pay, rounded like the totals made without the tax.
  const double net = nombre(txtBrut.tag()) + nombre(txtTotTVA.tag()) + nombre(txtAutre.tag());
  txtNet.setTag(rg::format(net, Module1::FormatNombre));
  txtNet.setText(FormateMonnaie(FormatDecimal(txtNet.tag(), 0, 0)));
  txtNet.setVisible(true);
  txtTotalTTC.setVisible(true);
}

void FrmMain::EmplacementAutreTaxe() {
  const montants::ParamAutreTaxe p =
      montants::LitAutreTaxe(Module1::FichierParam(Module1::DataPath));
  if (!p.actif) return;
  const montants::PlacesTotaux t = montants::PlacesAutreTaxe(
      bMenuLivraison, p.place, chkSansTVA.value() == ui::vbChecked,
      rg::isNumeric(lblAvoir[1].caption()));
  place(txtTotalHT, txtBrut, t.brut);
  place(txtAutreT, txtAutre, t.autre);
  place(txtTVA, txtTotTVA, t.tva);
  place(txtTitreAvoir, txtMontantAvoir, t.avoir);
  place(txtTotalTTC, txtNet, t.net);
}

// ---- Payments and credit note -------------------------------------------------------------------

void FrmMain::Paiements() {
  if (modFiles::bRemplissage) return;
  for (auto* rangees : {&lblTPaiement, &lblPaiement}) {
    for (int k : rangees->indices()) {
      if (k <= 0) continue;
      ui::Label& l = (*rangees)[k];
      l.setVisible(false);
      l.setCaption(QString());
      rangees->Unload(k);
    }
  }

  const QString l = modFiles::LitIni(QStringLiteral("References"), QStringLiteral("L"),
                                     Module1::FichierParam(Module1::DataPath), QString());
  const auto gauche = rg::toDouble(l);
  lblRemarque.setLeft(gauche ? static_cast<int>(rg::toWhole(*gauche)) : 1920);

  for (ui::Label* x : {&lblTPaiement[0], &lblPaiement[0]}) {
    x->setVisible(false);
    x->setBorderStyle(0);
    x->setCaption(QString());
  }
  txtTPaiement.setVisible(false);

  const int decimales = montants::Decimales(CodeDecimales());
  const QString& FM = Module1::FormatMontant;
  int soldeRang = -1;
  double solde = 0;
  if (ucNFact1.listIndex() == 1 && platform::paths::fileExists(Module1::FichierJournal)) {
    const double total = nombre(txtNet.tag());
    modCSV::LoadCSV(Module1::FichierJournal, 4, 0);
    const std::vector<montants::Paiement> paiements = montants::PaiementsFacture(
        Module1::TabJournal, modCSV::RangsJournal(ucNFact1.numero()), [] {
          return std::pair(modFiles::TexteLangue(QStringLiteral("Path"), QStringLiteral("F3")),
                           modFiles::TexteLangue(QStringLiteral("Path"), QStringLiteral("F4")));
        });
    // Row k (from 0) of the two columns, made as a copy of row 0 under row k − 1.
    auto rangee = [this](int k) {
      if (k > 0) {
        ui::Label& t = lblTPaiement.Load(k);
        ui::Label& p = lblPaiement.Load(k);
        t.setTop(lblTPaiement[k - 1].top() + lblTPaiement[k - 1].height());
        p.setTop(lblPaiement[k - 1].top() + lblPaiement[k - 1].height());
      }
      return std::pair<ui::Label*, ui::Label*>(&lblTPaiement[k], &lblPaiement[k]);
    };
    const int nb = static_cast<int>(paiements.size());
    for (int k = 0; k < nb; ++k) {
      const montants::Paiement& p = paiements[static_cast<size_t>(k)];
      txtTPaiement.setVisible(true);
      lblRemarque.setLeft(120);
      auto [texte, montant] = rangee(k);
      texte->setCaption(p.texte);
      montant->setCaption(FormateMonnaie(rg::format(p.montant, FM)));
      montant->setTag(FormatDecimal(rg::numberToText(p.montant), 0, 0));
      texte->setVisible(true);
      montant->setVisible(true);
    }
    if (nb > 0) {
      soldeRang = nb;
      solde = montants::Solde(total, paiements, decimales);
      auto [texte, montant] = rangee(nb);
      const QString mot = modFiles::TextesDoc[26];
      texte->setCaption(mot.isEmpty() ? QStringLiteral("Solde") : mot);
      texte->setFontBold(true);
      montant->setTag(FormatDecimal(rg::numberToText(solde), 0, 0));
      montant->setCaption(FormateMonnaie(rg::format(solde, FM)));
      montant->setFontBold(true);
      texte->setVisible(true);
      montant->setVisible(true);
    }
  }

  const bool sansTVA = chkSansTVA.value() == ui::vbChecked;
  const auto avoir = rg::isNumeric(lblAvoir[1].caption()) ? rg::toDouble(lblAvoir[1].caption())
                                                           : std::nullopt;
  montants::PlacesTotaux places;
  if (avoir) {
    const double c = *avoir;
    const QString groupe = FormatDecimal(QStringLiteral("0"), 1, 0);
    txtMontantAvoir.setTag(FormatDecimal(rg::numberToText(-c), 0, 0));
    txtMontantAvoir.setText(FormateMonnaie(rg::format(-c, groupe)));
    if (rg::isNumeric(txtNet.tag())) {
      const double net = montants::Difference(nombre(txtNet.tag()), c, decimales);
      txtNet.setTag(FormatDecimal(rg::numberToText(net), 0, 0));
      txtNet.setText(FormateMonnaie(rg::format(net, groupe)));
      txtNet.setVisible(true);
      txtTotalTTC.setVisible(true);
      txtTitreAvoir.setText(sansTVA ? QStringLiteral("- Avoir client")
                                    : QStringLiteral("- Avoir client TTC"));
      const QString total = modFiles::TextesDoc[21];
      txtTotalTTC.setText(sansTVA            ? QStringLiteral("Total")
                          : total.isEmpty() ? QStringLiteral("Montant total TTC")
                                            : total);
      TotalEnLettres();
    }
    if (soldeRang >= 0) {
      ui::Label& s = lblPaiement[soldeRang];
      s.setTag(FormatDecimal(rg::numberToText(montants::Difference(solde, c, decimales)), 0, 0));
      s.setCaption(FormateMonnaie(s.tag()));
    }
    places = montants::PlacesPaiements(true);
    txtTitreAvoir.setVisible(true);
    txtMontantAvoir.setVisible(true);
  } else {
    txtMontantAvoir.setText(QString());
    txtMontantAvoir.setTag(QStringLiteral("0"));
    places = montants::PlacesPaiements(false);
    txtTitreAvoir.setVisible(false);
    txtMontantAvoir.setVisible(false);
  }
  place(txtTotalHT, txtBrut, places.brut);
  place(txtTVA, txtTotTVA, places.tva);
  place(txtTitreAvoir, txtMontantAvoir, places.avoir);
  place(txtTotalTTC, txtNet, places.net);
}
