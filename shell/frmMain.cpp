// The main window's construction, where each subsystem sets up its own controls at design time,
// and its activation.
#include "shell/frmMain.h"

FrmMain::FrmMain() : ui::Form(QStringLiteral("frmMain")) {
  designLines();
  designLayout();
  designTotals();
  designClients();

  designDocument();
  designImpression();
  designPDF();
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Activate() {
  // The per-line visibility of the discount and article-number boxes follows the column options,
  // and every line shows its column's tooltip.
  ColsWidth();
  InfoBullesLignes();
}
