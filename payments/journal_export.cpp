// The printed table and the export lines of the journal window.
#include "payments/journal_export.h"

#include <QFileInfo>

#include "core/Module1.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace journalexport {

// Turns a journal grid into what leaves the window: a table for printing, and semicolon-separated
// lines for the export. Both paths walk the rows of a Grille and skip those flagged hidden; a row
// without a flag counts as visible. Printing keeps the first Colonnes columns and appends the
// totals, while the export drops zero-width columns and adds no totals. CheminRefuse separately
// judges a destination name.
Tableau TableauImpression(const Grille& G, int Colonnes, const QStringList& Totaux,
                          const QString& Titre) {
  Tableau t;
  t.titre = Titre;
  int somme = 0;
  for (int c = 0; c < Colonnes; ++c) {
    const int w = c < static_cast<int>(G.largeurs.size()) ? G.largeurs[c] : 0;
    // A column of 1000 twips gives 1000 / 55 = 18.18, so 18 mm; a column without a recorded width
    // gets 0.
    const int mm = static_cast<int>(rg::roundHalfEven(w / 55.0));
    t.largeurs.push_back(mm);
    somme += mm;
    bool droite = true;
    // The first data row alone decides the alignment, even when it is hidden. With only a title
    // row, the columns stay right-aligned.
    if (G.lignes.size() > 1) droite = rg::isNumeric(G.lignes[1].value(c));
    t.alignements.push_back(droite ? 2 : 0);
  }
  for (size_t r = 0; r < G.lignes.size(); ++r) {
    if (r < G.visibles.size() && !G.visibles[r]) continue;
    t.lignes.push_back(G.lignes[r].mid(0, Colonnes));
  }
  t.lignes.push_back(Totaux.mid(0, Colonnes));
  // The sum uses the rounded widths: ten columns of 18 mm make 180 and turn the page, while
  // exactly 178 stays portrait.
  t.paysage = somme > 178;
  return t;
}

QString TitreImpression(bool Paiements, const QDate& Debut, const QDate& Fin, const QString& Etat) {
  QString periode = rg::dateToText(Debut);
  if (Debut != Fin) periode += QStringLiteral(" à ") + rg::dateToText(Fin);
  if (Paiements)
    return QStringLiteral("Paiements enregistrés\r\npériode : ") + periode;
  return QStringLiteral("Factures\r\n(période : ") + periode + QStringLiteral(" - état de paiement : ") +
         Etat + QStringLiteral(")");
}

QString LigneCSV(const QStringList& Champs) {
  QStringList out;
  out.reserve(Champs.size());
  for (const QString& c : Champs) {
    if (c.contains(u';') || c.contains(u'\n') || c.contains(u'\r') || c.contains(u'"')) {
      QString q = c;
      // Inner quotes are doubled before the outer pair is added, otherwise the enclosing quotes
      // would be doubled too: a"b becomes "a""b".
      q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      out << QStringLiteral("\"") + q + QStringLiteral("\"");
    } else {
      out << c;
    }
  }
  return out.join(u';');
}

bool ColonneMontant(bool Paiements, int Colonne) {
  return Paiements ? Colonne == 3 : (Colonne >= 5 && Colonne <= 13 && Colonne != 8);
}

QStringList LignesExport(const Grille& G, int N, bool Paiements) {
  // The columns are chosen once, before the rows, so titles and data stay aligned; a row too short
  // for a column yields an empty field.
  std::vector<int> colonnes;
  for (int c = 0; c < N && c < static_cast<int>(G.largeurs.size()); ++c)
    if (G.largeurs[c] > 0) colonnes.push_back(c);
  const QChar groupe = rg::current().grouping;
  QStringList lignes;
  for (size_t r = 0; r < G.lignes.size(); ++r) {
    if (r < G.visibles.size() && !G.visibles[r]) continue;
    QStringList champs;
    for (int c : colonnes) {
      QString t = G.lignes[r].value(c);
      if (r > 0 && !groupe.isNull() && ColonneMontant(Paiements, c) && rg::isNumeric(t)) t.remove(groupe);
      champs << t;
    }
    lignes << LigneCSV(champs);
  }
  return lignes;
}

bool CheminRefuse(const QString& Chemin) {
  // Only the file name counts here, so the folder makes no difference.
  if (platform::paths::sameName(QFileInfo(platform::paths::toNative(Chemin)).fileName(),
                                QStringLiteral("journal.csv")))
    return true;
  const QStringList tables = {
      Module1::FichierArticles, Module1::FichierClients, Module1::FichierJournal,
      Module1::FichierVendeurs, Module1::FichierModesP, Module1::FichierCivilite,
      Module1::FichierReferences,
      platform::paths::join(Module1::TablesPath, QStringLiteral("Rappels.csv")),
      platform::paths::join(Module1::DataPath, QStringLiteral("Language.csv"))};
  for (const QString& t : tables) {
    // The table itself, or the name it would be made under when it does not exist yet.
    if (!t.isEmpty() && platform::paths::sameEntry(Chemin, t)) return true;
  }
  return false;
}

}  // namespace journalexport
