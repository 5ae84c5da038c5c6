// The reset of a year's documents: the files of the year's quote, invoice and PDF folders and the
// journal file are deleted, nothing else. Each folder is reached from the data folder's handle and
// emptied on the data folder's mount only: a folder swapped for a link out, or with something
// mounted on it, keeps every file. A reset that cannot run is refused before anything is deleted;
// every file that could not be deleted is returned.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "backup/echecs.h"

namespace sauvegarde {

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
