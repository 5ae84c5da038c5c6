// STAND-IN (see standins_AfficheCommentaire.h).
#include "editor/standins_AfficheCommentaire.h"

#include "core/Module1.h"
#include "editor/modFiles_document.h"
#include "shell/frmMain.h"

namespace modFiles {

// Shows a comment in the main window, with one of two marks visible depending on whether the text
// is empty.
void AfficheCommentaireDocument(const QString& Texte) {
  FrmMain& m = *frmMain;
  const bool modifie = Module1::bModifie;
  m.txtComment.setText(Texte);
  bCommentaire = !Texte.isEmpty();
  m.imgComment[0].setVisible(bCommentaire);
  m.imgComment[1].setVisible(!bCommentaire);
  // Undoes any change mark set while the text was replaced.
  Module1::bModifie = modifie;
}

}  // namespace modFiles
