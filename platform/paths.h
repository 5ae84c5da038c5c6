// Paths as the data files store them, on a case-sensitive Linux file system. Stored values may hold
// "\" or "/" as separators; an existing file or folder is found whatever the case of its name, the
// Unicode form of its accents (composed or decomposed) and the encoding of its name on disk (UTF-8,
// or the Windows-1252 bytes of a folder copied from Windows); folder listings are sorted so that
// "the first match" is the same at every run. User texts that become file or folder names are
// checked here.
//
// Below the data folder in use, the lookup and the listings read only the folders reached from the
// data folder's handle (platform::chemin_donnees), never one a link leads to out of it.
//
// The program handles paths as text (what a name means); onDisk() gives the bytes the system calls
// take. Qt's own file classes encode every name in UTF-8 and cannot reach a name stored in other
// bytes, so the file operations below go through onDisk().
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/chemin_donnees.h"

namespace platform::paths {

// "\" becomes "/"; a drive prefix such as "C:" before a separator is dropped. Repeated separators
// collapse to one.
QString toNative(const QString& stored);
// Joins a folder and a name with one "/" (either part may hold "\").
QString join(const QString& folder, const QString& name);
// The text of a name read from a folder: valid UTF-8 as UTF-8, any other bytes as Windows-1252
// (the names a Windows folder keeps when copied as it is).
QString decodeName(const QByteArray& name);
// True when a and b name the same entry for the lookup: equal once case-folded and composed (NFC).
bool sameName(const QString& a, const QString& b);
// The key of a name for the lookup: two names have equal keys exactly when they are the same name.
QString nameKey(const QString& name);
// The bytes on disk of path, component by component: a component that exists as written (UTF-8)
// is taken as it is; else the entries of its folder whose decoded name is the same name
// (sameName), regular files and folders before links, then in the order of list(). Twin folders
// (several entries of the same name) are one folder: when the rest of the path is not found below
// the first, the next is tried, a file named exactly in any twin before another form of its name.
// When the path is not found whole, the deepest existing folder reached, the first in that order,
// and the rest of the path in UTF-8 (the name a new file or folder gets). "\" separators and a
// drive prefix are taken as toNative() takes them.
QByteArray onDisk(const QString& path);
// The existing path whose components are the same names as those of path (onDisk), as text: the
// names as they stand on disk, decoded; when it is not found whole, the native form of path
// itself.
QString resolve(const QString& path);
// Every existing path that is the same name as path (its twins: names that differ only by case,
// accent form or encoding, at any level), as text, the one onDisk() takes first; two names of one
// file or folder (a link to it) count once. One path when there is no twin, none when nothing of
// that name exists.
QStringList twins(const QString& path);
// The groups of twin folders inside folder, down to depth levels (1: its own entries): each group
// the paths of the folders of one name, the one a lookup takes first. Twin folders are looked into
// as one folder, and folders that are twins only because their parents are, are not a group of
// their own. Links to folders are named but not looked into.
QList<QStringList> twinFolders(const QString& folder, int depth);
// Existence tests through onDisk() (links followed). Below the data folder in use the path is
// reached by the walk from the data folder's handle: one that now leads out of it answers false,
// errno EXDEV (ELOOP for links that loop).
bool exists(const QString& path);
bool fileExists(const QString& path);
bool dirExists(const QString& path);
// The same for a path whose place was judged where it entered (chemin_donnees::Lieu): a place below
// the data folder walked from its handle, its text not judged again; none, the path by its name.
bool exists(const chemin_donnees::Lieu& lieu);
bool fileExists(const chemin_donnees::Lieu& lieu);
bool dirExists(const chemin_donnees::Lieu& lieu);
// True when nothing stands under path. False as well for a path below the data folder that now
// leads out of it or whose links loop: that path is not missing, and the read or the write that
// follows refuses it and says why.
bool absent(const QString& path);
bool absent(const chemin_donnees::Lieu& lieu);
// True when no file stands under path (nothing, or a folder), with absent()'s answer for a path
// that leads out of the data folder: it is not missing.
bool fileMissing(const QString& path);
// The time of the last change of the file, invalid when it does not exist.
QDateTime lastModified(const QString& path);
// True when both paths name the same existing file or folder.
bool sameFile(const QString& a, const QString& b);
// True when a and b name one entry, existing or still to be made: the same existing file or folder
// (sameFile); where neither exists, the same name (sameName) in one folder, itself judged so, so
// that a file made under either name is found under the other. A path that does not exist and
// ends in "." or ".." names nothing.
bool sameEntry(const QString& a, const QString& b);
// File operations on the names onDisk() gives. makeDir makes one folder level and succeeds when a
// folder of that name exists in any form (never a second one beside it; false with errno EXDEV
// when what stands there leads out of the data folder); makePath makes every
// missing level; removeFile removes a file (not a folder; false with errno, EXDEV for a path
// below the data folder that now leads out of it); renameFile moves a file and refuses an
// existing target (false), as QFile::rename does.
bool makeDir(const QString& path);
bool makePath(const QString& path);
bool removeFile(const QString& path);
bool renameFile(const QString& from, const QString& to);

// A check and the action it decides, made from one handle: the folder that holds the last name of
// path, opened O_PATH, from which the caller looks at, makes, reads or removes that name. Below the
// data folder in use it is reached by the walk from the data folder's handle (a folder that leads
// out of it is refused, EXDEV); elsewhere by its name. Name receives the last name as it stands in
// that very folder (nameIn), else as written (UTF-8). -1 with errno when the folder cannot be
// reached; the caller closes the handle.
int openFolderOf(const QString& path, QByteArray& name);
// The folder path itself, opened O_PATH, reached as openFolderOf reaches a folder: below the data
// folder by the walk from its handle (EXDEV when it leads out), elsewhere by its name; ENOTDIR
// when it is no folder. -1 with errno on failure; the caller closes the handle.
int openFolder(const QString& path);
// The entry of the folder opened as folderFd (any mode) that is the same name as name (sameName):
// its bytes, the exact name first, then a regular file or folder before a link, then in the order
// of list(); empty when there is none.
QByteArray nameIn(int folderFd, const QString& name);

// Files: every entry that is not a folder (FIFOs, sockets and devices included); Regular: regular
// files only (links to them included), the entries that can be opened without blocking.
enum class Kind { Files, Folders, Both, Regular };
// Names (not paths) in folder matching the wildcard pattern ("*", "?"; case-blind, "*.*" matches
// every name), sorted case-blind then by code point. The names of every twin of folder (twins()):
// a name of a later twin that is the same name as one of an earlier twin is left out, and twin
// folders inside are listed once, by the first name. A folder below the data folder in use
// (platform::chemin_donnees::SousDossierEnUsage) is reached and read from the data folder's handle:
// one that leads out of it (a link, at any depth) is not read. Erreur, when given, receives 0 when
// every folder of that name was read, else the cause: ENOENT none exists, EXDEV one leads out of the
// data folder, ELOOP its links loop, ENOTDIR, EACCES ...
QStringList list(const QString& folder, const QString& pattern = QStringLiteral("*"),
                 Kind kind = Kind::Both, int* erreur = nullptr);

// True when name can safely name one file or folder inside a known folder: not empty, not "." or
// "..", no "/" or "\", no ":" and no control character, and not longer than a file name may be on
// the system (255 bytes once encoded).
bool isSafeName(const QString& name);

// $XDG_DATA_HOME or ~/.local/share; $XDG_CONFIG_HOME or ~/.config.
QString dataHome();
QString configHome();

}  // namespace platform::paths
