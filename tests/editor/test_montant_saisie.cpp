// A line's amount beyond what the program takes is refused as the user leaves the price or the
// quantity: a message, the box just left emptied, and the line and the totals without it. An
// amount just below the limit is kept.
#include <gtest/gtest.h>

#include "document/montants.h"
#include "tests/editor/lines_env.h"

namespace {

struct CasSaisie {
  const char* nom;
  const char* prix;
  const char* quantite;
  bool quitteQuantite;  // the box left last: the quantity, else the price
  bool refuse;
};
void PrintTo(const CasSaisie& c, std::ostream* os) { *os << c.nom; }

class MontantSaisi : public linestest::LinesTest, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(MontantSaisi, BeyondTheLimitTheBoxLeftIsEmptied) {
  const CasSaisie& c = GetParam();
  uitest::Dialogs dlg;
  if (c.refuse) dlg.expectMsgBox(montants::MessageMontantRefuse(), ui::vbOK);
  m->txtU[0].setText(QString::fromLatin1(c.prix));
  m->txtQ[0].setText(QString::fromLatin1(c.quantite));
  if (c.quitteQuantite) m->txtQ_LostFocus(0);
  else m->txtU_LostFocus(0);
  dlg.verify();
  ui::TextBox& quittee = c.quitteQuantite ? m->txtQ[0] : m->txtU[0];
  const char* tape = c.quitteQuantite ? c.quantite : c.prix;
  EXPECT_EQ(quittee.text(), c.refuse ? QString() : QString::fromLatin1(tape));
  EXPECT_EQ(m->txtM[0].text().isEmpty(), c.refuse);
  const auto brut = platform::regional::toDouble(m->txtBrut.tag());
  ASSERT_TRUE(brut.has_value());
  EXPECT_TRUE(montants::MontantAdmis(*brut));
  EXPECT_EQ(*brut == 0, c.refuse);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MontantSaisi,
    ::testing::Values(CasSaisie{"QuantityMakesAThousandBillion", "1000000", "1000000", true, true},
                      CasSaisie{"HugeNegativePrice", "-2000000000000", "1", false, true},
                      CasSaisie{"PriceBeyondAnyCount", "100000000000000000000", "3", false, true},
                      CasSaisie{"JustBelowTheLimit", "999999", "1000000", true, false}),
    [](const ::testing::TestParamInfo<CasSaisie>& i) { return std::string(i.param.nom); });

}  // namespace
