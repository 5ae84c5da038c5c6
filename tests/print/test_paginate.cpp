// Pagination: the flow of relative and absolute objects over pages, table chunks (rows per block,
// bands, the totals row, the running position), widths in dots, and the guards that make every
// pagination end.
#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

// A4 at 600 dpi: printable height 287, top margin 20, bottom margin 10 (bottom limit 277, usable
// height 257), left margin 10.
class Pagination : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    job().setTopMargin(20);
    job().setBottomMargin(10);
    job().setLeftMargin(10);
    clsPrint::SetDeviceScale(600, 600);
  }
  // Top and bottom of the label laid out as the k-th object (from 0) of page p (from 1).
  std::pair<double, double> label(int p, size_t k) {
    const auto& l = std::get<clsLabelAttributes>(Pages.at(size_t(p - 1)).at(k));
    return {l.Top, l.Bottom};
  }
  // An absolute label that leaves the running position at y (mm from the top margin).
  void runTo(double y) { job().Labels.Add("pos", 0, y - 5, 10, y, true); }
  clsTableAttributes& table(int bodyRows, bool title = true, int totalColumns = 1) {
    TextArray t(3, bodyRows + (title ? 1 : 0));
    for (int r = 1; r <= t.rows(); ++r) t(1, r) = QStringLiteral("L%1").arg(r);
    auto& tab = job().Tables.Add(t, 0, 0, 2, 0, false);
    tab.FirstRowIsTitle = title;
    tab.TotalColumns = totalColumns;
    tab.Columns.Add(40, 1, 0);
    tab.Columns.Add(40, 1, 2);
    tab.Columns.Add(0, 0, 0);
    return tab;
  }
  std::vector<const clsTableAttributes*> chunks() {
    std::vector<const clsTableAttributes*> out;
    for (const Page& p : Pages)
      for (const PageObject& o : p)
        if (auto* t = std::get_if<clsTableAttributes>(&o)) out.push_back(t);
    return out;
  }
};

struct FlowCase {
  const char* name;
  std::function<void(clsPrint&)> queue;
  int pages;
  int page;  // page of the checked label (the last object placed)
  double top, bottom, curY;
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class Flow : public Pagination, public ::testing::WithParamInterface<FlowCase> {};

void runTo(clsPrint& j, double y) { j.Labels.Add("pos", 0, y - 5, 10, y, true); }

TEST_P(Flow, PlacesTheLastObject) {
  const FlowCase& c = GetParam();
  c.queue(job());
  job().Paginate();
  ASSERT_EQ(int(Pages.size()), c.pages);
  EXPECT_EQ(job().PageCount(), c.pages);
  const auto& l = std::get<clsLabelAttributes>(Pages.at(size_t(c.page - 1)).back());
  EXPECT_DOUBLE_EQ(l.Top, c.top);
  EXPECT_DOUBLE_EQ(l.Bottom, c.bottom);
  EXPECT_DOUBLE_EQ(job().CurY(), c.curY);
  EXPECT_EQ(l.Left, 10);  // horizontal positions gain the left margin
}

INSTANTIATE_TEST_SUITE_P(
    Print, Flow,
    ::testing::Values(
        FlowCase{"CrossesTheLimit", [](clsPrint& t) {
                   runTo(t, 250);  // running position 270
                   t.Labels.Add("x", 0, 2, 10, 12, false);
                 }, 2, 2, 20, 30, 30},
        FlowCase{"StartsPastTheLimit", [](clsPrint& t) {
                   runTo(t, 260);  // running position 280
                   t.Labels.Add("x", 0, 2, 10, 12, false);
                 }, 2, 2, 25, 35, 35},
        FlowCase{"AbsoluteWhateverTheRunningPosition", [](clsPrint& t) {
                   runTo(t, 200);
                   t.Labels.Add("x", 0, 0, 10, 10, true);
                 }, 1, 1, 20, 30, 30},
        FlowCase{"TallerThanAPage", [](clsPrint& t) {
                   runTo(t, 80);  // running position 100
                   t.Labels.Add("x", 0, 0, 10, 300, false);
                 }, 2, 2, 20, 320, 320},
        FlowCase{"TwoPageBreaksMakeAnEmptyPage", [](clsPrint& t) {
                   t.PageBreaks.Add();
                   t.PageBreaks.Add();
                   t.Labels.Add("x", 0, 0, 10, 10, false);
                 }, 3, 3, 20, 30, 30},
        FlowCase{"NoNewPageAboveTheTopMargin", [](clsPrint& t) {
                   t.Labels.Add("x", 0, -15, 10, -10, true);  // running position 10
                   t.PageBreaks.Add();
                   t.Labels.Add("x", 0, 300, 10, 310, false);
                 }, 1, 1, 43, 53, 53}),
    [](const auto& info) { return std::string(info.param.name); });

struct TableCase {
  const char* name;
  int bodyRows;
  bool title;
  int totalColumns;
  double bodyHeight;
  std::vector<int> chunkRows;  // body rows of each chunk
  std::vector<int> bands;      // TotalColumns of each chunk
  double curY;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class Chunks : public Pagination, public ::testing::WithParamInterface<TableCase> {};

TEST_P(Chunks, CutsTheTableOnePartAPage) {
  const TableCase& c = GetParam();
  auto& t = table(c.bodyRows, c.title, c.totalColumns);
  t.BodyHeight = c.bodyHeight;
  job().Paginate();
  const auto parts = chunks();
  ASSERT_EQ(parts.size(), c.chunkRows.size());
  int row = 1;
  for (size_t k = 0; k < parts.size(); ++k) {
    const clsTableAttributes& p = *parts[k];
    const int title = c.title ? 1 : 0;
    EXPECT_EQ(p.TextArray_.rows(), c.chunkRows[k] + title) << "part " << k;
    EXPECT_EQ(p.TotalColumns, c.bands[k]) << "part " << k;
    EXPECT_EQ(p.TotalLastRow, k + 1 == parts.size()) << "part " << k;
    if (c.title) { EXPECT_EQ(p.TextArray_(1, 1), "L1"); }
    EXPECT_EQ(p.TextArray_(1, 1 + title), QStringLiteral("L%1").arg(row + title));
    row += c.chunkRows[k];
    EXPECT_EQ(p.Columns.Count(), 3);
    EXPECT_EQ(p.Columns.Item(2).BodyAlign, 2);
    EXPECT_EQ(p.Columns.Item(3).ColumnWidth, 0);
    EXPECT_EQ(p.Left, 10);
    EXPECT_EQ(p.BorderWidth, 5);  // 0.2 mm at 600 dpi: 4.72 dots, rounded up
    if (k > 0) { EXPECT_EQ(p.Top, 20); }
  }
  EXPECT_DOUBLE_EQ(job().CurY(), c.curY);
}

INSTANTIATE_TEST_SUITE_P(
    Print, Chunks,
    ::testing::Values(
        TableCase{"FortyFivePerPage", 100, true, 1, 5.5, {45, 45, 10}, {1, 1, 1}, 82},
        TableCase{"ThreeBandsOnOnePage", 100, true, 3, 5.5, {100}, {3}, 20 + 5.5 * 34 + 7},
        TableCase{"BandsReducedToTheRowsLeft", 4, true, 3, 5.5, {4}, {2}, 20 + 5.5 * 2 + 7},
        TableCase{"OneRowWithoutTitle", 1, false, 1, 5.5, {1}, {1}, 25.5},
        TableCase{"BandsBelowOneCountAsOne", 3, true, 0, 5.5, {3}, {1}, 20 + 16.5 + 7},
        TableCase{"RowTallerThanAPageStillEnds", 3, true, 1, 300, {1, 1, 1}, {1, 1, 1}, 327}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pagination, TableWithoutRoomStartsOnANewPage) {
  runTo(250);  // 7 mm left below 270: no room for the title and one row
  table(2);
  job().Paginate();
  ASSERT_EQ(Pages.size(), 2u);
  const auto parts = chunks();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->Top, 20);
  EXPECT_EQ(Pages[1].size(), 1u);
}

TEST_F(Pagination, BodyHeightOfZeroOrLessIsAnError) {
  for (double h : {0.0, -2.0}) {
    InitJob();
    table(3).BodyHeight = h;
    try {
      job().Paginate();
      ADD_FAILURE() << "no error for " << h;
    } catch (const ui::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
}

TEST_F(Pagination, ReportsItsProgressThroughTheCallbacksEvenOnAnError) {
  QStringList suivi;
  job().ProgressionPagination = {[&] { suivi << "debut"; },
                                 [&](int n) { suivi << QString::number(n); },
                                 [&] { suivi << "fin"; }};
  job().Labels.Add("a", 0, 0, 10, 10, false);
  job().PageBreaks.Add();
  job().Labels.Add("b", 0, 0, 10, 10, false);
  job().Paginate();
  EXPECT_EQ(suivi, QStringList({"debut", "1", "2", "fin"}));
  suivi.clear();
  table(3).BodyHeight = 0;  // error 5 in the middle of the run
  EXPECT_THROW(job().Paginate(), ui::RuntimeError);
  EXPECT_EQ(suivi.first(), "debut");
  EXPECT_EQ(suivi.last(), "fin");
}

TEST_F(Pagination, EmptyJobRaisesError18AndKeepsThePages) {
  job().Labels.Add("x", 0, 0, 10, 10, false);
  job().Paginate();
  ASSERT_EQ(Pages.size(), 1u);
  InitJob();
  try {
    job().Paginate();
    ADD_FAILURE();
  } catch (const ui::RuntimeError& e) {
    EXPECT_EQ(e.number(), 18);
    EXPECT_EQ(e.description(), "There is no job for print, before you must create a job.");
  }
  EXPECT_TRUE(Pages.empty());  // the new job had none; nothing was made
}

TEST_F(Pagination, WidthsBecomeDotsAndPicturesTheirOwnHeight) {
  auto& l = job().Labels.Add("x", 0, 0, 10, 10, false);
  l.BorderWidth = 1;
  l.WordWrap = true;
  l.Align = 1;
  job().Lines.Add(0, 0, 10, 0, false).Size = 0;
  QImage img(100, 100, QImage::Format_RGB32);
  img.setDotsPerMeterX(2000);
  img.setDotsPerMeterY(2000);  // 100 pixels at 2000 per metre: 50 mm, 5000 hundredths
  job().Images.Add(img, 0, 5, std::nullopt, std::nullopt, false);
  auto& ex = job().LabelsEx.Add("r", 0, 0, 10, 10, true);
  ex.CharHeight = 12;
  job().Paginate();
  const Page& p = Pages.at(0);
  const auto& pl = std::get<clsLabelAttributes>(p.at(0));
  EXPECT_EQ(pl.BorderWidth, 3);  // 0.1 mm at 600 dpi: 2.36 dots, rounded up
  EXPECT_EQ(pl.Align, 17);       // word wrap folded into the format flags
  EXPECT_EQ(std::get<clsLineAttributes>(p.at(1)).Size, 0);
  const auto& pi = std::get<clsImageAttributes>(p.at(2));
  EXPECT_DOUBLE_EQ(pi.Top, 35);
  EXPECT_FALSE(pi.Height.has_value());
  EXPECT_DOUBLE_EQ(std::get<clsLabelExAttributes>(p.at(3)).CharHeight, 100);  // 12 pt × 600/72
  EXPECT_DOUBLE_EQ(job().CurY(), 30);  // the rotated label is absolute at 20 to 30
  // The same job paginated again gives the same pages; the queued objects stay as they were.
  job().Paginate();
  EXPECT_EQ(std::get<clsLabelAttributes>(Pages.at(0).at(0)).BorderWidth, 3);
  EXPECT_EQ(job().Labels.Item(1).BorderWidth, 1);
  EXPECT_EQ(job().Labels.Item(1).Left, 0);
}

}  // namespace
