// Document files at the largest sizes: saving a 480-line document (target under 20 ms), reading
// its file back into the document's values (under 20 ms), opening it into the main window with
// every line's controls laid out (under 300 ms; twice the lines about twice the time), and the
// save of an invoice that updates a journal of 60,000 rows (under 50 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <map>

#include "common/benchenv.h"
#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "editor/modFiles_document.h"
#include "document/vur.h"
#include "editor/frmMain.h"
#include "ui/ui.h"

namespace {

struct Fenetre {
  QTemporaryDir dir;
  FrmMain* m = nullptr;
  Fenetre() {
    bench::OptionsDonnees o;  // 60,000 journal rows over 12 years
    o.clients = 50;
    bench::PrepareDossier(dir.path(), o);
    QString annee;
    Module1::CreeRepAnnee(annee);
    m = &frmMain.get();
    m->Show();
  }
};

Fenetre& F() {
  static Fenetre f;
  return f;
}

void Evenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window holds a document of kind FD (1 quote, 2 invoice) with n lines of articles.
void Remplit(FrmMain& m, int FD, int n) {
  Module1::bModifie = false;
  m.NewFD(FD);
  m.lblClient[0].setCaption(QStringLiteral("Client banc"));
  m.lblClient[0].setTag(QStringLiteral("Client banc"));
  m.Frame1.setVisible(false);
  for (int i = 0; i < n; ++i) {
    if (i > 0) m.AjoutLigneVierge();
    modFiles::bRemplissage = true;
    const QString& rang = Module1::TabArticles[1 + i];
    m.txtN[i].setText(Module1::ChampArt(1, rang));
    m.txtD[i].setText(Module1::ChampArt(2, rang));
    m.txtU[i].setText(Module1::ChampArt(3, rang));
    m.txtQ[i].setText(QStringLiteral("2"));
    m.cmbTVA[i].setListIndex(1);
  }
  modFiles::bRemplissage = false;
  m.Frame1.setVisible(true);
  m.Montant(0);
  Evenements();
}

// The saved file of an n-line quote, made once per size.
QString FichierDe(int n) {
  static std::map<int, QString> faits;
  auto it = faits.find(n);
  if (it != faits.end()) return it->second;
  FrmMain& m = *F().m;
  Remplit(m, 1, n);
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  modFiles::SauveDocument(nom, 1, 1, 1);
  return faits[n] = m.FichierDocument;
}

void Sauvegarde(benchmark::State& state) {
  FrmMain& m = *F().m;
  Remplit(m, 1, static_cast<int>(state.range(0)));
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  for (auto _ : state)
    if (!modFiles::SauveDocument(nom, 1, 1, 1)) state.SkipWithError("save failed");
}

void Lecture(benchmark::State& state) {
  const QString fichier = FichierDe(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const vur::Document d = vur::LitFichier(fichier);
    if (static_cast<int>(d.Lignes.size()) != state.range(0)) state.SkipWithError("lines missing");
    benchmark::DoNotOptimize(d);
  }
}

void Ouverture(benchmark::State& state) {
  FrmMain& m = *F().m;
  const QString fichier = FichierDe(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Module1::bModifie = false;
    m.NewFD(0);
    Evenements();
    state.ResumeTiming();
    m.OuvreFichier(fichier, false);
    Evenements();  // the layout and paint that follow
    if (m.txtN.Count() != state.range(0)) state.SkipWithError("lines missing");
  }
}

void SauvegardeJournal(benchmark::State& state) {
  FrmMain& m = *F().m;
  Remplit(m, 2, 20);
  m.cmbEtat.setListIndex(1);
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  for (auto _ : state)
    if (!modFiles::SauveDocument(nom, 2, 2, 1)) state.SkipWithError("save failed");
  state.counters["journal_rows"] = Module1::NbJournal;
}

}  // namespace

BENCHMARK(Sauvegarde)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond);
BENCHMARK(Lecture)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond);
BENCHMARK(Ouverture)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SauvegardeJournal)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
