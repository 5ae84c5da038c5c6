// A module of the tests' own that answers each entry of the program's modules with nothing: the
// chart module's and the network module's callers must say so rather than stay blank. It carries
// this program's version; the tests accept its digest for the time they use it
// (platform::module::ModulesDeTest).
#include "platform/module.h"

BRIX_MODULE_VERSION;

#define BRIX_EXPORTE extern "C" __attribute__((visibility("default")))

BRIX_EXPORTE void* brix_graphique_cree(void*) { return nullptr; }
BRIX_EXPORTE void* brix_reseau_session() { return nullptr; }
