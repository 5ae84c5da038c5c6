// The search box of a picker list (clients, articles, names): the result rows of the typed text
// shown in a second list in place of the full one, each carrying its entry's position, and the pick
// of a result row brought back to the full list. The rows follow document/listes_noms.h.
#pragma once

#include <QString>

namespace ui {
class ListBox;
}

namespace listes {

// Fills Resultat with the result rows of Texte over the entries of Liste and shows it instead of
// Liste, over the same place; an empty Texte shows Liste again.
void ChercheDansListe(const QString& Texte, ui::ListBox& Liste, ui::ListBox& Resultat);

// Chooses in Liste the entry the chosen row of Resultat carries; false when no row is chosen or
// its position is not one of Liste's.
bool ChoisitResultat(const ui::ListBox& Resultat, ui::ListBox& Liste);

}  // namespace listes
