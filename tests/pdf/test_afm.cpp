// Font metrics: the generated AFM files of the 14 standard fonts, the reader's rules, the font
// list of a folder and the declared fonts of a file.
#include <QDir>
#include <QFile>

#include "pdftest.h"

using pdftest::PdfTest;

// Checks how metrics files turn into string widths and into the fonts a document declares. The
// first two tests measure text with PDFGetStringWidth, one against the generated files and the
// other mainly against tiny files written for each case. The last two write a document and search
// its bytes for the font objects. PDFLoadAfm comes before the measuring or the document, because
// the folder it is given supplies both the widths and the font list.
TEST_F(PdfTest, GeneratedMetricsGiveWindows1252Widths) {
  struct Case {
    const char* font;
    QString text;
    int size;
    double width;
  };
  // Widths are in thousandths of the font size, summed over the characters: "a a" in Helvetica at
  // size 10 is 5.56 + 2.78 + 5.56 = 13.9, and "Wi" in Courier is 2 x 600 x 10 / 1000 = 12.
  const std::vector<Case> cases = {
      {"Helvetica", "a a", 10, 13.9},
      {"Helvetica", "", 10, 0},
      {"Helvetica", "€", 10, 5.56},          // 0x80
      {"Helvetica", "œ", 10, 9.44},          // 0x9C
      {"Helvetica", "'`", 10, 1.91 + 3.33},  // quotesingle and grave at 0x27 and 0x60
      {"Helvetica", "é\u00A0", 10, 5.56 + 2.78},
      {"Helvetica-Bold", "a", 10, 5.56},
      {"Courier", "Wi", 10, 12},
      {"Courier-BoldOblique", "é", 20, 12},
      {"Times-Roman", "a", 10, 4.44},
      {"Times-BoldItalic", "W", 100, 88.9},
      {"Symbol", "a", 10, 6.31},       // alpha: the font's own codes
      {"ZapfDingbats", "a", 10, 7.89},
      {"Helvetica", "\u4E2D", 10, 5.56},  // outside the code page: measured as "?"
  };
  kwfPDF pdf;
  pdf.PDFLoadAfm(pdftest::fontsDir());
  for (const Case& c : cases) {
    QString font = c.font;
    // The tolerance absorbs the rounding of sums of decimal fractions such as 1.91 + 3.33.
    EXPECT_NEAR(pdf.PDFGetStringWidth(c.text, font, c.size), c.width, 1e-9)
        << c.font << " " << c.text.toStdString();
  }
  for (const char* name : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                           "Helvetica-BoldOblique", "Courier", "Courier-Bold", "Courier-Oblique",
                           "Courier-BoldOblique", "Times-Roman", "Times-Bold", "Times-Italic",
                           "Times-BoldItalic", "Symbol", "ZapfDingbats"}) {
    const QByteArray afm = testenv::readAll(pdftest::fontsDir() + "/" + name + ".afm");
    EXPECT_TRUE(afm.startsWith("StartFontMetrics")) << name;
    EXPECT_TRUE(afm.contains(QByteArray("\nFontName ") + name + "\n")) << name;
  }
  // An empty font name is the current font, given back in the caller's variable.
  pdf.PDFSetFont(2, 10, 2);
  QString font;
  // The width 5 is 500 thousandths at size 10, so it also shows that the bold face was measured:
  // the regular one gives 4.44.
  EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth("a", font, 10), 5);
  EXPECT_EQ(font, "Times-Bold");
}

// Each case is a whole metrics file measured at size 1000, where the result equals the sum of the
// glyph widths as read from the file.
TEST_F(PdfTest, MetricsReaderRules) {
  struct Case {
    const char* name;
    const char* afm;
    QString text;
    double width;  // at size 1000; -1: an error
  };
  // In "section" the width 700.9 counts as 700, hence 600 + 700 = 1300. A glyph after the end of
  // the section or after the first C -1 line adds nothing, which leaves 600. Code 255 lies above
  // the last one listed and measures 0, so that case gives 500 + 250 = 750.
  const std::vector<Case> cases = {
      {"section", "StartFontMetrics 4.1\nStartCharMetrics 2\nC 65 ; WX 600 ; N A ;\r\n"
                  "C 66 ; WX 700.9 ; N B ;\nEndCharMetrics\n", "AB", 1300},
      {"after the end", "StartCharMetrics 2\nC 65 ; WX 600 ; N A ;\nEndCharMetrics\n"
                        "C 66 ; WX 700 ; N B ;\n", "AB", 600},
      {"first unencoded glyph", "StartCharMetrics 3\nC 65 ; WX 600 ; N A ;\n"
                                "C -1 ; WX 500 ; N x ;\nC 66 ; WX 700 ; N B ;\n", "AB", 600},
      {"above the last code", "StartCharMetrics 2\nC 32 ; WX 250 ; N space ;\n"
                              "C 251 ; WX 500 ; N u ;\n", "\u00FF\u00FB ", 750},
      {"codes out of order", "StartCharMetrics 2\nC 100 ; WX 600 ; N d ;\n"
                             "C 50 ; WX 700 ; N two ;\n", "d2", 0},
      {"blank line", "StartCharMetrics 2\nC 65 ; WX 600 ; N A ;\n\nC 66 ; WX 700 ; N B ;\n",
       "AB", 1300},
      {"no section", "StartFontMetrics 4.1\nC 65 ; WX 600 ; N A ;\n", "A", 0},
      {"code above 255", "StartCharMetrics 1\nC 300 ; WX 600 ; N A ;\n", "A", -1},
      {"code 0", "StartCharMetrics 1\nC 0 ; WX 600 ; N A ;\n", "A", -1},
      {"malformed", "StartCharMetrics 1\nC A ; WX 600 ; N A ;\n", "A", -1},
      {"no width", "StartCharMetrics 1\nC 65\n", "A", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT returns from the enclosing function, here the lambda, so the remaining cases
    // still run.
    [&] {
      testenv::TempDir dir;
      ASSERT_TRUE(testenv::writeAll(dir.file("Test.afm"), c.afm));
      kwfPDF pdf;
      pdf.PDFLoadAfm(dir.path());
      QString font = "Test";
      if (c.width < 0) {
        EXPECT_THROW(pdf.PDFGetStringWidth(c.text, font, 1000), PDFError);
      } else
        EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(c.text, font, 1000), c.width);
    }();
  }
  // A font without its file, and a character of code 0.
  kwfPDF pdf;
  QString missing = "Absente";
  EXPECT_THROW(pdf.PDFGetStringWidth("a", missing, 10), PDFError);
  QString helvetica = "Helvetica";
  // The string is built from a QChar because a "\0" literal would end at once and give an empty
  // string.
  EXPECT_THROW(pdf.PDFGetStringWidth(QString(QChar(0)), helvetica, 10), PDFError);
}

TEST_F(PdfTest, FontListOfAFolderBecomesTheDeclaredFonts) {
  const QString fonts = path("fonts");
  QDir().mkpath(fonts);
  // The files are created out of order on purpose for the check: they must come out sorted by
  // name, as F1 to F3, whatever the case of the extension.
  testenv::writeAll(fonts + "/zeta.AFM", "StartCharMetrics 0\n");
  testenv::writeAll(fonts + "/notes.afm.txt", "");
  testenv::writeAll(fonts + "/Alpha.afm", "StartCharMetrics 0\n");
  testenv::writeAll(fonts + "/readme.txt", "");
  QDir().mkpath(path("empty"));

  kwfPDF pdf;
  pdf.PDFLoadAfm(fonts);
  pdf.PDFLoadAfm(path("empty"));  // no AFM file there: the list stays
  EXPECT_THROW(pdf.PDFLoadAfm(path("absent")), PDFError);
  pdf.PDFFileName(path("fonts.pdf"));
  pdf.PDFBeginDoc();
  pdf.PDFEndDoc();
  const QByteArray file = testenv::readAll(path("fonts.pdf"));
  EXPECT_TRUE(file.contains("/Name /F1\r\n/BaseFont /Alpha\r\n"));
  // A name with ".afm" in the middle is listed too, and loses just its last suffix.
  EXPECT_TRUE(file.contains("/Name /F2\r\n/BaseFont /notes.afm\r\n"));
  EXPECT_TRUE(file.contains("/Name /F3\r\n/BaseFont /zeta\r\n"));
  // A fourth font would mean that readme.txt had entered the list.
  EXPECT_FALSE(file.contains("/F4"));
  pdftest::checkWithTools(path("fonts.pdf"));
}

TEST_F(PdfTest, SymbolicFontsHaveNoEncoding) {
  QString text;
  const QByteArray file = writeDoc(
      [](kwfPDF& p) {
        p.PDFSetFont(3, 12, 0);
        p.PDFTextOut("abg", 2, 2);
        p.PDFSetFont(2, 12, 0);
        p.PDFTextOut("Fin", 2, 4);
      },
      true, &text);
  // Twelve is the 14 standard fonts less Symbol and ZapfDingbats.
  EXPECT_EQ(file.count("/Encoding /WinAnsiEncoding"), 12);
  // The dictionary closes right after the font name, which leaves no room for an /Encoding entry.
  EXPECT_TRUE(file.contains("/BaseFont /Symbol\r\n>>"));
  EXPECT_TRUE(file.contains("/BaseFont /ZapfDingbats\r\n>>"));
  EXPECT_TRUE(text.contains("Fin"));
}
