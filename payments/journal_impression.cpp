// The journal window's printed table handed to the print engine's table printer: the cells as
// (column, row) from 1 with the engine's style column after the last printed one (left empty:
// no cell is formatted), the widths and alignments, preview on, landscape as decided, the last
// row printed as totals.
#include "payments/journal_export.h"
#include "print/modPrintCode.h"

namespace journalexport {

modPrintCode::TableauGrille DonneesImpression(const Tableau& T) {
  modPrintCode::TableauGrille g;
  const int colonnes = static_cast<int>(T.largeurs.size());
  const int lignes = static_cast<int>(T.lignes.size());
  g.ColumnCount = colonnes + 1;
  g.Landscape = T.paysage;
  g.Data = modPrint::TextArray(g.ColumnCount, std::max(lignes, 1));
  for (int r = 0; r < lignes; ++r)
    for (int c = 0; c < colonnes; ++c) g.Data(c + 1, r + 1) = T.lignes[r].value(c);
  g.Layout = modPrint::Array2D<int>(g.ColumnCount, 2);
  for (int c = 0; c < colonnes; ++c) {
    g.Layout(c + 1, 1) = T.largeurs[c];
    g.Layout(c + 1, 2) = c < static_cast<int>(T.alignements.size()) ? T.alignements[c] : 0;
  }
  return g;
}

bool EnvoieImpression(const Tableau& T) {
  const modPrintCode::TableauGrille g = DonneesImpression(T);
  modPrintCode::ImprimeTableau(T.titre, g.Data, g.Layout, 1, 0, g.ColumnCount, g.Landscape, 1);
  return true;
}

}  // namespace journalexport
