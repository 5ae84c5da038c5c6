// The program's modules (shared libraries of its own, loaded while it runs: the network module,
// the chart module). A module file is loaded only when it is a whole ELF shared object for this
// machine (every segment it maps lies inside the file: a file cut short would be mapped past its
// end and stop the program at its first use) and when it was built with this program's version.
// Anything else is refused with the reason in French, never loaded half.
#pragma once

#include <QString>

#include <functional>

namespace platform::module {

// Why the file Chemin cannot be loaded as a module ("" when it can): the file alone is read,
// nothing is loaded. The reason is a clause to follow the module's name: "est absent",
// "est incomplet (…)", "n'est pas un module de ce programme (…)".
QString VerifieFichier(const QString& Chemin);

// The entry point Entree of the module Chemin, loaded at the first call for that path and kept
// for the life of the program (what it made uses its code until it is gone); safe from any
// thread. Null when the module cannot be used: Erreur (when given) then says why, as a clause to
// follow its name ("est absent", "est d'une autre version (2.0.0 ; ce programme : 1.0.0)", "n'est
// pas celui de ce programme" for a module of the program without that entry point …).
void* Entree(const QString& Chemin, const char* Entree, QString* Erreur);

// The version a module carries, read after it is loaded: the text "brix-module <version>" under
// this name. Each module defines it with BRIX_MODULE_VERSION.
inline constexpr const char* kSymboleVersion = "brix_module_version";
#define BRIX_MODULE_VERSION                                                                   \
  extern "C" __attribute__((visibility("default"))) const char brix_module_version[] = \
      "brix-module " BRIX_VERSION

}  // namespace platform::module
