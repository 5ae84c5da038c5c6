// Loading and saving the tables of a large data folder (32,767 clients and articles, a journal of
// 60,000 rows over twelve years) and of a folder half its size, to show the growth. Targets: a
// first load under 30 ms for clients and articles and under 40 ms for the journal, saves under
// 50 ms. A first load is timed in a new process each time, as the user meets it: nothing of the
// program has run, no cache is filled. The repeated load and the save are timed here.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"

namespace {

// The two generated folders, made once: full size and half size.
struct Dossiers {
  QTemporaryDir dir;
  QString data[2];
  Dossiers() {
    for (int i = 0; i < 2; ++i) {
      bench::OptionsDonnees o;
      if (i == 0) {
        o.clients = o.articles = 16384;
        o.lignesJournal = 30000;
      }
      const QString dossier = dir.path() + (i == 0 ? QStringLiteral("/moitie") : QStringLiteral("/plein"));
      QString erreur;
      if (!bench::GenereDossier(dossier, o, &erreur)) {
        std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
        std::abort();
      }
      data[i] = dossier + QStringLiteral("/Data/");
    }
    Module1::FichierLangue = dir.path() + QStringLiteral("/plein/LangueF.ini");
  }
};

Dossiers& D() {
  static Dossiers d;
  return d;
}

struct Table {
  const char* fichier;
  int kind;
  QStringList* table;
};

const Table kTables[] = {
    {"Clients.csv", 2, &Module1::TabClients},
    {"Articles.csv", 1, &Module1::TabArticles},
    {"Journal.csv", 4, &Module1::TabJournal},
};

QString Chemin(int table, int taille) { return D().data[taille] + QLatin1String(kTables[table].fichier); }

// In the new process: one load of the file (path, kind, year limit 0 or 1).
double UnChargement(const QStringList& a) {
  if (a.size() != 3) return -1;
  Module1::bJournalLimite = a[2] == QLatin1String("1");
  QElapsedTimer t;
  t.start();
  const bool ok = modCSV::LoadCSV(a[0], a[1].toInt());
  const qint64 ns = t.nsecsElapsed();
  return ok ? ns / 1e9 : -1;
}

// range(0): table, range(1): 0 half size, 1 full size, range(2): year limit of the journal.
void PremierChargement(benchmark::State& state) {
  const int table = static_cast<int>(state.range(0));
  const QStringList a{Chemin(table, static_cast<int>(state.range(1))),
                      QString::number(kTables[table].kind), QString::number(state.range(2))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "charge", a));
}

// The same load repeated in this process (clients and articles: no cache answers for them).
void ChargementRepete(benchmark::State& state) {
  const Table& t = kTables[state.range(0)];
  const QString path = Chemin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    if (!modCSV::LoadCSV(path, t.kind)) state.SkipWithError("load failed");
  }
  state.counters["rows"] = static_cast<double>(t.table->size() - 1);
}

void Enregistrement(benchmark::State& state) {
  const Table& t = kTables[state.range(0)];
  const QString path = Chemin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Module1::bJournalLimite = state.range(2) != 0;
  if (!modCSV::LoadCSV(path, t.kind)) state.SkipWithError("load failed");
  const QStringList rows = *t.table;
  for (auto _ : state) {
    if (!modCSV::SaveCSV(rows, path, t.kind)) state.SkipWithError("save failed");
  }
  state.counters["rows"] = static_cast<double>(rows.size() - 1);
}

void Tailles(benchmark::internal::Benchmark* b, bool journal) {
  b->ArgNames({"table", "full", "limit"});
  for (int table = 0; table < 3; ++table)
    for (int taille = 0; taille < 2; ++taille)
      for (int limite = 1; limite >= (table == 2 ? 0 : 1); --limite)
        if (journal || table < 2) b->Args({table, taille, limite});
}

}  // namespace

BENCHMARK(PremierChargement)
    ->Apply([](auto* b) { Tailles(b, true); })
    ->UseManualTime()
    ->Iterations(bench::Fois(7))
    ->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementRepete)
    ->Apply([](auto* b) { Tailles(b, false); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Enregistrement)
    ->Apply([](auto* b) { Tailles(b, true); })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("charge"), UnChargement);
  return bench::LanceBenchmarks(argc, argv);
}
