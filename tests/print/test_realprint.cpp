// Real printing. A private CUPS server (its own configuration folder and port, ended by the test)
// with a cups-pdf queue receives a two-page job printed through the engine by a child run of this
// program; both pages' text must be in the spooled PDF, and, when the queue's backend may run (as
// root), in the PDF that cups-pdf writes. The same job through the program's own PDF printer gives
// a file that qpdf accepts. The system's CUPS configuration is never touched.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/modRegistre.h"
#include "platform/registry.h"
#include "tests/common/dossier_court.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/moitie_enfant.h"
#include "tests/common/testenv.h"
#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

const QString kPage1 = QStringLiteral("Brix page un");
const QString kPage2 = QStringLiteral("Brix page deux");
const QString kTitre = QStringLiteral("Facture_F-2024-17");

// The two-page job every real print of this file sends, under the title Titre.
void composeTwoPages(const QString& Titre = kTitre) {
  PoliceDefaut = QStringLiteral("Arial");
  TaillePoliceDefaut = 12;
  InitJob();
  PrintJob->DocName = Titre;
  PrintJob->setTopMargin(20);
  PrintJob->setLeftMargin(20);
  PrintJob->Labels.Add(kPage1, 0, 0, 120, 10, false);
  PrintJob->PageBreaks.Add();
  PrintJob->Labels.Add(kPage2, 0, 0, 120, 10, false);
  PrintJob->Lines.Add(0, 12, 120, 12, false);
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  p.waitForFinished(60000);
  if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

// The text of each page of a PDF (pdftotext separates pages by form feeds).
QStringList pdfPages(const QString& pdf) {
  QString t = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  QStringList pages = t.split(QLatin1Char('\f'));
  while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

void expectTwoPages(const QString& pdf) {
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 2) << pdf.toStdString() << ": " << pages.join("|").toStdString();
  EXPECT_TRUE(pages[0].contains(kPage1)) << pages[0].toStdString();
  EXPECT_FALSE(pages[0].contains(kPage2));
  EXPECT_TRUE(pages[1].contains(kPage2)) << pages[1].toStdString();
}

int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// A private cupsd: configuration, spool, logs and cache in its own folder, on its own port.
class PrivateCups {
 public:
  explicit PrivateCups(const QString& cupsd) : port_(freePort()) {
    const QString d = dir_.path();
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
      QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    // The filters run as the queue's user: they must reach the configuration and the temporary
    // files.
    ::chmod(QFile::encodeName(d).constData(), 0755);
    ::chmod(QFile::encodeName(d + "/etc").constData(), 0755);
    ::chmod(QFile::encodeName(d + "/spool/tmp").constData(), 01777);
    write("etc/cupsd.conf",
          QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                         "PreserveJobFiles Yes\nPreserveJobHistory Yes\nDirtyCleanInterval 0\n"
                         "DefaultPolicy open\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy open>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                         "</Policy>\n")
              .arg(port_));
    QString files = QStringLiteral(
        "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
        "StateDir %1/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
        "Printcap %1/state/printcap\nSandboxing Relaxed\n").arg(d);
    if (geteuid() != 0) {
      // A user's cupsd cannot change users: it runs everything as that user.
      const QString user = qEnvironmentVariable("USER", QStringLiteral("nobody"));
      // Nor may it run cups-pdf's backend (root's alone): its queue writes to a file of its own.
      files += QStringLiteral("User %1\nGroup %2\nSystemGroup %2\nFileDevice Yes\n")
                   .arg(user, run(QStringLiteral("id"), {QStringLiteral("-gn")}).trimmed());
    }
    write("etc/cups-files.conf", files);
    proc_.setProcessChannelMode(QProcess::MergedChannels);
    proc_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + "/etc/cupsd.conf",
                        QStringLiteral("-s"), d + "/etc/cups-files.conf"});
    proc_.waitForStarted(10000);
  }
  ~PrivateCups() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.terminate();
      if (!proc_.waitForFinished(10000)) {
        proc_.kill();
        proc_.waitForFinished(5000);
      }
    }
  }
  QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  QString spool() const { return dir_.path() + "/spool"; }
  QString log() const { return QString::fromLocal8Bit(testenv::readAll(dir_.path() + "/log/error_log")); }
  bool running() const { return proc_.state() == QProcess::Running; }
  // Waits until the server answers, then adds the cups-pdf queue.
  QString addQueue(const QString& name) {
    QString out;
    for (int i = 0; i < 100; ++i) {
      int rc = 1;
      out = run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-r")}, &rc);
      if (rc == 0 && out.contains(QLatin1String("is running"))) break;
      QThread::msleep(100);
    }
    int rc = 1;
    out = run(QStringLiteral("lpadmin"),
              {QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-E"),
               QStringLiteral("-v"),
               geteuid() == 0 ? QStringLiteral("cups-pdf:/")
                              : QStringLiteral("file://%1/state/sortie.ps").arg(dir_.path()),
               QStringLiteral("-P"),
               QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
              &rc);
    return rc == 0 ? QString() : out;
  }

 private:
  void write(const char* rel, const QString& text) {
    testenv::writeAll(dir_.path() + QLatin1Char('/') + QLatin1String(rel), text.toUtf8());
  }
  // As root the filters run as the queue's user (lp): every folder above this one must let it
  // through, which a TMPDIR inside root's home does not.
  testenv::DossierCourt dir_{0};
  int port_;
  QProcess proc_;
};

// How job 1 of the private server ended, from its log: "completed" (its backend has ended, and
// the file it wrote is whole), "stopped" or "aborted" (a filter failed: the backend wrote what it
// got, an empty page), or "" while it runs.
QString jobEnd(const PrivateCups& cups) {
  const QString log = cups.log();
  for (const char* fin : {"completed", "stopped", "aborted", "canceled"})
    if (log.contains(QStringLiteral("[Job 1] Job %1").arg(QLatin1String(fin))))
      return QLatin1String(fin);
  return {};
}

// Waits until Test holds, Ms at most; false when it never did.
bool waitFor(const std::function<bool()>& Test, int Ms) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    if (Test()) return true;
    if (t.elapsed() > Ms) return false;
    QThread::msleep(50);
  }
}

// Where cups-pdf writes the jobs of users unknown to the system (read, never changed).
QString anonymousFolder() {
  QString dir = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
  QFile f(QStringLiteral("/etc/cups/cups-pdf.conf"));
  if (f.open(QIODevice::ReadOnly)) {
    QTextStream in(&f);
    while (!in.atEnd()) {
      const QString l = in.readLine().trimmed();
      if (l.startsWith(QLatin1String("AnonDirName ")))
        dir = l.mid(12).trimmed();
    }
  }
  return dir;
}

TEST(RealPrint, TwoPagesThroughAPrivateCupsQueue) {
  QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                 {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  if (cupsd.isEmpty()) cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
  if (cupsd.isEmpty()) {
    GTEST_SKIP() << "cupsd is not installed (package cups): the real print cannot be tried";
  }
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")))
      << "the cups-pdf queue needs package printer-driver-cups-pdf";
  // The job's title is this run's own: cups-pdf names the PDF after it, in a folder that other
  // runs (and other copies of this test) share.
  const QString titre = QStringLiteral("%1_run%2x%3")
                            .arg(kTitre)
                            .arg(::getpid())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  PrivateCups cups(cupsd);
  ASSERT_TRUE(cups.running()) << cups.log().toStdString();
  const QString err = cups.addQueue(QStringLiteral("BrixPDF"));
  ASSERT_TRUE(err.isEmpty()) << err.toStdString() << cups.log().toStdString();

  // The print runs in a child of this program, whose CUPS library talks to the private server
  // under a user name the system does not know (cups-pdf then writes to its anonymous folder).
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CUPS_SERVER"), cups.server());
  env.insert(QStringLiteral("CUPS_USER"), QStringLiteral("brixtest%1").arg(getpid()));
  env.insert(QStringLiteral("BRIX_REAL_PRINT_CHILD"), QStringLiteral("1"));
  env.insert(QStringLiteral("BRIX_REAL_PRINT_TITLE"), titre);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  int rc = -1;
  const QString out = run(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=RealPrint.ChildPrintsTwoPages")}, &rc, env);
  ASSERT_EQ(rc, 0) << out.toStdString();
  ASSERT_TRUE(testenv::UnSeulTestPasse(out)) << out.toStdString();

  // The job as the queue received it: the spooled file is whole once the job is recorded as
  // received (its record, written at once with DirtyCleanInterval 0, carries its title).
  const QString control = cups.spool() + QStringLiteral("/c00001");
  ASSERT_TRUE(waitFor([&] { return testenv::readAll(control).contains(titre.toLatin1()); }, 30000))
      << cups.log().toStdString();
  const QStringList d = QDir(cups.spool()).entryList({QStringLiteral("d*-001")}, QDir::Files);
  ASSERT_FALSE(d.isEmpty()) << cups.log().toStdString();
  expectTwoPages(cups.spool() + QLatin1Char('/') + d.first());

  if (geteuid() != 0) return;  // only root's cupsd runs the cups-pdf backend
  // The PDF that the queue made, in cups-pdf's folder for unknown users, named after this run's
  // title. It is read once the job is completed (the backend has ended, its Ghostscript with it).
  // Its text went through PostScript and Ghostscript's Type 3 fonts, which pdftotext cannot read
  // back; its two pages are checked, and the file is removed.
  QString fin;
  ASSERT_TRUE(waitFor([&] { return !(fin = jobEnd(cups)).isEmpty(); }, 120000))
      << "the job did not end\n" << cups.log().toStdString();
  ASSERT_EQ(fin, QStringLiteral("completed")) << cups.log().toStdString();
  QString made;
  const auto trouve = [&] {
    QDirIterator it(anonymousFolder(), {QStringLiteral("*%1*.pdf").arg(titre)}, QDir::Files);
    if (it.hasNext()) made = it.next();
    return !made.isEmpty();
  };
  ASSERT_TRUE(waitFor(trouve, 10000))
      << "cups-pdf wrote no " << titre.toStdString() << " in " << anonymousFolder().toStdString()
      << "\n" << cups.log().toStdString();
  const QByteArray pdf = testenv::readAll(made);
  const QString info = run(QStringLiteral("pdfinfo"), {made});
  QFile::remove(made);
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << made.toStdString() << ": " << pdf.size() << " bytes";
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
      << info.toStdString() << cups.log().toStdString();
}

// Run under the private server by TwoPagesThroughAPrivateCupsQueue.
TEST_ENFANT(RealPrint, ChildPrintsTwoPages, ::testing::Test, "BRIX_REAL_PRINT_CHILD") {
  OubliePrinter();
  ASSERT_TRUE(ChoisitPrinter(QStringLiteral("BrixPDF")));
  uitest::Dialogs dlg;  // any message box fails the child
  composeTwoPages(qEnvironmentVariable("BRIX_REAL_PRINT_TITLE", kTitre));
  PrintJob->PrintDoc(nullptr, false);
  PrintJob.reset();
  OubliePrinter();
}

// Prints the two pages to the program's PDF printer, whose automatic saving names the file
// Facture_12 in Dossier; Attentes tells the dialogs what to expect meanwhile. The automatic
// folder is emptied again after the print.
void ImprimePdfAuto(const QString& Dossier, const std::function<void(uitest::Dialogs&)>& Attentes = {}) {
  const QString key = QStringLiteral("Software\\PDF24\\Services\\PDF");
  ASSERT_TRUE(platform::registry::createKey(platform::registry::Root::CurrentUser, key));
  modRegistre::EcritRegUser(key, QStringLiteral("AutoSaveDir"), Dossier, 1);
  modRegistre::EcritRegUser(key, QStringLiteral("AutoSaveFilename"), QStringLiteral("Facture_12"), 1);
  OubliePrinter();
  ASSERT_TRUE(ChoisitPrinter(QStringLiteral("PDF24")));
  {
    uitest::Dialogs dlg;
    if (Attentes) Attentes(dlg);
    composeTwoPages();
    PrintJob->PrintDoc(nullptr, false);
    PrintJob.reset();
  }
  OubliePrinter();
  modRegistre::EcritRegUser(key, QStringLiteral("AutoSaveDir"), QString(), 1);
}

TEST(RealPrint, ProgramsPdfPrinterWritesTheAutomaticSavingFile) {
  testenv::TempDir dir;
  ImprimePdfAuto(dir.path() + "/PDF");
  const QString pdf = dir.path() + "/PDF/Facture_12.pdf";
  ASSERT_TRUE(QFileInfo::exists(pdf));
  int rc = -1;
  const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &rc);
  EXPECT_EQ(rc, 0) << check.toStdString();
  expectTwoPages(pdf);
  // The file's title is the job's.
  EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf})
                  .contains(QRegularExpression(QStringLiteral("Title:\\s+") + kTitre)));
}

}  // namespace

namespace {

// The automatic-saving values stay from the last PDF command: a later print to the program's PDF
// printer never writes over that command's PDF unasked; the save dialog proposes it instead.
TEST(RealPrint, ProgramsPdfPrinterAsksBeforeReplacingTheAutomaticFile) {
  testenv::TempDir dir;
  const QString pdf = dir.path() + "/Facture_12.pdf";
  const QString autre = dir.path() + "/Rappel.pdf";
  ASSERT_TRUE(testenv::writeAll(pdf, QByteArrayLiteral("la facture")));
  ImprimePdfAuto(dir.path(), [&](uitest::Dialogs& dlg) { dlg.expectSaveFile(autre).from(pdf); });
  EXPECT_EQ(testenv::readAll(pdf), QByteArrayLiteral("la facture"));
  expectTwoPages(autre);
}

}  // namespace

namespace {

// A folder copied from Windows keeps its name in Windows-1252 bytes: the program's PDF printer
// writes the automatic-saving file into that very folder, whole, and makes no second folder of the
// same name in UTF-8.
TEST(RealPrint, ProgramsPdfPrinterWritesIntoAFolderNamedInWindows1252) {
  testenv::TempDir dir;
  const QByteArray payees = QFile::encodeName(dir.path()) + "/Pay\xe9" "es";
  ASSERT_EQ(::mkdir(payees.constData(), 0777), 0);
  const dossierwindows::NettoyageBrut retire{payees};
  ImprimePdfAuto(dir.path() + QStringLiteral("/Payées"));
  const QByteArray pdf = dossierwindows::LitBrut(payees + "/Facture_12.pdf");
  EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // No second folder of that name in UTF-8.
  EXPECT_FALSE(dossierwindows::ExisteBrut(QFile::encodeName(dir.path() + QStringLiteral("/Payées"))));
}

}  // namespace
