// The page-layout mode as the user meets it on a document of 480 lines, the event pass that
// lays out and paints included: entering the mode and leaving it (target under 100 ms each),
// repeated and the first in a new process; and every mouse move of a drag of the company block,
// of the upper free text's corner and of the logo (target under 8 ms for each move).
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

QTemporaryDir& Dossier() {
  static QTemporaryDir* d = [] {
    auto* dir = new QTemporaryDir;
    bench::OptionsDonnees o;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir->path(), o);
    return dir;
  }();
  return *d;
}

// What the program's event loop does between two user actions, deleted objects included.
void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// n lines filled from the article table, as the document reader fills them.
void Remplit(FrmMain& m, int n) {
  m.Frame1.setVisible(false);
  for (int i = 0; i < n; ++i) {
    if (i > 0) m.AjoutLigneVierge();
    modFiles::bRemplissage = true;
    const QString& rang = Module1::TabArticles[1 + i];
    m.txtN[i].setText(Module1::ChampArt(1, rang));
    m.txtD[i].setText(Module1::ChampArt(2, rang));
    m.txtU[i].setText(Module1::ChampArt(3, rang));
    m.txtQ[i].setText(QStringLiteral("2"));
  }
  modFiles::bRemplissage = false;
  m.ColsWidth();
  m.Frame1.setVisible(true);
  m.DeplaceFrBas();
  PasseEvenements();
}

// The main window on the folder, shown, with a document of 480 lines.
FrmMain& Fenetre() {
  static FrmMain* m = [] {
    Dossier();
    FrmMain* f = &frmMain.get();
    f->Show();
    PasseEvenements();
    Remplit(*f, 480);
    return f;
  }();
  return *m;
}

// Entering (0) or leaving (1) the mode; the other step runs untimed between two measures.
void EntreeSortie(benchmark::State& state) {
  FrmMain& m = Fenetre();
  const bool entree = state.range(0) == 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!entree) {
      m.ModeEdition(true);
      PasseEvenements();
    }
    state.ResumeTiming();
    m.ModeEdition(entree);
    PasseEvenements();
    state.PauseTiming();
    if (m.txtD[479].enabled() == entree) state.SkipWithError("lines not switched");
    if (entree) {
      m.ModeEdition(false);
      PasseEvenements();
    }
    state.ResumeTiming();
  }
}

// In a new process: the window with its 480 lines; then entering and leaving, each timed.
double PremiereEntreeMesure(const QStringList& a) {
  if (a.size() != 2) return -1;
  bench::PointeDossier(a[0]);
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  Remplit(m, 480);
  const bool entree = a[1] == QLatin1String("0");
  QElapsedTimer t;
  if (!entree) {
    m.ModeEdition(true);
    PasseEvenements();
  }
  t.start();
  m.ModeEdition(entree);
  PasseEvenements();
  const qint64 ns = t.nsecsElapsed();
  return m.bMiseEnPage == entree ? ns / 1e9 : -1;
}
void PremiereEntree(benchmark::State& state) {
  const QStringList a{Dossier().path(), QString::number(state.range(0))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "entree", a));
}

// One mouse move of a drag a measure, with the event pass that shows the zone at its new place:
// 0 the company block, 1 the upper free text by its bottom-right corner, 2 the logo.
void Glissement(benchmark::State& state) {
  FrmMain& m = Fenetre();
  m.ModeEdition(true);
  m.fraImg.setVisible(true);
  PasseEvenements();
  m.lblSlogan.setCaption(QStringLiteral("Menuiserie et agencement depuis 1962"));
  PasseEvenements();
  ui::CommonEvents* zone = nullptr;
  double x = 60, y = 60;
  switch (state.range(0)) {
    case 0: zone = &m.lblSociete[0]; break;
    case 1:
      zone = &m.lblSlogan;
      x = m.lblSlogan.width() - 20;
      y = m.lblSlogan.height() - 20;
      break;
    default:
      zone = &m.fraImg;
      x = m.imgLogo.width() / 2.0;
      y = m.imgLogo.height() / 2.0;
      break;
  }
  zone->MouseMove.raise(0, 0, x, y);  // the hover picks the grab zone of a sizable zone
  zone->MouseDown.raise(ui::vbLeftButton, 0, x, y);
  qint64 pire = 0, premier = -1;
  int lents = 0;  // moves over the 8 ms target
  QElapsedTimer t;
  int k = 0;
  for (auto _ : state) {
    // Back and forth by one pixel: every move places or sizes the zone anew.
    const double pas = (k++ % 2 == 0) ? 15 : -15;
    t.start();
    zone->MouseMove.raise(ui::vbLeftButton, 0, x + pas, y + pas / 3);
    PasseEvenements();
    const qint64 ns = t.nsecsElapsed();
    if (premier < 0) premier = ns;
    pire = std::max(pire, ns);
    lents += ns > 8'000'000;
  }
  zone->MouseUp.raise(ui::vbLeftButton, 0, x, y);
  m.ModeEdition(false);
  PasseEvenements();
  // The slowest single move: the target holds for each of them, the first one included.
  state.counters["worst_ms"] = static_cast<double>(pire) / 1e6;
  state.counters["first_ms"] = static_cast<double>(premier) / 1e6;
  state.counters["over_8ms"] = lents;
}

}  // namespace

BENCHMARK(EntreeSortie)->ArgName("leave")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereEntree)
    ->ArgName("leave")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Repetitions(bench::Fois(2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Glissement)->ArgName("zone")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("entree"), PremiereEntreeMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
