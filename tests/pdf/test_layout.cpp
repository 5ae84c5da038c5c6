// Byte layout of whole files: objects, markers, cross-reference offsets, trailer, and the
// catalog's viewer settings.
#include <QDir>
#include <QFile>

#include "pdftest.h"

using pdftest::PdfTest;
using pdftest::withFixedTime;

namespace {

// Turns plain newlines into the CR LF that the PDF files use, so the text given must not hold
// carriage returns already. The offsets in the expected tables count both bytes.
QByteArray crlf(const char* text) { return QByteArray(text).replace("\n", "\r\n"); }

}  // namespace

TEST_F(PdfTest, OnePageFileHasTheExactLayout) {
  const QString fonts = pdftest::twoFontFolder(path("fonts"));
  const QString file = path("one.pdf");
  {
    kwfPDF pdf;
    pdf.PDFLoadAfm(fonts);
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    pdf.PDFEndDoc();
    EXPECT_EQ(pdf.PDFNbPage(), 1);
  }
  // Object 1 starts at 10, after the 8 characters of %PDF-1.3 and CR LF. The entry for object 6,
  // 480, is the place of the %DEBUT_OBJ/% line before it. The catalog at 811 takes 108 bytes,
  // which gives startxref 919. /Size 10 is nine objects plus entry 0. A character added or removed
  // moves every offset after it.
  const QByteArray expected = crlf(
      "%PDF-1.3\n"
      "1 0 obj\n<<\n/Producer ()\n/Author ()\n/CreationDate (D:20240315hhmmss)\n/Creator ()\n"
      "/Keywords ()\n/Subject ()\n/Title ()\n/ModDate ()\n>>\nendobj\n\n"
      "2 0 obj\n<< /Length 3 0 R\n >>\nstream\nendstream\nendobj\n\n"
      "3 0 obj\n0\nendobj\n\n"
      "4 0 obj\n<< /Type /Font\n/Subtype /Type1\n/Name /F1\n/BaseFont /Helvetica\n"
      "/Encoding /WinAnsiEncoding\n>>\nendobj\n\n"
      "5 0 obj\n<< /Type /Font\n/Subtype /Type1\n/Name /F2\n/BaseFont /Times-Roman\n"
      "/Encoding /WinAnsiEncoding\n>>\nendobj\n\n"
      "%DEBUT_OBJ/%\n6 0 obj\n<< /Type /Pages\n/Kids [\n8 0 R\n]\n/Count 1\n>>\nendobj\n\n"
      "7 0 obj\n<< /ProcSet [ /PDF /Text /ImageC]\n/XObject << \n>>\n/Font << \n/F1 4 0 R \n"
      "/F2 5 0 R \n>>\n>>\nendobj\n\n"
      "8 0 obj\n<< /Type /Page\n/Parent 6 0 R\n/MediaBox [ 0 0 595.28 841.89]\n"
      "/Resources 7 0 R\n/Contents 2 0 R\n>>\nendobj\n%FIN_OBJ/%\n\n"
      "9 0 obj\n<<\n/Type /Catalog\n/Pages 6 0 R\n/OpenAction [8 0 R /Fit]\n"
      "/PageLayout /SinglePage\n>>\nendobj\n\n"
      "xref\n0 10\n0000000000 65535 f\n"
      "0000000010 00000 n\n"
      "0000000161 00000 n\n"
      "0000000222 00000 n\n"
      "0000000244 00000 n\n"
      "0000000361 00000 n\n"
      "0000000480 00000 n\n"
      "0000000563 00000 n\n"
      "0000000678 00000 n\n"
      "0000000811 00000 n\n"
      "trailer\n<< /Size 10\n/Root 9 0 R\n/Info 1 0 R\n>>\nstartxref\n919\n\n"
      "%%EOF\n");
  // The time of day varies from run to run; hhmmss is as long as the six digits it stands for, so
  // the offsets still hold.
  const QByteArray actual = withFixedTime(testenv::readAll(file));
  EXPECT_EQ(actual.toStdString(), expected.toStdString());
  pdftest::checkWithTools(file);
}

TEST_F(PdfTest, TwoPageFileHasTheExactLayout) {
  const QString fonts = pdftest::twoFontFolder(path("fonts"));
  const QString file = path("two.pdf");
  {
    kwfPDF pdf;
    pdf.PDFLoadAfm(fonts);
    pdf.PDFTitle("Essai (2)");
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    pdf.PDFSetFont(0, 12, 0);
    // The left margin of 1 cm is added across, but nothing is added down: x becomes 3 cm = 85.04
    // points, and y is 841.89 - 85.04 = 756.85.
    pdf.PDFTextOut("Page 1", 2, 3);
    pdf.PDFEndPage();
    pdf.PDFNewPage();
    EXPECT_EQ(pdf.PDFGetX(), 1);  // back to the margins
    EXPECT_EQ(pdf.PDFGetY(), 1);
    // The open page is not counted yet; PDFEndDoc ends it and the count becomes 2.
    EXPECT_EQ(pdf.PDFNbPage(), 1);
    pdf.PDFEndDoc();
    EXPECT_EQ(pdf.PDFNbPage(), 2);
  }
  // Object 3 gives the length of the first page's stream: 91 bytes, line ends included. Page 2
  // holds only its %DEBUT_OBJ/% line, 12 characters and CR LF, hence 14. Each page has two objects
  // here, contents and length, so the fonts start at 6 and the page objects at 10, instead of 4
  // and 8 with one page.
  const QByteArray expected = crlf(
      "%PDF-1.3\n"
      "1 0 obj\n<<\n/Producer ()\n/Author ()\n/CreationDate (D:20240315hhmmss)\n/Creator ()\n"
      "/Keywords ()\n/Subject ()\n/Title (Essai \\(2\\))\n/ModDate ()\n>>\nendobj\n\n"
      "2 0 obj\n<< /Length 3 0 R\n >>\nstream\n"
      "q 0 g \n%DEBUT_TEXT/%\nBT\n85.04 756.85 Td\n/F1 12.00 Tf\n(Page 1) Tj\nET\nQ\n"
      "%FIN_TEXT/%\n"
      "endstream\nendobj\n%FIN_OBJ/%\n\n"
      "%DEBUT_OBJ/%\n3 0 obj\n91\nendobj\n%FIN_OBJ/%\n\n"
      "4 0 obj\n<< /Length 5 0 R\n >>\nstream\n%DEBUT_OBJ/%\nendstream\nendobj\n\n"
      "5 0 obj\n14\nendobj\n\n"
      "6 0 obj\n<< /Type /Font\n/Subtype /Type1\n/Name /F1\n/BaseFont /Helvetica\n"
      "/Encoding /WinAnsiEncoding\n>>\nendobj\n\n"
      "7 0 obj\n<< /Type /Font\n/Subtype /Type1\n/Name /F2\n/BaseFont /Times-Roman\n"
      "/Encoding /WinAnsiEncoding\n>>\nendobj\n\n"
      "%DEBUT_OBJ/%\n8 0 obj\n<< /Type /Pages\n/Kids [\n10 0 R\n11 0 R\n]\n/Count 2\n>>\n"
      "endobj\n\n"
      "9 0 obj\n<< /ProcSet [ /PDF /Text /ImageC]\n/XObject << \n>>\n/Font << \n/F1 6 0 R \n"
      "/F2 7 0 R \n>>\n>>\nendobj\n\n"
      "10 0 obj\n<< /Type /Page\n/Parent 8 0 R\n/MediaBox [ 0 0 595.28 841.89]\n"
      "/Resources 9 0 R\n/Contents 2 0 R\n>>\nendobj\n%FIN_OBJ/%\n\n"
      "11 0 obj\n<< /Type /Page\n/Parent 8 0 R\n/MediaBox [ 0 0 595.28 841.89]\n"
      "/Resources 9 0 R\n/Contents 4 0 R\n>>\nendobj\n%FIN_OBJ/%\n\n"
      "12 0 obj\n<<\n/Type /Catalog\n/Pages 8 0 R\n/OpenAction [10 0 R /Fit]\n"
      "/PageLayout /SinglePage\n>>\nendobj\n\n"
      "xref\n0 13\n0000000000 65535 f\n"
      "0000000010 00000 n\n"
      "0000000172 00000 n\n"
      "0000000336 00000 n\n"
      "0000000385 00000 n\n"
      "0000000460 00000 n\n"
      "0000000483 00000 n\n"
      "0000000600 00000 n\n"
      "0000000719 00000 n\n"
      "0000000811 00000 n\n"
      "0000000926 00000 n\n"
      "0000001060 00000 n\n"
      "0000001194 00000 n\n"
      "trailer\n<< /Size 13\n/Root 12 0 R\n/Info 1 0 R\n>>\nstartxref\n1304\n\n"
      "%%EOF\n");
  const QByteArray actual = withFixedTime(testenv::readAll(file));
  EXPECT_EQ(actual.toStdString(), expected.toStdString());
  // The tools must also find the page's words, not only accept the structure.
  EXPECT_TRUE(pdftest::checkWithTools(file).contains("Page 1"));
}

TEST_F(PdfTest, PageWithoutItsOwnFormatIsAnError) {
  const QString file = path("unfinished.pdf");
  kwfPDF pdf;
  pdf.PDFFileName(file);
  pdf.PDFBeginDoc();
  pdf.PDFNewPage();  // without PDFEndPage: page 2 has no page-size entry
  // The error comes from PDFEndDoc, not from PDFNewPage. The document reaches its file only at the
  // end, so this failure leaves none behind.
  EXPECT_THROW(pdf.PDFEndDoc(), PDFError);
  EXPECT_FALSE(QFile::exists(file));
}
