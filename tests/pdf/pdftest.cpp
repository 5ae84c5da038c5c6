// Shared helpers of the PDF writer tests (see pdftest.h).
#include "pdftest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace pdftest {

// Writes documents through kwfPDF, has command-line tools read them back, and cuts the parts that
// tests compare out of the raw bytes. writeDoc runs the whole path: a numbered file, the drawing
// callback between PDFBeginDoc and PDFEndDoc, checkWithTools, then the bytes, which drawPage hands
// to pageContent. pageContent and objectWith search for the writer's literal framing, CR LF
// included, and return an empty array when it is absent. SetUp, takeMessages and TearDown share
// messages_, which the message handler fills.
QString fontsDir() { return QStringLiteral(BRIX_FONTS_DIR); }

namespace {

// Runs a tool with an argument list; its exit code must be 0.
QByteArray run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  const QByteArray out = p.readAllStandardOutput();
  const QByteArray err = p.readAllStandardError();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << args.join(' ').toStdString()
                             << "\n" << out.toStdString() << err.toStdString();
  return out;
}

}  // namespace

QString checkWithTools(const QString& path) {
  run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  run(QStringLiteral("pdfinfo"), {path});
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), path, path + "-page"});
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
}

QString twoFontFolder(const QString& dir) {
  QDir().mkpath(dir);
  // QFile::copy does not overwrite, so a second call on the same folder keeps the files already
  // there.
  for (const char* name : {"Helvetica.afm", "Times-Roman.afm"})
    QFile::copy(fontsDir() + "/" + name, dir + "/" + name);
  return dir;
}

QByteArray pageContent(const QByteArray& pdf, int page) {
  qsizetype pos = 0;
  for (int k = 0; k < page; ++k) {
    pos = pdf.indexOf(" >>\r\nstream\r\n", pos);
    if (pos < 0) return {};
    // The marker is 13 bytes long (3 + 2 + 6 + 2), so pos lands on the first content byte; for
    // page 2 the next search starts there and finds the second stream.
    pos += 13;
  }
  const qsizetype end = pdf.indexOf("endstream\r\n", pos);
  return end < 0 ? QByteArray() : pdf.mid(pos, end - pos);
}

QByteArray objectWith(const QByteArray& pdf, const QByteArray& needle) {
  const qsizetype at = pdf.indexOf(needle);
  if (at < 0) return {};
  const qsizetype objAt = pdf.lastIndexOf(" 0 obj\r\n", at);
  const qsizetype start = pdf.lastIndexOf("\n", objAt) + 1;
  const qsizetype end = pdf.indexOf("endobj\r\n", at);
  return end < 0 ? QByteArray() : pdf.mid(start, end + 8 - start);
}

QByteArray withFixedTime(QByteArray pdf) {
  const qsizetype at = pdf.indexOf("/CreationDate (D:20240315");
  EXPECT_GE(at, 0);
  if (at < 0) return pdf;
  const qsizetype digits = at + 25;
  EXPECT_TRUE(QRegularExpression("^\\d{6}\\)$")
                  .match(QString::fromLatin1(pdf.mid(digits, 7)))
                  .hasMatch());
  // Six bytes replace six, so the offsets in the cross-reference table still match.
  pdf.replace(digits, 6, "hhmmss");
  return pdf;
}

void PdfTest::SetUp() {
  messages_.clear();
  kwfPDF::setMessageHandler([this](const QString& title, const QString& text, bool errorIcon) {
    messages_.push_back({title, text, errorIcon});
  });
}

void PdfTest::TearDown() {
  for (const Message& m : messages_)
    ADD_FAILURE() << "unexpected message: " << m.title.toStdString() << ": "
                  << m.text.toStdString();
  // The handler captured this fixture, so it must be dropped before the fixture is destroyed.
  kwfPDF::setMessageHandler({});
}

std::vector<Message> PdfTest::takeMessages() {
  std::vector<Message> out;
  // Swapping empties messages_, so TearDown does not report what the test has already taken.
  out.swap(messages_);
  return out;
}

QByteArray PdfTest::writeDoc(const std::function<void(kwfPDF&)>& draw, bool chooseFont,
                             QString* text) {
  const QString file = path(QStringLiteral("page%1.pdf").arg(++fileCounter_));
  kwfPDF pdf;
  pdf.PDFLoadAfm(fontsDir());
  pdf.PDFFileName(file);
  pdf.PDFBeginDoc();
  if (chooseFont) pdf.PDFSetFont(0, 10, 0);
  draw(pdf);
  pdf.PDFEndDoc();
  const QString found = checkWithTools(file);
  if (text) *text = found;
  return testenv::readAll(file);
}

}  // namespace pdftest
