// The reminders at the main window's first activation: each due reminder shows in the alert
// window in file order, "Quittancer" removes that very reminder (also one of two identical ones)
// and "Reporter" keeps it; the file is written once after the last alert. The check runs once a
// run: the "Rappels" command later in the run shows no alert.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>

#include "core/modCSV.h"
#include "document/rappels.h"
#include "editor/frmAlerte.h"
#include "editor/frmMain_dialogues.h"
#include "lists/frmRappels.h"
#include "platform/cp1252.h"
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

// Closing an alert (Escape or its close box) ends the series for this run: the reminder shown and
// the following ones stay due and come back at the next start. Each alert's caption tells how many
// follow.
TEST_F(RappelsDemarrage, ClosingAnAlertEndsTheSeriesAndTheRestComeBackNextStart) {
  const std::function<void(FrmAlerte&)> fermetures[] = {
      [](FrmAlerte& a) { QTest::keyClick(a.widget(), Qt::Key_Escape); },
      [](FrmAlerte& a) { a.widget()->close(); },
  };
  for (const auto& ferme : fermetures) {
    QStringList lignes{QString()};
    for (int i = 1; i <= 4; ++i) lignes << Jour(-i) + ";Client " + QString::number(i) + ";Relancer";
    lignes << Jour(2) + ";Martin;Plus tard";
    modCSV::SaveCSV(lignes, rappels::Fichier(), 6);
    rappels::bRappelsVus = false;
    {
      uitest::Dialogs dlg;
      dlg.expectModal<FrmAlerte>([](FrmAlerte& a) {
        EXPECT_EQ(a.caption(), "Rappel - encore 3 rappels");
        a.cmdQuittance.click();
      });
      dlg.expectModal<FrmAlerte>([&ferme](FrmAlerte& a) {
        EXPECT_EQ(a.lblClient.caption(), "Client 2");
        EXPECT_EQ(a.caption(), "Rappel - encore 2 rappels");
        ferme(a);
      });
      ControleRappelsDemarrage();
      dlg.verify();
    }
    EXPECT_EQ(relit(), lignes.mid(2));
    // The next start shows the rest, from the one that was closed.
    rappels::bRappelsVus = false;
    uitest::Dialogs dlg;
    for (const char* caption : {"Rappel - encore 2 rappels", "Rappel - encore 1 rappel", "Rappel"})
      dlg.expectModal<FrmAlerte>([caption](FrmAlerte& a) {
        EXPECT_EQ(a.caption(), QString::fromUtf8(caption));
        a.cmdReport.click();
      });
    ControleRappelsDemarrage();
    dlg.verify();
    EXPECT_EQ(relit(), lignes.mid(2));
  }
}

// A reminders file saved in UTF-16 holding letters Windows-1252 lacks shows them, with no warning
// at the start, and the reminder acknowledged leaves the file, written back in UTF-16 with the
// other reminders' letters kept.
TEST_F(RappelsDemarrage, Utf16RemindersAreAcknowledgedAndKeepTheirLetters) {
  using E = platform::cp1252::Encoding;
  for (const E e : {E::Utf16LE, E::Utf16BE}) {
    SCOPED_TRACE(int(e));
    [&] {
      const QString debut = QStringLiteral("Date;Client;Texte\r\n");
      const QString reste = Jour(2) + QStringLiteral(";Łódź;Plus tard\r\n");
      ASSERT_TRUE(testenv::writeAll(
          rappels::Fichier(),
          platform::cp1252::encodeText(debut + Jour(-1) + QStringLiteral(";Łódź;Relancer Dvořák\r\n") + reste,
                                       {e, 2})));
      rappels::bRappelsVus = false;
      uitest::Dialogs dlg;
      dlg.expectModal<FrmAlerte>([](FrmAlerte& a) {
        EXPECT_EQ(a.lblClient.caption(), QStringLiteral("Łódź"));
        EXPECT_EQ(a.lblTexte.caption(), QStringLiteral("Relancer Dvořák"));
        a.cmdQuittance.click();
      });
      ControleRappelsDemarrage();
      dlg.verify();
      EXPECT_EQ(testenv::readAll(rappels::Fichier()), platform::cp1252::encodeText(debut + reste, {e, 2}));
    }();
  }
}

// Ten thousand due reminders: the first alert says how many follow, and one Escape ends them all.
TEST_F(RappelsDemarrage, TenThousandRemindersEndWithOneEscape) {
  QStringList lignes{QString()};
  for (int i = 0; i < 10000; ++i) lignes << Jour(-1) + ";Client " + QString::number(i) + ";Relancer";
  modCSV::SaveCSV(lignes, rappels::Fichier(), 6);
  uitest::Dialogs dlg;
  dlg.expectModal<FrmAlerte>([](FrmAlerte& a) {
    EXPECT_EQ(a.caption(), "Rappel - encore " + platform::regional::format(9999, "#,##0") + " rappels");
    EXPECT_TRUE(a.caption().contains(QChar(0xA0)) || a.caption().contains(' '));
    QTest::keyClick(a.widget(), Qt::Key_Escape);
  });
  ControleRappelsDemarrage();
  dlg.verify();
  EXPECT_EQ(relit().size(), 10000);
}

}  // namespace
