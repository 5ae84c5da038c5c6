// The save of the open document: its protocol (the note of the three writes, the file, the
// earlier file's removal, the counter, the journal, the note taken back) and the completion at
// the start of what a stopped save left. The record itself is document/enregistrement_en_cours.h;
// the window's controls as a document's values are editor/modFiles_document.h.
#pragma once

#include <QString>

#include <functional>

#include "document/journal_facture.h"

class FrmMain;

namespace modFiles {

// Saves the open document as Name (no folder, no extension) into the state folder State (1 to 3)
// of family Family (1 quotes, 2 invoices). Silent: ask nothing, confirm nothing. The file is built
// whole in memory and written once, atomically; only then is the earlier file of the document
// removed, the counter raised (first save) and the journal updated (invoices; not written again
// when the settling payment that led to this save has just written the same rows). True when the
// document file was written; on a refusal, a Cancel or a failure nothing of the above happened
// and the user was told why (Cancel aside).
bool SauveDocument(const QString& Name, int Family, int State, int Silent);
// At the start of the program: the files of one number that a killed save or move left in the
// state folders of the folder year are resolved (the newest kept, the others set aside), and a
// counter behind the highest number saved is raised past it. The user is told what was done.
void ReprendEnregistrements();
// Tests: called between the steps of a save (1 the file written, 2 the earlier file removed, 3 the
// counter raised); a hook that throws stops the save there, as a kill would. Returns the former.
std::function<void(int)> setEtapeSauvegarde(std::function<void(int)> Hook);
// The open invoice's values for its journal rows, as the save writes them in the state the
// window shows: the raw figures of the last recomputation (FrmMain::ChiffresFenetre).
payments::ValeursFacture ValeursJournal(FrmMain& f);

}  // namespace modFiles
