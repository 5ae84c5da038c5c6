// Idle means idle: with the main window loaded and waiting for the user, none of its timers
// counts. The number control's key poll counts only while its list is open or its arrow has the
// focus, and stops as soon as neither holds; a key typed in the open list still acts at the poll.
#include <gtest/gtest.h>

#include "tests/editor/lines_env.h"

namespace {

class Repos : public linestest::LinesTest {};

TEST_F(Repos, NoTimerCountsWhileTheWindowWaits) {
  ucNFact& n = m->ucNFact1;
  EXPECT_FALSE(n.TimerKeys.running());
  EXPECT_FALSE(m->timerOrtho.running());

  // The list opened by a click, a key acting at the poll, the list closed by the choice.
  n.lblCombo.Click.raise();
  ASSERT_TRUE(n.listeOuverte());
  EXPECT_TRUE(n.TimerKeys.running());
  int bas = ui::vbKeyDown;
  n.cmdColSup.KeyDown.raise(bas, 0);
  n.TimerKeys.fire();
  EXPECT_TRUE(n.surligne(1) || n.surligne(2));
  int entree = ui::vbKeyReturn;
  n.cmdColSup.KeyDown.raise(entree, 0);
  n.TimerKeys.fire();
  EXPECT_FALSE(n.listeOuverte());
  EXPECT_EQ(n.TimerKeys.running(), n.cmdColSup.hasFocus());

  // The arrow's focus alone keeps it counting; the focus elsewhere stops it.
  ASSERT_TRUE(n.cmdColSup.SetFocus());
  EXPECT_TRUE(n.TimerKeys.running());
  ASSERT_TRUE(m->txtD[0].SetFocus());
  EXPECT_FALSE(n.TimerKeys.running());

  // The list closed by a second click, and a control disabled with its list open.
  n.lblCombo.Click.raise();
  EXPECT_TRUE(n.TimerKeys.running());
  n.lblCombo.Click.raise();
  EXPECT_FALSE(n.TimerKeys.running());
  n.lblCombo.Click.raise();
  n.setEnabled(false);
  EXPECT_FALSE(n.listeOuverte());
  EXPECT_FALSE(n.TimerKeys.running());
  n.setEnabled(true);
}

}  // namespace
