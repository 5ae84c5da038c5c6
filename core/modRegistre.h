// Registry access: the program's value "DataPath" under HKEY_CURRENT_USER
// "Software\Halvern\Brix\Settings", and the reads and writes the print code makes. Keys are only
// opened, never deleted; the one key made is the program's own, at the start, where an
// installation on Windows would have made it. No operation reports a failure to its caller.
#pragma once
#include <QString>
#include <variant>

#include "platform/registry.h"

namespace modRegistre {

// A registry value: Empty (missing or unreadable), a text (REG_SZ) or a 32-bit number (REG_DWORD).
using Variant = std::variant<std::monostate, QString, qint32>;
// The value as text: "" for Empty, the decimal text of a number.
QString EnTexte(const Variant& Value);

// An open key: root, path and the access it was opened with. `ouverte` is false when the key
// does not exist; every operation on such a handle fails.
struct Cle {
  platform::registry::Root racine = platform::registry::Root::CurrentUser;
  QString chemin;
  int acces = 0;  // 1 query value, 2 set value
  bool ouverte = false;
};
constexpr int KEY_QUERY_VALUE = 1;
constexpr int KEY_SET_VALUE = 2;
Cle OuvreCle(platform::registry::Root Racine, const QString& Chemin, int Acces);

// Writes a value of Type 1 (REG_SZ) or 4 (REG_DWORD); 0 when written, or the registry's status
// code. Any other type writes nothing and gives 0.
long EcritValeur(const Cle& hKey, const QString& ValueName, long Type, const Variant& Value);
// Reads a value into Value; 0 when read, the status code of the failed query (Value unchanged),
// or -1 for a value of another type than 1 and 4.
long LitValeur(const Cle& hKey, const QString& ValueName, Variant& Value);

Variant LitRegUser(const QString& KeyPath, const QString& ValueName);
Variant LitRegClasses(const QString& KeyPath, const QString& ValueName);
// Writes into an existing key only; nothing is reported.
void EcritRegUser(const QString& KeyPath, const QString& ValueName, const Variant& Value,
                  long Type);

// Makes the program's key when the store lacks it, as an installation makes it on Windows (the
// package installs no file into the user's home): without it no "DataPath" is ever kept, and the
// settings window hides the shared-folder commands. An existing key is left as it is; a store
// that cannot be read or written is left alone, silently.
void CreeCleProgramme();

// The value "DataPath" of the program's key.
Variant DataPathReg();
// Module1::DataPath = the value "DataPath" as text ("" when missing).
void ChargeReg();
// Writes Path as the value "DataPath" (REG_SZ), only when the program's key exists.
void SauveDataPath(const QString& Path);

}  // namespace modRegistre
