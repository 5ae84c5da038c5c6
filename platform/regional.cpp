// Regional settings and the runtime's number and date conversions: text to number, number to
// text, format patterns, rounding on the decimal value, dates, and the Like matcher.
#include "platform/regional.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform::regional {
namespace {

// numberToText writes exponent form below 10^kPlainMinExponent and from 10^15 on.
constexpr int kPlainMinExponent = -4;

// The one profile that the conversions below read. It is built on first use with the French
// settings, so a conversion that runs before any setProfile still has separators and names.
Profile& state() {
  static Profile profile = french();
  return profile;
}

// A default QDate is null and so invalid; today() and now() take that as "no fixed date" and use
// the clock.
QDate& todayOverride() {
  static QDate date;
  return date;
}

// ---- Decimal digits of a double -----------------------------------------------------------------

// A non-negative number as significant decimal digits: value = 0.digits x 10^point.
// Zero has no digits. Trailing zeros are dropped.
struct Decimal {
  // Example: 123.45 is held as digits "12345" with point 3, and 0.05 as digits "5" with point -1.
  // The sign is not held here, so callers take it from the original value and put it back.
  std::string digits;
  int point = 0;
};

// Gives each number a single form: 1200 is "12" with point 4, never "1200". roundDecimal and
// numberToText count the digits to learn how many decimals a value has, so a leftover zero would
// add one.
void stripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// |value| written with 15 significant digits, as the runtime writes a double.
Decimal toDecimal15(double value) {
  // Example: 123.45 prints as "1.23450000000000e+02", which gives the digits "12345" and, from
  // exponent 2, point 3. Fifteen digits drop the binary noise: 0.1 + 0.2 becomes the digit "3"
  // with point 0.
  Decimal d;
  value = std::fabs(value);
  // A NaN or an infinity comes out with no digits, the same as zero. numberToText, roundOnDecimal
  // and NumberFormat test for them first, and a new caller must do so too.
  if (value == 0 || !std::isfinite(value)) return d;
  // "d.dddddddddddddde+XX", correctly rounded as printf's "%.14e" writes it.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const char* e = std::find(buf, res.ptr, 'e');
  d.digits.reserve(15);
  d.digits.push_back(buf[0]);
  d.digits.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
  int exponent = 0;
  // std::from_chars accepts a minus sign but no plus sign, so a "+" after the "e" is stepped over
  // and a "-" is left for it to read.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
  // The printed form has one digit before the point while Decimal has none, hence one more than
  // the exponent.
  d.point = exponent + 1;
  stripTrailingZeros(d);
  return d;
}

// Rounds to `decimals` digits after the decimal point (may be negative), halves away from zero
// or to the even neighbour, on the decimal digits themselves.
Decimal roundDecimal(Decimal d, int decimals, bool halfEven) {
  // The number of leading digits that survive. For 123.45 at one decimal, 3 + 1 = 4 digits stay
  // and the fifth, a 5, decides: halves away from zero give 123.5, halves to even give 123.4
  // because the 4 before it is even.
  const int keep = d.point + decimals;
  if (keep >= int(d.digits.size())) return d;
  // The first significant digit lies at least one place beyond the deciding digit, which is
  // therefore 0, and the result is zero: 0.04 at no decimals has keep -1. With keep 0, as for 0.5,
  // the first digit itself decides, so that case goes on.
  if (keep < 0) return {};
  const char next = d.digits[size_t(keep)];
  bool up = next > '5';
  if (next == '5') {
    // A 5 followed by any other digit is more than a half, so it goes up under both rules: 2.51 at
    // no decimals gives 3.
    const bool moreAfter = d.digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
    // With no digit kept the neighbour below is 0, which is even, so under halves to even 0.5 goes
    // down to 0.
    const bool prevOdd = keep > 0 && (d.digits[size_t(keep) - 1] - '0') % 2 == 1;
    up = !halfEven || moreAfter || prevOdd;
  }
  d.digits.resize(size_t(keep));
  if (up) {
    // The carry runs left through the nines. 9.99 at one decimal keeps "99", which turns into
    // "00"; no digit is left to raise, so a 1 goes in front and the point moves from 1 to 2,
    // giving 10.
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++d.digits[size_t(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  stripTrailingZeros(d);
  return d;
}

// Integer digits (no leading zeros, empty below 1) and exactly `decimals` fraction digits.
void splitFixed(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
  intPart.clear();
  fracPart.clear();
  // Places past the last held digit are zeros that stripTrailingZeros removed: digits "12" with
  // point 4 give "1200". With a point of 0 or less the loop does not run and the integer part
  // stays empty.
  for (int i = 0; i < d.point; ++i)
    intPart += i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
  for (int i = 0; i < decimals; ++i) {
    // A negative index is a zero between the decimal point and the first significant digit: 0.05
    // at two decimals reads indexes -1 and 0 and gives "05".
    const int idx = d.point + i;
    fracPart += idx >= 0 && idx < int(d.digits.size()) ? d.digits[size_t(idx)] : '0';
  }
}

// Goes through text so that from_chars picks the double nearest to the decimal value; multiplying
// the digits by a power of ten could add a rounding error of its own. Digits "12345" with point 3
// are read as "0.12345e3".
double toDoubleValue(const Decimal& d, bool negative) {
  if (d.digits.empty()) return negative ? -0.0 : 0.0;
  const std::string s = "0." + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return negative ? -v : v;
}

// Rounding on the binary value gives the same result as rounding on the 15-digit decimal value
// whenever the scaled value lies clearly away from a half: below 1E+9 once scaled, the decimal
// value and the computed product differ by less than 6E-7, so a fraction at least kFarFromHalf
// from one half rounds to the same whole number n either way, and n / 10^decimals is the double
// nearest to the decimal result, as the digits path gives it. nullopt: take the digits path.
constexpr double kFarFromHalf = 1e-5;
// Every power here is held exactly by a double, which both roundFast and plainNumber rely on for a
// division that rounds once. The index is not checked by the table: each of them keeps it within 0
// to 15.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Example: 1.234 at two decimals scales to about 123.4, whose fraction is well away from a half,
// so the result is 123 / 100. 2.675 at two decimals scales to about 267.5 and is left to the
// digits path, which sees the digits "2675" and an exact half.
std::optional<double> roundFast(double value, int decimals) {
  if (decimals < 0 || decimals > 15) return std::nullopt;
  const double p = kPowersOfTen[decimals];
  const double s = std::fabs(value) * p;
  if (!(s < 1e9)) return std::nullopt;  // also NaN and infinities
  const double whole = std::floor(s);
  const double fraction = s - whole;  // exact
  if (std::fabs(fraction - 0.5) < kFarFromHalf) return std::nullopt;
  const double r = (fraction > 0.5 ? whole + 1 : whole) / p;
  return value < 0 ? -r : r;
}

// roundFast is not told which rule applies to halves: it refuses every value near a half, and
// elsewhere both rules agree. Infinities and NaN must leave here first, since toDecimal15 would
// turn them into zero.
double roundOnDecimal(double value, int decimals, bool halfEven) {
  if (!std::isfinite(value)) return value;
  if (const auto r = roundFast(value, decimals)) return *r;
  return toDoubleValue(roundDecimal(toDecimal15(value), decimals, halfEven), value < 0);
}

// ---- Text helpers -------------------------------------------------------------------------------

bool isBlank(QChar c) {
  // U+00A0 is the no-break space and U+202F the narrow no-break space; both serve as thousands
  // separators in French text.
  return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F);
}

QString trimBlanks(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.mid(b, e - b);
}

// A blank-like grouping character also accepts the other blanks users type in its place.
bool isGrouping(QChar c, QChar grouping) {
  // A null grouping character means the profile groups nothing, so no character counts as one.
  if (grouping.isNull()) return false;
  if (c == grouping) return true;
  // A typed plain space thus stands for the French profile's no-break space. A tab used as the
  // grouping character matches only itself.
  const bool blankGrouping = isBlank(grouping) && grouping != u'\t';
  return blankGrouping && (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F));
}

std::optional<double> parseRadix(const QString& digits, int radix) {
  if (digits.isEmpty()) return std::nullopt;
  quint64 v = 0;
  for (const QChar c : digits) {
    const char16_t u = c.toLower().unicode();
    // The 99 given to any other character is above every radix, so the test below refuses it
    // together with digits too large for the radix, such as 8 in octal.
    const int d = (u >= '0' && u <= '9') ? u - '0' : (u >= 'a' && u <= 'f') ? u - 'a' + 10 : 99;
    if (d >= radix) return std::nullopt;
    v = v * quint64(radix) + quint64(d);
    // Checked after each digit, so v stays within 32 bits before the next multiplication and the
    // 64-bit sum cannot wrap however long the text is.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  // Up to 16 bits it is an Integer, up to 32 bits a Long: the top bit is the sign.
  if (v <= 0xFFFF) return double(qint16(quint16(v)));
  return double(qint32(quint32(v)));
}

// The exponent has a sign and at least two digits: 5 gives "E+05", -5 gives "E-05" and 100 gives
// "E+100".
QString exponentText(int exp) {
  QString s = exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
  const QString n = QString::number(std::abs(exp));
  if (n.size() < 2) s += u'0';
  return s + n;
}

}  // namespace

// ---- Profiles -----------------------------------------------------------------------------------

Profile french() {
  // Month lists start with January and day lists with Monday. formatDate indexes them with month()
  // - 1 and dayOfWeek() - 1, so this order must be kept in every profile.
  Profile p;
  p.decimal = u',';
  p.grouping = QChar(0x00A0);
  p.shortDate = QStringLiteral("dd/MM/yyyy");
  p.longDate = QStringLiteral("dddd d MMMM yyyy");
  p.monthNames = {QStringLiteral("janvier"), QStringLiteral("février"), QStringLiteral("mars"),
                  QStringLiteral("avril"),   QStringLiteral("mai"),     QStringLiteral("juin"),
                  QStringLiteral("juillet"), QStringLiteral("août"),    QStringLiteral("septembre"),
                  QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
  p.shortMonthNames = {QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),
                       QStringLiteral("avr."),  QStringLiteral("mai"),   QStringLiteral("juin"),
                       QStringLiteral("juil."), QStringLiteral("août"),  QStringLiteral("sept."),
                       QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
  p.dayNames = {QStringLiteral("lundi"),    QStringLiteral("mardi"),  QStringLiteral("mercredi"),
                QStringLiteral("jeudi"),    QStringLiteral("vendredi"), QStringLiteral("samedi"),
                QStringLiteral("dimanche")};
  p.shortDayNames = {QStringLiteral("lun."), QStringLiteral("mar."), QStringLiteral("mer."),
                     QStringLiteral("jeu."), QStringLiteral("ven."), QStringLiteral("sam."),
                     QStringLiteral("dim.")};
  p.trueWord = QStringLiteral("Vrai");
  p.falseWord = QStringLiteral("Faux");
  p.currencySymbol = QStringLiteral("€");
  return p;
}

Profile english() {
  Profile p;
  p.decimal = u'.';
  p.grouping = u',';
  p.shortDate = QStringLiteral("MM/dd/yyyy");
  p.longDate = QStringLiteral("dddd, MMMM d, yyyy");
  p.monthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                  QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                  QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                  QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
  p.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                       QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                       QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                       QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
  p.dayNames = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                QStringLiteral("Sunday")};
  p.shortDayNames = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                     QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                     QStringLiteral("Sun")};
  p.trueWord = QStringLiteral("True");
  p.falseWord = QStringLiteral("False");
  p.currencySymbol = QStringLiteral("$");
  return p;
}

Profile fromSystem() {
  const QLocale loc = QLocale::system();
  // The language picks the base profile, which supplies the true and false words and whatever the
  // system locale leaves empty below. The name lists and the grouping character are replaced in
  // any case.
  Profile p = loc.language() == QLocale::French ? french() : english();
  const QString dec = loc.decimalPoint();
  if (!dec.isEmpty()) p.decimal = dec.at(0);
  const QString grp = loc.groupSeparator();
  p.grouping = grp.isEmpty() ? QChar() : grp.at(0);
  // With the same character in both roles, a written number could not tell its thousands from its
  // decimals, so grouping is given up and the decimal separator kept.
  if (p.grouping == p.decimal) p.grouping = QChar();
  QString shortDate = loc.dateFormat(QLocale::ShortFormat);
  // The runtime's short date always shows four-digit years.
  if (!shortDate.contains(QLatin1String("yyyy"))) shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  if (!shortDate.isEmpty()) p.shortDate = shortDate;
  const QString longDate = loc.dateFormat(QLocale::LongFormat);
  if (!longDate.isEmpty()) p.longDate = longDate;
  // The base profile's names are cleared first because the loop appends; otherwise the system's
  // names would sit at indexes 12 and up and never be used.
  p.monthNames.clear();
  p.shortMonthNames.clear();
  for (int m = 1; m <= 12; ++m) {
    p.monthNames << loc.monthName(m, QLocale::LongFormat);
    p.shortMonthNames << loc.monthName(m, QLocale::ShortFormat);
  }
  p.dayNames.clear();
  p.shortDayNames.clear();
  // QLocale numbers the days from 1 for Monday, as QDate::dayOfWeek does, so the list comes out in
  // the order formatDate expects.
  for (int d = 1; d <= 7; ++d) {
    p.dayNames << loc.dayName(d, QLocale::LongFormat);
    p.shortDayNames << loc.dayName(d, QLocale::ShortFormat);
  }
  const QString currency = loc.currencySymbol();
  if (!currency.isEmpty()) p.currencySymbol = currency;
  return p;
}

// This is a reference to the shared profile, not a copy: a later setProfile changes what its
// holder sees. Take a copy to restore the settings afterwards.
const Profile& current() { return state(); }
void setProfile(const Profile& profile) { state() = profile; }

// ---- Numbers ------------------------------------------------------------------------------------

namespace {

// The plain numbers that raw values and typed amounts nearly always are: an optional leading
// sign, at most 15 digits with digits before and after the profile's decimal separator if there
// is one; nothing else. Digits m with k of them after the separator give m / 10^k, which is the
// double nearest to the decimal number (m and 10^k are exact and the division rounds once), as
// the general path gives it. nullopt: take the general path.
std::optional<double> plainNumber(const QString& text, QChar decimal) {
  const QChar* c = text.constData();
  const QChar* const end = c + text.size();
  bool negative = false;
  if (c != end && (*c == u'-' || *c == u'+')) negative = *c++ == u'-';
  unsigned long long digits = 0;  // wraps on long texts, which are refused below
  int before = 0, after = -1;      // after: digits after the separator, -1 before it
  for (; c != end; ++c) {
    // The subtraction is unsigned, so a character below '0' wraps to a large number and the single
    // test d <= 9 refuses both sides of the digit range.
    const unsigned d = unsigned(c->unicode()) - u'0';
    if (d <= 9) {
      digits = digits * 10 + d;
      ++(after < 0 ? before : after);
    } else if (*c == decimal && after < 0) {
      after = 0;
    } else {
      return std::nullopt;
    }
  }
  if (before == 0 || after == 0 || before + std::max(after, 0) > 15) return std::nullopt;
  double v = static_cast<double>(digits);
  if (after > 0) v /= kPowersOfTen[after];
  return negative ? -v : v;
}

}  // namespace

// Tries the quick form first, then trims blanks and reads the "&H" and "&O" forms, a sign at
// either end, grouping and an exponent. The separators are those of the current profile, so the
// same text can be a number under one profile and none under another.
std::optional<double> toDouble(const QString& text) {
  const Profile& p = state();
  if (const auto v = plainNumber(text, p.decimal)) return v;
  const QString s = trimBlanks(text);
  if (s.isEmpty()) return std::nullopt;
  // A bare "&H" is too short for this branch and is refused further down, where "&" is no part of
  // a number.
  if (s.size() > 2 && s[0] == u'&') {
    const QChar kind = s[1].toUpper();
    if (kind == u'H') return parseRadix(s.mid(2), 16);
    if (kind == u'O') return parseRadix(s.mid(2), 8);
    return std::nullopt;
  }

  qsizetype b = 0, e = s.size();
  bool negative = false;
  // One sign is taken, in front or behind: "12-" reads as -12. In "-12-" the last sign stays in
  // the text and the loop refuses it.
  if (s[b] == u'+' || s[b] == u'-') {
    negative = s[b] == u'-';
    ++b;
  } else if (s[e - 1] == u'+' || s[e - 1] == u'-') {
    negative = s[e - 1] == u'-';
    --e;
  }

  // The profile's separator is rewritten as '.', the one std::from_chars reads. Under the French
  // profile "1 234,56" becomes "1234.56".
  std::string mantissa;  // digits and at most one '.'
  std::string exponent;
  bool seenDecimal = false, seenDigit = false;
  qsizetype i = b;
  // A grouping character has to stand between two digits and before the decimal separator, but
  // groups of three are not asked for: "12 34" reads as 1234. Two grouping characters in a row are
  // refused.
  for (; i < e; ++i) {
    const QChar c = s[i];
    if (c >= u'0' && c <= u'9') {
      mantissa += char(c.unicode());
      seenDigit = true;
    } else if (c == p.decimal && !seenDecimal) {
      mantissa += '.';
      seenDecimal = true;
    } else if (!seenDecimal && isGrouping(c, p.grouping) && i > b && s[i - 1].isDigit() &&
               i + 1 < e && s[i + 1] >= u'0' && s[i + 1] <= u'9') {
      // grouping between digits: skipped
    } else if ((c == u'e' || c == u'E') && seenDigit) {
      ++i;
      if (i < e && (s[i] == u'+' || s[i] == u'-')) exponent += char(s[i++].unicode());
      bool expDigit = false;
      for (; i < e && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        exponent += char(s[i].unicode());
        expDigit = true;
      }
      // The exponent needs at least one digit and must reach the end of the number, so "1e" and
      // "1e5x" are refused.
      if (!expDigit || i != e) return std::nullopt;
      break;
    } else {
      return std::nullopt;
    }
  }
  if (!seenDigit) return std::nullopt;

  std::string number = mantissa;
  if (!exponent.empty()) number += "e" + exponent;
  double v = 0;
  const auto res = std::from_chars(number.data(), number.data() + number.size(), v,
                                   std::chars_format::general);
  // On this error from_chars leaves v as it was and does not tell which end of the range was
  // passed. The decimal logarithm of the mantissa plus the exponent tells: "1e-400" gives -400 and
  // reads as zero, "1e400" gives 400 and is no number.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero, too large is no number.
    double m = 0;
    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), m);
    // Twelve characters, sign included, are ample to show the direction and keep std::stoll from
    // throwing on an endless exponent.
    const long long e = exponent.empty() ? 0 : std::stoll(exponent.substr(0, 12));
    if (m == 0 || std::log10(m) + double(e) < 0) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != number.data() + number.size() || !std::isfinite(v))
    return std::nullopt;
  return negative ? -v : v;
}

bool isNumeric(const QString& text) { return toDouble(text).has_value(); }

QString numberToText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
  // Example under the French profile: 1234.5 gives digits "12345" and point 4, so one decimal and
  // "1234,5". No grouping is written.
  const Decimal d = toDecimal15(value);
  // Returning before the sign is looked at makes negative zero read "0" as well.
  if (d.digits.empty()) return QStringLiteral("0");
  QString out;
  if (value < 0) out += u'-';
  // This is the exponent with one digit before the point. 0.0001 has -4 and is written plainly,
  // 0.00001 has -5 and gives "1E-05"; at the other end 10^15 gives "1E+15".
  const int exp = d.point - 1;
  if (exp < kPlainMinExponent || exp >= 15) {
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) out += state().decimal + QString::fromLatin1(d.digits.c_str() + 1);
    return out + exponentText(exp);
  }
  std::string intPart, fracPart;
  // The decimals needed are the digits left after the point: 0.05 has 1 - (-1) = 2, while 1200 has
  // 2 - 4, which is raised to 0.
  splitFixed(d, std::max(0, int(d.digits.size()) - d.point), intPart, fracPart);
  out += intPart.empty() ? QStringLiteral("0") : QString::fromLatin1(intPart);
  if (!fracPart.empty()) out += state().decimal + QString::fromLatin1(fracPart);
  return out;
}

namespace {

// One section of a format pattern, parsed.
struct Token {
  // Digit and Point tokens are filled in by formatSection from the number; a Literal is copied as
  // it stands.
  enum Kind { Digit, Point, Literal } kind;
  QChar placeholder;  // '0' or '#' for Digit
  QString text;       // Literal
};

// The two placeholder counts must match the Digit tokens before and after the Point, since
// formatSection uses them to line up digits with tokens and to index the fraction digits.
struct Section {
  std::vector<Token> tokens;
  bool grouping = false;
  bool percent = false;
  int scale = 0;  // thousands dividers (commas just before the decimal point)
  int intPlaceholders = 0;
  int fracPlaceholders = 0;
};

// Quotes and backslashes are kept in the pieces because parseSection still has to read them; here
// they only shield a ";" from splitting. There is at least one piece, possibly empty, so
// sections[0] exists for the caller.
QStringList splitSections(const QString& pattern) {
  QStringList out;
  QString cur;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\' && i + 1 < pattern.size()) {
      cur += c;
      cur += pattern[++i];
    } else if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end + 1;
      cur += pattern.mid(i, stop - i);
      i = stop - 1;
    } else if (c == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

Section parseSection(const QString& pattern) {
  Section sec;
  // What a comma means depends on placeholders that may come after it, so its place is noted here
  // and judged once the whole section is read.
  std::vector<qsizetype> commas;  // token index where each comma stood
  bool inFraction = false;
  auto literal = [&](const QString& t) {
    if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal)
      sec.tokens.back().text += t;
    else
      sec.tokens.push_back({Token::Literal, QChar(), t});
  };
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'0' || c == u'#') {
      sec.tokens.push_back({Token::Digit, c, {}});
      (inFraction ? sec.fracPlaceholders : sec.intPlaceholders)++;
    } else if (c == u'.' && !inFraction) {
      // Only the first "." becomes the decimal point; a later one falls through to the literals.
      // Commas after the point are dropped.
      sec.tokens.push_back({Token::Point, QChar(), {}});
      inFraction = true;
    } else if (c == u',') {
      if (!inFraction) commas.push_back(qsizetype(sec.tokens.size()));
    } else if (c == u'%') {
      sec.percent = true;
      literal(QStringLiteral("%"));
    } else if (c == u'\\') {
      if (i + 1 < pattern.size()) literal(QString(pattern[++i]));
    } else if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      literal(pattern.mid(i + 1, stop - i - 1));
      i = stop;
    } else if (c == u'*') {
      // Fill mark: the next character fills the field; with no field width it shows once.
      if (i + 1 < pattern.size()) literal(QString(pattern[++i]));
    } else {
      literal(QString(c));
    }
  }
  // A comma with integer digit placeholders on both sides asks for grouping; commas after the
  // last integer placeholder divide by a thousand each.
  for (const qsizetype at : commas) {
    bool before = false, after = false;
    for (qsizetype t = 0; t < qsizetype(sec.tokens.size()); ++t) {
      const Token& tok = sec.tokens[size_t(t)];
      if (tok.kind == Token::Point) break;
      if (tok.kind == Token::Digit) (t < at ? before : after) = true;
    }
    if (before && after)
      sec.grouping = true;
    else if (before)
      ++sec.scale;
  }
  return sec;
}

// Scales the number, rounds it at the section's count of decimals and then walks the tokens,
// handing digits to the placeholders. 1234.5 with "#,##0.00" under the French profile gives "1234"
// and "50", written as 1 234,50 with a no-break space. The sign is left to NumberFormat.
QString formatSection(double absValue, const Section& sec) {
  const Profile& p = state();
  double x = absValue;
  if (sec.percent) x *= 100;
  for (int i = 0; i < sec.scale; ++i) x /= 1000;
  // Scaling comes before rounding, so the decimals shown are those of the percentage or of the
  // thousands, not of the raw value.
  const Decimal d = roundDecimal(toDecimal15(x), sec.fracPlaceholders, false);
  std::string intDigits, fracDigits;
  splitFixed(d, sec.fracPlaceholders, intDigits, fracDigits);

  // Integer digits: at least as many as the placeholders from the first "0" on.
  int minInt = 0;
  {
    // A "#" after the first "0" counts as well: "#,##0" asks for 4 - 3 = 1 digit and "0000" for 4,
    // so 7 is written 0007. With no "0" the minimum is 0 and a value below 1 has no integer digit.
    int k = 0;
    for (const Token& t : sec.tokens) {
      if (t.kind == Token::Point) break;
      if (t.kind != Token::Digit) continue;
      if (t.placeholder == u'0') {
        minInt = sec.intPlaceholders - k;
        break;
      }
      ++k;
    }
  }
  if (int(intDigits.size()) < minInt) intDigits.insert(0, size_t(minInt) - intDigits.size(), '0');

  // Fraction digits: trailing zeros under "#" placeholders are not written.
  int fracShown = sec.fracPlaceholders;
  {
    // Example: 1.5 with "0.0#" has fraction digits "50"; the last zero stands under "#" and goes,
    // leaving one digit. The zero under a "0" placeholder would stop the cut.
    std::vector<QChar> fracPh;
    bool inFrac = false;
    for (const Token& t : sec.tokens) {
      if (t.kind == Token::Point) inFrac = true;
      else if (inFrac && t.kind == Token::Digit) fracPh.push_back(t.placeholder);
    }
    while (fracShown > 0 && fracPh[size_t(fracShown) - 1] == u'#' &&
           fracDigits[size_t(fracShown) - 1] == '0')
      --fracShown;
  }

  QString out;
  const int len = int(intDigits.size());
  // The grouping character follows a digit when a multiple of three digits remains to its right:
  // in 1234567 it comes after the 1, with six left, and after the 4, with three left. It is
  // counted on the digits written, so zero padding is grouped too.
  auto emitDigit = [&](int idx) {
    out += QLatin1Char(intDigits[size_t(idx)]);
    const int fromRight = len - 1 - idx;
    if (sec.grouping && fromRight > 0 && fromRight % 3 == 0 && !p.grouping.isNull())
      out += p.grouping;
  };
  auto emitAllInt = [&]() {
    for (int idx = 0; idx < len; ++idx) emitDigit(idx);
  };
  int intK = 0, fracK = 0;
  bool inFrac = false;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case Token::Literal:
        out += t.text;
        break;
      case Token::Point:
        // A pattern such as ".00" has no placeholder to carry the integer digits, so they are
        // written in front of the separator: 12.5 gives "12,50" under the French profile.
        if (sec.intPlaceholders == 0) emitAllInt();
        // The separator is written even when every fraction digit was cut: 2 with "0.##" gives
        // "2," under the French profile.
        out += p.decimal;
        inFrac = true;
        break;
      case Token::Digit:
        if (inFrac) {
          // Placeholders past fracShown write nothing but are still counted, so fracK stays in
          // step with the tokens.
          if (fracK < fracShown) out += QLatin1Char(fracDigits[size_t(fracK)]);
          ++fracK;
        } else {
          // Placeholder k takes the digit at len - (n - k); the first one takes any overflow.
          const int idx = len - (sec.intPlaceholders - intK);
          // Example: 12345 with "00-00" has len 5 and n 4, so the first placeholder has idx 1 and
          // writes "12", the next ones "3", then "45" after the dash: 123-45. When the number is
          // short, idx is negative and the placeholder writes nothing.
          if (intK == 0) {
            for (int j = 0; j <= idx; ++j) emitDigit(j);
          } else if (idx >= 0) {
            emitDigit(idx);
          }
          ++intK;
        }
        break;
    }
  }
  return out;
}

}  // namespace

// The pattern is parsed once, in the constructor, so a NumberFormat kept for many values spares
// the parsing that format() repeats on each call. The separators are not stored: they are read
// from the current profile at each use.
struct NumberFormat::Parsed {
  bool empty = true;
  // Sections positive, negative and zero; the last two only when the pattern writes them.
  Section positive;
  std::optional<Section> negative, zero;
};

NumberFormat::NumberFormat(const QString& pattern) {
  auto p = std::make_shared<Parsed>();
  if (!pattern.isEmpty()) {
    p->empty = false;
    const QStringList sections = splitSections(pattern);
    p->positive = parseSection(sections[0]);
    // A section left empty, as the second in "0;;0", stays unset and the positive section serves
    // in its place. Sections after the third are ignored.
    if (sections.size() >= 2 && !sections[1].isEmpty()) p->negative = parseSection(sections[1]);
    if (sections.size() >= 3 && !sections[2].isEmpty()) p->zero = parseSection(sections[2]);
  }
  p_ = std::move(p);
}

QString NumberFormat::operator()(double value) const {
  if (p_->empty || !std::isfinite(value)) return numberToText(value);
  const Section* chosen = &p_->positive;
  // A minus sign is put in front when a negative value uses the positive section. A negative
  // section of its own writes whatever sign it wants, as in "0;(0)", where -5 gives (5).
  bool sign = value < 0;
  if (value < 0 && p_->negative) {
    chosen = &*p_->negative;
    sign = false;
  } else if (value == 0 && p_->zero) {
    // The section is chosen on the value before rounding: 0.001 takes the positive section even
    // where its pattern shows 0.
    chosen = &*p_->zero;
  }
  const QString body = formatSection(std::fabs(value), *chosen);
  return sign ? QLatin1Char('-') + body : body;
}

QString format(double value, const QString& pattern) { return NumberFormat(pattern)(value); }

// Example at no decimals: 2.5 gives 2 and 3.5 gives 4, while roundHalfAway gives 3 and 4, and -3
// for -2.5.
double roundHalfEven(double value, int decimals) { return roundOnDecimal(value, decimals, true); }
double roundHalfAway(double value, int decimals) { return roundOnDecimal(value, decimals, false); }

long long toWhole(double value) {
  const double r = roundHalfEven(value, 0);
  if (std::isnan(r)) return 0;
  // The constant is 2 to the power 63, the first value past the range of long long. Converting a
  // double outside that range is undefined in C++, so both ends are clamped before the cast.
  if (r >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

// ---- Dates --------------------------------------------------------------------------------------

namespace {

// Order of day, month and year in the profile's short date: e.g. "dmy" or "mdy".
QString dateOrder() {
  // The first appearance of each letter counts: "dd/MM/yyyy" gives "dmy" and "yyyy-MM-dd" gives
  // "ymd". toDate indexes three letters, so a short date that lacks one falls back to "dmy".
  QString order;
  for (const QChar c : state().shortDate) {
    const QChar l = c.toLower();
    if ((l == u'd' || l == u'm' || l == u'y') && !order.contains(l)) order += l;
  }
  return order.size() == 3 ? order : QStringLiteral("dmy");
}

QChar dateSeparator() {
  for (const QChar c : state().shortDate)
    if (!c.isLetter() && c != u'\'') return c;
  return u'/';
}

QString nameOf(const QStringList& full, const QStringList& shortNames, int index, bool abbreviated) {
  // A profile without a short name for this index gives the first three letters of the full name;
  // one without the full name gives an empty text rather than reading past the list.
  if (abbreviated) {
    if (index < shortNames.size()) return shortNames[index];
    return index < full.size() ? full[index].left(3) : QString();
  }
  return index < full.size() ? full[index] : QString();
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

std::optional<QDate> toDate(const QString& text) {
  const QString s = trimBlanks(text);
  // Starts with one empty part so that back() is valid for the first digit; each separator opens
  // the next part. Separators may be mixed, and a separator with no digits before it refuses the
  // text.
  std::vector<QString> parts(1);
  const QChar profileSep = dateSeparator();
  for (const QChar c : s) {
    if (c >= u'0' && c <= u'9') {
      parts.back() += c;
    } else if (c == u'/' || c == u'-' || c == u'.' || c == profileSep) {
      if (parts.back().isEmpty()) return std::nullopt;
      parts.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  // Day, month and year are all required. The last part is tested here because no separator
  // follows it to do so in the loop.
  if (parts.size() != 3 || parts[2].isEmpty()) return std::nullopt;
  for (const QString& part : parts)
    if (part.size() > 4) return std::nullopt;

  int day = 0, month = 0, year = 0;
  QString yearText;
  // More than two digits in front can only be a year, so "2024-03-05" is read as 5 March whatever
  // the profile's order is.
  if (parts[0].size() > 2) {  // ISO order: year first
    yearText = parts[0];
    month = parts[1].toInt();
    day = parts[2].toInt();
    if (parts[1].size() > 2 || parts[2].size() > 2) return std::nullopt;
  } else {
    // Otherwise the profile decides: "3/5/24" is 3 May 2024 under the French profile and 5 March
    // 2024 under the English one.
    const QString order = dateOrder();
    for (int i = 0; i < 3; ++i) {
      const QString& part = parts[size_t(i)];
      if (order[i] == u'y') {
        yearText = part;
      } else {
        if (part.size() > 2) return std::nullopt;
        (order[i] == u'd' ? day : month) = part.toInt();
      }
    }
  }
  year = yearText.toInt();
  // The window turns on how many digits were typed: "29" is 2029 and "30" is 1930. "0024" has four
  // digits, stays the year 24 and is refused below.
  if (yearText.size() <= 2) year += year < 30 ? 2000 : 1900;
  const QDate date(year, month, day);
  // QDate rejects days that do not exist, such as 30 February, so month lengths and leap years
  // need no test of their own.
  if (!date.isValid() || year < 100) return std::nullopt;
  return date;
}

bool isDate(const QString& text) { return toDate(text).has_value(); }

QString formatDate(const QDate& date, const QString& pattern) {
  if (!date.isValid()) return QString();
  const Profile& p = state();
  // The two names stand for the profile's own patterns and are expanded by one more call. Those
  // patterns must not in turn be these names or hold a run of five or more "d", or the calls would
  // never end.
  if (pattern.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
    return formatDate(date, p.shortDate);
  if (pattern.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
    return formatDate(date, p.longDate);

  QString out;
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = pattern[i];
    const QChar l = c.toLower();
    // A backslash writes the next character as it is; one at the very end of the pattern writes
    // nothing.
    if (c == u'\\') {
      if (i + 1 < n) out += pattern[i + 1];
      i += 2;
      continue;
    }
    // Quoted text is copied without looking for date letters, between either kind of quote. An
    // unclosed quote runs to the end of the pattern.
    if (c == u'"' || c == u'\'') {
      const qsizetype end = pattern.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? n : end;
      if (c == u'\'' && stop == i + 1) out += u'\'';  // '' is one quote
      out += pattern.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (c == u'/') {
      // The slash stands for the profile's separator: "dd/MM" gives 05-03 under a profile whose
      // short date is "yyyy-MM-dd". Quote it or put a backslash before it to write a real slash.
      out += dateSeparator();
      ++i;
      continue;
    }
    if (l != u'd' && l != u'm' && l != u'y') {
      out += c;
      ++i;
      continue;
    }
    // The length of a run of the same letter, in either case, picks the form; "M" and "m" both
    // mean the month, as no minutes are written here.
    qsizetype run = 1;
    while (i + run < n && pattern[i + run].toLower() == l) ++run;
    i += run;
    if (l == u'd') {
      // QDate counts the days from 1 for Monday, while the name lists start at 0.
      const int dow = date.dayOfWeek() - 1;
      switch (run) {
        case 1: out += QString::number(date.day()); break;
        case 2: out += twoDigits(date.day()); break;
        case 3: out += nameOf(p.dayNames, p.shortDayNames, dow, true); break;
        case 4: out += nameOf(p.dayNames, p.shortDayNames, dow, false); break;
        case 5: out += formatDate(date, p.shortDate); break;
        default: out += formatDate(date, p.longDate); break;
      }
    } else if (l == u'm') {
      const int m = date.month() - 1;
      switch (run) {
        case 1: out += QString::number(date.month()); break;
        case 2: out += twoDigits(date.month()); break;
        case 3: out += nameOf(p.monthNames, p.shortMonthNames, m, true); break;
        default: out += nameOf(p.monthNames, p.shortMonthNames, m, false); break;
      }
    } else {
      switch (run) {
        // A single "y" is the day of the year, from 1 to 366, and not a short year; three or more
        // give the year on four digits.
        case 1: out += QString::number(date.dayOfYear()); break;
        case 2: out += twoDigits(date.year() % 100); break;
        default: out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')); break;
      }
    }
  }
  return out;
}

QString dateToText(const QDate& date) { return formatDate(date, QStringLiteral("Short Date")); }

QDate today() {
  const QDate& fixed = todayOverride();
  return fixed.isValid() ? fixed : QDate::currentDate();
}

// With a fixed date the clock's time of day still runs, so only the date part is replaced.
QDateTime now() {
  const QDate& fixed = todayOverride();
  const QDateTime real = QDateTime::currentDateTime();
  return fixed.isValid() ? QDateTime(fixed, real.time()) : real;
}

// An invalid date, such as QDate(), lifts the fixed date and brings the real one back.
void setToday(const QDate& date) { todayOverride() = date; }

// ---- Like ---------------------------------------------------------------------------------------

namespace {

// ch is used by Char alone, ranges and negate by Set alone. Each range is a pair of UTF-16 units
// with both ends included; a single character is a range with equal ends.
struct LikeToken {
  enum Kind { Star, Any, Digit, Char, Set } kind;
  QChar ch;
  std::vector<std::pair<char16_t, char16_t>> ranges;
  bool negate = false;
};

// False when the pattern is malformed (unclosed "[", reversed range).
bool compileLike(const QString& pattern, std::vector<LikeToken>& out) {
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = pattern[i];
    if (c == u'*') {
      // Stars in a row match the same as one, so they are kept as one and like() has fewer places
      // to resume from.
      if (out.empty() || out.back().kind != LikeToken::Star) out.push_back({LikeToken::Star, {}, {}});
    } else if (c == u'?') {
      out.push_back({LikeToken::Any, {}, {}});
    } else if (c == u'#') {
      out.push_back({LikeToken::Digit, {}, {}});
    } else if (c == u'[') {
      // The first "]" closes the set, so that character cannot be listed in it. The other special
      // characters are plain inside brackets: "[*]" matches a star.
      const qsizetype close = pattern.indexOf(u']', i + 1);
      if (close < 0) return false;
      QString body = pattern.mid(i + 1, close - i - 1);
      i = close;
      if (body.isEmpty()) continue;  // "[]" matches the empty text
      LikeToken t{LikeToken::Set, {}, {}};
      // "!" negates only when something follows it; "[!]" matches an exclamation mark.
      if (body.size() > 1 && body[0] == u'!') {
        t.negate = true;
        body.remove(0, 1);
      }
      for (qsizetype k = 0; k < body.size(); ++k) {
        const char16_t lo = body[k].unicode();
        // A "-" makes a range only with a character on each side: in "[a-]" both the a and the
        // dash are single characters.
        if (k + 2 < body.size() && body[k + 1] == u'-') {
          const char16_t hi = body[k + 2].unicode();
          if (hi < lo) return false;
          t.ranges.push_back({lo, hi});
          k += 2;
        } else {
          t.ranges.push_back({lo, lo});
        }
      }
      out.push_back(std::move(t));
    } else {
      out.push_back({LikeToken::Char, c, {}});
    }
  }
  return true;
}

bool inRanges(const LikeToken& t, QChar c) {
  for (const auto& r : t.ranges)
    if (c.unicode() >= r.first && c.unicode() <= r.second) return true;
  return false;
}

bool matchOne(const LikeToken& t, QChar c, bool caseBlind) {
  switch (t.kind) {
    case LikeToken::Any: return true;
    case LikeToken::Digit: return c >= u'0' && c <= u'9';
    case LikeToken::Char:
      return c == t.ch || (caseBlind && c.toCaseFolded() == t.ch.toCaseFolded());
    case LikeToken::Set: {
      bool in = inRanges(t, c);
      // Both cases are tried because a range covers one of them: "b" against "[A-Z]" is found
      // through its upper case. The negation comes after, so "[!a]" refuses "A" as well when case
      // is ignored.
      if (!in && caseBlind) in = inRanges(t, c.toLower()) || inRanges(t, c.toUpper());
      return in != t.negate;
    }
    case LikeToken::Star: break;
  }
  return false;
}

}  // namespace

bool like(const QString& text, const QString& pattern, bool caseBlind) {
  std::vector<LikeToken> tokens;
  // A malformed pattern matches no text at all. The whole text has to match: "b" does not find the
  // b in "abc", "*b*" does.
  if (!compileLike(pattern, tokens)) return false;
  // Greedy match with backtracking to the last star.
  size_t ti = 0, pi = 0;
  // starP is the last star passed and starT the text position where what follows it is being
  // tried; npos means no star yet, so a mismatch is final.
  size_t starP = std::string::npos, starT = 0;
  const size_t tn = size_t(text.size()), pn = tokens.size();
  while (ti < tn) {
    if (pi < pn && tokens[pi].kind == LikeToken::Star) {
      starP = pi++;
      starT = ti;
    } else if (pi < pn && matchOne(tokens[pi], text[qsizetype(ti)], caseBlind)) {
      ++pi;
      ++ti;
    } else if (starP != std::string::npos) {
      // The star takes in one more character and the tokens after it are tried again. "abcbd"
      // against "*bd" fails at the c after the first b, then matches from the second. Going back
      // to the last star is enough, since the earlier ones already took the shortest text that
      // fits, and starT only grows, so the loop ends.
      pi = starP + 1;
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < pn && tokens[pi].kind == LikeToken::Star) ++pi;
  // The text is used up here, so the pattern must be too, apart from trailing stars, which match
  // nothing: "ab" matches "ab*" but not "ab?".
  return pi == pn;
}

}  // namespace platform::regional
