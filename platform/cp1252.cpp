// Windows-1252 <-> Unicode conversion with a fixed table, independent of the system's codecs.
#include "platform/cp1252.h"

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

QByteArray encode(const QString& text) {
  QByteArray out;
  encodeAppend(text, out);
  return out;
}

void encodeAppend(QStringView text, QByteArray& out) {
  const qsizetype debut = out.size();
  out.resize(debut + text.size());
  char* dst = out.data() + debut;
  qsizetype n = 0;
  const QChar* src = text.data();
  const qsizetype len = text.size();
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t u = src[i].unicode();
    if (u < 0x80) {
      dst[n++] = char(u);
      continue;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < len && QChar::isLowSurrogate(src[i + 1].unicode())) {
      ++i;  // one character outside the code page, one '?'
      dst[n++] = '?';
      continue;
    }
    const int b = byteOf(u);
    dst[n++] = b < 0 ? '?' : char(b);
  }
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

bool isRepresentable(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80 && byteOf(c.unicode()) < 0) return false;
  return true;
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
  if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return {true, 3};
  // A Windows-1252 file whose accented letters happen to form valid UTF-8 (such as "Ã©" written
  // on purpose) is read as UTF-8: that needs two or more such letters in a row in each place,
  // which French text written by the program never has, while a file saved in UTF-8 always
  // reads so. Any byte out of place, anywhere, keeps the whole file Windows-1252.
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
    if (n == 0) return {false, 0};
    multibyte = true;
    p += n;
  }
  return {multibyte, 0};
}

TextForm detectForm(const QByteArray& bytes) { return detectForm(bytes.constData(), bytes.size()); }

QString decodeText(const QByteArray& bytes) {
  const TextForm f = detectForm(bytes);
  if (!f.utf8) return decode(bytes);
  return QString::fromUtf8(bytes.constData() + f.skip, bytes.size() - f.skip);
}

QByteArray asCp1252(const QByteArray& bytes) {
  const TextForm f = detectForm(bytes);
  if (!f.utf8) return bytes;
  return encode(QString::fromUtf8(bytes.constData() + f.skip, bytes.size() - f.skip));
}

}  // namespace platform::cp1252
