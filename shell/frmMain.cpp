// The main window's construction, where each subsystem sets up its own controls at design time.
#include "shell/frmMain.h"

FrmMain::FrmMain() : ui::Form(QStringLiteral("frmMain")) {
  designLines();
  designLayout();
  designTotals();
  designClients();

  designDocument();
  designImpression();
  designPDF();
  designCommandes();
  designCouleurs();
}

FrmMain::~FrmMain() = default;
