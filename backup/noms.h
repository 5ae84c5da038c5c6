// The names that backup/ reads in paths and in a data folder's root. Pure functions of their
// arguments, except isDefautPath, which resolves links on disk (platform/chemin_donnees.h): none
// writes anything, none fails; a path that cannot be resolved is compared as written.
#pragma once

#include <QByteArray>
#include <QString>

namespace sauvegarde {

// The text after the last "\" or "/" of Path; Path whole when it holds none.
QString FName(const QString& Path);
// True when Path lies in the data folder DataPath: canonical paths, links resolved, compared at a
// separator, so that "/a/Brix2" is not inside "/a/Brix".
bool isDefautPath(const QString& Path, const QString& DataPath);
// True for the names of the files a data folder holds at its root by itself (Param.ini, Docs.ini,
// Language.csv, the interface-language files "Langue*.ini"), in any letter case.
bool EstFichierPropre(const QString& Nom);
// True for the names a restore keeps for its own work at the root of a data folder: its marks,
// their temporary files and its work folders, and the program's own hidden files (the record of the
// saves in progress, the kept document). A restore never takes them from a backup.
bool EstNomReserve(const QByteArray& Nom);
// True for the program's own hidden files of a data folder and their temporary files: a backup
// holds them only as a copy of a moment, which a restore leaves out without naming them.
bool EstFichierCache(const QByteArray& Nom);

}  // namespace sauvegarde
