// The sales statistics on twelve years of 3,000 paid invoices of 20 lines (36,000 document files,
// 720,000 records), as the user meets them: the records read the first time in a new process
// (target under 1.5 s) and the whole opening of the window there; with the window open and shown,
// a change of grouping or of a filter (target under 100 ms, the grid, the totals and the chart
// redrawn and painted) and the chart drawn again (target under 100 ms). Run it on a display
// (QT_QPA_PLATFORM=xcb) to count the painting the user waits for.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/datagen_stat.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "document/statistiques.h"
#include "platform/regional.h"
#include "stats/frmStat.h"
#include "ui/dialogs.h"

namespace {

namespace rg = platform::regional;
constexpr int kRecords = 12 * 3000 * 20;

// Boxes are answered at once and a modal window is not waited for.
struct Reponses : ui::QtDialogs {
  int msgBox(const QString&, int buttons, const QString&) override {
    return ui::msgBoxAnswers(buttons).front();
  }
  void runModal(ui::Form&) override {}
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

double OuvertureMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  bench::PointeDossier(a[0]);
  ui::setDialogs(&Boites());
  QElapsedTimer t;
  t.start();
  FrmStat& f = frmStat.get();
  f.Show();
  PasseEvenements();
  const qint64 ns = t.nsecsElapsed();
  return f.Stat.NbStat() == kRecords && f.flexResult.rows() > 1 ? ns / 1e9 : -1;
}

void PremiereOuverture(benchmark::State& state) {
  D();
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, "ouverture", {D().dir.path()}));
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

// The chart drawn again and painted: by month over the twelve years (144 categories), or by client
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

BENCHMARK(PremierChargement)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereOuverture)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangementGroupement)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangementFiltre)->Unit(benchmark::kMillisecond);
BENCHMARK(Graphique)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("chargement"), ChargementMesure);
  bench::EnregistreMesure(QStringLiteral("ouverture"), OuvertureMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmStat.reset(); });
}
