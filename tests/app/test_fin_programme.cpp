// The end of the program with its main window: closed by its close box, with or without another
// window beside it, with or without a changed document, the program's event loop ends, no window
// of it stays on the screen, and a later start is not sent to a program that is no longer there.
// A close that does not happen (a save refused) keeps every window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "core/Module1.h"
#include "settings/frmConfig.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;

// The windows of the program still on the screen, by title.
QStringList FenetresVisibles() {
  QStringList titres;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) titres << (w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle());
  return titres;
}

// Runs the program's event loop as main() does, the main window closed by its close box once the
// loop runs; a loop that does not end is ended by the guard with 99.
int FermeParLaCaseEtAttend() {
  QTimer::singleShot(0, [] {
    if (FrmMain* m = frmMain.loaded()) m->widget()->close();
  });
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  garde.start(5000);
  const int code = ui::RunEventLoop();
  ui::DoEvents();
  return code;
}

struct Voisine {
  const char* nom;
  std::function<void(FrmMain&)> ouvre;
  std::function<bool()> chargee;
};
void PrintTo(const Voisine& v, std::ostream* os) { *os << v.nom; }

class FinDuProgramme : public AccueilVide, public ::testing::WithParamInterface<Voisine> {
 protected:
  void SetUp() override {
    AccueilVide::SetUp();
    // An end asked by an earlier test (its start ended) is taken first.
    ui::EndEventLoop(0);
    ui::RunEventLoop();
  }
  void TearDown() override {
    frmConfig.reset();
    AccueilVide::TearDown();
  }
};

TEST_P(FinDuProgramme, ClosingTheMainWindowEndsTheProgramAndLeavesNoWindow) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  GetParam().ouvre(frmMain.get());
  ASSERT_TRUE(GetParam().chargee());

  EXPECT_EQ(FermeParLaCaseEtAttend(), 0);
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(GetParam().chargee());
  EXPECT_TRUE(FenetresVisibles().isEmpty()) << FenetresVisibles().join(", ").toStdString();
  // The next start finds no program answering: it starts (and answers from now on).
  EXPECT_FALSE(instance::AutreInstance());
}

INSTANTIATE_TEST_SUITE_P(
    Fenetres, FinDuProgramme,
    ::testing::Values(Voisine{"Alone", [](FrmMain&) {}, [] { return frmMain.isLoaded(); }},
                      Voisine{"HeaderWizardBeside", [](FrmMain& m) { m.AfficheConfig(); },
                              [] { return frmConfig.isLoaded() && frmConfig->visible(); }}));

TEST_F(FinDuProgramme, AChangedDocumentIsAskedForOnceAndARefusedSaveKeepsTheProgram) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = frmMain.get();
  m.txtU[0].setText(QStringLiteral("10"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.Montant(0);
  Module1::bModifie = true;
  m.AfficheConfig();

  // "Oui" for a document without a kind: the save is refused, the program stays as it was, the
  // header wizard beside the main window included.
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
  dlg.expectMsgBox(QStringLiteral("Choisissez d'abord le type de document : devis ou facture."),
                   ui::vbOK);
  m.widget()->close();
  ui::DoEvents();
  ASSERT_TRUE(frmMain.isLoaded());
  EXPECT_TRUE(frmMain->widget()->isVisible());
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_FALSE(Module1::bFinProgramme);
  ASSERT_TRUE(frmConfig.isLoaded());
  EXPECT_TRUE(frmConfig->widget()->isVisible());

  // "Non" the next time: asked once, and the program ends.
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbNo);
  EXPECT_EQ(FermeParLaCaseEtAttend(), 0);
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(frmConfig.isLoaded());
  EXPECT_TRUE(FenetresVisibles().isEmpty()) << FenetresVisibles().join(", ").toStdString();
  EXPECT_FALSE(instance::AutreInstance());
}

}  // namespace
