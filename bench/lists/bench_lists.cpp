// The lists at their largest (32,767 clients and articles): the four list loaders as the main
// window's load runs them (target under 150 ms together), the client panel filled and shown
// with its layout and paint (under 200 ms), and one keystroke of the client search followed by
// "Chercher" and the repaint (under 50 ms). Each is measured on its first use in the process and
// then repeated.
//
// The window's own load runs the loaders too: the four tables are kept aside while it loads (the
// loaders then make their empty tables), and put back before the first timed run, so that this run
// is the first load of the large tables in the process, the client grid filled from one row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "common/benchenv.h"
#include "core/Module1.h"
#include "shell/frmMain.h"

namespace {

struct Fenetre {
  QTemporaryDir dir;
  FrmMain* m = nullptr;
  Fenetre() {
    bench::OptionsDonnees o;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    Module1::FichierReferences = Module1::TablesPath + QStringLiteral("/References.csv");
    const QString tables[4] = {Module1::FichierArticles, Module1::FichierClients,
                               Module1::FichierVendeurs, Module1::FichierModesP};
    for (const QString& t : tables) QFile::rename(t, t + QStringLiteral(".aside"));
    m = &frmMain.get();
    m->Show();
    Peint();
    for (const QString& t : tables) {
      QFile::remove(t);
      QFile::rename(t + QStringLiteral(".aside"), t);
    }
  }
  // What the event loop does after a user action: layout and paint of what changed.
  static void Peint() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    frmMain->grdClients.widget()->repaint();
  }
};

Fenetre& F() {
  static Fenetre f;
  return f;
}

void Listes(benchmark::State& state) {
  FrmMain& m = *F().m;
  for (auto _ : state) {
    m.RempliArticles(0);
    m.RempliClients(0);
    m.RempliVendeurs();
    m.RempliModeP();
    Fenetre::Peint();
  }
  if (Module1::NbClients != 32767 || Module1::NbArticles != 32767)
    state.SkipWithError("tables incomplete");
  state.counters["clients"] = Module1::NbClients;
}

void Panneau(benchmark::State& state) {
  FrmMain& m = *F().m;
  for (auto _ : state) {
    m.RefreshListeClients();
    m.mnuSelectClient_Click();
    Fenetre::Peint();
    state.PauseTiming();
    m.MasqueListeClients();
    Fenetre::Peint();
    state.ResumeTiming();
  }
  state.counters["rows"] = m.grdClients.rows();
}

// The user adds a letter to the search and presses "Chercher"; the texts alternate so that each
// search changes which rows show.
void Frappe(benchmark::State& state) {
  FrmMain& m = *F().m;
  m.RefreshListeClients();
  m.mnuSelectClient_Click();
  Fenetre::Peint();
  const QString textes[2] = {QStringLiteral("d"), QStringLiteral("du")};
  int k = 0;
  double visibles = 0;
  for (auto _ : state) {
    m.txtSearchClient.setText(textes[k++ % 2]);
    m.cmd_Client[3].click();
    Fenetre::Peint();
  }
  for (int r = 1; r < m.grdClients.rows(); ++r) visibles += m.grdClients.rowHeight(r) > 0;
  state.counters["visible_rows"] = visibles;
}

}  // namespace

BENCHMARK(Listes)->Name("Listes/premier")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Panneau)->Name("Panneau/premier")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frappe)->Name("Frappe/premier")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Listes)->Unit(benchmark::kMillisecond);
BENCHMARK(Panneau)->Unit(benchmark::kMillisecond);
BENCHMARK(Frappe)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
