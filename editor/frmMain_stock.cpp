// The openers of the stock window and the deliveries window.
#include "lists/frmLivraison.h"
#include "editor/frmMain.h"
#include "lists/frmStock.h"

void FrmMain::AfficheStock() {
  FrmStock& s = frmStock.get();
  s.Titres[0] = txtCol[0].text();
  s.Titres[1] = txtCol[1].text();
  s.Dialogue = &CommonDialog1;
  s.Show(ui::vbModal);
}

void FrmMain::mnuEditLivr_Click() { frmLivraison->Show(ui::vbModal); }
