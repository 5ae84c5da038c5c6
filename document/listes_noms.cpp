// The search of the name lists.
#include "document/listes_noms.h"

#include "document/pick_search.h"

namespace listes {

QStringList Resultats(const QStringList& Noms, const QString& Texte) {
  const pick::Recherche recherche(Texte);
  const QString blancs(70, QLatin1Char(' '));
  QStringList lignes;
  for (qsizetype i = 0; i < Noms.size(); ++i)
    if (recherche.correspond(Noms.at(i))) lignes << Noms.at(i) + blancs + QString::number(i);
  return lignes;
}

int PositionResultat(const QString& Ligne) {
  bool ok = false;
  // The 70 blanks keep the name out of these 10 characters: for entry 12 they hold eight blanks
  // and "12", which reads as 12. A negative number gives -1 as well.
  const int n = Ligne.right(10).trimmed().toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

QStringList TableDeListe(const QStringList& Noms) {
  QStringList table{QString()};
  table << Noms;
  return table;
}

}  // namespace listes
