// The main window walked control by control after a first start, as a new user finds it, and in
// the states a user puts it in: lines typed, the client panel, the comment panel, the kind list
// open. No visible control covers a sibling where the design does not stack them, no click
// misses its control, no caption is cut, none reaches out of its container.
#include <gtest/gtest.h>

#include <functional>

#include "core/Module1.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/event.h"

namespace {

using namespace demarrage;

struct Etat {
  const char* name;
  std::function<void(FrmMain&, uitest::Dialogs&)> prepare;
};
void PrintTo(const Etat& e, std::ostream* os) { *os << e.name; }

// A new invoice with two lines: a priced one and a title; the amount in words shown or not.
void Facture(FrmMain& m, bool EnLettres) {
  m.NewFD(2);
  m.txtD[0].setText(QStringLiteral("Pose d'une fenêtre"));
  m.txtU[0].setText(QStringLiteral("120"));
  m.txtQ[0].setText(QStringLiteral("2"));
  m.AjoutLigneVierge();
  m.txtD[1].setText(QStringLiteral("Déplacement"));
  m.chkChL.setValue(EnLettres ? ui::vbChecked : ui::vbUnchecked);
  m.Montant(0);
}

class Principale : public AccueilVide, public ::testing::WithParamInterface<Etat> {};

TEST_P(Principale, NoControlCoveredOrClipped) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = frmMain.get();
  GetParam().prepare(m, dlg);
  ui::DoEvents();
  const QStringList fautes = ui::testing::layoutFaults(m);
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Walk, Principale,
    ::testing::Values(
        Etat{"FirstStart", [](FrmMain&, uitest::Dialogs&) {}},
        Etat{"InvoiceWithLines", [](FrmMain& m, uitest::Dialogs&) { Facture(m, false); }},
        Etat{"AmountInWordsAndTheRemark",
             [](FrmMain& m, uitest::Dialogs&) {
               Facture(m, true);
               ASSERT_TRUE(m.lblChL.visible());
               ASSERT_FALSE(m.lblRemarque.caption().isEmpty());
             }},
        Etat{"ClientPanel",
             [](FrmMain& m, uitest::Dialogs& dlg) {
               // Without a client the panel says so, and opens.
               if (Module1::NbClients == 0) dlg.expectMsgBox(ui::testing::anyText(), ui::vbOK);
               m.mnuSelectClient_Click();
             }},
        Etat{"CommentPanel", [](FrmMain& m, uitest::Dialogs&) { m.AfficheCommentaire(); }},
        Etat{"KindListOpen",
             [](FrmMain& m, uitest::Dialogs&) {
               int ferme = 0;
               m.ucNFact1.OuvreCombo(ferme);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
