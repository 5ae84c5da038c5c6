// The restore of a data folder from a backup folder, whole or not at all: the restored folder is
// made beside the data folder (or inside it, backup/restauration_sur_place.h) and put in its
// place once complete. A failure at any step, or the end of the process, leaves the data folder
// as it was, and what the restore left is cleared at the next start (backup/restauration_reprise.h).
// Nothing is ever written outside the data folder: what would lead out is refused and listed.
// Where a restore can neither end nor undo its work, it says where the user's data are.
#pragma once

#include <QString>

#include <functional>

#include "backup/echecs.h"

namespace sauvegarde {

// Why the data folder DataPath cannot be restored from Source; "" when it can. Refused: a Source
// that is DataPath or contains it, and a Source without "Param.ini" ("Pas de données ou dossier
// incomplet").
QString RefusRestauration(const QString& Source, const QString& DataPath);
// The folder a restore is proposed from when the folder box holds Saisi: Saisi itself when a
// restore can be made from it; otherwise, when Saisi is the place of the last backup (Derniere,
// the dated folder that backup made: its parent folder is the same folder on disk as Saisi) and a
// restore can be made from that dated folder, Derniere; otherwise Saisi, whose refusal is told.
QString SourceRestauration(const QString& Saisi, const QString& Derniere, const QString& DataPath);

// What a restore did: Fait when the data folder now holds the restored data; Echecs, the failures
// that stopped it (then the data folder is as it was and nothing is left beside it); Refus, what
// was not written because it lies outside the data folder or is no ordinary file; Reserves and
// Doubles as CopieDossier gives them (backup/restauration_copie.h); Remplaces, the backup's paths
// of its own data folder that the restored settings name by this data folder's instead
// (GardeChemins, backup/restauration_chemins.h), which were restored.
// Avis: when the restore could neither end nor undo all its work (a failed rename, a removal
// that left something), where the user's data are and what the next start does; "" when the data
// folder is the former one or the restored one, whole, and nothing of the restore is left.
// Entier: false when the data folder holds neither the former data nor the restored data whole
// (a switch inside it neither ended nor undone, or the folder set aside that could not take its
// name back): nothing may write into it any more, and the program ends so that the next start
// ends the restore's work (Avis says where both contents are).
// The saves the backup notes as unfinished are in the restored folder's record of the saves in
// progress (encours::NotesDe, written again by this program from what reads as notes), for the
// caller to complete from the restored documents once the company is read again; Releve says why
// the record the backup holds was not taken ("" when it was, or there was none).
struct Restauration {
  bool Fait = false;
  bool Entier = true;
  Echecs echecs, Refus, Reserves, Doubles, Remplaces;
  QString Avis;
  QString Releve;
};

// Restores the data folder DataPath from the backup folder Source, whole or not at all: the
// restored folder is made beside DataPath (a hidden folder ".<name>.restauration") from the data
// folder's files with the backup's copied over them (CopieDossier: files the backup lacks stay)
// and the notes of the backup's record of the saves in progress written again into its own record,
// and put in DataPath's place by one exchange of names once complete; then the former folder is
// removed. A failure at any step, or the end of the process, leaves DataPath as it was; what a
// killed restore left is removed by RepriseRestauration at the next start, which knows it by the
// record the restore keeps of itself (sauvegarde::releve) and the token its marks hold. A data
// folder holding a mount point is refused before anything is written.
Restauration Restaure(const QString& Source, const QString& DataPath, const Progression& Avance = {});
// True while Restaure changes the data folder, and from a restore that left it in parts
// (Restauration::Entier false) on: nothing may be written into it, not even by the end the system
// asks for (app/fin_systeme.h).
bool DonneesIntouchables();

// Tests: called at each step of Restaure with the step's name ("dossier": the restored folder made;
// "donnees": the data folder's files are in it; "complet": the backup is copied over them;
// "echange": the restored folder is in place; "ancien": the former folder is removed; inside the
// data folder also the steps of surplace::Bascule). The hook
// may end the process, as a kill between the steps would. Returns the former hook.
using EtapeRestauration = std::function<void(const QString& Etape)>;
EtapeRestauration setEtapeRestauration(EtapeRestauration hook);

}  // namespace sauvegarde
