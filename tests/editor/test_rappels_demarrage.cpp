// The reminders at the main window's first activation: each due reminder shows in the alert
// window in file order, "Quittancer" removes that very reminder (also one of two identical ones)
// and "Reporter" keeps it; the file is written once after the last alert. The check runs once a
// run: the "Rappels" command later in the run shows no alert.
#include <gtest/gtest.h>

#include "core/modCSV.h"
#include "document/rappels.h"
#include "editor/frmMain_dialogues.h"
#include "lists/frmRappels.h"
#include "platform/regional.h"
#include "tests/editor/lines_env.h"

namespace {

class RappelsDemarrage : public linestest::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    platform::regional::setToday(testenv::fixedToday());
    rappels::bRappelsVus = false;
  }
  void TearDown() override {
    frmRappels.reset();
    platform::regional::setToday(QDate());
    LinesTest::TearDown();
  }
  static QString Jour(int decalage) {
    return platform::regional::dateToText(testenv::fixedToday().addDays(decalage));
  }
  QStringList relit() {
    Module1::TabRappels.clear();
    if (!modCSV::LoadCSV(rappels::Fichier(), 6)) return {};
    return Module1::TabRappels.mid(1);
  }
  // Two identical due reminders, then one not due yet.
  void ecrit() {
    modCSV::SaveCSV({QString(), Jour(-3) + ";Dupont;Relancer", Jour(-3) + ";Dupont;Relancer",
                     Jour(2) + ";Martin;Plus tard"},
                    rappels::Fichier(), 6);
  }
};

TEST_F(RappelsDemarrage, EachAlertActsOnItsOwnReminder) {
  struct Cas {
    bool premier, second;  // acknowledged?
    int restants;          // reminders left in the file
  };
  for (const Cas& c : {Cas{true, true, 1}, Cas{true, false, 2}, Cas{false, false, 3}}) {
    ecrit();
    rappels::bRappelsVus = false;
    uitest::Dialogs dlg;
    for (bool quittance : {c.premier, c.second})
      dlg.expectModal<FrmAlerte>([quittance](FrmAlerte& a) {
        EXPECT_EQ(a.lblClient.caption(), "Dupont");
        EXPECT_EQ(a.lblTexte.caption(), "Relancer");
        (quittance ? a.cmdQuittance : a.cmdReport).click();
      });
    ControleRappelsDemarrage();
    dlg.verify();
    const QStringList lignes = relit();
    EXPECT_EQ(lignes.size(), c.restants);
    EXPECT_EQ(lignes.last(), Jour(2) + ";Martin;Plus tard");
  }
}

TEST_F(RappelsDemarrage, OnceARunAndNotFromTheRemindersCommand) {
  ecrit();
  {
    uitest::Dialogs dlg;
    for (int i = 0; i < 2; ++i)
      dlg.expectModal<FrmAlerte>([](FrmAlerte& a) { a.cmdReport.click(); });
    ControleRappelsDemarrage();
    dlg.verify();
  }
  uitest::Dialogs dlg;
  ControleRappelsDemarrage();  // nothing more this run
  dlg.expectModal<FrmRappels>([](FrmRappels& f) {
    EXPECT_EQ(f.gridRappels.textMatrix(1, 1), "Dupont");
    f.cmdClose.click();
  });
  m->AfficheRappels();
  dlg.verify();
  EXPECT_EQ(relit().size(), 3);
}

}  // namespace
