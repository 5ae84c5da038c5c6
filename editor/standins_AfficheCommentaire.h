// STAND-IN for the comment panel of the main window, which brings the real display of a document's
// comment: until it is merged, the journal window shows a comment it saved for the open document
// through this one function.
#pragma once

#include <QString>

namespace modFiles {

// The open document's comment becomes Texte: frmMain.txtComment and the comment marks follow, and
// modFiles::bCommentaire says whether there is one. The document is not marked changed (the
// comment was written into its file already).
void AfficheCommentaireDocument(const QString& Texte);

}  // namespace modFiles
