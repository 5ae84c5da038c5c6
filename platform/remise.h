// Module state put back as at a fresh start of the process. A module whose values outlive a call
// (tables in memory, caches, flags, loaded windows) registers here the function that puts them
// back; RemetTout runs every registered function. The test executables run it after each test, so
// that no test reads what an earlier one left.
#pragma once

namespace platform::remise {

// The order in which the functions run: the windows first (their unloading may still read and
// write module values), then the values of the subsystems, then those of the lower layers.
enum class Rang { Fenetres = 0, Sousysteme = 1, Base = 2 };

// Registers Remet to run at its rang (functions of one rang run in the order they were
// registered). Returns true, so that a module's header registers its function through an inline
// variable: every executable that includes the header registers it once.
bool Enregistre(Rang rang, void (*Remet)());

// Runs every registered function, rang after rang.
void RemetTout();

}  // namespace platform::remise
