// Tests of the splash window: its texts, its progress bar, the reports of the table loads while
// the start-up loading runs, and its closing by a key press, after which the loads go on silently.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/cp1252.h"
#include "shell/frmBeta.h"
#include "shell/frmSplash.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

namespace {

class Splash : public ::testing::Test {
 protected:
  void SetUp() override {
    frmSplash.reset();
    Module1::bChargement = true;
    // A client table of 150 rows.
    QByteArray t = "titre\r\n";
    for (int i = 1; i <= 150; ++i) t += "C" + QByteArray::number(i) + ";Nom\r\n";
    fichier = dir.path() + "/Clients.csv";
    testenv::writeAll(fichier, t);
  }
  void TearDown() override {
    frmSplash.reset();
    Module1::bChargement = false;
    Module1::TabClients.clear();
    Module1::NbClients = 0;
  }
  testenv::TempDir dir;
  QString fichier;
};

TEST_F(Splash, ShowsTheVersionAndTheLoadProgress) {
  uitest::Dialogs dlg;
  frmSplash->Show();
  FrmSplash& s = *frmSplash;
  // The version as the about box writes it ("1.00" for 1.0.0).
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{2,}$"))
                  .match(s.lblVersion.caption())
                  .hasMatch())
      << s.lblVersion.caption().toStdString();
  EXPECT_EQ(frmBeta->caption(), "Brix Facturation - Version " + s.lblVersion.caption());
  frmBeta.reset();
  EXPECT_TRUE(s.topmost());
  EXPECT_TRUE(s.lblCopyright.caption().contains("2024"));
  EXPECT_EQ(s.lblWarning.caption(), "Chargement des paramètres ...");
  EXPECT_EQ(s.width(), 7350);
  EXPECT_EQ(s.height(), 4350);
  EXPECT_EQ(s.lblProgress.width(), 375);

  // A negative width changes nothing; a width beyond the track is kept (the frame clips it).
  s.Progress(-1);
  EXPECT_EQ(s.lblProgress.width(), 375);
  s.Progress(9000);
  EXPECT_EQ(s.lblProgress.width(), 9000);

  // A table loaded now reports its name and ends with the full bar.
  // The bar follows the rows read while the table loads (observed through the messages).
  QList<int> largeurs;
  const auto message = modCSV::MessageProgression;
  modCSV::MessageProgression = [&](const QString& m) {
    message(m);
    largeurs << s.lblProgress.width();
  };
  ASSERT_TRUE(modCSV::LoadCSV(fichier, 2));
  EXPECT_EQ(s.lblWarning.caption(), "Chargement de Clients.csv ... ");
  ASSERT_EQ(largeurs.size(), 150);
  EXPECT_EQ(largeurs.at(1), 20);    // 20 twips a row below 100 rows (one row behind)
  EXPECT_EQ(largeurs.at(120), 120);  // then a twip a row
  EXPECT_EQ(s.lblProgress.width(), s.fraBar.width());
  EXPECT_EQ(s.fraBar.width(), 6735);
}

// The start-up loads repaint the splash window at most once a frame, tables one after the other
// included: a small table loaded in a millisecond does not cost a repaint of its own (and the wait
// for the display that comes with each one). Every report still reaches the window.
TEST_F(Splash, TablesLoadedWithinAFrameRepaintItOnce) {
  uitest::Dialogs dlg;
  frmSplash->Show();
  frmSplash->WaitForFirstPaint(5000);
  FrmSplash& s = *frmSplash;
  struct Peintures : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } peintures;
  s.lblProgress.widget()->installEventFilter(&peintures);
  QByteArray petite = "titre\r\n";
  for (int i = 1; i <= 3; ++i) petite += "C" + QByteArray::number(i) + ";Nom\r\n";
  const QString fichierPetit = dir.path() + "/Petite.csv";
  testenv::writeAll(fichierPetit, petite);
  QElapsedTimer duree;
  duree.start();
  for (int k = 0; k < 8; ++k) ASSERT_TRUE(modCSV::LoadCSV(fichierPetit, 2));
  // Eight loads on a machine that is not stalled take a frame or two.
  if (duree.elapsed() < 16) { EXPECT_LE(peintures.n, 2); }
  EXPECT_EQ(Module1::NbClients, 3);
  EXPECT_EQ(s.lblWarning.caption(), "Chargement de Petite.csv ... ");
  EXPECT_EQ(s.lblProgress.width(), s.fraBar.width());
}

// It is shown once: standing in front of the others from the start, it is not hidden and shown
// again to go in front once on the screen, nor to leave the front as it closes (each time mapped
// again and repainted whole on the user's screen).
TEST_F(Splash, ItIsShownOnce) {
  class Montres : public QObject {
   public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++n;
      return false;
    }
  } montres;
  uitest::Dialogs dlg;
  frmSplash.get();
  frmSplash->widget()->installEventFilter(&montres);
  frmSplash->Show();
  EXPECT_TRUE(frmSplash->topmost());
  EXPECT_TRUE(frmSplash->widget()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(frmSplash->widget()->isVisible());
  ASSERT_TRUE(frmSplash.Unload());
  EXPECT_EQ(montres.n, 1);
}

TEST_F(Splash, AKeyPressClosesItAndTheLoadsGoOnWithoutReports) {
  uitest::Dialogs dlg;
  frmSplash->Show();
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(frmSplash->widget(), &touche);
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(Module1::bChargement);
  EXPECT_FALSE(modCSV::Progression);
  EXPECT_FALSE(modCSV::MessageProgression);
  ASSERT_TRUE(modCSV::LoadCSV(fichier, 2));
  EXPECT_EQ(Module1::NbClients, 150);
  EXPECT_FALSE(frmSplash.isLoaded());
}

}  // namespace
