// The printing status window: the printer's name, "impression en cours", the page being printed
// and "Abandonner", which stops the pass under way.
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmPrinterStatus : public ui::Form {
 public:
  FrmPrinterStatus();

  ui::Label lblPrinter{this};
  ui::ControlArray<ui::Label> lblStatus{this, 2};
  ui::CommandButton cmdStop{this};

  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;
  void cmdStop_Click();
};

inline ui::FormRef<FrmPrinterStatus> frmPrinterStatus;
