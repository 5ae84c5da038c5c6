// Windows and their program-wide instances, modal windows driven by a test, activation, twips
// geometry, control arrays, the program's event loop.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

#include "platform/remise.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/ui/uitest.h"

namespace {

using uitest::Recorder;

// A window that counts its life-cycle events program-wide.
struct Log {
  static QStringList& events() {
    static QStringList e;
    return e;
  }
};

struct FrmSample : ui::Form {
  ui::TextBox txtNom{this};
  ui::CommandButton cmdOk{this};
  int loads = 0;
  int cancelUnload = 0;
  FrmSample() : ui::Form(QStringLiteral("frmSample")) {
    cmdOk.Click = [this] { cmdOk_Click(); };
  }
  void Form_Load() override {
    ++loads;
    txtNom.setText("nouveau");
    Log::events() << "Load";
  }
  void Form_Activate() override { Log::events() << "Activate sample"; }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    Log::events() << QStringLiteral("QueryUnload %1").arg(UnloadMode);
    Cancel = cancelUnload;
  }
  void Form_Unload(int&) override { Log::events() << "Unload"; }
  void cmdOk_Click() {
    if (txtNom.text().isEmpty()) {
      ui::MsgBox("Le nom est vide", ui::vbExclamation);
      return;
    }
    Unload();
  }
};

ui::FormRef<FrmSample> frmSample;

struct FrmHost : ui::Form {
  FrmHost() : ui::Form(QStringLiteral("frmHost")) {}
  void Form_Activate() override { Log::events() << "Activate host"; }
  void Form_Deactivate() override { Log::events() << "Deactivate host"; }
};

class Forms : public ::testing::Test {
 protected:
  void SetUp() override { Log::events().clear(); }
  void TearDown() override {
    frmSample.reset();
    ui::DoEvents();
  }
  uitest::Dialogs dlg;
};

// A window in front that asks to leave the front while it closes: the change waits for the
// outcome, and a closing cancelled keeps the window, out of the front, without hiding it.
TEST_F(Forms, LeavingTheFrontWhileClosingWaitsForTheOutcome) {
  struct Devant : ui::Form {
    int cancel = 1;
    int montre = 0;
    Devant() : ui::Form(QStringLiteral("frmDevant")) {}
    void Form_Load() override { setTopmost(true); }
    void Form_Unload(int& Cancel) override {
      setTopmost(false);
      Cancel = cancel;
    }
  } f;
  struct Montres : QObject {
    int* n;
    explicit Montres(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++*n;
      return false;
    }
  } montres(&f.montre);
  f.widget()->installEventFilter(&montres);
  f.Show();
  ASSERT_TRUE(f.widget()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(f.Unload());
  EXPECT_FALSE(f.topmost());
  EXPECT_FALSE(f.widget()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(f.widget()->isVisible());
  f.cancel = 0;
  f.setTopmost(true);
  const int avant = f.montre;
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(f.montre, avant);  // not shown again on its way out
  EXPECT_FALSE(f.widget()->isVisible());
}

// A window shown before a long task is painted once the wait returns; a hidden window
// is not waited for.
TEST_F(Forms, WaitingForTheFirstPaintReturnsOnceTheWindowIsPainted) {
  struct Peintures : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  };
  struct Simple : ui::Form {
    Simple() : ui::Form(QStringLiteral("frmSimple")) {}
  };
  {
    Simple f;
    Peintures p;
    f.Show();
    f.widget()->installEventFilter(&p);
    f.WaitForFirstPaint(5000);
    EXPECT_GE(p.n, 1);
    EXPECT_TRUE(f.widget()->windowHandle()->isExposed());
  }
  {
    Simple f;
    f.Load();
    QElapsedTimer t;
    t.start();
    f.WaitForFirstPaint(5000);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(f.widget()->isVisible());
  }
}

// A window with neither caption nor control box (a splash window) has no title bar, only its
// border, as its inner height counts it; a caption given later brings the title bar back.
TEST_F(Forms, AWindowWithoutCaptionNorControlBoxHasNoTitleBar) {
  struct Cas {
    const char* nom;
    int bordure;
    bool boutons;
    const char* titre;
    bool barre;
  };
  const Cas cas[] = {
      {"fixed dialog, no box, no caption", ui::vbFixedDialog, false, "", false},
      {"sizable, no box, no caption", ui::vbSizable, false, "", false},
      {"fixed dialog, no box, a caption", ui::vbFixedDialog, false, "Titre", true},
      {"fixed dialog, a box, no caption", ui::vbFixedDialog, true, "", true},
  };
  struct Fenetre : ui::Form {
    Fenetre() : ui::Form(QStringLiteral("frmCadre")) {}
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Fenetre f;
    f.setBorderStyle(c.bordure);
    f.setControlBox(c.boutons);
    f.setCaption(QString::fromUtf8(c.titre));
    f.Move(0, 0, 6000, 4000);
    f.Show();
    const Qt::WindowFlags drapeaux = f.widget()->windowFlags();
    EXPECT_EQ(bool(drapeaux & Qt::WindowTitleHint), c.barre);
    EXPECT_FALSE(drapeaux & Qt::FramelessWindowHint);  // the border stays
    EXPECT_EQ(f.nonClientHeight() > f.nonClientWidth(), c.barre);
    if (!c.barre) {
      f.setCaption(QStringLiteral("Titre"));
      EXPECT_TRUE(f.widget()->windowFlags() & Qt::WindowTitleHint);
      EXPECT_TRUE(f.widget()->isVisible());
    }
    f.Unload();
  }
}

TEST_F(Forms, FirstUseLoadsAndUnloadGivesAFreshWindow) {
  EXPECT_FALSE(frmSample.isLoaded());
  frmSample->txtNom.setText("Dupont");  // first use: Form_Load runs first
  EXPECT_TRUE(frmSample.isLoaded());
  EXPECT_EQ(frmSample->loads, 1);
  EXPECT_EQ(frmSample->txtNom.text(), "Dupont");

  frmSample->cancelUnload = 1;
  EXPECT_FALSE(frmSample.Unload());  // QueryUnload cancels: still loaded
  EXPECT_TRUE(frmSample.isLoaded());
  frmSample->cancelUnload = 0;
  EXPECT_TRUE(frmSample.Unload());
  EXPECT_FALSE(frmSample.isLoaded());
  EXPECT_EQ(Log::events(), QStringList({"Load", "QueryUnload 1", "QueryUnload 1", "Unload"}));

  EXPECT_EQ(frmSample->txtNom.text(), "nouveau");  // a fresh window, loaded again
  EXPECT_EQ(frmSample->loads, 1);
}

TEST_F(Forms, UnloadFromItsOwnHandlerKeepsTheWindowUntilTheHandlerEnds) {
  frmSample->Show();
  frmSample->cmdOk.click();  // Unload inside the Click handler
  EXPECT_FALSE(frmSample.isLoaded());
  ui::DoEvents();
}

TEST_F(Forms, ClosingTheWindowAsksQueryUnloadWithControlMenu) {
  frmSample->Show();
  frmSample->widget()->close();
  EXPECT_FALSE(frmSample.isLoaded());
  EXPECT_TRUE(Log::events().contains("QueryUnload 0"));
}

TEST_F(Forms, ModalWindowIsDrivenByTheTestAndActivationReturns) {
  FrmHost host;
  host.Show();
  dlg.expectModal<FrmSample>([](FrmSample& f) {
    f.txtNom.setText("");
    f.cmdOk.click();  // refused with a message, the window stays
    f.txtNom.setText("Durand");
    QTest::mouseClick(f.cmdOk.widget(), Qt::LeftButton);
  });
  dlg.expectMsgBox("Le nom est vide", ui::vbOK).buttons(ui::vbExclamation).title("Brix Facturation");
  frmSample->Show(ui::vbModal);
  EXPECT_FALSE(frmSample.isLoaded());
  EXPECT_EQ(ui::Form::activeForm(), &host);
  EXPECT_EQ(Log::events(), QStringList({"Activate host", "Load", "Deactivate host", "Activate sample",
                                        "QueryUnload 1", "Unload", "Activate host"}));
  host.Hide();
}

TEST_F(Forms, ModalWindowLeftOpenOrUnexpectedFailsTheTest) {
  dlg.expectModal<FrmSample>([](FrmSample&) {});
  EXPECT_NONFATAL_FAILURE(frmSample->Show(ui::vbModal), "still shown");
  EXPECT_FALSE(frmSample->visible());  // hidden so that the test goes on
  EXPECT_NONFATAL_FAILURE(frmSample->Show(ui::vbModal), "Unexpected modal window frmSample");
}

TEST_F(Forms, GeometryIsKeptInTwipsAndShownInPixels) {
  struct Geo : uitest::Window {
    ui::Frame Frame1{this};
    ui::TextBox txt{Frame1};
    ui::VScrollBar VScroll1{this};
  } w;
  w.Move(0, 0, 22620, 12375);
  w.Frame1.Move(5160, 240, 9680, 9500);
  w.txt.Move(7, 5767, 1333, 361);  // not on the pixel grid
  w.VScroll1.Move(19275, 0, 240, 9600);
  EXPECT_EQ(w.txt.left(), 7);
  EXPECT_EQ(w.txt.top(), 5767);
  EXPECT_EQ(w.txt.width(), 1333);
  EXPECT_EQ(w.txt.height(), 361);
  EXPECT_EQ(w.Frame1.widget()->geometry(), QRect(344, 16, 645, 633));
  EXPECT_EQ(w.txt.widget()->geometry(), QRect(0, 384, 89, 25));  // relative to the frame
  EXPECT_EQ(w.txt.widget()->parentWidget(), w.Frame1.widget());
  EXPECT_EQ(w.scaleWidth(), 22620 - w.nonClientWidth());
  EXPECT_EQ(w.scaleHeight(), 12375 - w.nonClientHeight());

  ui::setDpiForTesting(120);  // 12 twips a pixel
  w.VScroll1.setTop(12);
  EXPECT_EQ(w.VScroll1.widget()->geometry(), QRect(1606, 1, 20, 800));
  ui::setDpiForTesting(0);
}

TEST_F(Forms, ResizeRunsOnSizeChangesOnly) {
  struct Sized : uitest::Window {
    int resizes = 0;
    void Form_Resize() override {
      ++resizes;
      if (width() < 18000 && windowState() == ui::vbNormal) setWidth(18000);
    }
  } w;
  w.Load();
  w.Move(100, 100, 20000, 9000);
  w.setWidth(15000);  // set back to 18000 by the handler
  EXPECT_EQ(w.width(), 18000);
  w.setLeft(500);  // a move alone: no Resize
  EXPECT_EQ(w.resizes, 3);
}

TEST_F(Forms, ControlsOfAHiddenWindowKeepTheirOwnVisibleFlag) {
  uitest::Window w;
  ui::Label lbl(&w);
  EXPECT_FALSE(w.visible());
  EXPECT_TRUE(lbl.visible());
  lbl.setVisible(false);
  w.Show();
  EXPECT_FALSE(lbl.widget()->isVisible());
  lbl.setVisible(true);
  EXPECT_TRUE(lbl.widget()->isVisible());
  w.Hide();
  EXPECT_TRUE(lbl.visible());
}

// ---- Control arrays -----------------------------------------------------------------------------

struct Lines : uitest::Window {
  ui::Frame Frame1{this};
  ui::ControlArray<ui::TextBox> txtD{Frame1};
  ui::ControlArray<ui::CommandButton> cmdAjout{this, 2};
  Recorder rec;
  Lines() {
    txtD.setName("txtD");
    txtD[0].Move(1440, 5760, 3000, 360);
    txtD[0].setMultiLine(true);
    txtD[0].setMaxLength(1020);
    txtD[0].setFont(ui::Font{"Arial", 9.75, true});
    txtD[0].setBackColor(ui::vbWhite);
    txtD[0].setForeColor(ui::RGB(0, 0, 128));
    txtD[0].setAlignment(ui::vbRightJustify);
    txtD[0].setToolTipText("Description");
    txtD[0].setTag("12,5");
    txtD.Change = rec.onIndexed("txtD_Change");
    cmdAjout.Click = rec.onIndexed("cmdAjout_Click");
  }
};

TEST_F(Forms, LoadCopiesElementZeroHiddenAndEventsCarryTheIndex) {
  Lines w;
  w.Show();
  ui::TextBox& d = w.txtD.Load(1);
  EXPECT_EQ(&w.txtD.Load(1), &d);  // loading it again changes nothing
  EXPECT_FALSE(d.visible());
  EXPECT_FALSE(d.widget()->isVisible());
  EXPECT_EQ(d.container(), &w.Frame1);
  EXPECT_EQ(d.left(), 1440);
  EXPECT_EQ(d.width(), 3000);
  EXPECT_EQ(d.height(), 360);
  EXPECT_EQ(d.font(), (ui::Font{"Arial", 9.75, true}));
  EXPECT_EQ(d.backColor(), ui::vbWhite);
  EXPECT_EQ(d.foreColor(), ui::RGB(0, 0, 128));
  EXPECT_EQ(d.alignment(), ui::vbRightJustify);
  EXPECT_EQ(d.toolTipText(), "Description");
  EXPECT_TRUE(d.multiLine());
  EXPECT_EQ(d.maxLength(), 1020);
  EXPECT_EQ(d.index(), 1);
  EXPECT_EQ(d.textKey(), "txtD(1)");
  EXPECT_EQ(w.txtD.UBound(), 1);
  EXPECT_EQ(w.txtD.Count(), 2);

  d.setText("Titre");
  d.setVisible(true);
  QTest::keyClicks(d.widget(), "!");
  w.cmdAjout[1].click();
  EXPECT_EQ(w.rec.events, QStringList({"txtD_Change(1)", "txtD_Change(1)", "cmdAjout_Click(1)"}));

  EXPECT_FALSE(w.txtD.Unload(0));  // design elements stay
  EXPECT_TRUE(w.txtD.Unload(1));
  EXPECT_FALSE(w.txtD.exists(1));
  EXPECT_EQ(w.txtD.UBound(), 0);
  try {
    w.txtD[1];
    ADD_FAILURE() << "no error for a missing element";
  } catch (const ui::RuntimeError& e) {
    EXPECT_EQ(e.number(), 340);
  }
}

TEST_F(Forms, UnloadingAnElementInsideItsOwnHandlerIsSafe) {
  Lines w;
  w.txtD.Load(1);
  w.txtD.Load(2);
  w.txtD.Change = [&](int Index) {
    w.txtD.Unload(Index);
    w.rec.events << "unloaded";
  };
  w.txtD[2].setText("x");
  EXPECT_FALSE(w.txtD.exists(2));
  EXPECT_EQ(w.rec.events, QStringList({"unloaded"}));
  int n = 0;
  for (ui::TextBox& t : w.txtD) n += t.index() + 1;
  EXPECT_EQ(n, 3);  // elements 0 and 1
  ui::DoEvents();
}

TEST_F(Forms, LoadMakesOneWidgetAndShowsNothing) {
  // Counts the widgets shown and the children added to the page while elements are loaded.
  struct Watch : QObject {
    int shown = 0, added = 0;
    QWidget* page = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->isWidgetType()) ++shown;
      if (e->type() == QEvent::ChildAdded && o == page && static_cast<QChildEvent*>(e)->child()->isWidgetType())
        ++added;
      return false;
    }
  };
  Lines w;
  w.Show();
  Watch watch;
  watch.page = w.Frame1.widget();
  qApp->installEventFilter(&watch);
  ui::TextBox& d = w.txtD.Load(1);
  w.cmdAjout.Load(2);
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(watch.shown, 0);
  EXPECT_EQ(watch.added, 1);  // the multi-line box is made multi-line at once
  EXPECT_TRUE(d.multiLine());
  EXPECT_FALSE(d.widget()->isVisible());
  d.setVisible(true);
  EXPECT_TRUE(d.widget()->isVisible());
}

TEST_F(Forms, ControlArraysWithGapsKeepTheirBoundsAndOrder) {
  Lines w;
  w.txtD.Load(5);
  w.txtD.Load(2);
  EXPECT_EQ(w.txtD.indices(), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(w.txtD.UBound(), 5);
  EXPECT_EQ(w.txtD.Count(), 3);
  EXPECT_FALSE(w.txtD.exists(3));
  EXPECT_FALSE(w.txtD.exists(-1));
  EXPECT_THROW(w.txtD.Load(-1), ui::RuntimeError);
  // Unloading the highest element during an iteration ends it there.
  QStringList seen;
  for (ui::TextBox& t : w.txtD) {
    seen << t.textKey();
    if (t.index() == 2) w.txtD.Unload(5);
  }
  EXPECT_EQ(seen, QStringList({"txtD(0)", "txtD(2)"}));
  EXPECT_EQ(w.txtD.UBound(), 2);
  EXPECT_TRUE(w.txtD.Unload(2));
  EXPECT_EQ(w.txtD.UBound(), 0);
  EXPECT_EQ(w.txtD.LBound(), 0);
}

// The program's loop, ended from inside by EndEventLoop(5) once it runs; a loop that does not end
// is ended by a guard with 99 (the guard goes with the call).
int RunEventLoopEndedWithFive() {
  QTimer::singleShot(0, [] { ui::EndEventLoop(5); });
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  garde.start(3000);
  return ui::RunEventLoop();
}

TEST(EventLoop, EndingBeforeTheLoopRunsSkipsItAndSparesLocalLoops) {
  // Ended while no loop runs, as during start-up: a later local loop still runs to its own end,
  // and the program's loop is not started.
  ui::EndEventLoop(3);
  QEventLoop attente;
  QTimer::singleShot(10, &attente, [&attente] { attente.exit(7); });
  EXPECT_EQ(attente.exec(), 7);
  EXPECT_EQ(ui::RunEventLoop(), 3);
  // Ended from inside the running loop: the loop returns the code.
  EXPECT_EQ(RunEventLoopEndedWithFive(), 5);
}

// The end of the program asked while its loop is not running stays asked: the program's loop
// will not start, and every local loop (a wait for a child process or a download) returns at
// once. The reset after each test puts that back as at a fresh start: whether the end came from
// a local loop through EndEventLoop, as when the main window closes during start-up, or from a
// direct quit of the application outside any loop.
TEST(EventLoop, TheResetTakesBackAnEndAskedOutsideTheProgramsLoop) {
  const struct {
    const char* nom;
    std::function<void()> termine;
  } cas[] = {
      {"from a local loop",
       [] {
         QEventLoop locale;
         QTimer::singleShot(0, &locale, [] { ui::EndEventLoop(4); });
         locale.exec();
       }},
      {"outside any loop", [] { QCoreApplication::exit(4); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    c.termine();
    QEventLoop attente;
    QTimer::singleShot(0, &attente, [&attente] { attente.exit(7); });
    EXPECT_NE(attente.exec(), 7);
    platform::remise::RemetTout();
    QTimer::singleShot(10, &attente, [&attente] { attente.exit(7); });
    EXPECT_EQ(attente.exec(), 7);
    EXPECT_EQ(RunEventLoopEndedWithFive(), 5);
  }
}

// ---- Colours, fonts, wheel, keys ----------------------------------------------------------------

TEST(Look, ColoursBothWaysAndSystemColours) {
  EXPECT_EQ(ui::toQColor(ui::RGB(255, 128, 0)), QColor(255, 128, 0));
  EXPECT_EQ(ui::toQColor(0x0080FF80), QColor(0x80, 0xFF, 0x80));
  EXPECT_EQ(ui::fromQColor(QColor(1, 2, 3)), 0x030201);
  EXPECT_EQ(ui::toQColor(ui::vbButtonFace), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ui::toQColor(static_cast<int>(0x80000005u)), QApplication::palette().color(QPalette::Base));
  EXPECT_TRUE(ui::isSystemColor(ui::vbButtonFace));
  EXPECT_FALSE(ui::isSystemColor(ui::vbWhite));
}

TEST(Look, FontNamesMapToInstalledFamilies) {
  for (const char* name : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Tahoma",
                           "Verdana", "Comic Sans MS", "No Such Font"}) {
    const QString family = ui::substituteFamily(QString::fromUtf8(name));
    // The family chosen is the one the screen really uses.
    const QString used = QFontInfo(ui::toQFont(ui::Font{name})).family().section(" [", 0, 0);
    EXPECT_EQ(used, family) << name;
  }
  EXPECT_TRUE(ui::screenFonts().contains("Arial"));
  EXPECT_NE(ui::substituteFamily("Courier New"), ui::substituteFamily("Arial"));
  const QFont f = ui::toQFont(ui::Font{"Arial", 9.75, true, true, true, false});
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
  EXPECT_TRUE(f.bold() && f.italic() && f.underline() && !f.strikeOut());
  EXPECT_EQ(f.families().first(), ui::substituteFamily("Arial"));
}

TEST(Look, WheelHookSeesTheControlFirst) {
  uitest::Window w;
  ui::VScrollBar bar(&w);
  ui::WheelMessage seen;
  ui::setWheelHook([&](const ui::WheelMessage& m) {
    seen = m;
    return true;
  });
  QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar.widget(), &e);
  ui::setWheelHook({});
  EXPECT_EQ(seen.control, &bar);
  EXPECT_EQ(seen.form, &w);
  EXPECT_EQ(seen.delta, -120);
  EXPECT_EQ(seen.shift, ui::vbShiftMask);
  EXPECT_EQ(bar.value(), 0);  // swallowed
}

TEST(Look, KeyStateFollowsTheKeys) {
  uitest::Window w;
  ui::TextBox txt(&w);
  QTest::keyPress(txt.widget(), Qt::Key_Control);
  EXPECT_TRUE(ui::keyIsDown(ui::vbKeyControl));
  QTest::keyRelease(txt.widget(), Qt::Key_Control);
  EXPECT_FALSE(ui::keyIsDown(ui::vbKeyControl));
}

}  // namespace
