// The recomputation of a saved document without the main window (document/recalcul.h): the
// document's own rates, every line recomputed with its discount, the sub-totals, the VAT detail
// of two rates, a credit note, the payments of the journal with the balance, a document without
// VAT, and the title lines that lose their VAT code.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "document/recalcul.h"
#include "documents_env.h"
#include "tests/common/testenv.h"

namespace {

// "~" stands for the French grouping character.
QString g(const char* t) { return QString::fromUtf8(t).replace(u'~', QChar(0x00A0)); }

using docprinttest::Ligne;

// An invoice with the rates 20, 5,5 and 10 and these lines.
vur::Document Facture(std::vector<vur::LigneDocument> Lignes) {
  vur::Document d;
  d.Type = QStringLiteral("1");
  d.NFacture = QStringLiteral("F-0100");
  // Taux counts from 0, while the VAT codes of the lines and the results' arrays count from 1:
  // code 1 takes "20", code 2 takes "5,5" and code 3 takes "10".
  d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
  d.Lignes = std::move(Lignes);
  return d;
}

// Each test gets its own temporary copy of the "totals" fixture, so the journal read by one test
// cannot carry changes from another.
class Recalcul : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against an absent
    // journal.
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("totals"), dir_.path()));
    Module1::DataPath = dir_.path();
    Module1::FichierJournal = dir_.path() + QStringLiteral("/Data/Journal.csv");
    Module1::SymboleMonnaie.clear();
    Module1::PlaceMonnaie = 0;
    Module1::FormatMontant = QStringLiteral("#,##0.00");
    Module1::FormatNombre = QStringLiteral("0.00");
    // Taken last, once the files and the Module1 values are in place. A test may then alter its
    // own r_.
    r_ = recalcul::ReglagesCourants();
  }
  void TearDown() override {
    // Module1's values are static and outlive the test, so the currency goes back to neutral for
    // whatever runs next in the same program.
    Module1::SymboleMonnaie.clear();
    Module1::PlaceMonnaie = 0;
  }
  testenv::TempDir dir_;
  recalcul::Reglages r_;
};

TEST_F(Recalcul, TheRatesOfTheFileAndEveryLineRecomputed) {
  vur::Document d = Facture({Ligne("", "A", "10", "2", "1"), Ligne("", "B", "11", "2", "1"),
                             Ligne("", "C", "12", "2", "1")});
  // Written with a point on purpose: the rate must be read all the same and come back with a
  // comma.
  d.Taux[0] = QStringLiteral("19.6");
  const recalcul::Calcul c = recalcul::Recalcule(d, r_, {});
  EXPECT_EQ(c.taux[1], QStringLiteral("19,6"));
  EXPECT_EQ(c.legendesTaux[1], QStringLiteral("19,6%"));
  ASSERT_EQ(c.lignes.size(), 3u);
  EXPECT_EQ(c.lignes[2].montantBrut, QStringLiteral("24"));
  EXPECT_EQ(c.lignes[2].txtM, QStringLiteral("24,00"));
  EXPECT_EQ(c.txtBrut.brut, QStringLiteral("66"));
  // 20 + 22 + 24 = 66, and 66 × 1,196 = 78,936, rounded to 78,94. The 20 % rate set by Facture
  // would give 79,20.
  EXPECT_EQ(c.txtNet.brut, QStringLiteral("78,94"));
  EXPECT_EQ(c.txtNet.texte, g("78,94 €"));
  // 25 characters reach just past "euros", so the wording of the cents is not pinned.
  EXPECT_EQ(c.enLettres.left(25), QStringLiteral("Soixante-dix-huit euros e"));
}

TEST_F(Recalcul, DiscountSubTotalAndTwoRates) {
  const vur::Document d = Facture({Ligne("", "Travaux", "", "", "1"),
                                   Ligne("", "Peinture", "12,5", "40 m2", "1", "10%"),
                                   Ligne("", "Lessivage", "3", "40", "1"),
                                   Ligne("", "Sous-total", "", "", "-1", "", "2"),
                                   Ligne("", "Coloris", "24", "1", "2")});
  const recalcul::Calcul c = recalcul::Recalcule(d, r_, {});
  ASSERT_EQ(c.lignes.size(), 5u);
  // A title line loses its VAT code; the quantity text keeps its unit, the raw quantity is 40.
  EXPECT_EQ(c.lignes[0].code, -1);
  EXPECT_EQ(c.lignes[1].quantiteBrute, QStringLiteral("40"));
  EXPECT_EQ(c.lignes[1].rabaisBrut, QStringLiteral("10"));
  // 12,5 × 40 = 500, less 10 % = 450.
  EXPECT_EQ(c.lignes[1].txtM, QStringLiteral("450,00"));
  EXPECT_EQ(c.lignes[2].rabaisBrut, QStringLiteral("0"));
  // 450 + 120, the two lines above it. The base below is 570 too, so the sub-total is not added a
  // second time.
  EXPECT_EQ(c.lignes[3].txtM, QStringLiteral("570,00"));
  EXPECT_EQ(c.bases[1].texte, QStringLiteral("570,00"));
  EXPECT_EQ(c.tvas[1].texte, QStringLiteral("114,00"));
  EXPECT_EQ(c.bases[2].texte, QStringLiteral("24,00"));
  // 24 × 5,5 % = 1,32.
  EXPECT_EQ(c.tvas[2].texte, QStringLiteral("1,32"));
  // Index 3 is false because no line uses the third rate; index 0 matches no rate.
  EXPECT_EQ(c.tvaPositive, (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(c.txtBrut.texte, g("594,00 €"));
  EXPECT_EQ(c.txtTotTVA.texte, g("115,32 €"));
  // 594 + 115,32, the gross total plus both VAT amounts.
  EXPECT_EQ(c.txtNet.texte, g("709,32 €"));
  EXPECT_FALSE(c.avoir);
  EXPECT_EQ(c.places.net, 985);
}

TEST_F(Recalcul, WithoutAutomaticTitlesATitleKeepsItsCode) {
  r_.TitresAuto = false;
  const recalcul::Calcul c =
      recalcul::Recalcule(Facture({Ligne("", "Travaux", "", "", "2")}), r_, {});
  EXPECT_EQ(c.lignes[0].code, 2);
}

TEST_F(Recalcul, CreditNotePaymentsAndBalance) {
  vur::Document d = Facture({Ligne("", "A", "100", "1", "1")});
  d.av[1] = QStringLiteral("20");
  // The payments belong to another invoice number than the document's F-0100: Recalcule works with
  // the list it is handed.
  const std::vector<montants::Paiement> paiements =
      recalcul::PaiementsJournal(QStringLiteral("F-0007"));
  ASSERT_EQ(paiements.size(), 2u);
  const recalcul::Calcul c = recalcul::Recalcule(d, r_, paiements);
  EXPECT_TRUE(c.avoir);
  EXPECT_EQ(c.txtMontantAvoir.texte, g("-20,00 €"));
  EXPECT_EQ(c.txtTitreAvoir, QStringLiteral("- Avoir client TTC"));
  // 100 plus 20 % VAT is 120, less the credit note of 20.
  EXPECT_EQ(c.txtNet.texte, g("100,00 €"));
  EXPECT_EQ(c.places.avoir, 850);
  // 30 and 20 paid: the balance 120 − 50, less the credit note.
  ASSERT_EQ(c.paiements.size(), 3u);
  EXPECT_TRUE(c.paiements[0].texte.endsWith(QStringLiteral("Virement")));
  EXPECT_EQ(c.paiements[0].montant, g("30,00 €"));
  EXPECT_FALSE(c.paiements[1].gras);
  EXPECT_EQ(c.paiements[2].texte, QStringLiteral("Solde"));
  EXPECT_TRUE(c.paiements[2].gras);
  EXPECT_EQ(c.paiements[2].montant, g("50,00 €"));
  EXPECT_EQ(c.gaucheRemarque, 120);
}

TEST_F(Recalcul, WithoutVatTheTotalIsTheGrossTotal) {
  vur::Document d = Facture({Ligne("", "A", "100", "1", "1")});
  d.TVA = QStringLiteral("1");
  const recalcul::Calcul c = recalcul::Recalcule(d, r_, {});
  // The line still carries code 1 at 20 %, which would give 20: the document's TVA mark overrides
  // it.
  EXPECT_EQ(c.tvas[1].brut, QStringLiteral("0"));
  EXPECT_EQ(c.txtTotTVA.brut, QStringLiteral("0"));
  EXPECT_EQ(c.txtNet.brut, QStringLiteral("100"));
  EXPECT_EQ(c.tvaPositive[1], false);
}

}  // namespace
