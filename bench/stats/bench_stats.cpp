// The sales statistics on the generator's eleven years of 3,000 paid invoices of 20 lines, the
// years the window reads up to this one (33,000 document files, 660,000 records; no invoice is
// dated after today), as the user meets them: the records read the first time in a new process
// (target under 1.5 s) and the whole opening of the window there, from the click on the main
// window's "Statistiques" to the grid and the chart painted, checked against what they show (every
// record read, rows, totals and bars), then repeated; with the window open and shown,
// a change of grouping or of a filter (target under 100 ms, the grid, the totals and the chart
// redrawn and painted) and the chart drawn again (target under 100 ms). Run it on a display
// (QT_QPA_PLATFORM=xcb) to count the painting the user waits for.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include "common/benchenv.h"
#include "common/datagen_stat.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "document/statistiques.h"
#include "editor/frmMain.h"
#include "platform/regional.h"
#include "stats/frmStat.h"
#include "ui/dialogs.h"

namespace {

namespace rg = platform::regional;
constexpr int kRecords = 11 * 3000 * 20;

// Boxes are answered at once and a modal window is not waited for; while an opening is measured,
// the window shown modally is timed and checked before its modal wait ends (mesure).
struct Reponses : ui::QtDialogs {
  std::function<void()> mesure;
  int msgBox(const QString&, int buttons, const QString&) override {
    return ui::msgBoxAnswers(buttons).front();
  }
  void runModal(ui::Form&) override {
    if (mesure) std::exchange(mesure, nullptr)();
  }
};
Reponses& Boites() {
  static Reponses r;
  return r;
}

void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 400;
    o.articles = 600;
    o.lignesJournal = 100;
    bench::PrepareDossier(dir.path(), o);
    QString erreur;
    if (!bench::GenereFacturesPayees(dir.path(), {}, &erreur)) {
      std::fprintf(stderr, "%s\n", qPrintable(erreur));
      std::abort();
    }
  }
};
Dossier& D() {
  static Dossier d;
  return d;
}

// The window open and shown on the folder.
FrmStat& Fenetre() {
  D();
  ui::setDialogs(&Boites());
  FrmStat& f = frmStat.get();
  if (!f.widget()->isVisible()) {
    f.Show();
    PasseEvenements();
  }
  return f;
}

// ---- First use in a new process ----------------------------------------------------------------

double ChargementMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  bench::PointeDossier(a[0]);
  QElapsedTimer t;
  t.start();
  const statistiques::Magasin m = statistiques::LoadStat(rg::today(), 1);
  const qint64 ns = t.nsecsElapsed();
  return m.NbStat() == kRecords && m.illisibles.isEmpty() ? ns / 1e9 : -1;
}

void PremierChargement(benchmark::State& state) {
  D();
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, "chargement", {D().dir.path()}));
}

// The main window loaded on the folder, shown and idle, as the user has it before the command.
FrmMain& Principale() {
  FrmMain& m = frmMain.get();
  if (!m.widget()->isVisible()) {
    m.Show();
    m.widget()->activateWindow();
    PasseEvenements();
    bench::AttendRepos();
  }
  return m;
}

// The user's click on "Statistiques" of the main window, timed to the window's grid and chart
// painted and the program idle; negative when the window does not show the years read
// (every record, a row a month, amounts in the totals, bars in the chart).
double OuvreDepuisLaCommande(FrmMain& m) {
  ui::setDialogs(&Boites());
  // The window painted, then every repaint it asked for made (the program idle).
  bench::AttentePeinture peintures({[] { return frmStat.isLoaded() ? frmStat->widget() : nullptr; }});
  QElapsedTimer t;
  double secondes = -1;
  bool mesure = false;
  Boites().mesure = [&] {
    mesure = true;
    if (!peintures.Attend()) {
      std::fprintf(stderr, "the statistics window did not paint\n");
      return;
    }
    const qint64 ns = t.nsecsElapsed();
    FrmStat& f = frmStat.get();
    // Bars in the data and on the chart the module drew.
    bool barres = false;
    for (int i = 0; i < f.Graph.rowCount(); ++i) barres = barres || f.Graph.value(2, i) > 0;
    barres = barres && f.Graph.barres() > 0;
    const bool ok = f.Stat.NbStat() == kRecords && f.Stat.illisibles.isEmpty() &&
                    f.flexResult.widget()->isVisible() && f.Graph.widget()->isVisible() &&
                    f.flexResult.rows() > 1 && barres &&
                    f.lblTot[2].caption() != QStringLiteral("0,00");
    if (!ok)
      std::fprintf(stderr, "the statistics window shows %d records of %d, %d rows, totals %s, %s\n",
                   f.Stat.NbStat(), kRecords, f.flexResult.rows(), qPrintable(f.lblTot[2].caption()),
                   barres ? "bars" : "no bar");
    else
      secondes = ns / 1e9;
  };
  t.start();
  bench::Clique(m.cmdMenu[10].widget());
  // On a display the click comes back through the X server: the window opens meanwhile.
  QElapsedTimer attente;
  attente.start();
  while (!mesure && attente.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  Boites().mesure = nullptr;
  if (!mesure) std::fprintf(stderr, "the statistics window did not open\n");
  return secondes;
}

double OuvertureMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  bench::PointeDossier(a[0]);
  return OuvreDepuisLaCommande(Principale());
}

void PremiereOuverture(benchmark::State& state) {
  D();
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, "ouverture", {D().dir.path()}));
}

// Opened again from the command in this process, the window closed between two openings.
void OuvertureRepetee(benchmark::State& state) {
  D();
  FrmMain& m = Principale();
  for (auto _ : state) {
    const double s = OuvreDepuisLaCommande(m);
    if (s < 0) {
      state.SkipWithError("the window does not show the years read");
      break;
    }
    state.SetIterationTime(s);
    frmStat.Unload();
    PasseEvenements();
  }
}

// ---- The window open ---------------------------------------------------------------------------

// Each iteration chooses the next grouping, month to article and round again.
void ChangementGroupement(benchmark::State& state) {
  FrmStat& f = Fenetre();
  int g = f.cmbGroup.listIndex();
  for (auto _ : state) {
    g = (g + 1) % 6;
    f.cmbGroup.setListIndex(g);
    PasseEvenements();
  }
  f.cmbGroup.setListIndex(0);
}

// Each iteration chooses another client filter, by month over the default period.
void ChangementFiltre(benchmark::State& state) {
  FrmStat& f = Fenetre();
  f.cmbGroup.setListIndex(0);
  int c = 0;
  for (auto _ : state) {
    c = c % (f.cmbClients.listCount() - 1) + 1;
    f.cmbClients.setListIndex(c);
    PasseEvenements();
  }
  f.cmbClients.setListIndex(0);
}

// The chart drawn again and painted: by month over the years read (132 categories), or by client
// (400 categories), both series shown.
void Graphique(benchmark::State& state) {
  FrmStat& f = Fenetre();
  f.chkGraph[0].setValue(ui::vbChecked);
  f.chkDebutTout.setValue(ui::vbChecked);
  f.chkFinTout.setValue(ui::vbChecked);
  f.cmbGroup.setListIndex(static_cast<int>(state.range(0)));
  PasseEvenements();
  for (auto _ : state) {
    f.DessineGraph();
    PasseEvenements();
  }
  state.counters["categories"] = f.Graph.rowCount();
  f.chkGraph[0].setValue(ui::vbUnchecked);
}

}  // namespace

BENCHMARK(PremierChargement)
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereOuverture)
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureRepetee)
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK(ChangementGroupement)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangementFiltre)->Unit(benchmark::kMillisecond);
BENCHMARK(Graphique)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("chargement"), ChargementMesure);
  bench::EnregistreMesure(QStringLiteral("ouverture"), OuvertureMesure);
  return bench::LanceBenchmarks(argc, argv, [] {
    frmStat.reset();
    frmMain.reset();
  });
}
