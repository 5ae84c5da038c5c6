// What the benchmarks of the main window share: a generated data folder that the program's
// folders and table paths point at, and the start of a benchmark program (offscreen windows,
// settings kept out of the real home folder, the French profile).
#pragma once
#include <QString>

#include <functional>

#include "common/datagen.h"

namespace bench {

// Writes a data folder into dossier with GenereDossier and points Module1's folders, the
// interface-language file and the table paths at it. Ends the program with the message when
// the folder cannot be written: no benchmark can run without it.
void PrepareDossier(const QString& dossier, const OptionsDonnees& options);
// Points Module1's folders and table paths at a data folder written before.
void PointeDossier(const QString& dossier);

// The main() of a benchmark of the windows: sets up the environment and the application, runs
// the benchmarks chosen on the command line, then fin (to close the windows while the
// application lives). Returns the program's exit code.
int LanceBenchmarks(int argc, char** argv, const std::function<void()>& fin = {});

}  // namespace bench
