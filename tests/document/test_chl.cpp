// Amount in words: the amount texts with the default words and with every option, the number words
// with their plural rules, the two manners of the tens 70 to 99, and the settings read from
// Param.ini [Monnaie].
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "document/modChL.h"
#include "tests/common/testenv.h"

using modChL::MontantEnLettres;

// Readable failures: texts are printed as text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The amount in words with the default settings, and the given options.
QString defaut(double amount, bool belgian = false, bool thousandths = false) {
  // The determiner comes before the connector here; ParamChL lists the same two words the other
  // way round.
  return MontantEnLettres(amount, "euro", "euros", "centime", "centimes", "d'", "et", belgian,
                          thousandths);
}

// The rows follow the text from zero up to the limit. Zero takes the singular. The determiner
// appears only when the whole part is an exact number of millions: 2000000.5 gives "Deux millions
// d'euros et cinquante centimes", 2500000 gives "cinq cents mille euros". From 10^12 up the number
// words are empty but that rule still holds, so 1e12 leaves "D'euros" and 1e12 + 5 leaves "Euros".
// The capital goes to whatever word ends up first.
TEST(MontantEnLettres, DefaultWords) {
  const struct {
    double amount;
    const char* text;
  } cas[] = {
      {0, "Zéro euro"},
      {0.01, "Un centime"},
      {0.5, "Cinquante centimes"},  // no connector without a whole part
      {0.57, "Cinquante-sept centimes"},
      {0.58, "Cinquante-huit centimes"},
      {0.99, "Quatre-vingt-dix-neuf centimes"},
      {1, "Un euro"},
      {1.01, "Un euro et un centime"},
      {1.02, "Un euro et deux centimes"},
      {2, "Deux euros"},
      {2.01, "Deux euros et un centime"},
      {16, "Seize euros"},
      {17, "Dix-sept euros"},
      {21, "Vingt et un euros"},
      {71, "Soixante et onze euros"},
      {80, "Quatre-vingts euros"},
      {81, "Quatre-vingt-un euros"},
      {91, "Quatre-vingt-onze euros"},
      {99, "Quatre-vingt-dix-neuf euros"},
      {100, "Cent euros"},
      {180, "Cent quatre-vingts euros"},
      {200, "Deux cents euros"},
      {201, "Deux cent un euros"},
      {1000, "Mille euros"},
      {1001.01, "Mille un euros et un centime"},
      {1234.29, "Mille deux cent trente-quatre euros et vingt-neuf centimes"},
      {200000, "Deux cents mille euros"},
      {1000000, "Un million d'euros"},
      {1000001, "Un million un euros"},
      {1234567.89,
       "Un million deux cent trente-quatre mille cinq cent soixante-sept euros et "
       "quatre-vingt-neuf centimes"},
      {2000000.5, "Deux millions d'euros et cinquante centimes"},
      {2500000, "Deux millions cinq cents mille euros"},  // not whole millions: no determiner
      {1000000000, "Un milliard d'euros"},
      {1001000000, "Un milliard un million d'euros"},
      {1000500000, "Un milliard cinq cents mille euros"},
      {3000000000, "Trois milliards d'euros"},
      {-5, "Moins cinq euros"},
      {-1234.5, "Moins mille deux cent trente-quatre euros et cinquante centimes"},
      // Blanks inside the text are kept as the parts are joined: the empty connector leaves them.
      {-0.5, "Moins   cinquante centimes"},
      // From 10^12 up only the currency words remain.
      {1e12, "D'euros"},
      {1e12 + 5, "Euros"},
  };
  // Expected texts hold accents, so they are decoded explicitly as UTF-8. EXPECT lets the
  // remaining rows run after a mismatch, and the streamed amount tells which row failed.
  for (const auto& c : cas) EXPECT_EQ(defaut(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

// Belgian words change the 70s and 90s but leave 80 as "quatre-vingts", and they apply to the
// sub-units too. Thousandths change the scale of the fraction: 2.5 reads as 500 millimes, where
// hundredths would count 50. A determiner ending in an apostrophe is joined to the currency, while
// "de" is followed by a blank and is not elided: "Deux millions de euros".
TEST(MontantEnLettres, OptionsAndWords) {
  const struct {
    double amount;
    // Singular and plural are separate words given by the caller, so they may be identical, as
    // with "rappen"; no plural ending is derived from the singular.
    const char *currency, *currencies, *subUnit, *subUnits, *determiner, *connector;
    bool belgian, thousandths;
    const char* text;
  } cas[] = {
      {71, "euro", "euros", "centime", "centimes", "d'", "et", true, false, "Septante et un euros"},
      {70, "euro", "euros", "centime", "centimes", "d'", "et", true, false, "Septante euros"},
      {80, "euro", "euros", "centime", "centimes", "d'", "et", true, false, "Quatre-vingts euros"},
      {95, "euro", "euros", "centime", "centimes", "d'", "et", true, false, "Nonante-cinq euros"},
      {171000.91, "euro", "euros", "centime", "centimes", "d'", "et", true, false,
       "Cent septante et un mille euros et nonante et un centimes"},
      {0.125, "euro", "euros", "centime", "centimes", "d'", "et", false, true,
       "Cent vingt-cinq centimes"},
      {1.001, "dinar", "dinars", "millime", "millimes", "d'", "et", false, true,
       "Un dinar et un millime"},
      {2.5, "dinar", "dinars", "millime", "millimes", "d'", "et", false, true,
       "Deux dinars et cinq cents millimes"},
      {2000000, "euro", "euros", "centime", "centimes", "de", "et", false, false,
       "Deux millions de euros"},
      {3.2, "euro", "euros", "centime", "centimes", "d'", "virgule", false, false,
       "Trois euros virgule vingt centimes"},
      {1.01, "franc", "francs", "rappen", "rappen", "de", "et", true, false,
       "Un franc et un rappen"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(MontantEnLettres(c.amount, c.currency, c.currencies, c.subUnit, c.subUnits,
                               c.determiner, c.connector, c.belgian, c.thousandths),
              QString::fromUtf8(c.text))
        << c.amount << " " << c.connector;
}

// Sub-units that round up to a whole unit are carried into the whole part, and an amount that
// shows as zero carries no "moins".
TEST(MontantEnLettres, RoundedSubUnitsCarryAndZeroHasNoSign) {
  // 99.9 hundredths round to 100, which become one whole unit with no sub-units left to name.
  EXPECT_EQ(defaut(0.999), "Un euro");
  EXPECT_EQ(defaut(1.995), "Deux euros");
  // The carry has to come before the wording is chosen: 999999 becomes 1000000, which then needs
  // both "million" and the determiner.
  EXPECT_EQ(defaut(999999.999), "Un million d'euros");
  // With thousandths it takes a fourth decimal to carry: 999.9 rounds to 1000, whereas 0.999 would
  // be exactly 999 thousandths.
  EXPECT_EQ(defaut(0.9999, false, true), "Un euro");
  // 2.125 is exact in binary, so this is a true half: 12.5 gives 12, where rounding halves upwards
  // would give 13.
  EXPECT_EQ(defaut(2.125), "Deux euros et douze centimes");  // halves go to the even digit
  // 0.4 hundredths round to 0, so the sign must be decided on the rounded amount and not on the
  // one passed in.
  EXPECT_EQ(defaut(-0.004), QString::fromUtf8("Zéro euro"));
  EXPECT_EQ(defaut(-0.0004, false, true), QString::fromUtf8("Zéro euro"));
}

// "Cent" and "quatre-vingt" take their s when multiplied and last in their group of three digits,
// even before "mille": 300000 is "trois cents mille" but 201000 is "deux cent un mille". "Mille"
// never varies and drops a leading "un", while "million" and "milliard" take the plural. Zero,
// negative numbers and 10^12 give an empty text.
TEST(NombreEnLettres, WholeNumbersAndPluralRules) {
  const struct {
    // A double, because the largest row, 999999999999, does not fit in 32 bits; whole numbers of
    // this size are still exact.
    double n;
    // 0 selects the French tens, 1 the Belgian ones.
    int variant;
    const char* text;
  } cas[] = {
      {0, 0, ""},
      {1, 0, "un"},
      {20, 0, "vingt"},
      {22, 0, "vingt-deux"},
      {61, 0, "soixante et un"},
      {69, 0, "soixante-neuf"},
      {101, 0, "cent un"},
      {181, 0, "cent quatre-vingt-un"},
      {280, 0, "deux cent quatre-vingts"},
      {999, 0, "neuf cent quatre-vingt-dix-neuf"},
      {1100, 0, "mille cent"},
      {2000, 0, "deux mille"},
      {2001, 0, "deux mille un"},
      {21000, 0, "vingt et un mille"},
      {80000, 0, "quatre-vingts mille"},
      {201000, 0, "deux cent un mille"},
      {300000, 0, "trois cents mille"},
      {2000000, 0, "deux millions"},
      {200000000, 0, "deux cents millions"},
      {1000001000, 0, "un milliard mille"},
      {2000000001, 0, "deux milliards un"},
      {999999999999,
       0,
       "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions "
       "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
      {1e12, 0, ""},
      {-5, 0, ""},
      {71000, 1, "septante et un mille"},
      {1990, 1, "mille neuf cent nonante"},
      {1980, 1, "mille neuf cent quatre-vingts"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(modChL::EntierEnLettres(c.n, c.variant), QString::fromUtf8(c.text)) << c.n;

  // EntierEnLettres leaves zero empty; NombreEnLettres is the one that names it.
  EXPECT_EQ(modChL::NombreEnLettres(0, 0), QString::fromUtf8("zéro"));
  // The fraction is dropped, not rounded: 0.99 counts as zero and 1.7 below as one.
  EXPECT_EQ(modChL::NombreEnLettres(0.99, 0), QString::fromUtf8("zéro"));
  EXPECT_EQ(modChL::NombreEnLettres(1.7, 0), "un");
  EXPECT_EQ(modChL::NombreEnLettres(91, 1), "nonante et un");
  // Past the limit the text is empty rather than "zéro", so the two cases stay distinct.
  EXPECT_EQ(modChL::NombreEnLettres(1e12, 0), "");
}

// Both functions cover 70 to 99 only, and the rows 69 and 100 check that the neighbours give an
// empty text. "Et" joins 71 in both manners but 91 only in the Belgian one; 81 takes a hyphen in
// both.
TEST(Dizaines, FranceAndBelgium) {
  const struct {
    int n;
    const char *france, *belgique;
  } cas[] = {
      {70, "soixante-dix", "septante"},
      {71, "soixante et onze", "septante et un"},
      {72, "soixante-douze", "septante-deux"},
      {77, "soixante-dix-sept", "septante-sept"},
      {79, "soixante-dix-neuf", "septante-neuf"},
      {80, "quatre-vingts", "quatre-vingts"},
      {81, "quatre-vingt-un", "quatre-vingt-un"},
      {89, "quatre-vingt-neuf", "quatre-vingt-neuf"},
      {90, "quatre-vingt-dix", "nonante"},
      {91, "quatre-vingt-onze", "nonante et un"},
      {96, "quatre-vingt-seize", "nonante-six"},
      {99, "quatre-vingt-dix-neuf", "nonante-neuf"},
      {69, "", ""},
      {100, "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(modChL::DizainesFrance(c.n), c.france) << c.n;
    EXPECT_EQ(modChL::DizainesBelgique(c.n), c.belgique) << c.n;
  }
}

// Each test gets a fresh fixture, hence its own empty folder as the data path, and starts without
// a Param.ini.
class ParamChLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = Module1::DataPath;
    Module1::DataPath = dir_.path();
  }
  // DataPath is shared by the whole program. It is put back here, before dir_ is destroyed, so
  // that later tests don't keep the path of this fixture's folder.
  void TearDown() override { Module1::DataPath = ancien_; }
  // Replaces the section's content at each call. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  void monnaie(const QByteArray& keys) {
    ASSERT_TRUE(testenv::writeAll(dir_.file("Param.ini"), "[Monnaie]\r\n" + keys));
  }
  testenv::TempDir dir_;
  QString ancien_;
};

TEST_F(ParamChLTest, DefaultsForAMissingFileOrEmptyValues) {
  // Order of the result: currency, its plural, sub-unit, its plural, connector, determiner, then
  // the Belgian and thousandths flags as "True" or "False".
  const QStringList defauts{"euro", "euros", "centime", "centimes", "et", "d'", "False", "False"};
  EXPECT_EQ(modChL::ParamChL(), defauts);
  // A key with nothing after the equals sign counts as absent, so an emptied setting cannot blank
  // out a word.
  monnaie("ChL0=\r\nChL1=\r\nChL2=\r\nChL3=\r\nChL4=\r\nChL5=\r\noChL0=\r\noChL1=\r\n");
  EXPECT_EQ(modChL::ParamChL(), defauts);
}

// Key names are matched whatever their case (chl1, OCHL1), and each missing key falls back on its
// own: ChL4 is left out, so "et" stays among the dinar words.
TEST_F(ParamChLTest, ReadsEveryKeyAtEveryCall) {
  monnaie("ChL0=dinar\r\nchl1=dinars\r\nChL2=millime\r\nChL3=millimes\r\nChL5=de\r\n"
          "oChL0=1\r\nOCHL1=Vrai\r\n");
  const QStringList p = modChL::ParamChL();
  EXPECT_EQ(p, QStringList({"dinar", "dinars", "millime", "millimes", "et", "de", "True", "True"}));

  // As the main window calls it: items 0, 1, 2, 3, 5, 4, then the two flags.
  EXPECT_EQ(MontantEnLettres(171.5, p[0], p[1], p[2], p[3], p[5], p[4], p[6] == "True",
                             p[7] == "True"),
            "Cent septante et un dinars et cinq cents millimes");

  monnaie("ChL0=dollar\r\n");  // nothing is kept from the previous call
  EXPECT_EQ(modChL::ParamChL(),
            QStringList({"dollar", "euros", "centime", "centimes", "et", "d'", "False", "False"}));
}

// Any non-zero number is true, -1 and 2 included, and so are "vrai" and "true" in the cases tried.
// Other texts, such as "oui" or "x1", read as false.
TEST_F(ParamChLTest, FlagsReadAsBooleans) {
  const struct {
    const char* stored;
    const char* read;
  } cas[] = {{"1", "True"},    {"0", "False"},   {"-1", "True"},  {"2", "True"},
             {"VRAI", "True"}, {"true", "True"}, {"Faux", "False"}, {"False", "False"},
             {"oui", "False"}, {"x1", "False"}};
  for (const auto& c : cas) {
    // The same value goes under both keys, so one file checks that the two flags are read alike.
    monnaie(QByteArray("oChL0=") + c.stored + "\r\noChL1=" + c.stored + "\r\n");
    const QStringList p = modChL::ParamChL();
    EXPECT_EQ(p[6], c.read) << c.stored;
    EXPECT_EQ(p[7], c.read) << c.stored;
  }
}

}  // namespace
