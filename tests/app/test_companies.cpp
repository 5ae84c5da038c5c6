// Tests of the company folders: names, folders and table paths of the companies; the company
// window (list by section number, creation at the lowest free number, switch, OK without a
// choice); the copy of a whole folder; the shared data folder window (create and apply).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1_dossiers.h"
#include "core/Module1.h"
#include "shell/frmChoixBase.h"
#include "shell/frmRepUnique.h"
#include "core/modFiles.h"
#include "backup/sauvegarde.h"
#include "platform/paths.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/limite_fichier.h"
#include "tests/common/pannes_fs.h"
#include "tests/app/test_startup_env.h"

namespace {

using namespace demarrage;

QString Ini(const QString& file, const QString& section, const QString& key) {
  return modFiles::LitIni(section, key, file, QStringLiteral("<absent>"));
}

class Societes : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    principal = dir.path() + "/Brix";
    // Company 1 in the first company folder, company 3 beside it; no company 2.
    Societe(principal, "Première");
    Societe(dir.path() + "/Autre", "Troisième");
    EcritTexte(principal + "/Param.ini",
               {"[Societe]", "Adr0=Première", "[XlPath]", "InstallPath=" + principal, "[XlPath3]",
                "InstallPath=" + dir.path() + "/Autre"});
    Module1::MainPath = principal;
    Module1::DataPath = principal;
    Module1::TablesPath = principal + "/Data";
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }
  static void Societe(const QString& dossier, const QString& nom) {
    QDir().mkpath(dossier + "/Data");
    EcritTexte(dossier + "/Param.ini", {"[Societe]", "Adr0=" + nom});
  }

  testenv::TempDir dir;
  QString principal;
};

TEST_F(Societes, NamesFoldersAndTablePaths) {
  EXPECT_EQ(Module1::NomBase(0), "Première");
  EXPECT_EQ(Module1::NomBase(3), "Troisième");
  EXPECT_EQ(Module1::NomBase(2), QString());
  EXPECT_EQ(Module1::CheminBase(1), principal);
  EXPECT_EQ(Module1::CheminBase(3), dir.path() + "/Autre");

  // Defaults from the interface-language file, written back; a journal path taken untested.
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  modFiles::EcritIni("XlPath", "Articles", "/nulle/part/Stock.csv", principal + "/Param.ini");
  modFiles::EcritIni("XlPath", "Journal", "/nulle/part/Jrn.csv", principal + "/Param.ini");
  Module1::CheminsTables(principal);
  EXPECT_EQ(Module1::FichierClients, principal + "/Data/Clients.csv");
  EXPECT_EQ(Ini(principal + "/Param.ini", "XlPath", "Clients"), principal + "/Data/Clients.csv");
  EXPECT_EQ(Module1::FichierArticles, principal + "/Data/Articles.csv");
  EXPECT_EQ(Module1::FichierJournal, "/nulle/part/Jrn.csv");
  EXPECT_EQ(Module1::FichierReferences, principal + "/Data/References.csv");

  // A file-name word that cannot name a file gives the usual name.
  const QString langue = dir.path() + "/LangueZ.ini";
  EcritTexte(langue, {"[XlCol]", "Fclient=../Clients", "FArt=", "FJrn=Écritures"});
  Module1::FichierLangue = langue;
  Module1::TablesPath = dir.path() + "/Autre/Data";
  Module1::CheminsTables(dir.path() + "/Autre");
  EXPECT_EQ(Module1::FichierClients, dir.path() + "/Autre/Data/Clients.csv");
  EXPECT_EQ(Module1::FichierArticles, dir.path() + "/Autre/Data/Articles.csv");
  EXPECT_EQ(Module1::FichierJournal, dir.path() + "/Autre/Data/Écritures.csv");
}

TEST_F(Societes, ListKeepsSectionNumbersAndCreateTakesTheLowestFreeNumber) {
  // A company folder Brix4 with its settings but out of the list is never renamed.
  Societe(principal + "/Brix4", "Oubliée");
  uitest::Dialogs dlg;
  dlg.expectModal<FrmChoixBase>([this](FrmChoixBase& f) {
    ASSERT_EQ(f.lstSociete.listCount(), 2);
    EXPECT_EQ(f.lstSociete.list(1), "Troisième");
    EXPECT_EQ(f.lstSociete.itemData(0), 0);
    EXPECT_EQ(f.lstSociete.itemData(1), 3);
    EXPECT_TRUE(f.cmdAdd.enabled());
    for (const char* nom : {"Deuxième", "Cinquième"}) {
      f.cmdAdd.click();
      EXPECT_TRUE(f.txtNom.visible());
      EXPECT_FALSE(f.cmdAdd.enabled());
      f.txtNom.setText(nom);
      f.cmdCreate.click();
      EXPECT_FALSE(f.cmdCreate.visible());
    }
    EXPECT_EQ(f.lstSociete.itemData(2), 2);
    EXPECT_EQ(f.lstSociete.itemData(3), 5);
    // Numbers 2 to 5 are all taken now.
    EXPECT_FALSE(f.cmdAdd.enabled());
    f.cmdUndo.click();
  });
  frmChoixBase->Show(ui::vbModal);
  const QString param = principal + "/Param.ini";
  EXPECT_EQ(Ini(param, "XlPath2", "InstallPath"), principal + "/Brix2");
  EXPECT_EQ(Ini(principal + "/Brix2/Param.ini", "Societe", "Adr0"), "Deuxième");
  EXPECT_TRUE(QFileInfo(principal + "/Brix2/Data").isDir());
  // A new company numbers its first quote and its first invoice 1.
  for (const char* cle : {"Facture", "Devis"})
    EXPECT_EQ(Ini(principal + "/Brix2/Param.ini", "Numero", cle), "1") << cle;
  // It is ready to invoice: the French VAT rates, "€" after the amounts.
  const std::pair<const char*, const char*> neufs[] = {{"Taux1", "20,0"}, {"Taux2", "10,0"},
                                                       {"Taux3", "5,5"}};
  for (const auto& [cle, valeur] : neufs)
    EXPECT_EQ(Ini(principal + "/Brix2/Param.ini", "TVA", cle), QString::fromUtf8(valeur)) << cle;
  EXPECT_EQ(Ini(principal + "/Brix2/Param.ini", "Monnaie", "Symbole"), "€");
  EXPECT_EQ(Ini(principal + "/Brix2/Param.ini", "Monnaie", "Place"), "1");
  EXPECT_EQ(Ini(param, "XlPath5", "InstallPath"), principal + "/Brix5");
  EXPECT_EQ(Ini(principal + "/Brix4/Param.ini", "Societe", "Adr0"), "Oubliée");
  EXPECT_EQ(Ini(param, "XlPath4", "InstallPath"), "<absent>");
  EXPECT_EQ(Ini(param, "XlPath1", "InstallPath"), "<absent>");
  EXPECT_EQ(Module1::DataPath, principal);
}

TEST_F(Societes, CreateWithoutANameIsRefused) {
  uitest::Dialogs dlg;
  dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) {
    f.cmdAdd.click();
    f.txtNom.setText("   ");
    f.cmdCreate.click();
    EXPECT_EQ(f.lstSociete.listCount(), 2);
    f.cmdUndo.click();
  });
  dlg.expectMsgBox(ui::testing::contains("nom de la nouvelle société"), ui::vbOK);
  frmChoixBase->Show(ui::vbModal);
  EXPECT_FALSE(QFileInfo(principal + "/Brix2").exists());
}

TEST_F(Societes, OkSwitchesToTheChosenCompanyOrKeepsTheCurrentOne) {
  Module1::TabClients = QStringList{QString(), "C1;ancien"};
  Module1::NbClients = 1;
  // Nothing selected: the program stays where it is.
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) { f.cmdOk.click(); });
    frmChoixBase->Show(ui::vbModal);
    EXPECT_EQ(Module1::DataPath, principal);
    EXPECT_EQ(Module1::NbClients, 1);
  }
  // The second entry is company 3, whatever its place in the list.
  uitest::Dialogs dlg;
  dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) {
    f.lstSociete.setListIndex(1);
    f.lstSociete.DblClick.raise();
  });
  frmChoixBase->Show(ui::vbModal);
  const QString autre = dir.path() + "/Autre";
  EXPECT_EQ(Module1::DataPath, autre);
  EXPECT_EQ(Module1::TablesPath, autre + "/Data");
  EXPECT_EQ(Module1::MainPath, principal);
  EXPECT_EQ(Module1::FichierClients, autre + "/Data/Clients.csv");
  EXPECT_EQ(Module1::DossiersDevis[1], autre + "/2024/Devis/En cours");
  EXPECT_TRUE(QFileInfo(Module1::DossiersFactures[3]).isDir());
  EXPECT_EQ(Module1::NbClients, 0);
  EXPECT_EQ(Module1::TabClients, QStringList{QString()});
  EXPECT_FALSE(frmChoixBase.isLoaded());
}

TEST_F(Societes, SwitchReloadsTheMainWindowFromTheNewFolder) {
  const QString autre = dir.path() + "/Autre";
  EcritTexte(autre + "/Data/Clients.csv", {"titre", "C9;Neuve;;;;;;;"});
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  Module1::bModifie = true;
  dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) {
    f.lstSociete.setListIndex(1);
    f.cmdOk.click();
  });
  frmChoixBase->Show(ui::vbModal);
  EXPECT_EQ(Module1::DataPath, autre);
  EXPECT_EQ(Module1::NbClients, 1);
  EXPECT_EQ(Module1::TabClients.value(1), "C9;Neuve;;;;;;;");
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_EQ(frmMain->chkMasqueR.value(), ui::vbUnchecked);
  // The layout of the company left was saved into its own settings.
  EXPECT_NE(Ini(principal + "/Param.ini", "Virer", "bColor"), "<absent>");
}

TEST_F(Societes, AMissingCompanyFolderChangesNothing) {
  nettoyage::SupprimeTemporaire(dir.path() + "/Autre");
  uitest::Dialogs dlg;
  dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) {
    EXPECT_EQ(f.lstSociete.listCount(), 1);
    f.cmdUndo.click();
  });
  frmChoixBase->Show(ui::vbModal);
  dlg.verify();
  FermeTout();
  // Listed by a name found elsewhere, but its folder lacks "Data".
  Societe(dir.path() + "/Autre", "Troisième");
  nettoyage::SupprimeTemporaire(dir.path() + "/Autre/Data");
  dlg.expectModal<FrmChoixBase>([](FrmChoixBase& f) {
    f.lstSociete.setListIndex(1);
    f.cmdOk.click();
    EXPECT_TRUE(f.visible());
    f.cmdUndo.click();
  });
  dlg.expectMsgBox("Le dossier - " + dir.path() + "/Autre/Data - n'existe pas", ui::vbOK);
  frmChoixBase->Show(ui::vbModal);
  EXPECT_EQ(Module1::DataPath, principal);
}

TEST(SauveDossier, CopiesWholeOrRefusesOrReportsAndLeavesNothing) {
  testenv::TempDir dir;
  const QString source = dir.path() + "/source";
  ASSERT_TRUE(testenv::writeAll(source + "/Data/Clients.csv", "a\r\n"));
  ASSERT_TRUE(testenv::writeAll(source + "/2024/Devis/En cours/x.vur", "v"));
  uitest::Dialogs dlg;
  ASSERT_TRUE(sauvegarde::SauveDossier(source, dir.path() + "/copie"));
  EXPECT_EQ(testenv::readAll(dir.path() + "/copie/2024/Devis/En cours/x.vur"), "v");

  // An existing target, a target inside the source.
  dlg.expectMsgBox("Le dossier de sauvegarde ne peut être enregistré dans ce répertoire, car un "
                   "dossier " + dir.path() + "/copie existe déjà",
                   ui::vbOK)
      .buttons(ui::vbOKOnly | ui::vbCritical);
  EXPECT_FALSE(sauvegarde::SauveDossier(source, dir.path() + "/copie"));
  dlg.expectMsgBox(ui::testing::contains("se trouve dans le dossier copié"), ui::vbOK);
  EXPECT_FALSE(sauvegarde::SauveDossier(source, source + "/Brix"));
  EXPECT_FALSE(QFileInfo(source + "/Brix").exists());

  // A file that cannot be copied (larger than the medium takes): reported, and no half copy
  // stays.
  ASSERT_TRUE(testenv::writeAll(source + "/Data/gros.bin", QByteArray(64 * 1024, 'g')));
  dlg.expectMsgBox(ui::testing::contains("a échoué"), ui::vbOK);
  {
    testenv::FileSizeLimit plein(8 * 1024);
    EXPECT_FALSE(sauvegarde::SauveDossier(source, dir.path() + "/copie2"));
  }
  EXPECT_FALSE(QFileInfo(dir.path() + "/copie2").exists());
}

class Partage : public Societes {
 protected:
  void SetUp() override {
    Societes::SetUp();
    // Company 2 inside the first company folder, with its own logo.
    Societe(principal + "/Brix2", "Deuxième");
    testenv::writeAll(principal + "/Brix2/logo2.png", "png");
    modFiles::EcritIni("Societe", "Logo", principal + "/Brix2/logo2.png", principal + "/Brix2/Param.ini");
    modFiles::EcritIni("XlPath2", "InstallPath", principal + "/Brix2", principal + "/Param.ini");
    testenv::writeAll(principal + "/Data/Clients.csv", "t\r\n");
    testenv::writeAll(principal + "/LangueF.ini", "[Path]\r\n");
    QDir().mkpath(dir.path() + "/commun");
  }
};

TEST_F(Partage, CreateCopiesNamesTheCopiesAndSwitchesWhenAsked) {
  const QString S = dir.path() + "/commun/Brix";
  uitest::Dialogs dlg;
  dlg.expectModal<FrmRepUnique>([this](FrmRepUnique& f) {
    EXPECT_FALSE(f.cmdApplay.visible());
    f.cmdParcourir.click();
    EXPECT_EQ(f.txtDossier.text(), dir.path() + "/commun");
    f.cmdCreateData.click();
  });
  // "Parcourir..." starts from the folder shown (the home folder at first).
  dlg.expectFolder(dir.path() + "/commun")
      .title("Emplacement du dossier de données")
      .from(QDir::homePath());
  // Company 2 came over with the first company folder: no "exists already" for it.
  dlg.expectMsgBox(
         "Les données sont transférées\r\nVoulez-vous à l'avenir utiliser ce dossier depuis cet "
         "ordinateur (recommandé) ?",
         ui::vbYes)
      .buttons(ui::vbYesNo);
  frmRepUnique->Show(ui::vbModal);

  const QString pS = S + "/Param.ini";
  EXPECT_EQ(Ini(pS, "XlPath", "InstallPath"), S);
  EXPECT_EQ(Ini(pS, "XlPath", "Clients"), S + "/Data/Clients.csv");
  EXPECT_EQ(Ini(pS, "XlPath", "Langue"), S + "/LangueF.ini");
  EXPECT_EQ(Ini(pS, "XlPath2", "InstallPath"), S + "/Brix2");
  EXPECT_EQ(Ini(pS, "XlPath3", "InstallPath"), S + "/Brix3");
  EXPECT_TRUE(QFileInfo(S + "/Brix3/Data").isDir());
  EXPECT_EQ(Ini(S + "/Brix2/Param.ini", "XlPath", "Journal"), S + "/Brix2/Data/Journal.csv");
  EXPECT_EQ(Ini(S + "/Brix2/Param.ini", "Societe", "Logo"), S + "/Brix2/logo2.png");
  // This computer works in the shared folder from now on.
  EXPECT_EQ(Ini(principal + "/Param.ini", "XlPath", "InstallPath"), S);
  EXPECT_EQ(Module1::MainPath, S);
  EXPECT_EQ(Module1::DataPath, S);
  EXPECT_EQ(Module1::FichierClients, S + "/Data/Clients.csv");
  EXPECT_TRUE(QFileInfo(S + "/2024/PDF").isDir());
  EXPECT_FALSE(frmRepUnique.isLoaded());
}

// Company 2 kept inside the first company folder and named in the settings by another name of
// that folder (a link to it, a link to the first company folder, ".." and "." steps, a trailing
// slash): the window finds on the disk that it came over with the first company folder, copies
// it once and names the copy, without an "exists already".
TEST_F(Partage, ACompanyInsideTheFirstFolderUnderAnotherNameIsCopiedOnce) {
  const QString interne = principal + "/Brix2";
  ASSERT_EQ(::symlink(QFile::encodeName(interne).constData(),
                      QFile::encodeName(dir.path() + "/lien2").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(principal).constData(),
                      QFile::encodeName(dir.path() + "/lienPrincipal").constData()), 0);
  const struct {
    const char* nom;
    QString stocke;  // [XlPath2] InstallPath
  } cas[] = {
      {"a link to the folder", dir.path() + "/lien2"},
      {"a link to the first company folder", dir.path() + "/lienPrincipal/Brix2"},
      {"'..' and '.' steps", principal + "/Data/.././Brix2"},
      {"a trailing slash", interne + "/"},
      {"a doubled slash", principal + "//Brix2"},
  };
  int k = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      modFiles::EcritIni("XlPath2", "InstallPath", c.stocke, principal + "/Param.ini");
      const QString F = Module1::CheminBase(2);
      // Another text, the same folder on the disk.
      ASSERT_NE(F, interne);
      ASSERT_TRUE(platform::paths::sameFile(F, interne));
      const QString base = dir.path() + "/commun" + QString::number(++k);
      ASSERT_TRUE(QDir().mkpath(base));
      const QString S = base + "/Brix";
      uitest::Dialogs dlg;
      dlg.expectModal<FrmRepUnique>([&](FrmRepUnique& f) {
        f.txtDossier.setText(base);
        f.cmdCreateData.click();
        f.Unload();
      });
      dlg.expectMsgBox(ui::testing::contains("Les données sont transférées"), ui::vbNo);
      frmRepUnique->Show(ui::vbModal);
      dlg.verify();
      if (frmRepUnique.isLoaded()) frmRepUnique->Unload();
      EXPECT_EQ(Ini(S + "/Param.ini", "XlPath2", "InstallPath"), S + "/Brix2");
      EXPECT_EQ(Ini(S + "/Brix2/Param.ini", "Societe", "Adr0"), "Deuxième");
      EXPECT_EQ(Ini(S + "/Brix2/Param.ini", "XlPath", "Journal"), S + "/Brix2/Data/Journal.csv");
      // A copy of its own, not a name of the old folder.
      EXPECT_FALSE(platform::paths::sameFile(S + "/Brix2", interne));
      EXPECT_FALSE(QFileInfo(S + "/Brix2").isSymLink());
      EXPECT_EQ(Module1::DataPath, principal);
    }();
  }
}

// A folder typed that does not exist yet: made when the folder that is to hold it exists and the
// user says "Oui"; nothing made on "Non"; a missing parent, or a file of that name, is said with
// what to do instead.
TEST_F(Partage, AMissingFolderIsMadeWhenItsParentExistsAndTheUserAgrees) {
  const struct {
    const char* nom;
    QString base;
    QString boite;   // the box shown (its beginning)
    int reponse;
    bool cree;
  } cas[] = {
      {"Oui", dir.path() + "/nouveau", "Le dossier « " + dir.path() + "/nouveau » n'existe pas.\r\nLe créer ?", ui::vbYes, true},
      {"Non", dir.path() + "/refuse", "Le dossier « " + dir.path() + "/refuse » n'existe pas.\r\nLe créer ?", ui::vbNo, false},
      {"no parent", dir.path() + "/absent/nouveau", "Le dossier « " + dir.path() + "/absent/nouveau » n'existe pas, ni le dossier « " + dir.path() + "/absent »", ui::vbOK, false},
      {"a file", dir.path() + "/fichier", "« " + dir.path() + "/fichier » n'est pas un dossier : un fichier porte ce nom.", ui::vbOK, false},
  };
  ASSERT_TRUE(testenv::writeAll(dir.path() + "/fichier", "x"));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    uitest::Dialogs dlg;
    dlg.expectModal<FrmRepUnique>([&](FrmRepUnique& f) {
      f.txtDossier.setText(c.base);
      f.cmdCreateData.click();
      f.Unload();
    });
    dlg.expectMsgBox(ui::testing::contains(c.boite), c.reponse);
    if (c.cree) dlg.expectMsgBox(ui::testing::contains("Les données sont transférées"), ui::vbNo);
    frmRepUnique->Show(ui::vbModal);
    dlg.verify();
    if (frmRepUnique.isLoaded()) frmRepUnique->Unload();
    EXPECT_EQ(QFileInfo(c.base + "/Brix/Param.ini").isFile(), c.cree);
    if (!c.cree && QString(c.nom) != "a file") { EXPECT_FALSE(QFileInfo::exists(c.base)); }
    EXPECT_EQ(Module1::DataPath, principal);
  }
}

TEST_F(Partage, AFailedCopyStopsBeforeAnyPathIsWritten) {
  // Company 3 holds a file that cannot be copied (larger than the medium takes).
  testenv::writeAll(dir.path() + "/Autre/a.txt", "a");
  ASSERT_TRUE(testenv::writeAll(dir.path() + "/Autre/Data/gros.bin", QByteArray(64 * 1024, 'g')));
  testenv::FileSizeLimit plein(8 * 1024);
  const QByteArray avant = testenv::readAll(principal + "/Param.ini");
  const QString S = dir.path() + "/commun/Brix";
  uitest::Dialogs dlg;
  dlg.expectModal<FrmRepUnique>([this](FrmRepUnique& f) {
    f.txtDossier.setText(dir.path() + "/commun");
    f.cmdCreateData.click();
    f.Unload();
  });
  dlg.expectMsgBox(ui::testing::contains("a échoué"), ui::vbOK);
  frmRepUnique->Show(ui::vbModal);
  EXPECT_EQ(Ini(S + "/Param.ini", "XlPath", "InstallPath"), principal);
  EXPECT_EQ(Ini(S + "/Param.ini", "XlPath3", "InstallPath"), dir.path() + "/Autre");
  EXPECT_EQ(testenv::readAll(principal + "/Param.ini"), avant);
  EXPECT_EQ(Module1::DataPath, principal);

  // A second attempt finds the first copy there and stops at once.
  dlg.expectModal<FrmRepUnique>([this](FrmRepUnique& f) {
    f.txtDossier.setText(dir.path() + "/commun");
    f.cmdCreateData.click();
    f.Unload();
  });
  dlg.expectMsgBox(ui::testing::contains("existe déjà"), ui::vbOK);
  frmRepUnique->Show(ui::vbModal);
  EXPECT_EQ(testenv::readAll(principal + "/Param.ini"), avant);
}

// The logo that cannot be copied into the shared folder (the disk full at its write) is named as
// the logo, in one box with the system's reason; the copied settings keep the path it had, and
// the rest of the transfer goes on.
TEST_F(Partage, ALogoThatCannotBeCopiedIsNamedAsTheLogo) {
  const QString S = dir.path() + "/commun/Brix";
  const QString logo = principal + "/Data/logo.png";
  ASSERT_TRUE(testenv::writeAll(logo, "png"));
  modFiles::EcritIni("Societe", "Logo", logo, principal + "/Param.ini");
  frmMain->imgLogo.setTag(logo);
  uitest::Dialogs dlg;
  dlg.expectModal<FrmRepUnique>([this](FrmRepUnique& f) {
    f.txtDossier.setText(dir.path() + "/commun");
    pannes_fs::Panne plein("renameat", QStringLiteral("/commun/Brix/logo.png"), ENOSPC);
    f.cmdCreateData.click();
    f.Unload();
  });
  dlg.expectMsgBox("Le logo « " + logo + " » n'a pas pu être copié dans « " + S +
                       " » (impossible d'écrire le fichier « " + S +
                       "/logo.png » : le disque est plein). Les réglages de ce dossier gardent le chemin qu'il avait.",
                   ui::vbOK)
      .buttons(ui::vbOKOnly | ui::vbExclamation);
  dlg.expectMsgBox(ui::testing::contains("Les données sont transférées"), ui::vbNo);
  frmRepUnique->Show(ui::vbModal);
  EXPECT_FALSE(QFileInfo::exists(S + "/logo.png"));
  EXPECT_EQ(Ini(S + "/Param.ini", "Societe", "Logo"), logo);
  EXPECT_EQ(Ini(S + "/Param.ini", "XlPath", "InstallPath"), S);
  EXPECT_EQ(Module1::DataPath, principal);
}

TEST_F(Partage, ApplyUsesASharedFolderMadeElsewhere) {
  const QString S = dir.path() + "/commun/Brix";
  uitest::Dialogs dlg;
  dlg.expectModal<FrmRepUnique>([this, S](FrmRepUnique& f) {
    f.Label1.setVisible(false);
    f.cmdCreateData.setVisible(false);
    f.cmdApplay.setVisible(true);
    f.txtDossier.setText(dir.path() + "/commun");
    f.cmdParcourir.click();  // cancelled: the folder stays
    EXPECT_EQ(f.txtDossier.text(), dir.path() + "/commun");
    f.cmdApplay.click();
    EXPECT_TRUE(f.visible());
    Societe(S, "Partagée");
    f.cmdApplay.click();
  });
  dlg.expectFolderCancel().from(dir.path() + "/commun");
  dlg.expectMsgBox("le dossier " + S + " n'existe pas", ui::vbOK)
      .buttons(ui::vbOKOnly | ui::vbCritical);
  frmRepUnique->Show(ui::vbModal);
  EXPECT_EQ(Module1::DataPath, S);
  EXPECT_EQ(Module1::MainPath, S);
  EXPECT_EQ(Ini(principal + "/Param.ini", "XlPath", "InstallPath"), S);
}

}  // namespace
