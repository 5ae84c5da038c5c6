// A restore made inside the data folder, for a data folder whose name cannot be exchanged with a
// folder beside it: a mount point (the names of two file systems are never exchanged) or a folder
// whose parent the user cannot write. The restored folder is prepared in a hidden folder inside
// the data folder, then the former entries go aside (into another hidden folder) and the restored
// ones take their place, by renames on the same file system. A mark file tells the phase, so that
// the next start completes a switch that the end of the process stopped, or removes a
// preparation that never reached it: the data folder is always the former one or the restored
// one, whole.
#pragma once

#include <QString>

#include <functional>

#include "backup/echecs.h"

namespace sauvegarde::surplace {

// The names of the hidden folder the restore is prepared in, of the folder the former entries go
// to, and of the mark of the switch, at the data folder's root.
inline const QString kTravail = QStringLiteral(".restauration-en-place");
inline const QString kAncien = QStringLiteral(".restauration-ancienne");
inline const QString kBascule = QStringLiteral(".restauration-bascule");

// True when the data folder Data (canonical) is to be restored inside itself: it is a mount point
// (in the mount table, whatever its file system), or its parent cannot be written.
bool Requis(const QString& Data);

// Tests: forces Requis to answer true (the parent taken as not writable). Returns the former value.
bool setForce(bool Force);

// The folder the restore of Data is prepared in.
QString Travail(const QString& Data);

// Puts the prepared folder Travail(Data), complete, in the place of Data's entries. The mark of the
// switch holds its phase and Jeton, the token of the restore's record (sauvegarde::releve); it
// stays until what was set aside is removed. Passe is called with "sortie" once a former entry is
// aside, "entree" once a restored one is in place, and "basculee" once all are, before the former
// ones are removed. False with the failure in Echecs when a rename fails: every entry then goes
// back where it was, and *Avis stays "" unless the folder of the former entries or a temporary
// file of the mark cannot be removed (then *Avis names them, left for the next start). When
// entries cannot go back, or what was set aside cannot be removed, nothing more is moved or
// removed, the mark stays for the next start (which ends the switch), and *Avis tells where the
// data are; *Entier is then false when entries could not go back (the data folder's root holds
// part of each content), true otherwise.
bool Bascule(const QString& Data, const QString& Jeton, Echecs& echecs,
             const std::function<void(const QString&)>& Passe, QString* Avis, bool* Entier = nullptr);

// What the restore Jeton made inside Data left when the process ended: a switch begun is
// completed (the restored data are then in place), a preparation is removed. A mark that does not
// hold Jeton is none of this restore's and is left as it is. "" when there was nothing; else the
// French notice. *Fini is false when something is left for the next start; *Entier is false
// when a switch begun could be neither completed nor undone (both contents are then kept, each
// partly at the root, and nothing may run on the data folder until the next start ends it). A
// mark of a switch whose former entries were never set aside (no folder of them) while the
// restored folder holds entries moves nothing: the root holds the data whole, the notice names
// what is left, *Fini is false and *Entier true.
QString Nettoie(const QString& Data, const QString& Jeton, bool* Fini = nullptr, bool* Entier = nullptr);

// The notices of the next start after a restore that the end of the process stopped: the data
// folder Data as it was before it, or holding the restored data; then that what the restore had
// left is removed, or, when Reste is given, that sentence of what could not be removed.
QString NoticeRestee(const QString& Data, const QString& Reste = {});
QString NoticeRestauree(const QString& Data, const QString& Reste = {});

}  // namespace sauvegarde::surplace
