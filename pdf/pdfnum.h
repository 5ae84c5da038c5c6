// Number texts of the PDF writer, and the line builder that composes content lines. Every number
// in a PDF file is written with "." as the decimal separator whatever the process locale, so
// nothing here goes through printf or QLocale.
#pragma once
#include <QByteArray>

#include <cstring>

namespace pdfnum {

// Appends value with exactly `decimals` decimals (0 to 9), no grouping: the value is first taken
// to 15 significant digits, then rounded half away from zero, as the "###0.00" pattern does
// (12.5 -> "12.50", -3.25 -> "-3.25", 1.005 -> "1.01"). A result of zero has no sign.
void append(QByteArray& out, double value, int decimals);
QByteArray fixed(double value, int decimals);

// Appends value in its shortest decimal form of at most 15 significant digits, without exponent
// and without trailing zeros (595.28, 612, 0.5, -12.25).
void appendShortest(QByteArray& out, double value);
QByteArray shortest(double value);

// Appends a whole number.
void appendInt(QByteArray& out, long long value);

// Writes value as append() does into dst, which has room for kMaxFixed characters; returns the
// end of the text, or nullptr (nothing written) for a number too large for that room.
constexpr int kMaxFixed = 40;
char* writeFixed(char* dst, double value, int decimals);
// Writes a whole number (at most 20 characters); returns the end.
char* writeInt(char* dst, long long value);

// Composes text in a local buffer and appends it to its target in large pieces: content lines
// are made of many short parts, and one append per part would dominate the writer's time.
// Everything written to the target while a Line is alive must go through it (or follow flush()).
class Line {
 public:
  explicit Line(QByteArray& out) : out_(out) {}
  ~Line() { flush(); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  Line& operator<<(char c) {
    room(1);
    buf_[n_++] = c;
    return *this;
  }
  Line& operator<<(const char* s) { return put(s, qsizetype(std::strlen(s))); }
  Line& operator<<(const QByteArray& s) { return put(s.constData(), s.size()); }
  Line& put(const char* s, qsizetype len) {
    if (len > kSize / 2) {
      flush();
      out_.append(s, len);
      return *this;
    }
    room(len);
    std::memcpy(buf_ + n_, s, size_t(len));
    n_ += len;
    return *this;
  }
  // A number with two (or the given) decimals.
  Line& num(double value, int decimals = 2);
  Line& whole(long long value) {
    room(24);
    n_ = writeInt(buf_ + n_, value) - buf_;
    return *this;
  }
  // End of line: CR LF.
  Line& eol() { return put("\r\n", 2); }
  void flush() {
    if (n_) out_.append(buf_, n_);
    n_ = 0;
  }

 private:
  static constexpr qsizetype kSize = 2048;
  void room(qsizetype len) {
    if (n_ + len > kSize) flush();
  }
  QByteArray& out_;
  char buf_[kSize];
  qsizetype n_ = 0;
};

}  // namespace pdfnum
