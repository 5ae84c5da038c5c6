// Reader of the character widths of an AFM (Adobe Font Metrics) file, as the PDF writer needs
// them: one width in thousandths of the font size per 8-bit character code.
#pragma once
#include <QString>

#include <array>

namespace afm {

// Widths by character code 1 to 255 (entry 0 unused); codes outside the range of the metrics
// section (its first and last code read) measure 0.
struct Widths {
  std::array<int, 256> width{};
};

// Reads the character-metrics section of the file: from the line after "StartCharMetrics" until
// a line holding "EndCharMetrics" or "-1 ;" (the first glyph without a code). Each line gives its
// code (after "C") and its width (after "WX", whole part). A file without "StartCharMetrics"
// gives all widths 0. Throws PDFError (kwfPDF.h) when the file cannot be read or is not a regular
// file, when a line of the section is malformed, when a code lies outside 1 to 255, or when a
// width is not a number of at most 100,000 thousandths.
Widths read(const QString& path);

}  // namespace afm
