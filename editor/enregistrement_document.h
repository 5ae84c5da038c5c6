// The save of the open document: its protocol (the note of the three writes, the file, the
// earlier file's removal, the counter, the journal, the note taken back). It reads the window
// once, at its start, and judges and writes that document; the window's file follows the file
// written. It guarantees that the file, its counter and its journal rows agree after any stop or
// failed call: what a stop leaves is completed by the next save or by the start
// (editor/reprise_enregistrements.h), from the document file alone. The record itself is
// document/enregistrement_en_cours.h; the window's controls as a document's values are
// editor/document_fenetre.h.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "document/journal_facture.h"
#include "platform/atomicfile.h"

class FrmMain;

namespace modFiles {

// Saves the open document as Name (no folder, no extension) into the state folder State (1 to 3)
// of family Family (1 quotes, 2 invoices). Silent: ask nothing, confirm nothing. What is written,
// in this order:
//  - before anything of this save: what earlier saves left is completed (files of one number set
//    aside, noted counters and journal rows written), and said;
//  - the note of this save in the record (document/enregistrement_en_cours.h);
//  - the document file, built whole in memory and written once, atomically: the window's file
//    from then on;
//  - the earlier file of the document removed, the counter raised (a first save; a number the
//    program composes brings it past itself, numerotation::CompteurPasse) and, for an invoice,
//    the journal rows (not written again when the settling payment that led to this save has just
//    written the same rows); then the note taken back.
// True when all of it was written. False, the user told why in one message per failure (a Cancel
// aside), in two cases: nothing of this save was written (a refusal, a Cancel, a note or a
// document file that could not be written), or the document file was written and its counter or
// journal rows were not: the message says what was saved and that the note kept completes the
// rest at the next save or start.
// A file written whose folder the system did not confirm (its flush failed after the rename,
// platform/atomicfile.h) counts as written: the save's result is the same, and the save's one box
// (the confirmation, the question of an accepted quote, the failure's message, or a warning of
// its own for a silent save) adds, for each such file, its name, its folder and the system's
// reason.
bool SauveDocument(FrmMain& f, const QString& Name, int Family, int State, int Silent);
// The same after another write of the user's operation (a payment's journal): the warnings it
// returned are told first in the save's box; those the save did not tell are left in AvantLui.
bool SauveDocument(FrmMain& f, const QString& Name, int Family, int State, int Silent,
                   platform::Avertissements& AvantLui);
// Tests: called between the steps of a save (1 the file written, 2 the earlier file removed, 3 the
// counter raised); a hook that throws stops the save there, as a kill would. Returns the former.
std::function<void(int)> setEtapeSauvegarde(std::function<void(int)> Hook);
// The values of the journal rows that the save of the document file Fichier (its bytes) in the
// state Etat writes: the document as the file reads back, by the one rule of the save and of the
// completion (payments::ValeursDuDocument).
payments::ValeursFacture ValeursJournal(const QByteArray& Fichier, int Etat);

}  // namespace modFiles
