// The saves in progress: the record that makes a document's file, its counter in Param.ini
// [Numero] and its invoice rows in the journal agree whatever stops a save.
//
// A save notes what it is about to write (the document file with a digest of its bytes, the
// counter value it raises, the journal rows it writes) in one atomic write of a hidden file of the
// data folder, before it writes anything; once the three writes are done it takes its note back.
// A note still there (the program was stopped, or the counter or the journal could not be
// written) is completed by the next save or the next start: when the document file holds the
// noted bytes the counter is raised to the noted value (never lowered) and the journal rows are
// brought to the noted values (written only when they differ); when it does not (the file was
// never written, or was replaced or moved since), the note is dropped, as the save's other writes
// come after the file's and never happened. A data folder without the file works as before, and
// a program that does not know the file leaves it alone.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "document/journal_facture.h"

namespace encours {

// The record's name in the data folder.
inline const QString kFichier = QStringLiteral(".enregistrements-en-cours");

// One save in progress.
struct Note {
  QString fichier;       // the document file, relative to the data folder when inside it
  QByteArray empreinte;  // SHA-256 of the file's bytes, in hexadecimal
  int famille = 0;       // 1 a quote, 2 an invoice
  QString numero;
  QString compteur;      // the [Numero] value the save raises its counter to; "" none
  bool journal = false;  // the invoice's rows are written
  int etat = 0;          // the state the rows are written for (1 to 3)
  payments::ValeursFacture valeurs;
};

// The note of a save that writes Octets into Fichier, with the rest to fill.
Note NotePour(const QString& Data, const QString& Fichier, const QByteArray& Octets);

// Adds the note to the record of the data folder Data (one atomic write). False, with Erreur
// saying why, when the record could not be read or written: nothing is changed then.
bool Ajoute(const QString& Data, const Note& n, QString* Erreur = nullptr);
// Takes the note back (the file removed when no note is left). False when that could not be
// written: the note then stays, and completing it later finds nothing left to do.
bool Retire(const QString& Data, const Note& n);

// What completing the record did: one French sentence per note completed with a change, and one
// per note that could not be completed now (kept for the next time).
struct Bilan {
  QStringList termines;
  QStringList enAttente;
  bool vide() const { return termines.isEmpty() && enAttente.isEmpty(); }
};
// Completes or drops each note of the record of Data; Param is the settings file of the counters.
Bilan Reprend(const QString& Data, const QString& Param);

// The document a note names, in words ("la facture F-2024-3").
QString Designation(const Note& n);

}  // namespace encours
