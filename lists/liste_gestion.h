// The client or article grid of the table editor as a printed list: one row per row shown (the
// title row first), all eleven columns, each as wide in millimetres as its width in twips divided
// by 55, right-aligned when the first data row holds a number there.
#pragma once

#include "print/attributes.h"

namespace ui {
class FlexGrid;
}

namespace listegestion {

struct Liste {
  modPrint::TextArray Data;         // (column, row), both from 1
  modPrint::Array2D<int> Layout;    // (column, 1) width in mm, (column, 2) alignment 0 or 2
  bool Landscape = false;           // the widths add up to more than 178 mm
};

Liste ListeDeGrille(const ui::FlexGrid& Grid);

}  // namespace listegestion
