// kwfPDF: colours, lines, rectangles, ellipses, polygons and the cell alignment. Every shape
// appends its operator lines to the current page's content; coordinates in user units become
// points (y turned upwards against the page height) with two decimals.
#include <cmath>
#include <limits>

#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct RGB {
  int r = 0, g = 0, b = 0;
};

// A colour number, red in the lowest byte. From -255 to 0 a shade of black; a number whose byte
// remainders are not all bytes (below -255) gives white.
RGB PDFSplitRGB(long long n) {
  if (n > 0 || n < -255) {
    const RGB c{int(n % 256), int((n / 256) % 256), int((n / 65536) % 256)};
    if (c.r < 0 || c.g < 0 || c.b < 0) return {255, 255, 255};
    return c;
  }
  return {int(std::nearbyint(-double(n) / 255)), 0, 0};
}

// "#rrggbb" (a shorter text is padded with zeros on the left); false when not hexadecimal.
bool PDFHexRGB(const QString& text, RGB& out) {
  const QString six = (QStringLiteral("000000") + text).right(6);
  bool ok1 = false, ok2 = false, ok3 = false;
  out.r = six.mid(0, 2).toInt(&ok1, 16);
  out.g = six.mid(2, 2).toInt(&ok2, 16);
  out.b = six.mid(4, 2).toInt(&ok3, 16);
  // toInt accepts a sign or blanks: only hexadecimal digits are a colour.
  for (const QChar ch : six)
    if (!ch.isDigit() && !QStringLiteral("abcdefABCDEF").contains(ch)) return false;
  return ok1 && ok2 && ok3;
}

}  // namespace

// ---- Colours -------------------------------------------------------------------------------------

QByteArray kwfPDF::PDFColorOp(int r, int g, int b, ColourKind kind) {
  QByteArray op;
  pdfnum::append(op, r / 255.0, 3);
  op.append(' ');
  pdfnum::append(op, g / 255.0, 3);
  op.append(' ');
  pdfnum::append(op, b / 255.0, 3);
  op.append(kind == ColourKind::Line ? " RG" : " rg");
  return op;
}

void kwfPDF::setColour(ColourKind kind, const QVariant& colour) {
  RGB c;
  bool ok = true;
  if (colour.typeId() == QMetaType::QVariantList) {
    const QVariantList parts = colour.toList();
    ok = parts.size() >= 3;
    int* out[] = {&c.r, &c.g, &c.b};
    for (int i = 0; ok && i < 3; ++i) {
      const double v = parts[i].toDouble(&ok);
      if (ok && (v < -32768.5 || v > 32767.5)) ok = false;
      if (ok) *out[i] = int(std::nearbyint(v));
    }
  } else if (colour.typeId() == QMetaType::QString) {
    const QString text = colour.toString();
    if (!text.startsWith(QLatin1Char('#'))) {
      switch (kind) {
        case ColourKind::Text:
          message(QStringLiteral("Text Color "),
                  QStringLiteral("Invalid HTMl color set") + text + QStringLiteral(".") + kCrLf +
                      QStringLiteral("Set color to  black."));
          break;
        case ColourKind::Line:
          message(QStringLiteral("Line Color - "),
                  QStringLiteral("Invalid line color set ") + text + QStringLiteral(".") + kCrLf +
                      QStringLiteral("Setting line color to black."));
          break;
        case ColourKind::Draw:
          message(QStringLiteral("Draw Color - "),
                  QStringLiteral("Invalid Draw Color set ") + text + QStringLiteral(".") + kCrLf +
                      QStringLiteral("Using black."));
          break;
      }
      c = RGB{};
    } else {
      ok = PDFHexRGB(text, c);
    }
  } else {
    const double v = colour.toDouble(&ok);
    if (ok && (!std::isfinite(v) || v < std::numeric_limits<int>::min() ||
               v >= double(std::numeric_limits<int>::max()) + 1))
      ok = false;
    if (ok) c = PDFSplitRGB((long long)std::floor(v));
  }

  if (!ok) {
    // The text colour falls back to black; the line and draw colours keep their value and the
    // caller gets the error.
    if (kind == ColourKind::Text) {
      TextColor = PDFColorOp(0, 0, 0, kind);
      return;
    }
    throw PDFError(QStringLiteral("Couleur incorrecte : %1").arg(colour.toString()));
  }
  const QByteArray op = PDFColorOp(c.r, c.g, c.b, kind);
  switch (kind) {
    case ColourKind::Text: TextColor = op; break;
    case ColourKind::Line: LineColor = op; break;
    case ColourKind::Draw: DrawColor = op; break;
  }
}

void kwfPDF::PDFSetTextColor(const QVariant& colour) { setColour(ColourKind::Text, colour); }
void kwfPDF::PDFSetLineColor(const QVariant& colour) { setColour(ColourKind::Line, colour); }
void kwfPDF::PDFSetDrawColor(const QVariant& colour) { setColour(ColourKind::Draw, colour); }

// ---- Coordinates ---------------------------------------------------------------------------------

// A point (x, y) in user units is written as x and the page height less y, both in points.
void kwfPDF::appendPoint(pdfnum::Line& out, double x, double y) {
  out.num(x * ScaleFactor) << ' ';
  out.num(pageHeight() - y * ScaleFactor);
}

void kwfPDF::PDFMoveTo(pdfnum::Line& out, double X, double Y) {
  appendPoint(out, X, Y);
  out.put(" m\r\n", 4);
}

void kwfPDF::PDFLineTo(pdfnum::Line& out, double X, double Y) {
  appendPoint(out, X, Y);
  out.put(" l\r\n", 4);
}

// The painting operator of the draw mode: fill, fill and outline, or outline.
const char* kwfPDF::paintOperator(bool rectangle) const {
  if (DrawMode == "D") return rectangle ? "f" : "h f";
  return DrawMode == "DB" ? "B" : "s";
}

// The colour lines of the draw mode: fill colour, outline colour, or both.
void kwfPDF::shapeColourLines(pdfnum::Line& out) {
  if (DrawMode == "D") {
    (out << DrawColor).eol();
  } else if (DrawMode == "DB") {
    (out << DrawColor).eol() << LineColor;
    out.eol();
  } else {
    (out << LineColor).eol();
  }
}

// The line width in points, then " w " and the painting operator (or "S").
void kwfPDF::widthLine(pdfnum::Line& out, const char* paint) {
  out.num(LineWidth * ScaleFactor) << " w " << paint;
  out.eol();
}

// ---- Lines ---------------------------------------------------------------------------------------

// One stroked segment between its markers: dash line, move, line-to, colour, width and stroke.
void kwfPDF::strokeSegment(const char* begin, const char* end, double X1, double Y1, double X2,
                           double Y2) {
  pdfnum::Line out(PageBuffer);
  (out << begin).eol() << LineStyle;
  out.eol();
  PDFMoveTo(out, X1, Y1);
  PDFLineTo(out, X2, Y2);
  (out << LineColor).eol();
  widthLine(out, "S");
  (out << end).eol();
}

// The fill colour follows the line colour ("0.000 0.000 1.000 RG" gives "... rg", "0 G" "0 g").
void kwfPDF::fillFromLineColour() {
  if (LineColor != FillSource) {  // worked out again only when the line colour changed
    FillSource = LineColor;
    FillOfLine = LineColor.endsWith("RG") ? LineColor.chopped(2) + "rg" : LineColor.chopped(1) + "g";
  }
  DrawColor = FillOfLine;
}

void kwfPDF::PDFDrawLineHor(double X, double Y, double Width) {
  requireDocument("PDFDrawLineHor");
  checkNumbers({X, Y, Width}, "PDFDrawLineHor");
  fillFromLineColour();
  strokeSegment("%DEBUT_LNH/%", "%FIN_LNH/%", X, Y, X + Width, Y);
  PosX = X + Width;
  PosY = Y;
}

void kwfPDF::PDFDrawLineVer(double X, double Y, double Height) {
  requireDocument("PDFDrawLineVer");
  checkNumbers({X, Y, Height}, "PDFDrawLineVer");
  fillFromLineColour();
  strokeSegment("%DEBUT_LNV/%", "%FIN_LNV/%", X, Y, X, Y + Height);
  PosX = X;
  PosY = Y + Height;
}

void kwfPDF::PDFDrawLine(double X1, double Y1, double X2, double Y2) {
  requireDocument("PDFDrawLine");
  checkNumbers({X1, Y1, X2, Y2}, "PDFDrawLine");
  strokeSegment("%DEBUT_LN/%", "%FIN_LN/%", X1, Y1, X2, Y2);
  PosX = std::max(X1, X2);
  PosY = std::max(Y1, Y2);
}

// ---- Shapes --------------------------------------------------------------------------------------

void kwfPDF::PDFDrawRectangle(double X, double Y, double Width, double Height,
                              const QString& Link) {
  requireDocument("PDFDrawRectangle");
  checkNumbers({X, Y, Width, Height}, "PDFDrawRectangle");
  if (!Link.isEmpty()) {  // the link writes an (empty) text: a font and room for it are needed
    fontResource();
    checkLinkRoom();
  }
  {
    pdfnum::Line out(PageBuffer);
    out << "%DEBUT_RECT/%\r\n";
    shapeColourLines(out);
    (out << LineStyle).eol();
    appendPoint(out, X, Y);
    out << ' ';
    out.num(Width * ScaleFactor) << ' ';
    out.num(-Height * ScaleFactor) << " re " << paintOperator(true);
    out.eol();
    // The width line follows the painted rectangle: it sets the width of the next shapes.
    widthLine(out, "S");
  }
  PDFSetTextColor(0xFFFFFF);
  LinkText = "LINK";
  LinkKind = QStringLiteral("RECTANGLE");
  LinkWidth = wholeNumber(Width, "PDFDrawRectangle");
  PDFLinkArea(Link, LinkKind, std::floor(X + 5), std::floor(Height / 2 + Y));
  PDFOutLine(PageBuffer, "%FIN_RECT/%");
  LinkKind.clear();
  PosX = X;
  PosY = Y + Height;
}

void kwfPDF::PDFDrawEllipse(double X, double Y, double Width, double Height,
                            const QString& Link) {
  requireDocument("PDFDrawEllipse");
  checkNumbers({X, Y, Width, Height}, "PDFDrawEllipse");
  if (!Link.isEmpty()) {
    fontResource();
    checkLinkRoom();
  }
  if (Height == 0) Height = Width;
  const double a = Width / 2, b = Height / 2;
  const double cx = X + a, cy = Y + b;
  const double ox = a * 11 / 20, oy = b * 11 / 20;  // Bezier factor 0.55
  {
    pdfnum::Line out(PageBuffer);
    shapeColourLines(out);
    (out << LineStyle).eol();
    PDFMoveTo(out, X, cy);
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
      appendPoint(out, x1, y1);
      out << ' ';
      appendPoint(out, x2, y2);
      out << ' ';
      appendPoint(out, x3, y3);
      out.put(" c\r\n", 4);
    };
    curve(X, cy - oy, cx - ox, Y, cx, Y);
    curve(cx + ox, Y, X + Width, cy - oy, X + Width, cy);
    curve(X + Width, cy + oy, cx + ox, Y + Height, cx, Y + Height);
    curve(cx - ox, Y + Height, X, cy + oy, X, cy);
    widthLine(out, paintOperator(false));
  }
  PDFSetTextColor(0xFFFFFF);
  LinkText = "LINK";
  LinkKind = QStringLiteral("ELLIPSE");
  PDFLinkArea(Link, LinkKind, std::floor(X - a), std::floor(cy - oy));
  LinkKind.clear();
  PosX = X;
  PosY = cy;
}

void kwfPDF::PDFDrawPolygon(const QList<double>& Points) {
  requireDocument("PDFDrawPolygon");
  for (const double p : Points) checkedNumber(p, "PDFDrawPolygon");
  if (Points.size() < 2 || Points.size() % 2 != 0)
    throw PDFError(QStringLiteral("Un polygone demande des paires de coordonnées x, y (%1 "
                                  "nombres donnés).")
                       .arg(Points.size()));
  pdfnum::Line out(PageBuffer);
  shapeColourLines(out);
  out << "%DEBUT_POLY/%\r\n" << LineStyle;
  out.eol();
  PDFMoveTo(out, Points[0], Points[1]);
  for (qsizetype i = 2; i + 1 < Points.size(); i += 2) PDFLineTo(out, Points[i], Points[i + 1]);
  PDFLineTo(out, Points[0], Points[1]);
  widthLine(out, paintOperator(false));
  out << "%FIN_POLY/%\r\n";
}

// ---- Alignment -----------------------------------------------------------------------------------

void kwfPDF::PDFSetAlignement(int value) {
  switch (value) {
    case 0: Alignment = "C"; break;
    case 1: Alignment = "L"; break;
    case 2: Alignment = "R"; break;
    case 3: Alignment = "FJ"; break;
    default:
      message(QStringLiteral("Alignment - "),
              QStringLiteral("Invalid alignment set. : %1.").arg(value) + kCrLf +
                  QStringLiteral("Using left alignment."));
      Alignment = "L";
  }
}

QString kwfPDF::PDFGetAlignement() const {
  if (Alignment == "C") return QStringLiteral("Center");
  if (Alignment == "R") return QStringLiteral("Right");
  return QStringLiteral("Left");
}
