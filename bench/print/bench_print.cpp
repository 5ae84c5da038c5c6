// Speed of the print engine as a user meets it: paginating a job with a table of 10,000 rows,
// printing 20 pages of text and rules to a PDF file through the program's PDF printer (the job
// composed, laid out, drawn and written), and showing the first page of the preview window
// (pagination for the screen, the window laid out, the page drawn and painted). Each comes first
// in a fresh process (one run) and then repeated.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "common/benchenv.h"
#include "core/modRegistre.h"
#include "platform/registry.h"
#include "print/clsPrint.h"
#include "print/frmPreview.h"
#include "print/printer.h"

using namespace modPrint;

namespace {

void startJob() {
  PoliceDefaut = QStringLiteral("Arial");
  TaillePoliceDefaut = 9;
  ChoisitPrinter(kPDF24);
  InitJob();
  PrintJob->setTopMargin(20);
  PrintJob->setBottomMargin(10);
  PrintJob->setLeftMargin(5);
  PrintJob->setRightMargin(5);
}

void addTable(int rows) {
  TextArray t(5, rows + 1);
  t(1, 1) = QStringLiteral("Code"), t(2, 1) = QStringLiteral("Client"),
  t(3, 1) = QStringLiteral("Ville"), t(4, 1) = QStringLiteral("Solde");
  for (int r = 2; r <= rows + 1; ++r) {
    t(1, r) = QStringLiteral("C%1").arg(r, 5, 10, QLatin1Char('0'));
    t(2, r) = QStringLiteral("Société numéro %1").arg(r);
    t(3, r) = QStringLiteral("Lyon");
    t(4, r) = QStringLiteral("%1,50").arg(r * 3);
  }
  auto& tab = PrintJob->Tables.Add(t, 10, 0, 2, 1, false);
  tab.BodyWordWrap = true;
  for (int w : {25, 70, 40, 30}) tab.Columns.Add(w, 1, 0);
  tab.Columns.Add(0, 0, 0);
}

void paginate(benchmark::State& state) {
  startJob();
  addTable(10000);
  for (auto _ : state) {
    clsPrint::SetDeviceScale(1200, 1200);
    PrintJob->Paginate();
    benchmark::DoNotOptimize(Pages.size());
  }
  state.counters["pages"] = double(Pages.size());
}

QString g_pdfDir;

void pdf20Pages(benchmark::State& state) {
  const QString key = QStringLiteral("Software\\PDF24\\Services\\PDF");
  platform::registry::createKey(platform::registry::Root::CurrentUser, key);
  modRegistre::EcritRegUser(key, QStringLiteral("AutoSaveDir"), g_pdfDir, 1);
  modRegistre::EcritRegUser(key, QStringLiteral("AutoSaveFilename"), QStringLiteral("bench"), 1);
  // The automatic file of the PDF printer: a file of that name already there is not written
  // over unasked (the save dialog would propose it), so each run starts without it.
  const QString pdf = QDir(g_pdfDir).filePath(QStringLiteral("bench.pdf"));
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(pdf);
    state.ResumeTiming();
    startJob();
    PrintJob->Repeats.AddLabel(QStringLiteral("Page &[Page]"), 150, 280, 190, 286, false, 2, 0,
                               QString(), 8, false, false, false, false, 0, 0, 0, 0, 1);
    for (int p = 1; p <= 20; ++p) {
      if (p > 1) PrintJob->PageBreaks.Add();
      for (int l = 0; l < 40; ++l) {
        PrintJob->Labels.Add(QStringLiteral("Ligne %1 de la page %2 : article %3, quantité 12, prix 45,90")
                                 .arg(l + 1).arg(p).arg(1000 + l),
                             0, l == 0 ? 0 : 0.5, 180, l == 0 ? 5.5 : 6, false);
        PrintJob->Lines.Add(0, 0.2, 180, 0.2, false);
      }
    }
    PrintJob->PrintDoc(nullptr, false);
    state.PauseTiming();
    // The PDF written whole: its twenty pages.
    QFile f(pdf);
    const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const int pages = static_cast<int>(octets.count("/Type /Page") - octets.count("/Type /Pages"));
    if (!octets.startsWith("%PDF") || !octets.trimmed().endsWith("%%EOF") || pages != 20) {
      state.SkipWithError("the PDF of 20 pages was not written");
      break;
    }
    state.ResumeTiming();
  }
}

void previewFirstPage(benchmark::State& state) {
  for (auto _ : state) {
    startJob();
    addTable(120);  // three pages
    frmPreview.get();
    clsPrint::SetDeviceScale(96, 96);
    PrintJob->Paginate();
    frmPreview->Show(ui::vbModeless);
    frmPreview->widget()->repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(frmPreview->Rendu.width());
    state.PauseTiming();
    frmPreview.Unload();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(paginate)->Name("Paginate10000Rows/FirstUse")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pdf20Pages)->Name("Pdf20Pages/FirstUse")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(previewFirstPage)->Name("PreviewFirstPage/FirstUse")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(paginate)->Name("Paginate10000Rows")->Unit(benchmark::kMillisecond);
BENCHMARK(pdf20Pages)->Name("Pdf20Pages")->Unit(benchmark::kMillisecond);
BENCHMARK(previewFirstPage)->Name("PreviewFirstPage")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QTemporaryDir pdfDir;
  g_pdfDir = pdfDir.path();
  return bench::LanceBenchmarks(argc, argv, [] {
    PrintJob.reset();
    frmPreview.reset();
    OubliePrinter();
  });
}
