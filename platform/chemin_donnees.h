// Where a path may lead with respect to the data folder. A path named by the data folder's own
// files (its settings, its documents, a backup) may come from another computer or from anyone who
// handed the folder over; what it names is compared with the data folder on the disk, ".." and
// links resolved, never by its text alone.
#pragma once

#include <QString>

namespace platform::chemin_donnees {

// The absolute form of Path (relative ones from the current folder) with "." and ".." and the
// links resolved as far as it exists; the part that does not exist yet follows as written, its
// ".." taken away lexically.
QString Canonique(const QString& Path);

// True when Path is Dossier or lies inside it once both are canonical: compared at a separator,
// so that "/a/Brix2" is not inside "/a/Brix".
bool EstDans(const QString& Path, const QString& Dossier);

// True when a stored path must stay inside the data folder: a relative path, a path written the
// Windows way (a drive letter or a "\" separator) or a network path ("\\server\share",
// "//server/share"). Only an absolute Linux path ("/…", the form the program's own windows
// write when the user picks a file) is the user's choice and may lead elsewhere.
bool Confine(const QString& Stocke);

}  // namespace platform::chemin_donnees
