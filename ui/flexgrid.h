// The flexible grid: a table of texts with fixed (title) rows and columns, a current cell
// (Row, Col), column widths and row heights in twips (a height of 0 hides the row), per-cell
// colours and boldness. The cells are kept in the control; a Qt table view shows them.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"

namespace ui {

namespace detail {
class FlexGridModel;
}

enum FlexSort { flexSortGenericAscending = 1, flexSortGenericDescending = 2 };

enum FlexAlignment {
  flexAlignLeftTop = 0,
  flexAlignLeftCenter = 1,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignCenterCenter = 4,
  flexAlignCenterBottom = 5,
  flexAlignRightTop = 6,
  flexAlignRightCenter = 7,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9,
};

// RowColChange: the current cell changed (by code or by the user); SelChange: the selected range
// changed.
struct FlexGridEvents : CommonEvents {
  Event<> RowColChange;
  Event<> SelChange;
  void link(FlexGridEvents& a, int i) {
    CommonEvents::link(a, i);
    RowColChange.link(a.RowColChange, i);
    SelChange.link(a.SelChange, i);
  }
};

class FlexGrid : public FlexGridEvents, public Control {
 public:
  using Events = FlexGridEvents;
  explicit FlexGrid(Parent parent);
  ~FlexGrid() override;
  void copyFrom(const FlexGrid& o);

  // ---- Shape ----
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Changing the shape keeps the texts of the cells that remain.
  void setRows(int n);
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);

  // ---- Cells; RuntimeError 381 outside the grid ----
  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // The current cell's text.
  QString text() const { return textMatrix(row_, col_); }
  void setText(const QString& t) { setTextMatrix(row_, col_, t); }
  // Rows first and below take their texts from source(row, col) (-1 or a null source: none),
  // read when the view shows them or a text is asked for: a list of tens of thousands of rows
  // costs nothing until it is looked at. A row's texts are kept in the grid once one of its cells
  // is set, and every row's once rows are added, removed, sorted or the columns change; the
  // rows a source gives are then exactly those it would have set cell by cell.
  void setRowSource(int first, std::function<QString(int row, int col)> source);
  // Empties every cell (the shape stays).
  void Clear();
  // Adds a row whose cells are the tab-separated parts of item, at index or at the end.
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  // Sorts the rows below the fixed ones by the columns Col to ColSel, the first deciding:
  // flexSortGenericAscending (1) or flexSortGenericDescending (2); any other value does nothing.
  // Generic: two cells that read as numbers compare as numbers, numbers come before texts, texts
  // compare without regard to case; equal rows keep their order. Heights and looks move with
  // their rows.
  void setSort(int order);

  // ---- Current cell and selection ----
  int row() const { return row_; }
  int col() const { return col_; }
  void setRow(int r);
  void setCol(int c);
  int rowSel() const { return rowSel_; }
  int colSel() const { return colSel_; }
  void setRowSel(int r);
  void setColSel(int c);
  // The cell under the mouse at the last mouse event (-1 outside the cells).
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }
  int topRow() const;
  void setTopRow(int r);

  // ---- Sizes in twips ----
  int colWidth(int col) const;
  void setColWidth(int col, int twips);  // -1: the default width
  int rowHeight(int row) const;
  void setRowHeight(int row, int twips);  // 0 hides the row; -1: the default height
  // flexAlign… values: 0 to 2 left, 3 to 5 centred, 6 to 8 right; 9 (the default) right for
  // numbers and left for other texts.
  int colAlignment(int col) const;
  void setColAlignment(int col, int a);

  // ---- Look of the current cell ----
  int cellBackColor() const;
  void setCellBackColor(int c);
  int cellForeColor() const;
  void setCellForeColor(int c);
  bool cellFontBold() const;
  void setCellFontBold(bool v);
  // Colours of the fixed cells.
  int backColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(int c);
  // While false the view is not refreshed (filling a large grid).
  bool redraw() const { return redraw_; }
  void setRedraw(bool v);

 protected:
  std::vector<QWidget*> inputWidgets() const override;
  void applyColors() override;
  void applyFont() override;
  void mouseSeen(QObject* watched, QMouseEvent* e) override;

 private:
  friend class detail::FlexGridModel;
  struct CellLook {
    int back = -1;  // -1: the grid's colour
    int fore = -1;
    bool bold = false;
  };
  void check(int row, int col) const;
  // The text of a cell: kept in the grid, or given by the source.
  QString cellText(int r, int c) const;
  // The texts row r keeps, cols_ of them, made empty at the first call for the row.
  QString* rowCells(int r);
  // Row r keeps the texts the source gives it.
  void keepSourceRow(int r);
  bool fromSource(int r) const {
    return static_cast<size_t>(r) < pending_.size() && pending_[static_cast<size_t>(r)] != 0;
  }
  // Keeps the texts of row r (of every row) that the source gives.
  void makeRow(int r);
  void makeAll();
  void reshape(int rows, int cols);
  void refresh();
  // The view's current cell follows row_ and col_ (not while Redraw is off).
  void syncCurrent();
  void pushSizes();
  void userCell(int r, int c);
  // The view shows the rows whose height is not 0: a grid row's row in the view (-1 hidden) and
  // the other way round (-1 none).
  int viewRow(int r) const;
  int gridRow(int v) const;
  qint64 key(int r, int c) const { return (static_cast<qint64>(r) << 32) | static_cast<quint32>(c); }

  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = -1, mouseCol_ = -1;
  // The texts each row keeps (cols_ of them), by row; null while the row keeps none, as for the
  // rows a source gives: a list of tens of thousands of rows takes memory only for its made rows.
  std::vector<std::unique_ptr<QString[]>> cells_;
  // Rows whose texts the source gives (1), by row; empty without a source.
  std::vector<char> pending_;
  int pendingCount_ = 0;
  std::function<QString(int, int)> source_;
  std::vector<int> colWidths_;   // -1 default
  std::vector<int> rowHeights_;  // -1 default
  std::vector<int> shown_;       // view row -> grid row
  std::vector<int> viewOf_;      // grid row -> view row, -1 hidden
  std::vector<int> colAlign_;
  QHash<qint64, CellLook> looks_;
  int backColorFixed_;
  bool redraw_ = true;
  detail::FlexGridModel* model_ = nullptr;
};

}  // namespace ui
