// What the process sets before the application object exists: how malloc takes its memory. The
// program's main, the tests and every benchmark call it first, so that all of them run the program the same way. None of it reaches
// the programs started for the user (platform/lanceur.h): they get EnvironnementUtilisateur.
#pragma once

#include <QProcessEnvironment>

namespace platform {

// Call first thing in main, before any thread starts. malloc reads its settings only when a
// process starts, so when GLIBC_TUNABLES does not name glibc.malloc.hugetlb yet and the system
// gives transparent huge pages on request, the process runs itself again from the start (same
// program, same arguments) with glibc.malloc.hugetlb=1 added to the user's GLIBC_TUNABLES: malloc
// then asks for huge pages for its heap and its large blocks, so that loading a large table does
// not pay one page fault per 4 KB. A hugetlb value the user set is kept, and so is every value
// the user gave the other variables.
void PrepareProcessus();

// The environment for the programs started on the user's behalf: this process's environment with
// every variable PrepareProcessus set given back the value the user had, or removed when the user
// had none.
QProcessEnvironment EnvironnementUtilisateur();

}  // namespace platform
