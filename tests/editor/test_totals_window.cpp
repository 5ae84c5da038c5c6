// The recomputation on the main window: line amounts with discounts and quantities carrying a
// unit, sub-total lines, the VAT detail of the three rates and its rows, the totals and the amount
// in words, the marks of lines without VAT code, "Sans TVA", the other tax with its placing, the
// payments and the balance, the credit note, the due date and the VAT and discount shortcuts.
#include <QFile>

#include "core/modCSV.h"
#include "core/modFiles_textes.h"
#include "document/ouvert.h"
#include "test_totals_env.h"

using totalstest::g;
using totalstest::TotalsTest;

namespace {

int marques(FrmMain& m) { return m.picAttention.Count() - 1; }

TEST_F(TotalsTest, LinesVatDetailAndTotals) {
  ligne(0, "2.5", "3 x 4", 1);           // quantity 12, price typed with a point
  ligne(1, "5", "2", 2, "10");           // 10 % off
  ligne(2, "7", "2 pièces", 3);
  sousTotal(3, 3);
  ligne(4, "100", "1", 0);

  EXPECT_EQ(m->txtU[0].text(), "2,5");
  EXPECT_EQ(m->txtQ[0].tag(), "12");
  EXPECT_EQ(m->txtM[0].tag(), "30");
  EXPECT_EQ(m->txtM[0].text(), "30,00");
  EXPECT_EQ(m->txtM[1].tag(), "9");
  EXPECT_EQ(m->txtR[1].text(), "10%");
  EXPECT_EQ(m->txtQ[2].tag(), "2");
  EXPECT_EQ(m->txtM[2].tag(), "14");
  // The sub-total line shows the sum of the three lines and takes no part in the totals.
  EXPECT_EQ(m->txtM[3].text(), "53,00");
  EXPECT_EQ(m->txtM[3].tag(), "0");
  EXPECT_FALSE(m->txtQ[3].visible());
  EXPECT_FALSE(m->txtN[3].enabled());
  EXPECT_EQ(m->txtD[3].alignment(), ui::vbRightJustify);
  EXPECT_EQ(m->txtD[3].width(), m->txtM[3].left() - m->txtD[3].left());

  EXPECT_EQ(m->txtBrut.tag(), "153");
  EXPECT_EQ(m->txtBrut.text(), "153,00 €");
  const char* cellules[][2] = {{"30,00", "30"}, {"20%", "20"}, {"6,00", "6"},
                               {"9,00", "9"},   {"5,5%", "5,5"}, {"0,50", "0,495"},
                               {"14,00", "14"}, {"10%", "10"},  {"1,40", "1,4"}};
  for (int k = 1; k <= 3; ++k)
    for (int c = 1; c <= 3; ++c) {
      const auto& e = cellules[3 * (k - 1) + c - 1];
      EXPECT_EQ(m->lblTVA[4 * k + c].caption(), e[0]) << k << c;
      EXPECT_EQ(m->lblTVA[4 * k + c].tag(), e[1]) << k << c;
      EXPECT_TRUE(m->lblTVA[4 * k + c].visible());
    }
  // 6 + 0.495 + 1.4 = 7.895: the total VAT rounds half away from zero.
  EXPECT_EQ(m->txtTotTVA.tag(), "7,9");
  EXPECT_EQ(m->txtTotTVA.text(), "7,90 €");
  EXPECT_EQ(m->txtNet.tag(), "160,90");
  EXPECT_EQ(m->txtNet.text(), "160,90 €");
  EXPECT_EQ(m->lblChL.caption(), "Cent soixante euros et quatre-vingt-dix centimes");
  EXPECT_TRUE(m->lblChL.visible());
  EXPECT_EQ(marques(*m), 0);
  EXPECT_EQ(m->lblAchat.caption(), "0");
  EXPECT_EQ(m->TauxTVA(2), "5,5%");
  EXPECT_EQ(m->TauxTVA(0), "0,00 %");
  EXPECT_EQ(m->TauxTVA(-1), "");
  EXPECT_EQ(m->sousTot(2, 0), "53,00");

  // "Détail TVA" off hides the table; on, only the rows of a positive VAT show.
  m->chkDetTVA.setValue(ui::vbUnchecked);
  EXPECT_FALSE(m->Label3.visible());
  EXPECT_FALSE(m->lblTVA[5].visible());
  m->cmbTVA[1].setListIndex(0);
  m->chkDetTVA.setValue(ui::vbChecked);
  EXPECT_TRUE(m->lblTVA[5].visible());
  EXPECT_FALSE(m->lblTVA[9].visible());
  EXPECT_FALSE(m->lblTVA[11].visible());
  EXPECT_TRUE(m->lblTVA[13].visible());

  // A line with an amount and no VAT code gets a mark beside its list; a sub-total never does.
  m->cmbTVA[4].setListIndex(-1);
  EXPECT_EQ(marques(*m), 1);
  EXPECT_TRUE(m->picAttention[1].visible());
  EXPECT_EQ(m->picAttention[1].left(), m->cmbTVA[4].left() + 80);
  EXPECT_EQ(m->picAttention[1].top(), m->cmbTVA[4].top() + 60);
  m->cmbTVA[2].setListIndex(-1);
  EXPECT_EQ(marques(*m), 2);
  m->Montant(-1);
  m->Montant(99);
  EXPECT_EQ(marques(*m), 2);

  // Without VAT: no marks, no VAT, the total to pay is the gross total, the VAT boxes hidden.
  Module1::bModifie = false;
  m->chkSansTVA.setValue(ui::vbChecked);
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_EQ(marques(*m), 0);
  EXPECT_EQ(m->txtTotTVA.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), m->txtBrut.tag());
  EXPECT_EQ(m->txtTotalHT.text(), "Montant total net");
  EXPECT_FALSE(m->chkDetTVA.enabled());
  EXPECT_FALSE(m->txtTotTVA.visible());
  EXPECT_FALSE(m->cmbTVA[0].visible());
  for (int k = 1; k <= 15; ++k) EXPECT_FALSE(m->lblTVA[k].visible()) << k;
  EXPECT_EQ(m->lblTVA[7].tag(), "0");
  m->chkSansTVA.setValue(ui::vbUnchecked);
  EXPECT_EQ(m->txtTotalHT.text(), "Montant total HT");
  EXPECT_TRUE(m->chkDetTVA.enabled());
  EXPECT_TRUE(m->cmbTVA[0].visible());
  EXPECT_EQ(marques(*m), 2);
}

TEST_F(TotalsTest, AmountsOfLinesWithoutComputableAmount) {
  ligne(0, "10,004", "1", 0);
  ligne(1, "10,004", "1", 0);
  EXPECT_EQ(m->txtM[1].text(), "10,00");
  EXPECT_EQ(m->txtBrut.tag(), "20,01");
  // A quantity where no number can be read counts 0; a price without quantity gives no amount;
  // an empty discount tag counts as no discount and empties the box.
  ligne(2, "4", "1/2 litre", 0);
  EXPECT_EQ(m->txtQ[2].tag(), "0");
  EXPECT_EQ(m->txtM[2].text(), "0,00");
  ligne(3, "4", "", 0);
  EXPECT_EQ(m->txtM[3].tag(), "0");
  EXPECT_EQ(m->txtM[3].text(), "");
  ligne(4, "abc", "2", 0);
  EXPECT_EQ(m->txtU[4].text(), "");
  EXPECT_EQ(m->txtM[4].tag(), "0");
  modFiles::bRemplissage = true;
  m->txtR[0].setText(QStringLiteral("x"));
  m->txtR[0].setTag(QString());
  modFiles::bRemplissage = false;
  m->Montant(0);
  EXPECT_EQ(m->txtR[0].text(), "");
  EXPECT_EQ(m->txtM[0].tag(), "10,004");
  // The purchase total: purchase price times quantity, unrounded.
  m->txtD[1].setTag(QStringLiteral("3,333"));
  m->Montant(1);
  EXPECT_EQ(m->lblAchat.caption(), "3,333");
}

TEST_F(TotalsTest, OtherTaxBeforeAndAfterVat) {
  ligne(0, "200", "1", 1);
  ecrit("AutreTaxe", "Choix", "1");
  ecrit("AutreTaxe", "Description", "Eco-participation");
  ecrit("AutreTaxe", "Base", "1");
  ecrit("AutreTaxe", "Taux", "5");
  ecrit("AutreTaxe", "AffiTX", "1");
  ecrit("AutreTaxe", "AvTVA", "1");
  ecrit("AutreTaxe", "Place", "0");
  m->bMenuLivraison = true;
  m->Montant(0);
  EXPECT_TRUE(m->txtAutre.visible());
  EXPECT_EQ(m->txtAutreT.text(), "Eco-participation (5%)");
  EXPECT_EQ(m->txtAutre.tag(), "10");
  EXPECT_EQ(m->txtAutre.text(), "10,00 €");
  // The tax bears VAT at rate 1: 2 more VAT, in the total and in the row of rate 1.
  EXPECT_EQ(m->txtTotTVA.tag(), "42");
  EXPECT_EQ(m->lblTVA[5].tag(), "210");
  EXPECT_EQ(m->lblTVA[7].tag(), "42");
  EXPECT_EQ(m->lblTVA[7].caption(), "42,00");
  EXPECT_EQ(m->txtNet.tag(), "252,00");
  EXPECT_EQ(m->txtNet.text(), "252,00 €");
  EXPECT_EQ(m->lblChL.caption(), "Deux cent cinquante-deux euros");
  EXPECT_EQ(m->txtBrut.top(), 200);
  EXPECT_EQ(m->txtAutre.top(), 475);
  EXPECT_EQ(m->txtTotTVA.top(), 750);
  EXPECT_EQ(m->txtNet.top(), 1025);
  EXPECT_EQ(m->txtAutreT.top(), 475);

  // After the VAT, on a quote-like placing.
  ecrit("AutreTaxe", "Place", "1");
  m->bMenuLivraison = false;
  m->Montant(0);
  EXPECT_EQ(m->txtTotTVA.top(), 515);
  EXPECT_EQ(m->txtAutre.top(), 790);
  EXPECT_EQ(m->txtNet.top(), 1065);

  // A document without VAT: the tax adds no VAT of its own, the VAT row takes no place.
  m->chkSansTVA.setValue(ui::vbChecked);
  EXPECT_EQ(m->txtTotTVA.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), "210,00");
  EXPECT_EQ(m->txtAutre.top(), 515);
  EXPECT_EQ(m->txtNet.top(), 790);
  m->chkSansTVA.setValue(ui::vbUnchecked);

  // The total to pay is rounded like the other totals.
  ecrit("AutreTaxe", "Base", "0");
  ecrit("AutreTaxe", "Taux", "0,333");
  ecrit("AutreTaxe", "AvTVA", "0");
  m->Montant(0);
  EXPECT_EQ(m->txtAutreT.text(), "Eco-participation");
  EXPECT_EQ(m->txtAutre.tag(), "0,333");
  EXPECT_EQ(m->txtNet.tag(), "240,33");

  // A base that is not one of the seven: no tax, never a negative one.
  for (const char* base : {"-1", "7", ""}) {
    ecrit("AutreTaxe", "Base", QString::fromLatin1(base));
    m->Montant(0);
    EXPECT_EQ(m->txtAutre.tag(), "0") << base;
    EXPECT_EQ(m->txtNet.tag(), "240,00") << base;
  }

  // Off: both boxes hidden, the totals as the recomputation makes them, the column placed by
  // the payments step.
  ecrit("AutreTaxe", "Choix", "0");
  m->Montant(0);
  EXPECT_FALSE(m->txtAutre.visible());
  EXPECT_EQ(m->txtAutre.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), "240,00");
  EXPECT_EQ(m->txtBrut.top(), 435);
  EXPECT_EQ(m->txtNet.top(), 985);
}

TEST_F(TotalsTest, PaymentsBalanceAndCreditNote) {
  ligne(0, "100", "1", 0);
  facture(QStringLiteral("F-0007"));
  m->Montant(0);
  // Payments 30 and 20 in journal order; the rows of 0 or no amount and of another invoice are
  // left out; a state word in the mode field shows the date alone.
  EXPECT_TRUE(m->txtTPaiement.visible());
  EXPECT_EQ(m->lblRemarque.left(), 120);
  ASSERT_EQ(m->lblPaiement.Count(), 3);
  EXPECT_EQ(m->lblTPaiement[0].caption(), "05/03/2024  Virement");
  EXPECT_EQ(m->lblPaiement[0].caption(), "30,00 €");
  EXPECT_EQ(m->lblPaiement[0].tag(), "30,00");
  EXPECT_EQ(m->lblTPaiement[1].caption(), "08/03/2024");
  EXPECT_EQ(m->lblPaiement[1].top(), m->lblPaiement[0].top() + m->lblPaiement[0].height());
  EXPECT_EQ(m->lblTPaiement[2].caption(), "Solde");
  EXPECT_TRUE(m->lblTPaiement[2].fontBold());
  EXPECT_FALSE(m->lblTPaiement[1].fontBold());
  EXPECT_EQ(m->lblPaiement[2].tag(), "50,00");
  EXPECT_EQ(m->lblPaiement[2].caption(), "50,00 €");
  EXPECT_EQ(m->txtMontantAvoir.tag(), "0");
  EXPECT_FALSE(m->txtMontantAvoir.visible());
  EXPECT_EQ(m->txtBrut.top(), 435);
  EXPECT_EQ(m->txtTotTVA.top(), 710);
  EXPECT_EQ(m->txtNet.top(), 985);
  // The next recomputation makes the same rows, not more.
  m->Montant(0);
  EXPECT_EQ(m->lblPaiement.Count(), 3);

  // A credit note of 12: off the total to pay and off the balance.
  m->lblAvoir[1].setCaption(QStringLiteral("12"));
  m->Montant(0);
  EXPECT_EQ(m->lblPaiement[2].tag(), "38,00");
  EXPECT_EQ(m->lblPaiement[2].caption(), "38,00 €");
  EXPECT_EQ(m->txtNet.tag(), "88,00");
  EXPECT_EQ(m->txtNet.text(), "88,00 €");
  EXPECT_EQ(m->txtMontantAvoir.tag(), "-12,00");
  EXPECT_EQ(m->txtMontantAvoir.text(), "-12,00 €");
  EXPECT_TRUE(m->txtTitreAvoir.visible());
  EXPECT_EQ(m->txtTitreAvoir.text(), "- Avoir client TTC");
  EXPECT_EQ(m->lblChL.caption(), "Quatre-vingt-huit euros");
  const int tops[] = {m->txtBrut.top(), m->txtTotTVA.top(), m->txtMontantAvoir.top(),
                      m->txtNet.top()};
  EXPECT_EQ(std::vector<int>(std::begin(tops), std::end(tops)),
            (std::vector<int>{300, 575, 850, 1125}));
  m->chkSansTVA.setValue(ui::vbChecked);
  EXPECT_EQ(m->txtTitreAvoir.text(), "- Avoir client");
  EXPECT_EQ(m->txtTotalTTC.text(), "Total");
  m->chkSansTVA.setValue(ui::vbUnchecked);

  // A payment booked in the journal shows at the next recomputation.
  QStringList journal = Module1::TabJournal;
  journal << QStringLiteral("12/03/2024;F-0007;;Paiement;Chèque;;;;;;8");
  ASSERT_TRUE(modCSV::SaveCSV(journal, Module1::FichierJournal, 4));
  m->Montant(0);
  ASSERT_EQ(m->lblPaiement.Count(), 4);
  EXPECT_EQ(m->lblTPaiement[2].caption(), "12/03/2024  Chèque");
  EXPECT_EQ(m->lblPaiement[3].tag(), "30,00");

  // A quote lists no payment; its credit note is still taken off.
  m->ucNFact1.setListIndex(0);
  m->Montant(0);
  EXPECT_EQ(m->lblPaiement.Count(), 1);
  EXPECT_FALSE(m->lblPaiement[0].visible());
  EXPECT_FALSE(m->txtTPaiement.visible());
  EXPECT_EQ(m->lblRemarque.left(), 1920);
  EXPECT_EQ(m->txtNet.tag(), "88,00");
}

// The payments refreshed alone, as the payment window asks once a payment is booked: the new row
// and the balance show, the totals and the amount in words stay as the recomputation left them.
TEST_F(TotalsTest, PaymentsRefreshedAloneAfterABooking) {
  ligne(0, "100", "1", 0);
  facture(QStringLiteral("F-0007"));
  m->Montant(0);
  ASSERT_EQ(m->lblPaiement.Count(), 3);
  const QString net = m->txtNet.tag(), lettres = m->lblChL.caption();

  QStringList journal = Module1::TabJournal;
  journal << QStringLiteral("12/03/2024;F-0007;;Paiement;Chèque;;;;;;8");
  ASSERT_TRUE(modCSV::SaveCSV(journal, Module1::FichierJournal, 4));
  ASSERT_EQ(document::Ouvert(), static_cast<document::DocumentOuvert*>(m));
  document::Ouvert()->Paiements();
  ASSERT_EQ(m->lblPaiement.Count(), 4);
  EXPECT_EQ(m->lblTPaiement[2].caption(), "12/03/2024  Chèque");
  EXPECT_EQ(m->lblPaiement[2].tag(), "8,00");
  EXPECT_EQ(m->lblTPaiement[3].caption(), "Solde");
  EXPECT_TRUE(m->lblTPaiement[3].fontBold());
  EXPECT_EQ(m->lblPaiement[3].tag(), "42,00");
  EXPECT_EQ(m->lblPaiement[3].caption(), "42,00 €");
  EXPECT_EQ(m->lblPaiement[3].top(), m->lblPaiement[2].top() + m->lblPaiement[2].height());
  EXPECT_EQ(m->txtNet.tag(), net);
  EXPECT_EQ(m->lblChL.caption(), lettres);
  EXPECT_EQ(m->txtNet.top(), 985);
}

TEST_F(TotalsTest, PaymentsRefreshedAloneKeepTheCreditNoteOffOnce) {
  ligne(0, "100", "1", 0);
  facture(QStringLiteral("F-0008"));
  m->lblAvoir[1].setCaption(QStringLiteral("12"));
  m->Montant(0);
  const QString net = m->txtNet.tag(), solde = m->lblPaiement[m->lblPaiement.UBound()].tag(),
                lettres = m->lblChL.caption();
  document::Ouvert()->Paiements();
  EXPECT_EQ(m->txtNet.tag(), net);
  EXPECT_EQ(m->lblPaiement[m->lblPaiement.UBound()].tag(), solde);
  EXPECT_EQ(m->lblChL.caption(), lettres);
  EXPECT_EQ(m->txtMontantAvoir.tag(), "-12,00");
}

TEST_F(TotalsTest, BalanceInWholeCents) {
  // 0.3 paid by 0.1 and 0.2: the balance is exactly nothing, not a negative trace of it.
  ligne(0, "0,3", "1", 0);
  facture(QStringLiteral("F-0009"));
  ecrit("References", "L", "2500");
  m->Montant(0);
  ASSERT_EQ(m->lblPaiement.Count(), 3);
  EXPECT_EQ(m->lblPaiement[2].tag(), "0,00");
  EXPECT_EQ(m->lblPaiement[2].caption(), "0,00 €");
  // Without the journal file no payment is listed; the remark goes back to its place.
  ASSERT_TRUE(QFile::remove(Module1::FichierJournal));
  m->Montant(0);
  EXPECT_EQ(m->lblPaiement.Count(), 1);
  EXPECT_EQ(m->lblRemarque.left(), 2500);
}

TEST_F(TotalsTest, CurrencyAndDecimalsSettings) {
  ecrit("Monnaie", "NbDec", "2");
  ecrit("Monnaie", "Place", "0");
  Module1::SymboleMonnaie.clear();
  ligne(0, "1234,5", "1", 0);
  // Shown totals follow the setting at once; the line formats stay those of the window's load.
  EXPECT_EQ(m->txtBrut.text(), g("€   1~234,500"));
  EXPECT_EQ(m->txtM[0].text(), g("1~234,50"));
  EXPECT_EQ(m->FormatDecimal(QStringLiteral("0"), 1, 1), "0.000");
  EXPECT_EQ(m->FormatDecimal(QStringLiteral("abc"), 1, 0), "abc");
  ecrit("Monnaie", "NbDec", "0");
  EXPECT_EQ(m->FormatDecimal(QStringLiteral("2,5"), 0, 0), "3");
  // The symbol is read once and kept until the settings empty the cache.
  ecrit("Monnaie", "Symbole", "CHF");
  EXPECT_EQ(m->FormateMonnaie(QStringLiteral("2")), "€   2");
  Module1::SymboleMonnaie.clear();
  EXPECT_EQ(m->FormateMonnaie(QStringLiteral("2")), "CHF   2");
}

TEST_F(TotalsTest, DueAndValidityDates) {
  Module1::JoursValidite = 30;
  Module1::TexteValidite = QStringLiteral("Valable jusqu'au");
  Module1::JoursEcheance = 0;
  m->DTPicker1.setValue(QDate(2024, 3, 15));
  m->ucNFact1.setListIndex(0);
  m->DateEcheance();
  EXPECT_TRUE(m->fraEcheance.visible());
  EXPECT_EQ(m->DTPicker2.value(), QDate(2024, 4, 14));
  EXPECT_EQ(m->Label9.caption(), "Valable jusqu'au");
  EXPECT_EQ(m->DTPicker2.left(), m->Label9.left() + m->Label9.width() + 40);
  m->ucNFact1.setListIndex(1);
  m->DateEcheance();
  EXPECT_FALSE(m->fraEcheance.visible());
  m->ucNFact1.setListIndex(-1);
  m->DateEcheance();
  EXPECT_FALSE(m->fraEcheance.visible());
  Module1::echeances = {};
}

TEST_F(TotalsTest, DefaultRatesUniqueVatAndDiscount) {
  ligne(0, "10", "1", 2);
  ligne(1, "10", "1", 1);
  ligne(2, "10", "1", 3);
  // A document with rates of its own gets the settings' rates back; "5.5" typed with a point
  // under a French profile is the rate 5,5, a missing rate is no rate.
  m->lblTVA[1].setTag(QStringLiteral("1"));
  m->lblTVA[10].setTag(QStringLiteral("7"));
  m->cmdTVADefaut[0].setVisible(true);
  ecrit("TVA", "Taux2", "5.5");
  ecrit("TVA", "Taux3", "");
  Module1::bModifie = false;
  m->cmdTVADefaut[0].click();
  EXPECT_EQ(m->lblTVA[1].tag(), "");
  EXPECT_EQ(m->lblTVA[10].tag(), "5,5");
  EXPECT_EQ(m->lblTVA[10].caption(), "5,5%");
  EXPECT_EQ(m->lblTVA[14].tag(), "0");
  EXPECT_EQ(m->lblTVA[14].caption(), "");
  EXPECT_FALSE(m->cmdTVADefaut[0].visible());
  EXPECT_EQ(m->lblTVA[11].tag(), "0,55");
  EXPECT_FALSE(Module1::bModifie);

  m->cmdTVADefaut[1].click();
  for (int i : {1, 2}) EXPECT_EQ(m->cmbTVA[i].listIndex(), 2);
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_EQ(m->lblTVA[9].tag(), "30");

  m->txtR[0].setTag(QString());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Indiquez d'abord un rabais dans la première ligne", ui::vbOK)
        .buttons(ui::vbInformation);
    m->cmdTVADefaut[2].click();
    EXPECT_EQ(m->txtR[1].text(), "");
  }
  m->txtR[0].setText(QStringLiteral("12.5"));
  m->cmdTVADefaut[2].click();
  EXPECT_EQ(m->txtR[1].text(), "12%");
  EXPECT_EQ(m->txtR[2].tag(), "12");
  EXPECT_EQ(m->txtM[2].tag(), "8,8");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("La colonne Rabais n'est pas activée", ui::vbOK);
    modFiles::bRemplissage = true;
    m->chkMasqueR.setValue(ui::vbChecked);
    modFiles::bRemplissage = false;
    m->cmdTVADefaut[2].click();
  }
}

TEST_F(TotalsTest, SaveQuestionAndNewDocument) {
  // Nothing to pay: the document counts as unchanged, no question.
  Module1::bModifie = true;
  int force = 0;
  m->TestSave(force);
  EXPECT_FALSE(Module1::bModifie);
  // A line that holds what was typed is asked for, even when its amount rounds to no cent.
  ligne(0, "0,004", "1", 0);
  Module1::bModifie = true;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Enregistrer les modifications ?", ui::vbNo);
    m->TestSave(force);
  }
  EXPECT_TRUE(Module1::bModifie);
  ligne(0, "12", "1", 0);
  Module1::bModifie = true;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Enregistrer les modifications ?", ui::vbNo);
    m->TestSave(force);
  }
  EXPECT_TRUE(Module1::bModifie);

  // A new document has no credit note; the other credit-note captions are left.
  for (int k = 0; k < 5; ++k) m->lblAvoir[k].setCaption(QString::number(k + 1));
  m->Montant(0);
  EXPECT_TRUE(m->txtMontantAvoir.visible());
  int fd = 0;
  {
    // The document is still changed: the new document asks first.
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Enregistrer les modifications ?", ui::vbNo);
    EXPECT_TRUE(m->NewFD(fd));
  }
  EXPECT_EQ(m->lblAvoir[1].caption(), "");
  EXPECT_EQ(m->lblAvoir[0].caption(), "1");
  EXPECT_FALSE(m->txtMontantAvoir.visible());
  EXPECT_EQ(m->txtMontantAvoir.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), "0,00");
  EXPECT_EQ(m->lblChL.caption(), "Zéro euro");
}

// A new document after a long one with a title line, sub-totals and lines without VAT code:
// one empty line of the standard look, nothing marked, every total at zero.
TEST_F(TotalsTest, NewDocumentAfterLongDocumentStartsFromZero) {
  m->chkCadreTitre.setValue(ui::vbChecked);
  for (int i = 1; i <= 40; ++i) {
    if (i % 10 == 0)
      sousTotal(i, 9);
    else
      ligne(i, QStringLiteral("%1").arg(i), QStringLiteral("2"), i % 7 == 0 ? -1 : 1);
  }
  // Line 0 a title: its number, price and quantity hidden, its description across the line.
  m->txtD[0].setText(QStringLiteral("Travaux"));
  m->lstArticles.setVisible(false);
  m->Montant(0);
  ASSERT_FALSE(m->txtU[0].visible());
  ASSERT_GT(marques(*m), 0);
  ASSERT_NE(m->txtNet.tag(), "0,00");

  Module1::bModifie = false;
  ASSERT_TRUE(m->NewFD(0));
  EXPECT_EQ(m->txtN.Count(), 1);
  EXPECT_EQ(marques(*m), 0);
  for (ui::TextBox* b : {&m->txtU[0], &m->txtQ[0], &m->txtM[0]}) {
    EXPECT_TRUE(b->visible()) << b->name().toStdString();
    EXPECT_EQ(b->text(), "") << b->name().toStdString();
  }
  EXPECT_TRUE(m->txtN[0].enabled());
  EXPECT_EQ(m->txtD[0].left(), m->txtCol[1].left());
  EXPECT_EQ(m->txtD[0].width(), m->txtCol[1].width() + 20);
  EXPECT_EQ(m->txtD[0].backColor(), 0xFFFFFF);
  EXPECT_EQ(m->txtBrut.tag(), "0");
  EXPECT_EQ(m->txtTotTVA.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), "0,00");
  EXPECT_EQ(m->lblChL.caption(), "Zéro euro");
  EXPECT_FALSE(Module1::bModifie);
}

}  // namespace

// Choosing another document language puts that language's texts on the totals column too.
TEST_F(TotalsTest, LanguageSwitchRetitlesTheTotalsColumn) {
  ASSERT_GE(m->cmbLangue.listCount(), 2);
  m->cmbLangue.setListIndex(1);
  EXPECT_EQ(m->Label3.caption(), modFiles::TextesDoc[15]);
  EXPECT_EQ(m->txtTotalHT.text(), modFiles::TextesDoc[19]);
  EXPECT_EQ(m->txtTVA.text(), modFiles::TextesDoc[20]);
  EXPECT_EQ(m->txtTotalTTC.text(), modFiles::TextesDoc[21]);
  EXPECT_EQ(m->txtTPaiement.text(), modFiles::TextesDoc[25]);
  EXPECT_EQ(m->txtTotalTTC.text(), "Total incl. VAT");
  m->cmbLangue.setListIndex(0);
  EXPECT_EQ(m->txtTotalTTC.text(), "Montant total TTC");
}
