// The document procedures of modFiles that work on the main window: the writer (SauveDocument)
// and the reader (OuvreDocument) of the open document's file. The state they share with the kind
// choice (TypeDocCharge, NumDocCharge, bCommentaire) is in core/modFiles_etat.h. The file format
// itself is editor/vur.h; the folders and look-ups are editor/modFiles_documents.h.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/modFiles.h"  // the module state: bImpressionLot, the kept number, bCommentaire
#include "document/journal_facture.h"
#include "document/vur.h"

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
// The one judgement of every way out of the main window and of the end the system asks for: the
// open document holds what the user typed and no file holds yet. Changed since it was opened or
// saved, and with an amount to pay or a line with anything in one of its cells
// (garde::LigneSaisie); a document with neither (a new document's number and date, a panel opened
// and closed) is unchanged.
bool DonneesSaisies(FrmMain& f);
// Reads File into the main window, which the caller has cleared (NewFD 0): Mode 0 the document
// itself, any other value a new document made from it.
void OuvreDocument(const QString& File, int Mode);
// The same with the document already read from File (LitDocument).
void OuvreDocument(const QString& File, int Mode, const vur::Document& Doc);
// The document of File, before anything of the window is touched; nothing (and the user told
// why) when the file is not a document the program can open.
std::optional<vur::Document> LitDocument(const QString& File);

}  // namespace modFiles
