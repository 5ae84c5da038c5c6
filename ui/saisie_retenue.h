// Input held back while a click handler works with its window painting (a copy and its progress
// bar): while a SaisieRetenue lives, the user's keys, clicks, wheel and context menus reach only
// the widget it leaves open (a stop button, and what it holds), and no window closes.
//
// No box may open meanwhile: it could not be answered. A handler shows its messages once the hold
// has ended, and the tests' scripted dialogs fail a box asked for while input is held back. Should
// one open all the same (an event of another window run while the window paints), the window
// opened modal over those of the hold's start takes its input and closes as usual, so that the
// program never waits on a box nobody can close.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {

class SaisieRetenue : public QObject {
 public:
  // Holds input back until the object goes away; Ouvert (may be null) keeps its input.
  explicit SaisieRetenue(QWidget* Ouvert = nullptr);
  ~SaisieRetenue() override;
  SaisieRetenue(const SaisieRetenue&) = delete;
  SaisieRetenue& operator=(const SaisieRetenue&) = delete;

  // True while input is held back.
  static bool Active();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> ouvert_;
  QPointer<QWidget> modale_;  // the modal window at the hold's start
};

}  // namespace ui
