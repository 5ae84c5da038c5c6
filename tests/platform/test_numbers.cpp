// Regional number conversions under a French and an English profile: text to number, number to
// text, format patterns with rounding on the decimal value, and the rounding helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/regional.h"
#include "tests/platform/platformtest.h"

using namespace platform::regional;
using platformtest::ProfileScope;

namespace {

const QString NB = QStringLiteral("\u00A0");  // French grouping: no-break space

struct TextCase {
  const char* text;
  std::optional<double> value;
};

void checkToDouble(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    [&] {
      const auto v = toDouble(text);
      ASSERT_EQ(v.has_value(), c.value.has_value());
      EXPECT_EQ(isNumeric(text), c.value.has_value());
      if (v) { EXPECT_DOUBLE_EQ(*v, *c.value); }
    }();
  }
}

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;  // "~" stands for the profile's grouping character
};

void checkFormat(const std::vector<FormatCase>& cases, const QString& grouping) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
    QString expected = QString::fromUtf8(c.expected);
    expected.replace(u'~', grouping);
    EXPECT_EQ(format(c.value, QString::fromUtf8(c.pattern)), expected);
  }
}

}  // namespace

TEST(Numbers, ToDoubleFrench) {
  checkToDouble({
      {"12,5", 12.5}, {" 7 ", 7}, {"12,50", 12.5}, {"-3", -3}, {"+3", 3}, {"3-", -3},
      {"1\u00A0234,5", 1234.5}, {"1 234,5", 1234.5}, {"1\u202F234", 1234},
      {"1 234 567", 1234567}, {"1,5E3", 1500}, {"1e-2", 0.01}, {",5", 0.5}, {"5,", 5},
      {"0", 0}, {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15},
      // no numbers
      {"", {}}, {"  ", {}}, {"-", {}}, {"+", {}}, {"12.5", {}}, {"1,2,3", {}}, {"abc", {}},
      {"12a", {}}, {"1  2", {}}, {" 1 ", 1}, {"e5", {}}, {"1e", {}}, {"--1", {}}, {"1-2", {}},
      {",", {}}, {"1 ,5", {}}, {",5 1", {}}, {"1e999", {}}, {"12 €", {}}});
}

TEST(Numbers, ToDoubleGivesTheNearestDouble) {
  // Exact to the last bit, long and short numbers alike; a negative zero keeps its sign.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0,1", 0.1},
      {"-0,30", -0.3},
      {"2,675", 2.675},
      {"99999,99999", 99999.99999},
      {"123456789012345", 123456789012345.0},
      {"0,00000000000001", 1e-14},
      {"0,000000000000001", 1e-15},
      {"9007199254740993", 9007199254740992.0},
      {"1234567890123456789", 1234567890123456789.0},
      {"1 234,5678", 1234.5678},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = toDouble(QString::fromUtf8(c.text));
    EXPECT_TRUE(v.has_value());
    if (v) { EXPECT_EQ(*v, c.value); }
  }
  EXPECT_TRUE(std::signbit(*toDouble(QStringLiteral("-0"))));
  EXPECT_FALSE(std::signbit(*toDouble(QStringLiteral("+0"))));
}

TEST(Numbers, ToDoubleEnglish) {
  ProfileScope english_(english());
  checkToDouble({{"12.5", 12.5},   {"12.50", 12.5},   {"1,234.5", 1234.5}, {"-0.5", -0.5},
                 {"1,234,567", 1234567}, {"12,5", 125}, {"12,5", 125},
                 {"1.2.3", {}},    {"12,5.3.1", {}},  {"1 234", {}},      {"1.5e2", 150},
                 {"abc", {}},      {"", {}}});
}

TEST(Numbers, NumberToText) {
  const struct {
    double value;
    const char* french;
    const char* english;
  } cases[] = {
      {0, "0", "0"},
      {12.5, "12,5", "12.5"},
      {-12.5, "-12,5", "-12.5"},
      {100, "100", "100"},
      {0.1 + 0.2, "0,3", "0.3"},
      {1.0 / 3, "0,333333333333333", "0.333333333333333"},
      {2.0 / 3, "0,666666666666667", "0.666666666666667"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1234.5678, "1234,5678", "1234.5678"},
      {1e15, "1E+15", "1E+15"},
      {1234567890123456, "1,23456789012346E+15", "1.23456789012346E+15"},
      {-1e16, "-1E+16", "-1E+16"},
      {0.0001, "0,0001", "0.0001"},
      {0.00001, "1E-05", "1E-05"},
      {1.5e-7, "1,5E-07", "1.5E-07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.french);
    EXPECT_EQ(numberToText(c.value), QString::fromUtf8(c.french));
    {
      ProfileScope english_(english());
      EXPECT_EQ(numberToText(c.value), QString::fromUtf8(c.english));
    }
    // What is written reads back as the same text.
    EXPECT_EQ(numberToText(*toDouble(numberToText(c.value))), numberToText(c.value));
  }
}

// Patterns as the program uses them; each row is checked under both profiles.
const std::vector<FormatCase> kFrenchFormats = {
    {0.125, "0.00", "0,13"},          // half away from zero on the decimal value
    {1.005, "0.00", "1,01"},
    {2.675, "0.00", "2,68"},
    {2.5, "0", "3"},
    {-2.5, "0", "-3"},
    {0.5, "0", "1"},
    {1234.5, "#,##0.00", "1~234,50"},
    {1234567.891, "#,##0.00", "1~234~567,89"},
    {-1234.5, "#,##0.00", "-1~234,50"},
    {999.995, "#,##0.00", "1~000,00"},
    {1000, "#,##0.00", "1~000,00"},
    {123, "#,##0.00", "123,00"},
    {0, "#,##0.00", "0,00"},
    {0.5, "#,##0", "1"},
    {1234567, "#,##0", "1~234~567"},
    {-0.001, "0.00", "-0,00"},         // the sign of the value stays, as the runtime does
    {5, "0.000", "5,000"},
    {-1234.5678, "#,##0.000", "-1~234,568"},
    {12.345, "##0", "12"},
    {0.5, "0%", "50%"},
    {0.1234, "0.00%", "12,34%"},
    {0.00125, "0.00%", "0,13%"},
    {42, "000000", "000042"},
    {1234567, "000000", "1234567"},
    {12, "###0.", "12,"},
    {0.5, "#.00", ",50"},
    {1.5, "0.0#", "1,5"},
    {1.25, "0.0#", "1,25"},
    {1234.5, "", "1234,5"},
    {12, "0;(0)", "12"},
    {-12, "0;(0)", "(12)"},
    {0, "0;(0);\"zéro\"", "zéro"},
    {1234.5, " * #,##0.00", "  1~234,50"},
    {7, "\\#0", "#7"},
    {123456789012345678.0, "#,##0", "123~456~789~012~346~000"},
};

TEST(Numbers, FormatFrench) { checkFormat(kFrenchFormats, NB); }

TEST(Numbers, FormatEnglish) {
  ProfileScope english_(english());
  std::vector<FormatCase> cases;
  std::vector<std::string> keep;  // storage of the swapped texts
  keep.reserve(kFrenchFormats.size());
  for (const auto& c : kFrenchFormats) {
    std::string e = c.expected;
    for (char& ch : e) ch = ch == ',' ? '.' : ch;  // the French rows hold no "." in outputs
    keep.push_back(e);
  }
  for (size_t i = 0; i < kFrenchFormats.size(); ++i)
    cases.push_back({kFrenchFormats[i].value, kFrenchFormats[i].pattern, keep[i].c_str()});
  checkFormat(cases, QStringLiteral(","));
}

TEST(Numbers, GroupingSeparatorFoundFromPattern) {
  // The way callers learn the grouping character: "#,##0.00" of 1000 is 8 characters long.
  EXPECT_EQ(format(1000, QStringLiteral("#,##0.00")), QStringLiteral("1\u00A0000,00"));
  Profile none = french();
  none.grouping = QChar();
  ProfileScope scope(none);
  EXPECT_EQ(format(1000, QStringLiteral("#,##0.00")), QStringLiteral("1000,00"));
  EXPECT_EQ(toDouble(QStringLiteral("1 000")), std::nullopt);
}

TEST(Numbers, Rounding) {
  const struct {
    double value;
    int decimals;
    double even, away;
  } cases[] = {
      {2.5, 0, 2, 3},     {3.5, 0, 4, 4},         {-2.5, 0, -2, -3},  {0.125, 2, 0.12, 0.13},
      {2.675, 2, 2.68, 2.68}, {1.005, 2, 1, 1.01}, {127.5, 0, 128, 128}, {12.345, 1, 12.3, 12.3},
      {1250, -2, 1200, 1300}, {0.0004, 3, 0, 0},   {9.995, 2, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.decimals));
    EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.even);
    EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.away);
  }
  EXPECT_EQ(toWhole(12.5), 12);
  EXPECT_EQ(toWhole(7.5), 8);
  EXPECT_EQ(toWhole(-7.5), -8);
  EXPECT_EQ(toWhole(2.4999), 2);
  EXPECT_EQ(toWhole(1e300), std::numeric_limits<long long>::max());
}

// Rounding works on the 15-digit decimal value of the number: results equal to the last bit,
// the sign of a zero result included, on both sides of the short cut that skips the digits for
// values clearly away from a half.
TEST(Numbers, RoundingIsExactOnTheDecimalValue) {
  const struct {
    double value;
    int decimals;
    double even, away;
  } cases[] = {
      {2.4999999, 0, 2, 2},
      {0.1 + 0.2, 1, 0.3, 0.3},                     // 0.30000000000000004
      {1234.5678, 3, 1234.568, 1234.568},
      {-1234.5674, 3, -1234.567, -1234.567},
      {0.285, 2, 0.28, 0.29},                       // binary value just below the half
      {1.00499, 2, 1, 1},
      {999999999.4, 0, 999999999, 999999999},
      {999999999.5, 0, 1e9, 1e9},
      {1000000000.5, 0, 1e9, 1000000001},
      {4503599627370497.0, 0, 4503599627370500.0, 4503599627370500.0},  // 15 digits kept
      {12345678901234567.0, 0, 12345678901234600.0, 12345678901234600.0},
      {3e-7, 7, 3e-7, 3e-7},
      {0.0000004, 6, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.decimals));
    EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.even);
    EXPECT_EQ(roundHalfAway(c.value, c.decimals), c.away);
  }
  // A negative number that rounds to zero gives a negative zero; zero itself stays positive.
  for (double v : {-0.3, -0.004}) {
    EXPECT_TRUE(std::signbit(roundHalfEven(v, v < -0.1 ? 0 : 2))) << v;
    EXPECT_TRUE(std::signbit(roundHalfAway(v, v < -0.1 ? 0 : 2))) << v;
  }
  EXPECT_FALSE(std::signbit(roundHalfEven(-0.0)));
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
  EXPECT_EQ(roundHalfAway(-INFINITY, 2), -INFINITY);

  // Half away from zero is also what the format patterns do, digit by digit: both agree on
  // quotients, cent steps and binary fractions, exact halves and near-halves alike.
  const QString patterns[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                              QStringLiteral("0.000")};
  for (int i = -5000; i <= 5000; ++i) {
    for (double v : {i / 55.0, i * 0.01 + 0.005, i / 8.0, i * 1.15, i * 12345.6789 / 7.0}) {
      for (int d = 0; d <= 3; ++d) {
        const auto viaFormat = toDouble(format(v, patterns[d]));
        ASSERT_TRUE(viaFormat.has_value());
        ASSERT_EQ(roundHalfAway(v, d), *viaFormat) << v << " @" << d;
      }
    }
  }
}
