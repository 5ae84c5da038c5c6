// The price calculator: the rates of the settings in its list, the price excluding VAT of a typed
// price, the result carried into the document line; and the number-control menu hosted by the
// reminder alert window.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "editor/frmAlerte.h"
#include "editor/frmMain.h"
#include "editor/frmTTC.h"
#include "tests/editor/lines_env.h"

namespace {

// Runs the calculator on settings that give one readable rate (8), one that is not a number and
// one that is absent, so each kind of entry can be picked by its index.
class Calculatrice : public linestest::LinesTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, as the Param.ini written after it is the one the
    // calculator must find when it loads.
    LinesTest::SetUp();
    // Rate 3 is missing from the settings.
    ASSERT_TRUE(testenv::writeAll(Module1::DataPath + "/Param.ini",
                                  "[TVA]\r\nTaux1=8\r\nTaux2=taux\r\n"));
  }
};

struct Cas {
  const char* nom;
  const char* prix;
  int taux;
  const char* prixNormalise;
  const char* resultat;
};
// GoogleTest finds this overload by argument lookup and shows the case name in a failure instead
// of raw bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class Calcul : public Calculatrice, public ::testing::WithParamInterface<Cas> {};

TEST_P(Calcul, PriceExcludingVat) {
  const Cas& c = GetParam();
  FrmTTC& t = *frmTTC;
  // A marker in the result box tells a calculation that writes nothing from one that writes a
  // value.
  t.txtArt[4].setText(QStringLiteral("avant"));
  t.txtArt[3].setText(QString::fromUtf8(c.prix));
  t.cmbTVA2.setListIndex(c.taux);
  t.cmdCalculHT.Click.raise();
  EXPECT_EQ(t.txtArt[3].text(), QString::fromUtf8(c.prixNormalise));
  EXPECT_EQ(t.txtArt[4].text(), QString::fromUtf8(c.resultat));
}

// At 8 %, 108 / 1.08 gives 100. An unreadable rate counts as none, so 108 stays 108, while an
// empty rate leaves "avant" in place although the price is still normalised.
INSTANTIATE_TEST_SUITE_P(
    Prix, Calcul,
    ::testing::Values(Cas{"Point", "108", 1, "108", "100"},
                      Cas{"Virgule", "108,00", 1, "108", "100"},
                      Cas{"SansTva", "50.5", 0, "50,5", "50,5"},
                      Cas{"PrixNonNumerique", "abc", 1, "", "0"},
                      Cas{"TauxNonNumerique", "108", 2, "108", "108"},
                      Cas{"TauxManquant", "108", 3, "108", "avant"}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

TEST_F(Calculatrice, ListsTheRatesOfTheSettings) {
  FrmTTC& t = *frmTTC;
  // Index 0 is no VAT and the missing rate keeps an empty entry, so list indexes match VAT codes 0
  // to 3.
  ASSERT_EQ(t.cmbTVA2.listCount(), 4);
  EXPECT_EQ(t.cmbTVA2.list(0), "0,00 %");
  EXPECT_EQ(t.cmbTVA2.list(1), "8,00%");
  EXPECT_EQ(t.cmbTVA2.list(2), "taux");
  EXPECT_EQ(t.cmbTVA2.list(3), "");
  EXPECT_EQ(t.cmbTVA2.listIndex(), 0);
  EXPECT_EQ(t.caption(), "TTC - HT");
}

TEST_F(Calculatrice, CarriesTheResultAndTheVatCodeIntoTheLine) {
  document({QStringLiteral("A"), QStringLiteral("B")});
  for (int i = 0; i <= 1; ++i) m->txtU[i].setText(QStringLiteral("10"));
  // Selects the document line that cmdMasque fills, so it must be set before that click.
  Module1::LigneTTC = 1;
  FrmTTC& t = *frmTTC;
  t.txtArt[3].setText(QStringLiteral("108"));
  t.cmbTVA2.setListIndex(1);
  t.cmdCalculHT.Click.raise();
  t.cmdMasque.Click.raise();
  EXPECT_EQ(m->txtU[1].text(), "100");
  EXPECT_EQ(m->cmbTVA[1].listIndex(), 1);
  // The click also unloads the form, so the next step goes through frmTTC again instead of reusing
  // t.
  EXPECT_FALSE(frmTTC.isLoaded());

  // Before any calculation: an empty price and the chosen code.
  Module1::LigneTTC = 0;
  frmTTC->cmbTVA2.setListIndex(3);
  frmTTC->cmdMasque.Click.raise();
  // The 10 typed earlier is overwritten, because the empty result is carried over too.
  EXPECT_EQ(m->txtU[0].text(), "");
  EXPECT_EQ(m->cmbTVA[0].listIndex(), 3);
}

using MenuNumero = linestest::LinesTest;

TEST_F(MenuNumero, AlignmentAndColoursOfTheNumberControl) {
  uitest::Dialogs dlg;
  FrmAlerte& a = *frmAlerte;
  a.mnuAlign[2].Click.raise();
  EXPECT_EQ(m->ucNFact1.align(), 2);
  dlg.expectColor(0x0000FF);
  a.mnuCouleurD.Click.raise();
  EXPECT_EQ(m->ucNFact1.foreColor1(), 0x0000FF);
  const int avant = m->ucNFact1.foreColor2();
  // Cancelling the colour choice must keep the previous colour, whatever it was.
  dlg.expectColorCancel();
  a.mnuCouleurF.Click.raise();
  EXPECT_EQ(m->ucNFact1.foreColor2(), avant);
  dlg.verify();
}

}  // namespace
