// The designer's undo history: each record is a copy of one element's state with a short
// description, kept in memory only, at most 50 records after a blank placeholder. A record names
// its element by the element's stable id, so a deletion that renumbers the other elements of its
// family never turns a record into another element's.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "document/modele_doc.h"

namespace modele_doc {

struct ActionDoc {
  int Obj = 0;  // the element's id
  bool Creation = false;
  bool Suppression = false;  // the description begins with "Suppression"
  int TypeObjet = 0;  // deletions: 1 text zone, 2 column heading, 3 picture, 0 logo, 4 other
  Element Etat;       // the element's state when the record was written
  QString Description;
  int Obj2 = 0;  // a second element tied to it (a column's data cell, a total's label zone)
  int n = 0;     // 2 a column heading with its data cell, 1 the deposit detail zones, 0 otherwise
  std::vector<int> Groupe;            // creation of the deposit detail: the ids of its zones
  std::optional<Element> Compagnon;  // deletion of a column heading: its data cell as it was
};

class Historique {
 public:
  static constexpr int MaxActions = 50;

  // Appends a record; at MaxActions records the oldest is dropped first (DecaleActions).
  void Ajoute(ActionDoc a);
  // Drops the oldest record.
  void DecaleActions();
  // The records 1..n (without the placeholder), oldest first.
  const std::vector<ActionDoc>& Actions() const { return actions_; }
  int Nombre() const { return static_cast<int>(actions_.size()); }
  // The lines of the undo list: each record's description ("sans description" for an empty one).
  std::vector<QString> lstUndo() const;
  // Drops the last record.
  void RetireDernier() { actions_.pop_back(); }
  // Back to the placeholder alone.
  void Vide() { actions_.clear(); }

 private:
  std::vector<ActionDoc> actions_;
};

}  // namespace modele_doc
