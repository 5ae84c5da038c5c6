/*
 * Builds an invoice in memory with nothing random: each line's values come from its index, so
 * calls with the same numero and n on the same day give equal documents.
 */
#include "common/facture.h"

#include <QDate>

namespace bench {

vur::Document GenereFacture(int numero, int n) {
  vur::Document d;
  d.Info = {QStringLiteral("Atelier Nord %1").arg(numero), QStringLiteral("Service achats"),
            QStringLiteral("3 rue des Lilas"), QStringLiteral("67000 Strasbourg"),
            QStringLiteral("FR12345678901"), QStringLiteral("France")};
  d.Info6 = d.Info[0];
  d.Type = QStringLiteral("1");
  d.NFacture = QStringLiteral("F-%1-%2").arg(QDate::currentDate().year()).arg(numero, 4, 10, QLatin1Char('0'));
  d.Date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  d.Etat = QStringLiteral("1");
  d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
  for (int k = 0; k < n; ++k) {
    vur::LigneDocument l;
    l.Art = QStringLiteral("ART-%1").arg(k + 1, 4, 10, QLatin1Char('0'));
    l.Descr = QStringLiteral("Pose %1").arg(k + 1);
    // Prices run from "10,5" to "46,5" and start again every 37 lines: k = 40 gives "13,5" with
    // quantity 1.
    l.Unit = QString::number(10 + k % 37) + QStringLiteral(",5");
    l.Quant = QString::number(1 + k % 4);
    l.Tva = QString::number(1 + k % 3);
    d.Lignes.push_back(l);
  }
  return d;
}

}  // namespace bench
