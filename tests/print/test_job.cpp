// The print job and its page objects: range checks and their messages, page set-up and margins,
// a new job's defaults, the queue and its growth, the PDF shift and the defaults of the objects.
#include "tests/print/printtest.h"

using namespace modPrint;
using printtest::PrintTest;

namespace {

struct RangeCase {
  const char* name;
  // Applies a single setter to a fresh job, so a row can test any property with the same body.
  std::function<void(clsPrint&)> set;
  const char* error;  // "" when accepted
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class JobRanges : public PrintTest, public ::testing::WithParamInterface<RangeCase> {};

// A refused value must raise error 9 and change nothing. The values read before the call are
// compared again afterwards, which catches a setter that stores first and checks later.
TEST_P(JobRanges, AcceptsOrRefusesWithError9) {
  const RangeCase& c = GetParam();
  const int copies = job().Copies(), from = job().FromPage(), range = job().Range();
  const int orientation = job().Orientation();
  const double left = job().LeftMargin();
  try {
    c.set(job());
    // Reached only when the setter returned normally, so a row that expects an error fails here.
    EXPECT_STREQ(c.error, "") << "accepted";
  } catch (const ui::RuntimeError& e) {
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.description(), QString::fromUtf8(c.error));
    EXPECT_EQ(job().Copies(), copies);
    EXPECT_EQ(job().FromPage(), from);
    EXPECT_EQ(job().Range(), range);
    EXPECT_EQ(job().Orientation(), orientation);
    EXPECT_EQ(job().LeftMargin(), left);
  }
}

// The rows sit on both sides of each limit. Copies start at 1 while page numbers start at 0, and
// the margin limit of 84 is that of A4: 84 passes, 84.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Print, JobRanges,
    ::testing::Values(
        RangeCase{"Copies0", [](clsPrint& j) { j.setCopies(0); }, "Valid range is from 1 to 999"},
        RangeCase{"Copies1000", [](clsPrint& j) { j.setCopies(1000); }, "Valid range is from 1 to 999"},
        RangeCase{"Copies1", [](clsPrint& j) { j.setCopies(1); }, ""},
        RangeCase{"Copies999", [](clsPrint& j) { j.setCopies(999); }, ""},
        RangeCase{"FromMinus1", [](clsPrint& j) { j.setFromPage(-1); }, "Valid range is from 0 to 999"},
        RangeCase{"From1000", [](clsPrint& j) { j.setFromPage(1000); }, "Valid range is from 0 to 999"},
        RangeCase{"From0", [](clsPrint& j) { j.setFromPage(0); }, ""},
        RangeCase{"To1000", [](clsPrint& j) { j.setToPage(1000); }, "Valid range is from 0 to 999"},
        RangeCase{"Range3", [](clsPrint& j) { j.setRange(3); }, "Valid range is from 0 to 2"},
        RangeCase{"Orientation0", [](clsPrint& j) { j.setOrientation(0); }, "Valid value is 1 or 2"},
        RangeCase{"Orientation3", [](clsPrint& j) { j.setOrientation(3); }, "Valid value is 1 or 2"},
        RangeCase{"Margin84", [](clsPrint& j) { j.setLeftMargin(84); }, ""},
        RangeCase{"MarginAbove84", [](clsPrint& j) { j.setBottomMargin(84.5); },
                  "Valid range is from 0 to 84"},
        RangeCase{"MarginNegative", [](clsPrint& j) { j.setTopMargin(-1); },
                  "Valid range is from 0 to 84"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTest, A4GeometryAndMarginLimit) {
  EXPECT_EQ(job().Width(), 210);
  EXPECT_EQ(job().Height(), 297);
  // The fake printer takes 10 mm off each dimension of the sheet: 210 - 10 = 200 and 297 - 10 =
  // 287.
  EXPECT_EQ(job().PrintableWidth(), 200);
  EXPECT_EQ(job().PrintableHeight(), 287);
  // Four tenths of the shorter side: 0.4 × 210 = 84. Turning the sheet leaves the shorter side,
  // and so the limit, as it is.
  EXPECT_EQ(job().MaxMargin(), 84);
  job().setOrientation(2);
  EXPECT_EQ(job().Orientation(), 2);
  EXPECT_EQ(job().Width(), 297);
  EXPECT_EQ(job().MaxMargin(), 84);
  // A margin kept from a larger paper comes down to the new limit.
  job().setPageSize(8);  // A3: limit 118.8
  // Accepted under the A3 limit of 0.4 × 297 = 118.8. Going back to A4 then lowers it silently,
  // whereas setting 100 directly on A4 would raise error 9.
  job().setTopMargin(100);
  job().setPageSize(9);
  EXPECT_EQ(job().TopMargin(), 84);
}

TEST_F(PrintTest, RefusedLandscapeKeepsPortraitWithoutError) {
  printers.refuseLandscape = true;
  // A fake printer copies the refusal flag when it is opened. The one from set-up still accepts
  // landscape, so it has to be forgotten before the new job opens another.
  OubliePrinter();
  InitJob();
  job().setOrientation(2);
  // The value 2 is valid, so a printer that declines it causes no error; the job reports the
  // orientation actually in force, and its width follows.
  EXPECT_EQ(job().Orientation(), 1);
  EXPECT_EQ(job().Width(), 210);
}

TEST_F(PrintTest, NewJobTakesThePrintersSettings) {
  printers.startCopies = 3;
  // The starting number of copies is also handed over only when a printer is opened, hence the
  // reopening.
  OubliePrinter();
  InitJob();
  EXPECT_EQ(job().Copies(), 3);
  EXPECT_EQ(job().Orientation(), 1);
  EXPECT_EQ(job().PageSize(), 9);
  EXPECT_FALSE(job().Collate);
  EXPECT_EQ(job().Range(), 0);
  EXPECT_EQ(job().FromPage(), 0);
  EXPECT_EQ(job().ToPage(), 0);
  // No margin can be negative, so a sum of 0 means that each of the four is 0.
  EXPECT_EQ(job().LeftMargin() + job().TopMargin() + job().RightMargin() + job().BottomMargin(), 0);
  EXPECT_EQ(JobQueue->Count(), 0);
  EXPECT_TRUE(Pages.empty());
}

// A new job must not put the default font back to its initial value. Labels read that default when
// they are added.
TEST_F(PrintTest, InitJobKeepsAChosenDefaultFont) {
  PoliceDefaut = QStringLiteral("Courier New");
  InitJob();
  EXPECT_EQ(PoliceDefaut, QStringLiteral("Courier New"));
  EXPECT_EQ(job().Labels.Add("x", 0, 0, 1, 1, false).FontName, QStringLiteral("Courier New"));
}

TEST_F(PrintTest, QueueKeepsTheOrderOfAdditionAndGrowsBy20) {
  job().Labels.Add("a", 0, 0, 10, 5, false);
  job().PageBreaks.Add();
  job().Labels.Add("b", 0, 0, 10, 5, false);
  EXPECT_EQ(JobQueue->Item(1), "5/1");
  EXPECT_EQ(JobQueue->Item(2), "0/1");
  EXPECT_EQ(JobQueue->Item(3), "5/2");
  EXPECT_EQ(JobQueue->Capacity(), 20);
  // Three entries plus 17 lines fill the first 20 places exactly; a full queue does not grow until
  // one more entry arrives.
  for (int i = 0; i < 17; ++i) job().Lines.Add(0, 0, 1, 1, false);
  EXPECT_EQ(JobQueue->Capacity(), 20);
  job().Rectangles.Add(0, 0, 1, 1, false);  // the twenty-first
  EXPECT_EQ(JobQueue->Capacity(), 40);
  for (int i = 0; i < 20; ++i) job().Lines.Add(0, 0, 1, 1, false);  // the forty-first
  EXPECT_EQ(JobQueue->Capacity(), 60);
  EXPECT_EQ(JobQueue->Count(), 41);
  EXPECT_EQ(JobQueue->Item(21), "3/1");
  // The forty-first entry is the last line added, and 17 + 20 = 37 lines exist by then.
  EXPECT_EQ(JobQueue->Item(41), "2/37");
  // An early entry is read again to show that growing kept the old contents.
  EXPECT_EQ(JobQueue->Item(3), "5/2");
}

// One combination of the PDF flag and the chosen printer, with the coordinates that must end up
// stored.
struct ShiftCase {
  const char* name;
  bool flag;
  const char* printer;
  double label[4];  // left, top, right, bottom stored
  double repeatImage[2];
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class PdfShift : public PrintTest, public ::testing::WithParamInterface<ShiftCase> {};

// The shift needs both the raised flag and a printer that does not report itself as the program's
// PDF printer. It adds 2 to horizontal and 4 to vertical positions, so 10, 20, 50, 30 becomes 12,
// 24, 52, 34 and the label keeps its size.
TEST_P(PdfShift, MovesLabelsAndRepeatedPicturesOnlyForAForeignPdfPrinter) {
  const ShiftCase& c = GetParam();
  // The fixture's list has no foreign PDF printer, and a printer must be listed to be chosen.
  printers.noms << QStringLiteral("PDFCreator");
  ASSERT_TRUE(ChoisitPrinter(QString::fromLatin1(c.printer)));
  // Set before anything is added: the shift goes into the stored coordinates at that moment, not
  // at pagination.
  Module1::bCreationPDF = c.flag;
  const auto& l = job().Labels.Add("x", 10, 20, 50, 30, false);
  EXPECT_EQ(l.Left, c.label[0]);
  EXPECT_EQ(l.Top, c.label[1]);
  EXPECT_EQ(l.Right, c.label[2]);
  EXPECT_EQ(l.Bottom, c.label[3]);
  // An ordinary picture stays at 10, 20 in all three rows; only the repeated one below is moved.
  const auto& i = job().Images.Add(QImage(), 10, 20, std::nullopt, std::nullopt, false);
  EXPECT_EQ(i.Left, 10);
  EXPECT_EQ(i.Top, 20);
  job().Repeats.AddImage(QImage(), 10, 20);
  const auto& r = std::get<clsImageAttributes>(job().Repeats.Item(1));
  EXPECT_EQ(r.Left, c.repeatImage[0]);
  EXPECT_EQ(r.Top, c.repeatImage[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Print, PdfShift,
    ::testing::Values(ShiftCase{"ForeignPdfPrinter", true, "PDFCreator", {12, 24, 52, 34}, {12, 24}},
                      ShiftCase{"FlagLowered", false, "PDFCreator", {10, 20, 50, 30}, {10, 20}},
                      ShiftCase{"ProgramsOwnPdfPrinter", true, "PDF24", {10, 20, 50, 30}, {10, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTest, DefaultsOfObjectsAndRepeats) {
  const auto& l = job().Labels.Add("x", 0, 0, 1, 1, false);
  EXPECT_EQ(l.FillStyle, 1);
  EXPECT_EQ(l.BorderWidth, 0);
  EXPECT_EQ(l.CellSpacing, 0);
  EXPECT_EQ(l.FontName, "Arial");
  EXPECT_EQ(l.FontSize, 9);
  TextArray a(2, 1);
  // The zeros passed here do not become heights: the table starts with its own defaults, which
  // callers then change through the returned reference.
  auto& t = job().Tables.Add(a, 0, 0, 0, 0, false);
  EXPECT_EQ(t.TitleHeight, 7);
  EXPECT_EQ(t.BodyHeight, 5.5);
  EXPECT_EQ(t.TotalColumns, 1);
  EXPECT_TRUE(t.FirstRowIsTitle);
  EXPECT_TRUE(t.TotalLastRow);
  EXPECT_TRUE(t.TitleFontBold);
  EXPECT_EQ(t.Columns.Count(), 0);
  // The table keeps its own copy of the caller's array.
  a(1, 1) = "changé";
  EXPECT_EQ(t.TextArray_(1, 1), "");

  clsRepeats& r = job().Repeats;
  r.AddLabel("a", 0, 0, 1, 1, false, 0, 0, "", 0, false, false, false, false, 0, 0, 0, 0, 1);
  // A font size of 0 or less is replaced by the default: -3 gives 9, while the font named in the
  // call is kept.
  r.AddLabel("b", 0, 0, 1, 1, false, 0, 0, "Verdana", -3, false, false, false, false, 0, 0, 0, 0, 1);
  r.AddRectangle(0, 0, 0, 0, 1, 1, 0, 1);
  // The line and the point both end with zero arguments, yet each must come back with Size 1.
  r.AddLine(0, 0, 1, 1, 0, 0);
  PointArray pts(2, 1);
  r.AddPoint(pts, 0, 0);
  // Stops the test if an object is absent, since the lines below read all five by position.
  ASSERT_EQ(r.Count(), 5);
  // Repeats hold objects of several kinds in one list. Asking for the wrong kind throws, so each
  // of these reads also checks the order of addition.
  const auto& a1 = std::get<clsLabelAttributes>(r.Item(1));
  EXPECT_EQ(a1.FontName, "Arial");
  EXPECT_EQ(a1.FontSize, 9);
  EXPECT_EQ(a1.BorderWidth, 0);
  const auto& a2 = std::get<clsLabelAttributes>(r.Item(2));
  EXPECT_EQ(a2.FontName, "Verdana");
  EXPECT_EQ(a2.FontSize, 9);
  EXPECT_EQ(std::get<clsRectangleAttributes>(r.Item(3)).BorderWidth, 1);
  EXPECT_EQ(std::get<clsLineAttributes>(r.Item(4)).Size, 1);
  EXPECT_EQ(std::get<clsPointAttributes>(r.Item(5)).Size, 1);
  // Positions run from 1 to the count; one past the end is an error, not an empty object.
  EXPECT_THROW(r.Item(6), ui::RuntimeError);
  // The two entries are the label and the table added at the top of the test.
  EXPECT_EQ(JobQueue->Count(), 2);  // repeated objects are not queued
}

}  // namespace

// A process that still holds a job with objects when it ends (the program quitting after a print)
// ends without a fault: the job goes before the queue and the pages it empties.
TEST_F(PrintTest, AProcessHoldingAJobEndsCleanly) {
  // In this style the child process starts the test program again and runs the fixture's set-up
  // itself, instead of continuing from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Leaving through std::exit destroys the global objects but skips the fixture's TearDown, so the
  // job is still alive when that begins. A crash during it would not give exit code 0.
  EXPECT_EXIT(
      {
        InitJob();
        job().Labels.Add("a", 0, 0, 10, 5, false);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
