// STAND-IN until the printing code comes: the print, preview, PDF, credit-note and delivery
// popups of the command bar do nothing yet. The lead deletes this file and its block of
// shell/frmMain.h when merging.
#include "shell/frmMain.h"

void FrmMain::AfficheMenuImpression() {}
void FrmMain::AfficheMenuApercu() {}
void FrmMain::AfficheMenuPDF() {}
void FrmMain::AfficheMenuAvoir() {}
void FrmMain::AfficheMenuLivraison() {}
