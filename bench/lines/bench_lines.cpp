// The line table of the main window at the largest sizes, as the user meets it, the event pass
// that lays out and paints included: appending and filling 240 and 480 lines from the article
// table, page shown or hidden (target under 300 ms for 480), repeated and the first in a new
// process; a line's description growing and shrinking above 479 others; and the pick-list search
// as the user types, one keystroke at a time over 16,384 and 32,767 articles (target under 10 ms
// for every keystroke), the first keystroke after start-up timed in a new process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"

namespace {

// A data folder with the largest article table and one of half its size beside it.
struct Dossier {
  QTemporaryDir dir;
  QString articles[2];
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    articles[1] = Module1::FichierArticles;
    articles[0] = Module1::TablesPath + QStringLiteral("/Articles16384.csv");
    modCSV::SaveCSV(bench::GenereArticles(16384, o.graine), articles[0], 1);
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The main window loaded on the folder and shown, its first event pass done.
FrmMain& Fenetre() {
  static FrmMain* m = [] {
    D();
    FrmMain* f = &frmMain.get();
    f->Show();
    ui::DoEvents();
    return f;
  }();
  return *m;
}

// The article table of size 0 (half) or 1 (full).
void Articles(int taille) {
  Module1::FichierArticles = D().articles[taille];
  modCSV::LoadCSV(Module1::FichierArticles, 1);
}

// What the program's event loop does between two user actions, deleted objects included.
void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Empties the document back to its one line.
void Vide(FrmMain& m) {
  int fd = 0;
  m.NewFD(fd);
  PasseEvenements();
}

// Appends and fills n lines as the document reader does: line i takes article row i; with cache,
// the page is hidden meanwhile, as the reader hides it. The event pass that lays them out and
// paints them follows.
void AjouteEtRemplit(FrmMain& m, int n, bool cache) {
  if (cache) m.Frame1.setVisible(false);
  for (int i = 0; i < n; ++i) {
    if (i > 0) m.AjoutLigneVierge();
    modFiles::bRemplissage = true;
    const QString& rang = Module1::TabArticles[1 + i];
    m.txtN[i].setText(Module1::ChampArt(1, rang));
    m.txtD[i].setText(Module1::ChampArt(2, rang));
    m.txtD[i].setTag(Module1::ChampArt(6, rang));
    m.txtU[i].setText(Module1::ChampArt(3, rang));
    m.txtQ[i].setText(QStringLiteral("2"));
    m.cmbTVA[i].setListIndex(Module1::ChampArt(4, rang).toInt());
  }
  modFiles::bRemplissage = false;
  if (cache) {
    m.ColsWidth();
    m.Frame1.setVisible(true);
  }
  m.DeplaceFrBas();
  PasseEvenements();
}

// The same repeated in this process, the document emptied between two runs.
void AjoutEtRemplissage(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(1);
  const int n = static_cast<int>(state.range(0));
  const bool cache = state.range(1) != 0;
  for (auto _ : state) {
    AjouteEtRemplit(m, n, cache);
    state.PauseTiming();
    if (m.txtN.Count() != n) state.SkipWithError("lines missing");
    Vide(m);
    state.ResumeTiming();
  }
}

// In a new process: the main window on the folder, shown; then the lines timed, the first made in
// this program.
double PremierAjoutMesure(const QStringList& a) {
  if (a.size() != 3) return -1;
  bench::PointeDossier(a[0]);
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  const int n = a[1].toInt();
  QElapsedTimer t;
  t.start();
  AjouteEtRemplit(m, n, a[2] == QLatin1String("1"));
  const qint64 ns = t.nsecsElapsed();
  return m.txtN.Count() == n ? ns / 1e9 : -1;
}

void PremierAjout(benchmark::State& state) {
  const QStringList a{D().dir.path(), QString::number(state.range(0)),
                      QString::number(state.range(1))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "ajout", a));
}

// In a document of n lines, page shown: the first line's description takes a second line and
// loses it again, as when the user types a line break and deletes it. Every line under it moves;
// the event pass lays them out and paints them. The pick list's search of the typed text is part
// of what the user meets, and of the measure.
void HauteurPremiereLigne(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(1);
  const int n = static_cast<int>(state.range(0));
  AjouteEtRemplit(m, n, true);
  const QString une = m.txtD[0].text();
  const QString deux = une + QStringLiteral("\r\nseconde ligne");
  bool haute = false;
  for (auto _ : state) {
    haute = !haute;
    m.txtD[0].setText(haute ? deux : une);
    PasseEvenements();
  }
  Module1::bModifie = false;  // emptied without the question whether to save
  Vide(m);
}

// The texts typed, keystroke after keystroke, in the description field (2) or the number (1).
struct Saisie {
  const char* texte;
  int champ;
};
const Saisie kSaisies[] = {{"charnière inox", 2}, {"fournisseur 7777", 2}, {"A012345", 1}};

// One keystroke a measure: the search it runs and the event pass that shows the list.
void Touche(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(static_cast<int>(state.range(1)));
  const Saisie& s = kSaisies[state.range(0)];
  const QString texte = QString::fromUtf8(s.texte);
  qsizetype k = 0;
  double articles = 0;
  qint64 pire = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    k = k % texte.size() + 1;
    t.start();
    m.ChercheArticles(texte.left(k), 0, s.champ, false);
    PasseEvenements();
    pire = std::max(pire, t.nsecsElapsed());
    articles += m.lstArticles.listCount();
  }
  state.counters["items"] = articles / static_cast<double>(state.iterations());
  // The slowest single keystroke: the target holds for each of them, not for their mean.
  state.counters["worst_ms"] = static_cast<double>(pire) / 1e6;
}

// In a new process: the main window on the folder, shown; then the first keystroke timed.
double PremiereToucheMesure(const QStringList& a) {
  if (a.size() != 3) return -1;
  bench::PointeDossier(a[0]);
  Module1::FichierArticles = a[1];
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  QElapsedTimer t;
  t.start();
  m.ChercheArticles(a[2], 0, 2, false);
  PasseEvenements();
  const qint64 ns = t.nsecsElapsed();
  return m.lstArticles.listCount() > 0 ? ns / 1e9 : -1;
}

// The first keystroke after start-up: "c" (a fifth of the articles) and "a" (nearly all).
void PremiereTouche(benchmark::State& state) {
  const QStringList a{D().dir.path(), D().articles[state.range(1)],
                      state.range(0) == 0 ? QStringLiteral("c") : QStringLiteral("a")};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "touche", a));
}

}  // namespace

// Page shown (the user's "+" 480 times) and page hidden (a document opened).
BENCHMARK(AjoutEtRemplissage)
    ->ArgNames({"lines", "hidden"})
    ->ArgsProduct({{240, 480}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PremierAjout)
    ->ArgNames({"lines", "hidden"})
    ->ArgsProduct({{240, 480}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HauteurPremiereLigne)->ArgName("lines")->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK(Touche)
    ->ArgNames({"typed", "full"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereTouche)
    ->ArgNames({"letter_a", "full"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(7)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("touche"), PremiereToucheMesure);
  bench::EnregistreMesure(QStringLiteral("ajout"), PremierAjoutMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
