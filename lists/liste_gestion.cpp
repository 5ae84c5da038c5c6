// The table editor's grid as a printed list.
#include "lists/liste_gestion.h"

#include <vector>

#include "platform/regional.h"
#include "ui/flexgrid.h"

namespace listegestion {

Liste ListeDeGrille(const ui::FlexGrid& Grid) {
  Liste l;
  // A row of height 0 is a deleted row the grid could not remove: it is not printed.
  std::vector<int> rangs;
  for (int r = 0; r < Grid.rows(); ++r)
    if (r == 0 || Grid.rowHeight(r) != 0) rangs.push_back(r);
  const int cols = Grid.cols(), rows = static_cast<int>(rangs.size());
  l.Data = modPrint::TextArray(cols, rows);
  l.Layout = modPrint::Array2D<int>(cols, 2);
  int total = 0;
  for (int c = 0; c < cols; ++c) {
    for (int i = 0; i < rows; ++i) l.Data(c + 1, i + 1) = Grid.textMatrix(rangs[static_cast<size_t>(i)], c);
    l.Layout(c + 1, 1) =
        static_cast<int>(platform::regional::roundHalfEven(Grid.colWidth(c) / 55.0));
    l.Layout(c + 1, 2) = rows > 1 && platform::regional::isNumeric(l.Data(c + 1, 2)) ? 2 : 0;
    total += l.Layout(c + 1, 1);
  }
  l.Landscape = total > 178;
  return l;
}

}  // namespace listegestion
