// What a save of a table asks before it replaces the file: whether another program changed the
// file since this run read it, the form the file is written in, and leave to write "?" for the
// characters that form cannot hold.
#pragma once

#include <QString>

#include "platform/cp1252.h"

namespace modCSV {

// True when the file Path is no longer what this run last loaded or saved of it (another program
// changed it meanwhile, or removed it): its version on disk (inode, size, times) is another and
// its bytes are not those read. False when it is unchanged, and for a file this run neither
// loaded nor saved.
bool ChangeSurDisque(const QString& Path);
// Why SaveCSV would refuse to replace the file Path with the table of Kind, said before anything
// is asked: its last load failed, it holds something other than that table, or the writer cannot
// replace it (its name leads out of the data folder, it is no regular file, it or its folder is
// read-only). "" when the save can be tried.
QString RefusRemplacement(const QString& Path, int Kind);
// The form the file Path was last read in, which its save writes (Windows-1252, UTF-8 with or
// without its mark, UTF-16 with or without its mark); Windows-1252 for a file not read.
platform::cp1252::TextForm FormeTable(const QString& Path);
// Asks whether the characters Perdus, which the file Path cannot hold, may be written as "?";
// true on OK.
bool AccepteRemplacement(const QString& Path, const QString& Perdus);

}  // namespace modCSV
