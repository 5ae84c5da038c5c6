// The program's modules (shared libraries of its own, loaded while it runs: the network module,
// the chart module). A module file is loaded only when its bytes are those the build made: the
// build records the SHA-256 digest of each module in the program (kModulesConstruits), and any
// other file is refused before it is handed to the system's loader, so that a damaged or foreign
// library is never mapped nor run. The reason given is the first that holds, in French: absent,
// not a file, not a whole ELF shared object for this machine (a file cut short would be mapped
// past its end), of another version, or not the bytes built with this program.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform::module {

// Why the file Chemin cannot be loaded as the module Module (its name without "lib" nor ".so",
// "brix_reseau"), "" when it can: the file alone is read, nothing is loaded. The reason is a
// clause to follow the module's name: "est absent", "est incomplet (…)", "n'est pas un module de
// ce programme (…)", "est d'une autre version (…)", "n'est pas celui construit avec ce programme
// (…)".
QString VerifieFichier(const QString& Module, const QString& Chemin);

// The entry point Entree of the module Module found at Chemin, checked and loaded at the first
// call for that module and path and kept for the life of the program (what it made uses its code
// until it is gone); safe from any thread. Null when the module cannot be used: Erreur (when
// given) then says why, as a clause to follow its name (VerifieFichier, or "n'est pas celui de ce
// programme" for another module of the program, without that entry point).
void* Entree(const QString& Module, const QString& Chemin, const char* Entree, QString* Erreur);

// The modules built with the program and the SHA-256 digest of each as built (lowercase
// hexadecimal), written by the build (cmake/EmpreintesModules.cmake); the list ends with a null
// name.
struct ModuleConstruit {
  const char* nom;
  const char* sha256;
};
extern const ModuleConstruit kModulesConstruits[];

// Modules a test built for itself, accepted besides those of the program: module name → SHA-256
// (lowercase hexadecimal). Empty in the program.
inline QHash<QString, QByteArray> ModulesDeTest;

// The version a module carries: the text "brix-module <version>", found in the file before it is
// loaded. Each module defines it with BRIX_MODULE_VERSION.
#define BRIX_MODULE_VERSION                                                                   \
  extern "C" __attribute__((visibility("default"))) const char brix_module_version[] = \
      "brix-module " BRIX_VERSION

}  // namespace platform::module
