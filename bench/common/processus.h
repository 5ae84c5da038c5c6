// Measures taken in a new process of the benchmark program itself, so that they meet the program
// as a user's first action does: nothing loaded yet, no cache of the program filled, a heap that
// has not grown. The child runs the named measure and writes the seconds of its timed work.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace benchmark {
class State;
}

namespace bench {

// A measure run in the child: returns the seconds of the work it times, negative on failure.
using Mesure = std::function<double(const QStringList& arguments)>;
// Registers a measure under nom (before LanceBenchmarks).
void EnregistreMesure(const QString& nom, Mesure mesure);
// In the child's measure: a figure besides the seconds (a memory size …), handed to the benchmark.
void NoteCompteur(const QString& nom, double valeur);
// In the benchmark: runs the measure in a new process of this program and returns the seconds it
// reported (and in compteurs the figures it noted); marks the benchmark failed and returns 0 when
// the child failed.
double MesureNouveauProcessus(benchmark::State& state, const QString& nom,
                              const QStringList& arguments = {},
                              QMap<QString, double>* compteurs = nullptr);
// The child's side, called first by LanceBenchmarks: true (after running the measure and writing
// its result) when argv asks for a measure.
bool EstEnfant(int argc, char** argv, int* code);

}  // namespace bench
