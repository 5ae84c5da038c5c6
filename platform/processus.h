// What the process sets before the application object exists. The program's main, the tests and
// every benchmark call it first, so that all of them run the program the same way. None of it
// reaches the programs started for the user (platform/lanceur.h): they get
// EnvironnementUtilisateur.
#pragma once

#include <QProcessEnvironment>

namespace platform {

// Call first thing in main, before any thread starts. The program runs once, as it was started:
// it sets nothing of the C library's (malloc reads GLIBC_TUNABLES, the user's own, when the
// process starts; glibc.malloc.hugetlb=1 there gives its heap transparent huge pages on a system
// that gives them on request).
void PrepareProcessus();

// The environment for the programs started on the user's behalf: the environment the user
// started this program with.
QProcessEnvironment EnvironnementUtilisateur();

}  // namespace platform
