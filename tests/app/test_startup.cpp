// Tests of the start-up procedure run in this process: the first start in an empty home, the
// start in a company folder named by the registry folder (settings that do not convert, table
// paths, the search for the interface-language file, the files carried over), the folder checks,
// the opening password, a failed start that leaves no window, the second start, and the end of
// the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/modCtrl.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modRegistre.h"
#include "backup/restauration_releve.h"
#include "platform/reseau.h"
#include "settings/frmParam.h"
#include "tests/common/connexion_locale.h"
#include "tests/common/dossier_court.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/modules_abimes.h"
#include "tests/common/serveur_http.h"
#include "tests/app/test_startup_env.h"

namespace {

using namespace demarrage;
namespace paths = platform::paths;

class Demarrage : public AccueilVide {
 protected:

  // A company folder made from the fixture, named by the default folder's settings.
  QString SocieteNommee() {
    const QString societe = dir.path() + "/societe";
    EXPECT_TRUE(testenv::copyFixture("startup/societe", societe));
    EXPECT_TRUE(EcritTexte(DossierDefaut() + "/Param.ini",
                           {"[XlPath]", "InstallPath=" + societe}));
    QDir().mkpath(DossierDefaut() + "/Data");
    return societe;
  }

  testenv::TempDir dir;
};

QString Ini(const QString& file, const QString& section, const QString& key) {
  return modFiles::LitIni(section, key, file, QStringLiteral("<absent>"));
}

TEST_F(Demarrage, FirstStartInAnEmptyHomeMakesTheDataFolderAndShowsTheMainWindow) {
  uitest::Dialogs dlg;
  // The new company has no address yet: the first activation offers the settings window.
  modFiles::bAdressePerso = false;
  dlg.expectMsgBox("Personnaliser votre adresse maintenant ?", ui::vbNo).buttons(ui::vbYesNo);
  ASSERT_TRUE(Module1::Main());

  const QString d = DossierDefaut();
  EXPECT_TRUE(QFileInfo(d + "/Data").isDir());
  // The folder made by this start names itself as the company folder.
  EXPECT_EQ(Ini(d + "/Param.ini", "XlPath", "InstallPath"), d);
  EXPECT_EQ(Module1::DataPath, d);
  EXPECT_EQ(Module1::MainPath, d);
  // Its first quote and its first invoice are numbered 1.
  for (const char* cle : {"Facture", "Devis"})
    EXPECT_EQ(Ini(d + "/Param.ini", "Numero", cle), "1") << cle;
  for (const char* f : {"2024/Devis/En cours", "2024/Devis/Acceptés", "2024/Devis/Refusés",
                        "2024/Factures/En cours", "2024/Factures/En attente",
                        "2024/Factures/Payées", "2024/PDF", "Data/Images"})
    EXPECT_TRUE(QFileInfo(d + "/" + QString::fromUtf8(f)).isDir()) << f;
  EXPECT_EQ(Module1::DossiersFactures[4], d + "/2024/PDF");
  EXPECT_EQ(Module1::AnneeDossiers, "2024");
  // No language file was there: the main window's load fetched the shipped one.
  EXPECT_TRUE(Module1::bReparerLangue);
  EXPECT_EQ(testenv::readAll(d + "/LangueF.ini"),
            testenv::readAll(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini")));
  // Missing table keys are written back as the full default paths.
  EXPECT_EQ(Ini(d + "/Param.ini", "XlPath", "Clients"), d + "/Data/Clients.csv");
  EXPECT_EQ(Module1::FichierJournal, d + "/Data/Journal.csv");

  ASSERT_TRUE(frmMain.isLoaded());
  EXPECT_TRUE(frmMain->visible());
  EXPECT_EQ(frmMain->caption(), "Brix Facturation");
  // "Non" to the address question leaves a folder ready to invoice: the French VAT rates and "€"
  // after amounts, in the settings and on the window.
  const std::pair<const char*, const char*> reglages[] = {
      {"Taux1", "20,0"}, {"Taux2", "10,0"}, {"Taux3", "5,5"}};
  for (const auto& [cle, valeur] : reglages)
    EXPECT_EQ(Ini(d + "/Param.ini", "TVA", cle), QString::fromUtf8(valeur)) << cle;
  EXPECT_EQ(Ini(d + "/Param.ini", "Monnaie", "Symbole"), "€");
  EXPECT_EQ(Ini(d + "/Param.ini", "Monnaie", "Place"), "1");
  EXPECT_EQ(frmMain->lblTVA[6].caption(), "20%");
  EXPECT_EQ(frmMain->lblTVA[10].caption(), "10%");
  EXPECT_EQ(frmMain->lblTVA[14].caption(), "5,5%");
  EXPECT_EQ(frmMain->FormateMonnaie("1234,5"), QStringLiteral("1\u00A0234,50 €"));
  // The company block shows its placeholders, in a frame high enough for them.
  EXPECT_EQ(frmMain->lblSociete[0].caption(), FrmMain::TexteIndicatif(false, 0));
  EXPECT_FALSE(frmMain->lblSociete[0].caption().isEmpty());
  EXPECT_GE(frmMain->fraSociete.height(), frmMain->lblSociete[3].top() + frmMain->lblSociete[3].height());
  // The document texts of the default language, and the language list filled from them.
  EXPECT_EQ(frmMain->cmbLangue.listCount(), 5);
  EXPECT_EQ(frmMain->cmbLangue.listIndex(), 0);
  EXPECT_FALSE(modFiles::TextesDoc[2].isEmpty());
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(Module1::bChargement);
  EXPECT_FALSE(Module1::bFinProgramme);

  // The next start finds the fetched file and names it; the address is still not entered, so
  // the offer comes again.
  FermeTout();
  Reinitialise();
  dlg.expectMsgBox("Personnaliser votre adresse maintenant ?", ui::vbNo);
  ASSERT_TRUE(Module1::Main());
  EXPECT_FALSE(Module1::bReparerLangue);
  EXPECT_EQ(Module1::FichierLangue, d + "/LangueF.ini");
  EXPECT_EQ(Ini(d + "/Param.ini", "XlPath", "Langue"), d + "/LangueF.ini");
}

// The network module missing, or refused as not the one built: the first start still makes the
// interface-language file and the document texts, from the program's own copies (the stand-in
// server folder installed with it, and instead of a server it cannot reach), says nothing, and
// a new invoice is saved with its messages.
TEST_F(Demarrage, AFirstStartWithoutTheNetworkModuleHasItsTextsAndSaves) {
  const QByteArray module = testenv::readAll(platform::reseau::CheminModule());
  ASSERT_FALSE(module.isEmpty());
  const QString refuse = dir.file("abime/libbrix_reseau.so");
  ASSERT_TRUE(testenv::writeAll(refuse, modules_abimes::Abime(module, modules_abimes::Abimage::CodeZero)));
  const struct {
    const char* nom;
    QString module;
    bool serveurDistant;  // BRIX_SERVER_URL names a server on the network
  } cas[] = {{"missing, the installed server", dir.file("absent/libbrix_reseau.so"), false},
             {"missing, a distant server", dir.file("absent/libbrix_reseau.so"), true},
             {"refused, the installed server", refuse, false},
             {"refused, a distant server", refuse, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      FermeTout();
      Reinitialise();
      VideAccueil();
      modFiles::bAdressePerso = true;
      platform::reseau::Module = c.module;
      testenv::ServeurHttp serveur(200, "[MSGBOX]\r\nmsg4=du serveur\r\n");
      if (c.serveurDistant) qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
      {
        uitest::Dialogs dlg;
        ASSERT_TRUE(Module1::Main());
        ui::DoEvents();
        dlg.verify();
      }
      const QString d = DossierDefaut();
      for (const char* f : {"LangueF.ini", "Language.csv"})
        EXPECT_EQ(testenv::readAll(d + "/" + f),
                  testenv::readAll(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f)) << f;
      EXPECT_TRUE(serveur.chemins().isEmpty());
      EXPECT_EQ(Module1::FichierLangue, d + "/LangueF.ini");
      EXPECT_FALSE(modFiles::TextesDoc[2].isEmpty());
      EXPECT_EQ(frmMain->cmbLangue.listCount(), 5);
      // A new invoice, saved with the command: its message has its text.
      const QString enregistre = modFiles::TexteMessage(4);
      EXPECT_FALSE(enregistre.isEmpty());
      frmMain->NewFD(2);
      frmMain->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
      frmMain->txtD[0].setText(QStringLiteral("Table"));
      frmMain->lstArticles.setVisible(false);
      frmMain->txtU[0].setText(QStringLiteral("100"));
      frmMain->txtQ[0].setText(QStringLiteral("1"));
      frmMain->Montant(0);
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(enregistre, ui::vbOK);
        EXPECT_TRUE(frmMain->EnregistrerDoc());
        dlg.verify();
      }
      int vur = 0;
      for (QDirIterator it(d + "/2024/Factures", {"*.vur"}, QDir::Files, QDirIterator::Subdirectories);
           it.hasNext(); it.next())
        ++vur;
      EXPECT_EQ(vur, 1);
      qunsetenv("BRIX_SERVER_URL");
      platform::reseau::Module.clear();
    }();
  }
}

// Without a runtime folder, another user's folder where the running program's socket goes: the
// start cannot make sure it is the only one, opens its window anyway and says so, once.
TEST_F(Demarrage, AnotherUsersSocketFolderInTheWayOpensTheWindowAndSaysSo) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray tmpdir = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  // A temporary folder of the test's own where the socket's name fits, whatever TMPDIR's length.
  const testenv::DossierCourt court;
  ASSERT_TRUE(court.isValid());
  const QString tmp = court.file("tmp");
  QDir().mkpath(tmp);
  qputenv("TMPDIR", QFile::encodeName(tmp));
  const QString prive = tmp + QStringLiteral("/brix-facturation-%1").arg(::geteuid());
  QDir().mkpath(prive);
  // Another user's where the test may give it away, else one that others may write.
  if (::geteuid() == 0) {
    ::chmod(QFile::encodeName(prive).constData(), 0700);
    ASSERT_EQ(::chown(QFile::encodeName(prive).constData(), 65534, 65534), 0);
  } else {
    ::chmod(QFile::encodeName(prive).constData(), 0777);
  }
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("ne peut pas vérifier s'il est déjà ouvert : le dossier " +
                                         prive + " n'est pas réservé à votre compte"),
                   ui::vbOK);
  const bool demarre = Module1::Main();
  qputenv("XDG_RUNTIME_DIR", runtime);
  if (tmpdir.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmpdir);
  ASSERT_TRUE(demarre);
  dlg.verify();
  ASSERT_TRUE(frmMain.isLoaded());
  EXPECT_TRUE(frmMain->widget()->isVisible());
  // Nothing was put in the folder.
  EXPECT_TRUE(QDir(prive).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                    QDir::NoDotAndDotDot).isEmpty());
}

// The splash window is on the screen, painted, before the main window starts to be made: what the
// user sees while the main window is made and the tables load.
TEST_F(Demarrage, TheSplashIsPaintedBeforeTheMainWindowIsMade) {
  const QString societe = SocieteNommee();
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/Language.csv"),
                          societe + "/Language.csv"));
  class Ordre : public QObject {
   public:
    bool splashPeint = false, fenetreCommencee = false, peintAvant = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (!o->isWidgetType()) return false;
      auto* w = static_cast<QWidget*>(o);
      if (e->type() == QEvent::Paint && w->window()->objectName() == QLatin1String("frmSplash"))
        splashPeint = true;
      if (!fenetreCommencee && w->window()->objectName() == QLatin1String("frmMain")) {
        fenetreCommencee = true;
        peintAvant = splashPeint;
      }
      return false;
    }
  } ordre;
  qApp->installEventFilter(&ordre);
  uitest::Dialogs dlg;
  const bool demarre = Module1::Main();
  qApp->removeEventFilter(&ordre);
  ASSERT_TRUE(demarre);
  ASSERT_TRUE(ordre.fenetreCommencee);
  EXPECT_TRUE(ordre.peintAvant);
}

// The update check asks the server once the main window is on the screen, not during the start:
// nothing of the network weighs on the window's first paint.
TEST_F(Demarrage, TheUpdateCheckAsksOnceTheMainWindowIsOnTheScreen) {
  const QString societe = SocieteNommee();
  // The company has its texts: the start downloads nothing else.
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/Language.csv"),
                          societe + "/Language.csv"));
  testenv::ServeurHttp serveur(404, "");
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  EXPECT_FALSE(frmMain->Inet1.StillExecuting());
  EXPECT_TRUE(QTest::qWaitFor([&] { return serveur.chemins().contains("/brix/version.html"); }, 10000));
  EXPECT_EQ(serveur.chemins().count("/brix/version.html"), 1);
  // Its answer, an error here, is taken without a word.
  EXPECT_TRUE(QTest::qWaitFor([] { return !frmMain->Inet1.StillExecuting(); }, 10000));
  qunsetenv("BRIX_SERVER_URL");
}

TEST_F(Demarrage, StartsInTheCompanyFolderTheRegistryFolderNames) {
  const QString societe = SocieteNommee();
  // A word list left in the registry folder moves to the company's Data folder.
  ASSERT_TRUE(testenv::writeAll(DossierDefaut() + "/Data/Dico.txt", "mot\r\n"));
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());

  EXPECT_EQ(Module1::DataPath, societe);
  EXPECT_EQ(Module1::TablesPath, societe + "/Data");
  EXPECT_EQ(testenv::readAll(societe + "/Data/Dico.txt"), "mot\r\n");
  EXPECT_FALSE(QFile::exists(DossierDefaut() + "/Data/Dico.txt"));

  // Settings that do not convert take their defaults; good ones are taken.
  EXPECT_TRUE(Module1::bJournalLimite);
  EXPECT_EQ(Module1::CouleurFond, 0xFFD5D5);
  EXPECT_EQ(Module1::StyleBouton, 3);
  // The first activation applied theme 3: its caption colour is on the command bar.
  EXPECT_EQ(frmMain->lblMenu[0].foreColor(), Module1::CouleurMenu);

  // Table paths: a bare name in the tables folder, a full path to a missing file gives the
  // default without touching the key, a missing key is written back.
  const QString param = societe + "/Param.ini";
  EXPECT_EQ(Module1::FichierClients, societe + "/Data/Clients2.csv");
  EXPECT_EQ(Module1::NbClients, 2);
  EXPECT_EQ(Module1::FichierArticles, societe + "/Data/Articles.csv");
  EXPECT_EQ(Ini(param, "XlPath", "Articles"), "/nulle/part/Articles.csv");
  EXPECT_EQ(Ini(param, "XlPath", "Journal"), societe + "/Data/Journal.csv");
  EXPECT_EQ(Module1::FichierVendeurs, societe + "/Data/Vendeurs.csv");

  // The stale language key gives way to the data folder's own "Langue?.ini".
  EXPECT_EQ(Module1::FichierLangue, societe + "/LangueX.ini");
  EXPECT_EQ(Ini(param, "XlPath", "Langue"), societe + "/LangueX.ini");
  EXPECT_FALSE(Module1::bReparerLangue);

  // State words of the language file name the folders; the unusable ones ("..", "Réglées/Payées")
  // give the shipped words.
  for (const char* f : {"2024/Devis/Validés", "2024/Factures/En cours", "2024/Factures/Payées"})
    EXPECT_TRUE(QFileInfo(societe + "/" + QString::fromUtf8(f)).isDir()) << f;
  EXPECT_FALSE(QFileInfo(societe + "/2024/Réglées").exists());
  EXPECT_FALSE(QFileInfo(DossierDefaut() + "/2024").exists());
}

TEST_F(Demarrage, SettingsReadAtStart) {
  const QString societe = SocieteNommee();
  struct Cas {
    const char* journal;
    const char* couleur;
    bool limite;
    qint32 fond;
  } cas[] = {{"0", "0", false, 0xC0FFC0},  // a colour of 0 comes up light green
               {"2", "255", true, 255},
               {"", "-2147483633", true, -2147483633}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(::testing::Message() << "Journal=" << c.journal << " bColor=" << c.couleur);
    FermeTout();
    Reinitialise();
    modFiles::EcritIni("Optimise", "Journal", c.journal, societe + "/Param.ini");
    modFiles::EcritIni("Virer", "bColor", c.couleur, societe + "/Param.ini");
    uitest::Dialogs dlg;
    EXPECT_TRUE(Module1::Main()) << c.journal;
    EXPECT_EQ(Module1::bJournalLimite, c.limite) << c.journal;
    EXPECT_EQ(Module1::CouleurFond, c.fond) << c.couleur;
  }
  // NoCaisse is read from the registry folder's settings only.
  FermeTout();
  modFiles::EcritIni("XlPath", "NoCaisse", "1", DossierDefaut() + "/Param.ini");
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  EXPECT_TRUE(Module1::bNoCaisse);
}

// A company folder named by the settings that leads out of the data folder (relative with "..",
// a Windows path climbing with "..", a network path, a path through a link of the data folder
// that leads back to it, then ".." above it) is not followed, even to a data folder: the user is
// told which key and value, the start goes on in the data folder itself with the key as it was,
// and the folder outside keeps its bytes.
TEST_F(Demarrage, ACompanyFolderOutsideTheDataFolderIsNotFollowed) {
  {
    uitest::Dialogs dlg;
    ASSERT_TRUE(Module1::Main());
  }
  const QString d = DossierDefaut();
  const QString dehors = QFileInfo(d).absolutePath() + "/Autre";
  ASSERT_TRUE(EcritTexte(dehors + "/Param.ini", {"[Societe]", "Adr0=Dehors", "[XlPath]"}));
  ASSERT_TRUE(QDir().mkpath(dehors + "/Data"));
  ASSERT_TRUE(QDir().mkpath(d + "/Data/Images"));
  ASSERT_TRUE(QFile::link("../..", d + "/Data/Images/racine"));
  const QStringList avant = testenv::bytesTree(dehors);
  for (const QString& valeur : {QStringLiteral(R"(..\Autre)"), QStringLiteral("../Autre"),
                                QStringLiteral(R"(C:\..\Autre)"), QStringLiteral(R"(\\serveur\partage\Autre)"),
                                QStringLiteral(R"(Data\Images\racine\..\Autre)"),
                                QStringLiteral(R"(DATA\IMAGES\RACINE\..\AUTRE)")}) {
    SCOPED_TRACE(valeur.toStdString());
    [&] {
      FermeTout();
      modFiles::EcritIni("XlPath", "InstallPath", valeur, d + "/Param.ini");
      uitest::Dialogs dlg;
      dlg.expectMsgBox(ui::testing::contains("« " + valeur + " » de la clé [XlPath] InstallPath mène hors du "
                                             "dossier de données"),
                       ui::vbOK)
          .buttons(ui::vbOKOnly | ui::vbExclamation);
      ASSERT_TRUE(Module1::Main());
      EXPECT_EQ(Module1::DataPath, d);
      EXPECT_EQ(Ini(d + "/Param.ini", "XlPath", "InstallPath"), valeur);
      EXPECT_EQ(testenv::bytesTree(dehors), avant);
    }();
  }
  nettoyage::SupprimeTemporaire(dehors);
}

TEST_F(Demarrage, StaleRegistryValueFallsBackToTheDefaultFolderAndIsWrittenBack) {
  ASSERT_TRUE(platform::registry::createKey(platform::registry::Root::CurrentUser, kCleProgramme));
  modRegistre::SauveDataPath(dir.path() + "/effacé");
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  EXPECT_EQ(modRegistre::EnTexte(modRegistre::DataPathReg()), DossierDefaut());
}

// The first start makes the program's key, as an installation would: the settings window offers
// the shared-folder commands, a shared folder made from it becomes the company folder, and the
// next start opens it (and no longer offers them: the registry names another folder).
TEST_F(Demarrage, ASharedFolderMadeFromTheSettingsWindowIsWhereTheNextStartOpens) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  EXPECT_EQ(modRegistre::EnTexte(modRegistre::DataPathReg()), DossierDefaut());
  const QString commun = dir.path() + "/commun";
  ASSERT_TRUE(QDir().mkpath(commun));
  dlg.expectModal<FrmParam>([](FrmParam& p) {
    EXPECT_TRUE(p.cmdOptions.visible());
    EXPECT_TRUE(p.cmdModifPath.visible());
    p.cmdOptions.click();
  });
  dlg.expectModal<FrmRepUnique>([&](FrmRepUnique& f) {
    f.txtDossier.setText(commun);
    f.cmdCreateData.click();
  });
  dlg.expectMsgBox(ui::testing::contains("Les données sont transférées"), ui::vbYes);
  frmMain->cmdMenu[11].Click.raise();
  dlg.verify();
  EXPECT_FALSE(frmParam.isLoaded());
  EXPECT_EQ(Module1::DataPath, commun + "/Brix");

  FermeTout();
  Reinitialise();
  ASSERT_TRUE(Module1::Main());
  EXPECT_EQ(Module1::DataPath, commun + "/Brix");
  EXPECT_EQ(Module1::FichierClients, commun + "/Brix/Data/Clients.csv");
  EXPECT_FALSE(frmParam->cmdOptions.visible());
  EXPECT_FALSE(frmParam->cmdModifPath.visible());
  frmParam.reset();
}

TEST_F(Demarrage, MissingFoldersEndTheStartWithTheirMessage) {
  struct Cas {
    const char* nom;
    std::function<QString()> prepare;  // the message's folder
    bool fichier = false;              // a file stands under its name
  } cas[] = {
      {"default folder without Data",
       [] {
         EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + DossierDefaut()});
         return DossierDefaut() + "/Data";
       }},
      {"company folder deleted",
       [this] {
         QDir().mkpath(DossierDefaut() + "/Data");
         EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + dir.path() + "/x"});
         return dir.path() + "/x";
       }},
      {"a file named Data",
       [] {
         EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + DossierDefaut()});
         testenv::writeAll(DossierDefaut() + "/Data", "x");
         return DossierDefaut() + "/Data";
       },
       true},
  };
  for (const Cas& c : cas) {
    VideAccueil();
    Reinitialise();
    const QString dossier = c.prepare();
    uitest::Dialogs dlg;
    dlg.expectMsgBox(c.fichier ? "« " + dossier + " » n'est pas un dossier : un fichier porte ce nom, là où "
                                 "le programme attend un dossier.\r\n\r\nRenommez ou déplacez ce fichier "
                                 "(le programme ne le lit ni ne le modifie), ou choisissez un autre "
                                 "dossier de données."
                               : "Le dossier - " + dossier + " - n'existe pas",
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbCritical);
    // The configuration window is offered; Escape closes it and the start ends as before.
    dlg.expectModal<FrmPath>([](FrmPath& f) { Touche(f.widget(), Qt::Key_Escape); });
    EXPECT_FALSE(Module1::Main()) << c.nom;
    dlg.verify();
    EXPECT_FALSE(frmMain.isLoaded()) << c.nom;
    EXPECT_FALSE(frmSplash.isLoaded()) << c.nom;
    // Nothing was created on the way.
    EXPECT_FALSE(QFileInfo(DossierDefaut() + "/2024").exists()) << c.nom;
    FermeTout();
  }
}

TEST_F(Demarrage, AFailureLeavesNoSplashAndNoMainWindow) {
  const QString societe = SocieteNommee();
  // A file where the year's folder belongs: the folder cannot be made.
  ASSERT_TRUE(testenv::writeAll(societe + "/2024", "x"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("in procedure Main of Module Module1, Line 19"), ui::vbOK)
      .buttons(ui::vbOKOnly);
  EXPECT_FALSE(Module1::Main());
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(Module1::bChargement);
}

TEST_F(Demarrage, OpeningPasswordIsAskedBeforeTheSplash) {
  const QString societe = SocieteNommee();
  modFiles::EcritIni("User", "Pwd", modCtrl::CodeTexte("Clé"), societe + "/Param.ini");
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPwd>([](FrmPwd& f) {
      EXPECT_FALSE(frmSplash.isLoaded());
      f.txtOldPwd.setText("Clé");
      f.cmdOpen.click();
    });
    ASSERT_TRUE(Module1::Main());
    EXPECT_EQ(Module1::MotDePasse, "Clé");
    EXPECT_TRUE(frmMain->visible());
  }
  // Four wrong answers: the program ends before any window of it shows.
  FermeTout();
  Reinitialise();
  nettoyage::SupprimeTemporaire(societe + "/2024");
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPwd>([](FrmPwd& f) {
    for (int i = 0; i < 4; ++i) {
      f.txtOldPwd.setText("clé");
      f.cmdOpen.click();
    }
  });
  for (int i = 0; i < 3; ++i) dlg.expectMsgBox("Mot de passe incorrect", ui::vbOK);
  EXPECT_FALSE(Module1::Main());
  EXPECT_TRUE(Module1::bFinProgramme);
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(QFileInfo(societe + "/2024").exists());
}

TEST_F(Demarrage, ASecondStartBringsTheFirstWindowToTheFrontAndEnds) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  frmMain->setWindowState(ui::vbMinimized);
  ASSERT_TRUE(frmMain->widget()->isMinimized());
  const QByteArray avant = testenv::readAll(DossierDefaut() + "/Param.ini");

  // The second start finds the first one answering: it asks it to come forward and ends.
  const QString dataPath = Module1::DataPath;
  Module1::DataPath.clear();
  EXPECT_FALSE(Module1::Main());
  EXPECT_TRUE(Module1::DataPath.isEmpty());
  EXPECT_EQ(testenv::readAll(DossierDefaut() + "/Param.ini"), avant);
  for (int i = 0; i < 100 && frmMain->widget()->isMinimized(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(frmMain->widget()->isMinimized());
  EXPECT_TRUE(frmMain.isLoaded());
}

// The running program does not answer: a process of the user keeps its queue of connections full
// (here the running program is this process, whose events do not run meanwhile). The later start
// says so and ends; it does not open the program a second time, and makes nothing.
TEST_F(Demarrage, AStartThatFindsTheRunningProgramNotAnsweringSaysSoAndEnds) {
  ASSERT_FALSE(instance::AutreInstance());
  const QByteArray chemin = QFile::encodeName(instance::NomServeur());
  std::vector<int> file = testenv::RemplitFile(chemin);
  ASSERT_FALSE(file.empty());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Brix Facturation est déjà ouvert, mais il ne répond pas"),
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbExclamation);
    EXPECT_FALSE(Module1::Main());
    dlg.verify();
  }
  for (int fd : file) ::close(fd);
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(QFileInfo::exists(DossierDefaut()));
  EXPECT_TRUE(Module1::DataPath.isEmpty());
}

// A process of the user listens on the running program's name and never answers (a copy that
// hangs): the start tells the user which process it is and how to end it, then ends; it neither
// ends without a word nor opens the program a second time.
TEST_F(Demarrage, AListenerThatNeverAnswersIsNamedAndTheStartEnds) {
  const QByteArray chemin = QFile::encodeName(instance::NomServeur());
  ::mkdir(QFile::encodeName(QFileInfo(instance::NomServeur()).absolutePath()).constData(), 0700);
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t muet = ::fork();
  if (muet == 0) {
    const char pret = testenv::Ecoute(chemin) >= 0 ? 'l' : 'x';
    if (::write(tube[1], &pret, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(tube[1]);
  char pret = 0;
  const bool ecoute = ::read(tube[0], &pret, 1) == 1 && pret == 'l';
  ::close(tube[0]);
  const auto fin = qScopeGuard([muet] {
    ::kill(muet, SIGKILL);
    ::waitpid(muet, nullptr, 0);
  });
  ASSERT_TRUE(ecoute);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("(processus %1) occupe le point de contact")
                                               .arg(muet)),
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbExclamation);
    EXPECT_FALSE(Module1::Main());
    dlg.verify();
  }
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(QFileInfo::exists(DossierDefaut()));
  EXPECT_TRUE(Module1::DataPath.isEmpty());
}

TEST_F(Demarrage, TheEndOfTheProgramEndsTheEventLoopRunningOrToCome) {
  // An end asked by an earlier test (its start ended) is taken first.
  ui::EndEventLoop(0);
  ui::RunEventLoop();
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  // A loop that failed to end would be ended by the guard with another code.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });

  // Ended from inside the running loop: the windows close and the loop returns.
  QTimer::singleShot(0, [] { Module1::FinProgramme(); });
  garde.start(5000);
  EXPECT_EQ(ui::RunEventLoop(), 0);
  EXPECT_FALSE(frmMain.isLoaded());

  // Ended before the loop runs (during start-up): the loop returns at once.
  FermeTout();
  Reinitialise();
  ASSERT_TRUE(Module1::Main());
  Module1::FinProgramme();
  garde.start(5000);
  EXPECT_EQ(ui::RunEventLoop(), 0);
  EXPECT_FALSE(frmMain.isLoaded());
}

// A restore ended by the end of the process left its work beside the data folder, or the data
// folder set aside, and its record: the next start puts the folder back, removes the rest and the
// record, and says so.
TEST_F(Demarrage, AStartAfterAKilledRestoreCleansUpAndSaysSo) {
  const QString d = DossierDefaut();
  const QString base = QFileInfo(d).absolutePath();
  const struct {
    const char* restant;  // what the restore left beside the data folder
    bool ecarte;          // the data folder itself was set aside under that name
    const char* notice;
  } cas[] = {
      {".Brix.restauration", false, "Une restauration a été interrompue avant sa fin : le dossier de données"},
      {".Brix.restauration-ancien", true, "a été remis tel qu'il était avant elle"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.restant);
    [&] {
      FermeTout();
      Reinitialise();
      VideAccueil();
      ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[XlPath]", "InstallPath=" + d}));
      ASSERT_TRUE(testenv::writeAll(d + "/Data/Clients.csv", "Titre\r\nC1;Client gardé;;;;;;;\r\n"));
      const QString restant = base + "/" + c.restant;
      const QString jeton = sauvegarde::releve::NouveauJeton();
      ASSERT_TRUE(sauvegarde::releve::Inscrit(d, jeton, false, nullptr));
      if (c.ecarte) {
        ASSERT_TRUE(QDir().rename(d, restant));
      } else {
        ASSERT_TRUE(testenv::writeAll(restant + "/.restauration-en-cours", jeton.toLatin1()));
        ASSERT_TRUE(testenv::writeAll(restant + "/Data/Clients.csv", "à moitié"));
      }
      uitest::Dialogs dlg;
      dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.notice)), ui::vbOK);
      ASSERT_TRUE(Module1::Main());
      EXPECT_FALSE(QFileInfo::exists(restant));
      EXPECT_EQ(sauvegarde::releve::Lit(d).Jeton, "");
      EXPECT_EQ(Module1::DataPath, d);
      EXPECT_EQ(testenv::readAll(d + "/Data/Clients.csv"), "Titre\r\nC1;Client gardé;;;;;;;\r\n");
    }();
  }
}

}  // namespace
