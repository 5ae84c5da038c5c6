// Printed invoices as the user meets them: the PDF of an open invoice of 478 lines (the most a
// document holds) composed and written on the program's PDF printer (target under 1 s), and a
// batch run making the PDFs of 100 saved invoices (target under 20 s), each run reading,
// recomputing, laying out (without the main window), composing and writing every document.
// BRIX_GARDE_PDF=folder keeps a copy of the PDFs made (for a look at them).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/modFiles.h"
#include "document/vur.h"
#include "common/facture.h"
#include "docprint/frmPrintMult.h"
#include "ui/dialogs.h"
#include "print/printer.h"
#include "editor/frmMain.h"
#include "platform/lanceur.h"

namespace {

// The user agrees to a page of totals alone, as a long invoice may ask, takes note that an opened
// invoice keeps its own VAT rates and that a batch's PDFs are made; every other dialog goes to the
// benchmarks' service, which answers it at once and fails the run: no box waits on the screen.
struct OuiAuxTotaux : ui::DialogService {
  ui::DialogService* suite = nullptr;
  int msgBox(const QString& prompt, int buttons, const QString& title) override {
    if (prompt.startsWith(QStringLiteral("La dernière page"))) return ui::vbYes;
    if (prompt.contains(QStringLiteral("taux de TVA différents"))) return ui::vbOK;
    if (prompt.contains(QStringLiteral("ont été enregistrés en PDF"))) return ui::vbOK;
    return suite->msgBox(prompt, buttons, title);
  }
  bool inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                QString& result) override {
    return suite->inputBox(prompt, title, defaultText, result);
  }
  bool fileDialog(ui::FileRequest& request) override { return suite->fileDialog(request); }
  bool folderDialog(const QString& title, QString& folder) override {
    return suite->folderDialog(title, folder);
  }
  bool colorDialog(int& color) override { return suite->colorDialog(color); }
  bool fontDialog(ui::Font& font, int& color) override { return suite->fontDialog(font, color); }
  ui::Menu* popupMenu(ui::Form& owner, ui::Menu& menu) override {
    return suite->popupMenu(owner, menu);
  }
  void runModal(ui::Form& form) override { suite->runModal(form); }
};

struct Donnees {
  QTemporaryDir dir;
  QString lot;
  FrmMain* m = nullptr;
  Donnees() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.articles = 50;
    o.lignesJournal = 100;
    bench::PrepareDossier(dir.path(), o);
    lanceur::installe({[](const QString& p) { return p; },
                       [](const QString&, const QStringList&) { return true; }, {}});
    static OuiAuxTotaux oui;
    oui.suite = ui::setDialogs(&oui);
    m = &frmMain.get();
    m->Show();
    lot = dir.path() + QStringLiteral("/lot");
    QDir().mkpath(lot);
    for (int k = 1; k <= 100; ++k) {
      const vur::Document d = bench::GenereFacture(k, 15);
      QFile f(lot + QStringLiteral("/%1_%2.vur").arg(d.Info6, d.NFacture));
      if (f.open(QIODevice::WriteOnly)) f.write(vur::Ecrit(d));
    }
    QFile f(dir.path() + QStringLiteral("/grande.vur"));
    if (f.open(QIODevice::WriteOnly))
      f.write(vur::Ecrit(bench::GenereFacture(900, vur::LignesMax)));
    QFile g(dir.path() + QStringLiteral("/quarante.vur"));
    if (g.open(QIODevice::WriteOnly)) g.write(vur::Ecrit(bench::GenereFacture(40, 40)));
  }
};

Donnees& D() {
  static Donnees d;
  return d;
}

void Garde(const QString& fichier) {
  const QString garde = qEnvironmentVariable("BRIX_GARDE_PDF");
  if (garde.isEmpty() || fichier.isEmpty()) return;
  QDir().mkpath(garde);
  QFile::remove(garde + u'/' + QFileInfo(fichier).fileName());
  QFile::copy(fichier, garde + u'/' + QFileInfo(fichier).fileName());
}

// The open invoice of Lignes lines made into a PDF (the composition, the pagination for the PDF
// printer and the writing of the file).
void PDFFacture(benchmark::State& state, const char* fichier, int lignes) {
  FrmMain& m = *D().m;
  Module1::bModifie = false;
  m.OuvreFichier(D().dir.path() + u'/' + QString::fromLatin1(fichier), false);
  Module1::bModifie = false;
  QString pdf;
  for (auto _ : state) pdf = m.CreatePDFFile(0, 0, QString(), 0, 1);
  if (m.txtN.Count() != lignes || pdf.isEmpty() || QFileInfo(pdf).size() < 1000)
    state.SkipWithError(QStringLiteral("no PDF made: %1 lines, file %2").arg(m.txtN.Count()).arg(pdf).toUtf8().constData());
  Garde(pdf);
}

void PDFLignesMax(benchmark::State& state) { PDFFacture(state, "grande.vur", vur::LignesMax); }
void PDF40Lignes(benchmark::State& state) { PDFFacture(state, "quarante.vur", 40); }

// A batch run over 100 saved invoices of 15 lines, one PDF each. The data folder is made first:
// its folder of PDFs is known only then, and each run starts without the PDFs of the one before.
void Lot100PDF(benchmark::State& state) {
  const Donnees& d = D();
  for (auto _ : state) {
    state.PauseTiming();
    nettoyage::SupprimeTemporaire(Module1::DossiersFactures[4]);
    FrmPrintMult& w = *frmPrintMult;
    w.setDossier(d.lot);
    for (int i = 0; i < w.File1.listCount(); ++i) w.File1.setSelected(i, true);
    state.ResumeTiming();
    w.cmdPrint_Click(1);
  }
  const int n = QDir(Module1::DossiersFactures[4]).entryList({QStringLiteral("*.pdf")}).size();
  state.counters["pdf"] = n;
  if (n != 100) state.SkipWithError("not 100 PDFs");
}

}  // namespace

BENCHMARK(PDFLignesMax)
    ->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(5))->Repetitions(bench::Fois(3));
BENCHMARK(PDF40Lignes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Lot100PDF)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Fois(2));

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] {
    frmPrintMult.reset();
    frmMain.reset();
  });
}
