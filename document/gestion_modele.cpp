// The table editor's rows: loading, edits with their marks, new and deleted rows, the sort, the
// duplicate key check and the merge of the rows into the table on a save.
#include "document/gestion_modele.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

#include "document/fiches.h"
#include "platform/regional.h"

namespace gestion {

int NbChamps(int Table) { return Table == TableArticles ? 8 : 10; }

bool ColonneMultiLigne(int Table, int Col) { return Table == TableArticles && Col == 1; }

int LargeurDefaut(int Table, int Col) {
  if (Col == ColMarque) return 0;
  if (Col == 0) return 800;
  if (Col == 1) return 2000;
  // Article columns 8 and 9 have no field behind them and get no width, like the mark.
  if (Table == TableArticles) return Col <= 7 ? 2000 : 0;
  return 1400;
}

void ModeleGestion::Charge(int Table, const QStringList& Tab, int Nb) {
  table_ = Table;
  rangees_.clear();
  supprimees_.clear();
  modifie_ = false;
  colTri_ = -1;
  ordreTri_ = 0;
  // Element 0 is not a record, so Tab holds at most size - 1 of them; an empty Tab gives -1, which
  // the resize below turns into no rows.
  const int n = std::min(Nb, static_cast<int>(Tab.size()) - 1);
  rangees_.resize(static_cast<size_t>(std::max(n, 0)));
  for (int i = 1; i <= n; ++i) {
    Rangee& r = rangees_[static_cast<size_t>(i - 1)];
    r.fiche = i;
    r.ligne = Tab.at(i);
  }
}

QString ModeleGestion::Cellule(int r, int c) const {
  const Rangee& rangee = this->rangee(r);
  if (c < 0 || c >= NbColonnes) throw std::out_of_range("gestion::ModeleGestion::Cellule");
  // Once a row has cells they are its only source, and its line is no longer read.
  if (!rangee.cellules.isEmpty()) return rangee.cellules.at(c);
  // Field c of the record's line: the text up to the next ";" (the fields past the table's
  // count, and the mark, are empty).
  if (c >= NbChamps(table_)) return {};
  const QString& ligne = rangee.ligne;
  qsizetype debut = 0;
  // Skips c separators. In "A;;B", column 1 is empty, column 2 is "B" and column 3 finds no
  // separator left, so a short line reads as empty fields. A new row, with neither line nor cells,
  // reads as empty everywhere.
  for (int k = 0; k < c; ++k) {
    const qsizetype fin = ligne.indexOf(QLatin1Char(';'), debut);
    if (fin < 0) return {};
    debut = fin + 1;
  }
  const qsizetype fin = ligne.indexOf(QLatin1Char(';'), debut);
  return ligne.mid(debut, fin < 0 ? -1 : fin - debut);
}

QStringList& ModeleGestion::Cellules(int r) {
  Rangee& rangee = rangees_.at(static_cast<size_t>(r));
  if (rangee.cellules.isEmpty()) {
    QStringList cellules;
    cellules.reserve(NbColonnes);
    // All the cells are read into a local list before it is installed: Cellule turns to
    // rangee.cellules as soon as that is not empty, and the line must still be there until then.
    for (int c = 0; c < NbColonnes; ++c) cellules << Cellule(r, c);
    rangee.cellules = std::move(cellules);
    rangee.ligne.clear();
  }
  return rangee.cellules;
}

bool ModeleGestion::Ecrit(int r, int c, const QString& Valeur) {
  // Compared before Cellules is called, so that rewriting the same value neither splits the row
  // nor marks it.
  if (Cellule(r, c) == Valeur) return false;
  Cellules(r)[c] = Valeur;
  Marque(r);
  return true;
}

void ModeleGestion::Marque(int r) {
  Cellules(r)[ColMarque] = QStringLiteral("#");
  modifie_ = true;
}

bool ModeleGestion::Nouveau() {
  // The + 1 is the title row: with 9998 rows one more is accepted, with 9999 it is refused. The
  // new row does not set modifie_, and Fusion passes over it until it is marked.
  if (NbRangees() + 1 >= LimiteLignes) return false;
  rangees_.emplace_back();
  return true;
}

void ModeleGestion::Supprime(int r) {
  if (r < 0 || r >= NbRangees()) return;
  Rangee& rangee = rangees_[static_cast<size_t>(r)];
  // Noted before the row is reset or erased, which loses the record number. A row of no record has
  // nothing to remove from the table, so deleting the hidden row again adds nothing here.
  if (rangee.fiche > 0) supprimees_.push_back(rangee.fiche);
  if (NbRangees() == 1) {
    rangee = Rangee{};
    rangee.masquee = true;
  } else {
    rangees_.erase(rangees_.begin() + r);
  }
  modifie_ = true;
}

int ModeleGestion::OrdreClic(int Col) const {
  return Col == colTri_ && ordreTri_ == 1 ? 2 : 1;
}

void ModeleGestion::Trie(int Col, int Ordre) {
  if (Col < 0 || Col >= NbColonnes || (Ordre != 1 && Ordre != 2)) return;
  // Each key read once: a number, or a text compared in upper case.
  struct Cle {
    bool nombre;
    double valeur;
    QString texte;
  };
  std::vector<Cle> cles;
  cles.reserve(rangees_.size());
  for (int r = 0; r < NbRangees(); ++r) {
    const QString t = Cellule(r, Col);
    // An empty cell counts as a text, the smallest one: "10", "", "b", "9" sort ascending as "9",
    // "10", "", "b", and descending in exactly the reverse order.
    const auto v = t.isEmpty() ? std::nullopt : platform::regional::toDouble(t);
    cles.push_back(v ? Cle{true, *v, {}} : Cle{false, 0, t.toCaseFolded()});
  }
  auto avant = [](const Cle& a, const Cle& b) {
    if (a.nombre != b.nombre) return a.nombre;
    if (a.nombre) return a.valeur < b.valeur;
    return a.texte < b.texte;
  };
  // Row indexes are sorted, not the rows, because cles is indexed by the positions before the
  // sort; each row is then moved once.
  std::vector<int> ordre(rangees_.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    const Cle& ca = cles[static_cast<size_t>(a)];
    const Cle& cb = cles[static_cast<size_t>(b)];
    // Descending swaps the arguments instead of negating the result: equal rows must compare false
    // both ways for the sort to be valid and keep their order.
    return Ordre == 1 ? avant(ca, cb) : avant(cb, ca);
  });
  std::vector<Rangee> triees;
  triees.reserve(rangees_.size());
  for (int i : ordre) triees.push_back(std::move(rangees_[static_cast<size_t>(i)]));
  rangees_ = std::move(triees);
  colTri_ = Col;
  ordreTri_ = Ordre;
}

std::optional<int> ModeleGestion::Doublon() const {
  // The non-empty keys by their hash; equal keys fall side by side, and in each run of one key
  // the second row in grid order is the first that repeats it.
  std::vector<std::pair<size_t, int>> cles;
  cles.reserve(rangees_.size());
  for (int r = 0; r < NbRangees(); ++r)
    if (!Cellule(r, 0).isEmpty()) cles.emplace_back(qHash(Cellule(r, 0)), r);
  // Pairs sort by hash, then by row, which gives the ascending rows the search below relies on.
  std::sort(cles.begin(), cles.end());
  std::optional<int> premier;
  for (size_t i = 0; i < cles.size();) {
    size_t fin = i + 1;
    while (fin < cles.size() && cles[fin].first == cles[i].first) ++fin;
    // Within one hash, rows in grid order: each is compared with those above it.
    for (size_t a = i + 1; a < fin; ++a) {
      const int r = cles[a].second;
      // Rows only grow within a run, so none after this one can be an earlier repeat. This also
      // ends the run after a find, as the break below leaves only the inner loop.
      if (premier && r >= *premier) break;
      // Different keys can share a hash, so the texts themselves decide. Keys A, B, B, A give row
      // 2 from the run of B and row 3 from that of A; the result is 2.
      for (size_t b = i; b < a; ++b)
        if (Cellule(cles[b].second, 0) == Cellule(r, 0)) {
          premier = r;
          break;
        }
    }
    i = fin;
  }
  return premier;
}

QString ModeleGestion::LigneDe(int r) const {
  QString ligne = Cellule(r, 0);
  // Empty fields keep their separators and the mark is left out: an article row holding only the
  // key "A" gives "A" and seven ";".
  for (int c = 1; c < NbChamps(table_); ++c) ligne += QLatin1Char(';') + Cellule(r, c);
  return ligne;
}

QStringList ModeleGestion::Fusion(const QStringList& Tab, int Nb, std::vector<int>& Fiches,
                                  const platform::cp1252::TextForm& Forme) const {
  const int n = std::max(0, std::min(Nb, static_cast<int>(Tab.size()) - 1));
  // What becomes of each record: removed, kept, or replaced by the row standing for it.
  std::vector<bool> supprimee(static_cast<size_t>(n) + 1, false);
  for (int f : supprimees_)
    if (f >= 1 && f <= n) supprimee[static_cast<size_t>(f)] = true;
  std::vector<int> rangDe(static_cast<size_t>(n) + 1, -1);
  for (int r = 0; r < NbRangees(); ++r) {
    const int f = rangee(r).fiche;
    if (f >= 1 && f <= n) rangDe[static_cast<size_t>(f)] = r;
  }
  QStringList table;
  table.reserve(n + 2);
  table.append(QString());
  Fiches.assign(rangees_.size(), 0);
  for (int f = 1; f <= n; ++f) {
    // Skipping a record moves the later ones up: with record 2 of 3 deleted, record 3 becomes
    // entry 2, and its row receives 2 in Fiches.
    if (supprimee[static_cast<size_t>(f)]) continue;
    const int r = rangDe[static_cast<size_t>(f)];
    // An unmarked row takes the line from Tab, not from the grid, so a record changed in Tab since
    // the load is not overwritten by its older copy.
    table.append(r >= 0 && Marquee(r) ? fiches::LigneRelue(LigneDe(r), Forme) : Tab.at(f));
    if (r >= 0) Fiches[static_cast<size_t>(r)] = static_cast<int>(table.size() - 1);
  }
  for (int r = 0; r < NbRangees(); ++r) {
    // New rows follow in grid order, hence in the order of the last sort; a blank unmarked one is
    // left out and keeps 0.
    if (rangee(r).fiche != 0 || !Marquee(r)) continue;
    table.append(fiches::LigneRelue(LigneDe(r), Forme));
    Fiches[static_cast<size_t>(r)] = static_cast<int>(table.size() - 1);
  }
  return table;
}

QString ModeleGestion::Perdus(const platform::cp1252::TextForm& Forme) const {
  QString perdus;
  for (int r = 0; r < NbRangees(); ++r)
    if (Marquee(r)) platform::cp1252::addLost(LigneDe(r), Forme, perdus);
  return perdus;
}

void ModeleGestion::Enregistre(const std::vector<int>& Fiches, const QStringList* Table) {
  for (size_t r = 0; r < rangees_.size(); ++r) {
    Rangee& rangee = rangees_[r];
    // Fiches is matched by row position, so rows must not be sorted, added or deleted between
    // Fusion and this call. Unedited rows are renumbered too, since deletions shift their records.
    rangee.fiche = r < Fiches.size() ? Fiches[r] : 0;
    if (rangee.cellules.isEmpty()) continue;
    rangee.cellules[ColMarque].clear();
    if (Table && rangee.fiche >= 1 && rangee.fiche < Table->size()) {
      // The row returns to its unedited form: emptying the cells makes Cellule read this line
      // again. Without Table, the cells stay as typed, with the mark blanked.
      rangee.ligne = Table->at(rangee.fiche);
      rangee.cellules.clear();
    }
  }
  // The old numbers now belong to other records; left here, they would make the next Fusion remove
  // those.
  supprimees_.clear();
  modifie_ = false;
}

}  // namespace gestion
