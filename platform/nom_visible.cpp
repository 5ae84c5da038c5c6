#include "platform/nom_visible.h"

namespace platform {

namespace {

// True when the code point c does not show itself: a format character, a line or paragraph
// separator, a lone surrogate half or a private noncharacter the system may treat as a control.
bool Invisible(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
      return true;
    default:
      return false;
  }
}

QString Visible(const QString& Texte, bool GardeLignes) {
  QString r;
  r.reserve(Texte.size());
  const qsizetype n = Texte.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = Texte.at(i).unicode();
    // A pair of surrogates is one character; a half alone is shown as such.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(Texte.at(i + 1).unicode())) {
      c = QChar::surrogateToUcs4(char16_t(c), Texte.at(i + 1).unicode());
      if (!Invisible(c)) {
        r.append(Texte.at(i)).append(Texte.at(i + 1));
        ++i;
        continue;
      }
      ++i;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      if (GardeLignes && (c == u'\r' || c == u'\n' || c == u'\t')) r.append(QChar(char16_t(c)));
      else if (c == u'\n') r.append(QLatin1String("\\n"));
      else if (c == u'\r') r.append(QLatin1String("\\r"));
      else if (c == u'\t') r.append(QLatin1String("\\t"));
      else r.append(QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0')));
      continue;
    }
    if (Invisible(c)) {
      r.append(QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
      continue;
    }
    r.append(QChar(char16_t(c)));
  }
  return r;
}

}  // namespace

QString NomVisible(const QString& Nom) { return Visible(Nom, false); }

QString TexteVisible(const QString& Texte) { return Visible(Texte, true); }

}  // namespace platform
