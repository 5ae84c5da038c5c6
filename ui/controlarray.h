// Control arrays: elements of one kind sharing a name and their event handlers, addressed by
// index (`txtD[i]`). Elements created with the window (the design elements) stay for its whole
// life; Load(i) creates element i as a copy of the lowest element (font, colours, alignment,
// tooltip, size, container …) but hidden, as the original does; Unload(i) removes it.
//
// The array's events take the element's index first:
//   txtD.Change = [this](int Index) { txtD_Change(Index); };
#pragma once

#include <QString>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

#include "ui/control.h"

namespace ui {

template <class T>
class ControlArray : public T::Events {
 public:
  // Design elements 0 … designCount − 1, in parent (a window, frame, picture box or menu).
  template <class P>
  explicit ControlArray(P&& parent, int designCount = 1) {
    setFactory(std::forward<P>(parent));
    for (int i = 0; i < designCount; ++i) create(i, true);
  }
  // Design elements with the given indices.
  template <class P>
  ControlArray(P&& parent, std::initializer_list<int> designIndices) {
    setFactory(std::forward<P>(parent));
    for (int i : designIndices) create(i, true);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;
  ~ControlArray() {
    // Elements go before the events they forward to, the highest first.
    while (!slots_.empty()) slots_.pop_back();
    dead_.clear();
  }

  // Element i; RuntimeError 340 when it does not exist.
  T& operator[](int i) { return *find(i); }
  const T& operator[](int i) const { return *find(i); }
  bool exists(int i) const { return slot(i) != nullptr; }

  // Creates element i as a copy of the lowest element, hidden. Loading an element that exists
  // changes nothing and returns it. RuntimeError 340 for a negative index.
  T& Load(int i) {
    buryDead();
    if (T* e = slot(i)) return *e;
    if (i < 0) throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(i));
    return create(i, false, count_ > 0 ? slot(LBound()) : nullptr);
  }
  // Removes a loaded element; design elements and missing ones are left (false).
  bool Unload(int i) {
    buryDead();
    if (!slot(i) || isDesign(i)) return false;
    std::unique_ptr<T> dead = std::move(slots_[static_cast<size_t>(i)]);
    --count_;
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    if (detail::handlerDepth() > 0) {
      // Its own handler may be running: it disappears now and is destroyed once the handlers
      // have returned (the array may be gone by then: the token tells).
      hideDead(*dead);
      if (dead_.empty()) {
        detail::destroyLater([this, vivant = std::weak_ptr<int>(vivant_)] {
          if (!vivant.expired()) buryDead();
        });
      }
      dead_.push_back(std::move(dead));
    }
    return true;
  }

  int LBound() const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) return static_cast<int>(i);
    return 0;
  }
  // The highest index (-1 when empty).
  int UBound() const { return static_cast<int>(slots_.size()) - 1; }
  int Count() const { return count_; }
  std::vector<int> indices() const {
    std::vector<int> out;
    out.reserve(static_cast<size_t>(count_));
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) out.push_back(static_cast<int>(i));
    return out;
  }

  // Names every element ("txtD"); interface texts use "txtD(3)".
  void setName(const QString& name) {
    name_ = name;
    for (T& e : *this) e.setName(name);
  }
  const QString& name() const { return name_; }

  // Iteration over the elements in index order.
  class iterator {
   public:
    using Slots = std::vector<std::unique_ptr<T>>;
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator(Slots* all, size_t i) : slots_(all), i_(i) { skipHoles(); }
    T& operator*() const { return *(*slots_)[i_]; }
    T* operator->() const { return (*slots_)[i_].get(); }
    iterator& operator++() {
      ++i_;
      skipHoles();
      return *this;
    }
    // Past the last slot is the end, also when elements were unloaded during the iteration.
    bool operator==(const iterator& o) const { return pos() == o.pos(); }
    bool operator!=(const iterator& o) const { return pos() != o.pos(); }

   private:
    size_t pos() const { return std::min(i_, slots_->size()); }
    void skipHoles() {
      while (i_ < slots_->size() && !(*slots_)[i_]) ++i_;
    }
    Slots* slots_;
    size_t i_;
  };
  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }

 private:
  template <class P>
  void setFactory(P&& parent) {
    auto p = toPointer(parent);
    make_ = [p]() { return std::make_unique<T>(p); };
  }
  template <class P>
  static auto toPointer(P& p) {
    if constexpr (std::is_pointer_v<std::decay_t<P>>)
      return p;
    else
      return &p;
  }
  // Element i, or null.
  T* slot(int i) const {
    return i >= 0 && static_cast<size_t>(i) < slots_.size() ? slots_[static_cast<size_t>(i)].get()
                                                             : nullptr;
  }
  T* find(int i) const {
    if (T* e = slot(i)) return e;
    throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(i));
  }
  bool isDesign(int i) const { return design_.count(i) != 0; }
  T& create(int i, bool design, T* proto = nullptr) {
    std::unique_ptr<T> e;
    if constexpr (std::is_base_of_v<Control, T>) {
      if (!design) {
        // A loaded element is made hidden and of the prototype's state: its widget is made once
        // and never shown before the program shows it.
        detail::LoadScope scope(proto);
        e = make_();
      }
    }
    if (!e) e = make_();
    T& ref = *e;
    ref.setArrayIndex(this, i);
    if (!name_.isEmpty()) ref.setName(name_);
    if (proto) ref.copyFrom(*proto);
    static_cast<typename T::Events&>(ref).link(static_cast<typename T::Events&>(*this), i);
    if (static_cast<size_t>(i) >= slots_.size()) slots_.resize(static_cast<size_t>(i) + 1);
    slots_[static_cast<size_t>(i)] = std::move(e);
    ++count_;
    if (design) design_.insert(i);
    return ref;
  }
  // Elements unloaded while a handler ran are destroyed once no handler runs any more, or at the
  // next Load or Unload made outside any handler, or with the array.
  void buryDead() {
    if (!dead_.empty() && detail::handlerDepth() == 0) dead_.clear();
  }
  // An element unloaded from inside a handler disappears at once and is destroyed later.
  static void hideDead(T& e) {
    if constexpr (requires { e.setVisible(false); })
      e.setVisible(false);
    else if constexpr (requires { e.setEnabled(false); })
      e.setEnabled(false);
  }

  std::function<std::unique_ptr<T>()> make_;
  // Slot i holds element i, or null; the last slot is never null.
  std::vector<std::unique_ptr<T>> slots_;
  int count_ = 0;
  std::vector<std::unique_ptr<T>> dead_;
  // Lives as long as the array: a destruction scheduled for later checks it first.
  std::shared_ptr<int> vivant_ = std::make_shared<int>(0);
  std::set<int> design_;
  QString name_;
};

}  // namespace ui
