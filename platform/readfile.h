// Whole-file reads of files that come from outside (pictures, font metrics, documents): only
// regular files are read, so that a FIFO, a device or a folder under the expected name never
// blocks or floods the program.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Reads the whole regular file path into bytes (links followed). Returns false for anything
// else (missing, not a regular file, unreadable) and, when why is given, puts there a French
// reason ("ce n'est pas un fichier ordinaire", "accès refusé" …); errno tells the cause too
// (EINVAL for what is not a regular file).
bool readRegularFile(const QString& path, QByteArray& bytes, QString* why = nullptr);
// The same, refusing a file larger than maxSize bytes without reading it ("le fichier est trop
// gros", errno EFBIG).
bool readRegularFile(const QString& path, QByteArray& bytes, qint64 maxSize, QString* why);

// True when path names a regular file (links followed); never opens it, so a FIFO or a device
// under that name is answered at once.
bool isRegularFile(const QString& path);

}  // namespace platform
