// Windows-1252 <-> Unicode conversion with a fixed table, independent of the system's codecs.
#include "platform/cp1252.h"

#include <algorithm>
#include <array>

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

}  // namespace platform::cp1252
