// Paths stored in the data files as they mean on this computer. A data folder may come from
// Windows: its settings and layouts then hold paths with a drive letter and "\" separators, or
// paths relative to the data folder. Every reader of a stored path goes through Localise, and
// keeps the stored text itself as it was, so that a close writes back what it read.
#pragma once

#include <QString>

namespace chemins {

// True when Stocke is written the Windows way: a drive letter ("C:") or a "\" separator.
bool FormeWindows(const QString& Stocke);

// Where the stored path Stocke lies for the data folder Dossier:
// - empty: empty;
// - a path that exists as it is written (any case): that path;
// - a relative path: taken from Dossier;
// - an absolute path that does not exist (a Windows path, or a folder of another computer): its
//   part below a folder named as Dossier's own last name, taken from Dossier (the last such
//   folder of the path first); then its file name in Dossier's "Data" folder.
// The first of these that exists is given, with the case of the names found. When none exists,
// the native form of the path (relative ones taken from Dossier): the caller tests it and reports
// the missing file; the stored value itself is never changed here.
QString Localise(const QString& Stocke, const QString& Dossier);

// The one rule for where a path named by the data folder's files may lead. The place is
// Localise's. A stored path that is relative, written the Windows way or a network path
// (platform::chemin_donnees::Confine) must lead inside Dossier where the disk takes it: its links
// followed, and each ".." taken from where they lead, never from its text. When it would leave
// it, "" is given and *Refus (when given) receives the French message that names the key Cle and
// the value: the caller then takes its default place in the data folder. A path inside that
// climbs with ".." is given as the place the disk gives (no ".." left), so that its reads and its
// writes reach one file. An absolute Linux path is the user's own choice (the program's windows
// write the file the user picked as such a path) and is given as Localise gives it.
QString LocaliseDedans(const QString& Stocke, const QString& Dossier, const QString& Cle,
                       QString* Refus = nullptr);

// The file of a picture named by the data folder's files under the key Cle (the logo of the
// settings, a line picture of a document): LocaliseDedans's place. A picture whose stored path
// leads out of Dossier is absent: "" is given, and the user is told with TexteHorsDossier's
// message once a run for that key, value and data folder, so that a new load or a repaint of the
// same picture says nothing more. The stored value itself is never changed here.
QString LocaliseImage(const QString& Stocke, const QString& Dossier, const QString& Cle);

// The message of a stored path refused because it leads outside the data folder Dossier.
QString TexteHorsDossier(const QString& Cle, const QString& Stocke, const QString& Dossier);

}  // namespace chemins
