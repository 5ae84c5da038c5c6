// Whole-file reads of files that come from outside (pictures, font metrics): only regular files
// are read, so that a FIFO, a device or a folder under the expected name never blocks or floods
// the program.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Reads the whole regular file path into bytes (links followed). Returns false for anything
// else (missing, not a regular file, unreadable) and, when why is given, puts there a French
// reason ("ce n'est pas un fichier ordinaire", "accès refusé" …); errno tells the cause too
// (EINVAL for what is not a regular file).
bool readRegularFile(const QString& path, QByteArray& bytes, QString* why = nullptr);

}  // namespace platform
