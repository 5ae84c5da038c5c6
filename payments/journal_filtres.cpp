// Filter rules, distinct list values and the text sort of the journal window.
#include "payments/journal_filtres.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/regional.h"
#include "ui/flexgrid.h"

namespace filtres {

// Decides which journal lines stay visible, gathers list values and sorts a grid by text. An empty
// string from LettreRequise means no restriction, which is also how Passe reads an empty
// criterion. Only TriTexte touches a grid; the other functions work purely on their arguments.
QString LettreRequise(int EtatChoisi, bool Recherche) {
  switch (EtatChoisi) {
    case 0: return QStringLiteral("O");
    case 1: return QStringLiteral("X");
    case 2: return QStringLiteral("V");
    case 3: return Recherche ? QStringLiteral("C") : QString();
    case 4: return Recherche ? QStringLiteral("D") : QString();
    default: return {};
  }
}

bool Passe(const Filtre& F, const Ligne& L) {
  if (F.debut || F.fin) {
    // An unreadable date skips only the period test; the remaining criteria still apply.
    if (const auto d = platform::regional::toDate(L.date)) {
      if (F.debut && *d < *F.debut) return false;
      if (F.fin && *d > *F.fin) return false;
    }
  }
  if (!F.lettre.isEmpty() && L.lettre != F.lettre) return false;
  if (!F.client.isEmpty() && L.client != F.client) return false;
  if (!F.vendeur.isEmpty() && L.vendeur != F.vendeur) return false;
  for (int k = 0; k < 3; ++k)
    if (!F.refs[k].isEmpty() && L.refs[k] != F.refs[k]) return false;
  return true;
}

QStringList Distincts(const QStringList& Valeurs, bool SansVides) {
  QStringList out;
  QSet<QString> vus;
  for (const QString& v : Valeurs) {
    if (SansVides && v.isEmpty()) continue;
    if (vus.contains(v)) continue;
    vus.insert(v);
    out << v;
  }
  return out;
}

void TriTexte(ui::FlexGrid& Grid, int Col, bool Croissant) {
  const int n = Grid.rows(), cols = Grid.cols();
  // Leaves early with fewer than two data rows, which also keeps n - 1 from going negative below.
  if (n < 3) return;
  std::vector<int> ordre(static_cast<size_t>(n - 1));
  std::iota(ordre.begin(), ordre.end(), 1);
  std::vector<QString> cles(static_cast<size_t>(n));
  for (int r = 1; r < n; ++r) cles[r] = Grid.textMatrix(r, Col);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    int c = cles[a].compare(cles[b], Qt::CaseInsensitive);
    // The exact comparison orders texts that differ only in case; identical texts keep their
    // previous order in both directions.
    if (c == 0) c = cles[a].compare(cles[b]);
    return Croissant ? c < 0 : c > 0;
  });
  // All texts are copied first, since writing back would overwrite rows still to be read. Keys c,
  // a, b sorted ascending give the order 2, 3, 1, so row 1 receives the old row 2.
  std::vector<QStringList> textes(static_cast<size_t>(n));
  for (int r = 1; r < n; ++r)
    for (int c = 0; c < cols; ++c) textes[r] << Grid.textMatrix(r, c);
  for (int r = 1; r < n; ++r)
    for (int c = 0; c < cols; ++c) Grid.setTextMatrix(r, c, textes[ordre[r - 1]].at(c));
}

}  // namespace filtres
