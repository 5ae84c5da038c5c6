// Windows-1252 <-> Unicode conversion with a fixed table, independent of the system's codecs.
#include "platform/cp1252.h"
#include "platform/cp1252_noms.h"
#include "platform/cp1252_utf16.h"

#include "platform/memoire.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform::cp1252 {
namespace {

// Unicode of the bytes 0x80-0x9F; the five unassigned bytes keep their own value (C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte of one UTF-16 unit, or -1 when the code page lacks it.
int byteOf(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

}  // namespace

bool sansPlace(char16_t u) { return u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n'; }

QString sansControles(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && !sansPlace(text[i].unicode())) ++i;
  if (i == text.size()) return text;
  QString out = text.left(i);
  for (; i < text.size(); ++i)
    if (!sansPlace(text[i].unicode())) out += text[i];
  return out;
}

namespace {

// The code page's byte for a letter and the accent that follows it apart (decomposed, as a Mac
// writes names), when the two compose into one letter the code page has ("e" + U+0301 is "é");
// -1 otherwise. Only such a pair is composed: a character whose canonical form is another one
// (U+037E is ";", U+212A is "K") is a character the code page lacks, never that other one.
int composeByte(char16_t letter, QStringView mark) {
  const QChar pair[3] = {QChar(letter), mark[0], mark.size() > 1 ? mark[1] : QChar()};
  const QString c =
      QString(pair, 1 + mark.size()).normalized(QString::NormalizationForm_C);
  return c.size() == 1 ? byteOf(c[0].unicode()) : -1;
}

// Letters a text in a European language may hold beyond the code page (Latin letters with other
// accents, accents apart from their letters, Greek, Cyrillic). Windows-1252 text seldom forms
// such UTF-8 (an upper-case accented letter straight followed by a sign of 0x80-0xBF, "Ä€"),
// unlike the letters of other scripts ("Ø½" would be Arabic).
bool lettreEuropeenne(char32_t u) {
  return (u >= 0x0100 && u <= 0x024F) || (u >= 0x0300 && u <= 0x04FF) ||
         (u >= 0x1E00 && u <= 0x1EFF);
}

// Writes text for a form of the code page's characters into out (Sortie: append(char16_t),
// last(), setLast(char16_t), size()), calling lost(character) for each character the form lacks,
// which becomes one '?'.
template <class Sortie, class Lost>
void encodeInto(QStringView text, Sortie& out, Lost&& lost) {
  const QChar* src = text.data();
  const qsizetype len = text.size();
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t u = src[i].unicode();
    if (u < 0x80) {
      out.append(u);
      continue;
    }
    if (byteOf(u) >= 0) {
      out.append(u);
      continue;
    }
    // One character, one '?': a pair of surrogates is one character outside the code page.
    const qsizetype w =
        QChar::isHighSurrogate(u) && i + 1 < len && QChar::isLowSurrogate(src[i + 1].unicode()) ? 2 : 1;
    const QStringView c = text.mid(i, w);
    const char32_t point = w == 2 ? QChar::surrogateToUcs4(u, src[i + 1].unicode()) : char32_t(u);
    i += w - 1;
    // An accent apart from its letter joins the letter written just before it, when the two are
    // one letter of the code page.
    if (out.size() > 0 && out.last() != u'?' && QChar::isMark(point)) {
      if (const int composed = composeByte(out.last(), c); composed >= 0) {
        const auto b = static_cast<unsigned char>(composed);
        out.setLast(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
        continue;
      }
    }
    out.append(u'?');
    lost(c);
  }
}

// Windows-1252 bytes written into a buffer with room for one byte a unit of the text.
struct OctetsCp1252 {
  char* dst;
  qsizetype n = 0;
  void append(char16_t u) { dst[n++] = char(u < 0x80 ? u : byteOf(u)); }
  char16_t last() const {
    const auto b = static_cast<unsigned char>(dst[n - 1]);
    return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
  }
  void setLast(char16_t u) { dst[n - 1] = char(byteOf(u)); }
  qsizetype size() const { return n; }
};

// Writes text in Windows-1252 into dst (room for text.size() bytes); returns the bytes written.
template <class Lost>
qsizetype encodeInto(QStringView text, char* dst, Lost&& lost) {
  OctetsCp1252 o{dst};
  encodeInto(text, o, lost);
  return o.n;
}

// True when text holds no character above ASCII that the code page lacks (nothing to compose).
bool representable(QStringView text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80 && byteOf(c.unicode()) < 0) return false;
  return true;
}

}  // namespace

QByteArray encode(const QString& text) {
  QByteArray out;
  encodeAppend(text, out);
  return out;
}

void encodeAppend(QStringView text, QByteArray& out) {
  const qsizetype debut = out.size();
  out.resize(debut + text.size());
  const qsizetype n = encodeInto(text, out.data() + debut, [](QStringView) {});
  out.truncate(debut + n);
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

QString decode(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  PagesLarges(dst, std::size_t(size) * sizeof(char16_t));
  const auto* src = reinterpret_cast<const unsigned char*>(data);
  // Runs of plain ASCII (most of a table file) are widened 16 bytes at a time.
  constexpr qsizetype kBloc = 16;
  qsizetype i = 0;
  while (i < size) {
    if (size - i >= kBloc) {
      unsigned char haut = 0;
      for (qsizetype k = 0; k < kBloc; ++k) haut |= src[i + k];
      if (haut < 0x80) {
        for (qsizetype k = 0; k < kBloc; ++k) dst[i + k] = char16_t(src[i + k]);
        i += kBloc;
        continue;
      }
    }
    const qsizetype fin = std::min(size, i + kBloc);
    for (; i < fin; ++i) {
      const unsigned char b = src[i];
      dst[i] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    }
  }
  return out;
}

bool isRepresentable(QStringView text) {
  if (representable(text)) return true;
  bool perte = false;
  QByteArray tampon(text.size(), Qt::Uninitialized);
  encodeInto(text, tampon.data(), [&](QStringView) { perte = true; });
  return !perte;
}

namespace {

// The length of the UTF-8 sequence at p (up to end), 0 when it is not a valid one: no overlong
// form, no surrogate, nothing above U+10FFFF.
int utf8Sequence(const unsigned char* p, const unsigned char* end) {
  const unsigned char b = p[0];
  int n;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (end - p < n || p[1] < lo || p[1] > hi) return 0;
  for (int k = 2; k < n; ++k)
    if ((p[k] & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

TextForm detectForm(const char* data, qsizetype size) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return {Encoding::Utf8, 3};
  if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) return {Encoding::Utf16LE, 2};
  if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF) return {Encoding::Utf16BE, 2};
  // Valid UTF-8 holding a multi-byte sequence is read as UTF-8: a file saved in UTF-8 (accented
  // letters, "€", "œ", "→", an emoji, a CJK name) always qualifies, and any byte anywhere that
  // cannot stand in UTF-8 where it stands makes the file Windows-1252. One pattern is
  // Windows-1252 as often as UTF-8: an upper-case accented letter followed by a sign of 0x80-0xBF
  // standing alone between plain ASCII (D8 BD, "Ø½", is also an Arabic letter). A file whose only
  // multi-byte sequences are such pairs, each of a character neither the code page nor the
  // European letters hold, keeps its Windows-1252 reading, which keeps every byte as it is; a run
  // of them (a word in Hebrew or Arabic) or any other sequence in the file makes it UTF-8.
  bool multibyte = false, sure = false;
  const unsigned char* finSequence = nullptr;  // where the last multi-byte sequence ended
  while (p < end) {
    // Plain ASCII, most of a table, eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (w & 0x8080808080808080ULL) break;
      p += 8;
    }
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const int n = utf8Sequence(p, end);
    if (n == 0) return {};
    multibyte = true;
    if (!sure) {
      if (n > 2) {
        sure = true;
      } else {
        const char16_t u = char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        const bool suit = p + n < end && p[n] >= 0x80;
        sure = byteOf(u) >= 0 || lettreEuropeenne(u) || finSequence == p || suit;
      }
    }
    p += n;
    finSequence = p;
  }
  return {multibyte && sure ? Encoding::Utf8 : Encoding::Cp1252, 0};
}

TextForm detectForm(const QByteArray& bytes) { return detectForm(bytes.constData(), bytes.size()); }

TextForm detectFormWithUnmarkedUtf16(const QByteArray& bytes) {
  const TextForm f = detectForm(bytes);
  const qsizetype n = bytes.size();
  if (f.skip > 0 || n < 2 || n % 2 != 0 || !bytes.contains('\0')) return f;
  // Text in UTF-16 has a NUL in every unit of a character below U+0100, always on the same side
  // of the unit, and never two: most of a table or settings file is such characters.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  qsizetype nulsPairs = 0, nulsImpairs = 0;
  for (qsizetype i = 0; i < n; i += 2) {
    if (p[i] == 0 && p[i + 1] == 0) return f;
    nulsPairs += p[i] == 0;
    nulsImpairs += p[i + 1] == 0;
  }
  const qsizetype unites = n / 2;
  if (nulsPairs == 0 && nulsImpairs * 2 >= unites) return {Encoding::Utf16LE, 0};
  if (nulsImpairs == 0 && nulsPairs * 2 >= unites) return {Encoding::Utf16BE, 0};
  return f;
}

namespace {

// The UTF-16 units of bytes (an odd last byte is left out), swapped from big-endian when asked.
QString fromUtf16(const char* data, qsizetype size, bool bigEndian) {
  const qsizetype n = size / 2;
  QString out(n, Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  const auto* src = reinterpret_cast<const unsigned char*>(data);
  for (qsizetype i = 0; i < n; ++i)
    dst[i] = bigEndian ? char16_t((src[2 * i] << 8) | src[2 * i + 1])
                       : char16_t(src[2 * i] | (src[2 * i + 1] << 8));
  return out;
}

}  // namespace

QString decodeText(const QByteArray& bytes, const TextForm& form) {
  const char* d = bytes.constData() + std::min(form.skip, bytes.size());
  const qsizetype n = bytes.size() - std::min(form.skip, bytes.size());
  switch (form.encoding) {
    case Encoding::Utf8:
      return QString::fromUtf8(d, n);
    case Encoding::Utf16LE:
      return fromUtf16(d, n, false);
    case Encoding::Utf16BE:
      return fromUtf16(d, n, true);
    case Encoding::Cp1252:
      break;
  }
  return decode(d, n);
}

QString decodeText(const QByteArray& bytes) { return decodeText(bytes, detectForm(bytes)); }

QByteArray encodeText(QStringView vue, const TextForm& form) {
  // The controls no reader takes are left out, in every form.
  QString propre;
  bool controles = false;
  for (const QChar c : vue)
    if (sansPlace(c.unicode())) {
      controles = true;
      break;
    }
  if (controles) propre = sansControles(vue.toString());
  const QStringView text = controles ? QStringView(propre) : vue;
  QByteArray out;
  switch (form.encoding) {
    case Encoding::Cp1252:
      encodeAppend(text, out);
      return out;
    case Encoding::Utf8:
      // With or without its mark, UTF-8 holds every character.
      if (form.skip > 0) out = "\xEF\xBB\xBF";
      out += text.toUtf8();
      return out;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      const bool be = form.encoding == Encoding::Utf16BE;
      // The byte-order mark only when the file had it.
      const qsizetype marque = form.skip > 0 ? 2 : 0;
      out.resize(marque + 2 * text.size());
      char* dst = out.data();
      if (marque) {
        dst[0] = be ? char(0xFE) : char(0xFF);
        dst[1] = be ? char(0xFF) : char(0xFE);
      }
      for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        dst[marque + 2 * i] = char(be ? u >> 8 : u & 0xFF);
        dst[marque + 1 + 2 * i] = char(be ? u & 0xFF : u >> 8);
      }
      return out;
    }
  }
  return out;
}

bool canEncode(QStringView text, const TextForm& form) {
  for (const QChar c : text)
    if (sansPlace(c.unicode())) return false;
  if (form.utf16() || form.utf8() || representable(text)) return true;
  return isRepresentable(text);
}

PreuveUtf8 preuveUtf8(QStringView text, QString* douteux) {
  PreuveUtf8 preuve = PreuveUtf8::Ascii;
  bool avantHaut = false;  // the last character written stands above ASCII
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      // A control left out of the file leaves its neighbours side by side.
      if (!sansPlace(u)) avantHaut = false;
      continue;
    }
    if (QChar::isSurrogate(u)) {
      // A pair is a four-byte sequence; a lone surrogate is written as no sequence of its own.
      if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
        return PreuveUtf8::Faite;
      avantHaut = false;
      continue;
    }
    // Three bytes or more, a character of the code page or a European letter, or two sequences
    // side by side (the next one is met here with avantHaut set): detectForm reads UTF-8.
    if (u >= 0x800 || byteOf(u) >= 0 || lettreEuropeenne(u) || avantHaut) return PreuveUtf8::Faite;
    preuve = PreuveUtf8::Douteuse;
    if (douteux && !douteux->contains(QChar(u))) *douteux += QChar(u);
    avantHaut = true;
  }
  return preuve;
}

TextForm formeQuiGarde(const TextForm& form, PreuveUtf8 preuve) {
  if (form.utf8() && form.skip == 0 && preuve == PreuveUtf8::Douteuse) return {Encoding::Utf8, 3};
  return form;
}

TextForm formeQuiGarde(QStringView text, const TextForm& form) {
  if (!form.utf8() || form.skip > 0) return form;
  return formeQuiGarde(form, preuveUtf8(text));
}

void addLost(QStringView text, const TextForm& form, QString& lost) {
  const auto note = [&](QStringView c) {
    // The line and paragraph separators are written as line breaks, never lost.
    if (c.size() == 1 && (c[0] == QChar(0x2028) || c[0] == QChar(0x2029))) return;
    if (!lost.contains(c)) lost += c;
  };
  for (qsizetype i = 0; i < text.size(); ++i)
    if (sansPlace(text[i].unicode())) note(text.mid(i, 1));
  if (form.utf16() || form.utf8() || representable(text)) return;
  QByteArray tampon(text.size(), Qt::Uninitialized);
  encodeInto(text, tampon.data(), note);
}

namespace {

// Characters whose look could be taken for another's, or that show nothing: their names.
struct NomCaractere {
  char32_t code;
  const char* nom;  // UTF-8
};
constexpr NomCaractere kNoms[] = {
    {0x0000, "caractère nul"},
    {0x037E, "point d'interrogation grec"},
    {0x0387, "point en chef grec"},
    {0x02BC, "apostrophe modificative"},
    {0x2000, "espace demi-cadratin"},
    {0x2001, "espace cadratin"},
    {0x2002, "espace demi-cadratin"},
    {0x2003, "espace cadratin"},
    {0x2004, "espace d'un tiers de cadratin"},
    {0x2005, "espace d'un quart de cadratin"},
    {0x2006, "espace d'un sixième de cadratin"},
    {0x2007, "espace tabulaire"},
    {0x2008, "espace ponctuation"},
    {0x2009, "espace fine"},
    {0x200A, "espace ultrafine"},
    {0x200B, "espace sans chasse"},
    {0x200C, "antiliant sans chasse"},
    {0x200D, "liant sans chasse"},
    {0x200E, "marque gauche à droite"},
    {0x200F, "marque droite à gauche"},
    {0x2010, "trait d'union"},
    {0x2011, "trait d'union insécable"},
    {0x2012, "tiret numérique"},
    {0x2015, "barre horizontale"},
    {0x2028, "séparateur de ligne"},
    {0x2029, "séparateur de paragraphe"},
    {0x202F, "espace fine insécable"},
    {0x2032, "prime"},
    {0x2044, "barre de fraction"},
    {0x205F, "espace moyenne mathématique"},
    {0x2060, "gluon de mots"},
    {0x2212, "signe moins"},
    {0x2126, "symbole ohm"},
    {0x212A, "symbole kelvin"},
    {0x212B, "symbole ångström"},
    {0x3000, "espace idéographique"},
    {0xFEFF, "espace insécable sans chasse"},
    {0xFF1B, "point-virgule pleine chasse"},
};

// The characters of lost, each by its name and code where nomsDesCaracteres names it, else as
// it is, followed by its code when Code (a character the fonts may not have shows as a box).
QString nommeCaracteres(const QString& lost, bool Code) {
  QStringList noms;
  for (qsizetype i = 0; i < lost.size(); ++i) {
    char32_t u = lost[i].unicode();
    qsizetype w = 1;
    if (QChar::isHighSurrogate(u) && i + 1 < lost.size() && lost[i + 1].isLowSurrogate()) {
      u = QChar::surrogateToUcs4(lost[i], lost[i + 1]);
      w = 2;
    }
    const QString code = QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    const char* nom = nullptr;
    for (const NomCaractere& n : kNoms)
      if (n.code == u) nom = n.nom;
    const QChar::Category c = QChar::category(u);
    QString texte;
    if (nom)
      texte = QString::fromUtf8(nom);
    else if (c == QChar::Other_Control)
      texte = QStringLiteral("caractère de contrôle");
    else if (c == QChar::Separator_Space)
      texte = QStringLiteral("espace");
    else if (c == QChar::Separator_Line || c == QChar::Separator_Paragraph)
      texte = QStringLiteral("séparateur");
    else if (c == QChar::Other_Format)
      texte = QStringLiteral("caractère invisible");
    else if (c == QChar::Mark_NonSpacing || c == QChar::Mark_Enclosing || c == QChar::Mark_SpacingCombining)
      texte = QStringLiteral("signe diacritique seul");
    if (texte.isEmpty() && Code)
      noms << lost.mid(i, w) + QStringLiteral(" (") + code + u')';
    else if (texte.isEmpty())
      noms << lost.mid(i, w);
    else
      noms << texte + QStringLiteral(" (") + code + u')';
    i += w - 1;
  }
  return noms.join(QStringLiteral(", "));
}

}  // namespace

QString nomsDesCaracteres(const QString& lost) { return nommeCaracteres(lost, false); }

QString effetDeLaPerte(const QString& lost) {
  bool retires = false, remplaces = false;
  for (const QChar c : lost) (sansPlace(c.unicode()) ? retires : remplaces) = true;
  if (retires && remplaces)
    return QStringLiteral("Les caractères de contrôle seront retirés, les autres remplacés par ?.");
  return retires ? QStringLiteral("Ils seront retirés.") : QStringLiteral("Ils seront remplacés par ?.");
}

QString avisMarqueUtf8(const QString& douteux) {
  return QStringLiteral("sans marque UTF-8, ces caractères y seraient relus comme d'autres : %1\r\n"
                        "Il sera enregistré en UTF-8 avec cette marque, qui les garde.")
      .arg(nommeCaracteres(douteux, true));
}

QByteArray asCp1252(const QByteArray& bytes, TextForm* form, bool* lossless) {
  const TextForm f = detectForm(bytes);
  if (form) *form = f;
  if (lossless) *lossless = true;
  if (f.encoding == Encoding::Cp1252) return bytes;
  const QString text = decodeText(bytes, f);
  if (lossless) *lossless = canEncode(text, TextForm{});
  return encode(text);
}

}  // namespace platform::cp1252
