// The lists at their largest (32,767 clients and articles): the four list loaders as the main
// window's load runs them (target under 150 ms together), the client panel filled and shown
// with its layout and paint (under 200 ms), and one keystroke of the client search followed by
// "Chercher" and the repaint (under 50 ms). Each is measured on its first use in the process and
// then repeated, over the full tables and over tables of half their size (16,384 rows).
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
#include "core/modCSV.h"
#include "editor/frmMain.h"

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
    // The half-size tables beside the full ones.
    pleins[0] = Module1::FichierArticles;
    pleins[1] = Module1::FichierClients;
    moities[0] = Module1::TablesPath + QStringLiteral("/Articles16384.csv");
    moities[1] = Module1::TablesPath + QStringLiteral("/Clients16384.csv");
    modCSV::SaveCSV(bench::GenereArticles(16384, o.graine), moities[0], 1);
    modCSV::SaveCSV(bench::GenereClients(16384, o.graine), moities[1], 2);
  }
  QString pleins[2], moities[2];
  // The tables of size 0 (half) or 1 (full), loaded by the next loaders.
  void Taille(int taille) {
    Module1::FichierArticles = taille ? pleins[0] : moities[0];
    Module1::FichierClients = taille ? pleins[1] : moities[1];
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

// range(0): 0 half-size tables, 1 full tables. The lists and the client panel are filled from
// them by the timed loaders.
int Taille(benchmark::State& state) {
  const int taille = static_cast<int>(state.range(0));
  F().Taille(taille);
  return taille ? 32767 : 16384;
}

void Listes(benchmark::State& state) {
  FrmMain& m = *F().m;
  const int lignes = Taille(state);
  for (auto _ : state) {
    m.RempliArticles(0);
    m.RempliClients(0);
    m.RempliVendeurs();
    m.RempliModeP();
    Fenetre::Peint();
  }
  if (Module1::NbClients != lignes || Module1::NbArticles != lignes)
    state.SkipWithError("tables incomplete");
  state.counters["clients"] = Module1::NbClients;
}

// The client table of the size, in the window's client list.
void ClientsDeTaille(benchmark::State& state, FrmMain& m) {
  const int lignes = Taille(state);
  if (Module1::NbClients != lignes) m.RempliClients(0);
}

void Panneau(benchmark::State& state) {
  FrmMain& m = *F().m;
  ClientsDeTaille(state, m);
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
  ClientsDeTaille(state, m);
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

// The first runs are those of the full tables, first in the process.
BENCHMARK(Listes)->Name("Listes/premier")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Panneau)->Name("Panneau/premier")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frappe)->Name("Frappe/premier")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Listes)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Panneau)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frappe)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
