// The page renderer on the recording surface: page numbers, zoom and cell spacing, margins and
// widths, tables (bands, totals row, cell formats, rules), the margin bands; and text on a real
// painter, drawn as typed over what lies below it.
#include <QPainter>

#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

// 254 dpi, so that one millimetre is ten device pixels; margins 10 left and right.
class Render : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    job().setLeftMargin(10);
    job().setRightMargin(10);
    job().setTopMargin(20);
    job().setBottomMargin(10);
    clsPrint::SetDeviceScale(254, 254);
  }
  RecordingSurface draw(int page = 1, double zoom = 1, int ox = 0, int oy = 0) {
    RecordingSurface s(254, 254);
    DrawPage(s, page, zoom, ox, oy);
    return s;
  }
  void repeat(const QString& caption, double left = 0) {
    job().Repeats.AddLabel(caption, left, 0, left + 50, 10, false, 0, 0, "", 10, false, false,
                           false, false, 0, 0, 0, 0, 1);
  }
  // A table of two columns (widths 30 and 20) and the style column.
  clsTableAttributes& table(int bodyRows, int bands) {
    TextArray t(3, bodyRows + 1);
    t(1, 1) = "T1";
    t(2, 1) = "T2";
    for (int r = 2; r <= bodyRows + 1; ++r) t(1, r) = QStringLiteral("R%1").arg(r - 1);
    auto& tab = job().Tables.Add(t, 0, 0, 2, 0, true);
    tab.TotalColumns = bands;
    tab.ColumnSpacing = 5;
    tab.TotalLastRow = false;
    tab.Columns.Add(30, 1, 0);
    tab.Columns.Add(20, 1, 2);
    tab.Columns.Add(0, 0, 0);
    return tab;
  }
  static QStringList texts(const RecordingSurface& s) {
    QStringList out;
    for (const auto& c : s.of("DrawText")) out << c.text;
    return out;
  }
};

struct PageNumberCase {
  const char* name;
  const char* caption;
  bool repeated;
  int page;
  const char* drawn;
};
void PrintTo(const PageNumberCase& c, std::ostream* os) { *os << c.name; }
class PageNumbers : public Render, public ::testing::WithParamInterface<PageNumberCase> {};

TEST_P(PageNumbers, ReplacesThePlaceholderOnRepeatedLabelsOnly) {
  const PageNumberCase& c = GetParam();
  if (c.repeated)
    repeat(QString::fromUtf8(c.caption));
  else
    job().Labels.Add(QString::fromUtf8(c.caption), 0, 0, 50, 10, false);
  for (int i = 1; i < c.page; ++i) job().PageBreaks.Add();
  job().Paginate();
  EXPECT_EQ(texts(draw(c.page)), QStringList{QString::fromUtf8(c.drawn)});
}

INSTANTIATE_TEST_SUITE_P(
    Print, PageNumbers,
    ::testing::Values(PageNumberCase{"Page3", "&[Page]", true, 3, "3"},
                      PageNumberCase{"Page12", "&[Page]", true, 12, "12"},
                      PageNumberCase{"TextAround", "Page &[Page] / fin & co", true, 3,
                                     "Page 3 / fin & co"},
                      PageNumberCase{"OtherLetterCase", "&[page]", true, 2, "&[page]"},
                      PageNumberCase{"PageLabel", "&[Page]", false, 1, "&[Page]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, ZoomScalesBoxFontAndSpacing) {
  auto& l = job().Labels.Add("x", 10, 10, 50, 20, true);  // laid out at (20, 30)-(60, 40)
  l.FontSize = 10;
  l.CellSpacing = 1;
  job().Paginate();
  const auto t = draw(1, 0.5).of("DrawText");
  ASSERT_EQ(t.size(), 1u);
  // (10, 15)-(30, 20) mm inset by 0.5 mm, ten pixels a millimetre.
  EXPECT_EQ(t[0].px, QRect(QPoint(105, 155), QPoint(294, 194)));
  EXPECT_EQ(t[0].fontSize, 5);
  EXPECT_EQ(t[0].fontPixels, 18);  // 5 pt at 254 dpi: 17.6 pixels
}

TEST_F(Render, RepeatedLabelsStartAtTheMarginPageLabelsAtThePrintableEdge) {
  repeat("r");
  job().Labels.Add("p", -10, 0, 40, 10, true);  // laid out from the printable area's edge
  job().Paginate();
  const auto t = draw(1, 1, 3, 4).of("DrawText");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].px.left(), 130);  // margin 10 + offset 3
  EXPECT_EQ(t[0].px.top(), 40);    // repeated y from the printable top: offset only
  EXPECT_EQ(t[1].px.left(), 30);   // the page label from the edge: offset only
}

struct BorderCase {
  const char* name;
  bool repeated;
  double borderWidth;
  int fillStyle;
  int drawWidth;  // 0: no box
};
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }
class Borders : public Render, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(Borders, FrameAndFillOnlyWithAWidth) {
  const BorderCase& c = GetParam();
  clsPrint::SetDeviceScale(600, 600);
  if (c.repeated) {
    job().Repeats.AddLabel("r", 0, 0, 20, 10, false, 0, 0, "", 9, false, false, false, false,
                           int(c.borderWidth), 0, 0xFF, 0xFF00, c.fillStyle);
    job().PageBreaks.Add();
  } else {
    auto& l = job().Labels.Add("p", 0, 0, 20, 10, true);
    l.BorderWidth = c.borderWidth;
    l.FillStyle = c.fillStyle;
    l.FillColor = 0xFF00;
  }
  job().Paginate();
  RecordingSurface s(600, 600);
  DrawPage(s, 1, 1, 0, 0);
  const auto boxes = s.of("Box");
  if (c.drawWidth == 0) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].drawWidth, c.drawWidth);
  EXPECT_EQ(boxes[0].fillStyle, c.fillStyle);
  EXPECT_EQ(boxes[0].fillColor, 0xFF00);
  EXPECT_EQ(boxes[0].drawStyle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Print, Borders,
    ::testing::Values(BorderCase{"RepeatedTenthOfAMillimetre", true, 1, 1, 3},
                      BorderCase{"RepeatedNone", true, 0, 0, 0},
                      BorderCase{"PageFillWithoutFrame", false, 0, 0, 0},
                      BorderCase{"PageFrameFilled", false, 2, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, TableBandsShareTheRowsAndRepeatTheTitle) {
  table(5, 2);
  job().Paginate();
  const auto s = draw();
  // Band by band, column by column, row by row.
  EXPECT_EQ(texts(s), (QStringList{"T1", "T2", "T1", "T2", "R1", "R2", "R3", "", "", "", "R4",
                                   "R5", "", ""}));
  const auto t = s.of("DrawText");
  // The second band starts W + gap (50 + 5 mm) to the right of the first, 10 mm from the edge.
  EXPECT_EQ(t[0].px.left(), 100);
  EXPECT_EQ(t[2].px.left(), 650);
  EXPECT_EQ(t[10].px.left(), 650);  // R4 heads the second band
  EXPECT_EQ(t[10].px.top(), 270);   // 20 + title 7
  EXPECT_EQ(t[4].fontBold, false);
}

TEST_F(Render, BandWithoutRowsKeepsItsTitleWithOnlyItsTopLine) {
  table(1, 2);
  job().Paginate();
  std::get<clsTableAttributes>(Pages[0][0]).TotalColumns = 2;
  const auto s = draw();
  const auto lines = s.of("Line");
  int secondBand = 0;
  for (const auto& l : lines)
    if (l.x1 >= 65) ++secondBand;
  EXPECT_EQ(secondBand, 1);  // its title's top line
  EXPECT_EQ(texts(s).count("T1"), 2);
}

TEST_F(Render, TotalsRowIsBoldOnlyInTheLastPart) {
  auto& t = table(60, 1);
  t.TotalLastRow = true;
  job().Paginate();
  ASSERT_EQ(Pages.size(), 2u);
  auto boldOf = [&](int page, const QString& text) {
    for (const auto& c : draw(page).of("DrawText"))
      if (c.text == text) return c.fontBold;
    ADD_FAILURE() << "no " << text.toStdString();
    return false;
  };
  EXPECT_FALSE(boldOf(1, "R45"));
  EXPECT_TRUE(boldOf(2, "R60"));
  EXPECT_FALSE(boldOf(2, "R59"));
}

TEST_F(Render, CellFormatsFillTheirColumnBeforeTheText) {
  auto& t = table(1, 1);
  t.TextArray_(3, 1) = "1,0,255,0,2,0,255,0";
  t.TextArray_(3, 2) = "1,0,255,0,2,0,255,0";
  job().Paginate();
  const auto s = draw();
  std::vector<RecordingSurface::Call> boxes = s.of("Box");
  ASSERT_EQ(boxes.size(), 3u);  // both title cells, only column 2 of the body row
  for (const auto& b : boxes) {
    EXPECT_EQ(b.fillStyle, 0);
    EXPECT_EQ(b.fillColor, 255);
    EXPECT_EQ(b.color, 0);
  }
  EXPECT_DOUBLE_EQ(boxes[2].x1, 40);  // column 2 of the body row: 10 + 30
  EXPECT_DOUBLE_EQ(boxes[2].y1, 27);
  // Each box comes before its cell's text.
  size_t box = 0, text = 0;
  for (size_t i = 0; i < s.calls.size(); ++i) {
    if (s.calls[i].op == "Box" && box == 0) box = i;
    if (s.calls[i].op == "DrawText" && text == 0) text = i;
  }
  EXPECT_LT(box, text);
}

TEST_F(Render, CellFormatNamingAnotherColumnIsIgnored) {
  auto& t = table(1, 1);
  t.TextArray_(3, 2) = "1,0,255,0,3,0,255,0";
  job().Paginate();
  EXPECT_TRUE(draw().of("Box").empty());
}

TEST_F(Render, TableWithoutRulesShowsItsFills) {
  auto& t = table(1, 1);
  t.BorderWidth = 0;
  t.TextArray_(3, 2) = "&H1,0,&HFF,0,2,0,255,0";
  job().Paginate();
  const auto s = draw();
  for (const auto& l : s.of("Line")) EXPECT_EQ(l.drawStyle, 5);
  const auto boxes = s.of("Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].fillStyle, 0);
}

TEST_F(Render, MarginBandsOfThePreview) {
  job().Labels.Add("x", 0, 0, 10, 10, false);
  job().Paginate();
  const auto bands = draw(1, 1, 3, 4).of("BoxFilled");
  ASSERT_EQ(bands.size(), 2u);
  const double pw = job().PrintableWidth(), ph = job().PrintableHeight();
  EXPECT_DOUBLE_EQ(bands[0].x1, -1);
  EXPECT_DOUBLE_EQ(bands[0].x2, 13);
  EXPECT_DOUBLE_EQ(bands[0].y2, 4 + ph);
  EXPECT_DOUBLE_EQ(bands[1].x1, pw - 7);
  EXPECT_DOUBLE_EQ(bands[1].x2, pw + 6);
  EXPECT_DOUBLE_EQ(bands[1].y2, 4 + ph);
  EXPECT_EQ(bands[1].color, 0xFFFFFF);
  EXPECT_EQ(bands[1].drawStyle, 5);
}

// Text on a real painter: "&" is an ordinary character and the text leaves what lies below it.
TEST_F(Render, TextIsDrawnAsTypedOnATransparentBackground) {
  auto ink = [](const QString& text) {
    QImage img(400, 60, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    {
      QPainter p(&img);
      QPainterSurface s(p, 254, 254);
      s.FontName = "Arial";
      s.FontSize = 10;
      s.ForeColor = 0;
      DrawTextRect(s, text, 0, 0, 400, 60, 0);
    }
    int right = -1, notRed = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 0, 0)) {
          right = std::max(right, x);
          ++notRed;
        }
    return std::pair{right, notRed};
  };
  const auto one = ink("&"), two = ink("&&"), word = ink("A&B");
  EXPECT_GT(one.first, 0);
  EXPECT_GT(two.first, one.first + 5);     // two ampersands, not one
  EXPECT_GT(word.first, ink("AB").first);  // the ampersand is drawn, not an access key
  EXPECT_LT(word.second, 400 * 60 / 4);    // only the glyphs cover the red below
}

}  // namespace
