/*
 * Folds a name by plain lowercasing when it is all ASCII, otherwise one code point at a time, with
 * surrogate pairs joined before folding and split again after.
 */
#include "platform/casefold.h"

namespace platform {

QString caseFolded(const QString& name) {
  bool ascii = true;
  for (const QChar c : name)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  // Within ASCII, lowercasing and case folding agree: "Ab" and "aB" both give "ab".
  if (ascii) return name.toLower();
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t c = name[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    // One code point folds to exactly one, so "ß" stays "ß" and never becomes "ss".
    const char32_t f = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(f)) {
      out += QChar(QChar::highSurrogate(f));
      out += QChar(QChar::lowSurrogate(f));
    } else {
      out += QChar(char16_t(f));
    }
  }
  return out;
}

}  // namespace platform
