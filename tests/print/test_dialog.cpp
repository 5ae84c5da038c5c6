// The print dialog: validation of pages and copies with their messages, what a confirmed dialog
// writes into the job, the printer list, the duplex box and its remembered setting, Options.
#include <QFile>

#include "core/modFiles.h"
#include "print/frmPrint.h"
#include "print/modPrintCode.h"
#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

class Dialog : public printtest::PrintTest {
 protected:
  void TearDown() override {
    // The form goes first, while the job and the fake printer list it was filled from are still in
    // place; the base class then drops the job and puts the former printer list back.
    frmPrint.reset();
    PrintTest::TearDown();
  }
};

// One row of the table: what is typed into the dialog and what must come of it. A row that carries
// a message expects a refusal, any other a confirmed dialog.
struct FieldCase {
  const char* name;
  bool pages;
  const char* from;
  const char* to;
  const char* copies;
  const char* message;  // "" when the dialog confirms
  // Compared only when the dialog confirms. The refused rows hold 0, which is not read: for them
  // the job must still have its initial single copy.
  int copiesWritten;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
class Fields : public Dialog, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Fields, ChecksPagesAndCopies) {
  const FieldCase& c = GetParam();
  FrmPrint& f = frmPrint.get();
  (c.pages ? f.optPages : f.optAll).setValue(true);
  f.txtFrom.setText(c.from);
  f.txtTo.setText(c.to);
  f.txtCopies.setText(c.copies);
  uitest::Dialogs dlg;
  // The expected box is announced before the click because it opens while the click is being
  // handled.
  if (*c.message)
    dlg.expectMsgBox(c.message, ui::vbOK).buttons(ui::vbOKOnly | ui::vbCritical);
  f.cmdPrint.click();
  EXPECT_EQ(f.isPrint(), *c.message == 0);
  if (*c.message) {
    EXPECT_TRUE(f.cmdPrint.enabled());
    // The job took 1 copy from the printer when it was created, so any other value means a refused
    // dialog had already written into it.
    EXPECT_EQ(job().Copies(), 1);
  } else {
    EXPECT_EQ(job().Copies(), c.copiesWritten);
    // With all pages chosen the job gets 0 as first page, even when the disregarded field holds
    // "abc".
    EXPECT_EQ(job().FromPage(), c.pages ? QString(c.from).toInt() : 0);
  }
}

// The page fields count only when the page option is chosen, so "0" and "abc" pass in the first
// two rows. "9e9" is a number too large for a 32-bit int and must end in the ordinary message.
// Halves go to the even neighbour: 2.5 copies give 2, and 3.5 give 4.
INSTANTIATE_TEST_SUITE_P(
    Print, Fields,
    ::testing::Values(
        FieldCase{"AllPagesIgnoresZero", false, "0", "1", "1", "", 1},
        FieldCase{"AllPagesIgnoresLetters", false, "abc", "1", "1", "", 1},
        FieldCase{"FromZero", true, "0", "2", "1", "Plage invalide", 0},
        FieldCase{"ToBelowFrom", true, "3", "2", "1", "Plage invalide", 0},
        FieldCase{"ToLetters", true, "1", "abc", "1", "Plage invalide", 0},
        FieldCase{"FromNegative", true, "-5", "2", "1", "Plage invalide", 0},
        FieldCase{"ToHuge", true, "1", "9e9", "1", "Plage invalide", 0},
        FieldCase{"PagesTwoToThree", true, "2", "3", "1", "", 1},
        FieldCase{"CopiesZero", false, "1", "1", "0", "Le nombre de copies doit être entre 1 et 999", 0},
        FieldCase{"CopiesNegative", false, "1", "1", "-1", "Le nombre de copies doit être entre 1 et 999", 0},
        FieldCase{"CopiesHuge", false, "1", "1", "9e9", "Le nombre de copies doit être entre 1 et 999", 0},
        FieldCase{"HalfRoundsDownToEven", false, "1", "1", "2.5", "", 2},
        FieldCase{"HalfRoundsUpToEven", false, "1", "1", "3.5", "", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, ListsThePrintersAndPicksTheCurrentOne) {
  // Chosen before the form is first fetched, so that the form finds "Jet" as the current printer
  // when it fills its list.
  ASSERT_TRUE(ChoisitPrinter("Jet"));
  FrmPrint& f = frmPrint.get();
  EXPECT_EQ(f.cboPrinters.listCount(), 4);
  EXPECT_EQ(f.cboPrinters.text(), "Jet");
  // Items count from 0 in the order of the fake list, so item 2 is the printer whose name starts
  // with two backslashes, the mark of a network printer here.
  EXPECT_EQ(f.cboPrinters.itemData(2), 1);  // the network printer's icon
  EXPECT_EQ(f.cboPrinters.itemData(0), 0);
  EXPECT_EQ(f.cboRange.listIndex(), -1);
  EXPECT_FALSE(f.chkDuplex.enabled());
  f.cboRange.setListIndex(-1);
  f.cmdPrint.click();
  // The job accepts ranges 0 to 2 only; the -1 of an empty selection therefore has to be turned
  // into 0 on the way.
  EXPECT_EQ(job().Range(), 0);  // no range item selected
  // Dropping the form makes the next fetch build a new one, which reads the shortened list while
  // "Jet" is still the job's printer. It falls back to the first entry.
  frmPrint.reset();
  printers.noms.removeAll("Jet");
  FrmPrint& g = frmPrint.get();  // the printer in use is not installed any more
  EXPECT_EQ(g.cboPrinters.listIndex(), 0);
}

TEST_F(Dialog, WithoutPrintersOnlyCancelWorks) {
  // The job was already created on "Laser" by the fixture; only the list the form reads is empty.
  printers.noms.clear();
  FrmPrint& f = frmPrint.get();
  EXPECT_EQ(f.cboPrinters.text(), "Aucune imprimante n'est installée.");
  EXPECT_FALSE(f.cmdPrint.enabled());
  f.cmdCancel.click();
  EXPECT_FALSE(f.isPrint());
}

TEST_F(Dialog, SmallHandlers) {
  FrmPrint& f = frmPrint.get();
  f.lblAll_MouseUp();
  EXPECT_TRUE(f.optAll.value());
  EXPECT_FALSE(f.txtFrom.enabled());
  f.lblPages_MouseUp();
  EXPECT_TRUE(f.txtFrom.enabled());
  EXPECT_TRUE(f.Label1[0].enabled());
  // Kept before the click for comparison: the last check shows that the picture really changed,
  // not just that it equals the collated one.
  const ui::Picture before = f.imgCollate.picture();
  f.lblCollate_MouseUp();
  EXPECT_EQ(f.chkCollate.value(), ui::vbChecked);
  EXPECT_EQ(f.imgCollate.picture(), f.imgCollated[1].picture());
  EXPECT_FALSE(f.imgCollate.picture() == before);
}

struct DuplexCase {
  const char* name;
  int orientation;
  bool checked;
  // Duplex value expected at the printer: 1 is one-sided, 2 turns on the long edge, 3 on the short
  // edge.
  int setting;
};
void PrintTo(const DuplexCase& c, std::ostream* os) { *os << c.name; }
class Duplex : public Dialog, public ::testing::WithParamInterface<DuplexCase> {};

// The checkbox only says yes or no; the job's orientation decides the edge. A checked box gives 2
// in portrait and 3 in landscape, and a cleared one gives 1. The value must reach both the open
// printer and the program's own settings file.
TEST_P(Duplex, AppliesToTheJobAndIsRememberedByTheProgramOnly) {
  const DuplexCase& c = GetParam();
  job().setOrientation(c.orientation);
  FrmPrint& f = frmPrint.get();
  ASSERT_TRUE(f.chkDuplex.enabled());  // "Laser" has a duplex unit
  f.chkDuplex.setValue(c.checked ? ui::vbChecked : ui::vbUnchecked);
  f.cmdPrint.click();
  // The fake state is shared by every printer object opened under the name "Laser", so it shows
  // what the dialog set and outlives that object.
  EXPECT_EQ(laser().duplex, c.setting);  // the printer object of this run
  EXPECT_EQ(modPrinterOptions::LitDuplex("Laser"), c.setting);
  // The fixture deletes this file before each test, so finding it proves that this click wrote it.
  EXPECT_TRUE(QFile::exists(settingsFile()));
  // A later run opens the printer with the remembered setting.
  laser().duplex = 0;
  // With the shared state back at 0 and the open printer forgotten, the next access has to open
  // "Laser" anew; a 2 or 3 can then only come from the stored setting.
  OubliePrinter();
  Printer();
  EXPECT_EQ(laser().duplex, c.setting);
}

INSTANTIATE_TEST_SUITE_P(Print, Duplex,
                         ::testing::Values(DuplexCase{"PortraitLongEdge", 1, true, 2},
                                           DuplexCase{"LandscapeShortEdge", 2, true, 3},
                                           DuplexCase{"ClearedOneSided", 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, PrinterWithoutDuplexIsNeitherOfferedNorWritten) {
  FrmPrint& f = frmPrint.get();
  f.chkDuplex.setValue(ui::vbChecked);
  // The box was ticked for "Laser"; changing to a printer without a duplex unit must clear the
  // tick as well as disable the box, or a stale choice would be applied.
  f.cboPrinters.setListIndex(1);  // "Jet"
  EXPECT_FALSE(f.chkDuplex.enabled());
  EXPECT_EQ(f.chkDuplex.value(), ui::vbUnchecked);
  f.cmdPrint.click();
  EXPECT_EQ(Printer().DeviceName(), "Jet");
  EXPECT_FALSE(QFile::exists(settingsFile()));
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Error: dwDuplexSetting is incorrect.", ui::vbOK).buttons(ui::vbOKOnly);
  // A value outside 1 to 3 is refused with a message and a false result.
  EXPECT_FALSE(modPrinterOptions::EcritDuplex("Laser", 4));
}

TEST_F(Dialog, OptionsAppliesTheSetupAndPrints) {
  ChoixReglages got;
  // Stands in for the printer setup dialog: it receives the current printer, fills in the choices
  // and returns true as if the user had accepted. The previous function is kept to be put back
  // after the click.
  auto old = setReglagesImprimante([](Imprimante& p, ChoixReglages& c) {
    EXPECT_EQ(p.DeviceName(), "Laser");
    // Lower case on purpose: the name is matched to the installed "Jet" whatever its case.
    c.nom = "jet";
    c.copies = 4;
    c.orientation = 2;
    return true;
  });
  FrmPrint& f = frmPrint.get();
  f.cmdOptions.click();
  setReglagesImprimante(old);
  // Accepting the setup confirms the print dialog too, without a click on its print button.
  EXPECT_TRUE(f.isPrint());
  EXPECT_EQ(Printer().DeviceName(), "Jet");
  EXPECT_EQ(f.txtCopies.text(), "4");
  EXPECT_EQ(job().Copies(), 4);
  EXPECT_EQ(f.cboPrinters.text(), "Jet");
}

TEST_F(Dialog, TablePrintingCentresItsColumnsAndPrintsWithoutDialog) {
  TextArray data(4, 3);
  data(1, 1) = "A";
  data(1, 2) = "x";
  data(1, 3) = "Total";
  Array2D<int> layout(4, 2);
  // The widths are 60, 70, 60 and 0, together 190, whose half is the 95 subtracted in the centring
  // check below. The column of width 0 carries the style.
  for (int j = 1; j <= 4; ++j) layout(j, 1) = j == 4 ? 0 : (j == 2 ? 70 : 60);
  modPrintCode::ImprimeTableau("Liste", data, layout, 0, 1, 4, true, 1);
  ASSERT_EQ(job().Tables.Count(), 1);
  const auto& t = job().Tables.Item(1);
  EXPECT_EQ(job().Width(), 297);
  EXPECT_EQ(t.Left, 42);  // 148.5 - 95 - 11 = 42.5, to the even neighbour
  EXPECT_EQ(t.Columns.Count(), 4);  // three drawn columns and the style column
  EXPECT_TRUE(t.TotalLastRow);
  EXPECT_EQ(t.BodyForeColor, 16711680);
  // One finished call gives exactly one document, with no dialog confirmed in between; it must
  // exist before its texts are read.
  ASSERT_EQ(laser().documents.size(), 1u);
  EXPECT_TRUE(laser().documents[0].texts(0).contains("Liste"));
  EXPECT_TRUE(laser().documents[0].texts(0).contains("Total"));
}

TEST_F(Dialog, TablePrintingWithoutPrinterExplains) {
  printers.noms.clear();
  // Forgets the printer opened during set-up, so that the next use has to consult the list, now
  // empty.
  OubliePrinter();
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Printer driver unavailable\r\nPas d'imprimante par défaut installée", ui::vbOK)
      .buttons(ui::vbOKOnly);
  modPrintCode::ImprimeTableau("Liste", TextArray(2, 1), Array2D<int>(2, 2), 1, 0, 2, false, 0);
}

}  // namespace

#include "print/clsWndEffects.h"
#include "print/modWndProcPrn.h"

namespace {

TEST(WindowEffects, HidingStepsAndBadDirection) {
  // Hiding shrinks from the full size by the step and stops before going below zero: 25, 15, 5.
  // Showing grows from 0, and a negative step counts by its magnitude.
  EXPECT_EQ(clsWndEffects::Tailles(25, 1, 10), (std::vector<int>{25, 15, 5}));
  EXPECT_EQ(clsWndEffects::Tailles(20, 0, -10), (std::vector<int>{0, 10, 20}));
  ui::Form f(QStringLiteral("frmEffet"));
  f.Show();
  clsWndEffects e;
  try {
    e.HideOrShowRect(f, 5, 5, 2, 10);
    ADD_FAILURE();
  } catch (const ui::RuntimeError& err) {
    EXPECT_EQ(err.number(), 5);
    EXPECT_EQ(err.description(), "ShowOrHide argument must be 0 or 1");
  }
  // The bad direction was refused before any region was made.
  EXPECT_TRUE(e.hRgn().isEmpty());
  e.MakeTransparent(nullptr, 128);  // nothing for a missing window
  e.HideOrShowRect(f, 5, 5, 1, 10);
  // The window keeps the last, smallest cells.
  EXPECT_LT(e.hRgn().boundingRect().width(), f.widget()->frameGeometry().width());
  // Releasing the region reports 1 and leaves it empty again.
  EXPECT_EQ(e.DeleteObj(), 1);
  EXPECT_TRUE(e.hRgn().isEmpty());
  DisableXButton(f, true);
  EXPECT_TRUE(XButtonDisabled(f));
  DisableXButton(f, false);
  EXPECT_FALSE(XButtonDisabled(f));
  ui::TextBox t{&f};
  t.setText("Bonjour");
  SelectAllText(t);
  EXPECT_EQ(t.selText(), "Bonjour");
}

}  // namespace
