// The price calculator. A price or a rate that is not a number counts as 0; an empty rate (a rate
// missing from the settings) stops the calculation.
#include "editor/frmTTC.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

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
  cmbTVA2.setName(QStringLiteral("cmbTVA2"));
  cmdCalculHT.setName(QStringLiteral("cmdCalculHT"));
  cmdMasque.setName(QStringLiteral("cmdMasque"));
  picMasque[5].setName(QStringLiteral("picMasque"));
  picMasque[5].setBorderStyle(0);
  picMasque[5].Move(0, 0, 5160, 2880);
  picMasque[5].ZOrder(1);
  fraTTC.Move(120, 60, 4815, 2175);

  const char16_t* legendes[] = {u"Sera arrondi à l'impression", u"Prix TTC :", u"TVA :",
                                u"Prix HT :"};
  for (int i = 0; i < 4; ++i) {
    lblArt[i].setCaption(QString::fromUtf16(legendes[i]));
    lblArt[i].setBackStyle(0);
  }
  lblArt[1].Move(120, 300, 1200, 255);
  txtArt[3].Move(1320, 240, 1455, 315);
  lblArt[2].Move(120, 720, 1200, 255);
  cmbTVA2.setStyle(ui::vbComboDropdownList);
  cmbTVA2.Move(1320, 660, 1455, 315);
  cmdCalculHT.setCaption(QStringLiteral("Calculer prix H.T."));
  cmdCalculHT.Move(2880, 660, 1815, 375);
  lblArt[3].Move(120, 1260, 1200, 255);
  txtArt[4].Move(1320, 1200, 1455, 315);
  txtArt[4].setLocked(true);
  txtArt[4].setFontBold(true);
  cmdMasque.setCaption(QStringLiteral("Reporter =>"));
  cmdMasque.Move(2880, 1170, 1815, 375);
  lblArt[0].Move(1320, 1620, 3375, 255);

  cmdCalculHT.Click = [this] { cmdCalculHT_Click(); };
  cmdMasque.Click = [this] { cmdMasque_Click(); };
}

void FrmTTC::Form_Load() {
  const QString param = Module1::FichierParam(Module1::DataPath);
  cmbTVA2.AddItem(montants::TauxCodeZero());
  for (int k = 1; k <= 3; ++k) {
    const QString taux =
        modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), param, QString());
    const auto v = rg::isNumeric(taux) ? rg::toDouble(taux) : std::nullopt;
    cmbTVA2.AddItem(v ? rg::format(*v, QStringLiteral("0.00")) + QLatin1Char('%') : taux);
  }
  cmbTVA2.setListIndex(0);
}

void FrmTTC::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  fraTTC.setBackColor(Module1::CouleurFond);
  picMasque[5].setBackColor(Module1::CouleurFond);
}

void FrmTTC::cmdCalculHT_Click() {
  txtArt[3].setText(modFiles::NormaliseNombre(txtArt[3].text()));
  const double prix = rg::toDouble(txtArt[3].text()).value_or(0);
  QString taux = cmbTVA2.text();
  if (taux.isEmpty()) return;
  if (taux.endsWith(QLatin1Char('%'))) taux.chop(1);
  const double t = rg::toDouble(modFiles::NormaliseNombre(taux)).value_or(0) / 100;
  txtArt[4].setText(rg::numberToText(prix / (1 + t)));
}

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
