// Regional settings and the number and date conversions of the original runtime, under one
// injectable profile (decimal and grouping characters, date patterns, month names, words for true
// and false). The program reads the profile from the system locale at start; tests set a French or
// an English profile.
//
// Rounding rules: `format` rounds half away from zero on the decimal value of the number (the
// number is first written with 15 significant digits, so 1.005 rounds to 1.01 and 0.125 to 0.13);
// `roundHalfEven` rounds to the even neighbour (twips, whole millimetres, CInt).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform::regional {

struct Profile {
  QChar decimal = QLatin1Char(',');
  QChar grouping = QChar(0x00A0);      // QChar() for none
  QString shortDate = QStringLiteral("dd/MM/yyyy");   // Qt date pattern
  QString longDate = QStringLiteral("dddd d MMMM yyyy");
  QStringList monthNames;              // 12 full names, "janvier" … "décembre"
  QStringList dayNames;                // 7 full names, Monday first
  QString trueWord = QStringLiteral("Vrai");
  QString falseWord = QStringLiteral("Faux");
  QString currencySymbol = QStringLiteral("€");
  QStringList shortMonthNames;         // 12 abbreviations ("mmm"); empty: first three letters
  QStringList shortDayNames;           // 7 abbreviations ("ddd"), Monday first; same fallback
};

Profile french();   // "," decimal, no-break space grouping, dd/MM/yyyy, French names, Vrai/Faux
Profile english();  // "." decimal, "," grouping, MM/dd/yyyy, English names, True/False
Profile fromSystem();  // from QLocale::system()

const Profile& current();
void setProfile(const Profile& profile);

// ---- Numbers ----------------------------------------------------------------------------------
// Text to number as the runtime's locale-aware conversion accepts it: blanks around, a leading or
// trailing sign, one decimal separator of the profile, grouping characters of the profile between
// digits, an exponent. Also "&H" hexadecimal. nullopt when the text holds no number.
std::optional<double> toDouble(const QString& text);
bool isNumeric(const QString& text);
// Number to text: profile's decimal separator, no grouping, at most 15 significant digits, no
// trailing zeros; plain from 0.0001 to below 1E+15, exponent form ("1E+16", "1E-05",
// "1,5E-07") outside that range.
QString numberToText(double value);
// Number to text with a format pattern: "0", "0.00", "#,##0.00", "#,##0", "0.000", "##0", "0%",
// "0.00%", "000000", "###0." …; "." and "," in the pattern are the profile's decimal and grouping
// characters in the output. Sections separated by ";" (positive;negative;zero) are honoured.
// "\x" and "..." give literal text; "*x" is the fill mark and writes x once. An empty pattern
// gives numberToText(value).
QString format(double value, const QString& pattern);
// A format pattern read once, for many numbers: f(value) gives format(value, pattern).
class NumberFormat {
 public:
  explicit NumberFormat(const QString& pattern = {});
  QString operator()(double value) const;

 private:
  struct Parsed;
  std::shared_ptr<const Parsed> p_;
};
double roundHalfEven(double value, int decimals = 0);
double roundHalfAway(double value, int decimals = 0);
// CInt / CLng: half to even, to a whole number.
long long toWhole(double value);

// ---- Dates ------------------------------------------------------------------------------------
// Text to date under the profile's short date order (also accepts "-" and "." separators, a
// two-digit year, and the ISO form yyyy-MM-dd). nullopt when not a date.
std::optional<QDate> toDate(const QString& text);
bool isDate(const QString& text);
// A date with a runtime pattern: "dd/mm/yyyy", "yyyymmdd", "dd mmmm yyyy", "yyyy", "mm",
// "Short Date", "Long Date" (runtime letters: d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; "/"
// is the profile's date separator). Names come from the profile.
QString formatDate(const QDate& date, const QString& pattern);
// The date as the runtime writes it by default (Short Date).
QString dateToText(const QDate& date);

// Today, injectable for tests (an invalid date restores the real clock).
QDate today();
QDateTime now();
void setToday(const QDate& date);

// ---- Like -------------------------------------------------------------------------------------
// The runtime's Like operator (binary compare, case-sensitive unless caseBlind): "*", "?", "#" (one digit), "[abc]", "[a-z]", "[!a]".
// A malformed pattern never throws: it matches nothing.
bool like(const QString& text, const QString& pattern, bool caseBlind = false);

}  // namespace platform::regional
