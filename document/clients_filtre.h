// The rules of the client panel that do not depend on controls: the search of the client grid
// and the first client-reference row of each client number.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "document/pick_search.h"

namespace clients {

// The search text made safe for wildcard matching: "*", "?", "#", "[list]", "[a-z]" and "[!…]"
// keep their meaning, while a "[" that opens no valid list (no "]" after it, or a reversed range
// such as "[z-a]") stands for itself.
QString TexteRecherche(const QString& Texte);

// The search of the client grid: a row matches when "No Nom Complément" in upper case matches
// "*" & the search text & "*" in upper case. Never fails on what the user types.
class Filtre {
 public:
  explicit Filtre(const QString& Texte) : recherche_(TexteRecherche(Texte.toUpper())) {}
  bool correspond(QStringView Ligne) const { return recherche_.correspond(Ligne); }

 private:
  pick::Recherche recherche_;
};

// Client number -> the row (from 1) of the first reference row of that number in Table (rows 1
// to Nombre of an in-memory table).
QHash<QString, int> PremieresReferences(const QStringList& Table, int Nombre);

}  // namespace clients
