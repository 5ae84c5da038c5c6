// Windows-1252 <-> Unicode conversion with a fixed table, independent of the system's codecs.
#include "platform/cp1252.h"
#include "platform/cp1252_utf16.h"

#include "platform/memoire.h"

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

// Writes text in Windows-1252 into dst (room for text.size() bytes), calling lost(character)
// for each character the code page lacks, which becomes one '?'. Returns the bytes written.
template <class Lost>
qsizetype encodeInto(QStringView text, char* dst, Lost&& lost) {
  qsizetype n = 0;
  const QChar* src = text.data();
  const qsizetype len = text.size();
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t u = src[i].unicode();
    if (u < 0x80) {
      dst[n++] = char(u);
      continue;
    }
    const int b = byteOf(u);
    if (b >= 0) {
      dst[n++] = char(b);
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
    if (n > 0 && dst[n - 1] != '?' && QChar::isMark(point)) {
      const auto prev = static_cast<unsigned char>(dst[n - 1]);
      const char16_t letter = prev >= 0x80 && prev < 0xA0 ? kHigh[prev - 0x80] : char16_t(prev);
      if (const int composed = composeByte(letter, c); composed >= 0) {
        dst[n - 1] = char(composed);
        continue;
      }
    }
    dst[n++] = '?';
    lost(c);
  }
  return n;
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
  // Valid UTF-8 is read as UTF-8 only when each of its characters exists in Windows-1252: then
  // reading it either way loses nothing, and a file saved in UTF-8 (accented letters, "€", "œ")
  // always qualifies. Windows-1252 bytes that happen to form UTF-8 of another character (D8 BD,
  // "Ø½", is an Arabic letter in UTF-8) stay Windows-1252, and so does the file whenever a byte
  // anywhere cannot stand in UTF-8 where it stands.
  bool multibyte = false;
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
    // Four-byte sequences are characters beyond U+FFFF, none of which the code page has.
    if (n == 0 || n == 4) return {};
    const char16_t u = n == 2 ? char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F))
                              : char16_t(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    if (byteOf(u) < 0) return {};
    multibyte = true;
    p += n;
  }
  return {multibyte ? Encoding::Utf8 : Encoding::Cp1252, 0};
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

QByteArray encodeText(QStringView text, const TextForm& form) {
  QByteArray out;
  switch (form.encoding) {
    case Encoding::Cp1252:
      encodeAppend(text, out);
      return out;
    case Encoding::Utf8:
      if (form.skip > 0) {
        out = "\xEF\xBB\xBF";
        out += text.toUtf8();
      } else if (representable(text)) {
        out += text.toUtf8();
      } else {
        // Without its mark the file is read as UTF-8 only while it holds the code page's
        // characters: it is written as Windows-1252 would hold the text (accents apart from
        // their letters composed, a character the code page lacks as "?"), so that it reads
        // back as written.
        out += decode(encode(text.toString())).toUtf8();
      }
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
  return form.utf16() || (form.utf8() && form.skip > 0) || isRepresentable(text);
}

void addLost(QStringView text, const TextForm& form, QString& lost) {
  if (form.utf16() || (form.utf8() && form.skip > 0) || representable(text)) return;
  QByteArray tampon(text.size(), Qt::Uninitialized);
  encodeInto(text, tampon.data(), [&](QStringView c) {
    if (!lost.contains(c)) lost += c;
  });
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
