// Fonts, text, rotated text, cells and links.
#include <QDir>
#include <QFile>

#include "pdftest.h"

using pdftest::PdfTest;

TEST_F(PdfTest, FontChoiceGivesTheStandardNames) {
  struct Case {
    int number, style;
    const char* name;
  };
  const std::vector<Case> cases = {
      {0, 0, "Helvetica"},           {0, 2, "Helvetica-Bold"},     {0, 1, "Helvetica-Oblique"},
      {0, 21, "Helvetica-BoldOblique"}, {1, 0, "Courier"},         {1, 12, "Courier-BoldOblique"},
      {1, 1, "Courier-Oblique"},     {2, 0, "Times-Roman"},        {2, 1, "Times-Italic"},
      {2, 2, "Times-Bold"},          {2, 12, "Times-BoldItalic"},  {3, 12, "Symbol"},
      {4, 2, "ZapfDingbats"}};
  for (const Case& c : cases) {
    kwfPDF pdf;
    pdf.PDFSetFont(c.number, 12, c.style);
    QString font;
    pdf.PDFGetStringWidth("x", font, 12);
    EXPECT_EQ(font, c.name) << c.number << " " << c.style;
    EXPECT_DOUBLE_EQ(pdf.PDFTextHeight(), 12 * 72 / 2.54);
  }
}

TEST_F(PdfTest, TextOutWritesEscapedTextAndMovesThePosition) {
  QString text;
  const QByteArray file = writeDoc(
      [](kwfPDF& p) {
        p.PDFTextOut("a(b)\\c", 2, 3);
        EXPECT_EQ(p.PDFGetX(), 3);  // 2 + 25.56 points in centimetres
        EXPECT_EQ(p.PDFGetY(), 3);  // 3 + 10 points
        p.PDFTextOut("suite", 0, 0);  // at the current position
      },
      true, &text);
  EXPECT_EQ(pdftest::pageContent(file).toStdString(),
            "q 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n85.04 756.85 Td\r\n/F8 10.00 Tf\r\n"
            "(a\\(b\\)\\\\c) Tj\r\nET\r\nQ\r\n%FIN_TEXT/%\r\n"
            "q 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n110.60 746.85 Td\r\n/F8 10.00 Tf\r\n"
            "(suite) Tj\r\nET\r\nQ\r\n%FIN_TEXT/%\r\n");
  EXPECT_TRUE(text.contains("a(b)\\c"));
}

TEST_F(PdfTest, UnderlineAndRotationApplyToTheNextTextOnly) {
  const QByteArray page = drawPage([](kwfPDF& p) {
    p.PDFSetFont(0, 10, 3);
    p.PDFTextOut("ab", 2, 3);
    p.PDFTextOut("ab", 2, 4);
    p.PDFSetRotation(30);
    p.PDFTextOut("r", 2, 3);
    p.PDFTextOut("r", 2, 3);
  });
  EXPECT_EQ(page.count(" re f\r\n"), 1);
  EXPECT_TRUE(page.contains("(ab) Tj\r\nET\r\n85.00 754.96 11.12 -0.02 re f\r\nQ\r\n"));
  EXPECT_EQ(page.count(" Tm\r\n"), 1);
  EXPECT_TRUE(page.contains("BT\r\n0.86602 0.50000 -0.50000 0.86602 56.69 756.85 Tm\r\n"));
}

TEST_F(PdfTest, TextNeedsAChosenFontThatTheFileDeclares) {
  // No font chosen yet: refused, nothing written.
  const QByteArray page = drawPage(
      [](kwfPDF& p) {
        EXPECT_THROW(p.PDFTextOut("x", 2, 2), PDFError);
        EXPECT_THROW(p.PDFCell("x", 2, 2, 5, 1), PDFError);
        EXPECT_THROW(p.PDFLink(2, 2, "x", "http://e.fr"), PDFError);
      },
      false);
  EXPECT_TRUE(page.isEmpty());

  // A font whose metrics are not in the folder: refused, the file never names "/F0".
  QDir().mkpath(path("times"));
  QFile::copy(pdftest::fontsDir() + "/Times-Roman.afm", path("times/Times-Roman.afm"));
  const QString file = path("times.pdf");
  {
    kwfPDF pdf;
    pdf.PDFLoadAfm(path("times"));
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    pdf.PDFSetFont(0, 10, 0);
    EXPECT_THROW(pdf.PDFTextOut("x", 2, 2), PDFError);
    pdf.PDFSetFont(2, 10, 0);
    pdf.PDFTextOut("Times", 2, 2);
    pdf.PDFEndDoc();
  }
  const QByteArray bytes = testenv::readAll(file);
  EXPECT_FALSE(bytes.contains("/F0"));
  EXPECT_TRUE(bytes.contains("/F1 10.00 Tf"));
  EXPECT_TRUE(pdftest::checkWithTools(file).contains("Times"));

  // A character of code 0 cannot be measured: an error, nothing written.
  const QByteArray nul = drawPage([](kwfPDF& p) {
    EXPECT_THROW(p.PDFTextOut(QString("a") + QChar(0), 2, 2), PDFError);
    EXPECT_THROW(p.PDFCell(QString("a") + QChar(0), 2, 2, 5, 1), PDFError);
  });
  EXPECT_TRUE(nul.isEmpty());
}

TEST_F(PdfTest, CellWrapsAtSpacesAndFramesItsLines) {
  QString text;
  const QByteArray file = writeDoc(
      [](kwfPDF& p) {
        p.PDFSetUnit(0);
        p.PDFSetBorder(1);
        p.PDFCell("Bonjour le monde", 100, 100, 60, 12);
        EXPECT_EQ(p.PDFGetX(), 157);  // the last line, at X - cell margin
        EXPECT_EQ(p.PDFGetY(), 124);
      },
      true, &text);
  EXPECT_EQ(pdftest::pageContent(file).toStdString(),
            "%DEBUT_CELL/%\r\n"
            "0 G\r\n0 g\r\n0.06 w\r\n"
            "97.00 741.89 m 97.00 729.89 l S\r97.00 741.89 m 157.00 741.89 l S \r"
            "157.00 741.89 m 157.00 729.89 l S \r\r\n"
            "q 0 g \r\nBT\r\n/F8 10 Tf\r\n103.00 732.89 Td\r\n(Bonjour le) Tj\r\nET\r\nQ\r\n"
            "0 G\r\n0 g\r\n0.06 w\r\n"
            "97.00 729.89 m 97.00 717.89 l S\r157.00 729.89 m 157.00 717.89 l S \r"
            "97.00 717.89 m 157.00 717.89 l S \r\r\n"
            "q 0 g \r\nBT\r\n/F8 10 Tf\r\n103.00 720.89 Td\r\n(monde) Tj\r\nET\r\nQ\r\n"
            "%FIN_CELL/%\r\n");
  EXPECT_TRUE(text.contains("Bonjour le\nmonde"));
}

TEST_F(PdfTest, CellBordersByValue) {
  // Sides of a two-line cell at X 97 (100 less the cell margin), Y 100 and 112, 60 x 12 points.
  const QByteArray L1 = "97.00 741.89 m 97.00 729.89 l S\r", T1 = "97.00 741.89 m 157.00 741.89 l S \r",
                   R1 = "157.00 741.89 m 157.00 729.89 l S \r",
                   L2 = "97.00 729.89 m 97.00 717.89 l S\r", R2 = "157.00 729.89 m 157.00 717.89 l S \r",
                   B2 = "97.00 717.89 m 157.00 717.89 l S \r";
  struct Case {
    int border;
    QList<QByteArray> sideLines;  // the lines holding segments, in order
    int widthLines;
  };
  const std::vector<Case> cases = {
      {1, {L1 + T1 + R1, L2 + R2 + B2}, 2},
      {2345, {L1 + T1 + R1, L2 + R2 + B2}, 2},
      {23, {T1, B2}, 2},
      {45, {L1 + R1, L2 + R2}, 2},
      {6, {}, 2},
      {0, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    const QByteArray page = drawPage([&](kwfPDF& p) {
      p.PDFSetUnit(0);
      p.PDFSetBorder(c.border);
      p.PDFCell("Bonjour le monde", 100, 100, 60, 12);
    });
    QList<QByteArray> sideLines;
    for (const QByteArray& line : page.split('\n'))
      if (line.contains(" l S")) sideLines.append(line.chopped(1));
    EXPECT_EQ(sideLines, c.sideLines);
    EXPECT_EQ(page.count("0.06 w\r\n"), c.widthLines);
  }
  // Three lines framed by 1; the border holds for one cell only.
  const QByteArray page = drawPage([](kwfPDF& p) {
    p.PDFSetUnit(0);
    p.PDFSetBorder(1);
    p.PDFCell("un deux trois", 100, 100, 35, 12);
    p.PDFCell("seul", 100, 200, 60, 12);
  });
  QList<int> segments;
  for (const QByteArray& line : page.split('\n'))
    if (line.contains(" l S")) segments.append(int(line.count(" l S")));
  EXPECT_EQ(segments, (QList<int>{3, 2, 3}));
}

TEST_F(PdfTest, CellLineBreaksAndLongWords) {
  struct Case {
    const char* text;
    double width;
    QList<QByteArray> lines;  // "x text": x is the Td abscissa
  };
  const std::vector<Case> cases = {
      // A CR LF ends a line (written at X), the pair itself is not written.
      {"abc\r\ndef", 100, {"106.00 (abc)", "103.00 (def)"}},
      // A break at the very end adds no empty line.
      {"abc\r\n", 100, {"106.00 (abc)"}},
      // No space: the line ends before the character that does not fit.
      {"WWWWWW", 30, {"106.00 (WW)", "106.00 (WW)", "103.00 (WW)"}},
      // A character wider than the cell still makes its own line (the rest, empty, is the last).
      {"WW", 10, {"106.00 (W)", "106.00 (W)", "103.00 ()"}},
      {"", 30, {"103.00 ()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QByteArray page = drawPage([&](kwfPDF& p) {
      p.PDFSetUnit(0);
      p.PDFCell(c.text, 100, 100, c.width, 12);
    });
    QList<QByteArray> lines;
    QByteArray x;
    for (const QByteArray& line : page.split('\n')) {
      if (line.endsWith(" Td\r")) x = line.left(line.indexOf(' '));
      if (line.endsWith(" Tj\r")) lines.append(x + " " + line.left(line.size() - 4));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(PdfTest, CellAlignmentAndJustification) {
  struct Case {
    int alignment;
    const char* text;
    const char* expected;  // the lines from the alignment to the text position
  };
  const std::vector<Case> cases = {
      {0, "Hi", "146.00 782.89 Td"},  // (100 - 9) / 2 rounded to even: 46
      {2, "Hi", "188.00 782.89 Td"},  // 100 - 3 - 9
      {1, "Hi", "106.00 782.89 Td"},  // twice the cell margin
      {3, "a b", "80.100 Tw\r\n"},    // (100 - 2 x 3 - 13.9) / 1 space
      {3, "ab", "85.880 Tw\r\n"},     // no space: divided by 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QByteArray page = drawPage([&](kwfPDF& p) {
      p.PDFSetUnit(0);
      p.PDFSetAlignement(c.alignment);
      p.PDFCell(c.text, 103, 50, 100, 12);  // one line, at X 100
    });
    EXPECT_TRUE(page.contains(c.expected)) << page.toStdString();
    EXPECT_EQ(page.contains("0 Tw\r\n%FIN_CELL/%"), c.alignment == 3);
  }
}

TEST_F(PdfTest, LinksAreRecordedAsAnnotations) {
  QString text;
  const QByteArray file = writeDoc(
      [](kwfPDF& p) {
        p.PDFLink(2, 3, "Site (x)", "");           // the text is the target
        p.PDFLink(2, 5, "Ici", "http://e.fr/a\\b");  // a backslash is doubled
        p.PDFLink(2, 7, "", "");                    // no target: no action, dictionary closed
      },
      true, &text);
  EXPECT_TRUE(file.contains(
      "/Annots [<</Type /Annot /Subtype /Link /Rect [56.6929133858268 756.85062992126 "
      "935.433070866142 473.386062992126] /Border [0 0 0] /A <</S /URI /URI (Site \\(x\\))>>>>\r\n"));
  EXPECT_TRUE(file.contains("/A <</S /URI /URI (http://e.fr/a\\\\b)>>>>\r\n"));
  EXPECT_TRUE(file.contains("] /Border [0 0 0] >>\r\n]\r\n/Contents"));
  EXPECT_TRUE(text.contains("Site (x)"));
  EXPECT_TRUE(text.contains("Ici"));
  // The link text is underlined.
  EXPECT_EQ(pdftest::pageContent(file).count(" re f\r\n"), 3);
}

TEST_F(PdfTest, LinkTableBoundsAreErrors) {
  kwfPDF pdf;
  pdf.PDFFileName(path("links.pdf"));
  pdf.PDFBeginDoc();
  pdf.PDFSetFont(0, 8, 0);
  for (int i = 0; i < 1000; ++i) pdf.PDFLink(1, 1, "l", "http://e.fr");
  EXPECT_THROW(pdf.PDFLink(1, 1, "l", "http://e.fr"), PDFError);
  pdf.PDFEndPage();
  pdf.PDFNewPage();
  pdf.PDFLink(1, 1, "l", "http://e.fr");  // a new page has room again
  for (int page = 2; page < 1001; ++page) {
    pdf.PDFEndPage();
    pdf.PDFNewPage();
  }
  EXPECT_EQ(pdf.PDFPageNumber(), 1001);
  EXPECT_THROW(pdf.PDFLink(1, 1, "l", "http://e.fr"), PDFError);
  EXPECT_THROW(pdf.PDFDrawRectangle(1, 1, 2, 2, "http://e.fr"), PDFError);
  pdf.PDFEndDoc();
  const QByteArray file = testenv::readAll(path("links.pdf"));
  EXPECT_EQ(file.count("<</Type /Annot"), 1001);
  pdftest::checkWithTools(path("links.pdf"));
}
