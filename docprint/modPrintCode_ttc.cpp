// Prices with VAT for the line table printed "en TTC": a line's unit price or amount with the
// rate of its VAT code added, a sub-total line's sum with VAT, and the unit-price title.
#include <QRegularExpression>

#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "document/montants.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace modPrintCode {

QString PrixTTC(const MiseEnPage& Page, int I, bool Amount, bool Raw) {
  const document::LigneImprimee& L = Page.lignes.at(static_cast<size_t>(I));
  QString texte;
  if (Amount)
    texte = L.montantBrut;
  else
    texte = rg::isNumeric(L.txtU.texte) ? L.txtU.texte : L.prixBrut;
  const double v = rg::toDouble(texte).value_or(0);
  double r = 0;
  const int code = L.codeTVA;
  if (code >= 1 && code <= 3)
    r = rg::toDouble(Page.taux[static_cast<size_t>(code)]).value_or(0);
  const double ttc = v + v * r / 100;
  const QString brut = rg::numberToText(ttc);
  if (Raw || !rg::isNumeric(brut)) return brut;
  return montants::FormatDecimal(brut, false, false, Page.codeDecimales);
}

QString TitrePrixTTC(const QString& Titre) {
  static const QRegularExpression ht(QStringLiteral("\\bHT\\b"));
  qsizetype dernier = -1;
  for (const QRegularExpressionMatch& m : ht.globalMatch(Titre)) dernier = m.capturedStart();
  if (dernier < 0) return Titre;
  QString t = Titre;
  return t.replace(dernier, 2, QStringLiteral("TTC"));
}

QString SousTotalTTC(const MiseEnPage& Page, int I) {
  double s = 0;
  const QString& n = Page.lignes.at(static_cast<size_t>(I)).sousTotal;
  if (!n.isEmpty()) {
    const int k = static_cast<int>(rg::toWhole(rg::toDouble(n).value_or(0)));
    for (int j = std::max(0, I - k); j < I; ++j)
      s += rg::toDouble(PrixTTC(Page, j, true, true)).value_or(0);
  }
  return rg::format(s, Module1::FormatMontant);
}

}  // namespace modPrintCode
