// The rows of the client and article table editor without its window: one row per record, eleven
// cells (the record's fields, then the change mark "#"), each row knowing the record it stands
// for across sorts, deletions and saves. The editor's grid shows these rows; every change goes
// through here first.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/cp1252.h"

#include <array>
#include <optional>
#include <vector>

namespace gestion {

enum { TableClients = 0, TableArticles = 1 };
constexpr int NbColonnes = 11;
constexpr int ColMarque = 10;  // "#" on a row changed since the last save
// The grid, title row included, holds fewer rows than this: at most 9999 records.
constexpr int LimiteLignes = 10000;

// Fields of a record of the table: 10 clients, 8 articles.
int NbChamps(int Table);
// The cell holds text that may span lines (the article description).
bool ColonneMultiLigne(int Table, int Col);
// Default width in twips of column Col of the table.
int LargeurDefaut(int Table, int Col);

struct Rangee {
  // A row not edited keeps its record's line as the table holds it (shared with the table, no
  // copy) and reads its cells from it; the first edit splits it into its cells.
  QString ligne;
  QStringList cellules;   // the NbColonnes cells once edited; empty before
  int fiche = 0;          // the record (from 1) of the table it stands for; 0 none
  bool masquee = false;   // the only data row, deleted: shown with height 0
};

class ModeleGestion {
 public:
  // Rows of every record 1 to Nb of Table (an empty record is a row of its own, and the records
  // after it are shown too); the marks, the deleted records and the sort are forgotten.
  void Charge(int Table, const QStringList& Tab, int Nb);

  int table() const { return table_; }
  int NbRangees() const { return static_cast<int>(rangees_.size()); }
  const Rangee& rangee(int r) const { return rangees_.at(static_cast<size_t>(r)); }  // from 0
  QString Cellule(int r, int c) const;
  bool Marquee(int r) const { return !Cellule(r, ColMarque).isEmpty(); }
  // The grid holds changes not yet saved.
  bool Modifie() const { return modifie_; }
  // Records deleted since the last load or save, in the order of deletion.
  const std::vector<int>& Supprimees() const { return supprimees_; }

  // Puts Valeur into a cell; when it differs from the cell (exactly), marks the row and the
  // table changed. True when the cell changed.
  bool Ecrit(int r, int c, const QString& Valeur);
  // Marks row r changed (a computed value, written even when it equals the cell).
  void Marque(int r);
  // Appends an empty unmarked row, standing for no record, while the grid (title row included)
  // has fewer than LimiteLignes rows. False at the limit.
  bool Nouveau();
  // Deletes row r: its record (if any) is kept for removal at the next save. The only data row
  // cannot leave the grid: it is hidden, emptied, and stands for no record any more.
  void Supprime(int r);
  // Sorts the rows on column Col: Ordre 1 ascending, 2 descending. Cells that read as numbers
  // compare as numbers and come before texts, texts compare without regard to case, equal rows
  // keep their order. Only the rows move: each still stands for its own record.
  void Trie(int Col, int Ordre);
  // The sort order a click on the title of Col gives: descending when Col was sorted ascending
  // last, else ascending.
  int OrdreClic(int Col) const;
  int ColTri() const { return colTri_; }
  int OrdreTri() const { return ordreTri_; }

  // The first row (from 0) whose non-empty key (column 0) equals the key of a row above it.
  std::optional<int> Doublon() const;
  // The table as it is after a save of the grid into Tab (element 0 unused, records 1 to Nb):
  // the deleted records removed, each marked row's record replaced by the row's fields, marked
  // rows of no record appended (each written row as it reads back from the file, of form Forme),
  // the other records untouched and in their order. Fiches receives for each row the record it
  // stands for in that table (0 none). Changes nothing here.
  QStringList Fusion(const QStringList& Tab, int Nb, std::vector<int>& Fiches,
                     const platform::cp1252::TextForm& Forme = {}) const;
  // The characters of the marked rows that a file of form Forme cannot hold, each once: what
  // Fusion turns into "?".
  QString Perdus(const platform::cp1252::TextForm& Forme) const;
  // Once Fusion's table is saved: the marks and the deleted records are cleared and each row
  // stands for its record of Fiches. With that Table, each edited row shows its record as the
  // table holds it (as the file reads back).
  void Enregistre(const std::vector<int>& Fiches, const QStringList* Table = nullptr);

  // The record line of row r (its fields joined with ";").
  QString LigneDe(int r) const;

 private:
  // Row r split into its cells (for an edit).
  QStringList& Cellules(int r);
  int table_ = TableClients;
  std::vector<Rangee> rangees_;
  std::vector<int> supprimees_;
  bool modifie_ = false;
  int colTri_ = -1;
  int ordreTri_ = 0;
};

}  // namespace gestion
