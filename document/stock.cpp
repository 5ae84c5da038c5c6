// The stock window's rules: list lines, search, shown stock, plus and minus, export lines.
#include "document/stock.h"

#include <algorithm>

#include "core/modFiles.h"
#include "document/fiches.h"
#include "document/pick_search.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace stock {

QString LigneStock(const QString& Article) {
  return Module1::LigneArticle(Article, true, kLargeurs);
}

// Row 0 is never compared, so 0 can stand for "not found".
int Cherche(const QStringList& Articles, int Nb, const QString& Texte, int Champ) {
  if (Texte.isEmpty()) return 0;
  // Nb is cut to the last index of the list, so a count larger than the list reads no row past its
  // end; an empty list gives -1 and the loops do not run.
  const int nb = std::min<int>(Nb, static_cast<int>(Articles.size()) - 1);
  // A text without pattern characters is a plain beginning in upper case.
  const bool motif = std::any_of(Texte.begin(), Texte.end(), [](QChar c) {
    return c == u'*' || c == u'?' || c == u'#' || c == u'[';
  });
  if (!motif) {
    const QString haut = Texte.toUpper();
    for (int k = 1; k <= nb; ++k)
      if (pick::Champ(Champ, Articles[k]).toString().toUpper().startsWith(haut)) return k;
    return 0;
  }
  // The closing "*" makes the pattern match a beginning, as the plain search does. Both sides are
  // in upper case, which makes the comparison case blind.
  const QString pattern = Texte.toUpper() + u'*';
  for (int k = 1; k <= nb; ++k)
    if (rg::like(pick::Champ(Champ, Articles[k]).toString().toUpper(), pattern)) return k;
  return 0;
}

QString StockAffiche(const QString& Stock) {
  QString t = Stock;
  // The swaps run only while the text is no number: where "," is the decimal separator, "12.5"
  // fails, becomes "12,5" and is read. The second swap serves the opposite setting.
  if (!rg::isNumeric(t)) t.replace(u'.', u',');
  if (!rg::isNumeric(t)) t.replace(u',', u'.');
  const auto v = rg::toDouble(t);
  return v ? rg::numberToText(*v) : QStringLiteral("0");
}

std::optional<QString> Incremente(const QString& Texte, int Pas) {
  const auto v = rg::toDouble(Texte);
  if (!v) return std::nullopt;
  // With Pas 1, a box reading two and a half is rounded to 2 and gives "3"; three and a half is
  // rounded to 4 and gives "5".
  return QString::number(rg::toWhole(*v) + Pas);
}

QString RefusStock(const QString& Texte) {
  // A ";" is refused because it separates the fields of an article row and would shift those after
  // the stock.
  if (fiches::ContientSeparateur(Texte) || !rg::isNumeric(Texte))
    return QStringLiteral("Le stock « %1 » n'est pas un nombre : tapez une quantité (par exemple "
                          "12 ou 12,5). Le stock n'a pas été enregistré.")
        .arg(Texte);
  return {};
}

QString AvecStock(const QString& Article, const QString& Stock) {
  return fiches::AvecChamp(Article, 7, Stock);
}

QStringList LignesExport(const QStringList& Articles, int Nb, const QString& Titre1,
                         const QString& Titre2) {
  QStringList out;
  const int nb = std::min<int>(Nb, static_cast<int>(Articles.size()) - 1);
  // An empty list gives nb -1; the title line is still counted and written.
  out.reserve(std::max(nb, 0) + 1);
  out << Titre1 + u';' + Titre2 + QStringLiteral(";Stock");
  for (int k = 1; k <= nb; ++k) {
    const QString& a = Articles[k];
    out << pick::Champ(1, a).toString() + u';' + modFiles::CodeCSV(Module1::ChampArt(2, a), true) +
               u';' + Module1::ChampArt(7, a);
  }
  return out;
}

}  // namespace stock
