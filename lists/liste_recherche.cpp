// The search box of a picker list.
#include "lists/liste_recherche.h"

#include <QStringList>

#include "document/listes_noms.h"
#include "ui/controls.h"

namespace listes {

void ChercheDansListe(const QString& Texte, ui::ListBox& Liste, ui::ListBox& Resultat) {
  Resultat.Clear();
  const bool cherche = !Texte.isEmpty();
  Resultat.setVisible(cherche);
  Liste.setVisible(!cherche);
  if (!cherche) return;
  // Moved at each search, so the results cover the full list wherever it stands at that moment.
  Resultat.Move(Liste.left(), Liste.top(), Liste.width(), Liste.height());
  QStringList noms;
  for (int i = 0; i < Liste.listCount(); ++i) noms << Liste.list(i);
  for (const QString& ligne : Resultats(noms, Texte)) Resultat.AddItem(ligne);
}

bool ChoisitResultat(const ui::ListBox& Resultat, ui::ListBox& Liste) {
  if (Resultat.listIndex() < 0) return false;
  // The position comes from the row's text, not from its index: row 0 of the results may stand for
  // entry 7 of Liste.
  const int p = PositionResultat(Resultat.text());
  if (p < 0 || p >= Liste.listCount()) return false;
  Liste.setListIndex(p);
  return true;
}

}  // namespace listes
