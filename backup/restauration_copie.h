// The copy of a backup over the folder a restore prepares (CopieDossier): each file of
// the backup written through a temporary file renamed over its target, so that a failure leaves
// the old file whole; nothing written outside the folder, no link kept that leads out of the data
// folder, never two files of the backup into one. Every file is tried and every failure returned;
// what is left out or put elsewhere is listed, never dropped without a word.
#pragma once

#include <QString>

#include "backup/echecs.h"

namespace sauvegarde {

// What a copy of a backup did not write as the backup holds it: Refus, what would lead out of the
// data folder or is no ordinary file (not written); Reserves, the entries of the backup named as a
// restore's own work (EstNomReserve, backup/noms.h; not taken); Doubles, the twin files of the
// backup (names one folder cannot hold apart for the program's lookup) kept beside the one
// restored, under the name the reason gives.
struct Ecarts {
  Echecs Refus, Reserves, Doubles;
};

// Copies every file and subfolder of Source (whatever its attributes) into the existing folder
// Cible, merging with the subfolders there: each file is written to a temporary file beside its
// target and renamed over it, so a failure leaves the old file whole. Files of Cible that Source
// lacks stay. Every file is tried; the failures are returned. The entries of Source's root named as
// a restore's own work are not taken. Of twin files of Source, the one of the name Cible already
// has (else the first by name) is written, the others beside it under "<name>.doublon" (or
// ".doublon-2" …): never two into one file. Links are made last: one is kept only when, followed
// on disk through the finished folder's other links as it will stand in the place of the folder
// Dedans (Cible when empty), it leads into Dedans; else the entry Cible had under its name stays.
// What is left out or put elsewhere goes to *Ecarte (to the failures when it is null).
Echecs CopieDossier(const QString& Source, const QString& Cible, const Progression& Avance = {},
                    const QString& Dedans = {}, Ecarts* Ecarte = nullptr);

}  // namespace sauvegarde
