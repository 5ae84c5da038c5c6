// The filter rules of the journal window over the texts of a grid line, the distinct values of
// the filter lists, and the generic (text) sort of a grid column. No window code here.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {
class FlexGrid;
}

namespace filtres {

// The state letter an option index requires: 0 "O", 1 "X", 2 "V", 3 "C" and 4 "D" in search
// mode only; "" for none.
QString LettreRequise(int EtatChoisi, bool Recherche);

struct Filtre {
  std::optional<QDate> debut, fin;  // both inclusive; an end alone bounds the period on its date
  QString lettre;                   // "" any
  QString client, vendeur;          // "" any
  QString refs[3];                  // "" any
};
struct Ligne {
  QString lettre, date, client, vendeur;
  QString refs[3];
};
// True when the line passes every test: a date column that is no date skips the date test; the
// texts are compared exactly.
bool Passe(const Filtre& F, const Ligne& L);

// The distinct values in order of first appearance; SansVides leaves out the empty ones.
QStringList Distincts(const QStringList& Valeurs, bool SansVides);

// Sorts the data rows of Grid on column Col by text (case-blind, then exact), stable; the texts
// of every column move with their row.
void TriTexte(ui::FlexGrid& Grid, int Col, bool Croissant);

}  // namespace filtres
