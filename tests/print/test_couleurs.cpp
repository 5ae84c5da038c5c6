// Colours of printed objects: a system colour (high bit set) prints as the colour it shows on
// screen, a plain colour as itself.
#include <gtest/gtest.h>

#include "print/surface.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/colors.h"

struct CasCouleur {
  const char* nom;
  int couleur;
};
void PrintTo(const CasCouleur& c, std::ostream* os) { *os << c.nom; }

class Couleur : public ::testing::TestWithParam<CasCouleur> {};

TEST_P(Couleur, PrintsAsOnScreen) {
  const int c = GetParam().couleur;
  const unsigned attendu = unsigned(ui::resolveColor(c));
  const unsigned rgb = modPrint::rgbOf(c);
  EXPECT_EQ(rgb & 0xFFu, (attendu >> 16) & 0xFFu);  // blue
  EXPECT_EQ((rgb >> 16) & 0xFFu, attendu & 0xFFu);  // red
}

INSTANTIATE_TEST_SUITE_P(Couleurs, Couleur,
                         ::testing::Values(CasCouleur{"WindowBackground", ui::vbWindowBackground},
                                           CasCouleur{"ButtonFace", ui::sysColor(15)},
                                           CasCouleur{"PlainRed", ui::vbRed}),
                         [](const auto& i) { return std::string(i.param.nom); });
