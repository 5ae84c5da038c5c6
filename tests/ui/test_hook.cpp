// The wheel hook: one hook at a time for the pages, the preview taking over from the main window,
// a grid moved one row per turn within its rows, and turns passing untouched without a target.
#include <gtest/gtest.h>

#include "ui/modHook.h"
#include "ui/WheelCtl.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/controls.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

namespace {

class GridForm : public ui::Form {
 public:
  GridForm() : ui::Form(QStringLiteral("frmGrille")) {
    grd.Move(0, 0, 3000, 1500);
    grd.setRows(40);
    grd.setCols(2);
  }
  ui::FlexGrid grd{this};
};

// A window with a scrolled page: its scroll bar and its wheel control.
class PageForm : public ui::Form {
 public:
  explicit PageForm(const QString& Nom) : ui::Form(Nom) {}
  ui::VScrollBar defil{this};
  WheelCtl molette{this};
};

struct GridCase {
  const char* name;
  int topRow;
  int delta;
  int expected;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
class GridWheel : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridWheel, MovesTheTopRowByOne) {
  const GridCase& c = GetParam();
  GridForm f;
  f.Show();
  f.grd.setTopRow(c.topRow);
  const int start = f.grd.topRow();
  modHook::HookGrid(f, f.grd);
  ui::WheelMessage m;
  m.delta = c.delta;
  modHook::WheelHookProc(m);
  EXPECT_EQ(f.grd.topRow(), c.expected == -1 ? start : c.expected);
  modHook::UnhookGrid();
  EXPECT_EQ(modHook::GrilleDefil, nullptr);
  EXPECT_FALSE(modHook::HookGrille);
}

INSTANTIATE_TEST_SUITE_P(Hook, GridWheel,
                         ::testing::Values(GridCase{"AwayAtTheTop", 1, 120, 1},
                                           GridCase{"Away", 5, 120, 4},
                                           GridCase{"Toward", 5, -120, 6},
                                           GridCase{"TowardOnTheLastRow", 39, -120, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hook, PreviewReplacesTheMainWindowsHookAndNothingIsLeft) {
  PageForm page(QStringLiteral("frmMain")), apercu(QStringLiteral("frmPreview"));
  modHook::HookMain(page.defil, page.molette);
  EXPECT_TRUE(modHook::HookActif());
  EXPECT_EQ(modHook::hWndDefil, &page.defil);
  modHook::HookPreview(apercu.defil, apercu.molette);
  EXPECT_TRUE(modHook::HookActif());
  EXPECT_TRUE(modHook::bPreviewHook);
  EXPECT_EQ(modHook::hWndDefil, &apercu.defil);
  modHook::UnhookPreview();
  EXPECT_FALSE(modHook::HookActif());
  EXPECT_EQ(modHook::hWndDefil, nullptr);
  ui::WheelMessage m;
  m.delta = 120;
  EXPECT_FALSE(modHook::WheelHookProc(m));  // no target: the turn goes on untouched
  modHook::UnhookTitres();                  // not subclassed: nothing happens
  EXPECT_FALSE(modHook::bColsHook);
}

// A grid whose first column is hidden (width 0) scrolls as well.
TEST(Hook, GridWithItsFirstColumnHiddenScrolls) {
  GridForm f;
  f.grd.setColWidth(0, 0);
  f.Show();
  modHook::HookGrid(f, f.grd);
  ui::WheelMessage m;
  m.delta = -120;
  const int haut = f.grd.topRow();
  modHook::WheelHookProc(m);
  EXPECT_EQ(f.grd.topRow(), haut + 1);
  modHook::UnhookGrid();
}

// A window with a grid opened over the page (the journal over the main window): its grid takes
// the wheel while it is hooked, the page gets none of it; once the grid is unhooked no page turns
// until the page's scroll bar hooks it again.
TEST(Hook, AGridHookedAfterThePageTakesTheWheel) {
  PageForm page(QStringLiteral("frmMain"));
  int tours = 0;
  page.molette.WheelRotate = [&tours](int&, int&, int&, int&) { ++tours; };
  GridForm f;
  f.Show();
  f.grd.setTopRow(5);
  const int haut = f.grd.topRow();
  modHook::HookMain(page.defil, page.molette);
  modHook::HookGrid(f, f.grd);
  ui::WheelMessage m;
  m.delta = -120;
  m.widget = f.grd.widget();
  EXPECT_TRUE(modHook::WheelHookProc(m));  // over the grid: moved once, by the hook only
  EXPECT_EQ(f.grd.topRow(), haut + 1);
  EXPECT_EQ(tours, 0);
  modHook::UnhookGrid();
  EXPECT_FALSE(modHook::WheelHookProc(m));
  EXPECT_EQ(f.grd.topRow(), haut + 1);
  EXPECT_EQ(tours, 0);
  modHook::HookMain(page.defil, page.molette);
  modHook::WheelHookProc(m);
  EXPECT_EQ(tours, 1);
  modHook::UnhookMain();
}

}  // namespace
