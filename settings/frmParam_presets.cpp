// The five country presets of the settings window: the three VAT rates and the other tax, from
// the presets of core/pays.h.
#include "core/pays.h"
#include "settings/frmParam.h"
#include "platform/regional.h"

void FrmParam::cmdPays_Click(int Index) {
  if (Index < 0 || Index >= pays::kNombre) return;
  const pays::Preset& p = pays::Pays(Index);
  for (int i = 1; i <= 3; ++i) txtTVA[i].setText(pays::TexteTaux(p, i));
  chkAutreT.setValue(p.autreTaxe ? ui::vbChecked : ui::vbUnchecked);
  if (!p.autreTaxe) return;
  txtDescrTaxe.setText(QString::fromLatin1(p.nom));
  cmbBaseTaxe.setListIndex(p.base);
  QString taux = QString::fromLatin1(p.taux_);
  taux.replace(QStringLiteral("%1"), platform::regional::format(9.975, QStringLiteral("0.000")));
  txtTauxAutreT.setText(taux);
  cmbPlaceAutreT.setListIndex(p.place);
  cmbApplyTVA.setListIndex(p.tva);
}
