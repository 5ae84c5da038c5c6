// kwfPDF: the checks shared by the calls (a document begun, numbers in range before any use or
// whole-number conversion) and the text strings of the document information and bookmarks.
#include <cmath>
#include <limits>

#include "pdf/kwfPDF.h"
#include "platform/cp1252.h"

void kwfPDF::requireDocument(const char* call) const {
  if (!bDocOpen)
    throw PDFError(QStringLiteral("%1 : aucun document PDF n'est commencé (PDFBeginDoc), ou il "
                                  "est déjà terminé (PDFEndDoc).")
                       .arg(QString::fromLatin1(call)));
}

// NaN and infinities fail the first test; the bound itself is allowed, so 1000000 passes and
// 1000000.5 throws. The value comes back unchanged, so the check can sit inside an expression.
double kwfPDF::checkedNumber(double value, const char* what) {
  if (!std::isfinite(value) || std::fabs(value) > kMaxNumber)
    throw PDFError(QStringLiteral("Valeur incorrecte pour %1 : %2 (attendu : un nombre entre -%3 "
                                  "et %3).")
                       .arg(QString::fromUtf8(what))
                       .arg(value)
                       .arg(kMaxNumber, 0, 'f', 0));
  return value;
}

// Stops at the first bad value; the message names the call, not which argument failed.
void kwfPDF::checkNumbers(std::initializer_list<double> values, const char* call) {
  for (const double v : values) checkedNumber(v, call);
}

namespace {
int whole(double rounded, double value, const char* what) {
  // The range is tested while the number is still a double, because converting an out-of-range
  // double to int is undefined behaviour.
  if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<int>::min()) ||
      rounded > double(std::numeric_limits<int>::max()))
    throw PDFError(QStringLiteral("Valeur hors des limites pour %1 : %2.")
                       .arg(QString::fromUtf8(what))
                       .arg(value));
  return int(rounded);
}
}  // namespace

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int kwfPDF::wholeNumber(double value, const char* what) {
  return whole(std::nearbyint(value), value, what);
}

// Differs from a plain cast below zero: -1.2 gives -2, not -1.
int kwfPDF::wholeFloor(double value, const char* what) {
  return whole(std::floor(value), value, what);
}

QByteArray kwfPDF::textString(const QString& text) {
  bool latin = true;
  // Codes 0x80 to 0x9F are control characters in Unicode but mostly printable ones in
  // Windows-1252, so they take the UTF-16 form.
  for (const QChar c : text)
    if ((c.unicode() >= 0x80 && c.unicode() < 0xA0) || c.unicode() > 0xFF) {
      latin = false;
      break;
    }
  if (latin) return '(' + escapeText(platform::cp1252::encode(text)) + ')';
  QByteArray out = "<FEFF";
  // One group of four digits per UTF-16 unit: U+20AC gives 20AC, and a character beyond U+FFFF
  // gives its two surrogates.
  for (const QChar c : text) out.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
  out.append('>');
  return out;
}
