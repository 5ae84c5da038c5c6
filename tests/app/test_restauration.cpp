// A restore from the backup frame while the main window shows the company: the main window shows
// the restored settings at once, and closing it later writes them back, never the settings it held
// before the restore.
#include <gtest/gtest.h>

#include <QDir>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "editor/frmMain.h"
#include "editor/frmParam_sauvegarde.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;
using ui::testing::contains;

struct Parametres : ui::Form {
  Parametres() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {}
  void Form_Load() override { cadre.Form_Load(); }
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

class Restauration : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    data = dir.path() + "/Brix";
    QDir().mkpath(data + "/Data");
    EcritTexte(data + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + data});
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }
  testenv::TempDir dir;
  QString data;
};

TEST_F(Restauration, MainWindowShowsTheRestoredCompanyAndKeepsItAtClose) {
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  EcritTexte(s + "/Data/Clients.csv", {"titre", "C1;Client restauré;;;;;;;"});
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  ASSERT_EQ(frmMain->lblSociete[0].caption(), "Avant");

  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s, ui::vbOK);
  p.cadre.cmdRestore.click();
  EXPECT_EQ(frmMain->lblSociete[0].caption(), "Restaurée");
  EXPECT_EQ(Module1::TabClients.value(1), "C1;Client restauré;;;;;;;");
  EXPECT_FALSE(p.isLoaded());

  frmMain.Unload();
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", ""), "Restaurée");
}

// A backup made while the main window shows a company typed in this session holds that company:
// the main window's settings are written before the copy, not only when the program closes.
TEST_F(Restauration, BackupHoldsTheCompanyTheMainWindowShows) {
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(dir.path());
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("Sauvegarde terminée"), ui::vbOK);
  p.cadre.cmdBackup.click();
  const QStringList faites = QDir(dir.path()).entryList({"2*"}, QDir::Dirs);
  ASSERT_EQ(faites.size(), 1);
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", dir.path() + "/" + faites[0] + "/Param.ini", ""),
            "Tapée ce jour");
  p.Unload();
  frmMain.Unload();
}

}  // namespace
