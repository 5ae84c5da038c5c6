// Backup, restore and reset of the data folder, without windows: the folder copies, the checks
// that come before them and the deletion of a year's documents. Each step returns what failed, so
// that a caller never reports success for a copy that is not whole.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sauvegarde {

// One thing that could not be done: the path concerned and why, in French.
struct Echec {
  QString Chemin;
  QString Raison;
};
using Echecs = std::vector<Echec>;

// "chemin : raison" lines of the failures, at most Max of them and then a line saying how many more.
QString TexteEchecs(const Echecs& e, int Max = 10);

// Called while a copy runs with the bytes copied so far and the bytes to copy; false stops the copy.
using Progression = std::function<bool(qint64 Fait, qint64 Total)>;

// ---- Paths --------------------------------------------------------------------------------------
// The text after the last "\" or "/" of Path; Path whole when it holds none.
QString FName(const QString& Path);
// The absolute form of Path with "." and ".." and symbolic links resolved as far as it exists; the
// part that does not exist yet follows as written.
QString Canonique(const QString& Path);
// True when Path is Dossier or lies inside it: canonical paths compared at a separator, so that
// "/a/Brix2" is not inside "/a/Brix".
bool EstDans(const QString& Path, const QString& Dossier);
// True when Path lies in the data folder DataPath.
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

// ---- Backup -------------------------------------------------------------------------------------
// Why Source cannot be backed up into the new folder Cible with the outside tables Tables at its
// root; "" when it can. Refused: a Source that is no folder, a Cible that is Source or lies inside
// it, two tables of the same file name, a table named like a file at Source's root or like one of
// a data folder's own files. An existing Cible is the caller's to refuse.
QString RefusSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables);

// Copies the folder Source with all its files and subfolders (hidden ones included) to the new
// folder Cible, and each file of Tables to Cible's root under its own name. The copy is made in a
// hidden folder beside Cible and renamed to Cible only when all of it was copied: after a failure
// or a stop nothing named Cible exists and the partial copy is removed. The failures (none when the
// backup is whole); *Arrete tells whether Avance stopped it. What is neither a folder, a file nor
// a link (a FIFO, a device) is left out without being opened and listed in *Ignores. A folder or
// an entry of Source that cannot be read fails the backup before anything is copied, each named.
// Finit, when given, is called with the hidden folder once all is copied, before it takes the name
// Cible: it may write into the copy (never into Source); its failure fails the backup. *Arrete is
// set when Avance stopped the copy; a partial copy that could not be removed is then named in the
// failures returned.
using Finition = std::function<bool(const QString& Copie, Echec* Erreur)>;
Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance = {}, bool* Arrete = nullptr,
                       Echecs* Ignores = nullptr, const Finition& Finit = {});

// ---- Restore ------------------------------------------------------------------------------------
// Why the data folder DataPath cannot be restored from Source; "" when it can. Refused: a Source
// that is DataPath or contains it, and a Source without "Param.ini" ("Pas de données ou dossier
// incomplet").
QString RefusRestauration(const QString& Source, const QString& DataPath);
// The folder a restore is proposed from when the folder box holds Saisi: Saisi itself when a
// restore can be made from it; otherwise, when Saisi is the place of the last backup (Derniere,
// the dated folder that backup made: its parent folder is the same folder on disk as Saisi) and a
// restore can be made from that dated folder, Derniere; otherwise Saisi, whose refusal is told.
QString SourceRestauration(const QString& Saisi, const QString& Derniere, const QString& DataPath);

// What a copy of a backup did not write as the backup holds it: Refus, what would lead out of the
// data folder or is no ordinary file (not written); Reserves, the entries of the backup named as a
// restore's own work (EstNomReserve; not taken); Doubles, the twin files of the backup (names one
// folder cannot hold apart for the program's lookup) kept beside the one restored, under the name
// the reason gives.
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

// What a restore did: Fait when the data folder now holds the restored data; Echecs, the failures
// that stopped it (then the data folder is as it was and nothing is left beside it); Refus, what
// was not written because it lies outside the data folder or is no ordinary file; Reserves and
// Doubles as CopieDossier gives them; Remplaces, the backup's paths of its own data folder that
// the restored settings name by this data folder's instead (GardeChemins), which were restored.
// Avis: when the restore could neither end nor undo all its work (a failed rename, a removal
// that left something), where the user's data are and what the next start does; "" when the data
// folder is the former one or the restored one, whole, and nothing of the restore is left.
// Entier: false when the data folder holds neither the former data nor the restored data whole
// (a switch inside it neither ended nor undone, or the folder set aside that could not take its
// name back): nothing may write into it any more, and the program ends so that the next start
// ends the restore's work (Avis says where both contents are).
struct Restauration {
  bool Fait = false;
  bool Entier = true;
  Echecs echecs, Refus, Reserves, Doubles, Remplaces;
  QString Avis;
};

// The first folder inside Data (canonical) that is a mount point, whatever its file system (a
// bind mount of a folder of the same file system too), as text; "" when there is none.
QString PointDeMontage(const QString& Data);

// Restores the data folder DataPath from the backup folder Source, whole or not at all: the
// restored folder is made beside DataPath (a hidden folder ".<name>.restauration") from the data
// folder's files with the backup's copied over them (CopieDossier: files the backup lacks stay),
// and put in DataPath's place by one exchange of names once complete; then the former folder is
// removed. A failure at any step, or the end of the process, leaves DataPath as it was; what a
// killed restore left is removed by NettoieRestauration at the next start, which knows it by the
// record the restore keeps of itself (sauvegarde::releve) and the token its marks hold. A data
// folder holding a mount point is refused before anything is written.
Restauration Restaure(const QString& Source, const QString& DataPath, const Progression& Avance = {});
// True while Restaure changes the data folder, and from a restore that left it in parts
// (Restauration::Entier false) on: nothing may be written into it, not even by the end the system
// asks for (app/fin_systeme.h).
bool DonneesIntouchables();

// What the recovery of a restore stopped before its end did. Notice: "" when there was nothing;
// else the French notice that tells the user what happened and where the data are. Finie: false
// when something of the restore is left (the data folder not back in its place, or what the
// restore left not removed): the notice says where the data are, nothing that may hold them was
// removed, and the record stays for the next start. Entier: false when the data folder holds
// neither the former data nor the restored data whole (a switch inside it neither ended nor
// undone, the folder set aside and not back in its place, another folder under its name): nothing
// may run on it or write into it, so that a later start can end the recovery.
struct Reprise {
  QString Notice;
  bool Finie = true;
  bool Entier = true;
};

// Removes what a restore of DataPath stopped before its end left beside it, and puts the data
// folder back in place when the restore had moved it aside. Only a restore this program recorded
// for DataPath is acted on, and only marks that hold its token: any other mark changes nothing.
// Every rename and removal is checked: what holds the user's data is removed only once the data
// stand whole in the data folder, and the record of the restore stays until nothing of it is left.
Reprise RepriseRestauration(const QString& DataPath);
// RepriseRestauration's notice alone.
QString NettoieRestauration(const QString& DataPath);

// Tests: called at each step of Restaure with the step's name ("dossier": the restored folder made;
// "donnees": the data folder's files are in it; "complet": the backup is copied over them;
// "echange": the restored folder is in place; "ancien": the former folder is removed; inside the
// data folder also the steps of surplace::Bascule). The hook
// may end the process, as a kill between the steps would. Returns the former hook.
using EtapeRestauration = std::function<void(const QString& Etape)>;
EtapeRestauration setEtapeRestauration(EtapeRestauration hook);

// ---- Reset --------------------------------------------------------------------------------------
// The year's folders the reset empties, in its order: invoices of state 1, quotes of state 1, ...,
// invoices and quotes of state 3, the year's PDF folder (Module1::DossiersFactures and
// DossiersDevis).
QStringList DossiersAnnee();
// Why the reset cannot run on Dossiers; "" when it can. Refused: an empty entry, a folder that
// does not lie under DataPath's folder of the year Annee, a tables folder outside DataPath.
QString RefusReinitialisation(const QStringList& Dossiers, const QString& DataPath,
                              const QString& Annee, const QString& TablesPath);
// Deletes every file lying directly in each of Dossiers (folders and their subfolders stay), then
// the journal file "journal.csv" of TablesPath (found in any letter case). A missing folder or
// journal is no failure; every file that could not be deleted is returned. ParDossier, when
// given, receives the number of files deleted in each of Dossiers, and Journal whether the
// journal file was deleted.
Echecs Reinitialise(const QStringList& Dossiers, const QString& TablesPath,
                    QList<int>* ParDossier = nullptr, bool* Journal = nullptr);
// What a reset of the year deleted: the files of the invoice folders, of the quote folders and
// of the PDF folder, and the journal file.
struct Supprimes {
  int factures = 0;
  int devis = 0;
  int pdf = 0;
  bool journal = false;
};
// The reset of the running program's year Module1::AnneeDossiers: the refusal reason when it
// cannot run (nothing deleted), else Reinitialise on its folders; the journal in memory is then
// emptied when the journal in use was that file, so that no deleted row is written back later.
// Bilan, when given, receives what was deleted.
Echecs ReinitialiseAnnee(QString* Refus, Supprimes* Bilan = nullptr);
// The sentence that tells what a reset of the year Annee deleted ("Ont été supprimés de l'année
// 2024 : 2 factures, 1 devis et le journal."), or that there was nothing to delete.
QString TexteSupprimes(const Supprimes& Bilan, const QString& Annee);

}  // namespace sauvegarde

namespace modFiles {

// Why the backup of Source into Target with Tables at its root cannot be made, as the message that
// SauveDossier shows ("" when it can): Target exists, or sauvegarde::RefusSauvegarde refuses it.
QString RefusSauveDossier(const QString& Source, const QString& Target, const QStringList& Tables = {});

// What a backup made, and the message that tells it, for the caller to show once its copying
// state has ended (a box shown while the window holds input back could not be answered).
struct CopieFaite {
  bool Faite = false;   // the whole copy is made
  bool Arretee = false;  // Avance stopped it and nothing of the copy is left
  QString Message;      // "" when there is nothing to tell
  int Style = 0;        // the box's buttons and icon (core::MsgBoxStyle)
};

// Copies the folder Source with everything in it to the new folder Target, with Tables at its
// root (see sauvegarde::CopieSauvegarde, and its Finit), without showing anything. When something
// named Target exists the message is "Le dossier de sauvegarde ne peut être enregistré dans ce
// répertoire, car un dossier <Target> existe déjà" and nothing is copied; another refusal or a
// failed copy has its message too, and nothing named Target is left. Faite only when the whole
// copy is made (the message then names what was not an ordinary file, if anything); Arretee, with
// no message, when Avance stopped it and nothing of the copy is left. A stopped copy whose partial
// folder could not be removed has its message (where that hidden folder stays), Arretee false.
CopieFaite CopieDossier(const QString& Source, const QString& Target, const QStringList& Tables = {},
                        const sauvegarde::Progression& Avance = {}, const sauvegarde::Finition& Finit = {});

// CopieDossier with its message shown: true only when the whole copy is made; *Arrete set when
// Avance stopped it.
bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables = {},
                  const sauvegarde::Progression& Avance = {}, bool* Arrete = nullptr,
                  const sauvegarde::Finition& Finit = {});

}  // namespace modFiles
