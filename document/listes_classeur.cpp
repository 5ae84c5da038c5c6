// The one-time conversion of an old table workbook into a ";" table.
#include "document/listes_classeur.h"
#include "platform/remise.h"

namespace classeur {

namespace {

// No progress shown outside the start-up, as at a fresh start (platform/remise.h).
const bool kRemiseProgression = platform::remise::Enregistre(platform::remise::Rang::Base, [] { ProgressionHorsDemarrage = nullptr; });

// The name without its final ".xls" (or without the bare final "xls" the loaders test for).
QString SansExtension(const QString& Chemin) {
  if (Chemin.endsWith(QLatin1String(".xls"))) return Chemin.chopped(4);
  return Chemin;
}

}  // namespace

QStringList LitTable(const modXL::Feuille& Feuille, const Forme& Forme,
                     const std::function<void(int Nombre)>& ParLigne) {
  const QString fin(Forme.colonnes - 1, QLatin1Char(';'));
  QStringList table{QString()};
  for (int r = 2; r <= Forme.derniereLigne; ++r) {
    QString record = Feuille.Texte(r, 1);
    for (int c = 2; c <= Forme.colonnes; ++c) record += QLatin1Char(';') + Feuille.Texte(r, c);
    if (record == fin) break;
    // The journal's record of its last row is stored as it reads; every earlier one has had
    // its fix-up by then.
    const bool corrige = Forme.correction == Forme::Articles ||
                         (Forme.correction == Forme::Journal && r < Forme.derniereLigne);
    if (corrige && record.endsWith(QLatin1Char(';'))) record += QLatin1Char('0');
    table.append(record);
    if (ParLigne) ParLigne(static_cast<int>(table.size()) - 1);
  }
  return table;
}

QString CheminTable(const QString& Chemin) { return SansExtension(Chemin) + QStringLiteral(".csv"); }

QString CheminAncien(const QString& Chemin) {
  return SansExtension(Chemin) + QStringLiteral("_old.xls");
}

}  // namespace classeur
