// Colours, lines and shapes: the operators each one appends to the page, the position it leaves,
// and the alignment property.
#include <QSize>

#include "pdftest.h"

using pdftest::PdfTest;

// Checks the PDF operators that colours, lines and shapes produce, and the state they leave in the
// writer. Colours and alignment are read back through getters on a writer with no open document.
// The shape tests draw inside the callback of drawPage or writeDoc, save the position or colour in
// outer variables while the writer exists, and compare the page content afterwards. That
// comparison covers the whole content stream, so an extra operator or a changed line break fails
// as well.
TEST_F(PdfTest, ColourSettersGiveTheirOperators) {
  // The kind selects the setter and getter pair. Text and draw colours give rg, the fill operator,
  // while line colours give RG, the stroke operator.
  enum Kind { Text, Line, Draw };
  struct Case {
    Kind kind;
    QVariant value;
    const char* op;
  };
  // Each component is a byte divided by 255: 128 gives 0.502. In a number the lowest byte is red,
  // so 0x203040 reads as red 0x40 (0.251), green 0x30 (0.188) and blue 0x20 (0.125).
  const std::vector<Case> cases = {
      {Text, QString("#FF8000"), "1.000 0.502 0.000 rg"},
      {Text, QString("#F00"), "0.000 0.000 0.000 rg"},  // "00#F00" is not hexadecimal: black
      {Text, QVariantList{255, 192, 203}, "1.000 0.753 0.796 rg"},
      {Text, QVariantList{1, 2}, "0.000 0.000 0.000 rg"},  // too short: black, no message
      {Text, QVariant::fromValue(QSize(1, 2)), "0.000 0.000 0.000 rg"},
      {Line, 255, "1.000 0.000 0.000 RG"},
      {Line, 0, "0.000 0.000 0.000 RG"},
      {Line, 255 * 65536, "0.000 0.000 1.000 RG"},
      {Line, 0x203040 + 0.9, "0.251 0.188 0.125 RG"},  // rounded down first
      {Draw, -300, "1.000 1.000 1.000 rg"},
      {Draw, -128, "0.004 0.000 0.000 rg"},  // -255..0: a shade of black
      {Draw, -16777216, "0.000 0.000 0.000 rg"},
      {Draw, QString("#0000ff"), "0.000 0.000 1.000 rg"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // A new writer for each case keeps a colour set by the previous one from hiding a setter that
    // did nothing.
    kwfPDF pdf;
    const Case& c = cases[i];
    if (c.kind == Text) {
      pdf.PDFSetTextColor(c.value);
      EXPECT_EQ(pdf.PDFGetTextColor(), c.op);
    } else if (c.kind == Line) {
      pdf.PDFSetLineColor(c.value);
      EXPECT_EQ(pdf.PDFGetLineColor(), c.op);
    } else {
      pdf.PDFSetDrawColor(c.value);
      EXPECT_EQ(pdf.PDFGetDrawColor(), c.op);
    }
  }
  // The line and draw colours report a bad value to the caller and keep their colour.
  kwfPDF pdf;
  // Red is set first so that a kept colour can be told from a reset to black.
  pdf.PDFSetLineColor(255);
  EXPECT_THROW(pdf.PDFSetLineColor(QString("#GG0000")), PDFError);
  EXPECT_EQ(pdf.PDFGetLineColor(), "1.000 0.000 0.000 RG");
  EXPECT_THROW(pdf.PDFSetDrawColor(QVariantList{1, 2}), PDFError);
  // No draw colour was ever accepted here, so this is the value a new writer starts with.
  EXPECT_EQ(pdf.PDFGetDrawColor(), "0 g");
}

TEST_F(PdfTest, LinesWriteTheirOperatorsAndMoveThePosition) {
  int x = 0, y = 0;
  QString drawColour;
  const QByteArray page = drawPage([&](kwfPDF& p) {
    p.PDFDrawLine(1, 1, 2, 2);
    EXPECT_EQ(p.PDFGetX(), 2);
    EXPECT_EQ(p.PDFGetY(), 2);
    p.PDFSetLineColor(255 * 65536);
    // The third argument is a length, not an end point: from x = 1 the line ends at 1 + 3 = 4, and
    // the vertical one below goes from y = 2 to 5.
    p.PDFDrawLineHor(1, 2, 3);
    drawColour = p.PDFGetDrawColor();
    x = p.PDFGetX();
    y = p.PDFGetY();
    p.PDFDrawLineVer(1, 2, 3);
    EXPECT_EQ(p.PDFGetX(), 1);
    EXPECT_EQ(p.PDFGetY(), 5);
  });
  // Positions are in centimetres from the top left, the output in points from the bottom left of
  // an A4 page: x = 1 gives 72 / 2.54 = 28.35 and y = 1 gives 841.89 - 28.35 = 813.54.
  EXPECT_EQ(page.toStdString(),
            "%DEBUT_LN/%\r\n\r\n28.35 813.54 m\r\n56.69 785.20 l\r\n0 G\r\n1.61 w S\r\n"
            "%FIN_LN/%\r\n"
            "%DEBUT_LNH/%\r\n\r\n28.35 785.20 m\r\n113.39 785.20 l\r\n0.000 0.000 1.000 RG\r\n"
            "1.61 w S\r\n%FIN_LNH/%\r\n"
            "%DEBUT_LNV/%\r\n\r\n28.35 785.20 m\r\n28.35 700.16 l\r\n0.000 0.000 1.000 RG\r\n"
            "1.61 w S\r\n%FIN_LNV/%\r\n");
  EXPECT_EQ(drawColour, "0.000 0.000 1.000 rg");  // the fill follows the line colour
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 2);
}

TEST_F(PdfTest, RectanglesPaintByDrawModeAndTurnTheTextWhite) {
  struct Case {
    int mode;
    const char* colours;
    const char* op;
  };
  // The mode decides both the painting operator and which colours are written: stroke alone, fill
  // alone, or fill and stroke with both colours.
  const std::vector<Case> cases = {
      {0, "0 G\r\n", "s"}, {1, "0 g\r\n", "f"}, {2, "0 g\r\n0 G\r\n", "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    QString textColour;
    int y = 0;
    const QByteArray page = drawPage([&](kwfPDF& p) {
      p.PDFSetDrawMode(c.mode);
      p.PDFDrawRectangle(1, 1, 2, 2);
      textColour = p.PDFGetTextColor();
      y = p.PDFGetY();
    });
    // The height is negative because the rectangle starts at its top corner and PDF ordinates grow
    // upwards.
    EXPECT_EQ(page.toStdString(), std::string("%DEBUT_RECT/%\r\n") + c.colours +
                                      "\r\n28.35 813.54 56.69 -56.69 re " + c.op +
                                      "\r\n1.61 w S\r\n%FIN_RECT/%\r\n");
    EXPECT_EQ(textColour, "1.000 1.000 1.000 rg");
    EXPECT_EQ(y, 3);
  }
}

TEST_F(PdfTest, EllipseIsFourBezierCurves) {
  int x = 0, y = 0;
  const QByteArray page = drawPage([&](kwfPDF& p) {
    p.PDFDrawEllipse(5, 5, 4, 0);  // a circle of diameter 4 centred at (7, 7)
    x = p.PDFGetX();
    y = p.PDFGetY();
  });
  // The path starts at the leftmost point and passes through the top, right and bottom. Control
  // points lie 0.55 of the radius away: 0.55 x 56.69 = 31.18, so 643.46 becomes 674.65.
  EXPECT_EQ(page.toStdString(),
            "0 G\r\n\r\n141.73 643.46 m\r\n"
            "141.73 674.65 167.24 700.16 198.43 700.16 c\r\n"
            "229.61 700.16 255.12 674.65 255.12 643.46 c\r\n"
            "255.12 612.28 229.61 586.77 198.43 586.77 c\r\n"
            "167.24 586.77 141.73 612.28 141.73 643.46 c\r\n"
            "1.61 w s\r\n");
  // The position left behind is that leftmost point, at half the height: 5 + 4 / 2 = 7 for y.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 7);
}

TEST_F(PdfTest, PolygonIsClosedAndNeedsPairs) {
  const QByteArray page = drawPage([](kwfPDF& p) {
    p.PDFSetDrawMode(1);
    // Coordinates come as a flat list of x, y pairs; the output draws a line back to the first
    // vertex before closing the path.
    p.PDFDrawPolygon({1, 1, 3, 1, 2, 3});
    // An odd count and an empty list are refused, and the comparison below shows that neither call
    // wrote to the page.
    EXPECT_THROW(p.PDFDrawPolygon({1, 1, 3}), PDFError);
    EXPECT_THROW(p.PDFDrawPolygon({}), PDFError);
  });
  EXPECT_EQ(page.toStdString(),
            "0 g\r\n%DEBUT_POLY/%\r\n\r\n28.35 813.54 m\r\n85.04 813.54 l\r\n56.69 756.85 l\r\n"
            "28.35 813.54 l\r\n1.61 w h f\r\n%FIN_POLY/%\r\n");
}

TEST_F(PdfTest, ShapeLinksBecomeAnnotations) {
  const QByteArray file = writeDoc([](kwfPDF& p) {
    p.PDFDrawRectangle(1, 1, 2, 2, "http://exemple.fr/(a)");
    p.PDFDrawEllipse(5, 5, 4, 2, "http://exemple.fr/e");
  });
  EXPECT_EQ(file.count("<</Type /Annot /Subtype /Link"), 2);
  // Parentheses delimit a PDF string, so those inside the address carry a backslash.
  EXPECT_TRUE(file.contains("/A <</S /URI /URI (http://exemple.fr/\\(a\\))>>>>\r\n"));
  // The closing bracket shows that the ellipse's link is last in the array, after the rectangle's.
  EXPECT_TRUE(file.contains("/A <</S /URI /URI (http://exemple.fr/e)>>>>\r\n]"));
  // A link on a shape needs a font for its (empty) text.
  writeDoc([](kwfPDF& p) { EXPECT_THROW(p.PDFDrawRectangle(1, 1, 2, 2, "x"), PDFError); }, false);
}

TEST_F(PdfTest, AlignmentNames) {
  // The value 3 has no name of its own and reads as "Left", which is also what a new writer
  // returns.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "Center"}, {1, "Left"}, {2, "Right"}, {3, "Left"}};
  for (const auto& [value, name] : cases) {
    kwfPDF pdf;
    pdf.PDFSetAlignement(value);
    EXPECT_EQ(pdf.PDFGetAlignement(), name) << value;
  }
  EXPECT_EQ(kwfPDF().PDFGetAlignement(), "Left");
}
