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
// backup is whole); *Arrete tells whether Avance stopped it.
Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance = {}, bool* Arrete = nullptr);

// ---- Restore ------------------------------------------------------------------------------------
// Why the data folder DataPath cannot be restored from Source; "" when it can. Refused: a Source
// that is DataPath or contains it, and a Source without "Param.ini" ("Pas de données ou dossier
// incomplet").
QString RefusRestauration(const QString& Source, const QString& DataPath);

// Copies every file and subfolder of Source (whatever its attributes) into the existing folder
// Cible, merging with the subfolders there: each file is written to a temporary file beside its
// target and renamed over it, so a failure leaves the old file whole. Files of Cible that Source
// lacks stay. Every file is tried; the failures are returned.
Echecs CopieDossier(const QString& Source, const QString& Cible, const Progression& Avance = {});

// Puts the article and client tables that [XlPath] Articles and Clients of DataPath's (restored)
// Param.ini place outside the data folder back from the copy at Source's root: each is written to
// its outside path (temporary file and rename), and only then is the copy the restore put at
// DataPath's root removed. A table whose copy Source lacks is left alone; two tables of the same
// file name, or one named like a data folder's own file, are reported and neither is touched.
Echecs RestaureTables(const QString& Source, const QString& DataPath);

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

// Copies the folder Source with everything in it to the new folder Target, with Tables at its
// root (see sauvegarde::CopieSauvegarde). When something named Target exists it says "Le dossier
// de sauvegarde ne peut être enregistré dans ce répertoire, car un dossier <Target> existe déjà"
// and copies nothing; another refusal or a failed copy is told in a message too, and nothing named
// Target is left. True only when the whole copy is made; false without a message when Avance
// stopped it (*Arrete set).
bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables = {},
                  const sauvegarde::Progression& Avance = {}, bool* Arrete = nullptr);

}  // namespace modFiles
