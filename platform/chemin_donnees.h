// Where a path may lead with respect to the data folder. A path named by the data folder's own
// files (its settings, its documents, a backup) may come from another computer or from anyone who
// handed the folder over; what it names is compared with the data folder on the disk, ".." and
// links resolved, never by its text alone.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::chemin_donnees {

// The place the disk gives for Path (relative ones from the current folder): its names found as
// the program's reads find them (platform::paths::onDisk), then taken one by one from the root,
// each link replaced by where it leads and each ".." taken to the parent of the place reached so
// far, so that "Data/lien/../.." is judged where the link takes it and never on its text. A name
// that does not exist follows as written (where a new file or folder would be made). A path whose
// links loop has no place: its absolute form with ".." taken on the text is given (nothing can be
// opened through it). "" for "".
QString Canonique(const QString& Path);

// True when Path is Dossier or lies inside it once both are canonical: compared at a separator,
// so that "/a/Brix2" is not inside "/a/Brix". A path whose links loop is never inside.
bool EstDans(const QString& Path, const QString& Dossier);

// Where Path leads inside Dossier, as Dossier followed by the names the disk gives below it (no
// link, no ".." left), so that every reader and writer of it reaches that one file; "" when Path
// does not lead inside Dossier (EstDans).
QString DansDossier(const QString& Path, const QString& Dossier);

// True when a stored path must stay inside the data folder: a relative path, a path written the
// Windows way (a drive letter or a "\" separator) or a network path ("\\server\share",
// "//server/share"). Only an absolute Linux path ("/…", the form the program's own windows
// write when the user picks a file) is the user's choice and may lead elsewhere.
bool Confine(const QString& Stocke);

// Where the absolute path Octets (the names' bytes) leads once the folder Neuf stands in the place
// of the folder Dossier (both absolute, links resolved, as the disk gives them): walked as
// Canonique walks a path, what lies in Dossier being read in Neuf. The place is given in the terms
// of Dossier in place; nullopt when its links loop or one cannot be read. A restore judges the
// links of the folder it prepares by it before that folder takes the data folder's place.
std::optional<QByteArray> PlaceApresEchange(const QByteArray& Octets, const QByteArray& Dossier,
                                            const QByteArray& Neuf);

}  // namespace platform::chemin_donnees
