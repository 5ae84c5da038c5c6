// The main window's construction: each subsystem sets up its own controls at design time.
#include "shell/frmMain.h"

FrmMain::FrmMain() : ui::Form(QStringLiteral("frmMain")) {
  designLines();
  designLayout();
  designTotals();
}

FrmMain::~FrmMain() = default;
