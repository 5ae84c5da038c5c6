// Prices with VAT for the line table printed "en TTC": a line's unit price or amount with the
// rate of its VAT code added, and a sub-total line's sum with VAT.
#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

namespace rg = platform::regional;

namespace modPrintCode {

QString PrixTTC(int I, bool Amount, bool Raw) {
  FrmMain& f = *frmMain;
  QString texte;
  if (Amount)
    texte = f.txtM[I].tag();
  else
    texte = rg::isNumeric(f.txtU[I].text()) ? f.txtU[I].text() : f.txtU[I].tag();
  const double v = rg::toDouble(texte).value_or(0);
  double r = 0;
  const int code = f.cmbTVA[I].listIndex();
  if (code >= 1 && code <= 3) r = rg::toDouble(f.lblTVA[2 + 4 * code].tag()).value_or(0);
  const double ttc = v + v * r / 100;
  return Raw ? rg::numberToText(ttc) : f.FormatDecimal(rg::numberToText(ttc), 0, 0);
}

QString SousTotalTTC(int I) {
  FrmMain& f = *frmMain;
  double s = 0;
  const QString n = f.txtN[I].tag();
  if (!n.isEmpty()) {
    const int k = static_cast<int>(rg::toWhole(rg::toDouble(n).value_or(0)));
    for (int j = std::max(0, I - k); j < I; ++j) s += rg::toDouble(PrixTTC(j, true, true)).value_or(0);
  }
  return rg::format(s, Module1::FormatMontant);
}

}  // namespace modPrintCode
