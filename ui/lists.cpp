// Combo boxes and list boxes: their items (with ItemData, sorted insertion) and selection are kept
// in the control; QComboBox and a QListView over the list box's model show them.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QScrollBar>

#include <algorithm>

#include "ui/controls.h"

namespace ui {

// ---- ListItems --------------------------------------------------------------------------------

int ListItems::insert(const QString& item, int index, bool sorted) {
  // A given index wins over sorting and is cut to the end: index 9 with 3 items inserts at 3.
  // Without index or sorting the item is appended.
  int at = count();
  if (index >= 0)
    at = std::min(index, count());
  else if (sorted) {
    at = 0;
    // Passing equal texts as well puts a duplicate after those already there: "b" into a, B, c
    // lands at 2.
    while (at < count() && QString::compare(texts_[static_cast<size_t>(at)], item, Qt::CaseInsensitive) <= 0)
      ++at;
  }
  texts_.insert(texts_.begin() + at, item);
  // Texts and data are parallel vectors, so each insertion or removal must touch both at the same
  // place.
  data_.insert(data_.begin() + at, 0);
  return at;
}

// The index is not checked here: callers must pass one that exists.
void ListItems::remove(int i) {
  texts_.erase(texts_.begin() + i);
  data_.erase(data_.begin() + i);
}

void ListItems::clear() {
  texts_.clear();
  data_.clear();
}

QStringList ListItems::all() const { return QStringList(texts_.begin(), texts_.end()); }

// ---- ComboBox ---------------------------------------------------------------------------------

namespace {
class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(ComboBox* c) : c_(c) {}
  void showPopup() override {
    // Raised before the list opens, so a handler can still fill or change the items about to be
    // shown.
    c_->DropDown.raise();
    applyPendingFont();
    QComboBox::showPopup();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    // Qt marks a widget visible before sending its show event, so the visibility test in
    // applyStyle passes here.
    c_->applyStyle();  // the edit field is made when first needed on screen
    QComboBox::showEvent(e);
  }
  void changeEvent(QEvent* e) override {
    // QComboBox hands a new font to its drop-down list, which it creates for that: a combo whose
    // list was never dropped down takes the font when the list first drops down.
    if (e->type() == QEvent::FontChange && !popupMade_ && !lineEdit()) {
      fontPending_ = true;
      // The size hint depends on the font, so the layout is told at once even though the list has
      // to wait.
      updateGeometry();
      QWidget::changeEvent(e);
      return;
    }
    QComboBox::changeEvent(e);
  }

 private:
  void applyPendingFont() {
    popupMade_ = true;
    if (!fontPending_) return;
    fontPending_ = false;
    // Replays the postponed font change straight into QComboBox, past the override above, before
    // the popup is shown.
    QEvent fe(QEvent::FontChange);
    QComboBox::changeEvent(&fe);
  }
  ComboBox* c_;
  bool popupMade_ = false;
  bool fontPending_ = false;
};
}  // namespace

ComboBox::ComboBox(Parent parent) : Control(parent, this, vbWindowBackground, vbWindowText) {
  // With a deferred widget the control works on its own fields alone. That is why the methods
  // below test liveWidget() for null, and why createWidget ends by pushing the whole state.
  if (!deferWidget()) createWidget();
}

void ComboBox::createWidget() {
  auto* cb = new ComboWidget(this);
  cb->setInsertPolicy(QComboBox::NoInsert);
  cb->setMaxVisibleItems(8);
  // Qt emits activated for a user's choice, even of the item already current; userPicked drops
  // that case.
  QObject::connect(cb, &QComboBox::activated, bridge(), [this](int i) {
    if (!syncing()) userPicked(i);
  });
  attachWidget(cb);
  pushAll();
}

// Brings the widget's editable state in line with style_. It may be called at any time: without a
// widget, or with nothing to change, it returns, and an edit field still due is made by the next
// call once the combo is visible.
void ComboBox::applyStyle() {
  auto* cb = static_cast<QComboBox*>(liveWidget());
  if (!cb) return;
  const bool editable = style_ != vbComboDropdownList;
  if (editable == cb->isEditable()) return;
  // While a Sync lives, the slots that test syncing() ignore signals, so changes made by code are
  // not taken for the user's.
  Sync s(this);
  if (!editable) {
    cb->setEditable(false);
    pushIndex();
    return;
  }
  // An edit field costs much more than the list alone: it is made only for a combo on screen.
  if (!cb->isVisible()) return;
  cb->setEditable(true);
  cb->setInsertPolicy(QComboBox::NoInsert);
  // Qt gives an editable combo a completer that would finish typed text with a list item.
  cb->setCompleter(nullptr);
  QLineEdit* le = cb->lineEdit();
  // The edit field is new, so the lock, event filter, mouse tracking and connection must be set up
  // again each time one is made.
  le->setReadOnly(locked_);
  le->installEventFilter(bridge());
  le->setMouseTracking(true);
  QObject::connect(le, &QLineEdit::textEdited, bridge(), [this](const QString& t) {
    if (!syncing()) userTyped(t);
  });
  pushIndex();
}

std::vector<QWidget*> ComboBox::inputWidgets() const { return {liveWidget()}; }

void ComboBox::copyFrom(const ComboBox& o) {
  style_ = o.style_;
  sorted_ = o.sorted_;
  locked_ = o.locked_;
  copyControl(o);
  applyStyle();
}

void ComboBox::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  applyStyle();
}

// Rebuilds the widget's list from items_. Qt may make the first row current when an empty combo
// gains items, so pushIndex must follow to restore listIndex_, including -1.
void ComboBox::pushAll() {
  Sync s(this);
  auto* cb = static_cast<QComboBox*>(liveWidget());
  if (!cb) return;
  cb->clear();
  cb->addItems(items_.all());
  pushIndex();
}

void ComboBox::pushIndex() {
  Sync s(this);
  auto* cb = static_cast<QComboBox*>(liveWidget());
  if (!cb) return;
  // Setting the index overwrites the edit field with the item's text, so the kept text has to go
  // in afterwards. Free text "abc" with index -1 would otherwise vanish.
  cb->setCurrentIndex(listIndex_);
  if (cb->isEditable()) cb->setEditText(editText_);
}

QString ComboBox::text() const {
  if (style_ == vbComboDropdownList) return list(listIndex_);
  return editText_;
}

QString ComboBox::list(int i) const { return items_.textOr(i); }

// Ignores case and returns the first of several equal items.
int ComboBox::findItem(const QString& t) const {
  for (int i = 0; i < items_.count(); ++i)
    if (QString::compare(items_.text(i), t, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void ComboBox::setText(const QString& t) {
  // A pure drop-down list can only show its items: a known text selects its item and raises Click
  // through setListIndex, an unknown one changes nothing. With an edit field the text is taken as
  // it is and Change is raised instead.
  if (style_ == vbComboDropdownList) {
    const int i = findItem(t);
    if (i >= 0) setListIndex(i);
    return;
  }
  if (t == editText_) return;
  editText_ = t;
  listIndex_ = findItem(t);
  pushIndex();
  Change.raise();
}

void ComboBox::setListIndex(int i) {
  // -1 is allowed and deselects. Setting the index already current raises no Click, which also
  // stops a handler that sets the same index from looping.
  if (i < -1 || i >= items_.count() || i == listIndex_) return;
  listIndex_ = i;
  if (style_ != vbComboDropdownList) editText_ = list(i);
  pushIndex();
  Click.raise();
}

// The widget already shows the pick, so only the kept state follows and nothing is pushed back.
void ComboBox::userPicked(int i) {
  if (i == listIndex_) return;
  listIndex_ = i;
  if (style_ != vbComboDropdownList) editText_ = list(i);
  Click.raise();
}

void ComboBox::userTyped(const QString& t) {
  if (t == editText_) return;
  editText_ = t;
  // Typing drops the list selection even if the text equals an item, unlike setText, which looks
  // for one.
  listIndex_ = -1;
  Change.raise();
}

void ComboBox::setList(int i, const QString& t) {
  if (i < 0 || i >= items_.count()) return;
  // The item is replaced where it stands, also in a sorted combo.
  items_.texts_[static_cast<size_t>(i)] = t;
  Sync s(this);
  if (auto* cb = static_cast<QComboBox*>(liveWidget())) cb->setItemText(i, t);
  if (i == listIndex_ && style_ != vbComboDropdownList) {
    editText_ = t;
    pushIndex();
  }
}

void ComboBox::AddItem(const QString& item, int index) {
  const int at = items_.insert(item, index, sorted_);
  newIndex_ = at;
  // Keeps the same item selected: with index 2 selected, an insertion at 1 or 2 makes it 3. An
  // index of -1 is never moved.
  if (listIndex_ >= at) ++listIndex_;
  Sync s(this);
  if (auto* cb = static_cast<QComboBox*>(liveWidget())) cb->insertItem(at, item);
  pushIndex();
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= items_.count()) return;
  items_.remove(index);
  // Removing the selected item deselects without a Click; removing one before it moves the index
  // down, from 2 to 1 for instance. The text of an edit field stays as it was.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  Sync s(this);
  if (auto* cb = static_cast<QComboBox*>(liveWidget())) cb->removeItem(index);
  pushIndex();
}

// Empties list, selection and text together, raising neither Click nor Change.
void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  editText_.clear();
  pushAll();
}

int ComboBox::itemData(int i) const { return items_.data(i); }
void ComboBox::setItemData(int i, int v) { items_.setData(i, v); }

void ComboBox::setLocked(bool v) {
  // Kept even when there is no edit field yet; applyStyle hands it to the field it makes.
  locked_ = v;
  auto* cb = static_cast<QComboBox*>(liveWidget());
  if (QLineEdit* le = cb ? cb->lineEdit() : nullptr) le->setReadOnly(v);
}

void ComboBox::applyColors() { Control::applyColors(); }

// ---- ListBox ----------------------------------------------------------------------------------

// The items of a list box as the list view reads them: one column of texts, asked for only for
// the rows on screen.
class ListBoxModel : public QAbstractListModel {
 public:
  explicit ListBoxModel(const ListBox* box) : box_(box) {}
  int rowCount(const QModelIndex& parent) const override {
    // A flat list: rows exist only under the invalid root index, and a row has no children.
    return parent.isValid() ? 0 : box_->listCount();
  }
  // The view asks for the index of every row when it lays out a list (tens of thousands for the
  // article pick list at each keystroke): made here at once, without the generic checks'
  // row and column counts.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override {
    return row >= 0 && column == 0 && !parent.isValid() && row < box_->listCount()
               ? createIndex(row, 0)
               : QModelIndex();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return box_->list(index.row());
  }
  // The change runs between Qt's begin and end calls, since the view may read rows again as soon
  // as the end is announced. Whatever rowCount and data depend on must be settled inside it.
  void reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  // Change must insert exactly one row, at the announced place, or the view's rows no longer match
  // the store.
  void inserted(int at, const std::function<void()>& change) {
    beginInsertRows({}, at, at);
    change();
    endInsertRows();
  }
  void removed(int at, const std::function<void()>& change) {
    beginRemoveRows({}, at, at);
    change();
    endRemoveRows();
  }
  void changed(int at) { emit dataChanged(index(at), index(at), {Qt::DisplayRole}); }

 private:
  const ListBox* box_;
};

ListBox::ListBox(Parent parent)
    : Control(parent, this, vbWindowBackground, vbWindowText),
      model_(std::make_unique<ListBoxModel>(this)) {
  auto* w = new QListView();
  // The view does not own the model, and setModel creates the selection model that is connected
  // below, so it has to come first.
  w->setModel(model_.get());
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one row for all, which keeps long lists quick to lay out.
  w->setUniformItemSizes(true);
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One click can fire both signals. userSelectionChanged compares with the kept state, so a
  // signal that brings nothing new raises no Click.
  auto changed = [this] {
    if (!syncing()) userSelectionChanged();
  };
  QItemSelectionModel* sel = w->selectionModel();
  QObject::connect(sel, &QItemSelectionModel::currentRowChanged, bridge(), changed);
  QObject::connect(sel, &QItemSelectionModel::selectionChanged, bridge(), changed);
  attachWidget(w);
}

// The view goes with the control's widget; the model it shows outlives it until here.
ListBox::~ListBox() {
  // Taking the model away alters the view's selection; the guard keeps that from reaching
  // userSelectionChanged during destruction.
  Sync s(this);
  if (auto* w = static_cast<QListView*>(widget())) w->setModel(nullptr);
}

std::vector<QWidget*> ListBox::inputWidgets() const {
  auto* w = static_cast<QListView*>(widget());
  // Keys arrive at the view, mouse events at its viewport, so both count as input widgets.
  return {w, w->viewport()};
}

void ListBox::copyFrom(const ListBox& o) {
  sorted_ = o.sorted_;
  copyControl(o);
  setMultiSelect(o.multiSelect_);
}

QString ListBox::list(int i) const {
  // The texts have two sources: stored items, or the function given to SetItems, called for a line
  // when it is needed.
  if (!lines_) return items_.textOr(i);
  return i >= 0 && i < linesCount_ ? lines_(i) : QString();
}

// Turns computed lines into stored items, as single lines cannot be edited while a function
// supplies them. Methods that edit items call it first. It calls the function once per line, so
// 10000 lines mean 10000 calls, and the model is not reset because row count and texts are meant
// to stay the same.
void ListBox::keepLines() {
  if (!lines_) return;
  items_.clear();
  items_.texts_.reserve(static_cast<size_t>(linesCount_));
  for (int i = 0; i < linesCount_; ++i) items_.texts_.push_back(lines_(i));
  // Zero data for each line keeps the two vectors the same length.
  items_.data_.assign(static_cast<size_t>(linesCount_), 0);
  lines_ = nullptr;
  linesCount_ = 0;
}

void ListBox::SetItems(int Count, std::function<QString(int)> Line) {
  Sync s(this);
  // Count, function and selection change together inside the reset, so the view never sees a new
  // count with old flags. A negative count or an empty function gives an empty list, and no Click
  // is raised.
  model_->reset([&] {
    items_.clear();
    lines_ = std::move(Line);
    linesCount_ = lines_ ? std::max(Count, 0) : 0;
    selected_.assign(static_cast<size_t>(linesCount_), false);
    listIndex_ = -1;
    newIndex_ = -1;
  });
}

void ListBox::pushAll() {
  Sync s(this);
  // The store has already changed, so the reset only makes the view read it again. A reset also
  // drops the view's selection, hence pushSelection after it.
  model_->reset([] {});
  pushSelection();
}

void ListBox::pushSelection() {
  Sync s(this);
  auto* w = static_cast<QListView*>(widget());
  QItemSelection selection;
  const int n = listCount();
  for (int i = 0; i < n; ++i) {
    if (!selected_[static_cast<size_t>(i)]) continue;
    // Neighbouring selected rows are joined into one range: rows 1, 2, 3 and 7 become 1 to 3 and
    // 7, applied in a single call.
    int j = i;
    while (j + 1 < n && selected_[static_cast<size_t>(j + 1)]) ++j;
    selection.select(model_->index(i), model_->index(j));
    i = j;
  }
  QItemSelectionModel* sel = w->selectionModel();
  sel->select(selection, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current row without touching the selection just applied.
  sel->setCurrentIndex(listIndex_ >= 0 ? model_->index(listIndex_) : QModelIndex(),
                       QItemSelectionModel::NoUpdate);
}

void ListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount() || i == listIndex_) return;
  listIndex_ = i;
  // In single selection exactly row i stays selected, and -1 matches no row, so it clears them
  // all. In the multiple modes only the current row moves and the flags stay.
  if (multiSelect_ == 0)
    for (size_t k = 0; k < selected_.size(); ++k) selected_[k] = static_cast<int>(k) == i;
  pushSelection();
  Click.raise();
}

// Reads the view's selection back into the kept state after a user's action and raises at most one
// Click per call, whether rows, current index or both have changed.
void ListBox::userSelectionChanged() {
  auto* w = static_cast<QListView*>(widget());
  QItemSelectionModel* sel = w->selectionModel();
  std::vector<bool> now(selected_.size(), false);
  for (const QModelIndex& i : sel->selectedRows())
    if (i.row() >= 0 && static_cast<size_t>(i.row()) < now.size())
      now[static_cast<size_t>(i.row())] = true;
  bool changed = now != selected_;
  selected_ = std::move(now);
  int row = sel->currentIndex().isValid() ? sel->currentIndex().row() : -1;
  // In single selection the index follows the selected row, not Qt's current row, which can remain
  // on a row that was deselected.
  if (multiSelect_ == 0) {
    row = -1;
    for (size_t i = 0; i < selected_.size(); ++i)
      if (selected_[i]) row = static_cast<int>(i);
  }
  if (row != listIndex_) {
    listIndex_ = row;
    changed = true;
  }
  if (changed) Click.raise();
}

void ListBox::setList(int i, const QString& t) {
  if (i < 0 || i >= listCount()) return;
  // Must come before the write: while a function supplies the lines, texts_ is empty.
  keepLines();
  items_.texts_[static_cast<size_t>(i)] = t;
  Sync s(this);
  model_->changed(i);
}

void ListBox::AddItem(const QString& item, int index) {
  keepLines();
  Sync s(this);
  int at = 0;
  // Counted after keepLines, so former computed lines are included.
  const int before = items_.count();
  const int where = index >= 0 ? std::min(index, before) : before;
  // The row is announced where it goes; a sorted insertion finds its place first.
  if (index < 0 && sorted_) {
    at = 0;
    while (at < before &&
           QString::compare(items_.text(at), item, Qt::CaseInsensitive) <= 0)
      ++at;
  } else {
    at = where;
  }
  // The place is already fixed, so sorting is off here and the item lands on the very row
  // announced.
  model_->inserted(at, [&] { items_.insert(item, at, false); });
  newIndex_ = at;
  // The flags shift with the rows: selected row 2 becomes row 3 after an insertion at 1.
  selected_.insert(selected_.begin() + at, false);
  if (listIndex_ >= at) ++listIndex_;
  // The view keeps the selection of the rows that moved and shows the new one unselected: only
  // the current row needs setting (a whole pushSelection would make filling quadratic).
  static_cast<QListView*>(widget())->selectionModel()->setCurrentIndex(
      listIndex_ >= 0 ? model_->index(listIndex_) : QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= listCount()) return;
  keepLines();
  Sync s(this);
  model_->removed(index, [&] { items_.remove(index); });
  selected_.erase(selected_.begin() + index);
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  // Qt moves to a neighbour when the current row goes; pushing the kept state undoes that, so
  // removing the selected row leaves nothing selected. No Click is raised.
  pushSelection();
}

// Drops a line function without calling it, so emptying a long computed list costs no line texts.
void ListBox::Clear() {
  Sync s(this);
  model_->reset([this] {
    items_.clear();
    lines_ = nullptr;
    linesCount_ = 0;
  });
  selected_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  pushSelection();
}

// Computed lines carry no data and read as 0, the value keepLines later stores for them.
int ListBox::itemData(int i) const { return lines_ ? 0 : items_.data(i); }
void ListBox::setItemData(int i, int v) {
  if (i < 0 || i >= listCount()) return;
  // Setting data for even one row turns the whole computed list into stored items.
  keepLines();
  items_.setData(i, v);
}

void ListBox::setMultiSelect(int v) {
  multiSelect_ = v;
  // 1 toggles rows click by click, 2 extends with Shift and Ctrl, any other value selects a single
  // row. The kept flags are not changed here.
  static_cast<QListView*>(widget())->setSelectionMode(
      v == 1 ? QAbstractItemView::MultiSelection
      : v == 2 ? QAbstractItemView::ExtendedSelection
               : QAbstractItemView::SingleSelection);
}

bool ListBox::selected(int i) const {
  return i >= 0 && i < listCount() && selected_[static_cast<size_t>(i)];
}

void ListBox::setSelected(int i, bool v) {
  if (i < 0 || i >= listCount()) return;
  // In single selection, selecting goes through setListIndex and its Click. Deselecting acts only
  // on the current row and raises none.
  if (multiSelect_ == 0) {
    if (v)
      setListIndex(i);
    else if (i == listIndex_) {
      selected_[static_cast<size_t>(i)] = false;
      listIndex_ = -1;
      pushSelection();
    }
    return;
  }
  // In the multiple modes a real change raises Click and leaves listIndex_ where it is.
  if (selected_[static_cast<size_t>(i)] == v) return;
  selected_[static_cast<size_t>(i)] = v;
  pushSelection();
  Click.raise();
}

int ListBox::selCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int ListBox::topIndex() const {
  auto* w = static_cast<QListView*>(widget());
  // Takes the row just inside the viewport's top left corner; an empty list gives 0, the same as
  // its first row.
  const QModelIndex i = w->indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int i) {
  auto* w = static_cast<QListView*>(widget());
  if (i >= 0 && i < listCount()) w->scrollTo(model_->index(i), QAbstractItemView::PositionAtTop);
}

void ListBox::applyColors() {
  Control::applyColors();
  auto* w = static_cast<QListView*>(widget());
  // The rows are painted on the viewport, a widget of its own, so it is given the view's palette
  // explicitly.
  w->viewport()->setPalette(w->palette());
}

}  // namespace ui
