// What the benchmarks of the main window share: a generated data folder that the program's
// folders and table paths point at, and the start of a benchmark program (offscreen windows,
// settings kept out of the real home folder, the French profile).
#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

#include "common/datagen.h"

namespace bench {

// Writes a data folder into dossier with GenereDossier and points Module1's folders, the
// interface-language file and the table paths at it. Ends the program with the message when
// the folder cannot be written: no benchmark can run without it.
void PrepareDossier(const QString& dossier, const OptionsDonnees& options);
// Points Module1's folders and table paths at a data folder written before.
void PointeDossier(const QString& dossier);

// Takes the benchmark program's own flags out of argv, before Google Benchmark reads it:
// --thp_off turns transparent huge pages off for this process and every process it starts
// (prctl PR_SET_THP_DISABLE, kept across exec), as on a system where they are "never".
void OptionsProcessus(int& argc, char** argv);

// The iterations or repetitions a benchmark's registration asks for: N, or 1 in a trial run, when
// BRIX_BENCH_ESSAI is set in the environment (each benchmark then runs once, to be seen running,
// not timed: tests/bench/benchmarks_dossier_courant.sh).
int Fois(int N);

// Waits until the program is idle: the events waiting, the repaints they ask for and the timers
// due have all run and the event loop is about to wait for the next event.
void AttendRepos();

// Clicks the middle of w as the user does: through the X server on a display (the pointer moved
// there, the left button pressed and released), else with the toolkit's mouse events.
void Clique(QWidget* w);

// Notes the paints of the widgets it is given (by functions, for the widgets of a window not
// made yet), from its construction on: Attend then waits until each of them (itself or a widget
// inside it) has painted and the program is idle again.
class AttentePeinture : public QObject {
 public:
  explicit AttentePeinture(std::vector<std::function<QWidget*()>> cibles);
  ~AttentePeinture() override;
  // False when one of them had not painted after ms milliseconds.
  bool Attend(int ms = 60000);
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<std::function<QWidget*()>> cibles_;
  std::vector<bool> peints_;
};

// The main() of a benchmark of the windows: sets up the environment and the application, runs
// the benchmarks chosen on the command line, then fin (to close the windows while the
// application lives). Returns the program's exit code.
int LanceBenchmarks(int argc, char** argv, const std::function<void()>& fin = {});

}  // namespace bench
