// Strips: how a frame or picture box that holds many controls (the page of a long document: a
// dozen controls a line) shows them. Before Qt paints a widget it walks every sibling stacked
// above it, and to find the widget under the mouse it walks the siblings from the front: with
// thousands of controls side by side in one container, both grow with the number of controls,
// and a repaint after adding many of them with its square. Once a container holds more than a
// few dozen controls, their widgets are kept in strips instead: transparent widgets across the
// container, each holding the controls of one band of rows, a bounded number of them, with no two
// strips sharing a row of pixels. Controls that overlap always share a strip, stacked there in the
// order of the container, so the screen and the mouse see exactly what one flat container shows.
//
// The strips are a matter of the screen only: a control's place stays relative to its container,
// its container stays the frame or picture box, and the program never sees a strip. Changes of
// place and visibility are gathered and the strips are rearranged once, before the next paint
// (SettleStrips), which also shows the controls shown since: a new strip waits hidden until then,
// so that controls appearing in bulk appear with it in one step.
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace ui {

class Container;
class Control;

namespace detail {

// Above this many controls a frame or picture box keeps its controls in strips (64). A frame
// or picture box takes the count in force when it is made: tests make some with another count, to
// compare with containers that keep their widgets side by side.
int stripsFrom();
void setStripsFrom(int count);
// A strip is filled with new controls up to this many; rearranging keeps strips of at most
// kStripMost visible controls unless more overlap one another.
constexpr int kStripControls = 240;
constexpr int kStripMost = 2 * kStripControls;
// Neighbouring strips smaller than this together are joined.
constexpr int kStripJoin = kStripControls / 4;

struct Strip;

class StripSet {
 public:
  // Takes the controls of the container (those with a widget) into one strip.
  explicit StripSet(Container& container);
  ~StripSet();
  StripSet(const StripSet&) = delete;
  StripSet& operator=(const StripSet&) = delete;

  // A control made in the container: it goes in front of all others, into the strip new controls
  // are made in (hostOf), before its widget exists.
  void add(Control& c);
  // A control leaving the container or destroyed.
  void remove(Control& c);
  // The widget a control's widget is a child of.
  QWidget* hostOf(const Control& c) const;
  // A widget made for the control after add (or made anew): put in its place in its strip.
  void placeWidget(Control& c);
  // The control's place, size or visibility changed: rearranged at the next settling.
  void changed(Control& c);
  // The container came on screen: what waited for it is settled now.
  void shown();
  // ZOrder and zDepth for the controls of the container.
  void bringToFront(Control& c);
  void sendToBack(Control& c);
  int depth(const Control& c) const;

  // Controls whose widget is put off (Control::deferWidget) joining or leaving the container, or
  // made. While there are any, the settling makes the widgets of those near the part of the
  // container on screen or near the control with the focus, and a move or resize of the container
  // or of its window, or a move of the focus into it, asks for a settling.
  void deferredAdded() { ++deferred_; }
  void deferredRemoved() { --deferred_; }
  // A control with its widget put off moved, grew or was shown: it may have come near the screen.
  void deferredChanged(Control& c);
  void focusMoved();
  void viewChanged();

  // Rearranges the strips and shows what waits to be shown. A container off screen (hidden, or
  // on a window not shown) is settled when it comes on screen: nothing of it is painted or under
  // the mouse meanwhile, and a document read into a hidden page is settled once, not at every
  // event pass of the reading.
  void settle();

 private:
  void schedule();
  void realizeNearView();
  void arrange();
  void place(Strip& s);
  Strip* newStrip();
  void deleteStrip(Strip* s);
  void reparent(Control& c, Strip& s);
  void moveTo(Control& c, Strip& s);
  void insertMember(Strip& s, Control& c);
  void removeMember(Control& c);
  void unlink(Control& c);
  void linkFront(Control& c);

  Container& container_;
  std::vector<std::unique_ptr<Strip>> strips_;
  Strip* nursery_ = nullptr;  // where new controls are made
  Control* back_ = nullptr;   // the stacking order of the container, back to front
  Control* front_ = nullptr;
  std::vector<Control*> refocus_;  // to be given the focus back once shown again
  std::unique_ptr<QObject> showWatch_;
  int deferred_ = 0;  // controls with their widget put off
  // Something that decides which of them are near the screen changed since the last settling:
  // only then are they looked through (a keystroke that shows the pick list changes nothing of it).
  bool nearChanged_ = true;
  qint64 lowest_ = 0;
  qint64 highest_ = 0;
  bool pending_ = false;
  bool queued_ = false;
  bool settling_ = false;
};

// Settles every container with changes waiting (done by itself before the next paint; a control
// taking the focus calls it so that its widget is on screen first).
void SettleStrips();

}  // namespace detail
}  // namespace ui
