// The document procedures of modFiles that work on the main window: the window's controls as a
// document and back, and the reader (OuvreDocument) of the open document's file; the writer
// (SauveDocument) is editor/enregistrement_document.h. The state they share with the kind
// choice (TypeDocCharge, NumDocCharge, bCommentaire) is in core/modFiles_etat.h. The file format
// itself is document/vur.h; the folders and look-ups are document/fichiers_documents.h.
#pragma once

#include <QString>

#include <optional>

#include "core/modFiles.h"  // the module state: bImpressionLot, the kept number, bCommentaire
#include "document/vur.h"

class FrmMain;

namespace modFiles {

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
