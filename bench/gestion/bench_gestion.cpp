// The client and article table editor at the largest tables (32,767 clients and articles): the
// editor opened on the client table, grid shown and painted (target under 300 ms); a sort on a
// title click (under 150 ms); a save of the article table with one row changed, which writes
// every record and reads the file back (under 60 ms); the sale-price calculator over every
// article (under 100 ms). Each is timed first in a new process, as the user's first action, and
// then repeated in this process. Run on a display (QT_QPA_PLATFORM=xcb) for the figures a user
// meets; offscreen figures only stand beside them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "lists/frmGestion.h"

namespace {

struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The tables as the main window holds them when the user opens the editor.
void Tables(const QString& dossier) {
  bench::PointeDossier(dossier);
  Module1::FormatNombre = QStringLiteral("0.00");
  modCSV::LoadCSV(Module1::FichierClients, 2);
  modCSV::LoadCSV(Module1::FichierArticles, 1);
}

// What the event loop does after a user action: layout and paint of the grid.
void Peint(FrmGestion& f) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  f.MSFlexGrid1.widget()->repaint();
}

// The user reads the grid for a moment before the next action: the work the toolkit defers
// after a paint is done by then.
void Lit(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The editor shown on table p.
FrmGestion& Ouvre(int p) {
  FrmGestion& f = frmGestion.get();
  f.Show();
  f.cmbFiles.setListIndex(p);
  Peint(f);
  return f;
}

// One changed cell, as a typed edit leaves it.
void Modifie(FrmGestion& f, int k) {
  f.Modele.Ecrit(0, 7, k % 2 ? QStringLiteral("pce") : QStringLiteral("kg"));
  f.bTableModifiee = true;
}

prixventes::Reglage Reglage(int k) {
  prixventes::Reglage r;
  r.Bornes[0] = QStringLiteral("100"), r.Bornes[1] = QStringLiteral("500");
  r.Bornes[2] = QStringLiteral("1000");
  for (int i = 0; i < 4; ++i) r.Marges[i] = QString::number(20 + 5 * i + k % 2);
  r.Methode = k % 2;
  return r;
}

double Secondes(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// ---- Measures of a new process: the argument is the data folder -------------------------------

double PremiereOuverture(const QStringList& a) {
  Tables(a.value(0));
  QElapsedTimer t;
  t.start();
  FrmGestion& f = Ouvre(0);
  const double s = Secondes(t);
  return f.MSFlexGrid1.rows() == Module1::NbClients + 1 ? s : -1;
}

double PremierTri(const QStringList& a) {
  Tables(a.value(0));
  FrmGestion& f = Ouvre(0);
  Lit();
  QElapsedTimer t;
  t.start();
  f.TriColonne(1);
  Peint(f);
  return Secondes(t);
}

double PremierEnregistrement(const QStringList& a) {
  Tables(a.value(0));
  FrmGestion& f = Ouvre(1);
  Modifie(f, 1);
  Lit();
  QElapsedTimer t;
  t.start();
  const bool ok = f.cmdUpdate_Click();
  Peint(f);
  const double s = Secondes(t);
  return ok ? s : -1;
}

double PremierCalcul(const QStringList& a) {
  Tables(a.value(0));
  FrmGestion& f = Ouvre(1);
  Lit();
  QElapsedTimer t;
  t.start();
  f.CalculePrixGrille(Reglage(0));
  Peint(f);
  const double s = Secondes(t);
  return f.bTableModifiee ? s : -1;
}

void NouveauProcessus(benchmark::State& state, const char* mesure) {
  const QStringList a{D().dir.path()};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QString::fromLatin1(mesure), a));
}

// ---- Repeated in this process ---------------------------------------------------------------------

void OuvertureRepetee(benchmark::State& state) {
  Tables(D().dir.path());
  for (auto _ : state) {
    Ouvre(0);
    state.PauseTiming();
    frmGestion.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = Module1::NbClients;
}

void TriRepete(benchmark::State& state) {
  Tables(D().dir.path());
  FrmGestion& f = Ouvre(0);
  Lit();
  for (auto _ : state) {
    f.TriColonne(1);  // ascending, then descending, in turn
    Peint(f);
  }
  frmGestion.reset();
}

void EnregistrementRepete(benchmark::State& state) {
  Tables(D().dir.path());
  FrmGestion& f = Ouvre(1);
  Lit();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Modifie(f, ++k);
    state.ResumeTiming();
    if (!f.cmdUpdate_Click()) state.SkipWithError("save failed");
    Peint(f);
  }
  state.counters["rows"] = Module1::NbArticles;
  frmGestion.reset();
}

void CalculRepete(benchmark::State& state) {
  Tables(D().dir.path());
  FrmGestion& f = Ouvre(1);
  Lit();
  int k = 0;
  for (auto _ : state) {
    f.CalculePrixGrille(Reglage(++k));
    Peint(f);
  }
  state.counters["rows"] = f.Modele.NbRangees();
  frmGestion.reset();
}

}  // namespace

BENCHMARK_CAPTURE(NouveauProcessus, ouverture, "ouverture")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, tri, "tri")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, enregistrement, "enregistrement")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, calcul, "calcul")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureRepetee)->Unit(benchmark::kMillisecond);
BENCHMARK(TriRepete)->Unit(benchmark::kMillisecond);
BENCHMARK(EnregistrementRepete)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculRepete)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuverture);
  bench::EnregistreMesure(QStringLiteral("tri"), PremierTri);
  bench::EnregistreMesure(QStringLiteral("enregistrement"), PremierEnregistrement);
  bench::EnregistreMesure(QStringLiteral("calcul"), PremierCalcul);
  return bench::LanceBenchmarks(argc, argv, [] { frmGestion.reset(); });
}
