// The paths of a restored Param.ini: a restore never brings a path of its own out of the data
// folder. Each path key of the backup's settings that would lead out (links resolved) takes back
// the data folder's current value and is listed; the outside tables are listed, never written.
// Nothing outside the restored folder is written; a settings file that cannot be written fails
// with its reason.
#pragma once

#include <QString>

#include "backup/echecs.h"

namespace sauvegarde {

// The article and client tables that [XlPath] Articles and Clients of DataPath's (restored)
// Param.ini place outside the data folder, links resolved: a restore never writes outside the data
// folder, so each is refused and listed (with the name of its copy, which stays at the data
// folder's root when the backup Source holds one). Nothing is written. Dedans: the data folder the
// paths are checked against when DataPath is the restored folder not yet in its place.
Echecs RestaureTables(const QString& Source, const QString& DataPath, const QString& Dedans = {});

// The path keys of the restored settings (InstallPath, Articles, Clients, Journal, Langue and
// Backup of [XlPath] in Neuf's Param.ini, Neuf being the folder the backup Source is restored in) that
// would lead outside the data folder DataPath, links resolved: a restore never brings a path of
// its own out of the data folder. Each such key takes back its value in DataPath's current
// Param.ini (or is removed when that has none) and is listed, in *Gardes. A key whose backup value
// is the absolute path of the place, in the data folder the backup was made of, that its current
// value names in this data folder (a backup of another home: "/home/a/.../Data/Articles.csv" for
// "<DataPath>/Data/Articles.csv"), the backup holding that file, is no refusal; nor is a key that
// named that data folder itself (InstallPath "/home/a/.../Brix") when its current value names
// DataPath. With *Remplaces given, a key DataPath's Param.ini lacks whose backup value names a
// place the backup holds in that data folder (Langue "/home/a/.../Brix/LangueF.ini", that folder
// shown as above by another key) takes that place in DataPath. Such keys go to *Remplaces (Chemin:
// the backup's value, Raison: the value kept or taken). False (with the reason in *Echec) when the
// restored settings cannot be written.
bool GardeChemins(const QString& Source, const QString& Neuf, const QString& DataPath, Echecs* Gardes,
                  Echec* Erreur, Echecs* Remplaces = nullptr);
// Why the table that the restored settings place at Valeur is not restored, with the name of its
// copy when the backup Source holds one (it then stays at the data folder's root).
QString RaisonTableDehors(const QString& Source, const QString& Valeur);

}  // namespace sauvegarde
