// The backup frame in a window of its own, driven as a user drives it: the frame filled at load,
// a backup with its question, notice and [XlPath] Backup, each refusal or failure told instead of
// the notice, a stopped backup, a restore that reloads the company and closes the window, and the
// reset that names its year.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <functional>

#include <vector>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "document/documents_etat.h"
#include "document/fichiers_documents.h"
#include "document/numerotation.h"
#include "backup/restauration.h"
#include "backup/restauration_reprise.h"
#include "backup/restauration_releve.h"
#include "backup/restauration_sur_place.h"
#include "platform/atomicfile.h"
#include "platform/ini.h"
#include "settings/frmParam_sauvegarde.h"
#include "settings/page.h"
#include "platform/paths.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/limite_fichier.h"
#include "platform/cp1252.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/testenv.h"
#include "tests/ui/uitest.h"

namespace {

using testenv::readAll;
using testenv::writeAll;
using ui::testing::contains;

struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {
    Move(0, 0, 10845, 8190);
    onglet.Move(0, 0, 10500, 6000);
    bas.Move(0, 6000, 10500, 1500);
    cadre.fraBackup.Move(5400, 2880);
    cadre.cmdReinitialise.Move(120, 600);
  }
  void Form_Load() override { cadre.Form_Load(); }
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

class CadreSauvegardeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.path() + "/Brix";
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(writeAll(data + "/Param.ini", "[XlPath]\r\n"));
    ASSERT_TRUE(writeAll(data + "/Data/Articles.csv", "art\r\n"));
    ASSERT_TRUE(writeAll(data + "/Data/Journal.csv", "j\r\n"));
    ASSERT_TRUE(writeAll(dir.path() + "/ailleurs/Clients.csv", "cli\r\n"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/sauve"));
    modFiles::EcritIni("XlPath", "Clients", dir.path() + "/ailleurs/Clients.csv", param());
    modFiles::EcritIni("XlPath", "Backup", dir.path() + "/sauve", param());
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    Module1::FichierClients = dir.path() + "/ailleurs/Clients.csv";
    Module1::FichierArticles = data + "/Data/Articles.csv";
    w = std::make_unique<Fenetre>();
    w->Load();
  }
  void TearDown() override {
    w.reset();
    Module1::chemins = {};
    Module1::FichierLangue.clear();
  }
  QString param() const { return data + "/Param.ini"; }
  QString backup() const { return modFiles::LitIni("XlPath", "Backup", param(), ""); }
  CadreSauvegarde& c() { return w->cadre; }
  // A restore from the backup s, as the user makes it, in a child process that Arme prepares to
  // end abruptly (_exit(9)) at some step; the child must end so.
  void RestaureInterrompue(const QString& s, const std::function<void()>& Arme) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Arme();
      core::MsgBox = [](const QString&, int, const QString&) { return int(ui::vbYes); };
      c().Dir1.setText(s);
      c().cmdRestore.click();
      _exit(0);
    }
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 9) << statut;
  }
  // Restores from the backup s as the user does, answering yes; the texts of the boxes shown.
  QStringList restaureDepuis(const QString& s) {
    c().Dir1.setText(s);
    QStringList textes;
    const auto ancien = core::MsgBox;
    core::MsgBox = [&](const QString& t, int, const QString&) {
      textes << t;
      return int(ui::vbYes);
    };
    c().cmdRestore.click();
    core::MsgBox = ancien;
    return textes;
  }

  testenv::TempDir dir;
  QString data;
  std::unique_ptr<Fenetre> w;
  uitest::Dialogs dlg;
};

TEST_F(CadreSauvegardeTest, LoadShowsWhatIsSavedAndStartsAtTheLastBackup) {
  EXPECT_EQ(c().lblRep.caption(), ".../20240315/");
  EXPECT_EQ(c().lblPathFiles.caption(), data + "/*.*");
  EXPECT_FALSE(c().lblArticles.visible());
  EXPECT_TRUE(c().lblClients.visible());
  EXPECT_EQ(c().lblClients.caption(), dir.path() + "/ailleurs/Clients.csv");
  EXPECT_EQ(c().Dir1.text(), dir.path() + "/sauve");
  EXPECT_EQ(c().fraBackup.width(), 5055);
  EXPECT_EQ(c().fraBackup.height(), 2895);
  c().TraduitFeuille();
  EXPECT_EQ(c().fraBackup.caption(), "Sauvegarde et restauration");
  EXPECT_EQ(c().cmdRestore.caption(), "Restauration");

  dlg.expectFolder(dir.path() + "/ailleurs").from(dir.path() + "/sauve");
  c().cmdDir1.click();
  EXPECT_EQ(c().Dir1.text(), dir.path() + "/ailleurs");
}

TEST_F(CadreSauvegardeTest, BackupAsksCopiesWritesItsPlaceAndTellsTheEnd) {
  const QString cible = dir.path() + "/sauve/20240315";
  dlg.expectMsgBox("Sauvegarder les données dans le dossier " + cible + " ?", ui::vbYes);
  dlg.expectMsgBox("Sauvegarde terminée dans le dossier " + cible, ui::vbOK);
  c().cmdBackup.click();
  EXPECT_EQ(readAll(cible + "/Data/Articles.csv"), "art\r\n");
  EXPECT_EQ(readAll(cible + "/Clients.csv"), "cli\r\n");
  EXPECT_EQ(backup(), cible);
  EXPECT_FALSE(c().prgCopie.visible());
  EXPECT_TRUE(c().cmdBackup.enabled());

  // Again the same day: refused without a question; nothing written.
  modFiles::EcritIni("XlPath", "Backup", "avant", param());
  dlg.expectMsgBox(contains("existe déjà"), ui::vbOK);
  c().cmdBackup.click();
  EXPECT_EQ(backup(), "avant");
}

TEST_F(CadreSauvegardeTest, RefusedFailedOrStoppedBackupWritesNothingAndTellsNoSuccess) {
  ASSERT_TRUE(writeAll(data + "/Data/gros.bin", QByteArray(256 * 1024, 'g')));
  const QStringList avant = QDir(dir.path() + "/sauve").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  struct {
    QString dossier;
    const char* message;
  } cas[] = {
      {"", "n'existe pas"},
      {dir.path() + "/absent", "n'existe pas"},
  };
  for (const auto& k : cas) {
    c().Dir1.setText(k.dossier);
    dlg.expectMsgBox(contains(k.message), ui::vbOK);
    c().cmdBackup.click();
  }
  // Inside the data folder.
  c().Dir1.setText(data + "/Data");
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("se trouve dans le dossier copié"), ui::vbOK);
  c().cmdBackup.click();
  EXPECT_FALSE(QFile::exists(data + "/Data/20240315"));

  // A full disk.
  c().Dir1.setText(dir.path() + "/sauve");
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("a échoué"), ui::vbOK);
  {
    testenv::FileSizeLimit plein(64 * 1024);
    c().cmdBackup.click();
  }
  // Stopped by the user while it copies.
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox("Sauvegarde arrêtée : aucun dossier n'a été créé.", ui::vbOK);
  QTimer::singleShot(0, [this] {
    EXPECT_TRUE(c().cmdStop.visible());
    EXPECT_FALSE(c().cmdRestore.enabled());
    EXPECT_FALSE(c().cmdBackup.widget()->isEnabled());
    c().cmdStop.click();
  });
  c().cmdBackup.click();
  EXPECT_EQ(backup(), dir.path() + "/sauve");
  EXPECT_EQ(QDir(dir.path() + "/sauve").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);

  // The copy is whole but its place cannot be written: told, and no success notice.
  ASSERT_EQ(chmod(QFile::encodeName(param()).constData(), 0444), 0);
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("mais son emplacement n'a pas pu être enregistré"), ui::vbOK);
  c().cmdBackup.click();
  EXPECT_TRUE(QFile::exists(dir.path() + "/sauve/20240315/Data/gros.bin"));
}

// A box another window opens while a backup copies (none should, the window holding input back
// then) is the user's all the same: Escape, Return, a click on its button or its close box closes
// it, and the copy goes on to its end, told once it is over.
TEST_F(CadreSauvegardeTest, ABoxOpenedWhileABackupCopiesAnswersTheUser) {
  ASSERT_TRUE(writeAll(data + "/Data/gros.bin", QByteArray(256 * 1024, 'g')));
  const QString cible = dir.path() + "/sauve/20240315";
  const struct {
    const char* nom;
    std::function<void(QMessageBox&)> repond;
  } cas[] = {
      {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
      {"Return", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }},
      {"ClickOnItsButton", [](QMessageBox& b) { QTest::mouseClick(b.buttons().value(0), Qt::LeftButton); }},
      {"ItsCloseBox",
       [](QMessageBox& b) {
         QCloseEvent e;
         QApplication::sendEvent(b.windowHandle(), &e);
       }},
  };
  dlg.expectMsgBox("Sauvegarder les données dans le dossier " + cible + " ?", ui::vbYes);
  dlg.expectMsgBox("Sauvegarde terminée dans le dossier " + cible, ui::vbOK);
  bool pendant = false;
  QTimer::singleShot(0, [&] {
    pendant = c().cmdStop.visible() && c().prgCopie.visible();
    for (const auto& k : cas) {
      SCOPED_TRACE(k.nom);
      QMessageBox boite(QMessageBox::Information, "Autre fenêtre", "Une autre fenêtre", QMessageBox::Ok,
                        w->widget());
      boite.setWindowModality(Qt::ApplicationModal);
      boite.show();
      ASSERT_TRUE(boite.windowHandle());
      k.repond(boite);
      EXPECT_FALSE(boite.isVisible()) << "the box did not close";
      boite.hide();
    }
  });
  c().cmdBackup.click();
  EXPECT_TRUE(pendant);
  EXPECT_EQ(readAll(cible + "/Data/gros.bin").size(), 256 * 1024);
  EXPECT_EQ(backup(), cible);
  EXPECT_FALSE(c().prgCopie.visible());
}

// A data folder copied from Windows keeps folder and file names in Windows-1252 bytes: the backup
// copies them under the very same bytes, and a restore from it gives them back, without a second
// folder of the same name in UTF-8.
TEST_F(CadreSauvegardeTest, BackupAndRestoreKeepNamesInWindows1252Bytes) {
  const dossierwindows::NettoyageBrut retire{QFile::encodeName(dir.path())};
  const QByteArray factures = QFile::encodeName(data) + "/2024/Factures";
  // The folder of paid invoices as Windows named it, in the place of the one the start made.
  ASSERT_TRUE(QDir().mkpath(data + "/2024/Factures"));
  ::rmdir(factures + "/Pay\xc3\xa9" "es");
  ASSERT_EQ(::mkdir(factures + "/Pay\xe9" "es", 0777), 0);
  ASSERT_TRUE(dossierwindows::EcritBrut(factures + "/Pay\xe9" "es/F9.vur", "f9"));
  ASSERT_TRUE(dossierwindows::EcritBrut(factures + "/Pay\xe9" "es/Re\xe7u.txt", "re\xe7u"));

  const QString cible = dir.path() + "/sauve/20240315";
  dlg.expectMsgBox("Sauvegarder les données dans le dossier " + cible + " ?", ui::vbYes);
  dlg.expectMsgBox("Sauvegarde terminée dans le dossier " + cible, ui::vbOK);
  c().cmdBackup.click();
  const QByteArray copie = QFile::encodeName(cible) + "/2024/Factures";
  EXPECT_EQ(dossierwindows::LitBrut(copie + "/Pay\xe9" "es/F9.vur"), "f9");
  EXPECT_EQ(dossierwindows::LitBrut(copie + "/Pay\xe9" "es/Re\xe7u.txt"), "re\xe7u");
  EXPECT_FALSE(dossierwindows::ExisteBrut(copie + "/Pay\xc3\xa9" "es"));
  EXPECT_EQ(readAll(cible + "/Data/Articles.csv"), "art\r\n");
  EXPECT_EQ(backup(), cible);

  // The invoice changed and the other file gone since: the restore gives both back.
  ASSERT_TRUE(dossierwindows::EcritBrut(factures + "/Pay\xe9" "es/F9.vur", "modifiée"));
  ASSERT_EQ(::unlink(factures + "/Pay\xe9" "es/Re\xe7u.txt"), 0);
  c().Dir1.setText(cible);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox(contains("La restauration à partir du dossier " + cible + " est faite"), ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(dossierwindows::LitBrut(factures + "/Pay\xe9" "es/F9.vur"), "f9");
  EXPECT_EQ(dossierwindows::LitBrut(factures + "/Pay\xe9" "es/Re\xe7u.txt"), "re\xe7u");
  EXPECT_FALSE(dossierwindows::ExisteBrut(factures + "/Pay\xc3\xa9" "es"));
  EXPECT_FALSE(w->isLoaded());
}

TEST_F(CadreSauvegardeTest, RestorePutsTheBackupBackReloadsAndClosesTheWindow) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nClients=" + (dir.path() + "/ailleurs/Clients.csv").toUtf8() + "\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "ancien\r\n"));
  ASSERT_TRUE(writeAll(s + "/Clients.csv", "clients sauvés\r\n"));
  Module1::NbArticles = 5;
  Module1::SymboleMonnaie = "$";

  // No: nothing changes.
  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données à partir du dossier " + s + " ?"), ui::vbNo);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "art\r\n");

  // The data folder itself is refused.
  c().Dir1.setText(data);
  dlg.expectMsgBox(contains("est le dossier de données ou le contient"), ui::vbOK);
  c().cmdRestore.click();
  EXPECT_TRUE(w->isLoaded());

  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  // The client table the backup places outside the data folder is not written there: listed,
  // its copy kept in the data folder.
  dlg.expectMsgBox(contains("sauf ces éléments, qui n'ont pas été écrits car ils se trouvent hors du "
                            "dossier de données ou ne sont pas des fichiers ordinaires :\r\n" +
                            dir.path() +
                            "/ailleurs/Clients.csv : la table se trouve hors du dossier de données : "
                            "elle n'est pas remise (sa copie est dans le dossier de données sous le "
                            "nom Clients.csv)"),
                   ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "ancien\r\n");
  EXPECT_EQ(readAll(dir.path() + "/ailleurs/Clients.csv"), "cli\r\n");
  EXPECT_EQ(readAll(data + "/Clients.csv"), "clients sauvés\r\n");
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "j\r\n");  // not in the backup: kept
  EXPECT_EQ(backup(), "");  // the restored settings, not the ones in memory
  EXPECT_EQ(Module1::NbArticles, 0);  // the tables are read again
  EXPECT_EQ(Module1::SymboleMonnaie, "");
  EXPECT_FALSE(w->isLoaded());
}

// A document saved after the backup is kept by the restore, which says so (the restored journal
// has no line of it) and brings the numbering past it: the next start finds the counter in step
// and has no interrupted save to tell of.
TEST_F(CadreSauvegardeTest, RestoreTellsOfTheDocumentsSavedAfterTheBackup) {
  const QString annee = Module1::AnneeDossiers;
  ASSERT_FALSE(annee.isEmpty());
  const auto nom = [&](int Etat, const char* Client, int n, const char* Date) {
    return modFiles::DossierEtat(annee, 2, Etat) + "/" + Client + "_" +
           numerotation::Compose(modFiles::SuffixeNF, annee, n) + "_" + Date + ".vur";
  };
  const QString s = dir.path() + "/sauve/20240101";
  const QString avant = nom(1, "C1", 2, "20231220"), apres = nom(2, "C2", 7, "20240301");
  const QString relAvant = QDir(data).relativeFilePath(avant), relApres = QDir(data).relativeFilePath(apres);
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n[Numero]\r\nFacture=3\r\n"));
  ASSERT_TRUE(writeAll(s + "/" + relAvant, "[Facture]\r\n"));
  ASSERT_TRUE(writeAll(avant, "[Facture]\r\n"));
  ASSERT_TRUE(writeAll(apres, "[Facture]\r\n"));
  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox(contains("\r\n\r\nUn document enregistré après cette sauvegarde a été gardé ; le "
                            "journal restauré n'a pas sa ligne (ouvrez-le et enregistrez-le de nouveau "
                            "pour l'y remettre) :\r\n" +
                            relApres + "\r\nLe prochain numéro de facture sera 8."),
                   ui::vbOK);
  c().cmdRestore.click();
  dlg.verify();
  EXPECT_EQ(readAll(apres), "[Facture]\r\n");
  EXPECT_EQ(modFiles::LitIni("Numero", "Facture", param(), ""), "8");
  // What the start would catch up on: nothing.
  EXPECT_EQ(etatdoc::RattrapeNumero(2, annee, modFiles::SuffixeNF, param()), 0);
}

TEST_F(CadreSauvegardeTest, IncompleteRestoreIsToldInsteadOfTheNotice) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "ancien\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Journal.csv", "ancien\r\n"));
  ASSERT_EQ(chmod(QFile::encodeName(data + "/Data/Articles.csv").constData(), 0444), 0);
  const QStringList avant = testenv::listTree(dir.path());
  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  // A restore is whole or not at all: one file that cannot be replaced leaves every file as it was.
  dlg.expectMsgBox(contains("n'a pas été faite : le dossier de données est resté tel qu'il était.\r\n" +
                            data + "/Data/Articles.csv : Impossible d'écrire le fichier « " + data +
                            "/Data/Articles.csv » : le fichier est en lecture seule."),
                   ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "art\r\n");
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "j\r\n");
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
  EXPECT_TRUE(w->isLoaded());
}

// Every destination of a restore is checked with its links resolved: the tables the backup's
// settings place outside the data folder, a table path that leads out through a link, and links
// of the backup that name files outside are refused and listed; nothing outside is written.
TEST_F(CadreSauvegardeTest, RestoreWritesNothingOutsideTheDataFolder) {
  const QString s = dir.path() + "/sauve/20240101";
  const QString dehors = dir.path() + "/dehors";
  ASSERT_TRUE(writeAll(dehors + "/Articles.csv", "garde articles"));
  ASSERT_TRUE(writeAll(dehors + "/cible.csv", "garde cible"));
  ASSERT_TRUE(writeAll(dehors + "/autre.csv", "garde autre"));
  // In the data folder by its text, outside by its link.
  ASSERT_TRUE(QFile::link(dehors + "/cible.csv", data + "/Data/Lien.csv"));
  ASSERT_TRUE(writeAll(s + "/Param.ini", ("[XlPath]\r\nArticles=" + dehors + "/Articles.csv\r\nClients=" +
                                          data + "/Data/Lien.csv\r\n")
                                             .toUtf8()));
  ASSERT_TRUE(writeAll(s + "/Articles.csv", "articles sauvés"));
  ASSERT_TRUE(writeAll(s + "/Lien.csv", "clients sauvés"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré"));
  // Links of the backup: out by an absolute path, out by a relative one, and one that stays in.
  ASSERT_TRUE(QFile::link(dehors + "/autre.csv", s + "/Data/Absolu.csv"));
  ASSERT_TRUE(QFile::link("../../dehors/autre.csv", s + "/Data/Relatif.csv"));
  ASSERT_TRUE(QFile::link("Articles.csv", s + "/Data/Dedans.csv"));
  const QStringList avantDehors = testenv::listTree(dehors);

  const QStringList textes = restaureDepuis(s);
  ASSERT_EQ(textes.size(), 2);
  EXPECT_TRUE(textes[0].contains(s)) << textes[0].toStdString();
  const QString message = textes[1];

  const struct {
    QString chemin;
    const char* raison;
  } refus[] = {
      {dehors + "/Articles.csv", "la table se trouve hors du dossier de données"},
      {data + "/Data/Lien.csv", "la table se trouve hors du dossier de données"},
      {data + "/Data/Absolu.csv", "lien vers un fichier hors du dossier de données"},
      {data + "/Data/Relatif.csv", "lien vers un fichier hors du dossier de données"},
  };
  EXPECT_TRUE(message.contains("est faite, sauf ces éléments")) << message.toStdString();
  for (const auto& r : refus)
    EXPECT_TRUE(message.contains(r.chemin + " : " + QString::fromUtf8(r.raison))) << r.chemin.toStdString();
  EXPECT_EQ(readAll(dehors + "/Articles.csv"), "garde articles");
  EXPECT_EQ(readAll(dehors + "/cible.csv"), "garde cible");
  EXPECT_EQ(readAll(dehors + "/autre.csv"), "garde autre");
  EXPECT_EQ(testenv::listTree(dehors), avantDehors);
  // The rest is restored; the refused links are not made.
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restauré");
  EXPECT_EQ(QFile::symLinkTarget(data + "/Data/Dedans.csv"), data + "/Data/Articles.csv");
  EXPECT_FALSE(QFileInfo(data + "/Data/Absolu.csv").exists() || QFileInfo(data + "/Data/Absolu.csv").isSymLink());
  EXPECT_FALSE(QFileInfo(data + "/Data/Relatif.csv").isSymLink());
  EXPECT_EQ(readAll(data + "/Articles.csv"), "articles sauvés");
}

// A restore never brings paths of its own out of the data folder: the backup's path keys that lead
// outside (an absolute path, a relative one climbing with "..", a Windows or network one, another
// company folder) are not taken, the current values stay and the end message lists them; the
// tables then read and written, and a copied folder holding the same keys, leave a watched folder
// outside as it was, byte for byte.
TEST_F(CadreSauvegardeTest, RestoreAndCopiedFolderBringNoPathOutOfTheDataFolder) {
  const QString s = dir.path() + "/sauve/20240101";
  const QString garde = dir.path() + "/home";
  ASSERT_TRUE(writeAll(garde + "/.bashrc", "export PATH=/usr/bin\n"));
  ASSERT_TRUE(writeAll(garde + "/x", "premiere;ligne\r\n"));
  ASSERT_TRUE(writeAll(dir.path() + "/autre/Data/Articles.csv", "autre\r\n"));
  ASSERT_TRUE(writeAll(dir.path() + "/autre/Param.ini", "[XlPath]\r\n"));
  const QStringList avant = testenv::bytesTree(garde), avantAutre = testenv::bytesTree(dir.path() + "/autre");
  const struct {
    const char* cle;
    QString valeur;
    QString apres;  // the key after the restore ("<absent>": no key)
  } cas[] = {
      {"Journal", garde + "/.bashrc", data + "/Data/Journal.csv"},
      {"Articles", R"(..\home\.bashrc)", data + "/Data/Articles.csv"},
      {"Clients", R"(..\..\..\home\x)", dir.path() + "/ailleurs/Clients.csv"},
      {"InstallPath", dir.path() + "/autre", "<absent>"},
      {"Langue", R"(\\server\share\LangueF.ini)", "<absent>"},
      {"Backup", R"(C:\..\..\x)", dir.path() + "/sauve"},
  };
  QByteArray reglages = "[XlPath]\r\n";
  for (const auto& c : cas) reglages += QByteArray(c.cle) + "=" + c.valeur.toUtf8() + "\r\n";
  ASSERT_TRUE(writeAll(s + "/Param.ini", reglages));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré\r\n"));

  QStringList textes = restaureDepuis(s);
  ASSERT_EQ(textes.size(), 2) << textes.join("\n").toStdString();
  const auto ancien = core::MsgBox;
  core::MsgBox = [&](const QString& t, int, const QString&) {
    textes << t;
    return int(ui::vbOK);
  };
  EXPECT_TRUE(textes[1].contains("est faite, sauf ces éléments")) << textes[1].toStdString();
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cle);
    // Listed with the key (the table keys as tables not restored); the key after the restore is the
    // current one, or the usual place the reload gives it.
    const QString raison = QString::fromLatin1(k.cle) == "Articles" || QString::fromLatin1(k.cle) == "Clients"
                               ? "la table se trouve hors du dossier de données : elle n'est pas remise"
                               : "ce chemin mène hors du dossier de données : il n'est pas repris";
    EXPECT_TRUE(textes[1].contains(k.valeur + " : " + raison + " ; la clé [XlPath] " + QString::fromLatin1(k.cle)))
        << textes[1].toStdString();
    EXPECT_EQ(modFiles::LitIni("XlPath", k.cle, param(), "<absent>"), k.apres);
  }
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restauré\r\n");
  // The tables of the restored company are those of the data folder.
  EXPECT_EQ(Module1::FichierArticles, data + "/Data/Articles.csv");
  EXPECT_EQ(Module1::FichierJournal, data + "/Data/Journal.csv");

  // The next loads and saves of the tables read and write in the data folder only.
  textes.clear();
  EXPECT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A;b"}, Module1::FichierArticles, 1));
  EXPECT_TRUE(modCSV::LoadCSV(Module1::FichierJournal, 4));
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "j"}, Module1::FichierJournal, 4));
  EXPECT_EQ(textes, QStringList());
  EXPECT_EQ(testenv::bytesTree(garde), avant);
  EXPECT_EQ(testenv::bytesTree(dir.path() + "/autre"), avantAutre);

  // The same keys in a data folder copied as it is: the relative, Windows and network ones are
  // refused one by one at the load and the tables taken in the data folder; the absolute one is
  // taken as the user's, but the journal never replaces a file that is no journal, even once read
  // as one. Nothing outside changes.
  ASSERT_TRUE(writeAll(param(), reglages));
  textes.clear();
  ASSERT_TRUE(Module1::ChangeDossier(data, true));
  EXPECT_EQ(Module1::FichierArticles, data + "/Data/Articles.csv");
  EXPECT_EQ(Module1::FichierClients, data + "/Data/Clients.csv");
  EXPECT_EQ(Module1::FichierJournal, garde + "/.bashrc");
  EXPECT_EQ(textes.size(), 2) << textes.join("\n").toStdString();  // Articles and Clients
  EXPECT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  EXPECT_TRUE(modCSV::SaveCSV(Module1::TabArticles, Module1::FichierArticles, 1));
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "C;d"}, Module1::FichierClients, 2));
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  EXPECT_FALSE(modCSV::SaveCSV(QStringList{QString(), "j"}, Module1::FichierJournal, 4));
  core::MsgBox = ancien;
  ASSERT_EQ(textes.size(), 3);
  EXPECT_TRUE(textes[2].contains("ne contient pas cette table")) << textes[2].toStdString();
  EXPECT_EQ(testenv::bytesTree(garde), avant);
  EXPECT_EQ(testenv::bytesTree(dir.path() + "/autre"), avantAutre);
}

// A restore ended by the end of the process at any of its steps leaves the data folder whole:
// the old one, or (once the restored folder took its place) the restored one, never a mixture;
// the next start removes what it left and says so.
TEST_F(CadreSauvegardeTest, KilledRestoreLeavesAWholeFolderAndTheNextStartCleansUp) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(writeAll(s + "/Data/T" + QString::number(i) + ".csv", "nouveau"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "nouveau"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeAll(data + "/Data/T" + QString::number(i) + ".csv", "ancien"));
  const QStringList ancien = testenv::listTree(data);
  const QByteArray paramAncien = readAll(param());
  QStringList neuf = ancien;
  neuf.sort();

  const struct {
    const char* etape;  // a step of the restore, or "fichier N": before the Nth file is put in place
    bool restaure;      // the data folder holds the restored data after the kill
    const char* notice;
  } cas[] = {
      {"dossier", false, "est resté tel qu'il était"},
      {"donnees", false, "est resté tel qu'il était"},
      {"fichier 1", false, "est resté tel qu'il était"},
      {"fichier 3", false, "est resté tel qu'il était"},
      {"complet", false, "est resté tel qu'il était"},
      {"echange", true, "contient les données restaurées"},
      {"ancien", true, "contient les données restaurées"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.etape);
    [&] {
    const QString etape = QString::fromUtf8(k.etape);
    int n = 0;
    // The child restores as the user does and ends abruptly at the step.
      ASSERT_NO_FATAL_FAILURE(RestaureInterrompue(s, [&] {
      if (etape.startsWith("fichier ")) {
        const int apres = etape.mid(8).toInt();
        // The files of the restore, not the record it keeps of itself outside the data folder.
        platform::setAvantRemplacement([&n, apres](const QString& t) {
          if (!t.startsWith(sauvegarde::releve::Dossier()) && ++n == apres) _exit(9);
          return 0;
        });
      } else {
        sauvegarde::setEtapeRestauration([etape](const QString& e) {
          if (e == etape) _exit(9);
        });
      }
      }));
    // Whole: the old bytes or the restored ones, in every file.
    if (k.restaure) {
      EXPECT_EQ(readAll(param()), "[XlPath]\r\nBackup=restauré\r\n");
      for (int i = 0; i < 4; ++i) EXPECT_EQ(readAll(data + "/Data/T" + QString::number(i) + ".csv"), "nouveau");
    } else {
      EXPECT_EQ(readAll(param()), paramAncien);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(readAll(data + "/Data/T" + QString::number(i) + ".csv"), "ancien");
      EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "art\r\n");
    }
    // The next start's clean-up: told, nothing left beside the data folder.
    EXPECT_TRUE(sauvegarde::RepriseRestauration(data).Notice.contains(QString::fromUtf8(k.notice)));
    QStringList autour = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    autour.sort();
    EXPECT_EQ(autour, (QStringList{"Brix", "ailleurs", "sauve"}));
    EXPECT_EQ(testenv::listTree(data), ancien);
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
    // The old data again for the next case.
    ASSERT_TRUE(writeAll(param(), paramAncien));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeAll(data + "/Data/T" + QString::number(i) + ".csv", "ancien"));
    ASSERT_TRUE(writeAll(data + "/Data/Articles.csv", "art\r\n"));
    }();
  }
}

// A restore works on any data folder the user can write: a mount point, a folder whose parent
// cannot be written (made so for the test when the system allows it) and, always, the same logic
// forced. It is prepared inside the data folder and finished by renames there: the restored data
// in place, nothing left beside or inside the data folder, the parent as it was.
TEST_F(CadreSauvegardeTest, RestoreWorksOnAMountPointAndUnderAParentThatCannotBeWritten) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré\r\n"));
  const auto restaure = [&](const QString& donnees) {
    SCOPED_TRACE(donnees.toStdString());
    ASSERT_TRUE(writeAll(donnees + "/Param.ini", "[XlPath]\r\n"));
    ASSERT_TRUE(writeAll(donnees + "/Data/Articles.csv", "art\r\n"));
    ASSERT_TRUE(writeAll(donnees + "/Data/Journal.csv", "j\r\n"));
    ASSERT_TRUE(Module1::ChangeDossier(donnees, true));
    const QString parent = QFileInfo(donnees).absolutePath();
    const QStringList autour = testenv::bytesTree(parent).filter(QRegularExpression("^[^/]*$"));
    const QStringList textes = restaureDepuis(s);
    ASSERT_EQ(textes.size(), 2);
    EXPECT_TRUE(textes[1].startsWith("Restauration terminée")) << textes[1].toStdString();
    EXPECT_EQ(readAll(donnees + "/Data/Articles.csv"), "restauré\r\n");
    EXPECT_EQ(readAll(donnees + "/Data/Journal.csv"), "j\r\n");
    EXPECT_EQ(modFiles::LitIni("XlPath", "Backup", donnees + "/Param.ini", ""), "restauré");
    QStringList racine = QDir(donnees).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(racine.filter(QRegularExpression("^\\.")), QStringList());
    EXPECT_EQ(testenv::bytesTree(parent).filter(QRegularExpression("^[^/]*$")), autour);
    EXPECT_EQ(sauvegarde::RepriseRestauration(donnees).Notice, "");
    w = std::make_unique<Fenetre>();
    w->Load();
  };

  // The logic itself, as a mount point or a parent that cannot be written would ask for it.
  const bool force = sauvegarde::surplace::setForce(true);
  restaure(data);
  sauvegarde::surplace::setForce(force);

  if (geteuid() != 0) {
    GTEST_SKIP() << "a mount point and an unwritable parent need the administrator";
  }
  // A mount point: its name cannot be exchanged with another folder.
  const QString point = dir.path() + "/monte/Brix";
  ASSERT_TRUE(QDir().mkpath(point));
  if (std::system(("mount -t tmpfs brix-test '" + point + "' 2>/dev/null").toLocal8Bit().constData()) == 0) {
    restaure(point);
    EXPECT_EQ(std::system(("umount '" + point + "'").toLocal8Bit().constData()), 0);
  }
  // A parent the user cannot write (immutable for the administrator too).
  const QString fige = dir.path() + "/fige";
  ASSERT_TRUE(writeAll(fige + "/Brix/Param.ini", "[XlPath]\r\n"));
  if (std::system(("chattr +i '" + fige + "' 2>/dev/null").toLocal8Bit().constData()) == 0) {
    restaure(fige + "/Brix");
    EXPECT_EQ(std::system(("chattr -i '" + fige + "'").toLocal8Bit().constData()), 0);
  }
}

// A restore prepared inside the data folder and ended by the end of the process at any step,
// during the switch too, or once it is made but before what it set aside is removed, leaves the
// data folder whole: the old data, or the restored data once the switch has begun (the next start
// completes it and says so); nothing of the restore is left after the next start.
TEST_F(CadreSauvegardeTest, KilledRestoreInsideTheDataFolderIsCompletedOrUndoneAtTheNextStart) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeAll(s + "/T" + QString::number(i) + ".csv", "nouveau"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeAll(data + "/T" + QString::number(i) + ".csv", "ancien"));
  const QStringList ancien = testenv::bytesTree(data);
  const QByteArray paramAncien = readAll(param());
  const bool force = sauvegarde::surplace::setForce(true);
  const struct {
    const char* etape;
    bool restaure;
  } cas[] = {{"dossier", false}, {"donnees", false}, {"complet", false}, {"sortie", true},
             {"entree", true},   {"basculee", true}, {"echange", true},  {"ancien", true}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.etape);
    [&] {
    const QString etape = QString::fromUtf8(k.etape);
    int n = 0;
    // "sortie" and "entree": after the second entry moved.
      ASSERT_NO_FATAL_FAILURE(RestaureInterrompue(s, [&] {
      sauvegarde::setEtapeRestauration([etape, &n](const QString& e) {
        if (e == etape && (++n == 2 || (e != "sortie" && e != "entree"))) _exit(9);
      });
      }));
    const QString notice = sauvegarde::RepriseRestauration(data).Notice;
    EXPECT_TRUE(notice.contains(k.restaure ? "contient les données restaurées" : "est resté tel qu'il était"))
        << notice.toStdString();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(readAll(data + "/T" + QString::number(i) + ".csv"), k.restaure ? "nouveau" : "ancien");
    EXPECT_EQ(readAll(param()), k.restaure ? QByteArray("[XlPath]\r\nBackup=restauré\r\n") : paramAncien);
    if (!k.restaure) {
      EXPECT_EQ(testenv::bytesTree(data), ancien);
    }
    for (const QString& nom : {sauvegarde::surplace::kTravail, sauvegarde::surplace::kAncien,
                               sauvegarde::surplace::kBascule, QStringLiteral(".restauration-en-cours")})
      EXPECT_FALSE(QFileInfo(data + "/" + nom).exists()) << nom.toStdString();
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
    ASSERT_TRUE(writeAll(param(), paramAncien));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeAll(data + "/T" + QString::number(i) + ".csv", "ancien"));
    }();
  }
  sauvegarde::surplace::setForce(force);
}

TEST_F(CadreSauvegardeTest, ResetNamesItsYearAndEmptiesTheJournalInMemory) {
  const QString annee = Module1::AnneeDossiers;
  const QString facture = Module1::DossiersFactures[1] + "/F1.vur";
  ASSERT_TRUE(writeAll(facture, "f"));
  Module1::TabJournal = QStringList{QString(), "l1"};
  Module1::NbJournal = 1;
  const QString question = "Ceci supprimera définitivement tous les Devis et Factures de l'année " +
                           annee + ",\r Etes-vous sûr ?";
  dlg.expectMsgBox(question, ui::vbNo).title("Réinitialisation");
  c().cmdReinitialise.click();
  EXPECT_TRUE(QFile::exists(facture));
  EXPECT_EQ(Module1::NbJournal, 1);

  dlg.expectMsgBox(question, ui::vbYes);
  dlg.expectMsgBox(contains("Ont été supprimés de l'année " + annee), ui::vbOK);
  c().cmdReinitialise.click();
  EXPECT_FALSE(QFile::exists(facture));
  EXPECT_FALSE(QFile::exists(data + "/Data/Journal.csv"));
  EXPECT_EQ(Module1::NbJournal, 0);

  // A year folder outside the data folder: refused before any question.
  Module1::DossiersDevis[2] = dir.path() + "/ailleurs";
  dlg.expectMsgBox(contains("Réinitialisation impossible"), ui::vbOK);
  c().cmdReinitialise.click();
  EXPECT_TRUE(QFile::exists(dir.path() + "/ailleurs/Clients.csv"));
}

// A folder of the year copied from Windows with its name in Windows-1252 bytes is emptied by the
// reset like the others, and counted.
TEST_F(CadreSauvegardeTest, ResetEmptiesAFolderNamedInWindows1252Bytes) {
  const dossierwindows::NettoyageBrut retire{QFile::encodeName(dir.path())};
  QString payees;
  for (const QString& d : Module1::DossiersFactures)
    if (!platform::cp1252::encode(d).isEmpty() && platform::cp1252::encode(d) != d.toUtf8()) payees = d;
  ASSERT_FALSE(payees.isEmpty());
  const QByteArray brut = platform::cp1252::encode(payees);
  dossierwindows::SupprimeBrut(payees);
  ASSERT_TRUE(dossierwindows::EcritBrut(brut + "/F9.vur", "f9"));
  ASSERT_TRUE(dossierwindows::EcritBrut(brut + "/Re\xe7u.vur", "re\xe7u"));
  QFile::remove(data + "/Data/Journal.csv");
  dlg.expectMsgBox(contains("Etes-vous sûr ?"), ui::vbYes);
  dlg.expectMsgBox("Ont été supprimés de l'année " + Module1::AnneeDossiers + " : 2 factures.", ui::vbOK);
  c().cmdReinitialise.click();
  dlg.verify();
  EXPECT_EQ(dossierwindows::NomsBruts(brut), QList<QByteArray>{});
  EXPECT_FALSE(dossierwindows::ExisteBrut(payees.toUtf8()));
}

// The reset ends with what it deleted: the quotes, invoices and PDF files of the year, counted
// by kind, and the journal; a year with nothing to delete says so.
TEST_F(CadreSauvegardeTest, ResetSaysWhatItDeleted) {
  const QString annee = Module1::AnneeDossiers;
  struct Cas {
    const char* nom;
    std::vector<std::pair<int, const char*>> fichiers;  // folder (0 to 6 in the reset's order)
    bool journal;
    QString message;
  } cas[] = {
      {"de tout", {{0, "F1.vur"}, {4, "F2.vur"}, {1, "D1.vur"}, {6, "Facture_F1.pdf"},
                   {6, "Facture_F2.pdf"}},
       true,
       "Ont été supprimés de l'année " + annee +
           " : 2 factures, 1 devis, 2 fichiers PDF et le journal."},
      {"une facture seule", {{2, "F3.vur"}}, false,
       "Ont été supprimés de l'année " + annee + " : 1 facture."},
      {"des devis et le journal", {{1, "D1.vur"}, {3, "D2.vur"}, {5, "D3.vur"}}, true,
       "Ont été supprimés de l'année " + annee + " : 3 devis et le journal."},
      {"rien", {}, false,
       "Rien n'a été supprimé : l'année " + annee +
           " n'avait ni devis, ni facture, ni fichier PDF, ni journal."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    [&] {
    const QStringList dossiers = {Module1::DossiersFactures[1], Module1::DossiersDevis[1],
                                  Module1::DossiersFactures[2], Module1::DossiersDevis[2],
                                  Module1::DossiersFactures[3], Module1::DossiersDevis[3],
                                  Module1::DossiersFactures[4]};
    for (const auto& [d, nom] : k.fichiers)
      ASSERT_TRUE(writeAll(dossiers[d] + "/" + QString::fromUtf8(nom), "x"));
    QFile::remove(data + "/Data/Journal.csv");
    if (k.journal) { ASSERT_TRUE(writeAll(data + "/Data/Journal.csv", "j\r\n")); }
    dlg.expectMsgBox(contains("Etes-vous sûr ?"), ui::vbYes);
    dlg.expectMsgBox(k.message, ui::vbOK)
        .title("Réinitialisation")
        .buttons(ui::vbOKOnly | ui::vbInformation);
    c().cmdReinitialise.click();
    dlg.verify();
    for (const auto& [d, nom] : k.fichiers)
      EXPECT_FALSE(QFile::exists(dossiers[d] + "/" + QString::fromUtf8(nom)));
    }();
  }
}


// The main window as the backup frame reaches it (settings/page.h): only its page layout's saves
// count here; SauveParam (into the data folder) says whether it could be written, SauveParamDans
// writes a company line into the settings bytes it is given, as the layout would, or fails.
class FausseFenetre : public ui::Form, public settings::PagePrincipale {
 public:
  FausseFenetre() : ui::Form(QStringLiteral("frmMain")) {}
  bool SauveParam() override {
    ++sauvegardes;
    return sauve;
  }
  bool SauveParamDans(QByteArray& Octets, QString* Erreur) override {
    recus << Octets;
    if (!sauveDans) {
      *Erreur = "La mise en page n'a pas pu être enregistrée dans la copie : disque plein";
      return false;
    }
    platform::ini::IniDocument doc;
    doc.parse(Octets);
    doc.setValue("Societe", "Adr0", "Montrée");
    Octets = doc.serialize();
    return true;
  }
  void Form_Load() override { ++relectures; }
  QString FichierLogo() override { return {}; }
  void AvantChangeSociete() override {}
  void ApresChangeSociete() override {}
  ui::ControlArray<ui::Label>& lblSociete() override { return labels; }
  ui::ControlArray<ui::Label>& lblInfo() override { return labels; }
  ui::ControlArray<ui::Label>& lblRefTitre() override { return labels; }
  ui::Label& lblSlogan() override { return label; }
  ui::Label& lblNoteBas() override { return label; }
  ui::ControlArray<ui::Label>& lblTVA() override { return labels; }
  ui::ControlArray<ui::CommandButton>& cmdTVADefaut() override { return boutons; }
  ui::ControlArray<ui::OptionButton>& optDate() override { return options; }
  ui::CheckBox& chkOrtho() override { return coche; }
  ui::ComboBox& cmbLangue() override { return liste; }
  ui::Frame& fraImg() override { return cadre; }
  ui::Image& imgLogo() override { return image; }
  ui::ControlArray<ui::PictureBox>& cmdMenu() override { return images; }
  ui::ControlArray<ui::Label>& lblMenu() override { return labels; }
  ui::CommonDialog& CommonDialog1() override { return dialogue; }
  QString TexteIndicatif(bool, int) override { return {}; }
  void ChargeLogo(const QString&) override {}
  void ModeEdition(bool) override {}
  void cmbLangue_Click() override {}
  void Montant(int) override {}
  void DateEcheance() override {}
  void AjusteBlocs() override {}

  ui::ControlArray<ui::Label> labels{this};
  ui::Label label{this};
  ui::ControlArray<ui::CommandButton> boutons{this};
  ui::ControlArray<ui::OptionButton> options{this};
  ui::CheckBox coche{this};
  ui::ComboBox liste{this};
  ui::Frame cadre{this};
  ui::Image image{cadre};
  ui::ControlArray<ui::PictureBox> images{this};
  ui::CommonDialog dialogue{this};
  bool sauve = true, sauveDans = true;
  int sauvegardes = 0, relectures = 0;
  QList<QByteArray> recus;
};

FausseFenetre* principale = nullptr;

// With a main window, its page layout goes into the backup's own Param.ini, never into the data
// folder: a data folder whose Param.ini cannot be written is backed up all the same. A layout that
// cannot be written into the copy fails the backup, and nothing of the copy is left.
TEST_F(CadreSauvegardeTest, MainWindowLayoutGoesIntoTheCopyNeverIntoTheDataFolder) {
  FausseFenetre f;
  principale = &f;
  settings::setAccesPage([](bool) -> settings::PagePrincipale* { return principale; });
  struct Retrait {
    ~Retrait() {
      settings::setAccesPage(nullptr);
      principale = nullptr;
    }
  } retrait;
  const QString cible = dir.path() + "/sauve/20240315";
  const QStringList avant = testenv::bytesTree(dir.path() + "/sauve");

  f.sauveDans = false;
  dlg.expectMsgBox("Sauvegarder les données dans le dossier " + cible + " ?", ui::vbYes);
  dlg.expectMsgBox(contains("La mise en page n'a pas pu être enregistrée dans "), ui::vbOK);
  c().cmdBackup.click();
  dlg.verify();
  EXPECT_EQ(testenv::bytesTree(dir.path() + "/sauve"), avant);
  EXPECT_EQ(backup(), dir.path() + "/sauve");

  // The data folder's Param.ini could not be written: no matter.
  f.sauve = false;
  f.sauveDans = true;
  f.recus.clear();
  const QByteArray param = readAll(data + "/Param.ini");
  dlg.expectMsgBox("Sauvegarder les données dans le dossier " + cible + " ?", ui::vbYes);
  dlg.expectMsgBox("Sauvegarde terminée dans le dossier " + cible, ui::vbOK);
  c().cmdBackup.click();
  dlg.verify();
  EXPECT_EQ(f.sauvegardes, 0);
  // Given the data folder's settings as the copy holds them.
  ASSERT_EQ(f.recus.size(), 1);
  EXPECT_EQ(f.recus[0], param);
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", cible + "/Param.ini", ""), "Montrée");
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", "<absent>"), "<absent>");
  EXPECT_EQ(readAll(cible + "/Data/Articles.csv"), "art\r\n");
  // Only the place of the last backup was written into the data folder's Param.ini.
  EXPECT_EQ(backup(), cible);
  modFiles::EcritIni("XlPath", "Backup", dir.path() + "/sauve", data + "/Param.ini");
  EXPECT_EQ(readAll(data + "/Param.ini"), param);
}

}  // namespace

namespace {

// A backup whose folders differ from the data folder's by case or accent form is restored into
// the data folder's own folders: no twin is made beside them, and a file of the same name in
// another case is replaced, not doubled.
TEST_F(CadreSauvegardeTest, RestoreMergesFoldersOfAnotherCaseIntoTheDataFolders) {
  const dossierwindows::NettoyageBrut retire{QFile::encodeName(dir.path())};
  const QString an = Module1::AnneeDossiers;
  const QByteArray annee = QFile::encodeName(data + u'/' + an);
  const QList<QByteArray> avant = dossierwindows::NomsBruts(annee);
  const QList<QByteArray> factures = dossierwindows::NomsBruts(annee + "/Factures");
  ASSERT_TRUE(avant.contains("Factures"));
  ASSERT_TRUE(factures.contains("Pay\xc3\xa9" "es"));
  ASSERT_TRUE(writeAll(data + u'/' + an + "/Factures/Payées/C1_1_" + an + "0101.vur", "ancien"));
  const QString s = dir.path() + "/sauve/copie";
  const QByteArray b = QFile::encodeName(s);
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(dossierwindows::EcritBrut(b + '/' + an.toUtf8() + "/factures/paye\xcc\x81" "es/c1_1_" + an.toUtf8() + "0101.VUR", "restauré"));
  ASSERT_TRUE(dossierwindows::EcritBrut(b + '/' + an.toUtf8() + "/FACTURES/PAY\xc9" "ES/C1_2_" + an.toUtf8() + "0102.vur", "deux"));
  ASSERT_TRUE(dossierwindows::EcritBrut(b + "/data/articles.CSV", "restaurés\r\n"));

  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox(contains("Restauration terminée à partir du dossier " + s), ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(dossierwindows::NomsBruts(annee), avant);
  EXPECT_EQ(dossierwindows::NomsBruts(annee + "/Factures"), factures);
  EXPECT_EQ(dossierwindows::NomsBruts(annee + "/Factures/Pay\xc3\xa9" "es"),
            (QList<QByteArray>{"C1_1_" + an.toUtf8() + "0101.vur", "C1_2_" + an.toUtf8() + "0102.vur"}));
  EXPECT_EQ(readAll(data + u'/' + an + "/Factures/Payées/C1_1_" + an + "0101.vur"), "restauré");
  EXPECT_EQ(dossierwindows::NomsBruts(QFile::encodeName(data + "/Data")),
            (QList<QByteArray>{"Articles.csv", "Journal.csv"}));
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restaurés\r\n");
}

}  // namespace

namespace {

// The marks and work folders a restore keeps for itself, at the data folder's root.
const char* const kNomsDeTravail[] = {".restauration-bascule", ".restauration-en-place",
                                      ".restauration-ancienne", ".restauration-en-cours"};

QStringList NomsDeTravail(const QString& Dossier) {
  QStringList out;
  for (const char* n : kNomsDeTravail)
    if (QFileInfo(Dossier + "/" + n).exists() || QFileInfo(Dossier + "/" + n).isSymLink()) out << n;
  return out;
}

// The marks and work folders of a restore are never taken from a backup, and a start acts on a
// mark only when this program wrote it: marks planted in a backup (a switch said to be under way,
// with settings that lead out or with data) are not restored and named as such, and neither they
// nor the same marks left in the data folder by anyone else change anything or say anything at
// the next start.
TEST_F(CadreSauvegardeTest, PlantedRestoreMarksAreNotTakenAndChangeNothing) {
  const QString s = dir.path() + "/sauve/20240101";
  const QString dehors = dir.path() + "/dehors";
  ASSERT_TRUE(writeAll(dehors + "/journal.csv", "Date;No\r\n01/01/2024;X\r\n"));
  ASSERT_TRUE(writeAll(dehors + "/societe/notes.txt", "mes notes"));
  const QStringList avantDehors = testenv::bytesTree(dehors);
  const struct {
    const char* nom;
    std::vector<std::pair<const char*, QByteArray>> plantes;
  } cas[] = {
      {"une bascule et des réglages qui mènent dehors",
       {{".restauration-bascule", "entree"},
        {".restauration-en-place/Param.ini", "[XlPath]\r\nInstallPath=" + QFile::encodeName(dehors) + "/societe\r\n"}}},
      {"une bascule et un journal dehors",
       {{".restauration-bascule", "entree"},
        {".restauration-en-place/Param.ini", "[XlPath]\r\nJournal=" + QFile::encodeName(dehors) + "/journal.csv\r\n"}}},
      {"une bascule et des données",
       {{".restauration-bascule", "entree"}, {".restauration-en-place/Data/Articles.csv", "planté\r\n"}}},
      {"une bascule à sa première phase",
       {{".restauration-bascule", "sortie"}, {".restauration-ancienne/Param.ini", "planté"}}},
      {"la marque d'une restauration faite à côté", {{".restauration-en-cours", ""}}},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    [&] {
    nettoyage::SupprimeTemporaire(s);
    ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
    ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré\r\n"));
    for (const auto& [nom, octets] : k.plantes) ASSERT_TRUE(writeAll(s + "/" + nom, octets));

    const QStringList textes = restaureDepuis(s);
    ASSERT_EQ(textes.size(), 2) << textes.join("\n").toStdString();
    // The end message names what was not taken, and why.
    for (const auto& [nom, octets] : k.plantes) {
      const QString racine = QString::fromUtf8(nom).section('/', 0, 0);
      EXPECT_TRUE(textes[1].contains(s + "/" + racine + " : ce nom est réservé au travail du programme"))
          << textes[1].toStdString();
    }
    EXPECT_EQ(NomsDeTravail(data), QStringList());
    EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restauré\r\n");
    EXPECT_EQ(backup(), "restauré");
    const QByteArray reglages = readAll(param());

    // The next start: nothing to say, nothing moved.
    const QStringList apres = testenv::bytesTree(data);
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
    EXPECT_EQ(testenv::bytesTree(data), apres);
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    EXPECT_EQ(Module1::FichierJournal, data + "/Data/Journal.csv");
    EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);

    // The same marks in the data folder, put there by anyone but this program: not acted on.
    for (const auto& [nom, octets] : k.plantes) ASSERT_TRUE(writeAll(data + "/" + nom, octets));
    const QStringList plantes = testenv::bytesTree(data);
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
    EXPECT_EQ(testenv::bytesTree(data), plantes);
    EXPECT_EQ(readAll(param()), reglages);
    for (const char* n : kNomsDeTravail) nettoyage::SupprimeTemporaire(data + "/" + n);
    w = std::make_unique<Fenetre>();
    w->Load();
    }();
  }
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
}

// A link of the backup is judged where it leads on disk once restored, through the other links of
// the restored folder whatever their order: one that leads out is refused and listed, the data
// folder's own file of that name stays, and nothing outside is read or written afterwards.
TEST_F(CadreSauvegardeTest, RestoredLinksAreJudgedWhereTheyLeadThroughOtherLinks) {
  const QString s = dir.path() + "/sauve/20240101";
  const QString dehors = dir.path() + "/dehors";
  ASSERT_TRUE(writeAll(dehors + "/journal.csv", "Date;No\r\n01/01/2024;X\r\n"));
  ASSERT_TRUE(writeAll(dehors + "/a.csv", "a"));
  const QStringList avantDehors = testenv::bytesTree(dehors);
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(QDir().mkpath(s + "/Data/Images"));
  // The data folder itself: inside.
  ASSERT_TRUE(QFile::link("../..", s + "/Data/Images/racine"));
  // Through it, one level above the data folder.
  ASSERT_TRUE(QFile::link("Images/racine/../dehors/journal.csv", s + "/Data/Journal.csv"));
  // Through a link that a restore in name order makes after it.
  ASSERT_TRUE(QFile::link("Z/../dehors/a.csv", s + "/Data/A.csv"));
  ASSERT_TRUE(QFile::link("Images/racine", s + "/Data/Z"));
  // Through it, and inside.
  ASSERT_TRUE(QFile::link("Images/racine/Data/Articles.csv", s + "/Data/B.csv"));

  const QStringList textes = restaureDepuis(s);
  ASSERT_EQ(textes.size(), 2);
  for (const char* refuse : {"/Data/Journal.csv", "/Data/A.csv"})
    EXPECT_TRUE(textes[1].contains(data + refuse + " : lien vers un fichier hors du dossier de données"))
        << refuse << "\n" << textes[1].toStdString();
  EXPECT_FALSE(textes[1].contains("/Data/B.csv")) << textes[1].toStdString();
  EXPECT_FALSE(textes[1].contains("racine")) << textes[1].toStdString();
  // The journal of the data folder stays; the refused link that had no file is not made.
  EXPECT_FALSE(QFileInfo(data + "/Data/Journal.csv").isSymLink());
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "j\r\n");
  EXPECT_FALSE(QFileInfo(data + "/Data/A.csv").isSymLink() || QFileInfo(data + "/Data/A.csv").exists());
  EXPECT_TRUE(QFileInfo(data + "/Data/B.csv").isSymLink());
  EXPECT_EQ(QFileInfo(data + "/Data/B.csv").canonicalFilePath(), data + "/Data/Articles.csv");
  EXPECT_EQ(readAll(data + "/Data/B.csv"), "art\r\n");
  // The journal is then read and written in the data folder.
  EXPECT_EQ(Module1::FichierJournal, data + "/Data/Journal.csv");
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "j", "paiement"}, Module1::FichierJournal, 4));
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
}

// Twin files of a backup (names one folder cannot hold apart for the program's lookup, here or
// through twin folders) are never written into one file: the one of the data folder's name is
// restored, the other kept beside it under a name the end message gives.
TEST_F(CadreSauvegardeTest, TwinFilesOfABackupAreBothKept) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "exact\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/ARTICLES.CSV", "capitales\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Journal.csv", "journal\r\n"));
  ASSERT_TRUE(writeAll(s + "/DATA/journal.CSV", "autre journal\r\n"));

  const QStringList textes = restaureDepuis(s);
  ASSERT_EQ(textes.size(), 2);
  const QString message = textes[1];
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "exact\r\n");
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "journal\r\n");
  const struct {
    const char* source;
    const char* garde;
    const char* octets;
  } doubles[] = {{"/Data/ARTICLES.CSV", "/Data/ARTICLES.CSV.doublon", "capitales\r\n"},
                 {"/DATA/journal.CSV", "/Data/journal.CSV.doublon", "autre journal\r\n"}};
  for (const auto& d : doubles) {
    EXPECT_EQ(readAll(data + d.garde), d.octets) << d.garde;
    EXPECT_TRUE(message.contains(s + d.source + " : ") && message.contains("gardé sous le nom " + data + d.garde))
        << message.toStdString();
  }
  EXPECT_EQ(dossierwindows::NomsBruts(QFile::encodeName(data + "/Data")),
            (QList<QByteArray>{"ARTICLES.CSV.doublon", "Articles.csv", "Journal.csv", "journal.CSV.doublon"}));
  EXPECT_FALSE(QFileInfo(data + "/DATA").exists() && QFileInfo(data + "/DATA").fileName() == "DATA");
}

// A data folder that holds a mount point is not restored: replacing its folders would empty what
// is mounted there and leave a folder no start can remove. The restore says so, and nothing
// changes, in the data folder or in what is mounted, whether the restore is made beside the data
// folder or inside it.
TEST_F(CadreSauvegardeTest, DataFolderHoldingAMountPointIsNotRestoredAndNothingFalseIsSaid) {
  if (geteuid() != 0) { GTEST_SKIP() << "a mount point needs the administrator"; }
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré\r\n"));
  const QString point = data + "/Data/Images";
  ASSERT_TRUE(QDir().mkpath(point));
  if (std::system(("mount -t tmpfs brix-test '" + point + "' 2>/dev/null").toLocal8Bit().constData()) != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  struct Demonte {
    QString p;
    ~Demonte() {
      if (std::system(("umount '" + p + "' 2>/dev/null").toLocal8Bit().constData()) != 0) {
        ADD_FAILURE() << "the tmpfs of " << p.toStdString() << " is still mounted";
      }
    }
  } demonte{point};
  ASSERT_TRUE(writeAll(point + "/photo.png", "photo"));
  for (const bool dedans : {false, true}) {
    SCOPED_TRACE(dedans ? "inside" : "beside");
    [&] {
    const bool force = sauvegarde::surplace::setForce(dedans);
    const QStringList avant = testenv::bytesTree(dir.path());
    const QStringList textes = restaureDepuis(s);
    sauvegarde::surplace::setForce(force);
    ASSERT_EQ(textes.size(), 2);
    EXPECT_TRUE(textes[1].contains("n'a pas été faite") && textes[1].contains(point + " est un point de montage"))
        << textes[1].toStdString();
    EXPECT_EQ(testenv::bytesTree(dir.path()), avant);
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
    EXPECT_EQ(readAll(point + "/photo.png"), "photo");
    }();
  }
}

}  // namespace
