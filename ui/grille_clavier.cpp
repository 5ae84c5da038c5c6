// One cell along the row of a grid, for Tab and Shift+Tab.
#include "ui/grille_clavier.h"

#include "ui/flexgrid.h"

namespace ui {

bool MoveAlongRow(FlexGrid& Grid, int Step) {
  if (Step == 0) return false;
  const int pas = Step > 0 ? 1 : -1;
  int r = Grid.row(), c = Grid.col();
  for (;;) {
    c += pas;
    if (c >= Grid.cols()) {
      c = Grid.fixedCols();
      ++r;
    } else if (c < Grid.fixedCols()) {
      c = Grid.cols() - 1;
      --r;
    }
    if (r < Grid.fixedRows() || r >= Grid.rows()) return false;
    if (Grid.colWidth(c) != 0 && Grid.rowHeight(r) != 0) break;
  }
  Grid.setRow(r);
  Grid.setCol(c);
  return true;
}

}  // namespace ui
