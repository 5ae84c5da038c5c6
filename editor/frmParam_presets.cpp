// The five country presets of the settings window: the three VAT rates and the other tax.
#include "editor/frmParam.h"
#include "platform/regional.h"

namespace {

namespace rg = platform::regional;

struct Preset {
  double taux[3];
  bool uneDecimale;  // the rates written "0.0" (France, Switzerland), else as whole numbers
  bool autreTaxe;
  const char* nom;
  int base;
  const char* taux_;  // the other tax's rate text: %1 stands for 9.975 in the user's form
  int place, tva;
};

const Preset kPresets[] = {
    {{20, 10, 5.5}, true, false, nullptr, 0, nullptr, 0, 0},
    {{21, 12, 6}, false, false, nullptr, 0, nullptr, 0, 0},
    {{8.1, 2.6, 3.8}, true, false, nullptr, 0, nullptr, 0, 0},
    {{5, 0, 0}, false, true, "TVQ", 3, "%1%", 1, -1},
    {{21, 10, 4}, false, true, "IRFP", 1, "-15%", 0, 0},
};

}  // namespace

void FrmParam::cmdPays_Click(int Index) {
  if (Index < 0 || Index >= static_cast<int>(std::size(kPresets))) return;
  const Preset& p = kPresets[Index];
  for (int i = 0; i < 3; ++i)
    txtTVA[i + 1].setText(p.uneDecimale ? rg::format(p.taux[i], QStringLiteral("0.0"))
                                        : rg::format(p.taux[i], QStringLiteral("0")));
  chkAutreT.setValue(p.autreTaxe ? ui::vbChecked : ui::vbUnchecked);
  if (!p.autreTaxe) return;
  txtDescrTaxe.setText(QString::fromLatin1(p.nom));
  cmbBaseTaxe.setListIndex(p.base);
  QString taux = QString::fromLatin1(p.taux_);
  taux.replace(QStringLiteral("%1"), rg::format(9.975, QStringLiteral("0.000")));
  txtTauxAutreT.setText(taux);
  cmbPlaceAutreT.setListIndex(p.place);
  cmbApplyTVA.setListIndex(p.tva);
}
