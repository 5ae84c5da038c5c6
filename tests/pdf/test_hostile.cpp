// The PDF writer on hostile input: files that are not regular files, numbers out of range, a NUL
// in the output name, calls outside a document; and what viewers must show as typed (text
// strings outside Latin-1, CMYK pictures of Adobe programs).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <utility>
#include <sys/stat.h>

#include "pdftest.h"

using pdftest::PdfTest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// A FIFO under the name of a picture or of a metrics file is refused at once: reading it would
// wait for a writer forever.
TEST_F(PdfTest, OnlyRegularFilesAreRead) {
  const QString fifo = path("image.jpg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  writeDoc([&](kwfPDF& p) {
    double w = 0, h = 0;
    p.PDFImage(fifo, 1, 1, w, h);
  });
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "File Image is non JPEG\r\nCannot add image to PDF file.");

  QDir().mkpath(path("polices"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("polices/Test.afm")).constData(), 0600), 0);
  kwfPDF pdf;
  pdf.PDFLoadAfm(path("polices"));
  QString font = "Test";
  try {
    pdf.PDFGetStringWidth("A", font, 10);
    ADD_FAILURE() << "a FIFO was read as metrics";
  } catch (const PDFError& e) {
    EXPECT_TRUE(e.message().contains("fichier ordinaire")) << e.message().toStdString();
  }
}

// Widths that no font has are refused before they become whole numbers.
TEST_F(PdfTest, AbsurdMetricWidthsAreRefused) {
  for (const char* width : {"3e9", "nan", "inf", "-2147483649", "100001"}) {
    SCOPED_TRACE(width);
    [&] {
      testenv::TempDir d;
      ASSERT_TRUE(testenv::writeAll(d.file("Test.afm"),
                                    QByteArray("StartCharMetrics 1\nC 65 ; WX ") + width + " ; N A ;\n"));
      kwfPDF pdf;
      pdf.PDFLoadAfm(d.path());
      QString font = "Test";
      EXPECT_THROW(pdf.PDFGetStringWidth("A", font, 10), PDFError);
    }();
  }
}

// Sizes, margins, widths and places that are not finite or lie beyond any page are an error of
// the call; the document goes on and ends as a valid file.
struct AbsurdCase {
  const char* name;
  std::function<void(kwfPDF&)> call;
};
void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.name; }
class PdfAbsurdNumbers : public PdfTest, public ::testing::WithParamInterface<AbsurdCase> {};

TEST_P(PdfAbsurdNumbers, AreAnErrorAndTheDocumentEndsWhole) {
  // The place after the same text in a document without the absurd call.
  std::pair<int, int> attendu;
  writeDoc([&](kwfPDF& p) {
    p.PDFTextOut("Suite", 2, 3);
    attendu = {p.PDFGetX(), p.PDFGetY()};
  });
  const QByteArray file = writeDoc([&](kwfPDF& p) {
    const std::pair<int, int> avant{p.PDFGetX(), p.PDFGetY()};
    EXPECT_THROW(GetParam().call(p), PDFError);
    EXPECT_EQ((std::pair{p.PDFGetX(), p.PDFGetY()}), avant);  // the refused call moved nothing
    p.PDFTextOut("Suite", 2, 3);
    EXPECT_EQ(p.PDFGetLeftMargin(), 1);
    EXPECT_EQ((std::pair{p.PDFGetX(), p.PDFGetY()}), attendu);
  });
  EXPECT_TRUE(pdftest::pageContent(file).contains("(Suite) Tj"));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PdfAbsurdNumbers,
    ::testing::Values(
        AbsurdCase{"LeftMarginHuge", [](kwfPDF& p) { p.PDFSetLeftMargin(1e20); }},
        AbsurdCase{"TopMarginNaN", [](kwfPDF& p) { p.PDFSetTopMargin(kNaN); }},
        AbsurdCase{"RightMarginInfinite", [](kwfPDF& p) { p.PDFSetRightMargin(-kInf); }},
        AbsurdCase{"BottomMarginHuge", [](kwfPDF& p) { p.PDFSetBottomMargin(3e9); }},
        AbsurdCase{"CellMarginNaN", [](kwfPDF& p) { p.PDFSetCellMargin(kNaN); }},
        AbsurdCase{"PageWidthNaN", [](kwfPDF& p) { p.PDFPageWidth(kNaN); }},
        AbsurdCase{"PageHeightHuge", [](kwfPDF& p) { p.PDFPageHeight(1e20); }},
        AbsurdCase{"LineWidthInfinite", [](kwfPDF& p) { p.PDFSetLineWidth(kInf); }},
        AbsurdCase{"TextAtNaN", [](kwfPDF& p) { p.PDFTextOut("x", kNaN, 1); }},
        AbsurdCase{"CellHugeWidth", [](kwfPDF& p) { p.PDFCell("x", 1, 1, 1e20, 1); }},
        AbsurdCase{"LinkAtHugeX", [](kwfPDF& p) { p.PDFLink(1e20, 1, "x", "https://a.fr"); }},
        AbsurdCase{"LineToInfinity", [](kwfPDF& p) { p.PDFDrawLine(0, 0, kInf, 1); }},
        AbsurdCase{"RectangleNaN", [](kwfPDF& p) { p.PDFDrawRectangle(1, 1, kNaN, 1); }},
        AbsurdCase{"EllipseHuge", [](kwfPDF& p) { p.PDFDrawEllipse(1, 1, 1, -1e20); }},
        AbsurdCase{"PolygonNaN", [](kwfPDF& p) { p.PDFDrawPolygon({0, 0, 1, kNaN, 2, 2}); }},
        AbsurdCase{"ImageHugeWidth",
                   [](kwfPDF& p) {
                     double w = 1e20, h = 0;
                     p.PDFImage(QStringLiteral(BRIX_FIXTURES_DIR "/pdf/cmyk.jpg"), 1, 1, w, h);
                   }},
        AbsurdCase{"BookmarkAtNaN", [](kwfPDF& p) { p.PDFSetBookmark("x", 0, kNaN); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A page format given as two numbers that no page can have falls back to A4 with the message of
// a wrong format.
TEST_F(PdfTest, AbsurdPageFormatFallsBackToA4) {
  kwfPDF pdf;
  pdf.PDFFormatPage(QVariant::fromValue(QList<double>{kNaN, 1e20}));
  EXPECT_DOUBLE_EQ(pdf.PDFGetPageWidth(), 595.28);
  EXPECT_DOUBLE_EQ(pdf.PDFGetPageHeight(), 841.89);
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.startsWith("Format page set incorrectly"));
}

// A NUL in the output name would cut the name short and write another file.
TEST_F(PdfTest, NulInTheOutputNameIsRefused) {
  kwfPDF pdf;
  const QString name = path("facture") + QChar(0) + QStringLiteral(".pdf");
  EXPECT_THROW(pdf.PDFFileName(name), PDFError);
  EXPECT_THROW(pdf.PDFBeginDoc(), PDFError);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

// Drawing needs a document: before PDFBeginDoc and after PDFEndDoc every drawing call is an error.
struct OutsideCase {
  const char* name;
  std::function<void(kwfPDF&)> call;
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
class PdfOutsideADocument : public PdfTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PdfOutsideADocument, DrawingIsAnError) {
  kwfPDF pdf;
  pdf.PDFSetFont(0, 10, 0);
  EXPECT_THROW(GetParam().call(pdf), PDFError) << "before the document";
  pdf.PDFFileName(path("doc.pdf"));
  pdf.PDFBeginDoc();
  pdf.PDFEndDoc();
  EXPECT_THROW(GetParam().call(pdf), PDFError) << "after the document";
  takeMessages();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PdfOutsideADocument,
    ::testing::Values(
        OutsideCase{"TextOut", [](kwfPDF& p) { p.PDFTextOut("x", 1, 1); }},
        OutsideCase{"Cell", [](kwfPDF& p) { p.PDFCell("x", 1, 1, 2, 1); }},
        OutsideCase{"Link", [](kwfPDF& p) { p.PDFLink(1, 1, "x", "https://a.fr"); }},
        OutsideCase{"LineHor", [](kwfPDF& p) { p.PDFDrawLineHor(1, 1, 2); }},
        OutsideCase{"LineVer", [](kwfPDF& p) { p.PDFDrawLineVer(1, 1, 2); }},
        OutsideCase{"Line", [](kwfPDF& p) { p.PDFDrawLine(1, 1, 2, 2); }},
        OutsideCase{"Rectangle", [](kwfPDF& p) { p.PDFDrawRectangle(1, 1, 2, 2); }},
        OutsideCase{"Ellipse", [](kwfPDF& p) { p.PDFDrawEllipse(1, 1, 2, 2); }},
        OutsideCase{"Polygon", [](kwfPDF& p) { p.PDFDrawPolygon({0, 0, 1, 1, 2, 0}); }},
        OutsideCase{"Image",
                    [](kwfPDF& p) {
                      double w = 0, h = 0;
                      p.PDFImage(QStringLiteral(BRIX_FIXTURES_DIR "/pdf/cmyk.jpg"), 1, 1, w, h);
                    }},
        OutsideCase{"Bookmark", [](kwfPDF& p) { p.PDFSetBookmark("x", 0, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Information values and bookmark titles: ASCII and Latin-1 keep their bytes; a text holding any
// other character ("€", "œ", "—") is written in UTF-16 so that viewers show it as typed.
TEST_F(PdfTest, TextStringsShowAsTyped) {
  const QString file = path("textes.pdf");
  {
    kwfPDF pdf;
    pdf.PDFTitle("Facture 12 € — sœur");
    pdf.PDFAuthor("Café");
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    pdf.PDFSetBookmark("Œuvre", 0, 1);
    pdf.PDFSetBookmark("Entrée", 1, 2);
    pdf.PDFEndDoc();
  }
  const QByteArray bytes = testenv::readAll(file);
  EXPECT_TRUE(bytes.contains("/Title <FEFF0046006100630074007500720065002000310032002020AC0020201400200073015300750072>\r\n"));
  EXPECT_TRUE(bytes.contains("/Author (Caf\xE9)\r\n"));
  EXPECT_TRUE(bytes.contains("<</Title <FEFF01520075007600720065>\r\n"));
  EXPECT_TRUE(bytes.contains("<</Title (Entr\xE9""e)\r\n"));
  pdftest::checkWithTools(file);
  QProcess info;
  info.start("pdfinfo", {file});
  ASSERT_TRUE(info.waitForFinished());
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QRegularExpression("Title: +Facture 12 € — sœur\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("Author: +Café\n"))) << out.toStdString();
}

// Adobe programs store CMYK samples inverted and say so with their marker: the picture object
// then carries the /Decode array that turns them back; other pictures do not.
TEST_F(PdfTest, AdobeCmykPicturesAreDecodedInverted) {
  const QByteArray adobe = testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/pdf/cmyk.jpg"));
  ASSERT_TRUE(adobe.mid(2, 2) == QByteArray("\xFF\xEE", 2));
  QByteArray plain = adobe;
  plain.replace(6, 5, "Xdobe");  // the same picture without the marker's signature
  ASSERT_TRUE(testenv::writeAll(path("adobe.jpg"), adobe));
  ASSERT_TRUE(testenv::writeAll(path("plain.jpg"), plain));
  const QByteArray file = writeDoc([&](kwfPDF& p) {
    double w = 0, h = 0;
    p.PDFImage(path("adobe.jpg"), 1, 1, w, h);
    w = h = 0;
    p.PDFImage(path("plain.jpg"), 5, 1, w, h);
  });
  EXPECT_TRUE(pdftest::objectWith(file, "/Name /ImgJPEG1>>").contains("/Decode [1 0 1 0 1 0 1 0]\r\n"));
  EXPECT_FALSE(pdftest::objectWith(file, "/Name /ImgJPEG2>>").contains("/Decode"));
}
