// The end of the program asked by the system: SIGTERM (a logout, a shutdown, `kill`) and SIGHUP
// (the terminal or session that started it goes away). The handler of the signal only writes the
// signal's number into a pipe, which is safe in a signal handler; the pipe's reading end is
// watched by the event loop of the thread that installed it, where the program's action runs as
// any event does, never in the middle of another piece of code of that thread.
#pragma once

#include <functional>

namespace platform::signaux {

// Installs the handlers of SIGTERM and SIGHUP: each signal received runs Action(signal) from the
// event loop of the calling thread (a nested loop of a modal window included). False when the
// pipe or a handler could not be set: the signals then keep their default action (the process
// ends). Installing again replaces the action.
bool SurFin(std::function<void(int)> Action);

// Puts the default actions of SIGTERM and SIGHUP back and closes the pipe. The reset of the test
// executables (platform/remise.h) runs it after each test.
void Retire();

}  // namespace platform::signaux
