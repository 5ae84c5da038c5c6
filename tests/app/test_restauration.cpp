// A restore from the backup frame while the main window shows the company: the main window shows
// the restored settings at once, and closing it later writes them back, never the settings it held
// before the restore.
#include <gtest/gtest.h>

#include <QDir>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "payments/frmPay.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "settings/frmParam_sauvegarde.h"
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

// A backup that is refused writes nothing: the main window's page layout goes to Param.ini only
// once the backup is going to be made.
TEST_F(Restauration, RefusedBackupLeavesParamIniAsItWas) {
  const QString aujourdhui = platform::regional::today().toString("yyyyMMdd");
  QDir().mkpath(dir.path() + "/sauve/" + aujourdhui);
  const struct {
    QString dossier;
    const char* message;
  } cas[] = {
      {dir.path() + "/absent", "n'existe pas"},
      // Today's backup folder exists already.
      {dir.path() + "/sauve", "existe déjà"},
      // The backup would lie in the data folder it copies.
      {data + "/Data", "se trouve dans le dossier copié"},
  };
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  const QByteArray avant = testenv::readAll(data + "/Param.ini");
  Parametres p;
  p.Load();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    p.cadre.Dir1.setText(c.dossier);
    if (QString(c.message) != "n'existe pas" && QString(c.message) != "existe déjà")
      dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
    dlg.expectMsgBox(contains(QString::fromUtf8(c.message)), ui::vbOK);
    p.cadre.cmdBackup.click();
    EXPECT_EQ(testenv::readAll(data + "/Param.ini"), avant);
  }
  p.Unload();
  frmMain.Unload();
}

// Right after a restore the journal in memory is empty and is read again at its next use: the
// journal window shows the restored rows at once, never the rows read before the restore. (The
// restore reloads the company as a change of data folder does, which already empties the tables;
// this test holds that.)
TEST_F(Restauration, TheJournalWindowShowsTheRestoredRowsAtOnce) {
  const QString jour = platform::regional::dateToText(platform::regional::today());
  const QString entete =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"";
  EcritTexte(data + "/Data/Journal.csv", {entete, jour + ";F-2024-1;C1;Alice;En attente;10;2;0;0;12;;0;;;"});
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  EcritTexte(s + "/Data/Journal.csv",
             {entete, jour + ";F-2024-7;C7;Bruno;En attente;70;14;0;0;84;;0;;;",
              jour + ";F-2024-7;C7;Facture;Chèque;;;;;84;40"});
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierJournal, 4));
  ASSERT_EQ(Module1::NbJournal, 1);

  uitest::Dialogs dlg;
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s, ui::vbOK);
  p.cadre.cmdRestore.click();
  EXPECT_EQ(Module1::NbJournal, 0);
  EXPECT_EQ(Module1::TabJournal, QStringList{QString()});

  FrmPay& f = frmPay.get();
  QStringList numeros;
  for (int r = 1; r < f.gridFact.rows(); ++r) numeros << f.gridFact.textMatrix(r, 2);
  EXPECT_TRUE(numeros.contains("F-2024-7")) << numeros.join(",").toStdString();
  EXPECT_FALSE(numeros.contains("F-2024-1"));
  frmPay.reset();
}

}  // namespace
