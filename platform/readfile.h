// The one rule for every file the program reads: only regular files are read (a link is followed
// only to a regular file), each kind of file within its size bound, and never with an open that
// could block: a FIFO, a device or a folder under the expected name is refused before anything is
// read from it, on any thread, so that it never blocks or floods the program.
#pragma once
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include "platform/chemin_donnees.h"

namespace platform {

// Reads the whole regular file path into bytes (links followed; those of a path judged inside the
// data folder only where they stay inside it, platform::chemin_donnees::JugeDedans: a path that
// now leads out is refused, errno EXDEV, "le chemin mène hors du dossier de données"). Returns false for anything
// else (missing, not a regular file, unreadable) and, when why is given, puts there a French
// reason ("ce n'est pas un fichier ordinaire", "accès refusé" …); errno tells the cause too
// (EINVAL for what is not a regular file).
bool readRegularFile(const QString& path, QByteArray& bytes, QString* why = nullptr);
// The same, refusing a file larger than maxSize bytes without reading it ("le fichier est trop
// gros", errno EFBIG).
bool readRegularFile(const QString& path, QByteArray& bytes, qint64 maxSize, QString* why);
// The same for a path whose place was judged where it entered (chemin_donnees::Lieu): a place
// below the data folder walked from the data folder's handle, its text not judged again.
bool readRegularFile(const chemin_donnees::Lieu& lieu, QByteArray& bytes, qint64 maxSize, QString* why);
bool readRegularFile(const chemin_donnees::Jugement& lieu, QByteArray& bytes, qint64 maxSize, QString* why);

// The kinds of files the program reads, each with its size bound (maxSize): far above what the
// program itself writes, far below what would exhaust the memory or take minutes to read.
enum class FileKind {
  Table,     // the ";" tables (articles, clients, journal ...): 128 MB
  DocsIni,   // the layouts file Docs.ini: 64 MB
  ParamIni,  // Param.ini and the other settings files: 16 MB
  WordList,  // the spelling word list: 32 MB
  Language,  // the interface-language file and the document-text table: 8 MB
  Picture,   // logos and pictures printed or shown: 64 MB
};
qint64 maxSize(FileKind kind);
// The kind of an INI file by its name: "Docs.ini" the layouts, "Langue….ini" the interface
// language, anything else settings.
FileKind iniKind(const QString& path);
// Reads the whole regular file path within the bound of its kind; refusals as above.
bool readRegularFile(const QString& path, QByteArray& bytes, FileKind kind, QString* why);

// Opens the regular file path for reading (O_RDONLY, non-blocking, close-on-exec) by the same
// rule: a FIFO, a device or a folder refused before it is opened, a path judged inside the data
// folder reached from the data folder's handle. The descriptor, or -1 with errno (EINVAL for what
// is not a regular file, EXDEV for a path that now leads out) and *why set.
int openRegularFile(const QString& path, QString* why = nullptr);

// The status of what path names as the readers above reach it (links followed, a path judged
// inside the data folder walked from its handle); false with errno when nothing is reached.
bool statFile(const QString& path, struct stat& st);
// The same for a path whose place was judged where it entered (a place below the data folder
// walked from the data folder's handle; none, the path by its name), and for a place alone.
bool statFile(const chemin_donnees::Lieu& lieu, struct stat& st);
bool statFile(const chemin_donnees::Jugement& lieu, struct stat& st);

// True when path names a regular file (links followed); never opens it, so a FIFO or a device
// under that name is answered at once.
bool isRegularFile(const QString& path);

}  // namespace platform
