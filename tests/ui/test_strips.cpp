// A frame holding many controls keeps their widgets in strips: the screen, the mouse and the
// stacking order must be exactly those of one frame with every widget side by side, whatever is
// added, moved, hidden, raised or removed; and no widget may stand among an unbounded number of
// siblings, which is what the strips are for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <climits>
#include <functional>

#include "tests/ui/uitest.h"
#include "ui/strips.h"

namespace {

using uitest::Recorder;

// Sets the count of controls above which the frames made next keep strips.
struct StripsFrom {
  explicit StripsFrom(int count) { ui::detail::setStripsFrom(count); }
};

// A page of lines as the main window has: three boxes a line, a tall list drawn over the lines,
// thin marks between lines, a picture box behind them. A flat page keeps its widgets side by
// side, as every frame did before strips.
struct Page : StripsFrom, uitest::Window {
  ui::Frame page{this};
  ui::ControlArray<ui::TextBox> txtN{page};
  ui::ControlArray<ui::TextBox> txtD{page};
  ui::ControlArray<ui::ComboBox> cmb{page};
  ui::ControlArray<ui::PictureBox> mark{page};
  ui::ListBox lst{page};
  ui::PictureBox back{page};
  Recorder rec;

  explicit Page(bool flat) : StripsFrom(flat ? INT_MAX : 64) {
    ui::detail::setStripsFrom(64);
    Move(0, 0, 12000, 9000);
    page.Move(300, 150, 9000, 8000);
    page.setBorderStyle(0);
    page.setBackColor(ui::vbWhite);
    txtN.setName("txtN");
    txtD.setName("txtD");
    cmb.setName("cmb");
    mark.setName("mark");
    lst.setName("lst");
    back.setName("back");
    txtN[0].Move(0, 0, 1100, 300);
    txtD[0].Move(1100, 0, 3000, 300);
    txtD[0].setMultiLine(true);
    cmb[0].Move(4100, 0, 700, 300);
    cmb[0].setStyle(ui::vbComboDropdownList);
    mark[0].Move(0, 0, 6000, 30);
    mark[0].setBorderStyle(0);
    mark[0].setBackColor(ui::RGB(255, 0, 0));
    mark[0].setVisible(false);
    lst.Move(600, 0, 3600, 2000);
    lst.setVisible(false);
    for (int k = 0; k < 40; ++k) lst.AddItem(QStringLiteral("article %1").arg(k));
    back.Move(3000, 0, 4000, 1500);
    back.setBackColor(ui::RGB(200, 230, 255));
    back.setVisible(false);
    page.MouseDown = [this](int, int, double X, double Y) {
      rec.events << QStringLiteral("page(%1,%2)").arg(X).arg(Y);
    };
  }

  int top(int i) const { return i == 0 ? 60 : txtD[i - 1].top() + txtD[i - 1].height() + 90; }
  // Appends lines up to n, as the main window does: loaded hidden, placed, filled, shown.
  void lines(int n) {
    for (int i = txtD.UBound() + 1; i < n; ++i) {
      for (auto* a : {&txtN, &txtD}) (*a).Load(i);
      cmb.Load(i);
      txtN[i].setText(QStringLiteral("A%1").arg(i));
      txtD[i].setText(QStringLiteral("ligne %1").arg(i));
      cmb[i].AddItem(QStringLiteral("%1").arg(i % 4));
      cmb[i].setListIndex(0);
      place(i);
      for (ui::Control* c : std::initializer_list<ui::Control*>{&txtN[i], &txtD[i], &cmb[i]})
        c->setVisible(true);
    }
  }
  void place(int i) {
    txtN[i].setTop(top(i));
    txtD[i].setTop(top(i));
    cmb[i].setTop(top(i));
  }
  // Lines from i on placed again under the line above them.
  void restack(int from) {
    for (int i = from; i <= txtD.UBound(); ++i) place(i);
  }
  // Page-break marks in front of everything, in the gaps before the given lines.
  void marks(std::initializer_list<int> before) {
    int k = 0;
    for (int i : before) {
      ui::PictureBox& m = mark.Load(++k);
      m.Move(0, top(i) - 60, 6000);
      m.ZOrder(0);
      m.setVisible(true);
    }
  }
  // The page as tall as its lines, as the main window keeps it.
  void fit() {
    int bottom = 0;
    for (ui::TextBox& d : txtD) bottom = std::max(bottom, d.top() + d.height());
    page.setHeight(bottom + 900);
  }
  ui::Control& at(const QPoint& p) {
    ui::Control* c = ui::Control::fromWidget(page.widget()->childAt(p));
    return c ? *c : page;
  }
  std::vector<ui::Control*> all() {
    std::vector<ui::Control*> out;
    for (ui::Control* c : page.children()) out.push_back(c);
    return out;
  }
};

// The part of the page inside its window, in the page's pixels.
QRect onScreen(Page& w) {
  QWidget* page = w.page.widget();
  return page->rect() & QRect(page->mapFrom(w.widget(), QPoint(0, 0)), w.widget()->size());
}

// Every visible control's widget stands where the control says, seen from the frame. A control
// may have its widget still put off only away from the part of the page on screen.
void expectPlaces(Page& w) {
  const QRect shown = onScreen(w);
  for (ui::Control* c : w.all()) {
    if (!c->visible()) continue;
    const QRect r = c->pixelRect();
    if (c->deferred()) {
      EXPECT_FALSE(r.intersects(shown)) << c->textKey().toStdString() << " on screen without its widget";
      continue;
    }
    EXPECT_EQ(c->widget()->mapTo(w.page.widget(), QPoint(0, 0)), r.topLeft()) << c->textKey().toStdString();
    EXPECT_EQ(c->widget()->size(), r.size()) << c->textKey().toStdString();
    EXPECT_TRUE(c->widget()->isVisible()) << c->textKey().toStdString();
  }
}

// The first line whose widget is not in the strip of the line above it (1 when there is none).
int stripBoundary(Page& w) {
  for (int i = 1; i <= w.txtD.UBound(); ++i)
    if (w.txtD.exists(i) && w.txtD.exists(i - 1) &&
        w.txtD[i].widget()->parentWidget() != w.txtD[i - 1].widget()->parentWidget())
      return i;
  return 1;
}

TEST(Strips, ScreenMouseAndStackingAreThoseOfOneFlatFrame) {
  Page flat(true), strips(false);
  // Each step is done to both pages, then both are compared.
  const std::vector<std::pair<const char*, std::function<void(Page&)>>> steps = {
      {"lines appended", [](Page& w) { w.lines(150); }},
      {"marks in front", [](Page& w) { w.marks({20, 45, 70, 95, 120}); }},
      {"a line grows, those under it move down",
       [](Page& w) {
         w.txtD[30].setHeight(900);
         w.restack(31);
       }},
      {"the list over the lines",
       [](Page& w) {
         w.lst.setTop(w.txtD[43].top() + 300);
         w.lst.ZOrder(0);
         w.lst.setVisible(true);
       }},
      {"the list over the lines where a strip ends",
       [&strips](Page& w) {
         w.lst.setTop(w.txtD[stripBoundary(strips) - 3].top());
         w.lst.setVisible(true);
       }},
      {"a picture behind the lines",
       [](Page& w) {
         w.back.setTop(w.txtD[130].top() - 100);
         w.back.ZOrder(1);
         w.back.setVisible(true);
       }},
      {"lines removed in the middle, those under them move up",
       [](Page& w) {
         for (int i = 80; i <= 85; ++i) {
           w.txtN.Unload(i);
           w.txtD.Unload(i);
           w.cmb.Unload(i);
         }
         for (int i = 86; i < 150; ++i) {
           const int t = w.txtD[i].top() - 6 * (300 + 90);
           w.txtN[i].setTop(t);
           w.txtD[i].setTop(t);
           w.cmb[i].setTop(t);
         }
       }},
      {"some lines hidden, the list hidden, more lines",
       [](Page& w) {
         for (int i = 100; i < 110; ++i) w.txtD[i].setVisible(false);
         w.lst.setVisible(false);
         w.lines(200);
       }},
      {"the page scrolled", [](Page& w) { w.page.setTop(150 - 40 * 390); }},
  };
  for (Page* w : {&flat, &strips}) uitest::showAndSettle(*w);
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    [&, &step = step] {
      for (Page* w : {&flat, &strips}) {
        step(*w);
        w->fit();
        ui::DoEvents();
      }
      expectPlaces(strips);
      // Compared without a focus frame: only one of the two windows can be the active one.
      if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
      // The page as far as it is on screen, and the window as the user sees it.
      const QRect shown = onScreen(flat);
      ASSERT_EQ(shown, onScreen(strips));
      EXPECT_TRUE(flat.page.widget()->grab(shown).toImage() == strips.page.widget()->grab(shown).toImage())
          << "what is shown of the page differs";
      EXPECT_TRUE(flat.widget()->grab().toImage() == strips.widget()->grab().toImage()) << "what is shown differs";
      // The control under the mouse, over every point of a grid over the page on screen.
      int differ = 0;
      for (int y = shown.top(); y <= shown.bottom(); y += 7)
        for (int x = shown.left(); x <= shown.right(); x += 11)
          if (flat.at({x, y}).textKey() != strips.at({x, y}).textKey()) ++differ;
      EXPECT_EQ(differ, 0) << "points where another control is under the mouse";
      const std::vector<ui::Control*> fa = flat.all(), sa = strips.all();
      ASSERT_EQ(fa.size(), sa.size());
      for (size_t i = 0; i < fa.size(); ++i)
        EXPECT_EQ(fa[i]->zDepth(), sa[i]->zDepth()) << fa[i]->textKey().toStdString();
    }();
  }
}

TEST(Strips, NoWidgetStandsAmongManySiblings) {
  Page w(false);
  uitest::showAndSettle(w);
  w.lines(600);
  w.marks({100, 200, 300, 400, 500});
  ui::DoEvents();
  expectPlaces(w);
  // The frame holds a strip per few dozen lines, a strip a bounded number of controls, and no
  // two strips share a row of pixels.
  std::vector<QRect> bands;
  for (QObject* o : w.page.widget()->children())
    if (o->isWidgetType()) {
      auto* s = static_cast<QWidget*>(o);
      EXPECT_LE(s->children().size(), ui::detail::kStripMost);
      if (!s->isHidden() && s->height() > 0) bands.push_back(s->geometry());
    }
  EXPECT_LE(bands.size(), 600u * 3 / ui::detail::kStripControls + 2);
  for (size_t i = 0; i < bands.size(); ++i)
    for (size_t j = i + 1; j < bands.size(); ++j) EXPECT_FALSE(bands[i].intersects(bands[j]));
}

TEST(Strips, FocusStaysInItsControlWithoutEventsWhenItsWidgetChangesStrip) {
  Page w(false);
  uitest::showAndSettle(w);
  w.widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.widget()->windowHandle()));
  w.lines(15);  // under the count that makes strips
  ui::TextBox& d = w.txtD[12];
  d.GotFocus = w.rec.on("GotFocus");
  d.LostFocus = w.rec.on("LostFocus");
  ASSERT_TRUE(d.SetFocus());
  w.rec.clear();
  w.lines(40);  // strips made: every widget moves into one
  ui::DoEvents();
  EXPECT_EQ(QApplication::focusWidget(), d.widget());
  // The line moves far down, into another band of its own.
  d.setTop(w.txtD[39].top() + 30000);
  ui::DoEvents();
  EXPECT_EQ(QApplication::focusWidget(), d.widget());
  EXPECT_TRUE(w.rec.events.isEmpty()) << w.rec.events.join(' ').toStdString();
  expectPlaces(w);
}

TEST(Strips, MouseOverAGapReachesTheFrameAndOverAControlTheControl) {
  Page w(false);
  uitest::showAndSettle(w);
  w.lines(100);
  ui::DoEvents();
  w.txtN[10].MouseDown = [&](int, int, double, double) { w.rec.events << "txtN(10)"; };
  const QRect line = w.txtN[10].pixelRect();
  QWidget* page = w.page.widget();
  // In the gap under line 10, and on line 10's number.
  for (const QPoint p : {QPoint(line.left() + 5, line.bottom() + 3), line.center()}) {
    QWidget* target = page->childAt(p) ? page->childAt(p) : page;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page, p));
  }
  const QPoint gap(line.left() + 5, line.bottom() + 3);
  EXPECT_EQ(w.rec.events, QStringList({QStringLiteral("page(%1,%2)").arg(ui::toTwips(gap.x())).arg(ui::toTwips(gap.y())),
                                       "txtN(10)"}));
}

}  // namespace

// The control Tab goes to from c, by the widgets' tab order.
QString tabFrom(ui::Control& c) {
  QWidget* top = c.widget()->window();
  for (QWidget* w = c.widget()->nextInFocusChain(); w && w != c.widget(); w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(top) && w->isEnabled())
      if (ui::Control* k = ui::Control::fromWidget(w); k && k != &c) return k->textKey();
  return {};
}

TEST(Strips, LinesFarFromTheScreenMakeTheirWidgetsWhenScrolledToOrFocused) {
  Page flat(true), w(false);
  for (Page* p : {&flat, &w}) {
    uitest::showAndSettle(*p);
    p->lines(600);
    p->fit();
    ui::DoEvents();
  }
  int putOff = 0;
  for (int i = 0; i < 600; ++i) putOff += w.txtD[i].deferred() ? 1 : 0;
  EXPECT_GT(putOff, 450) << "lines far below the screen make no widget";
  EXPECT_FALSE(w.txtD[0].deferred());
  // Without a widget a line keeps and gives its state as usual.
  EXPECT_EQ(w.txtD[590].text(), QStringLiteral("ligne 590"));
  EXPECT_EQ(w.cmb[590].text(), QStringLiteral("2"));
  w.txtD[590].setText(QStringLiteral("changée"));
  EXPECT_TRUE(w.txtD[590].deferred());

  // The focus given to a far line: its widget and those of its neighbours are made, with the text
  // and the selection asked for, and Tab goes where it goes on a page made whole.
  flat.txtD[590].setText(QStringLiteral("changée"));
  for (Page* p : {&flat, &w}) {
    ASSERT_TRUE(p->txtD[590].SetFocus());
    p->txtD[590].setSelStart(2);
    ui::DoEvents();
  }
  EXPECT_TRUE(w.txtD[590].hasFocus());
  EXPECT_EQ(w.txtD[590].selStart(), 2);
  EXPECT_EQ(static_cast<QPlainTextEdit*>(w.txtD[590].widget())->toPlainText(), QStringLiteral("changée"));
  EXPECT_FALSE(w.txtN[598].deferred());
  EXPECT_FALSE(w.cmb[582].deferred());
  for (int i : {582, 590, 598}) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&w.txtN[i], &w.txtD[i], &w.cmb[i]}) {
      ui::Control& same = c == &w.txtN[i] ? static_cast<ui::Control&>(flat.txtN[i])
                          : c == &w.txtD[i] ? static_cast<ui::Control&>(flat.txtD[i])
                                            : static_cast<ui::Control&>(flat.cmb[i]);
      EXPECT_EQ(tabFrom(*c), tabFrom(same)) << c->textKey().toStdString();
    }
  }
}

// A picture box moves its frame, not the surface inside it that holds the controls: scrolled, it
// still has the widgets of the controls that come on screen made.
TEST(Strips, AScrolledPictureBoxMakesTheWidgetsThatComeOnScreen) {
  uitest::Window w;
  ui::PictureBox gauche{&w};
  ui::ControlArray<ui::CommandButton> cmd{gauche};
  w.Move(0, 0, 6000, 6000);
  gauche.Move(0, 0, 3000, 300 * 400);
  uitest::showAndSettle(w);
  for (int i = 1; i < 400; ++i) {
    cmd.Load(i).Move(0, 300 * i, 1500, 300);
    cmd[i].setVisible(true);
  }
  ui::DoEvents();
  EXPECT_TRUE(cmd[390].deferred());
  gauche.setTop(-300 * 380);
  ui::DoEvents();
  for (int i = 380; i < 395; ++i) {
    EXPECT_FALSE(cmd[i].deferred()) << i;
    if (!cmd[i].deferred()) { EXPECT_TRUE(cmd[i].widget()->isVisible()) << i; }
  }
}
