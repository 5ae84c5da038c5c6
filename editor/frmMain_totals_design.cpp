// Design-time set-up of the main window's totals area, and the amounts' recomputation.
#include "shell/frmMain.h"

void FrmMain::designTotals() {}

// The recomputation of a line and of the totals comes with the totals area; nothing yet.
void FrmMain::Montant(int Index) { (void)Index; }
