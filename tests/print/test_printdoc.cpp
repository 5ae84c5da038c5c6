// Printing a job: the pages sent for a range and odd or even pages, collated and uncollated
// copies, "Abandonner", printer errors, an empty job, batch runs, and the job shown in the dialog.
#include "print/frmPrint.h"
#include "print/frmPrinterStatus.h"
#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

// Fixture for tests that read back what reached the fake printer. The printer keeps its documents
// in the order they were started, so sent(1) is the second one; at() throws when there is no such
// document, which fails the test instead of reading past the end.
class Printing : public printtest::PrintTest {
 protected:
  // The texts of every page of document d, one string per page.
  QStringList sent(size_t d = 0) {
    QStringList out;
    const auto& doc = laser().documents.at(d);
    for (size_t k = 0; k < doc.pages.size(); ++k) out << doc.texts(k).join(",");
    return out;
  }
};

// One row of the range test. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. In the rows below, range 0 takes every page, 1 the
// odd ones and 2 the even ones.
struct RangeCase {
  const char* name;
  int pages, from, to, range;
  QStringList printed;  // empty: nothing drawn
  bool invalid;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase; failures then show the row's name instead of its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
class Ranges : public Printing, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Ranges, SendsTheChosenPagesInOrder) {
  const RangeCase& c = GetParam();
  pages(c.pages);
  job().setFromPage(c.from);
  job().setToPage(c.to);
  job().setRange(c.range);
  // Must exist before PrintDoc runs, since the message box is answered while that call is still
  // under way.
  uitest::Dialogs dlg;
  if (c.invalid)
    dlg.expectMsgBox("Plage d'impression invalide", ui::vbOK).buttons(ui::vbOKOnly | ui::vbCritical);
  job().PrintDoc(nullptr, false);
  if (c.invalid) {
    // A refused range opens no document at all, unlike a valid range that selects no page.
    EXPECT_TRUE(laser().documents.empty());
    return;
  }
  ASSERT_EQ(laser().documents.size(), 1u);
  EXPECT_TRUE(laser().documents[0].ended);
  EXPECT_EQ(sent(), c.printed);
}

// Odd and even go by the page's own number, not its place in the range: 2 to 5 with range 1 gives
// P3 and P5. OddOfTwoToTwo selects nothing yet is valid: one document is still started and ended,
// without pages.
INSTANTIATE_TEST_SUITE_P(
    Print, Ranges,
    ::testing::Values(RangeCase{"AllPages", 3, 0, 0, 0, {"P1", "P2", "P3"}, false},
                      RangeCase{"LastLoweredToTheCount", 3, 2, 9, 0, {"P2", "P3"}, false},
                      RangeCase{"StartsPastTheEnd", 3, 4, 9, 0, {}, true},
                      RangeCase{"OddOfTwoToFive", 5, 2, 5, 1, {"P3", "P5"}, false},
                      RangeCase{"EvenOfOneToFive", 5, 1, 5, 2, {"P2", "P4"}, false},
                      RangeCase{"OddOfTwoToTwo", 3, 2, 2, 1, {}, false},
                      RangeCase{"FirstPageZeroStartsAtOne", 3, 0, 2, 0, {"P1", "P2"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, CollatedCopiesAreDocumentsOfTheirOwn) {
  pages(2);
  job().setCopies(3);
  job().Collate = true;
  job().PrintDoc(nullptr, false);
  ASSERT_EQ(laser().documents.size(), 3u);
  for (size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(laser().documents[d].copies, 1);
    EXPECT_EQ(sent(d), (QStringList{"P1", "P2"}));
  }
  // Documents pile up across prints; without this the second print would bring the count to 4.
  laser().documents.clear();
  job().Collate = false;
  job().PrintDoc(nullptr, false);
  ASSERT_EQ(laser().documents.size(), 1u);
  // Uncollated copies are left to the printer: one document that carries the count.
  EXPECT_EQ(laser().documents[0].copies, 3);
}

TEST_F(Printing, AbandonStopsOnlyThePassUnderWay) {
  pages(3);
  job().setCopies(3);
  job().Collate = true;
  QStringList status;
  laser().onPage = [&](int page) {
    status << frmPrinterStatus->lblStatus[1].caption();
    // The document count limits the click to the first pass; page 2 comes round again in the later
    // ones.
    if (laser().documents.size() == 1 && page == 2) frmPrinterStatus->cmdStop.click();
  };
  job().PrintDoc(nullptr, false);
  ASSERT_EQ(laser().documents.size(), 3u);
  EXPECT_TRUE(laser().documents[0].killed);
  EXPECT_EQ(laser().documents[0].pages.size(), 2u);  // stopped before its third page
  EXPECT_TRUE(laser().documents[1].ended);
  EXPECT_TRUE(laser().documents[2].ended);
  EXPECT_EQ(sent(2), (QStringList{"P1", "P2", "P3"}));
  EXPECT_EQ(status.value(0), "1 / 3");
  // The first pass reported pages 1 and 2 as entries 0 and 1, so entry 2 is the second pass's
  // first page.
  EXPECT_EQ(status.value(2), "1 / 3");  // the second pass shows the window again from page 1
  EXPECT_FALSE(frmPrinterStatus.isLoaded());
}

TEST_F(Printing, PrinterFailureAndEmptyJobAreReported) {
  pages(1);
  laser().failEnd = true;
  auto owner = std::make_unique<ui::Form>(QStringLiteral("frmOwner"));
  {
    // The block ends this set of expectations before the next one is created for the empty job.
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Erreur d'imprimante", ui::vbOK).buttons(ui::vbOKOnly | ui::vbCritical);
    job().PrintDoc(owner.get(), false);
  }
  // The owner form must be usable again even when printing ended in an error.
  EXPECT_TRUE(owner->enabled());
  InitJob();
  uitest::Dialogs dlg;
  dlg.expectMsgBox("18  There is no job for print, before you must create a job.", ui::vbOK)
      .title("Erreur d'impression");
  job().PrintDoc(owner.get(), false);
  EXPECT_TRUE(owner->enabled());
}

TEST_F(Printing, DialogShowsTheJobAndItsConfirmationPrints) {
  pages(2);
  job().setRange(2);
  job().setFromPage(0);
  job().setToPage(2);
  job().Collate = true;
  job().setCopies(2);
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPrint>([](FrmPrint& f) {
    EXPECT_EQ(f.cboRange.listIndex(), 2);
    // A first page of 0 means the whole job: the dialog selects "all" and shows 1 in both fields,
    // even though the job's last page is 2.
    EXPECT_TRUE(f.optAll.value());
    EXPECT_EQ(f.txtFrom.text(), "1");
    EXPECT_EQ(f.txtTo.text(), "1");
    EXPECT_EQ(f.txtCopies.text(), "2");
    EXPECT_EQ(f.chkCollate.value(), ui::vbChecked);
    // Range 2 would print only P2; the change must reach the job, as the last check shows.
    f.cboRange.setListIndex(0);
    f.cmdPrint.click();
  });
  job().PrintDoc(nullptr, true);
  EXPECT_EQ(laser().documents.size(), 2u);
  EXPECT_EQ(job().Range(), 0);
}

TEST_F(Printing, BatchRunShowsNeitherDialogNorStatus) {
  pages(1);
  modFiles::bImpressionLot = true;
  bool statusShown = false;
  // Sampled while the page prints, because a status window could already be gone once PrintDoc
  // returns.
  laser().onPage = [&](int) { statusShown = frmPrinterStatus.isLoaded(); };
  job().PrintDoc(nullptr, true);  // no dialog expected
  EXPECT_EQ(laser().documents.size(), 1u);
  EXPECT_FALSE(statusShown);
}

TEST_F(Printing, CancelledDialogPrintsNothing) {
  pages(1);
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPrint>([](FrmPrint& f) { f.cmdCancel.click(); });
  job().PrintDoc(nullptr, true);
  EXPECT_TRUE(laser().documents.empty());
}

}  // namespace
