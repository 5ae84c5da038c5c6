// Loading and saving each table of a large data folder (32,767 clients and articles, a journal of
// 60,000 rows over twelve years). Target: under 50 ms per table each way.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "common/datagen.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/regional.h"

namespace {

// The generated folder, made once for all benchmarks.
struct Dossier {
  QTemporaryDir dir;
  QString data;
  Dossier() {
    platform::regional::setProfile(platform::regional::french());
    QString erreur;
    if (!bench::GenereDossier(dir.path(), {}, &erreur)) {
      std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
      std::abort();
    }
    data = dir.path() + QStringLiteral("/Data/");
    Module1::FichierLangue = dir.path() + QStringLiteral("/LangueF.ini");
  }
};

Dossier& D() {
  static Dossier d;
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

void Load(benchmark::State& state, int index, bool limite) {
  const Table& t = kTables[index];
  const QString path = D().data + QLatin1String(t.fichier);
  Module1::bJournalLimite = limite;
  for (auto _ : state) {
    if (!modCSV::LoadCSV(path, t.kind)) state.SkipWithError("load failed");
  }
  state.counters["rows"] = static_cast<double>(t.table->size() - 1);
}

void Save(benchmark::State& state, int index, bool limite) {
  const Table& t = kTables[index];
  const QString path = D().data + QLatin1String(t.fichier);
  Module1::bJournalLimite = limite;
  if (!modCSV::LoadCSV(path, t.kind)) state.SkipWithError("load failed");
  const QStringList rows = *t.table;
  for (auto _ : state) {
    if (!modCSV::SaveCSV(rows, path, t.kind)) state.SkipWithError("save failed");
  }
  state.counters["rows"] = static_cast<double>(rows.size() - 1);
}

}  // namespace

BENCHMARK_CAPTURE(Load, Clients, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Articles, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Journal_two_years, 2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Journal_all_years, 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Clients, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Articles, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Journal_two_years, 2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, Journal_all_years, 2, false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
