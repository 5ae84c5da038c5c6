// The least the line editor needs of the price calculator.
#include "editor/standins_frmTTC.h"

#include "core/Module1.h"
#include "core/modFiles.h"
#include "editor/standins_module1.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "shell/frmMain.h"

// Computes a price without VAT from a price with VAT and carries it to a document line. Form_Load
// fills the rates, cmdCalcul_Click writes the result into txtHT, and cmdReporter_Click copies it
// to the line in Module1::LigneTTC, which must be set beforehand.
FrmTTC::FrmTTC() : ui::Form(QStringLiteral("frmTTC")) {
  setCaption(QStringLiteral("TTC - HT"));
  setBorderStyle(ui::vbFixedDialog);
  Move(0, 0, 4800, 3000);
  lstTaux.Move(120, 120, 1335, 1335);
  txtTTC.Move(1560, 120, 1455, 315);
  cmdCalcul.setCaption(QStringLiteral("Calculer prix H.T."));
  cmdCalcul.Move(1560, 540, 1935, 375);
  txtHT.Move(1560, 1020, 1455, 315);
  cmdReporter.setCaption(QStringLiteral("Reporter =>"));
  cmdReporter.Move(3120, 1020, 1335, 375);
  cmdCalcul.Click = [this] { cmdCalcul_Click(); };
  cmdReporter.Click = [this] { cmdReporter_Click(); };
}

void FrmTTC::Form_Load() {
  namespace rg = platform::regional;
  const QString param = platform::paths::join(Module1::DataPath, QStringLiteral("Param.ini"));
  // The zero rate takes index 0, so rates 1 to 3 sit at their own numbers; cmdReporter_Click
  // passes that index straight to cmbTVA.
  lstTaux.AddItem(rg::format(0, QStringLiteral("0.00")) + QLatin1Char('%'));
  for (int k = 1; k <= 3; ++k) {
    const QString t = modFiles::NormaliseNombre(
        modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), param, QString()));
    // A rate that cannot be read is listed as zero, which keeps the later indexes in place.
    const double v = rg::toDouble(t).value_or(0);
    lstTaux.AddItem(rg::format(v, QStringLiteral("0.00")) + QLatin1Char('%'));
  }
  lstTaux.setListIndex(0);
}

void FrmTTC::cmdCalcul_Click() {
  namespace rg = platform::regional;
  const auto ttc = rg::toDouble(modFiles::NormaliseNombre(txtTTC.text()));
  QString taux = lstTaux.text();
  // Removes the percent sign added in Form_Load, which is not part of the number.
  taux.chop(1);
  const auto t = rg::toDouble(taux);
  if (!ttc || !t) return;
  // At 20%, a price of 120 gives 120 / 1.2 = 100.
  txtHT.setText(rg::numberToText(*ttc / (1 + *t / 100)));
}

void FrmTTC::cmdReporter_Click() {
  FrmMain& m = *frmMain;
  const int i = Module1::LigneTTC;
  // With no such line or no result, nothing is copied and the window just closes.
  if (m.txtU.exists(i) && !txtHT.text().isEmpty()) {
    m.cmbTVA[i].setListIndex(lstTaux.listIndex());
    m.txtU[i].setText(txtHT.text());
  }
  Unload();
}
