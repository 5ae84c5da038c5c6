// Idle means idle: with the main window loaded and waiting for the user, none of its timers
// counts. The number control's key poll counts only while its list is open or its arrow has the
// focus, and stops as soon as neither holds; a key typed in the open list still acts at the poll.
// What the window makes ready for the user's first keys waits until it has painted once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QMenuBar>
#include <QWidget>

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

// The main window keeps its top-level menus for popups, all hidden: it makes no menu bar (whose
// making loads the picture readers of the system for its overflow button's icon).
TEST_F(Repos, TheMainWindowMakesNoMenuBar) {
  ASSERT_TRUE(m->widget()->isVisible());
  EXPECT_EQ(m->widget()->findChild<QMenuBar*>(), nullptr);
}

// The order of the paints a start makes: the main window's first, and a pick list drawn while
// hidden (what is made ready for the first keystroke); then what of the window is painted again.
class Peintures : public QObject {
 public:
  int n = 0, fenetre = 0, liste = 0;
  QStringList apres;  // the window's controls painted after the pick list was made ready
  // The box with the keyboard blinks its caret (and what holds it may be painted with it).
  static bool Clignote(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (w == f || w->isAncestorOf(f));
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    ++n;
    if (!fenetre && w->isWindow() && w->objectName() == QLatin1String("frmMain")) fenetre = n;
    if (!liste && !w->isVisible() && qobject_cast<QListView*>(w)) liste = n;
    else if (liste && w->isVisible() && w->window()->objectName() == QLatin1String("frmMain") &&
             !Clignote(w))
      apres << w->objectName() + QLatin1Char(':') + QString::fromLatin1(w->metaObject()->className());
    return false;
  }
};

class PremierePeinture : public linestest::LinesTest {
 protected:
  void SetUp() override {
    qApp->installEventFilter(&peintures);
    linestest::LinesTest::SetUp();
  }
  void TearDown() override {
    qApp->removeEventFilter(&peintures);
    linestest::LinesTest::TearDown();
  }
  Peintures peintures;
};

TEST_F(PremierePeinture, ThePickListIsMadeReadyAfterTheWindowHasPainted) {
  QElapsedTimer t;
  t.start();
  while ((!peintures.fenetre || !peintures.liste) && t.elapsed() < 5000) ui::DoEvents();
  ASSERT_GT(peintures.fenetre, 0) << "the main window never painted";
  ASSERT_GT(peintures.liste, 0) << "the pick list was never made ready";
  EXPECT_GT(peintures.liste, peintures.fenetre);
}

// Making the pick list ready changes nothing on the screen: the window, once painted, is not
// painted again for it (a start would seem to end only after that late paint).
TEST_F(PremierePeinture, MakingThePickListReadyRepaintsNothing) {
  QElapsedTimer t;
  t.start();
  while (!peintures.liste && t.elapsed() < 5000) ui::DoEvents();
  ASSERT_GT(peintures.liste, 0) << "the pick list was never made ready";
  t.restart();
  while (t.elapsed() < 300) ui::DoEvents();
  EXPECT_TRUE(peintures.apres.isEmpty()) << peintures.apres.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
