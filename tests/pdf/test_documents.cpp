// Whole small documents byte for byte: text on two pages, lines and shapes, pictures and
// bookmarks, each compared with its expected file in tests/fixtures/pdf/. Every object of the
// file (information, page contents and their lengths, fonts, page tree, resources, pictures,
// pages, bookmarks, outline root, catalog), its markers, the offsets of the cross-reference
// table and the trailer are covered, so that a change of how objects are framed shows at once.
//
// The expected files hold the creation time as "hhmmss" (see withFixedTime). To look at what
// the writer produced after a change, run the test with BRIX_PDF_SAVE_ACTUAL set to a folder:
// each document is also written there under its expected file's name.
#include <QDir>
#include <QFile>

#include <functional>

#include "pdftest.h"

using pdftest::PdfTest;

namespace {

const QString kCmyk = QStringLiteral(BRIX_FIXTURES_DIR "/pdf/cmyk.jpg");

// The offset and a few lines around the first byte where two files differ.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected) {
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const qsizetype from = std::max<qsizetype>(0, at - 80);
  return "first difference at byte " + std::to_string(at) + "\n--- expected:\n" +
         expected.mid(from, 160).toStdString() + "\n--- actual:\n" +
         actual.mid(from, 160).toStdString();
}

}  // namespace

TEST_F(PdfTest, SmallDocumentsKeepTheirExactBytes) {
  struct Case {
    const char* expected;  // file name under tests/fixtures/pdf/
    std::function<void(kwfPDF&)> write;  // between PDFBeginDoc and PDFEndDoc
  };
  const std::vector<Case> cases = {
      {"texte.pdf",
       [](kwfPDF& p) {
         p.PDFSetFont(0, 12, 0);
         p.PDFTextOut(QStringLiteral("Facture n° 12 : 150,00 €"), 2, 3);
         p.PDFSetFont(2, 10, 3);  // underlined
         p.PDFTextOut(QStringLiteral("Conditions (voir au dos)"), 2, 4);
         p.PDFSetCellMargin(0);
         p.PDFSetBorder(1);
         p.PDFSetAlignement(2);
         p.PDFCell(QStringLiteral("Total TTC"), 2, 5, 6, 1);
         p.PDFLink(2, 7, QStringLiteral("Site"), QStringLiteral("http://exemple.fr/a(b)"));
         p.PDFEndPage();
         p.PDFNewPage();
         p.PDFSetRotation(30);
         p.PDFTextOut(QStringLiteral("Page 2"), 3, 3);
       }},
      {"traits.pdf",
       [](kwfPDF& p) {
         p.PDFSetLineColor(QStringLiteral("#ff0000"));
         p.PDFSetLineWidth(0.1);
         p.PDFDrawLineHor(1, 2, 10);
         p.PDFSetLineStyle(2);
         p.PDFDrawLineVer(1, 2, 5);
         p.PDFDrawLine(1, 2, 11, 7);
         p.PDFSetDrawColor(QVariantList{0, 128, 255});
         p.PDFSetDrawMode(2);
         p.PDFDrawRectangle(2, 8, 4, 2, QStringLiteral("http://exemple.fr"));
         p.PDFSetDrawMode(1);
         p.PDFDrawEllipse(8, 8, 4, 2);
         p.PDFDrawPolygon({1, 12, 5, 12, 3, 15});
         p.PDFEndPage();
         p.PDFOrientation(1);  // the second page lies in landscape
         p.PDFNewPage();
         p.PDFSetLineStyle(0);
         p.PDFDrawLine(1, 1, 20, 10);
       }},
      {"images.pdf",
       [](kwfPDF& p) {
         double w = 0, h = 0;
         p.PDFImage(kCmyk, 2, 3, w, h);
         double w2 = 4, h2 = 0;
         p.PDFImage(kCmyk, 8, 3, w2, h2, QStringLiteral("http://exemple.fr/image"));
         p.PDFTextOut(QStringLiteral("Logo"), 2, 10);
       }},
      {"signets.pdf",
       [](kwfPDF& p) {
         p.PDFSetBookmark(QStringLiteral("Facture"), 0, 2);
         p.PDFSetBookmark(QStringLiteral("Lignes"), 1, 5);
         p.PDFSetBookmark(QStringLiteral("Règlements — été"), 1, -1);
         p.PDFTextOut(QStringLiteral("Page 1"), 2, 2);
         p.PDFEndPage();
         p.PDFNewPage();
         p.PDFSetBookmark(QStringLiteral("Conditions"), 0, 3);
         p.PDFTextOut(QStringLiteral("Page 2"), 2, 3);
       }},
  };
  const QByteArray saveTo = qgetenv("BRIX_PDF_SAVE_ACTUAL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const QString file = path(QString::fromLatin1(c.expected));
    {
      kwfPDF pdf;
      pdf.PDFLoadAfm(pdftest::twoFontFolder(path("fonts")));
      pdf.PDFTitle(QStringLiteral("Brix — essai"));
      pdf.PDFAuthor(QStringLiteral("Dupré (SARL)"));
      pdf.PDFUseOutlines(true);
      pdf.PDFSetZoomMode(150);
      pdf.PDFSetLayoutMode(1);
      pdf.PDFSetViewerPreferences(61);
      pdf.PDFFileName(file);
      pdf.PDFBeginDoc();
      pdf.PDFSetFont(0, 10, 0);
      c.write(pdf);
      pdf.PDFEndDoc();
    }
    pdftest::checkWithTools(file);
    const QByteArray actual = pdftest::withFixedTime(testenv::readAll(file));
    if (!saveTo.isEmpty())
      testenv::writeAll(QString::fromLocal8Bit(saveTo) + "/" + c.expected, actual);
    const QByteArray expected =
        testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/pdf/") + c.expected);
    EXPECT_FALSE(expected.isEmpty()) << "the expected file is missing";
    EXPECT_TRUE(actual == expected) << firstDifference(actual, expected);
  }
}
