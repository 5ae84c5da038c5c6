// Shared helpers of the PDF writer tests: a fixture that records the writer's message boxes and
// gives a temporary folder, the check of a written file with qpdf and poppler, and the extraction
// of a page's content stream.
#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "tests/common/testenv.h"
#include "pdf/kwfPDF.h"

namespace pdftest {

struct Message {
  QString title;
  QString text;
  bool errorIcon;
};

// The folder of the 14 generated standard font metrics.
QString fontsDir();

// Runs qpdf --check, pdfinfo, pdftotext and pdftoppm on the file, failing the test when one of
// them fails; returns the text that pdftotext extracted.
QString checkWithTools(const QString& path);

// Makes dir hold only the Helvetica and Times-Roman metrics: a file with two declared fonts.
QString twoFontFolder(const QString& dir);

// Content stream of page k (1-based) of a file written by kwfPDF.
QByteArray pageContent(const QByteArray& pdf, int page = 1);

// The file with the 6 time digits of its creation date (on the tests' fixed day) replaced by
// "hhmmss", so that two runs give the same bytes.
QByteArray withFixedTime(QByteArray pdf);

// The object holding needle, from its "n 0 obj" line to its "endobj" line included.
QByteArray objectWith(const QByteArray& pdf, const QByteArray& needle);

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Messages shown since the last call; a test that expects none checks nothing: TearDown fails
  // on any message left unread.
  std::vector<Message> takeMessages();

  QString path(const QString& name) const { return dir_.file(name); }

  // Writes a document with the 14 standard fonts: PDFBeginDoc, Helvetica 10 (unless chooseFont
  // is false), draw(), PDFEndDoc; checks it with the tools and returns the whole file. The text
  // that pdftotext found goes to text when given.
  QByteArray writeDoc(const std::function<void(kwfPDF&)>& draw, bool chooseFont = true,
                      QString* text = nullptr);
  // The content of page 1 of such a document.
  QByteArray drawPage(const std::function<void(kwfPDF&)>& draw, bool chooseFont = true) {
    return pageContent(writeDoc(draw, chooseFont));
  }

  testenv::TempDir dir_;
  std::vector<Message> messages_;
  int fileCounter_ = 0;
};

}  // namespace pdftest
