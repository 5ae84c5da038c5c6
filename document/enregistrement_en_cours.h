// The saves in progress: the record that makes a document's file, its counter in Param.ini
// [Numero] and its invoice rows in the journal agree whatever stops a save.
//
// A save notes what it is about to write (the document file with a digest of its bytes, whether
// it raises the counter, whether it writes journal rows) in one atomic write of a hidden file of
// the data folder, before it writes anything; once the three writes are done it takes its note
// back. A note still there (the program was stopped, or the counter or the journal could not be
// written) is completed by the next save or the next start: when the document file holds the
// noted bytes, what the completion writes comes from that file alone, read as the program reads
// documents: its number brings the counter past it by the rule the save follows
// (numerotation::CompteurPasse: a number the program composes only, never lowered, never to a
// counter that numbers no new document, never past the noted value) and, for an invoice, its state folder and its values make the
// journal rows (written only when they differ); when it does not (the file was never written, or
// was replaced or moved since), the note is dropped, as the save's other writes come after the
// file's and never happened.
//
// A folder the system did not confirm after a write of the record is told as the save of the
// document it notes, never under the record's hidden name, which the user cannot check.
//
// The record is input like any other: a folder handed over or a restored backup may hold anything
// there. It is written and read under its own name (platform/fichier_propre.h); a record larger
// than saves leave (kTailleMax bytes, kNotesMax notes) or that does not read as one is set aside
// and named, with the documents whose saves it leaves incomplete as far as its notes could be read
// (a few by name, the others counted; no more files walked to than kNotesMax, the notes past them
// counted), never replayed (and so is one that cannot be read or was made read-only: the record
// never keeps the user from saving); a note whose document file cannot be read is named once and
// dropped; a note names a document file below the data folder only (relative,
// no "..", a ".vur" file of a state folder of the year, reached by a walk from the data folder's
// handle), and each file is read once however many notes name it. A data folder without the
// record works as before, and a program that does not know the file leaves it alone.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "document/journal_facture.h"
#include "platform/atomicfile.h"

namespace encours {

// The record's name in the data folder.
inline const QString kFichier = QStringLiteral(".enregistrements-en-cours");
// The largest record: far above what saves leave (one note each, those that could not be completed
// kept), far below what would slow a start.
inline constexpr qint64 kTailleMax = 1 << 20;
inline constexpr int kNotesMax = 256;

// One save in progress.
struct Note {
  QString fichier;       // the document file, relative to the data folder when inside it
  QByteArray empreinte;  // SHA-256 of the file's bytes, in hexadecimal
  int famille = 0;       // 1 a quote, 2 an invoice
  QString numero;
  QString compteur;      // the [Numero] value the save raises its counter to; "" none
  bool journal = false;  // the invoice's rows are written
  int etat = 0;          // the state the rows are written for (1 to 3)
  // What the save writes in the journal (not recorded: a completion takes them from the file).
  payments::ValeursFacture valeurs;
};

// The note of a save that writes Octets into Fichier, with the rest to fill.
Note NotePour(const QString& Data, const QString& Fichier, const QByteArray& Octets);

// Adds the note to the record of the data folder Data (one atomic write). A record that cannot
// be read, that was made read-only, or that holds kNotesMax notes already (saves no completion
// could finish) is set aside and a new one begun. False, with Erreur saying why, when the record
// could not be written, nor what stands there set aside: nothing is changed then. What was set
// aside is named in *Ecart (one sentence each).
bool Ajoute(const QString& Data, const Note& n, QString* Erreur = nullptr, QString* Ecart = nullptr);
// Takes the note back (the file removed when no note is left). False when that could not be
// written: the note then stays, and completing it later finds nothing left to do. What had to be
// set aside is named in *Ecart.
bool Retire(const QString& Data, const Note& n, QString* Ecart = nullptr);
// Ajoute and Retire returning whether the record was written, why not (Ajout), and the warnings of
// its write (a folder the system did not confirm, told as the note's save) to the caller.
platform::ResultatEcriture Ajout(const QString& Data, const Note& n, QString* Ecart = nullptr);
platform::ResultatEcriture Retrait(const QString& Data, const Note& n, QString* Ecart = nullptr);

// What completing the record did: one French sentence per note completed with a change, one per
// document file whose save could not be completed now (its notes kept for the next time), one per
// document file that could not be read (its notes dropped: named once, never replayed), and the
// ones that name what was set aside.
struct Bilan {
  QStringList termines;
  QStringList enAttente;
  QStringList abandonnes;
  QStringList ecartes;
  // The warnings of the completion's writes (a folder the system did not confirm), for the
  // operation that completed to tell.
  platform::Avertissements avertissements;
  bool vide() const {
    return termines.isEmpty() && enAttente.isEmpty() && abandonnes.isEmpty() && ecartes.isEmpty();
  }
};
// What one completion reads of the document files in all: a few of the largest documents, so that
// a record naming many large files slows neither a start nor a save; the notes past it wait for
// the next completion, which reads the next ones (the notes completed are taken back).
inline constexpr qint64 kOctetsLus = 24 * 1024 * 1024;
// Completes or drops each note of the record of Data; Param is the settings file of the counters.
// The document files are read up to Octets bytes in all; the notes whose files are past it stay,
// told in one sentence of enAttente. One document is held in memory at a time.
Bilan Reprend(const QString& Data, const QString& Param, qint64 Octets = kOctetsLus);

// The notes of the record the folder Dossier holds (a backup, which is never changed), read as
// input like the data folder's: a regular file of at most kTailleMax bytes and kNotesMax notes,
// each checked as a note (a document file below the data folder), what is no note left out; a
// link there reads as no record. An empty list when there is no record; nullopt with *Raison
// saying why when what stands there is no record of saves.
std::optional<QList<Note>> NotesDe(const QString& Dossier, QString* Raison = nullptr);
// Writes Notes as the whole record of the folder Dossier, under its own name (a link there
// replaced, never followed; no record left when Notes is empty). False with *Erreur saying why.
bool EcritNotes(const QString& Dossier, const QList<Note>& Notes, QString* Erreur = nullptr);

// The document a note names, in words ("la facture F-2024-3").
QString Designation(const Note& n);

}  // namespace encours
