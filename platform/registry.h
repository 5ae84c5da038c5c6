// The registry stand-in: a small key store file, $XDG_CONFIG_HOME/Brix/registry.ini (default
// ~/.config). Keys are named by their full path under a root ("Software\Halvern\Brix\Settings");
// a key exists only when the store has it. Values keep their registry type number and bytes, so a
// value of a type the program does not handle still reads as such. Writes are atomic.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::registry {

enum class Root { CurrentUser, ClassesRoot };

// Registry type numbers.
constexpr int REG_SZ = 1;
constexpr int REG_EXPAND_SZ = 2;
constexpr int REG_DWORD = 4;
constexpr int REG_MULTI_SZ = 7;

// Status codes as the registry gives them.
constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_ACCESS_DENIED = 5;

struct Value {
  int type = REG_SZ;
  QByteArray data;  // REG_SZ: Windows-1252 text followed by one zero byte; REG_DWORD: 4 bytes LE
};

// The file of the store ($XDG_CONFIG_HOME or ~/.config, then "Brix/registry.ini").
QString storePath();

bool keyExists(Root root, const QString& keyPath);
// Makes a key (and its parents). The program itself never creates keys; tests and set-up do.
bool createKey(Root root, const QString& keyPath);
// The value, or nullopt when the key or the value is missing. An empty name reads the default
// value of the key. Names match without regard to case, as key paths do.
std::optional<Value> queryValue(Root root, const QString& keyPath, const QString& name);
// Writes into an existing key only: ERROR_FILE_NOT_FOUND when the key is missing,
// ERROR_ACCESS_DENIED when the store cannot be written, ERROR_SUCCESS otherwise.
int setValue(Root root, const QString& keyPath, const QString& name, const Value& value);

}  // namespace platform::registry
