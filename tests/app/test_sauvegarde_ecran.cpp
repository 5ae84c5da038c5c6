// A backup that fails, driven on an X display of the test's own with the keys and the mouse of a
// user (sent through the X server): "Sauvegarde" clicked in the settings window, its question
// answered with Return, and the message of the failure closed with Return or with a click on its
// OK. The message is shown once the copy is over (no progress bar, no "Arrêter"), it closes, and
// the settings window and the main window then answer input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include "common/evenements_x.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"
#include "settings/frmParam.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/affichage_x.h"
#include "tests/common/moitie_enfant.h"
#include "tests/common/pannes_fs.h"

namespace {

using namespace demarrage;

struct Cas {
  const char* nom;
  bool illisible;  // an invoice folder that cannot be read; else a destination on a read-only medium
  bool clic;       // the message closed by a click on its OK; else by Return
};

const Cas kCas[] = {
    {"unreadable invoice folder, Return", true, false},
    {"unreadable invoice folder, click on OK", true, true},
    {"read-only destination, Return", false, false},
    {"read-only destination, click on OK", false, true},
};

// The message box on the screen, if any.
QMessageBox* BoiteOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}

// The centre of a widget on the screen, when nothing else lies over it there.
bool Centre(QWidget* w, QPoint& Point) {
  if (!w || !w->isVisible()) return false;
  Point = w->mapToGlobal(w->rect().center());
  QWidget* dessous = QApplication::widgetAt(Point);
  return dessous && (dessous == w || w->isAncestorOf(dessous));
}

class SauvegardeEcran : public ::testing::Test {
 protected:
  void TearDown() override {
    frmParam.reset();
    FermeTout();
    Reinitialise();
    Module1::FichierLangue.clear();
  }

  // One failing backup, from the click on "Sauvegarde" to the main window typed into.
  void Essai(const Cas& k) {
    frmParam.reset();
    FermeTout();
    Reinitialise();
    testenv::TempDir dir;
    const QString data = dir.path() + "/Brix";
    ASSERT_TRUE(QDir().mkpath(data + "/Data"));
    ASSERT_TRUE(EcritTexte(data + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + data}));
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    const QString attente = data + "/" + Module1::AnneeDossiers + "/Factures/En attente";
    ASSERT_TRUE(testenv::writeAll(attente + "/F3.vur", "[Facture]\r\nNFacture=3\r\n"));
    // The backup folder the settings window starts at.
    const QString cle = dir.path() + "/cle";
    ASSERT_TRUE(QDir().mkpath(cle));
    ASSERT_TRUE(modFiles::EcritIni("XlPath", "Backup", cle, data + "/Param.ini"));
    modFiles::bAdressePerso = true;  // no offer of the settings window at the first activation
    Module1::OngletParam = 3;        // the tab of the backup

    FrmMain& m = frmMain.get();
    m.setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.widget()->windowHandle()));

    enum Etape { Clic, Question, Echec, Fermeture, Annuler, Fin };
    Etape etape = Clic;
    bool pendantLaCopie = false, bloquee = false;
    QString message;
    QElapsedTimer depuis, total;
    total.start();
    QTimer pilote;
    QObject::connect(&pilote, &QTimer::timeout, [&] {
      QMessageBox* boite = BoiteOuverte();
      const bool boiteActive = boite && boite->isActiveWindow();
      QPoint p;
      switch (etape) {
        case Clic:
          if (frmParam.isLoaded() && frmParam->widget()->isActiveWindow() &&
              Centre(frmParam->Sauvegarde.cmdBackup.widget(), p) && bench::x::Clique(p))
            etape = Question;
          break;
        case Question:
          if (boiteActive && boite->text().contains(QStringLiteral("Sauvegarder les données")) &&
              bench::x::ToucheSym(0xff0d))  // Return: "Oui"
            etape = Echec;
          break;
        case Echec:
          if (!boiteActive || boite->text().contains(QStringLiteral("Sauvegarder les données"))) break;
          message = boite->text();
          pendantLaCopie = frmParam->Sauvegarde.prgCopie.visible() || frmParam->Sauvegarde.cmdStop.visible();
          if (k.clic ? Centre(boite->buttons().value(0), p) && bench::x::Clique(p) : bench::x::ToucheSym(0xff0d)) {
            depuis.start();
            etape = Fermeture;
          }
          break;
        case Fermeture:
          if (!boite) {
            etape = Annuler;
          } else if (depuis.elapsed() > 10000) {
            // The box answers nothing the user gives: closed from here, so that the test ends.
            // (hidden: a close would be held back as the user's is)
            bloquee = true;
            boite->hide();
          }
          break;
        case Annuler:
          // The settings window answers a click: "Annuler" closes it.
          if (frmParam.isLoaded() && frmParam->widget()->isActiveWindow() &&
              Centre(frmParam->cmdUndo.widget(), p) && bench::x::Clique(p))
            etape = Fin;
          break;
        case Fin: break;
      }
      if (total.elapsed() > 60000 && etape != Fin) {
        // Stuck: every window closed from here, the step reached is told below.
        if (boite) boite->hide();
        if (frmParam.isLoaded()) frmParam->Unload();
      }
    });
    pilote.start(20);
    {
      std::unique_ptr<pannes_fs::Panne> panne =
          k.illisible ? std::make_unique<pannes_fs::Panne>("lecture", attente, EACCES)
                      : std::make_unique<pannes_fs::Panne>("ecriture", cle + "/", EROFS);
      m.AfficheParam();
    }
    pilote.stop();
    EXPECT_EQ(etape, Fin) << "the settings window closed at step " << etape;
    EXPECT_TRUE(message.contains(k.illisible ? attente : cle)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("terminée"))) << message.toStdString();
    EXPECT_FALSE(pendantLaCopie) << "the message was shown while the copy still held the input";
    EXPECT_FALSE(bloquee) << "the message did not close by "
                          << (k.clic ? "a click on its OK" : "Return");
    EXPECT_FALSE(frmParam.isLoaded());
    EXPECT_EQ(QDir(cle).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // The main window answers: a click into the first line's description, then a key.
    QPoint p;
    m.widget()->activateWindow();  // as a window manager gives it back, when the settings window is gone
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.widget()->isActiveWindow(); }, 10000));
    ASSERT_TRUE(Centre(m.txtD[0].widget(), p));
    ASSERT_TRUE(bench::x::Clique(p));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.activeControl() == &m.txtD[0]; }, 10000));
    ASSERT_TRUE(bench::x::Touche(u'x'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.txtD[0].text().contains(u'x'); }, 10000))
        << m.txtD[0].text().toStdString();
    Module1::bModifie = false;
  }
};

TEST_F(SauvegardeEcran, AFailedBackupsMessageAnswersRealKeysAndClicks) {
  if (!testenv::AffichageX::installe()) {
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no real keys or pointer to try";
  }
  testenv::AffichageX x;
  ASSERT_TRUE(x.ok()) << x.journal().toStdString();
  QString sortie;
  EXPECT_EQ(x.LanceTest(QStringLiteral("SauvegardeEcran.OnTheDisplay"), QStringLiteral("BRIX_SAUVEGARDE_X"),
                        &sortie),
            0)
      << sortie.toStdString();
  EXPECT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
}

// Run on the display by AFailedBackupsMessageAnswersRealKeysAndClicks.
TEST_ENFANT(SauvegardeEcran, OnTheDisplay, SauvegardeEcran, "BRIX_SAUVEGARDE_X") {
  ASSERT_TRUE(bench::x::Disponible()) << "no XTEST input on " << qgetenv("DISPLAY").constData();
  for (const Cas& k : kCas) {
    SCOPED_TRACE(k.nom);
    Essai(k);
  }
}

}  // namespace
