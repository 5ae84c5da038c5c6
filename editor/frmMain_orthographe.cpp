// The spelling check of the main window: the comment box, the personalised remark box and the
// line descriptions are checked against the word list a moment after the user stops typing (or
// leaves a description); every word the list lacks gets a red bar under it, and a right click on
// a marked word offers suggestions, "Copier" and "Coller". The check itself is the Correcteur the
// settings window shares.
#include "core/modOrthographe.h"
#include "editor/frmMain.h"
#include "editor/orthographe_main.h"

void FrmMain::designOrthographe() {
  picErreur.setName(QStringLiteral("picErreur"));
  picErreurPanneau.setName(QStringLiteral("picErreurPanneau"));
  Ortho->Design(2000);
  chkOrtho.setName(QStringLiteral("chkOrtho"));
  chkOrtho.setCaption(QStringLiteral("Orthographe"));
  chkOrtho.Move(120, 4080, 2415, 255);
  chkOrtho.Click = [this] { chkOrtho_Click(); };
  Ortho->Sert(txtComment);
  Ortho->Sert(txtRemarque);
  txtD.MouseDown = [this](int Index, int Button, int, double X, double Y) {
    if (txtD[Index].enabled()) Ortho->ClicDroit(txtD[Index], Button, X, Y);
  };
}

void FrmMain::DemarreOrthographe(ui::TextBox& Zone) { Ortho->Demarre(Zone); }

void FrmMain::EffaceMarques() { Ortho->EffaceMarques(); }

void FrmMain::VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit) {
  Ortho->VerifOrthographe(Zone, X, Y, bClicDroit);
}

void FrmMain::MenuSuggestions(const QString& mot) { Ortho->MenuSuggestions(mot); }

void FrmMain::chkOrtho_Click() {
  if (chkOrtho.value() == ui::vbChecked) {
    modOrthographe::bOrtho = true;
    modOrthographe::bOrthoActif = true;
  } else {
    modOrthographe::bOrtho = false;
    EffaceMarques();
  }
}
