// The settings window opened as the user opens it from "Paramètres": loaded from Param.ini and
// the main window, shown and painted (target under 150 ms), the first opening in a new process
// and the repeated one; on the display the benchmark runs on (xcb under Xvfb, or offscreen).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modFiles.h"
#include "editor/frmMain.h"
#include "settings/frmParam.h"
#include "platform/paths.h"

namespace {

QTemporaryDir& Dossier() {
  static QTemporaryDir* d = [] {
    auto* dir = new QTemporaryDir;
    bench::OptionsDonnees o;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir->path(), o);
    // Reminder texts as a user leaves them: coloured codes, a few lines.
    const QString param = platform::paths::join(dir->path(), QStringLiteral("Param.ini"));
    QString texte;
    for (int i = 0; i < 20; ++i)
      texte += QStringLiteral("Ligne %1 : facture [NuméroFacture] du [DateFacture], solde "
                              "[SoldeImpayé].\r\n")
                   .arg(i);
    modFiles::EcritIni(QStringLiteral("Rappel"), QStringLiteral("Texte1"), texte, param);
    return dir;
  }();
  return *d;
}

void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window (load, show, paint) and gives the nanoseconds taken; closes it untimed.
qint64 Ouverture() {
  QElapsedTimer t;
  t.start();
  FrmParam& p = frmParam.get();
  p.Show();
  PasseEvenements();
  const qint64 ns = t.nsecsElapsed();
  p.cmdUndo_Click();
  PasseEvenements();
  return ns;
}

void OuvertureRepetee(benchmark::State& state) {
  Dossier();
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  Ouverture();  // the first one is the other benchmark's
  for (auto _ : state) state.SetIterationTime(static_cast<double>(Ouverture()) / 1e9);
}

double PremiereOuvertureMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  bench::PointeDossier(a[0]);
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  return static_cast<double>(Ouverture()) / 1e9;
}
void PremiereOuverture(benchmark::State& state) {
  const QStringList a{Dossier().path()};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "ouverture", a));
}

}  // namespace

BENCHMARK(OuvertureRepetee)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereOuverture)
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Repetitions(bench::Fois(2))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuvertureMesure);
  return bench::LanceBenchmarks(argc, argv, [] {
    frmParam.reset();
    frmMain.reset();
  });
}
