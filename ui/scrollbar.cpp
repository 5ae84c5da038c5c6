// Vertical and horizontal scroll bars on QScrollBar.
#include <QScrollBar>

#include <algorithm>

#include "ui/controls.h"

namespace ui {

ScrollBar::ScrollBar(Parent parent, Qt::Orientation o)
    : Control(parent, this, vbScrollBars, vbButtonText) {
  auto* b = new QScrollBar(o);
  b->setFocusPolicy(Qt::StrongFocus);  // scroll bars take the focus (and the wheel with it)
  QObject::connect(b, &QScrollBar::valueChanged, bridge(), [this, b](int v) {
    // Ignores the values that pushRange itself gives the widget; only the user's moves go on from
    // here.
    if (syncing()) return;
    // During a drag the value follows the slider and raises Scroll alone; Change waits for the
    // release. Keys, wheel and clicks beside the slider go through userValue.
    if (b->isSliderDown()) {
      if (v == value_) return;
      value_ = v;
      Scroll.raise();
    } else {
      userValue(v);
    }
  });
  // The value at the press decides at the release: a drag from 10 to 40 and back to 10 raises no
  // Change.
  QObject::connect(b, &QScrollBar::sliderPressed, bridge(), [this] { dragStart_ = value_; });
  QObject::connect(b, &QScrollBar::sliderReleased, bridge(), [this] {
    if (!syncing() && value_ != dragStart_) Change.raise();
  });
  if (o == Qt::Vertical) Control::Move(0, 0, 255, 1215);
  attachWidget(b);
  pushRange();
}

void ScrollBar::copyFrom(const ScrollBar& o) {
  min_ = o.min_;
  max_ = o.max_;
  value_ = o.value_;
  smallChange_ = o.smallChange_;
  largeChange_ = o.largeChange_;
  copyControl(o);
  pushRange();
}

// The bounds may be reversed, and std::clamp needs them in order: with min_ 100 and max_ 0, 120
// becomes 100.
int ScrollBar::clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void ScrollBar::pushRange() {
  Sync s(this);
  auto* b = static_cast<QScrollBar*>(widget());
  // Qt repaints a scroll bar given its own range again: only what changed is given (the page's
  // scroll bar is set at every keystroke in a line).
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (b->minimum() != lo || b->maximum() != hi) b->setRange(lo, hi);
  // Qt gets the bounds in ascending order, so a reversed range is shown by turning the bar round.
  if (b->invertedAppearance() != (max_ < min_)) b->setInvertedAppearance(max_ < min_);
  if (b->invertedControls() != (max_ < min_)) b->setInvertedControls(max_ < min_);
  if (b->singleStep() != smallChange_) b->setSingleStep(smallChange_);
  if (b->pageStep() != largeChange_) b->setPageStep(largeChange_);
  // Comes after the range, since Qt cuts a value to the range it has: 150 given under 0 to 100
  // would become 100.
  if (b->value() != value_) b->setValue(value_);
}

void ScrollBar::userValue(int v) {
  if (v == value_) return;
  value_ = v;
  Change.raise();
}

void ScrollBar::setValue(int v) {
  v = clamp(v);
  if (v == value_) return;
  value_ = v;
  pushRange();
  Change.raise();
}

void ScrollBar::setMin(int v) {
  min_ = v;
  // A bound that moves past the value takes it along: value 5 with a new minimum of 10 and maximum
  // of 100 becomes 10, and Change is raised.
  const int nv = clamp(value_);
  const bool moved = nv != value_;
  value_ = nv;
  pushRange();
  if (moved) Change.raise();
}

void ScrollBar::setMax(int v) {
  max_ = v;
  const int nv = clamp(value_);
  const bool moved = nv != value_;
  value_ = nv;
  pushRange();
  if (moved) Change.raise();
}

void ScrollBar::setSmallChange(int v) {
  smallChange_ = std::max(1, v);
  pushRange();
}

void ScrollBar::setLargeChange(int v) {
  largeChange_ = std::max(1, v);
  pushRange();
}

}  // namespace ui
