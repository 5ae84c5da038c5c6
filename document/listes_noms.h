// The search of the name lists (salespersons, payment modes, titles) and of the reminders' client
// picker, without windows: each result row carries the position of its entry in the full list,
// beyond the visible width of the list, so that a pick acts on that entry.
#pragma once

#include <QString>
#include <QStringList>

namespace listes {

// The result rows of Texte over Noms (the full list, top to bottom): every name matching
// "*" & Texte & "*" in upper case ("*", "?", "#" and "[…]" keep their meaning; a text with an
// unbalanced "[" matches nothing), as the name, 70 blanks and its 0-based position.
QStringList Resultats(const QStringList& Noms, const QString& Texte);

// The position a result row carries (its last 10 characters, trimmed); -1 when they are not a
// whole number.
int PositionResultat(const QString& Ligne);

// The in-memory table of a list: row 0 free, row i + 1 the name i.
QStringList TableDeListe(const QStringList& Noms);

}  // namespace listes
