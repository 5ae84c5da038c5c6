// How the program's memory is taken from the system. Loading a large table touches tens of
// megabytes that the process never used before; on 4 KB pages each first touch is a page fault,
// and on this kind of machine those faults cost more than the decoding itself. The main heap is
// therefore prepared once at start-up to be backed by 2 MB pages where the system offers them.
#pragma once

namespace platform::memoire {

// Prepares the main heap (call first thing in main, before any large allocation). Harmless where
// the system has no large pages: the heap then behaves as before.
void PrepareTas();

}  // namespace platform::memoire
