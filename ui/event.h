// Events of controls and windows: synchronous handlers that a window connects with a lambda.
//
// A control declares its events as `ui::Event<Args...>` members named as the events are named
// (Click, Change, KeyPress …). A window connects one by assigning a callable:
//
//   cmdOK.Click = [this] { cmdOK_Click(); };
//   txtD.Change = [this](int Index) { txtD_Change(Index); };   // a control array: index first
//
// A handler that takes the index as its first argument is an "indexed" handler; the elements of a
// control array forward their events to the handlers of the array with their own index. Raising an
// event calls the handler at once, on the caller's thread, before the raising call returns.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

namespace detail {
// How many event handlers (and window procedures such as Form_Load) are running, nested. Windows
// unloaded while a handler runs are destroyed only once this count is back to zero.
int handlerDepth();
// True while the toolkit tears a control or window down: events are then not raised.
bool eventsSuppressed();
// Counts one running handler for its lifetime.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Plain = std::function<void(Args...)>;
  using Indexed = std::function<void(int, Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Connects a handler: f(Args...) or, for control arrays, f(int Index, Args...).
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Event> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
  Event& operator=(F&& f) {
    if constexpr (std::is_invocable_v<std::decay_t<F>&, int, Args...>) {
      indexed_ = std::forward<F>(f);
      plain_ = nullptr;
    } else {
      static_assert(std::is_invocable_v<std::decay_t<F>&, Args...>,
                    "an event handler takes the event's arguments, optionally after an int Index");
      plain_ = std::forward<F>(f);
      indexed_ = nullptr;
    }
    return *this;
  }
  // Disconnects the handler.
  Event& operator=(std::nullptr_t) {
    plain_ = nullptr;
    indexed_ = nullptr;
    return *this;
  }

  // True when raising the event reaches a handler.
  bool connected() const { return plain_ || indexed_ || (forward_ && forward_->connected()); }
  explicit operator bool() const { return connected(); }

  // Raises the event: runs the handler, if any, before returning.
  void raise(Args... args) const {
    if (detail::eventsSuppressed()) return;
    detail::HandlerScope scope;
    if (plain_)
      plain_(args...);
    else if (indexed_)
      indexed_(index_, args...);
    else if (forward_)
      forward_->raiseFor(index_, args...);
  }

  // Makes this event (of element `index` of a control array) forward to the array's event when no
  // handler of its own is connected.
  void link(const Event& arrayEvent, int index) {
    forward_ = &arrayEvent;
    index_ = index;
  }

 private:
  void raiseFor(int index, Args... args) const {
    if (indexed_)
      indexed_(index, args...);
    else if (plain_)
      plain_(args...);
  }

  Plain plain_;
  Indexed indexed_;
  const Event* forward_ = nullptr;
  int index_ = -1;
};

// Mouse buttons and shift state, as the events pass them.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The events every visible control has. Mouse positions are in twips from the control's
// top-left corner; KeyCode and KeyAscii may be changed (or set to 0 to drop the key) by the
// handler.
struct CommonEvents {
  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int&, int> KeyDown;  // KeyCode, Shift
  Event<int&, int> KeyUp;    // KeyCode, Shift
  Event<int&> KeyPress;      // KeyAscii (Windows-1252 code of the character)
  Event<int, int, double, double> MouseDown;  // Button, Shift, X, Y
  Event<int, int, double, double> MouseUp;
  Event<int, int, double, double> MouseMove;

  void link(CommonEvents& a, int i) {
    Click.link(a.Click, i);
    DblClick.link(a.DblClick, i);
    GotFocus.link(a.GotFocus, i);
    LostFocus.link(a.LostFocus, i);
    KeyDown.link(a.KeyDown, i);
    KeyUp.link(a.KeyUp, i);
    KeyPress.link(a.KeyPress, i);
    MouseDown.link(a.MouseDown, i);
    MouseUp.link(a.MouseUp, i);
    MouseMove.link(a.MouseMove, i);
  }
};

// Events of controls that have a Change event besides the common ones (text box, label, picture
// box, combo box, scroll bars).
struct ChangeEvents : CommonEvents {
  Event<> Change;
  void link(ChangeEvents& a, int i) {
    CommonEvents::link(a, i);
    Change.link(a.Change, i);
  }
};

}  // namespace ui
