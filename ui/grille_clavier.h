// The keys of a grid edited cell by cell: Tab and Shift+Tab move one cell along the row.
#pragma once

namespace ui {
class FlexGrid;

// Moves the current cell of Grid one cell along the row: Step 1 to the right, -1 to the left.
// Columns of width 0 and rows of height 0 are passed over, fixed rows and columns never reached;
// past the row's end the move goes on to the next (or previous) row. False, and nothing moved,
// at the grid's last (or first) cell.
bool MoveAlongRow(FlexGrid& Grid, int Step);

}  // namespace ui
