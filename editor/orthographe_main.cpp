// The spelling check of the main window on the window's own controls.
#include "editor/orthographe_main.h"

#include "editor/frmMain.h"

OrthographeMain::OrthographeMain(FrmMain& f)
    : Correcteur({f, f.timerOrtho, f.mnuSugg, f.mnuCopy, f.mnuPaste, f.mnuSpace, f.mnuMot,
                  {&f.picErreur, &f.picErreurPanneau},
                  [&f](ui::TextBox& Zone) { return SupportOrtho(f, Zone); }}) {}

Correcteur::Support OrthographeMain::SupportOrtho(FrmMain& f, ui::TextBox& Zone) {
  if (&Zone == &f.txtComment || &Zone == &f.txtRemarque) return {&f.picErreurPanneau, &f};
  return {&f.picErreur, &f.Frame1};
}
