// The flexible grid: cells, sizes and looks kept in the control, shown by a QTableView through a
// model that reads them.
#include "ui/flexgrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <optional>

#include "platform/regional.h"
#include "ui/colors.h"
#include "ui/units.h"

namespace ui {

namespace {
// Sizes in twips for a column or row whose stored size is -1. A stored 0 hides the column or row,
// and a positive number is its own size.
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;
}  // namespace

namespace detail {

// Holds no cells itself: each question from the view is answered from the grid's own members, so a
// change there needs just a signal or a reset to show. Its rows are the view's rows, that is
// positions in shown_, and must be turned into grid rows before a cell is read. Its columns carry
// the grid's own numbers, because hidden columns stay in the model.
class FlexGridModel : public QAbstractTableModel {
 public:
  explicit FlexGridModel(FlexGrid* g) : g_(g) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(g_->shown_.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : g_->cols_;
  }
  QVariant data(const QModelIndex& idx, int role) const override {
    if (idx.row() < 0 || idx.row() >= static_cast<int>(g_->shown_.size())) return {};
    // With five rows of which row 2 has height 0, shown_ is {0, 1, 3, 4}, so view row 2 reads grid
    // row 3.
    const int r = g_->shown_[static_cast<size_t>(idx.row())], c = idx.column();
    if (c < 0 || c >= g_->cols_) return {};
    const bool fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
    const auto look = g_->looks_.constFind(g_->key(r, c));
    switch (role) {
      case Qt::DisplayRole:
        return g_->cellText(r, c);
      case Qt::TextAlignmentRole: {
        // Codes 0 to 2 are left, 3 to 5 centred, 6 to 8 right. The general alignment puts numbers
        // on the right, except in fixed cells, where a title such as a year stays on the left.
        const int a = g_->colAlign_[static_cast<size_t>(c)];
        Qt::Alignment h = Qt::AlignLeft;
        if (a >= 3 && a <= 5)
          h = Qt::AlignHCenter;
        else if (a >= 6 && a <= 8)
          h = Qt::AlignRight;
        else if (a == flexAlignGeneral && !fixed &&
                 platform::regional::isNumeric(g_->cellText(r, c)))
          h = Qt::AlignRight;
        // Within each group of three the remainder gives the vertical place: 0 top, 1 middle, 2
        // bottom. Code 8 is thus right and bottom (8 % 3 = 2).
        const int v = a == flexAlignGeneral ? 1 : a % 3;
        return QVariant::fromValue(h | (v == 0 ? Qt::AlignTop : v == 2 ? Qt::AlignBottom : Qt::AlignVCenter));
      }
      case Qt::BackgroundRole:
        // A colour of -1 means that the cell sets none, so a look that exists for its bold flag or
        // its other colour falls through to the fixed colour, then to the view's palette.
        if (look != g_->looks_.constEnd() && look->back != -1) return toQColor(look->back);
        if (fixed) return toQColor(g_->backColorFixed_);
        return {};
      case Qt::ForegroundRole:
        if (look != g_->looks_.constEnd() && look->fore != -1) return toQColor(look->fore);
        return {};
      case Qt::FontRole:
        if (look != g_->looks_.constEnd() && look->bold) return celluleGrasse();
        return {};
      case Qt::ToolTipRole: {
        // A text cut at its column's edge is read whole in the cell's tooltip.
        const QString t = g_->cellText(r, c);
        if (t.isEmpty()) return {};
        const auto* vue = static_cast<const QTableView*>(g_->widget());
        const QFont f = look != g_->looks_.constEnd() && look->bold ? celluleGrasse() : vue->font();
        // The view draws a cell's text inside the focus frame margin plus one pixel on each side.
        // Without this margin, a text a few pixels too wide would be cut and still have no
        // tooltip.
        const int marge = 2 * (vue->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vue) + 1);
        if (QFontMetrics(f).horizontalAdvance(t) + marge <= vue->columnWidth(c)) return {};
        return t;
      }
      default:
        return {};
    }
  }
  QFont celluleGrasse() const {
    QFont f = toQFont(g_->font());
    f.setBold(true);
    return f;
  }
  // The grid has already changed its members when this runs, so nothing happens between the two
  // calls. They make the view forget its indexes and ask again for counts and cells.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // r: a row of the grid; nothing when it is hidden.
  void cellChanged(int r, int c) {
    // A row of height 0 has view row -1, and there is no index to signal for it.
    const int v = g_->viewRow(r);
    if (v < 0) return;
    const QModelIndex i = index(v, c);
    emit dataChanged(i, i);
  }
  // For a hidden row the view row is -1 and the result is an invalid index. Given to
  // setCurrentIndex, it leaves the view with no current cell while row_ and col_ keep theirs.
  QModelIndex gridIndex(int r, int c) const { return index(g_->viewRow(r), c); }

 private:
  FlexGrid* g_;
};

// The grid's view. Hidden while it has the keyboard focus (a grid is hidden during a sort, as the
// statistics do after a click on a title), Qt hands the focus on through the view's own Tab key,
// which moves the current cell to the next one (from the last column to the next row's first):
// the focus goes on to the next control instead, and the current cell stays where it is.
class VueGrille : public QTableView {
 public:
  void setVisible(bool visible) override {
    const bool tab = tabKeyNavigation();
    if (!visible) setTabKeyNavigation(false);
    QTableView::setVisible(visible);
    // Puts back the former setting rather than true, so a view whose Tab navigation was off keeps
    // it off.
    setTabKeyNavigation(tab);
  }
};

}  // namespace detail

// The order matters. reshape sizes the vectors before the model can be asked about them, setModel
// comes before the connection because it gives the view a new selection model, and attachWidget
// precedes refresh, which works on widget(). The view owns the model as its child, so model_ is
// valid as long as the view lives.
FlexGrid::FlexGrid(Parent parent)
    : Control(parent, this, vbWindowBackground, vbWindowText), backColorFixed_(vbButtonFace) {
  reshape(2, 2);
  auto* view = new detail::VueGrille();
  model_ = new detail::FlexGridModel(this);
  model_->setParent(view);
  view->setModel(model_);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  // Qt enforces a minimum section size by default, which would widen narrow columns and low rows
  // set in twips.
  view->verticalHeader()->setMinimumSectionSize(0);
  view->horizontalHeader()->setMinimumSectionSize(0);
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, bridge(),
                   [this](const QModelIndex& cur) {
                     // The signal also comes when the grid itself moves the view's current cell.
                     // Those moves are made under a Sync and are skipped here, otherwise they
                     // would raise the events as if the user had moved.
                     if (!syncing() && cur.isValid()) userCell(gridRow(cur.row()), cur.column());
                   });
  attachWidget(view);
  refresh();
}

FlexGrid::~FlexGrid() = default;

// Key events reach the view, but mouse events reach its viewport, which is a separate widget, so
// both are given.
std::vector<QWidget*> FlexGrid::inputWidgets() const {
  auto* v = static_cast<QTableView*>(widget());
  return {v, v->viewport()};
}

// Takes over the shape, fixed area, column widths and alignments. No cell texts, cell looks or row
// heights are copied here. The fixed counts are set before reshape, which limits them to the new
// size and uses them to place the current cell.
void FlexGrid::copyFrom(const FlexGrid& o) {
  copyControl(o);
  fixedRows_ = o.fixedRows_;
  fixedCols_ = o.fixedCols_;
  backColorFixed_ = o.backColorFixed_;
  reshape(o.rows_, o.cols_);
  colWidths_ = o.colWidths_;
  colAlign_ = o.colAlign_;
  refresh();
}

// Brings all the per-row and per-column storage to the new size, keeping what still fits; negative
// counts become 0. The old cols_ must stay in place until the cells are converted, since makeAll
// and the copy below read it. The view is not told: the caller refreshes.
void FlexGrid::reshape(int rows, int cols) {
  rows = std::max(0, rows);
  cols = std::max(0, cols);
  // The source gives the columns it had: other columns are kept cell by cell.
  if (cols != cols_) makeAll();
  if (static_cast<size_t>(rows) < pending_.size()) {
    // Rows cut off while still waiting for the source leave the count. With 10 rows pending from
    // row 3 on, the count is 7; cutting to 5 rows drops flags 5 to 9 and leaves 2. Cutting to 3
    // rows leaves 0, and makeAll then lets the source go.
    for (size_t r = static_cast<size_t>(rows); r < pending_.size(); ++r) pendingCount_ -= pending_[r];
    pending_.resize(static_cast<size_t>(rows));
    if (pendingCount_ == 0) makeAll();
  }
  // Added rows start as null pointers, which read as empty texts and take no cell storage until
  // something is written.
  cells_.resize(static_cast<size_t>(rows));
  if (cols != cols_) {
    for (auto& ligne : cells_) {
      if (!ligne) continue;
      // Each row's array has exactly the former number of columns, so a wider grid would write
      // past its end without a new array.
      auto autre = std::make_unique<QString[]>(static_cast<size_t>(cols));
      std::move(ligne.get(), ligne.get() + std::min(cols, cols_), autre.get());
      ligne = std::move(autre);
    }
  }
  colWidths_.resize(static_cast<size_t>(cols), -1);
  colAlign_.resize(static_cast<size_t>(cols), flexAlignGeneral);
  rowHeights_.resize(static_cast<size_t>(rows), -1);
  for (auto it = looks_.begin(); it != looks_.end();) {
    // A look's key holds the row in its high 32 bits and the column in its low 32 bits. Looks
    // outside the new shape are erased, so that rows added later do not inherit old colours.
    const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
    it = (r >= rows || c >= cols) ? looks_.erase(it) : std::next(it);
  }
  rows_ = rows;
  cols_ = cols;
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  // The current cell is kept out of the fixed area when there is room: 5 rows with 1 fixed give
  // the range 1 to 4. With 1 row, also fixed, the range is 0 to 0. The inner min and max keep the
  // lower bound from passing the upper one, which std::clamp requires, even with no rows.
  row_ = std::clamp(row_, std::min(fixedRows_, std::max(0, rows_ - 1)), std::max(0, rows_ - 1));
  col_ = std::clamp(col_, std::min(fixedCols_, std::max(0, cols_ - 1)), std::max(0, cols_ - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
  colSel_ = std::clamp(colSel_, 0, std::max(0, cols_ - 1));
}

// Rebuilds the row maps, then the model, the sizes and the current cell, in that order: the sizes
// and the index refer to view rows that exist only after the reset. Does nothing while redraw_ is
// off; setRedraw(true) makes up for it with one call.
void FlexGrid::refresh() {
  if (!model_ || !redraw_) return;
  Sync s(this);
  // Rows of height 0 are left out of the view's model: hiding thousands of rows is one reset.
  shown_.clear();
  shown_.reserve(static_cast<size_t>(rows_));
  // viewOf_ is the inverse of shown_, with -1 for a hidden row. Heights {-1, 0, -1} give shown_ =
  // {0, 2} and viewOf_ = {0, -1, 1}.
  viewOf_.assign(static_cast<size_t>(rows_), -1);
  for (int r = 0; r < rows_; ++r) {
    if (rowHeights_[static_cast<size_t>(r)] == 0) continue;
    viewOf_[static_cast<size_t>(r)] = static_cast<int>(shown_.size());
    shown_.push_back(r);
  }
  model_->reset();
  pushSizes();
  auto* v = static_cast<QTableView*>(widget());
  // The reset made the view lose its current cell. The test skips a grid without rows or columns,
  // where row_ and col_ are 0 but name no cell.
  if (row_ < rows_ && col_ < cols_) v->setCurrentIndex(model_->gridIndex(row_, col_));
}

void FlexGrid::pushSizes() {
  auto* v = static_cast<QTableView*>(widget());
  v->verticalHeader()->setDefaultSectionSize(toPixels(kDefaultRowHeight));
  v->horizontalHeader()->setDefaultSectionSize(toPixels(kDefaultColWidth));
  for (int c = 0; c < cols_; ++c) {
    const int w = colWidths_[static_cast<size_t>(c)];
    v->setColumnHidden(c, w == 0);
    if (w > 0) v->setColumnWidth(c, toPixels(w));
  }
  const int defaut = toPixels(kDefaultRowHeight);
  for (size_t i = 0; i < shown_.size(); ++i) {
    const int h = rowHeights_[static_cast<size_t>(shown_[i])];
    // Rows of the default height are covered by the default section size, so a large grid costs
    // one call per unusual row instead of one per row. The index is the view row, not the grid
    // row.
    if (h > 0 && toPixels(h) != defaut) v->setRowHeight(static_cast<int>(i), toPixels(h));
  }
}

// The maps date from the last refresh, and rows may have been added since with redraw_ off. The
// bounds test answers -1 for those, as for a hidden row.
int FlexGrid::viewRow(int r) const {
  return r >= 0 && static_cast<size_t>(r) < viewOf_.size() ? viewOf_[static_cast<size_t>(r)] : -1;
}

int FlexGrid::gridRow(int v) const {
  return v >= 0 && static_cast<size_t>(v) < shown_.size() ? shown_[static_cast<size_t>(v)] : -1;
}

void FlexGrid::setRows(int n) {
  if (n == rows_) return;
  reshape(n, cols_);
  refresh();
}

void FlexGrid::setCols(int n) {
  if (n == cols_) return;
  reshape(rows_, n);
  refresh();
}

void FlexGrid::setFixedRows(int n) {
  fixedRows_ = std::clamp(n, 0, rows_);
  refresh();
}

void FlexGrid::setFixedCols(int n) {
  fixedCols_ = std::clamp(n, 0, cols_);
  refresh();
}

// Valid indexes run from 0 to the count minus 1, so in a grid without rows or columns any index
// throws.
void FlexGrid::check(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
    throw RuntimeError(381, QStringLiteral("Subscript out of range"));
}

// A pending row is asked of the source again at each read, including each painting, and nothing is
// stored. The source must therefore stay callable, with the data it reads alive, until its rows
// are made or dropped. Indexes are not checked here.
QString FlexGrid::cellText(int r, int c) const {
  if (fromSource(r)) return source_(r, c);
  const auto& ligne = cells_[static_cast<size_t>(r)];
  return ligne ? ligne[static_cast<size_t>(c)] : QString();
}

// Allocates a row's array at its first use. It does not look at the source, so a pending row must
// go through makeRow or keepSourceRow for its texts to be kept. The pointer is good until the row
// is reset or the number of columns changes.
QString* FlexGrid::rowCells(int r) {
  auto& ligne = cells_[static_cast<size_t>(r)];
  if (!ligne) ligne = std::make_unique<QString[]>(static_cast<size_t>(cols_));
  return ligne.get();
}

// Pending is a flag of the whole row, so changing one cell means storing all of the row's texts
// first. When the last pending row is made, makeAll finds nothing to copy and just releases the
// source.
void FlexGrid::makeRow(int r) {
  if (!fromSource(r)) return;
  keepSourceRow(r);
  pending_[static_cast<size_t>(r)] = 0;
  if (--pendingCount_ == 0) makeAll();
}

void FlexGrid::keepSourceRow(int r) {
  QString* ligne = rowCells(r);
  for (int c = 0; c < cols_; ++c) ligne[c] = source_(r, c);
}

// Needed before rows move or the columns change, because the source knows rows by their numbers at
// the time it was set: after an insertion at row 2 it would answer for the wrong rows. Dropping
// source_ also frees what the callable captured.
void FlexGrid::makeAll() {
  for (int r = 0; r < static_cast<int>(pending_.size()) && pendingCount_ > 0; ++r) {
    if (!pending_[static_cast<size_t>(r)]) continue;
    keepSourceRow(r);
    pending_[static_cast<size_t>(r)] = 0;
    --pendingCount_;
  }
  pending_.clear();
  pendingCount_ = 0;
  source_ = nullptr;
}

void FlexGrid::setRowSource(int first, std::function<QString(int row, int col)> source) {
  // The rows above first keep what the former source gave them; the others take the new one.
  const int garde = first < 0 || !source ? rows_ : std::min(first, rows_);
  // With 10 rows, a former source from row 2 and a new one from row 6, rows 2 to 5 are stored from
  // the former source and rows 6 to 9 become pending, a count of 4. A negative first or an empty
  // source stores all the rows, and the grid then has no source.
  for (int r = 0; r < garde; ++r) {
    if (!fromSource(r)) continue;
    keepSourceRow(r);
  }
  pending_.clear();
  pendingCount_ = 0;
  source_ = nullptr;
  if (first < 0 || !source || first >= rows_) return;
  source_ = std::move(source);
  pending_.assign(static_cast<size_t>(rows_), 0);
  for (int r = first; r < rows_; ++r) {
    pending_[static_cast<size_t>(r)] = 1;
    // Stored texts from first on are given up, since the new source answers for these rows.
    cells_[static_cast<size_t>(r)].reset();
  }
  pendingCount_ = rows_ - first;
  // A grid that is not on screen needs no refresh for its texts: the model keeps no copy, so the
  // view reads the new ones when it paints.
  if (redraw_ && widget() && widget()->isVisible()) refresh();
}

QString FlexGrid::textMatrix(int row, int col) const {
  check(row, col);
  return cellText(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  check(row, col);
  // Must come before the write: a row still pending would go on showing the source's text, and
  // making it later would overwrite the new one.
  makeRow(row);
  rowCells(row)[col] = text;
  if (redraw_ && widget() && widget()->isVisible()) model_->cellChanged(row, col);
}

// Drops the source without asking it for its texts, as they would be erased anyway. The shape,
// sizes, alignments and cell looks remain.
void FlexGrid::Clear() {
  pending_.clear();
  pendingCount_ = 0;
  source_ = nullptr;
  for (auto& ligne : cells_) ligne.reset();
  refresh();
}

// Inserts a row before index, or at the end when index is negative or beyond the last row. The
// item's tabs separate its cells: in a grid of 3 columns, two parts leave the third cell empty and
// a fourth part is ignored.
void FlexGrid::AddItem(const QString& item, int index) {
  makeAll();
  const int at = index < 0 || index > rows_ ? rows_ : index;
  ++rows_;
  cells_.insert(cells_.begin() + at, nullptr);
  const QStringList parts = item.split(QLatin1Char('\t'));
  if (cols_ > 0) {
    QString* ligne = rowCells(at);
    for (int c = 0; c < cols_ && c < parts.size(); ++c) ligne[c] = parts[c];
  }
  rowHeights_.insert(rowHeights_.begin() + at, -1);
  // The row is part of the key, so looks at or below the insertion get new keys: with at = 2, a
  // look of row 2 goes to row 3. A second table is filled because moving keys in place could
  // overwrite a look not yet moved.
  QHash<qint64, CellLook> looks;
  for (auto it = looks_.begin(); it != looks_.end(); ++it) {
    const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
    looks.insert(key(r < at ? r : r + 1, c), it.value());
  }
  looks_ = std::move(looks);
  refresh();
}

void FlexGrid::RemoveItem(int index) {
  // Tested before anything changes, so a wrong index leaves the grid and its source as they were.
  if (index < 0 || index >= rows_) throw RuntimeError(381, QStringLiteral("Subscript out of range"));
  makeAll();
  cells_.erase(cells_.begin() + index);
  rowHeights_.erase(rowHeights_.begin() + index);
  QHash<qint64, CellLook> looks;
  for (auto it = looks_.begin(); it != looks_.end(); ++it) {
    const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
    // The removed row's looks are left out, and those below it move up by one.
    if (r != index) looks.insert(key(r < index ? r : r - 1, c), it.value());
  }
  looks_ = std::move(looks);
  --rows_;
  row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
  refresh();
}

namespace {

// A cell as the generic sort sees it: its number when it reads as one, else its text.
struct CleTri {
  // Left without a value for an empty text, which is therefore ordered as text and not as zero.
  std::optional<double> nombre;
  QString texte;
};

// Numbers compare by value, so 9 comes before 10, and any number comes before any text. Texts
// ignore case. An empty text counts as a text and so follows the numbers in ascending order.
int CompareGenerique(const CleTri& a, const CleTri& b) {
  if (a.nombre && b.nombre) return *a.nombre < *b.nombre ? -1 : *a.nombre > *b.nombre ? 1 : 0;
  if (a.nombre) return -1;
  if (b.nombre) return 1;
  return a.texte.compare(b.texte, Qt::CaseInsensitive);
}

}  // namespace

// Sorts the rows below the fixed ones, with the columns between col_ and colSel_ as keys, the
// leftmost deciding first. Each row's texts, height and looks move together, while the current
// cell keeps its row number. Orders other than the two generic ones do nothing.
void FlexGrid::setSort(int order) {
  if (order != flexSortGenericAscending && order != flexSortGenericDescending) return;
  const int first = fixedRows_, n = rows_ - fixedRows_;
  const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  if (n < 2 || c0 < 0 || c1 >= cols_) return;
  // The rows are about to change places, and a source would go on answering by the former row
  // numbers.
  makeAll();
  const int nk = c1 - c0 + 1;
  // Keys are parsed once per cell rather than at each comparison. They lie row after row: with 2
  // key columns, key 1 of row 3 is at 3 * 2 + 1 = 7.
  std::vector<CleTri> cles(static_cast<size_t>(n) * nk);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < nk; ++k) {
      const QString t = cellText(first + i, c0 + k);
      CleTri& cle = cles[static_cast<size_t>(i) * nk + k];
      if (!t.isEmpty()) cle.nombre = platform::regional::toDouble(t);
      cle.texte = t;
    }
  std::vector<int> ordre(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ordre[static_cast<size_t>(i)] = i;
  const int sens = order == flexSortGenericAscending ? 1 : -1;
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    for (int k = 0; k < nk; ++k) {
      const int d = CompareGenerique(cles[static_cast<size_t>(a) * nk + k],
                                     cles[static_cast<size_t>(b) * nk + k]);
      // The sign turns the whole order round, so descending puts texts before numbers. Rows equal
      // on all the keys return false both ways and keep their former order in either direction, as
      // the sort is stable.
      if (d != 0) return d * sens < 0;
    }
    return false;
  });
  // Row first + i takes the row that was at first + ordre[i].
  std::vector<std::unique_ptr<QString[]>> cells(static_cast<size_t>(n));
  std::vector<int> heights(static_cast<size_t>(n));
  std::vector<int> nouvelle(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int from = ordre[static_cast<size_t>(i)];
    // nouvelle is the inverse of ordre: it tells where a former row went. ordre {2, 0, 1} gives
    // nouvelle {1, 2, 0}, so former row 0 is now the second one. The looks need this direction,
    // the cells the other.
    nouvelle[static_cast<size_t>(from)] = i;
    // Only the rows' pointers move, not their texts. They pass through a second vector, since
    // writing straight into cells_ would destroy rows still to be moved.
    cells[static_cast<size_t>(i)] = std::move(cells_[static_cast<size_t>(first + from)]);
    heights[static_cast<size_t>(i)] = rowHeights_[static_cast<size_t>(first + from)];
  }
  std::move(cells.begin(), cells.end(), cells_.begin() + first);
  std::copy(heights.begin(), heights.end(), rowHeights_.begin() + first);
  QHash<qint64, CellLook> looks;
  for (auto it = looks_.begin(); it != looks_.end(); ++it) {
    const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
    looks.insert(key(r < first ? r : first + nouvelle[static_cast<size_t>(r - first)], c), it.value());
  }
  looks_ = std::move(looks);
  refresh();
}

void FlexGrid::syncCurrent() {
  // While the view is not refreshed, moving the current cell (to colour or fill cells one by
  // one) leaves the view alone: the refresh that ends it puts the view on the current cell.
  if (!redraw_) return;
  Sync s(this);
  static_cast<QTableView*>(widget())->setCurrentIndex(model_->gridIndex(row_, col_));
}

// Moving the current row also brings rowSel_ to it, which ends a selection of several rows. The
// view is synchronised before the event, so a handler finds both in agreement. The event is raised
// even while redraw_ is off, but not when the row is already current.
void FlexGrid::setRow(int r) {
  check(r, col_);
  if (r == row_) return;
  row_ = rowSel_ = r;
  syncCurrent();
  RowColChange.raise();
}

void FlexGrid::setCol(int c) {
  check(row_, c);
  if (c == col_) return;
  col_ = colSel_ = c;
  syncCurrent();
  RowColChange.raise();
}

void FlexGrid::setRowSel(int r) {
  check(r, col_);
  if (r == rowSel_) return;
  rowSel_ = r;
  SelChange.raise();
}

// Records the other end of the selection, which setSort reads for its key columns. The view stays
// as it is, as its selection mode allows a single cell.
void FlexGrid::setColSel(int c) {
  check(row_, c);
  if (c == colSel_) return;
  colSel_ = c;
  SelChange.raise();
}

// Called when the view's current cell moved by the user's action, so the view is already in place.
// All four members are set before either event, so that handlers read the new cell. A row of -1,
// given by gridRow for an unknown view row, is below fixedRows_ and is refused like a title.
void FlexGrid::userCell(int r, int c) {
  if (r < fixedRows_ || c < fixedCols_) {
    // Fixed cells are titles: the current cell stays where it was.
    Sync s(this);
    // Sends the view back to the former cell. Without the Sync, this move would come back here as
    // another one by the user.
    static_cast<QTableView*>(widget())->setCurrentIndex(model_->gridIndex(row_, col_));
    return;
  }
  if (r == row_ && c == col_) return;
  row_ = rowSel_ = r;
  col_ = colSel_ = c;
  RowColChange.raise();
  SelChange.raise();
}

// Notes the grid cell under the mouse, or -1 outside the cells. The view's row is translated
// because hidden rows are missing from the view; the column needs no translation.
void FlexGrid::mouseSeen(QObject* watched, QMouseEvent* e) {
  auto* v = static_cast<QTableView*>(widget());
  if (watched != v->viewport()) {
    mouseRow_ = mouseCol_ = -1;
    return;
  }
  const QPoint p = e->position().toPoint();
  mouseRow_ = gridRow(v->rowAt(p.y()));
  mouseCol_ = v->columnAt(p.x());
}

int FlexGrid::topRow() const {
  const int r = gridRow(static_cast<QTableView*>(widget())->rowAt(0));
  // No row lies at the top of the viewport when the view is empty, and the first row below the
  // titles is given instead.
  return r < 0 ? fixedRows_ : r;
}

void FlexGrid::setTopRow(int r) {
  check(r, 0);
  // The view scrolls to a cell of a shown column: it ignores one of a column of width 0.
  auto* v = static_cast<QTableView*>(widget());
  int c = 0;
  while (c + 1 < cols_ && v->isColumnHidden(c)) ++c;
  v->scrollTo(model_->gridIndex(r, c), QAbstractItemView::PositionAtTop);
}

int FlexGrid::colWidth(int col) const {
  check(0, col);
  const int w = colWidths_[static_cast<size_t>(col)];
  return w < 0 ? kDefaultColWidth : w;
}

// Any negative width is stored as -1, the default, and 0 hides the column. The view is told at
// once even while redraw_ is off, which is possible because a hidden column stays in the model and
// column numbers never shift.
void FlexGrid::setColWidth(int col, int twips) {
  check(0, col);
  colWidths_[static_cast<size_t>(col)] = std::max(-1, twips);
  auto* v = static_cast<QTableView*>(widget());
  v->setColumnHidden(col, twips == 0);
  v->setColumnWidth(col, toPixels(twips < 0 ? kDefaultColWidth : twips));
}

int FlexGrid::rowHeight(int row) const {
  check(row, 0);
  const int h = rowHeights_[static_cast<size_t>(row)];
  return h < 0 ? kDefaultRowHeight : h;
}

void FlexGrid::setRowHeight(int row, int twips) {
  check(row, 0);
  const bool wasHidden = rowHeights_[static_cast<size_t>(row)] == 0;
  rowHeights_[static_cast<size_t>(row)] = std::max(-1, twips);
  if (!redraw_) return;
  // Going to or from height 0 changes which rows the model holds, so the maps must be rebuilt: 0
  // to 300 refreshes, while 240 to 300 just resizes the row in the view.
  if (wasHidden != (twips == 0)) {
    refresh();
    return;
  }
  if (twips != 0)
    static_cast<QTableView*>(widget())->setRowHeight(
        viewRow(row), toPixels(twips < 0 ? kDefaultRowHeight : twips));
}

int FlexGrid::colAlignment(int col) const {
  check(0, col);
  return colAlign_[static_cast<size_t>(col)];
}

// The code is stored as given and decoded when the model is asked for a cell's alignment. The
// reset makes the view ask again for the whole column.
void FlexGrid::setColAlignment(int col, int a) {
  check(0, col);
  colAlign_[static_cast<size_t>(col)] = a;
  if (redraw_) model_->reset();
}

int FlexGrid::cellBackColor() const {
  const auto it = looks_.constFind(key(row_, col_));
  return it == looks_.constEnd() || it->back == -1 ? backColor() : it->back;
}

// Acts on the current cell, so a caller colours others by moving row_ and col_ first. The entry is
// created if the cell had no look, and a colour of -1 gives the cell back its usual one.
void FlexGrid::setCellBackColor(int c) {
  looks_[key(row_, col_)].back = c;
  if (redraw_) model_->cellChanged(row_, col_);
}

int FlexGrid::cellForeColor() const {
  const auto it = looks_.constFind(key(row_, col_));
  return it == looks_.constEnd() || it->fore == -1 ? foreColor() : it->fore;
}

void FlexGrid::setCellForeColor(int c) {
  looks_[key(row_, col_)].fore = c;
  if (redraw_) model_->cellChanged(row_, col_);
}

bool FlexGrid::cellFontBold() const {
  const auto it = looks_.constFind(key(row_, col_));
  return it != looks_.constEnd() ? it->bold : fontBold();
}

void FlexGrid::setCellFontBold(bool v) {
  looks_[key(row_, col_)].bold = v;
  if (redraw_) model_->cellChanged(row_, col_);
}

void FlexGrid::setBackColorFixed(int c) {
  backColorFixed_ = c;
  if (redraw_) model_->reset();
}

// Off, changes collect in the grid's members; on again, one refresh shows them all, which spares a
// rebuild per change when filling many rows. It is a plain flag, not a count: after two calls with
// false, a single true refreshes.
void FlexGrid::setRedraw(bool v) {
  if (v == redraw_) return;
  redraw_ = v;
  if (v) refresh();
}

void FlexGrid::applyColors() {
  Control::applyColors();
  auto* v = static_cast<QTableView*>(widget());
  // The cells are painted on the viewport, a widget with a palette of its own, so it is given the
  // view's palette once the base class has applied the colours.
  v->viewport()->setPalette(v->palette());
}

void FlexGrid::applyFont() {
  Control::applyFont();
}

}  // namespace ui
