// Page setup and document settings: defaults, rejected values and their messages, formats,
// orientation, margins, line styles, viewer settings in the catalog, information values, the
// output file and the viewer start, and locale-free numbers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <clocale>

#include "common/retrait_temporaire.h"
#include "pdf/pdfnum.h"
#include "pdftest.h"

using pdftest::PdfTest;

TEST_F(PdfTest, NewWriterHasTheDefaults) {
  kwfPDF pdf;
  EXPECT_EQ(pdf.PDFGetUnit(), "cm");
  EXPECT_DOUBLE_EQ(pdf.PDFGetPageWidth(), 595.28);
  EXPECT_DOUBLE_EQ(pdf.PDFGetPageHeight(), 841.89);
  EXPECT_EQ(pdf.PDFGetLeftMargin(), 1);
  EXPECT_EQ(pdf.PDFGetTopMargin(), 1);
  EXPECT_EQ(pdf.PDFGetRightMargin(), 1);
  EXPECT_EQ(pdf.PDFGetBottomMargin(), 1);
  EXPECT_EQ(pdf.PDFGetCellMargin(), 3);
  EXPECT_EQ(pdf.PDFGetX(), 1);
  EXPECT_EQ(pdf.PDFGetY(), 1);
  EXPECT_EQ(pdf.PDFNbPage(), -1);
  EXPECT_EQ(pdf.PDFPageNumber(), 0);
  // An invalid variant means that no zoom was chosen; the catalog then gets /Fit.
  EXPECT_FALSE(pdf.PDFGetZoomMode().isValid());
  // The generated metrics are found without any setting.
  QString font = "Helvetica";
  EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth("a a", font, 10), 13.9);
}

TEST_F(PdfTest, RejectedSettingsShowTheirMessageAndFallBack) {
  struct Case {
    const char* name;
    std::function<void(kwfPDF&)> set;
    const char* title;
    const char* text;
    // Reads the value after the fallback; empty for the line style and the draw mode, which are
    // checked on a drawn page after the loop.
    std::function<void(kwfPDF&)> check;
  };
  // The unit and format cases set a valid value first: format 3 makes the width 612, so 595.28
  // afterwards can only come from the fallback. That first call must stay silent, as one message
  // is allowed per case. Format 3 is accepted as an int and refused as a short. The messages are
  // compared whole, down to a final point or space. The orientation fallback gives 595, in whole
  // points, not 595.28.
  const std::vector<Case> cases = {
      {"unit", [](kwfPDF& p) { p.PDFSetUnit(0); p.PDFSetUnit(7); },
       "Error in measurement unit - kwfPDF 1.0", "Incorrect Unit of Measure : 7.\r\nUsing centimeter ",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetUnit(), "cm"); }},
      {"format number", [](kwfPDF& p) { p.PDFFormatPage(3); p.PDFFormatPage(9); },
       "Format Page - kwfPDF 1.0", "Format page set incorrectly : 9.\r\nFormat page set to A4.",
       [](kwfPDF& p) { EXPECT_DOUBLE_EQ(p.PDFGetPageWidth(), 595.28); }},
      {"format 16-bit", [](kwfPDF& p) { p.PDFFormatPage(3); p.PDFFormatPage(QVariant::fromValue<short>(3)); },
       "Format Page - kwfPDF 1.0", "Format page set incorrectly : 3.\r\nFormat page set to A4",
       [](kwfPDF& p) { EXPECT_DOUBLE_EQ(p.PDFGetPageHeight(), 841.89); }},
      {"orientation", [](kwfPDF& p) { p.PDFOrientation(5); },
       "Error in orientation - kwfPDF 1.0", "Orientation set incorrectly: 5.\r\nOrientation set to portrait.",
       [](kwfPDF& p) { EXPECT_DOUBLE_EQ(p.PDFGetPageWidth(), 595); }},
      {"layout", [](kwfPDF& p) { p.PDFSetLayoutMode(-1); },
       "Layout Mode - kwfPDF 1.0", "Layout incorrect : -1.\r\nLayout will be set to simple single page.",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetLayoutMode(), QVariant(0)); }},
      {"line style", [](kwfPDF& p) { p.PDFSetLineStyle(9); },
       "Line Style - kwfPDF 1.0", "Line style set incorrectly : 9.\r\nLine style set to solid.", {}},
      {"draw mode", [](kwfPDF& p) { p.PDFSetDrawMode(7); },
       "Object Rectangle - kwfPDF 1.0", "Draw Mode set incorrectly : 7.\r\nDraw mode set to normal", {}},
      {"alignment", [](kwfPDF& p) { p.PDFSetAlignement(9); },
       "Alignment - kwfPDF 1.0", "Invalid alignment set. : 9.\r\nUsing left alignment.",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetAlignement(), "Left"); }},
      {"font", [](kwfPDF& p) { p.PDFSetFont(9, 10, 2); },
       "Font name - kwfPDF 1.0", "Font name set incorrectly : 9.\r\nFont set to Times New Roman.",
       [](kwfPDF& p) {
         // With an empty name the call measures in the current font and writes that font's name
         // back.
         QString font;
         p.PDFGetStringWidth("x", font, 10);
         EXPECT_EQ(font, "Times-Roman");
       }},
      {"text colour", [](kwfPDF& p) { p.PDFSetTextColor(QString("red")); },
       "Text Color kwfPDF 1.0", "Invalid HTMl color setred.\r\nSet color to  black.",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetTextColor(), "0.000 0.000 0.000 rg"); }},
      {"line colour", [](kwfPDF& p) { p.PDFSetLineColor(QString("red")); },
       "Line Color - kwfPDF 1.0", "Invalid line color set red.\r\nSetting line color to black.",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetLineColor(), "0.000 0.000 0.000 RG"); }},
      {"draw colour", [](kwfPDF& p) { p.PDFSetDrawColor(QString("red")); },
       "Draw Color - kwfPDF 1.0", "Invalid Draw Color set red.\r\nUsing black.",
       [](kwfPDF& p) { EXPECT_EQ(p.PDFGetDrawColor(), "0.000 0.000 0.000 rg"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {
      kwfPDF pdf;
      c.set(pdf);
      const auto shown = takeMessages();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].title, c.title);
      EXPECT_EQ(shown[0].text, c.text);
      EXPECT_TRUE(shown[0].errorIcon);
      if (c.check) c.check(pdf);
    }();
  }
  // The fallbacks of the line style and the draw mode, seen in the page.
  const QByteArray page = drawPage([](kwfPDF& p) {
    p.PDFSetLineStyle(2);
    p.PDFSetLineStyle(9);
    p.PDFSetDrawMode(1);
    p.PDFSetDrawMode(7);
    p.PDFDrawRectangle(1, 1, 2, 2);
  });
  takeMessages();
  // [] is a solid line, and s strokes without filling. At 1 cm the rectangle starts at 28.35
  // across and at 841.89 - 28.35 = 813.54; its height is negative because it runs down the page
  // from its top edge.
  EXPECT_TRUE(page.contains("[] 0 d\r\n28.35 813.54 56.69 -56.69 re s\r\n"));
}

TEST_F(PdfTest, PageFormatsAndOrientation) {
  struct Case {
    std::function<void(kwfPDF&)> set;
    double width, height;
  };
  // PDFOrientation(0) swaps the sides, so a second call swaps them back: 842 x 595, then 595 x
  // 842. It also moves to whole points, where the default is 595.28 x 841.89. A custom size is
  // taken as a QList<double> or as a QVariantList, in points, width first.
  const std::vector<Case> cases = {
      {[](kwfPDF& p) { p.PDFFormatPage(1); }, 841.89, 1190.55},
      {[](kwfPDF& p) { p.PDFFormatPage(2); }, 420.94, 595.28},
      {[](kwfPDF& p) { p.PDFFormatPage(3); }, 612, 792},
      {[](kwfPDF& p) { p.PDFFormatPage(4); }, 612, 1008},
      {[](kwfPDF& p) { p.PDFFormatPage(QVariant::fromValue(QList<double>{500, 700})); }, 500, 700},
      {[](kwfPDF& p) { p.PDFFormatPage(QVariantList{500.0, 700.0}); }, 500, 700},
      {[](kwfPDF& p) { p.PDFOrientation(0); }, 842, 595},
      {[](kwfPDF& p) { p.PDFOrientation(0); p.PDFOrientation(0); }, 595, 842},
      {[](kwfPDF& p) { p.PDFOrientation(1); }, 595, 842},
      {[](kwfPDF& p) { p.PDFPageWidth(300.5); p.PDFPageHeight(400.25); }, 300.5, 400.25},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    kwfPDF pdf;
    cases[i].set(pdf);
    EXPECT_DOUBLE_EQ(pdf.PDFGetPageWidth(), cases[i].width);
    EXPECT_DOUBLE_EQ(pdf.PDFGetPageHeight(), cases[i].height);
  }

  // A format set after PDFEndPage holds for the next page only from there on.
  const QByteArray file = writeDoc([](kwfPDF& p) {
    p.PDFTextOut("portrait", 2, 2);
    p.PDFEndPage();
    p.PDFOrientation(0);
    p.PDFNewPage();
    p.PDFTextOut("paysage", 2, 2);
    p.PDFEndPage();
    p.PDFNewPage();
  });
  // Page 1 keeps the format it ended with. Page 3 sets none and takes over the landscape of page
  // 2, hence the count of 2.
  EXPECT_EQ(file.count("/MediaBox [ 0 0 595.28 841.89]"), 1);
  EXPECT_EQ(file.count("/MediaBox [ 0 0 842 595]"), 2);
}

TEST_F(PdfTest, MarginsRoundHalfToEven) {
  kwfPDF pdf;
  // -1 for the right and bottom margins copies the left and the top.
  pdf.PDFSetMargins(2, 3, -1, -1);
  EXPECT_EQ(pdf.PDFGetLeftMargin(), 2);
  EXPECT_EQ(pdf.PDFGetTopMargin(), 3);
  EXPECT_EQ(pdf.PDFGetRightMargin(), 2);
  EXPECT_EQ(pdf.PDFGetBottomMargin(), 3);
  // Ties go to the even neighbour: 2.5 gives 2, where rounding half up would give 3, and 3.5 gives
  // 4. Other values go to the nearest, 2.6 to 3. Negative margins are kept, -1.5 as -2.
  const std::vector<std::pair<double, double>> rounding = {{2.5, 2}, {3.5, 4}, {2.6, 3}, {-1.5, -2}};
  for (const auto& [given, stored] : rounding) {
    pdf.PDFSetLeftMargin(given);
    pdf.PDFSetCellMargin(given);
    EXPECT_EQ(pdf.PDFGetLeftMargin(), stored) << given;
    EXPECT_EQ(pdf.PDFGetCellMargin(), stored) << given;
  }
}

TEST_F(PdfTest, LineStylesAreComputedWhenSet) {
  const QByteArray page = drawPage([](kwfPDF& p) {
    // In unit 0 this style is a dash of 16 and a gap of 8. In centimetres both are multiplied by
    // 28.3465 and cut to whole numbers: 453.54 gives 453 and 226.77 gives 226. The unit that
    // counts is the one in force at PDFSetLineStyle, not at the drawing of the line.
    p.PDFSetLineStyle(1);
    p.PDFDrawLine(1, 1, 2, 2);  // centimetres
    p.PDFSetLineStyle(2);
    p.PDFDrawLine(1, 1, 2, 2);
    p.PDFSetLineStyle(3);
    p.PDFDrawLine(1, 1, 2, 2);
    p.PDFSetUnit(0);
    p.PDFDrawLine(1, 1, 2, 2);  // the pattern stays until set again
    p.PDFSetLineStyle(1);
    p.PDFDrawLine(1, 1, 2, 2);
    p.PDFSetLineStyle(0);
    p.PDFDrawLine(1, 1, 2, 2);
  });
  QList<QByteArray> styles;
  // Split at the newline, each line keeps its carriage return, which chopped(1) takes off. A blank
  // line is gathered as an empty entry, so one in the page makes the comparison fail.
  for (const QByteArray& line : page.split('\n'))
    if (line.endsWith(" d\r") || line == "\r") styles.append(line.chopped(1));
  EXPECT_EQ(styles, (QList<QByteArray>{"[453 226 ] 0 d", "[226 198 56 198 ] 0 d",
                                       "[226 113 56 113 56 113 ] 0 d",
                                       "[226 113 56 113 56 113 ] 0 d", "[16 8 ] 0 d",
                                       "[] 0 d"}));
}

TEST_F(PdfTest, CatalogCarriesTheViewerSettings) {
  struct Case {
    std::function<void(kwfPDF&)> set;
    const char* lines;  // the catalog's lines after "/Pages 18 0 R"
  };
  // Zoom 0, 1 and 2 are fixed modes; 150 is a percentage, written as 1.50. Layout 3 writes no
  // /PageLayout at all. The preference number is read digit by digit: 26 gives two entries, 654321
  // gives six and 70 none, though the empty dictionary is still written. The entries keep their
  // own order, whatever that of the digits.
  const std::vector<Case> cases = {
      {[](kwfPDF&) {}, "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n"},
      {[](kwfPDF& p) { p.PDFSetZoomMode(0); }, "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n"},
      {[](kwfPDF& p) { p.PDFSetZoomMode(1); p.PDFSetLayoutMode(1); },
       "/OpenAction [20 0 R /FitH null]\r\n/PageLayout /OneColumn\r\n"},
      {[](kwfPDF& p) { p.PDFSetZoomMode(2); p.PDFSetLayoutMode(2); },
       "/OpenAction [20 0 R /XYZ null null 1]\r\n/PageLayout /TwoColumnLeft\r\n"},
      {[](kwfPDF& p) { p.PDFSetZoomMode(150); p.PDFSetLayoutMode(3); },
       "/OpenAction [20 0 R /XYZ null null 1.50]\r\n"},
      {[](kwfPDF& p) { p.PDFUseThumbs(true); },
       "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n/PageMode /UseThumbs\r\n"},
      {[](kwfPDF& p) { p.PDFSetViewerPreferences(26); },
       "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n/ViewerPreferences<<\r\n"
       "/HideMenubar true\r\n/DisplayDocTitle true\r\n>>\r\n"},
      {[](kwfPDF& p) { p.PDFSetViewerPreferences(654321); },
       "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n/ViewerPreferences<<\r\n"
       "/HideMenubar true\r\n/HideToolbar true\r\n/HideWindowUI true\r\n"
       "/DisplayDocTitle true\r\n/CenterWindow true\r\n/FitWindow true\r\n>>\r\n"},
      {[](kwfPDF& p) { p.PDFSetViewerPreferences(70); },
       "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n/ViewerPreferences<<\r\n>>\r\n"},
      // Outlines asked for without any bookmark: no outline entry at all.
      {[](kwfPDF& p) { p.PDFUseOutlines(true); },
       "/OpenAction [20 0 R /Fit]\r\n/PageLayout /SinglePage\r\n"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const QByteArray file = writeDoc(cases[i].set);
    // The whole object is compared, so an extra entry fails too. Its numbers follow from the
    // layout: information 1, page contents 2 and 3, fonts from 4, then the page tree at 18, the
    // resources, the page and the catalog. One font more or less moves the last four.
    EXPECT_EQ(pdftest::objectWith(file, "/Type /Catalog").toStdString(),
              (QByteArray("21 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 18 0 R\r\n") +
               cases[i].lines + ">>\r\nendobj\r\n")
                  .toStdString());
  }
}

TEST_F(PdfTest, InformationValuesAreEscaped) {
  const QString file = path("info.pdf");
  {
    kwfPDF pdf;
    const QString value = "a(b)\\c é";
    pdf.PDFTitle(value);
    pdf.PDFAuthor(value);
    pdf.PDFCreator(value);
    pdf.PDFKeywords(value);
    pdf.PDFSubject(value);
    pdf.PDFProducer(value);
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    pdf.PDFEndDoc();
  }
  const QByteArray bytes = testenv::readAll(file);
  // Each bracket and backslash gains a backslash; é is the single byte 0xE9, not its two bytes in
  // UTF-8.
  for (const char* key : {"Title", "Author", "Creator", "Keywords", "Subject", "Producer"})
    EXPECT_TRUE(bytes.contains(QByteArray("/") + key + " (a\\(b\\)\\\\c \xE9)\r\n")) << key;
  pdftest::checkWithTools(file);
  QProcess info;
  info.start("pdfinfo", {file});
  // Fails also when pdfinfo cannot be started, so the program must be installed.
  ASSERT_TRUE(info.waitForFinished());
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QRegularExpression("Title: +a\\(b\\)\\\\c é\n"))) << out.toStdString();
}

TEST_F(PdfTest, WatermarkLeavesItsFontAndColour) {
  const QByteArray file = writeDoc([](kwfPDF& p) {
    p.PDFWatermark("BROUILLON");
    p.PDFEndPage();  // draws it on the page it ends
    // No font or colour is set after the watermark, so this text shows what it left behind.
    // Without PDFNewPage the text lands on the page already ended, whose contents are read below.
    p.PDFTextOut("Suite", 2, 3);
  });
  const QByteArray page = pdftest::pageContent(file);
  // Drawn by PDFEndPage and again by PDFEndDoc, at the same place, Helvetica-Bold (/F5) 50 pt.
  EXPECT_EQ(page.count("(BROUILLON) Tj"), 2);
  // 0.70711 is both the cosine and the sine of 45 degrees, so the text climbs to the right.
  EXPECT_EQ(page.count("q 1.000 0.753 0.796 rg \r\n%DEBUT_TEXT/%\r\nBT\r\n0.70711 0.70711 -0.70711 "
                       "0.70711 "),
            2);
  EXPECT_TRUE(page.contains("q 1.000 0.753 0.796 rg \r\n%DEBUT_TEXT/%\r\nBT\r\n85.04 756.85 Td\r\n"
                            "/F5 50.00 Tf\r\n(Suite) Tj"));
}

TEST_F(PdfTest, OutputFileFailuresReachTheCaller) {
  // No name, a missing folder, a folder as the name: no output, and the document cannot begin.
  for (const QString& name : {QString(), path("missing/x.pdf"), path("")}) {
    kwfPDF pdf;
    // PDFFileName takes these names without complaint and keeps them as given; PDFBeginDoc is what
    // throws.
    pdf.PDFFileName(name);
    EXPECT_EQ(pdf.PDFGetFileName(), name);
    EXPECT_THROW(pdf.PDFBeginDoc(), PDFError) << name.toStdString();
  }
  // A file that cannot be written: refused at once.
  const QString locked = path("locked.pdf");
  ASSERT_TRUE(testenv::writeAll(locked, "old"));
  QFile::setPermissions(locked, QFile::ReadOwner);
  // Some accounts, such as root, may write whatever the permissions say; the refusal cannot be
  // seen there and this part is skipped.
  if (!QFileInfo(locked).isWritable()) {
    kwfPDF pdf;
    EXPECT_THROW(pdf.PDFFileName(locked), PDFError);
    EXPECT_EQ(testenv::readAll(locked), "old");
  }
  // The folder disappears before the end: the error reaches the caller of PDFEndDoc.
  QDir().mkpath(path("gone"));
  kwfPDF pdf;
  pdf.PDFFileName(path("gone/doc.pdf"));
  pdf.PDFBeginDoc();
  // The folder has to go after PDFBeginDoc, which would otherwise throw as it does for the missing
  // folder above; the failure wanted here is that of the final write.
  nettoyage::SupprimeTemporaire(path("gone"));
  EXPECT_THROW(pdf.PDFEndDoc(), PDFError);
  EXPECT_FALSE(QFileInfo::exists(path("gone/doc.pdf")));
  // Out of order calls are refused.
  kwfPDF other;
  EXPECT_THROW(other.PDFEndDoc(), PDFError);
  EXPECT_THROW(other.PDFNewPage(), PDFError);
}

TEST_F(PdfTest, ExistingFileIsReplacedWholeAndNamesMayUseBackslashes) {
  QDir().mkpath(path("sous"));
  const QString file = path("sous/doc.pdf");
  ASSERT_TRUE(testenv::writeAll(file, "ancien contenu"));
  kwfPDF pdf;
  // On Linux a backslash is an ordinary character in a file name; reading sous/doc.pdf below shows
  // that the writer takes it as a separator.
  pdf.PDFFileName(QString(path("sous\\doc.pdf")));
  pdf.PDFBeginDoc();
  EXPECT_EQ(testenv::readAll(file), "ancien contenu");  // untouched until the document ends
  pdf.PDFSetFont(0, 10, 0);
  pdf.PDFTextOut("Nouveau", 2, 2);
  pdf.PDFEndDoc();
  EXPECT_TRUE(testenv::readAll(file).startsWith("%PDF-1.3\r\n"));
  EXPECT_TRUE(pdftest::checkWithTools(file).contains("Nouveau"));
}

// A link under the PDF's name, to another file (read-only or not) or to a folder, is replaced by the
// PDF: what it names keeps its bytes.
TEST_F(PdfTest, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  ASSERT_TRUE(testenv::writeAll(path("Param.ini"), "[Societe]\r\n"));
  ASSERT_TRUE(testenv::writeAll(path("fige.csv"), "fige\r\n"));
  QFile::setPermissions(path("fige.csv"), QFile::ReadOwner);
  ASSERT_TRUE(QDir().mkpath(path("dossier")));
  for (const char* cible : {"Param.ini", "fige.csv", "dossier", "absent"}) {
    SCOPED_TRACE(cible);
    [&] {
      const QString file = path("doc.pdf");
      // From the second turn on, doc.pdf is the PDF of the turn before, and QFile::link fails when
      // the name is taken.
      QFile::remove(file);
      ASSERT_TRUE(QFile::link(QString::fromUtf8(cible), file));
      const QStringList avant = testenv::bytesTree(dir_.path());
      kwfPDF pdf;
      pdf.PDFFileName(file);
      pdf.PDFBeginDoc();
      pdf.PDFSetFont(0, 10, 0);
      pdf.PDFTextOut("Nouveau", 2, 2);
      pdf.PDFEndDoc();
      EXPECT_FALSE(QFileInfo(file).isSymLink());
      EXPECT_TRUE(testenv::readAll(file).startsWith("%PDF-1.3\r\n"));
      QStringList apres = testenv::bytesTree(dir_.path()), attendu = avant;
      // doc.pdf itself must change and is left out of both lists. What remains would show a target
      // altered, a temporary file left behind, or the file absent created through its link.
      apres.removeIf([](const QString& e) { return e.startsWith("doc.pdf :"); });
      attendu.removeIf([](const QString& e) { return e.startsWith("doc.pdf :"); });
      EXPECT_EQ(apres, attendu);
    }();
  }
  QFile::setPermissions(path("fige.csv"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PdfTest, EndOfDocumentConfirmsAndStartsTheViewer) {
  // A stand-in viewer on the PATH records its arguments.
  const QString bin = path("bin");
  QDir().mkpath(bin);
  const QString record = path("viewer-args.txt");
  const QString script = bin + "/xdg-open";
  ASSERT_TRUE(testenv::writeAll(script, ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                                         record + "'\n")
                                            .toUtf8()));
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  // The script's folder comes first, so it wins over an xdg-open installed on the system.
  qputenv("PATH", (bin + ":/usr/bin:/bin").toUtf8());

  const QString oldCurrent = QDir::currentPath();
  QDir::setCurrent(dir_.path());
  {
    kwfPDF pdf;
    pdf.PDFConfirm(true);
    pdf.PDFView(true);
    pdf.PDFFileName("nom avec espaces.pdf");  // relative to the current folder
    pdf.PDFBeginDoc();
    pdf.PDFEndDoc();
  }
  QDir::setCurrent(oldCurrent);
  const auto shown = takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Generated PDF file - kwfPDF 1.0");
  EXPECT_EQ(shown[0].text, "PDF file generated.");
  EXPECT_FALSE(shown[0].errorIcon);
  // The viewer is a process of its own, and its record may come after PDFEndDoc returns: up to 100
  // tries, 20 ms apart, make about 2 seconds.
  for (int i = 0; i < 100 && testenv::readAll(record).isEmpty(); ++i) QThread::msleep(20);
  EXPECT_EQ(QString::fromUtf8(testenv::readAll(record)),
            QFileInfo(path("nom avec espaces.pdf")).absoluteFilePath() + "\n");

  // Without a viewer nothing happens and nothing is said.
  qputenv("PATH", path("empty").toUtf8());
  {
    kwfPDF pdf;
    pdf.PDFView(true);
    pdf.PDFFileName(path("sans.pdf"));
    pdf.PDFBeginDoc();
    pdf.PDFEndDoc();
  }
  // Put back for the tests that follow, as the variable belongs to the whole process.
  qputenv("PATH", oldPath);
  pdftest::checkWithTools(path("sans.pdf"));
}

TEST_F(PdfTest, NumbersUseAPointWhateverTheLocale) {
  // QLocale and the C library keep separate settings, and French has a decimal comma in both, so
  // both are changed.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  std::setlocale(LC_ALL, "fr_FR.UTF-8");  // when installed
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Ties go up, unlike those of the margins: 2.5 gives 3. Rounding follows the decimal writing of
  // the number: the double nearest 1.005 lies slightly below it, yet the result is 1.01. A value
  // that rounds to zero loses its minus sign, and 1e20 is written out in full, since PDF numbers
  // have no exponent.
  const std::vector<Case> fixed = {
      {12.5, 2, "12.50"},     {0, 2, "0.00"},        {-3.25, 2, "-3.25"},
      {3.14159, 2, "3.14"},   {0.5, 2, "0.50"},      {-3, 2, "-3.00"},
      {1234.5, 2, "1234.50"}, {1.005, 2, "1.01"},    {2.675, 2, "2.68"},
      {-0.001, 2, "0.00"},    {0.125, 2, "0.13"},    {0.70710678, 5, "0.70711"},
      {1.5, 0, "2"},          {2.5, 0, "3"},         {123456789.125, 2, "123456789.13"},
      {0.0005, 3, "0.001"},   {1e20, 2, "100000000000000000000.00"}};
  for (const Case& c : fixed) EXPECT_EQ(pdfnum::fixed(c.value, c.decimals), c.text) << c.value;
  // At most 15 significant digits, without trailing zeros or exponent: 0.1 + 0.2 is stored as
  // 0.30000000000000004 and gives 0.3, while an 18-digit integer keeps 15 digits and is filled up
  // with zeros.
  const std::vector<std::pair<double, const char*>> shortest = {
      {595.28, "595.28"}, {612, "612"},       {0.1 + 0.2, "0.3"},          {-12.25, "-12.25"},
      {1e-5, "0.00001"},  {0, "0"},           {123456789012345678.0, "123456789012346000"},
      {1.0 / 3, "0.333333333333333"}};
  for (const auto& [value, text] : shortest) EXPECT_EQ(pdfnum::shortest(value), text) << value;

  // The left margin is added across: 2.5 + 1 = 3.5 cm = 99.21 points. Down, 841.89 - 99.21 =
  // 742.68.
  const QByteArray page = drawPage([](kwfPDF& p) { p.PDFTextOut("x", 2.5, 3.5); });
  EXPECT_TRUE(page.contains("99.21 742.68 Td\r\n/F8 10.00 Tf\r\n"));
  // Both settings are process-wide and would carry over to later tests.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, "C");
}
