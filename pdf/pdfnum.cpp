// Locale-free number texts of the PDF writer (see pdfnum.h). The common case (a value that is not
// close to a rounding half) is done with integer arithmetic; values near a half go through their
// 15-digit decimal form so that 1.005 rounds like the decimal number it stands for.
#include "pdf/pdfnum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pdfnum {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr uint64_t kIPow10[] = {1ull,      10ull,      100ull,      1000ull,      10000ull,
                                100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull};

// The 15 significant digits of |value| and its decimal exponent: |value| = d0.d1d2... x 10^exp.
struct Digits {
  char d[15];
  int exp = 0;
};

Digits digitsOf(double value) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, 14);
  Digits out;
  int n = 0;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && n < 15) out.d[n++] = *p;
  while (n < 15) out.d[n++] = '0';
  // The exponent is read by hand: the C library's conversions consult the process locale, which
  // another thread may be changing.
  if (p < res.ptr && *p == 'e') {
    ++p;
    const bool negative = p < res.ptr && *p == '-';
    if (p < res.ptr && (*p == '-' || *p == '+')) ++p;
    int e = 0;
    for (; p < res.ptr && *p >= '0' && *p <= '9'; ++p) e = e * 10 + (*p - '0');
    out.exp = negative ? -e : e;
  }
  return out;
}

// Writes v in decimal, at least minDigits digits, so that it ends at end; returns its start.
char* writeBackwards(char* end, uint64_t v, int minDigits = 1) {
  char* p = end;
  do {
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v);
  while (end - p < minDigits) *--p = '0';
  return p;
}

// Writes the scaled whole number n (the value times 10^decimals) with its decimal point.
char* writeScaled(char* dst, bool negative, uint64_t n, int decimals) {
  const bool sign = negative && n != 0;  // a result of zero has no sign
  char buf[kMaxFixed];
  char* end = buf + sizeof buf;
  char* p = end;
  if (decimals > 0) {
    p = writeBackwards(p, n % kIPow10[decimals], decimals);
    *--p = '.';
    n /= kIPow10[decimals];
  }
  p = writeBackwards(p, n);
  if (sign) *--p = '-';
  std::memcpy(dst, p, size_t(end - p));
  return dst + (end - p);
}

}  // namespace

char* writeFixed(char* dst, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  if (!std::isfinite(value)) value = 0;
  const bool negative = value < 0;
  const double a = std::fabs(value) * kPow10[decimals];
  if (a < 1e15) {
    const double whole = std::floor(a);
    const double frac = a - whole;
    const double tolerance = 1e-7 + a * 1e-13;
    if (std::fabs(frac - 0.5) > tolerance)
      return writeScaled(dst, negative, uint64_t(whole) + (frac > 0.5 ? 1 : 0), decimals);
  }
  // Close to a half (or very large): round the 15-digit decimal form half away from zero.
  const Digits dg = digitsOf(value);
  const int keep = dg.exp + decimals + 1;  // digits of the scaled whole part
  if (keep > 19) return nullptr;
  uint64_t n = 0;
  if (keep >= 15) {
    for (int i = 0; i < 15; ++i) n = n * 10 + uint64_t(dg.d[i] - '0');
    for (int i = 15; i < keep; ++i) n *= 10;
  } else if (keep >= 0) {
    for (int i = 0; i < keep; ++i) n = n * 10 + uint64_t(dg.d[i] - '0');
    if (dg.d[keep] >= '5') ++n;
  }
  return writeScaled(dst, negative, n, decimals);
}

char* writeInt(char* dst, long long value) {
  char buf[24];
  char* end = buf + sizeof buf;
  const uint64_t magnitude = value < 0 ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
  char* p = writeBackwards(end, magnitude);
  if (value < 0) *--p = '-';
  std::memcpy(dst, p, size_t(end - p));
  return dst + (end - p);
}

void append(QByteArray& out, double value, int decimals) {
  char buf[kMaxFixed];
  if (const char* end = writeFixed(buf, value, decimals)) {
    out.append(buf, end - buf);
    return;
  }
  char big[400];
  const auto res = std::to_chars(big, big + sizeof big, value, std::chars_format::fixed,
                                 decimals < 0 ? 0 : decimals > 9 ? 9 : decimals);
  out.append(big, res.ptr - big);
}

QByteArray fixed(double value, int decimals) {
  QByteArray out;
  append(out, value, decimals);
  return out;
}

void appendShortest(QByteArray& out, double value) {
  if (!std::isfinite(value) || value == 0) {
    out.append('0');
    return;
  }
  const Digits dg = digitsOf(value);
  int last = 14;
  while (last > 0 && dg.d[last] == '0') --last;
  if (value < 0) out.append('-');
  if (dg.exp < 0) {
    out.append("0.");
    for (int i = -1; i > dg.exp; --i) out.append('0');
    out.append(dg.d, last + 1);
    return;
  }
  for (int i = 0; i <= dg.exp; ++i) out.append(i <= last ? dg.d[i] : '0');
  if (last > dg.exp) {
    out.append('.');
    out.append(dg.d + dg.exp + 1, last - dg.exp);
  }
}

QByteArray shortest(double value) {
  QByteArray out;
  appendShortest(out, value);
  return out;
}

void appendInt(QByteArray& out, long long value) {
  char buf[24];
  out.append(buf, writeInt(buf, value) - buf);
}

Line& Line::num(double value, int decimals) {
  room(kMaxFixed);
  if (char* end = writeFixed(buf_ + n_, value, decimals)) {
    n_ = end - buf_;
    return *this;
  }
  flush();
  append(out_, value, decimals);
  return *this;
}

}  // namespace pdfnum
