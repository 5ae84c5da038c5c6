// The printing status window; unloading it (by "Abandonner" or at the end of printing) cancels
// the job's pass under way.
#include "print/frmPrinterStatus.h"

#include "core/Module1.h"
#include "print/clsPrint.h"

// Builds the fixed dialog and its controls in code and wires the button to cmdStop_Click. Stopping
// takes one route: the click calls Unload, and Form_Unload tells the shared print job to kill its
// document, so an unload from elsewhere ends in the same cancel. Form_Activate takes the
// background from the program's colour on each activation.
FrmPrinterStatus::FrmPrinterStatus() : ui::Form(QStringLiteral("frmPrinterStatus")) {
  setCaption(QStringLiteral("Impression"));
  setBorderStyle(ui::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 4200, 2100);
  lblPrinter.setName(QStringLiteral("lblPrinter"));
  lblPrinter.setAlignment(ui::vbCenter);
  lblPrinter.setBackStyle(0);
  lblPrinter.Move(120, 120, 3840, 255);
  lblStatus.setName(QStringLiteral("lblStatus"));
  lblStatus[0].setAlignment(ui::vbCenter);
  lblStatus[0].setBackStyle(0);
  lblStatus[0].Move(120, 450, 3840, 255);
  lblStatus[0].setCaption(QStringLiteral("impression en cours"));
  lblStatus[1].setAlignment(ui::vbCenter);
  lblStatus[1].setBackStyle(0);
  lblStatus[1].Move(120, 750, 3840, 255);
  cmdStop.setName(QStringLiteral("cmdStop"));
  cmdStop.setCaption(QStringLiteral("Abandonner"));
  cmdStop.setCancel(true);
  cmdStop.Move(1380, 1140, 1335, 375);
  cmdStop.Click = [this] { cmdStop_Click(); };
}

void FrmPrinterStatus::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmPrinterStatus::cmdStop_Click() { Unload(); }

void FrmPrinterStatus::Form_Unload(int& Cancel) {
  (void)Cancel;
  // PrintJob can be null when the window is unloaded without a job, so it is tested first.
  if (modPrint::PrintJob) modPrint::PrintJob->KillDoc();
}
