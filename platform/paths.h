// Paths as the data files store them, on a case-sensitive Linux file system. Stored values may hold
// "\" or "/" as separators; an existing file or folder is found whatever the case of its name;
// folder listings are sorted so that "the first match" is the same at every run. User texts that
// become file or folder names are checked here.
#pragma once
#include <QString>
#include <QStringList>

namespace platform::paths {

// "\" becomes "/"; a drive prefix such as "C:" before a separator is dropped. Repeated separators
// collapse to one.
QString toNative(const QString& stored);
// Joins a folder and a name with one "/" (either part may hold "\").
QString join(const QString& folder, const QString& name);
// The existing path whose components equal those of path without regard to case (an exact match
// wins); when some component has no match, the native form of path itself.
QString resolve(const QString& path);
// Existence tests through resolve().
bool exists(const QString& path);
bool fileExists(const QString& path);
bool dirExists(const QString& path);

// Files: every entry that is not a folder (FIFOs, sockets and devices included); Regular: regular
// files only (links to them included), the entries that can be opened without blocking.
enum class Kind { Files, Folders, Both, Regular };
// Names (not paths) in folder matching the wildcard pattern ("*", "?"; case-blind, "*.*" matches
// every name), sorted case-blind then by code point.
QStringList list(const QString& folder, const QString& pattern = QStringLiteral("*"),
                 Kind kind = Kind::Both);

// True when name can safely name one file or folder inside a known folder: not empty, not "." or
// "..", no "/" or "\", no ":" and no control character, and not longer than a file name may be on
// the system (255 bytes once encoded).
bool isSafeName(const QString& name);

// $XDG_DATA_HOME or ~/.local/share; $XDG_CONFIG_HOME or ~/.config.
QString dataHome();
QString configHome();

}  // namespace platform::paths
