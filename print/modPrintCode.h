// Table printing: a list printed or previewed as one titled table on A4 paper, its title repeated
// on every page. The callers (client list, client and article tables, payment lists, statistics)
// copy their grid into a text array, one column per printed column plus the style column, with
// the widths and alignments; TableauDeGrille does that copy for a flexible grid.
#pragma once

#include <QImage>
#include <QString>

#include "print/attributes.h"

namespace ui {
class FlexGrid;
class Form;
}  // namespace ui

namespace modPrintCode {

// Data (column, row): row 1 the column titles, the last row maybe a totals row, the last column
// the rows' style texts (not printed). Layout (column, item): item 1 the width in mm, item 2 the
// body alignment (0 left, 1 centred, 2 right). Preview non-zero previews, else prints (NoDialog
// non-zero: without the print dialog). ColumnCount counts the style column. TotalLastRow
// non-zero prints the last row bold. Picture (when not null) follows the table 10 mm below it.
// Failures are shown in a message box; nothing is returned. Owner: the window the preview or
// print belongs to (the main window when null and loaded).
void ImprimeTableau(const QString& Title, const modPrint::TextArray& Data,
                    const modPrint::Array2D<int>& Layout, int Preview, int NoDialog,
                    int ColumnCount, bool Landscape, int TotalLastRow,
                    const QImage& Picture = QImage(), ui::Form* Owner = nullptr);

// A grid's columns wider than 0 and all its rows as Data (row 1 the grid's first row, the style
// column empty) and Layout (widths in whole millimetres, alignment from Alignments when it names
// the column, else left); ColumnCount receives the count with the style column. Landscape is
// what the callers pass: true when the widths add up to more than 178 mm.
struct TableauGrille {
  modPrint::TextArray Data;
  modPrint::Array2D<int> Layout;
  int ColumnCount = 0;
  bool Landscape = false;
};
TableauGrille TableauDeGrille(const ui::FlexGrid& Grid, const QList<int>& Alignments = {});

}  // namespace modPrintCode
