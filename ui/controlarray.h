// Control arrays: elements of one kind sharing a name and their event handlers, addressed by
// index (`txtD[i]`). Elements created with the window (the design elements) stay for its whole
// life; Load(i) creates element i as a copy of the lowest element (font, colours, alignment,
// tooltip, size, container …) but hidden, as the original does; Unload(i) removes it.
//
// The array's events take the element's index first:
//   txtD.Change = [this](int Index) { txtD_Change(Index); };
#pragma once

#include <QString>

#include <iterator>
#include <map>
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
    // Elements go before the events they forward to.
    items_.clear();
    dead_.clear();
  }

  // Element i; RuntimeError 340 when it does not exist.
  T& operator[](int i) { return *find(i); }
  const T& operator[](int i) const { return *find(i); }
  bool exists(int i) const { return items_.count(i) != 0; }

  // Creates element i as a copy of the lowest element, hidden. Loading an element that exists
  // changes nothing and returns it.
  T& Load(int i) {
    buryDead();
    if (auto it = items_.find(i); it != items_.end()) return *it->second;
    T* proto = items_.empty() ? nullptr : items_.begin()->second.get();
    T& e = create(i, false, proto);
    return e;
  }
  // Removes a loaded element; design elements and missing ones are left (false).
  bool Unload(int i) {
    buryDead();
    auto it = items_.find(i);
    if (it == items_.end() || design_.count(i)) return false;
    std::unique_ptr<T> dead = std::move(it->second);
    items_.erase(it);
    if (detail::handlerDepth() > 0) {
      // Its own handler may be running: it disappears now and is destroyed later.
      hideDead(*dead);
      dead_.push_back(std::move(dead));
    }
    return true;
  }

  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  // The highest index (-1 when empty).
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<int> indices() const {
    std::vector<int> out;
    for (const auto& [i, e] : items_) out.push_back(i);
    return out;
  }

  // Names every element ("txtD"); interface texts use "txtD(3)".
  void setName(const QString& name) {
    name_ = name;
    for (auto& [i, e] : items_) e->setName(name);
  }
  const QString& name() const { return name_; }

  // Iteration over the elements in index order.
  class iterator {
   public:
    using Base = typename std::map<int, std::unique_ptr<T>>::iterator;
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    explicit iterator(Base b) : b_(b) {}
    T& operator*() const { return *b_->second; }
    T* operator->() const { return b_->second.get(); }
    iterator& operator++() {
      ++b_;
      return *this;
    }
    bool operator==(const iterator& o) const { return b_ == o.b_; }
    bool operator!=(const iterator& o) const { return b_ != o.b_; }

   private:
    Base b_;
  };
  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }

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
  T* find(int i) const {
    auto it = items_.find(i);
    if (it == items_.end())
      throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(i));
    return it->second.get();
  }
  T& create(int i, bool design, T* proto = nullptr) {
    std::unique_ptr<T> e = make_();
    T& ref = *e;
    ref.setArrayIndex(this, i);
    if (!name_.isEmpty()) ref.setName(name_);
    if (proto) ref.copyFrom(*proto);
    static_cast<typename T::Events&>(ref).link(static_cast<typename T::Events&>(*this), i);
    items_[i] = std::move(e);
    if (design) design_.insert(i);
    return ref;
  }
  // Elements unloaded while a handler ran are destroyed at the next Load or Unload made outside
  // any handler, or with the array.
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
  std::map<int, std::unique_ptr<T>> items_;
  std::vector<std::unique_ptr<T>> dead_;
  std::set<int> design_;
  QString name_;
};

}  // namespace ui
