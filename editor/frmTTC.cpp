// The price calculator. A price or a rate that is not a number counts as 0; an empty rate (a rate
// missing from the settings) stops the calculation.
#include "editor/frmTTC.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dessin.h"

namespace rg = platform::regional;

FrmTTC::FrmTTC() : ui::Form(QStringLiteral("frmTTC")) {
  setCaption(QStringLiteral("TTC - HT"));
  setBorderStyle(ui::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 5160, 2880);
  txtArt.setName(QStringLiteral("txtArt"));
  lblArt.setName(QStringLiteral("lblArt"));
  using namespace ui::dessin;
  const ui::Place places[] = {
      // The background picture fills the client area, behind the frame
      {&picMasque[5], "picMasque", nullptr, 0, 0, scaleWidth(), scaleHeight(), SansBord},
      {&fraTTC, nullptr, nullptr, 120, 60, 4815, 2175},
      // The price incl. VAT, the rate, the price excl. VAT and the rounding note
      {&lblArt[1], nullptr, "Prix TTC :", 120, 300, 1200, 255, Transparent},
      {&txtArt[3], nullptr, nullptr, 1320, 240, 1455, 315},
      {&lblArt[2], nullptr, "TVA :", 120, 720, 1200, 255, Transparent},
      {&cmbTVA2, "cmbTVA2", nullptr, 1320, 660, 1455, 315, Liste},
      {&cmdCalculHT, "cmdCalculHT", "Calculer prix H.T.", 2880, 660, 1815, 375},
      {&lblArt[3], nullptr, "Prix HT :", 120, 1260, 1200, 255, Transparent},
      {&txtArt[4], nullptr, nullptr, 1320, 1200, 1455, 315, Gras},
      {&cmdMasque, "cmdMasque", "Reporter =>", 2880, 1170, 1815, 375},
      {&lblArt[0], nullptr, "Sera arrondi à l'impression", 1320, 1620, 3375, 255, Transparent},
  };
  ui::Dessine(places);
  // Sends the picture to the back; as it covers the whole client area, it would otherwise hide the
  // frame.
  picMasque[5].ZOrder(1);
  allowStacking(fraTTC, picMasque[5]);
  txtArt[4].setLocked(true);
  lieEvenements();
}

void FrmTTC::lieEvenements() {
  cmdCalculHT.Click = [this] { cmdCalculHT_Click(); };
  cmdMasque.Click = [this] { cmdMasque_Click(); };
}

// The order of the entries matters: index 0 is the zero code and index k is Taux k, and
// cmdMasque_Click passes the selected index straight to the invoice line's VAT list.
void FrmTTC::Form_Load() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  cmbTVA2.AddItem(montants::TauxCodeZero());
  for (int k = 1; k <= 3; ++k) {
    const QString taux =
        modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), param, QString());
    // A numeric rate gets two decimals and a percent sign, so 20 reads 20 with two zeros and "%".
    // Other text is added as it stands, which keeps the later rates at their own index.
    const auto v = rg::isNumeric(taux) ? rg::toDouble(taux) : std::nullopt;
    cmbTVA2.AddItem(v ? rg::format(*v, QStringLiteral("0.00")) + QLatin1Char('%') : taux);
  }
  cmbTVA2.setListIndex(0);
}

// The colours are set at each activation rather than once at load, so a changed CouleurFond shows
// the next time the window becomes active.
void FrmTTC::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  fraTTC.setBackColor(Module1::CouleurFond);
  picMasque[5].setBackColor(Module1::CouleurFond);
}

void FrmTTC::cmdCalculHT_Click() {
  // The normalised price is written back to the box, so the user sees the very text that is
  // converted on the next line.
  txtArt[3].setText(modFiles::NormaliseNombre(txtArt[3].text()));
  const double prix = rg::toDouble(txtArt[3].text()).value_or(0);
  QString taux = cmbTVA2.text();
  // Leaving here keeps the previous result in txtArt[4].
  if (taux.isEmpty()) return;
  if (taux.endsWith(QLatin1Char('%'))) taux.chop(1);
  const double t = rg::toDouble(modFiles::NormaliseNombre(taux)).value_or(0) / 100;
  // Divides the tax out of the price: 120 at 20% gives 120 / 1.2 = 100. The quotient is not
  // rounded here, so 10 at 20% keeps its long decimals.
  txtArt[4].setText(rg::numberToText(prix / (1 + t)));
}

// Copies the rate's index and the calculated price to line LigneTTC of the main window. It does
// not calculate: the price is whatever txtArt[4] holds at that moment. The window closes whether
// or not the line still exists.
void FrmTTC::cmdMasque_Click() {
  FrmMain& m = *frmMain;
  const int i = Module1::LigneTTC;
  // A line removed meanwhile takes nothing.
  if (m.txtU.exists(i) && m.cmbTVA.exists(i)) {
    m.cmbTVA[i].setListIndex(cmbTVA2.listIndex());
    m.txtU[i].setText(txtArt[4].text());
  }
  Unload();
}
