// kwfPDF: page setup and document settings: unit, page formats and orientation per page entry,
// margins, viewer settings, line style and draw mode, and the watermark.
#include <cmath>

#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Format {
  double width, height;
};
// The position in this table is the format number that PDFFormatPage accepts, so a new row goes at
// the end and the range test there has to grow with it. Sizes are upright, in points.
constexpr Format kFormats[] = {
    {595.28, 841.89},   // A4
    {841.89, 1190.55},  // A3
    {420.94, 595.28},   // A5
    {612, 792},         // Letter
    {612, 1008},        // Legal
};

}  // namespace

// ---- Page entries -------------------------------------------------------------------------------

// Grows the page-size entries to count; a new entry takes the size of the entry before it.
void kwfPDF::ensureEntries(int count) {
  while (int(TabPages.size()) < count) {
    // The new entry is a copy, so pages inherit size and orientation at the moment they are added.
    // With one A5 entry and a count of 3, two more A5 entries follow; changing the first one later
    // leaves them as they are.
    PageEntry next = TabPages.empty() ? PageEntry{595.28, 841.89, 'p', true} : TabPages.back();
    TabPages.push_back(next);
  }
}

// PageIndex counts from 1 and must be at least 1 here, since entry PageIndex - 1 is returned. The
// entry is created on demand, which is why even the plain size getters are not const.
kwfPDF::PageEntry& kwfPDF::currentEntry() {
  ensureEntries(PageIndex);
  return TabPages[size_t(PageIndex - 1)];
}

// Shapes and pictures read this height for each y they turn upwards. Operators already written
// keep the old height, so the page size has to be settled before anything is drawn on the page.
double kwfPDF::pageHeight() { return currentEntry().height; }
double kwfPDF::pageWidth() { return currentEntry().width; }

// ---- Units and formats --------------------------------------------------------------------

void kwfPDF::PDFSetUnit(int unit) {
  switch (unit) {
    case 0: ScaleFactor = 1; break;
    case 1: ScaleFactor = 72 / 25.4; break;
    case 2: ScaleFactor = 72 / 2.54; break;
    default:
      message(QStringLiteral("Error in measurement unit - "),
              QStringLiteral("Incorrect Unit of Measure : %1.").arg(unit) + kCrLf +
                  QStringLiteral("Using centimeter "));
      ScaleFactor = 72 / 2.54;
  }
}

// The exact comparison of doubles works because PDFSetUnit stores the very same constant
// expressions. Change a factor in one method and it must change in the other, or the result is an
// empty text.
QString kwfPDF::PDFGetUnit() const {
  if (ScaleFactor == 1) return QStringLiteral("pt");
  if (ScaleFactor == 72 / 25.4) return QStringLiteral("mm");
  if (ScaleFactor == 72 / 2.54) return QStringLiteral("cm");
  return {};
}

// Only the current page's entry changes, and its orientation letter is left alone. Choose the
// format before calling PDFOrientation: a format set afterwards overwrites the swapped width and
// height.
void kwfPDF::PDFFormatPage(const QVariant& format) {
  PageEntry& entry = currentEntry();
  const Format a4 = kFormats[0];
  if (format.typeId() == QMetaType::Int) {
    const int n = format.toInt();
    if (n >= 0 && n <= 4) {
      entry.width = kFormats[n].width;
      entry.height = kFormats[n].height;
      return;
    }
    message(QStringLiteral("Format Page - "),
            QStringLiteral("Format page set incorrectly : %1.").arg(n) + kCrLf +
                QStringLiteral("Format page set to A4."));
    entry.width = a4.width;
    entry.height = a4.height;
    return;
  }
  // An array of two Doubles: width and height in points.
  QList<double> sizes;
  bool isArray = false;
  if (format.typeId() == qMetaTypeId<QList<double>>()) {
    sizes = format.value<QList<double>>();
    isArray = true;
  } else if (format.typeId() == QMetaType::QVariantList) {
    isArray = true;
    for (const QVariant& v : format.toList()) {
      // A single element of another type refuses the whole list: 612.0 and 792.0 pass, the
      // integers 612 and 792 end in the message and A4.
      if (v.typeId() != QMetaType::Double) {
        isArray = false;
        break;
      }
      sizes.append(v.toDouble());
    }
  }
  // Finiteness is tested as well as the range, so an infinite or NaN size falls back to A4, as do
  // zero and negative ones. Elements after the second are ignored.
  const auto pageSize = [](double v) { return std::isfinite(v) && v > 0 && v <= kMaxNumber; };
  if (isArray && sizes.size() >= 2 && pageSize(sizes[0]) && pageSize(sizes[1])) {
    entry.width = sizes[0];
    entry.height = sizes[1];
    return;
  }
  message(QStringLiteral("Format Page - "),
          QStringLiteral("Format page set incorrectly : %1.").arg(format.toString()) + kCrLf +
              QStringLiteral("Format page set to A4"));
  entry.width = a4.width;
  entry.height = a4.height;
}

void kwfPDF::PDFOrientation(int orientation) {
  PageEntry& entry = currentEntry();
  // Both orientations store whole points: A4 at 595.28 by 841.89 becomes 595 by 842 upright, or
  // 842 by 595 in landscape.
  const double w = std::nearbyint(entry.width);
  const double h = std::nearbyint(entry.height);
  if (orientation == 0) {
    entry.width = h;
    entry.height = w;
    entry.orientation = 'l';
    return;
  }
  if (orientation != 1)
    message(QStringLiteral("Error in orientation - "),
            QStringLiteral("Orientation set incorrectly: %1.").arg(orientation) + kCrLf +
                QStringLiteral("Orientation set to portrait."));
  entry.width = w;
  entry.height = h;
  entry.orientation = 'p';
}

// The size is in points whatever unit is set; ScaleFactor is not applied.
void kwfPDF::PDFPageWidth(double width) { currentEntry().width = checkedNumber(width, "la largeur de page"); }
double kwfPDF::PDFGetPageWidth() { return currentEntry().width; }
void kwfPDF::PDFPageHeight(double height) {
  currentEntry().height = checkedNumber(height, "la hauteur de page");
}
double kwfPDF::PDFGetPageHeight() { return currentEntry().height; }

// ---- Margins and position ------------------------------------------------------------------

void kwfPDF::PDFSetLeftMargin(double value) {
  LeftMargin = wholeNumber(checkedNumber(value, "la marge gauche"), "la marge gauche");
}
void kwfPDF::PDFSetTopMargin(double value) {
  TopMargin = wholeNumber(checkedNumber(value, "la marge haute"), "la marge haute");
}
void kwfPDF::PDFSetRightMargin(double value) {
  RightMargin = wholeNumber(checkedNumber(value, "la marge droite"), "la marge droite");
}
void kwfPDF::PDFSetBottomMargin(double value) {
  BottomMargin = wholeNumber(checkedNumber(value, "la marge basse"), "la marge basse");
}
void kwfPDF::PDFSetCellMargin(double value) {
  CellMargin = wholeNumber(checkedNumber(value, "la marge de cellule"), "la marge de cellule");
}
void kwfPDF::PDFSetLineWidth(double width) { LineWidth = checkedNumber(width, "l'épaisseur de trait"); }

void kwfPDF::PDFSetMargins(int left, int top, int right, int bottom) {
  LeftMargin = left;
  TopMargin = top;
  // -1 stands for "same as the opposite side": 10, 15, -1, -1 gives 10 left and right, 15 top and
  // bottom. A real margin of -1 therefore cannot be set for these two sides here.
  RightMargin = right == -1 ? left : right;
  BottomMargin = bottom == -1 ? top : bottom;
}

// PosX can hold a fraction, for instance after a line or a picture; the caller gets a whole
// number, so going back to this value may not restore the exact position.
int kwfPDF::PDFGetX() const { return wholeNumber(PosX, "PDFGetX"); }
int kwfPDF::PDFGetY() const { return wholeNumber(PosY, "PDFGetY"); }

// ---- Viewer settings --------------------------------------------------------------------------

void kwfPDF::PDFSetLayoutMode(int value) {
  if (value >= 0 && value <= 3) {
    LayoutMode = value;
    return;
  }
  message(QStringLiteral("Layout Mode - "),
          QStringLiteral("Layout incorrect : %1.").arg(value) + kCrLf +
              QStringLiteral("Layout will be set to simple single page."));
  LayoutMode = 0;
}

void kwfPDF::PDFSetViewerPreferences(int value) {
  ViewerPref = value;
  // The flag records that a value was given, which keeps a chosen 0 distinct from no choice.
  bViewerPref = true;
}

void kwfPDF::PDFWatermark(const QString& text) {
  WatermarkText = text;
  bWatermark = true;
}

// ---- Lines -------------------------------------------------------------------------------------

void kwfPDF::PDFSetLineStyle(int style) {
  static const std::vector<double> kFactors[] = {
      {}, {16, 8}, {8, 7, 2, 7}, {8, 4, 2, 4, 2, 4}};
  if (style < 0 || style > 3) {
    message(QStringLiteral("Line Style - "),
            QStringLiteral("Line style set incorrectly : %1.").arg(style) + kCrLf +
                QStringLiteral("Line style set to solid."));
    style = 0;
  }
  if (style == 0) {
    LineStyle = "[] 0 d";
    return;
  }
  // Dash lengths are fixed with the unit in force now; a later PDFSetUnit does not rescale them.
  // In millimetres style 1 gives 16 * 2.83 = 45.35 and 8 * 2.83 = 22.68, rounded down to "[45 22 ]
  // 0 d".
  QByteArray dash = "[";
  bool firstNumber = true;
  for (const double f : kFactors[style]) {
    if (!firstNumber) dash.append(' ');
    firstNumber = false;
    pdfnum::appendInt(dash, (long long)std::floor(ScaleFactor * f));
  }
  dash.append(" ] 0 d");
  LineStyle = dash;
}

// These texts are what paintOperator and shapeColourLines compare against: empty draws the
// outline, "D" fills, "DB" does both. A new mode needs a case in both, otherwise it is drawn as an
// outline.
void kwfPDF::PDFSetDrawMode(int mode) {
  switch (mode) {
    case 0: DrawMode.clear(); break;
    case 1: DrawMode = "D"; break;
    case 2: DrawMode = "DB"; break;
    default:
      message(QStringLiteral("Object Rectangle - "),
              QStringLiteral("Draw Mode set incorrectly : %1.").arg(mode) + kCrLf +
                  QStringLiteral("Draw mode set to normal"));
      DrawMode.clear();
  }
}

// ---- Watermark ---------------------------------------------------------------------------------

void kwfPDF::PDFRotatedText(double X, double Y, const QString& Text, int Angle) {
  PDFSetRotation(Angle);
  PDFTextOut(Text, X, Y);
  // The angle is put back to 0 so that text written afterwards is not turned too.
  PDFSetRotation(0);
}

// The watermark text in Helvetica-Bold 50 points, pink, at 45 degrees across the page. It leaves
// that font and colour current.
void kwfPDF::PDFDrawWatermark() {
  if (!bWatermark) return;
  PDFSetFont(0, 50, 2);
  // The list form takes red, green and blue separately, giving "1.000 0.753 0.796 rg" as the text
  // colour.
  PDFSetTextColor(QVariantList{255, 192, 203});
  QString font;
  const double w = PDFGetStringWidth(WatermarkText, font, 50);
  const double y = (std::sin(45.0) * w + pageHeight()) / 2.15;
  const double x = (pageWidth() - std::cos(45.0) * w) / 2.75;
  PDFRotatedText(x, y, WatermarkText, 45);
}
