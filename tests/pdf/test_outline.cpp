// Bookmarks: the outline tree linked by levels, its objects, the catalog entry, and the levels
// refused.
#include <QDir>
#include <QFile>

#include "pdftest.h"

using pdftest::PdfTest;

namespace {

// In a one-page document with the Helvetica and Times-Roman metrics only, the page is object 8
// and the outline items start at 9.
QByteArray item(int n, const char* title, const char* links) {
  return QByteArray::number(n) + " 0 obj\r\n<</Title (" + title + ")\r\n" + links +
         "/Dest [8 0 R /XYZ 0 785.20 null]\r\n/Count 0>>\r\nendobj\r\n\r\n";
}

}  // namespace

TEST_F(PdfTest, BookmarksFormTheOutlineTree) {
  struct Case {
    std::vector<std::pair<const char*, int>> marks;
    QByteArray objects;  // from the first item to the catalog
  };
  const std::vector<Case> cases = {
      {{{"A", 0}, {"B", 0}},
       item(9, "A", "/Parent 11 0 R\r\n/Next 10 0 R\r\n") +
           item(10, "B", "/Parent 11 0 R\r\n/Prev 9 0 R\r\n") +
           "11 0 obj\r\n<</Type /Outlines /First 9 0 R\r\n/Last 10 0 R>>\r\nendobj\r\n\r\n"
           "12 0 obj"},
      {{{"A", 0}, {"A1", 1}, {"A2", 1}, {"B", 0}},
       item(9, "A", "/Parent 13 0 R\r\n/Next 12 0 R\r\n/First 10 0 R\r\n/Last 11 0 R\r\n") +
           item(10, "A1", "/Parent 9 0 R\r\n/Next 11 0 R\r\n") +
           item(11, "A2", "/Parent 9 0 R\r\n/Prev 10 0 R\r\n") +
           item(12, "B", "/Parent 13 0 R\r\n/Prev 9 0 R\r\n") +
           "13 0 obj\r\n<</Type /Outlines /First 9 0 R\r\n/Last 12 0 R>>\r\nendobj\r\n\r\n"
           "14 0 obj"},
      {{{"Seul (1) \\", 0}},
       item(9, "Seul \\(1\\) \\\\", "/Parent 10 0 R\r\n") +
           "10 0 obj\r\n<</Type /Outlines /First 9 0 R\r\n/Last 9 0 R>>\r\nendobj\r\n\r\n"
           "11 0 obj"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    [&] {
      const QString file = path(QStringLiteral("outline%1.pdf").arg(i));
      {
        kwfPDF pdf;
        pdf.PDFLoadAfm(pdftest::twoFontFolder(path("fonts")));
        pdf.PDFUseOutlines(true);
        pdf.PDFFileName(file);
        pdf.PDFBeginDoc();
        for (const auto& [title, level] : cases[i].marks) pdf.PDFSetBookmark(title, level, 2);
        pdf.PDFEndDoc();
      }
      const QByteArray bytes = testenv::readAll(file);
      const qsizetype from = bytes.indexOf("9 0 obj\r\n<</Title");
      ASSERT_GE(from, 0);
      EXPECT_EQ(bytes.mid(from, cases[i].objects.size()).toStdString(),
                cases[i].objects.toStdString());
      const QByteArray root = QByteArray::number(9 + int(cases[i].marks.size()));
      EXPECT_TRUE(bytes.contains("/Outlines " + root + " 0 R\r\n/PageMode /UseOutlines\r\n"));
      pdftest::checkWithTools(file);
    }();
  }
}

TEST_F(PdfTest, BookmarkPlacesAndPages) {
  const QByteArray file = writeDoc([](kwfPDF& p) {
    p.PDFDrawLine(1, 1, 2, 12);
    p.PDFSetBookmark("Ici", 0, -1);  // the current position: 12 cm down
    p.PDFEndPage();
    p.PDFOrientation(0);
    p.PDFNewPage();
    p.PDFSetBookmark("Page 2", 1, 3);
  });
  // Page 1 is object 22, page 2 object 23 (landscape: 595 points high).
  EXPECT_TRUE(file.contains("/Dest [22 0 R /XYZ 0 501.73 null]"));
  EXPECT_TRUE(file.contains("/Dest [23 0 R /XYZ 0 509.96 null]"));
  // Outlines were not asked for: the tree is written, the catalog does not name it.
  EXPECT_FALSE(file.contains("/PageMode /UseOutlines"));
}

TEST_F(PdfTest, BookmarkLevelsMustFollowEachOther) {
  kwfPDF pdf;
  EXPECT_THROW(pdf.PDFSetBookmark("avant", 0, 1), PDFError);  // no document yet
  pdf.PDFFileName(path("levels.pdf"));
  pdf.PDFBeginDoc();
  EXPECT_THROW(pdf.PDFSetBookmark("profond", 1, 1), PDFError);
  EXPECT_THROW(pdf.PDFSetBookmark("négatif", -1, 1), PDFError);
  pdf.PDFSetBookmark("A", 0, 1);
  EXPECT_THROW(pdf.PDFSetBookmark("saut", 2, 1), PDFError);
  pdf.PDFSetBookmark("A1", 1, 1);
  pdf.PDFSetBookmark("A1a", 2, 1);
  pdf.PDFSetBookmark("B", 0, 1);
  pdf.PDFEndDoc();
  const QByteArray bytes = testenv::readAll(path("levels.pdf"));
  EXPECT_EQ(bytes.count("<</Title ("), 4);
  pdftest::checkWithTools(path("levels.pdf"));

  // The bookmarks belong to their document: the next one on the same object starts without.
  pdf.PDFInit();
  pdf.PDFUseOutlines(true);
  pdf.PDFFileName(path("second.pdf"));
  pdf.PDFBeginDoc();
  pdf.PDFEndDoc();
  const QByteArray second = testenv::readAll(path("second.pdf"));
  EXPECT_FALSE(second.contains("<</Title ("));
  EXPECT_FALSE(second.contains("/Outlines"));
  pdftest::checkWithTools(path("second.pdf"));
}
