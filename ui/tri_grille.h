// The sort of a flexible grid on its current column, with the comparison rules of the grids
// (Module1::CompareCellules on cell texts).
#pragma once

namespace ui {
class FlexGrid;
}

namespace Module1 {

// Sorts the data rows (1 to Rows − 1) of Grid on its current column: Order 1 ascending, any
// other value descending. Equal rows keep their order; a cell that reads neither as a date nor as
// a number stays in place, and so does a date next to a number.
void TriGrille(ui::FlexGrid& Grid, int Order);
// True when row RowA must move above row RowB under Order (cells of the current column).
bool CompareCellules(ui::FlexGrid& Grid, int RowA, int RowB, int Order);
// Exchanges the texts of two rows over all columns.
void EchangeLignes(ui::FlexGrid& Grid, int RowA, int RowB);

}  // namespace Module1
