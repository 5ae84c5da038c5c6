// Damaged copies of a module built with the program, for the tests of module loading: each keeps
// the file's length and every segment inside it, so that only the bytes tell it from the module.
#pragma once

#include <QByteArray>
#include <QString>

namespace modules_abimes {

enum class Abimage {
  DynamiqueZero,    // the dynamic section (the loader's table of the library) zeroed
  DynamiqueHasard,  // the dynamic section random
  CodeZero,         // the executable segment zeroed
  CodeHasard,       // the executable segment random
  SansSegment,      // a header that counts no program header
};

// Module with the damage done; empty when Module has no such part (not a 64-bit ELF library).
QByteArray Abime(const QByteArray& Module, Abimage Quoi);

// The file Chemin accepted as the module Module while this lives (a module the tests built for
// themselves): its digest is added to those the program accepts, and taken away after.
class ModuleAccepte {
 public:
  ModuleAccepte(const QString& Module, const QString& Chemin);
  ~ModuleAccepte();
  ModuleAccepte(const ModuleAccepte&) = delete;
  ModuleAccepte& operator=(const ModuleAccepte&) = delete;

 private:
  QString module_;
};

}  // namespace modules_abimes
