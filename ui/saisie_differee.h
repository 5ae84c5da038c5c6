// Input kept for later while a command rebuilds the window it is aimed at (a document being
// opened, its page hidden and its lines placed while the command lets events run): while a
// SaisieDifferee lives, the user's keys, clicks, wheel turns, shortcuts and window closes wait in
// a queue, under the busy pointer, instead of reaching a box that is about to be replaced. Once the
// command has returned and the events that it left run, they are given back in the order they
// came, to the windows as they then are: a click lands on what is at its place then and gives it
// the focus, a key goes to the box that has the focus then. Nothing typed is lost, and nothing
// reaches the window half built.
//
// A window opened modal meanwhile (a box the command shows) is the user's as usual: its input is
// not held, the pointer over it is the normal one, and what waits is given back once it is
// closed. Holds may nest; the queue is given back when the outermost ends.
#pragma once

namespace ui {

class SaisieDifferee {
 public:
  SaisieDifferee();
  ~SaisieDifferee();
  SaisieDifferee(const SaisieDifferee&) = delete;
  SaisieDifferee& operator=(const SaisieDifferee&) = delete;

 private:
  bool tenue_ = false;  // this hold counts (an application with windows)
};

}  // namespace ui
