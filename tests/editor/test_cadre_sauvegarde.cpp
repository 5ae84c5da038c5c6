// The backup frame in a window of its own, driven as a user drives it: the frame filled at load,
// a backup with its question, notice and [XlPath] Backup, each refusal or failure told instead of
// the notice, a stopped backup, a restore that reloads the company and closes the window, and the
// reset that names its year.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <sys/stat.h>

#include <vector>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "editor/frmParam_sauvegarde.h"
#include "platform/paths.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/limite_fichier.h"
#include "tests/common/testenv.h"
#include "tests/ui/uitest.h"

namespace {

using testenv::readAll;
using testenv::writeAll;
using ui::testing::contains;

// Stands in for the settings window that hosts the backup frame: two plain frames serve as its
// parents, and the frame under test is driven through its own controls.
struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {
    Move(0, 0, 10845, 8190);
    onglet.Move(0, 0, 10500, 6000);
    bas.Move(0, 6000, 10500, 1500);
    // Only a position is given to these two controls, so the width and height checked by the load
    // test are the frame's own.
    cadre.fraBackup.Move(5400, 2880);
    cadre.cmdReinitialise.Move(120, 600);
  }
  // The host does nothing at load but pass it on, so Load() in SetUp is what fills the frame.
  void Form_Load() override { cadre.Form_Load(); }
  // The two parents must stay declared before cadre: members are built in declaration order, and
  // cadre's constructor receives both.
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

// Each test gets a data folder "Brix" with Articles and Journal inside it, a client table outside
// it in "ailleurs", and an empty "sauve" as backup place. Dialogs are announced to dlg before the
// click that opens them, in the order in which they must appear.
class CadreSauvegardeTest : public ::testing::Test {
 protected:
  // The order matters: the settings and tables are on disk before ChangeDossier opens the folder,
  // and the window is loaded last because its load shows these paths.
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
  // The window goes first, while the paths it works with are still set; the globals are then
  // emptied so that nothing passes to the next test.
  void TearDown() override {
    w.reset();
    Module1::chemins = {};
    Module1::FichierLangue.clear();
  }
  QString param() const { return data + "/Param.ini"; }
  // Read from Param.ini at each call, so the tests see what was really written; a missing key
  // gives an empty string.
  QString backup() const { return modFiles::LitIni("XlPath", "Backup", param(), ""); }
  CadreSauvegarde& c() { return w->cadre; }

  testenv::TempDir dir;
  QString data;
  std::unique_ptr<Fenetre> w;
  uitest::Dialogs dlg;
};

// The expected folder name is the day written as yyyymmdd, so 15 March 2024 gives 20240315; the
// test depends on the clock being held at that day.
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

  // The folder chooser must open at the place now shown, "sauve", and its answer, "ailleurs", must
  // replace it in Dir1.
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
  // A table kept outside the data folder is copied to the root of the backup, whereas Articles
  // keeps its Data subfolder.
  EXPECT_EQ(readAll(cible + "/Clients.csv"), "cli\r\n");
  // The setting moves from the parent "sauve" to the dated folder just made.
  EXPECT_EQ(backup(), cible);
  EXPECT_FALSE(c().prgCopie.visible());
  EXPECT_TRUE(c().cmdBackup.enabled());

  // Again the same day: refused without a question; nothing written.
  modFiles::EcritIni("XlPath", "Backup", "avant", param());
  // The "avant" marker would be overwritten if the refused backup still recorded its place.
  dlg.expectMsgBox(contains("existe déjà"), ui::vbOK);
  c().cmdBackup.click();
  EXPECT_EQ(backup(), "avant");
}

TEST_F(CadreSauvegardeTest, RefusedFailedOrStoppedBackupWritesNothingAndTellsNoSuccess) {
  // At 256 KiB this file exceeds the 64 KiB limit set below, which makes the copy fail partway.
  ASSERT_TRUE(writeAll(data + "/Data/gros.bin", QByteArray(256 * 1024, 'g')));
  // Hidden entries are listed too, so that a partial or working folder left behind by a failed
  // backup would show in the later comparison.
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
  // Unlike a missing folder, a target inside the data folder is refused only after the user has
  // answered the question.
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("se trouve dans le dossier copié"), ui::vbOK);
  c().cmdBackup.click();
  EXPECT_FALSE(QFile::exists(data + "/Data/20240315"));

  // A full disk.
  c().Dir1.setText(dir.path() + "/sauve");
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("a échoué"), ui::vbOK);
  {
    // The limit lasts for this block only; left in force, it would also make the next two backups
    // fail.
    testenv::FileSizeLimit plein(64 * 1024);
    c().cmdBackup.click();
  }
  // Stopped by the user while it copies.
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox("Sauvegarde arrêtée : aucun dossier n'a été créé.", ui::vbOK);
  // The timer fires inside cmdBackup.click(), when the copy lets pending events run; that is the
  // only moment at which the stop button can be seen and pressed.
  QTimer::singleShot(0, [this] {
    EXPECT_TRUE(c().cmdStop.visible());
    EXPECT_FALSE(c().cmdRestore.enabled());
    EXPECT_FALSE(c().cmdBackup.widget()->isEnabled());
    c().cmdStop.click();
  });
  c().cmdBackup.click();
  // After all the refusals, the failure and the stop, the setting still holds the value written by
  // SetUp.
  EXPECT_EQ(backup(), dir.path() + "/sauve");
  EXPECT_EQ(QDir(dir.path() + "/sauve").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);

  // The copy is whole but its place cannot be written: told, and no success notice.
  ASSERT_EQ(chmod(QFile::encodeName(param()).constData(), 0444), 0);
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("mais son emplacement n'a pas pu être enregistré"), ui::vbOK);
  c().cmdBackup.click();
  // The copy is kept even though Param.ini, made read-only, could not record where it is.
  EXPECT_TRUE(QFile::exists(dir.path() + "/sauve/20240315/Data/gros.bin"));
}

TEST_F(CadreSauvegardeTest, RestorePutsTheBackupBackReloadsAndClosesTheWindow) {
  const QString s = dir.path() + "/sauve/20240101";
  // The backup's own settings give the outside path of Clients and hold no Backup key; the checks
  // after the restore rest on both.
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nClients=" + (dir.path() + "/ailleurs/Clients.csv").toUtf8() + "\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "ancien\r\n"));
  ASSERT_TRUE(writeAll(s + "/Clients.csv", "clients sauvés\r\n"));
  // Values that the restored data cannot give, so that finding 0 and an empty symbol later proves
  // the reload.
  Module1::NbArticles = 5;
  Module1::SymboleMonnaie = "$";

  // No: nothing changes.
  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données à partir du dossier " + s + " ?"), ui::vbNo);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "art\r\n");

  // The data folder itself is refused.
  c().Dir1.setText(data);
  // This refusal comes without a question, and the window stays open.
  dlg.expectMsgBox(contains("est le dossier de données ou le contient"), ui::vbOK);
  c().cmdRestore.click();
  EXPECT_TRUE(w->isLoaded());

  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s, ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "ancien\r\n");
  // Clients.csv, at the root of the backup, returns to the path named in the settings and not to
  // the root of the data folder.
  EXPECT_EQ(readAll(dir.path() + "/ailleurs/Clients.csv"), "clients sauvés\r\n");
  EXPECT_FALSE(QFile::exists(data + "/Clients.csv"));
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "j\r\n");  // not in the backup: kept
  EXPECT_EQ(backup(), "");  // the restored settings, not the ones in memory
  EXPECT_EQ(Module1::NbArticles, 0);  // the tables are read again
  EXPECT_EQ(Module1::SymboleMonnaie, "");
  // Unloading closes the form but w still owns the object, so its state can be asked here.
  EXPECT_FALSE(w->isLoaded());
}

TEST_F(CadreSauvegardeTest, IncompleteRestoreIsToldInsteadOfTheNotice) {
  const QString s = dir.path() + "/sauve/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "ancien\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Journal.csv", "ancien\r\n"));
  // Read-only, this file cannot be replaced, while the journal beside it can. The test needs an
  // ordinary account, since root ignores these permissions.
  ASSERT_EQ(chmod(QFile::encodeName(data + "/Data/Articles.csv").constData(), 0444), 0);
  c().Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox(contains("est incomplète"), ui::vbOK);
  c().cmdRestore.click();
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "art\r\n");
  // One file that fails does not keep the others from being restored, and nothing is rolled back.
  EXPECT_EQ(readAll(data + "/Data/Journal.csv"), "ancien\r\n");
}

TEST_F(CadreSauvegardeTest, ResetNamesItsYearAndEmptiesTheJournalInMemory) {
  // Year and invoice path are copied before the reset, so the later checks do not depend on what
  // it does to the globals.
  const QString annee = Module1::AnneeDossiers;
  const QString facture = Module1::DossiersFactures[1] + "/F1.vur";
  ASSERT_TRUE(writeAll(facture, "f"));
  // Entry 0 is an empty place and the rows start at 1, so a list of two strings goes with a count
  // of 1.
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
  // The journal goes from the disk as well as from memory, and only after the "Oui" answer.
  EXPECT_FALSE(QFile::exists(data + "/Data/Journal.csv"));
  EXPECT_EQ(Module1::NbJournal, 0);

  // A year folder outside the data folder: refused before any question.
  Module1::DossiersDevis[2] = dir.path() + "/ailleurs";
  // A single quote folder pointing outside is enough to refuse the whole reset; the client table
  // in that folder must survive.
  dlg.expectMsgBox(contains("Réinitialisation impossible"), ui::vbOK);
  c().cmdReinitialise.click();
  EXPECT_TRUE(QFile::exists(dir.path() + "/ailleurs/Clients.csv"));
}

// The reset ends with what it deleted: the quotes, invoices and PDF files of the year, counted
// by kind, and the journal; a year with nothing to delete says so.
TEST_F(CadreSauvegardeTest, ResetSaysWhatItDeleted) {
  const QString annee = Module1::AnneeDossiers;
  // One reset: the files to create, whether a journal exists, and the exact closing message. Kinds
  // with no file are left out of the sentence, and "facture" takes its plural from two on.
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
    // Indexes 0, 2 and 4 are invoice folders, 1, 3 and 5 quote folders, and 6 receives the PDF
    // files. In the first case 0 and 4 therefore make 2 factures, 1 makes 1 devis, and the two
    // files in 6 make 2 fichiers PDF.
    const QStringList dossiers = {Module1::DossiersFactures[1], Module1::DossiersDevis[1],
                                  Module1::DossiersFactures[2], Module1::DossiersDevis[2],
                                  Module1::DossiersFactures[3], Module1::DossiersDevis[3],
                                  Module1::DossiersFactures[4]};
    for (const auto& [d, nom] : k.fichiers)
      ASSERT_TRUE(writeAll(dossiers[d] + "/" + QString::fromUtf8(nom), "x"));
    // SetUp creates a journal, so it is removed before each case and written again only where the
    // case asks for one.
    QFile::remove(data + "/Data/Journal.csv");
    if (k.journal) ASSERT_TRUE(writeAll(data + "/Data/Journal.csv", "j\r\n"));
    // The question is asked even when the year turns out to have nothing to delete.
    dlg.expectMsgBox(contains("Etes-vous sûr ?"), ui::vbYes);
    dlg.expectMsgBox(k.message, ui::vbOK)
        .title("Réinitialisation")
        .buttons(ui::vbOKOnly | ui::vbInformation);
    c().cmdReinitialise.click();
    // Checked within the loop, so that a dialog that did not appear is reported under the name of
    // its own case.
    dlg.verify();
    for (const auto& [d, nom] : k.fichiers)
      EXPECT_FALSE(QFile::exists(dossiers[d] + "/" + QString::fromUtf8(nom)));
  }
}

}  // namespace
