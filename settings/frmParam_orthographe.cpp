// The spelling check of the settings window: the footer, the slogan, the reference titles and the
// column titles are checked against the word list a second after the user stops typing in one of
// them; the words the list lacks get a red bar under them, and a right click on a marked word
// offers suggestions, "Copier" and "Coller". The check itself is the Correcteur of spelling_ui/.
#include "core/modOrthographe.h"
#include "settings/frmParam.h"

void FrmParam::designOrthographe() {
  picErreur.setName(QStringLiteral("picErreur"));
  Ortho.Design(1000);
  // Nothing to paste into at design: the menu without suggestions sets it from the clipboard.
  mnuPaste.setEnabled(false);
  Ortho.Sert(txtPied);
  Ortho.Sert(txtSlogan);
  for (ui::TextBox& t : Textes.txtRefTitre) Ortho.Sert(t);
  for (ui::TextBox& t : Textes.txtCol) Ortho.Sert(t);
}

void FrmParam::EffaceMarques() { Ortho.EffaceMarques(); }

void FrmParam::VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit) {
  Ortho.VerifOrthographe(Zone, X, Y, bClicDroit);
}

void FrmParam::MenuSuggestions(const QString& mot) { Ortho.MenuSuggestions(mot); }
