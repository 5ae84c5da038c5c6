// Which file a table write may replace: one that is absent, one that holds that table (its first
// line is the table's header line), or the file the program read as that table in this run (in
// the data folder, or chosen by the user as that table). Any
// other file under a table's name (a file named by a settings path, a file of another kind) keeps
// its bytes.
#pragma once

#include <QString>

#include "platform/chemin_donnees.h"

namespace modCSV::contenu {

// Remembers that the file Path (found on disk, links followed) was read whole as the table of
// Kind, when it lies in the data folder in use (Module1::DataPath). A file outside it that a settings
// path named is not the user's choice for sure (the settings may come from a copied folder): a
// write replaces it only when it holds the table's header line.
void Retient(const QString& Path, int Kind);
// The same for a path whose place was judged where it entered (platform::chemin_donnees::Lieu).
void Retient(const platform::chemin_donnees::Lieu& Path, int Kind);
// Remembers that the user chose the file Path as the table of Kind in the program's windows.
void Choisit(const QString& Path, int Kind);

// True when the table of Kind, whose header line is EnTete, may replace the file Path; else false
// and *Pourquoi (when given) receives the French reason. A file that is no regular file is left to
// the writer, which refuses it with its own reason.
bool Remplacable(const QString& Path, int Kind, const QString& EnTete, QString* Pourquoi = nullptr);

}  // namespace modCSV::contenu
