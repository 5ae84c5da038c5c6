// Strips of controls in a container that holds many (see strips.h).
#include "ui/strips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/remise.h"
#include "ui/control.h"

namespace ui {
namespace detail {

struct Strip {
  QWidget* widget = nullptr;
  int top = 0;     // pixels, in the container
  int height = 0;
  std::vector<Control*> members;  // back to front
  int group = -1;                 // the band given to it by the settling under way
  bool touched = true;            // members to place again at the settling
};

namespace {

// Wider than any container: a strip never cuts a control; the container does, as it did.
constexpr int kStripWidth = 32767;

// A strip: transparent, it paints nothing of its own and passes the mouse over its gaps on to
// the container (mouse tracking on, so that moves without a button reach it too).
class StripWidget final : public QWidget {
 public:
  explicit StripWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    gatherLayoutRequests(this);
  }
};

const QEvent::Type kSettle = static_cast<QEvent::Type>(QEvent::registerEventType());

std::vector<StripSet*>& waiting() {
  static std::vector<StripSet*> w;
  return w;
}

// Receives the request to settle, posted once for all changes until it runs.
class Settler final : public QObject {
 public:
  bool posted = false;
  bool event(QEvent* e) override {
    if (e->type() != kSettle) return QObject::event(e);
    posted = false;
    SettleStrips();
    return true;
  }
};

Settler* settler() {
  static QPointer<Settler> s;
  if (!s && QCoreApplication::instance()) {
    s = new Settler;
    s->setParent(QCoreApplication::instance());
  }
  return s;
}

int g_stripsFrom = 64;
const bool kRemiseBandes =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_stripsFrom = 64; });

// Settles a container that was off screen once it is shown.
class ShowWatch final : public QObject {
 public:
  ShowWatch(StripSet* s, QObject* client) : s_(s), client_(client) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        if (watched == client_) s_->shown();
        break;
      case QEvent::Move:
      case QEvent::Resize: s_->viewChanged(); break;
      default: break;
    }
    return false;
  }

 private:
  StripSet* s_;
  QObject* client_;
};

}  // namespace

int stripsFrom() { return g_stripsFrom; }
void setStripsFrom(int count) { g_stripsFrom = count; }

void SettleStrips() {
  // Showing a control can run code that changes others: until nothing waits.
  while (!waiting().empty()) {
    std::vector<StripSet*> sets;
    sets.swap(waiting());
    for (StripSet* s : sets) s->settle();
  }
}

// ---- Membership and stacking ------------------------------------------------------------------

StripSet::StripSet(Container& container) : container_(container) {
  Strip* s = newStrip();
  nursery_ = s;
  QWidget* client = container.clientWidget();
  QHash<const QObject*, Control*> of;
  for (Control* k : container.children())
    if (k->widget_) of.insert(k->widget_.data(), k);
  // The widgets stand back to front among the container widget's children.
  const QObjectList kids = client ? client->children() : QObjectList();
  for (QObject* o : kids) {
    Control* c = of.value(o);
    if (!c) continue;
    c->zSeq_ = ++highest_;
    linkFront(*c);
    c->strip_ = s;
    s->members.push_back(c);
    reparent(*c, *s);
  }
  if (client) {
    showWatch_ = std::make_unique<ShowWatch>(this, client);
    client->installEventFilter(showWatch_.get());
    // The part of the container on screen changes with the place and size of every widget up to
    // its window (a picture box moves its frame, not the surface inside that holds the controls).
    for (QWidget* w = client->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
      w->installEventFilter(showWatch_.get());
  }
  schedule();
}

StripSet::~StripSet() {
  auto& w = waiting();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
  // The watch goes with the set (a deleted filter is forgotten by its widget); the container's
  // widget may be gone already.
  for (auto& s : strips_)
    for (Control* c : s->members) c->strip_ = nullptr;
}

void StripSet::add(Control& c) {
  if (!nursery_ || static_cast<int>(nursery_->members.size()) >= kStripControls) nursery_ = newStrip();
  c.zSeq_ = ++highest_;
  linkFront(c);
  c.strip_ = nursery_;
  nursery_->members.push_back(&c);
  changed(c);
}

void StripSet::remove(Control& c) {
  if (!c.strip_) return;
  // An emptied strip goes at the settling: the control's widget may still be in it.
  c.strip_->touched = true;
  removeMember(c);
  unlink(c);
  c.strip_ = nullptr;
  refocus_.erase(std::remove(refocus_.begin(), refocus_.end(), &c), refocus_.end());
  schedule();
}

QWidget* StripSet::hostOf(const Control& c) const {
  return c.strip_ ? c.strip_->widget : container_.clientWidget();
}

void StripSet::placeWidget(Control& c) {
  Strip* s = c.strip_;
  if (!s || !c.widget_) return;
  if (c.widget_->parentWidget() != s->widget) c.widget_->setParent(s->widget);
  const auto it = std::find(s->members.begin(), s->members.end(), &c);
  if (it != s->members.end() && it + 1 != s->members.end())
    c.widget_->stackUnder((*(it + 1))->widget_);
  else
    c.widget_->raise();
  changed(c);
}

void StripSet::changed(Control& c) {
  if (c.strip_) c.strip_->touched = true;
  schedule();
}

void StripSet::shown() {
  if (deferred_ > 0) nearChanged_ = true;
  if (pending_ || deferred_ > 0) schedule();
}

void StripSet::viewChanged() {
  if (deferred_ == 0) return;
  nearChanged_ = true;
  schedule();
}

void StripSet::focusMoved() { viewChanged(); }

void StripSet::deferredChanged(Control& c) {
  nearChanged_ = true;
  changed(c);
}

void StripSet::schedule() {
  pending_ = true;
  if (queued_) return;
  queued_ = true;
  waiting().push_back(this);
  Settler* s = settler();
  if (s && !s->posted) {
    s->posted = true;
    // Ahead of the paint (posted at a low priority) and of everything else waiting.
    QCoreApplication::postEvent(s, new QEvent(kSettle), Qt::HighEventPriority);
  }
}

void StripSet::bringToFront(Control& c) {
  unlink(c);
  c.zSeq_ = ++highest_;
  linkFront(c);
  if (Strip* s = c.strip_) {
    removeMember(c);
    s->members.push_back(&c);
  }
  if (c.widget_) c.widget_->raise();
}

void StripSet::sendToBack(Control& c) {
  unlink(c);
  c.zSeq_ = --lowest_;
  c.zAbove_ = back_;
  c.zBelow_ = nullptr;
  if (back_) back_->zBelow_ = &c;
  back_ = &c;
  if (!front_) front_ = &c;
  if (Strip* s = c.strip_) {
    removeMember(c);
    s->members.insert(s->members.begin(), &c);
  }
  if (c.widget_) c.widget_->lower();
}

int StripSet::depth(const Control& c) const {
  int d = 0;
  for (const Control* k = front_; k; k = k->zBelow_, ++d)
    if (k == &c) return d;
  return -1;
}

void StripSet::linkFront(Control& c) {
  c.zBelow_ = front_;
  c.zAbove_ = nullptr;
  if (front_) front_->zAbove_ = &c;
  front_ = &c;
  if (!back_) back_ = &c;
}

void StripSet::unlink(Control& c) {
  if (c.zBelow_) c.zBelow_->zAbove_ = c.zAbove_;
  if (c.zAbove_) c.zAbove_->zBelow_ = c.zBelow_;
  if (back_ == &c) back_ = c.zAbove_;
  if (front_ == &c) front_ = c.zBelow_;
  c.zBelow_ = c.zAbove_ = nullptr;
}

Strip* StripSet::newStrip() {
  auto s = std::make_unique<Strip>();
  s->widget = new StripWidget(container_.clientWidget());
  // Hidden until the first settling: what is shown in it meanwhile appears with it, at once.
  s->widget->hide();
  s->widget->setGeometry(0, 0, kStripWidth, 0);
  strips_.push_back(std::move(s));
  return strips_.back().get();
}

void StripSet::deleteStrip(Strip* s) {
  if (nursery_ == s) nursery_ = nullptr;
  delete s->widget;
  strips_.erase(std::find_if(strips_.begin(), strips_.end(), [s](const auto& p) { return p.get() == s; }));
}

void StripSet::insertMember(Strip& s, Control& c) {
  const auto it = std::upper_bound(s.members.begin(), s.members.end(), c.zSeq_,
                                   [](qint64 seq, const Control* k) { return seq < k->zSeq_; });
  const auto at = s.members.insert(it, &c);
  c.strip_ = &s;
  if (!c.widget_) return;
  if (at + 1 != s.members.end() && (*(at + 1))->widget_)
    c.widget_->stackUnder((*(at + 1))->widget_);
  else
    c.widget_->raise();
}

void StripSet::removeMember(Control& c) {
  auto& m = c.strip_->members;
  m.erase(std::find(m.begin(), m.end(), &c));
}

void StripSet::reparent(Control& c, Strip& s) {
  QWidget* w = c.widget_;
  if (!w) return;
  // Moving a widget hides it, and Qt would hand its focus to the next control in the window,
  // raising that control's events: the focus is taken away quietly and given back once the
  // widget is shown again, at the settling.
  if (QWidget* f = QApplication::focusWidget(); f && (f == w || w->isAncestorOf(f))) {
    refocus_.push_back(&c);
    f->clearFocus();
  }
  w->setParent(s.widget);
}

void StripSet::moveTo(Control& c, Strip& s) {
  c.strip_->touched = true;
  s.touched = true;
  removeMember(c);
  reparent(c, s);
  insertMember(s, c);
}

// ---- Settling ---------------------------------------------------------------------------------

void StripSet::settle() {
  queued_ = false;
  // Called again from code that showing a widget runs: the settling under way goes on, and the
  // changes made meanwhile are settled after it.
  if (!pending_ || settling_) return;
  QWidget* client = container_.clientWidget();
  if (!client || !client->isVisible()) return;  // settled when shown (ShowWatch)
  pending_ = false;
  settling_ = true;
  if (deferred_ > 0 && std::exchange(nearChanged_, false)) {
    realizeNearView();
    pending_ = false;  // what the new widgets asked for is done by the arrangement below
  }
  arrange();
  settling_ = false;
  if (pending_) schedule();
}

void StripSet::realizeNearView() {
  QWidget* client = container_.clientWidget();
  // The part of the container on screen, in its own pixels: its rectangle cut by every widget up
  // to its window.
  QRect view = client->rect();
  QPoint offset;
  QWidget* w = client;
  while (!w->isWindow() && w->parentWidget()) {
    offset += w->pos();
    w = w->parentWidget();
    view &= w->rect().translated(-offset);
  }
  // A window's height above and below: a page scrolled by a screen, or Tab into the next lines,
  // finds their widgets made.
  const int margin = std::max(w->height(), 200);
  std::vector<QRect> near;
  if (!view.isEmpty()) near.push_back(view.adjusted(0, -margin, 0, margin));
  if (const Control* f = Control::fromWidget(QApplication::focusWidget()); f && f->container_ == &container_)
    near.push_back(f->pixelRect().adjusted(0, -margin, 0, margin));
  if (near.empty()) return;
  for (Control* c = back_; c && deferred_ > 0;) {
    Control* next = c->zAbove_;  // made, a control stays in place in the stacking order
    if (c->deferred_ && c->visible_) {
      const QRect r = c->pixelRect();
      for (const QRect& n : near)
        if (r.top() <= n.bottom() && r.bottom() >= n.top()) {
          c->realize();
          break;
        }
    }
    c = next;
  }
}

void StripSet::arrange() {
  // The visible controls and the rows of pixels they cover, top to bottom.
  struct Item {
    int top, bottom;
    Control* c;
  };
  std::vector<Item> items;
  for (Control* c = back_; c; c = c->zAbove_) {
    if (!c->visible_ || !c->widget_) continue;
    const QRect r = c->pixelRect();
    items.push_back({r.top(), r.top() + std::max(1, r.height()), c});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.top != b.top ? a.top < b.top : a.bottom < b.bottom;
  });

  // Runs of controls whose rows overlap (they must share a strip), each with the strip that holds
  // most of it.
  struct Run {
    size_t begin, end;
    int top, bottom;
    Strip* home;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!runs.empty() && items[i].top < runs.back().bottom) {
      runs.back().end = i + 1;
      runs.back().bottom = std::max(runs.back().bottom, items[i].bottom);
    } else {
      runs.push_back({i, i + 1, items[i].top, items[i].bottom, nullptr});
    }
  }
  std::vector<std::pair<Strip*, int>> votes;
  for (Run& r : runs) {
    votes.clear();
    for (size_t i = r.begin; i < r.end; ++i) {
      Strip* s = items[i].c->strip_;
      auto v = std::find_if(votes.begin(), votes.end(), [s](const auto& p) { return p.first == s; });
      if (v == votes.end())
        votes.emplace_back(s, 1);
      else
        ++v->second;
    }
    r.home = std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
             })->first;
  }

  // Bands of consecutive runs, one strip each. A run stays in the strip that holds it while that
  // strip's band goes on; a run between two runs of one strip joins them; small neighbours join.
  struct Band {
    size_t begin, end;  // items
    int top, bottom;
    Strip* strip;
  };
  std::vector<Band> bands;
  for (auto& s : strips_) s->group = -1;
  for (size_t k = 0; k < runs.size(); ++k) {
    const Run& r = runs[k];
    if (!bands.empty()) {
      Band& b = bands.back();
      const int together = static_cast<int>(r.end - b.begin);
      const bool between = b.strip && k + 1 < runs.size() && runs[k + 1].home == b.strip;
      if (together <= kStripMost && (r.home == b.strip || between || together <= kStripJoin)) {
        b.end = r.end;
        b.bottom = std::max(b.bottom, r.bottom);
        continue;
      }
    }
    Strip* s = r.home && r.home->group < 0 ? r.home : nullptr;
    if (s) s->group = static_cast<int>(bands.size());
    bands.push_back({r.begin, r.end, r.top, r.bottom, s});
  }

  // Each band into its strip; strips left with hidden controls only keep no rows.
  std::vector<Strip*> fresh;
  for (Band& b : bands) {
    if (!b.strip) {
      b.strip = newStrip();
      b.strip->group = 0;
    }
    Strip& s = *b.strip;
    s.top = b.top;
    s.height = b.bottom - b.top;
    for (size_t i = b.begin; i < b.end; ++i)
      if (items[i].c->strip_ != &s) moveTo(*items[i].c, s);
  }
  for (size_t i = 0; i < strips_.size();) {
    Strip* s = strips_[i].get();
    if (s->members.empty()) {
      deleteStrip(s);
      continue;
    }
    if (s->group < 0) s->height = 0;
    ++i;
  }

  // Places: the strips in the container, the controls in their strips; then what waits is shown.
  for (auto& sp : strips_) {
    Strip& s = *sp;
    const QRect band(0, s.top, kStripWidth, s.height);
    if (s.widget->geometry() != band) {
      s.widget->setGeometry(band);
      s.touched = true;
    }
    if (std::exchange(s.touched, false)) place(s);
    if (s.widget->isHidden()) fresh.push_back(&s);
  }
  for (Strip* s : fresh) s->widget->show();
  for (Control* c : std::exchange(refocus_, {})) {
    if (!c->widget_ || !c->widget_->isVisible()) continue;
    Control::Sync sync(c);
    c->widget_->setFocus(Qt::OtherFocusReason);
  }
}

void StripSet::place(Strip& s) {
  for (Control* c : s.members) {
    if (!c->widget_) continue;
    const QRect r = c->pixelRect().translated(0, -s.top);
    if (c->widget_->geometry() != r) c->widget_->setGeometry(r);
  }
  for (Control* c : s.members)
    if (c->visible_ && c->widget_ && c->widget_->isHidden()) c->widget_->show();
}

}  // namespace detail
}  // namespace ui
