// Dates under both profiles (reading, runtime patterns, injected today) and the Like matcher.
#include <gtest/gtest.h>

#include "platform/regional.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

using namespace platform::regional;
using platformtest::ProfileScope;

namespace {

struct DateCase {
  const char* text;
  QDate date;  // invalid: not a date
};

// Runs each text through toDate and isDate, so the two must agree on what counts as a date. The
// profile is whichever one is active at the call, so a caller wanting another must set it first.
void checkToDate(const std::vector<DateCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto d = toDate(QString::fromUtf8(c.text));
    // A refused text and an expected invalid date both become QDate() here, and two null dates
    // compare equal, so one check serves both outcomes.
    EXPECT_EQ(d.value_or(QDate()), c.date);
    EXPECT_EQ(isDate(QString::fromUtf8(c.text)), c.date.isValid());
  }
}

}  // namespace

TEST(Dates, ToDateFrench) {
  // Two-digit years pivot between 29 and 30: "5/3/29" gives 2029 but "5/3/30" gives 1930. Days are
  // checked against the calendar, so 29 February passes in 2024 and fails in 2023.
  checkToDate({{"15/03/2024", QDate(2024, 3, 15)},
               {" 15-03-2024 ", QDate(2024, 3, 15)},
               {"15.03.2024", QDate(2024, 3, 15)},
               {"5/3/24", QDate(2024, 3, 5)},
               {"5/3/29", QDate(2029, 3, 5)},
               {"5/3/30", QDate(1930, 3, 5)},
               {"2024-03-15", QDate(2024, 3, 15)},
               {"29/02/2024", QDate(2024, 2, 29)},
               {"31/02/2024", QDate()},
               {"29/02/2023", QDate()},
               {"13/13/2024", QDate()},
               {"15/03", QDate()},
               {"2023.0012", QDate()},
               {"12,5", QDate()},
               {"", QDate()},
               {"abc", QDate()},
               {"15//2024", QDate()}});
}

TEST(Dates, ToDateEnglish) {
  ProfileScope scope(english());
  // Month comes first here, so "3/5/24" is 5 March. "15/03/2024" is refused, as there is no month
  // 15 and the parts are not swapped to make it fit. The year-first form reads the same as in
  // French.
  checkToDate({{"03/15/2024", QDate(2024, 3, 15)},
               {"3/5/24", QDate(2024, 3, 5)},
               {"2024-03-15", QDate(2024, 3, 15)},
               {"15/03/2024", QDate()}});
}

// Spelled-out patterns keep their order under both profiles and only the names change. "Short
// Date" and "Long Date" take their order from the profile too: 5 March 2024 is "05/03/2024" in
// French and "03/05/2024" in English.
TEST(Dates, FormatDate) {
  const QDate d(2024, 3, 5);
  const struct {
    const char* pattern;
    const char* french;
    const char* english;
  } cases[] = {
      {"dd mmmm yyyy", "05 mars 2024", "05 March 2024"},
      {"dd MMMM yyyy", "05 mars 2024", "05 March 2024"},
      {"yyyymmdd", "20240305", "20240305"},
      {"yyyy", "2024", "2024"},
      {"mm", "03", "03"},
      {"dd/mm/yyyy", "05/03/2024", "05/03/2024"},
      {"d mmm yy", "5 mars 24", "5 Mar 24"},
      {"ddd d", "mar. 5", "Tue 5"},
      {"Short Date", "05/03/2024", "03/05/2024"},
      {"Long Date", "mardi 5 mars 2024", "Tuesday, March 5, 2024"},
      {"\"le\" d", "le 5", "le 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(formatDate(d, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.french));
    // Declared inside the loop body so that it ends with each case; the French check of the next
    // case needs the earlier profile back.
    ProfileScope scope(english());
    EXPECT_EQ(formatDate(d, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.english));
  }
  EXPECT_EQ(formatDate(QDate(2024, 8, 1), QStringLiteral("dd mmmm yyyy")), QStringLiteral("01 août 2024"));
  EXPECT_EQ(dateToText(QDate(2024, 12, 25)), QStringLiteral("25/12/2024"));
  EXPECT_EQ(formatDate(QDate(), QStringLiteral("yyyy")), QString());
}

TEST(Dates, TodayIsInjectable) {
  EXPECT_EQ(today(), testenv::fixedToday());
  EXPECT_EQ(now().date(), testenv::fixedToday());
  setToday(QDate(2030, 1, 2));
  EXPECT_EQ(today(), QDate(2030, 1, 2));
  // A null date removes the injected day, and today() follows the system clock again.
  setToday(QDate());
  EXPECT_EQ(today(), QDate::currentDate());
  // The injected day outlives this test, so the fixed one is put back for the tests that run after
  // it.
  setToday(testenv::fixedToday());
}

// The pattern must cover the whole text: "a*b*c" takes "axxbyyc" but not "axxbyy", which has no
// final c. Empty brackets stand for no character, so "a[]bc" matches "abc", and a hyphen last in
// brackets is a plain hyphen. An unclosed bracket fails even against the identical text "a[b".
TEST(Like, Patterns) {
  const struct {
    const char* text;
    const char* pattern;
    bool caseBlind;
    bool match;
  } cases[] = {
      {"abc", "a*", false, true},       {"ABC", "a*", false, false},
      {"ABC", "a*", true, true},        {"a1c", "a#c", false, true},
      {"abc", "a#c", false, false},     {"abc", "a?c", false, true},
      {"ac", "a?c", false, false},      {"b", "[a-c]", false, true},
      {"d", "[a-c]", false, false},     {"d", "[!a-c]", false, true},
      {"b", "[!a-c]", false, false},    {"-", "[a-]", false, true},
      {"x", "[xyz]", false, true},      {"*", "[*]", false, true},
      {"a*c", "a[*]c", false, true},    {"abc", "a[*]c", false, false},
      {"abc", "a[]bc", false, true},    {"", "*", false, true},
      {"", "", false, true},            {"x", "", false, false},
      {"abcabc", "*bc", false, true},   {"ab", "a*b*", false, true},
      {"axxbyyc", "a*b*c", false, true}, {"axxbyy", "a*b*c", false, false},
      {"É", "[é]", true, true},         {"été", "ÉTÉ", true, true},
      {"ÉTÉ", "*T*", false, true},      {"2023-0012", "####-####", false, true},
      // malformed patterns match nothing and never throw
      {"abc", "*[", false, false},      {"[", "[", false, false},
      {"c", "[z-a]", false, false},     {"a[b", "a[b", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " like " + c.pattern);
    EXPECT_EQ(like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.caseBlind), c.match);
  }
}
