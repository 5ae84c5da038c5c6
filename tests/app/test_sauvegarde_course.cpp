// A backup made from the settings window while another hand swaps a folder it works with for a
// link to a folder outside: the tables folder Data of the data folder (its tables kept inside),
// or the hidden folder the backup makes its copy in. The swap is made at one step of the backup
// after the other, deterministically: before each call of the backup that changes the disk in
// turn (the failure layer's hook), and for Data also while the window loads. Whatever the step,
// nothing of the outside folder enters the backup, nothing is written there, the tables of the
// data folder are never copied as tables kept outside, and the dated folder is never a link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "platform/regional.h"
#include "tests/app/cadre_sauvegarde.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/pannes_fs.h"

namespace {

using namespace demarrage;

using cadretest::Parametres;

// Renames De to Vers; false when the system refuses.
bool Renomme(const QString& De, const QString& Vers) {
  return ::rename(QFile::encodeName(De).constData(), QFile::encodeName(Vers).constData()) == 0;
}

// Removes what stands under Chemin: a link as a link, a folder with what it holds.
void Enleve(const QString& Chemin) {
  const QFileInfo fi(Chemin);
  if (fi.isSymLink() || fi.isFile())
    QFile::remove(Chemin);
  else if (fi.isDir())
    QDir(Chemin).removeRecursively();
}

class SauvegardeCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    data = dir.path() + "/Brix";
    sauve = dir.path() + "/sauve";
    dehors = dir.path() + "/dehors";
    const QString jour = platform::regional::today().toString("yyyyMMdd");
    cible = sauve + "/" + jour;
    partiel = sauve + "/." + jour + ".sauvegarde-en-cours";
    ASSERT_TRUE(EcritTexte(data + "/Param.ini", {"[XlPath]"}));
    ASSERT_TRUE(testenv::writeAll(data + "/Data/Articles.csv", "art\r\n"));
    ASSERT_TRUE(testenv::writeAll(data + "/Data/Clients.csv", "cli\r\n"));
    ASSERT_TRUE(testenv::writeAll(data + "/Language.csv", "langue\r\n"));
    ASSERT_TRUE(testenv::writeAll(data + "/LangueF.ini", "[frmParam]\r\n"));
    // The copy of the tables folder another hand keeps outside, and an empty folder there.
    ASSERT_TRUE(testenv::writeAll(dehors + "/Data/Articles.csv", "secret de dehors\r\n"));
    ASSERT_TRUE(testenv::writeAll(dehors + "/Data/Clients.csv", "secret de dehors\r\n"));
    ASSERT_TRUE(QDir().mkpath(dehors + "/vide"));
    ASSERT_TRUE(QDir().mkpath(sauve));
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    Module1::FichierArticles = data + "/Data/Articles.csv";
    Module1::FichierClients = data + "/Data/Clients.csv";
    avantDehors = testenv::bytesTree(dehors);
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }

  // A backup into sauve from the frame, as the user makes it, every box answered (Yes to the
  // question): Main is the other hand, given the failure layer to act between the steps, and
  // Chargement the hand's work while the window loads (undone before the click). The number of
  // calls the backup made that change the disk.
  int Sauve(const std::function<void(pannes_fs::Panne&)>& Main,
            const std::pair<std::function<void()>, std::function<void()>>& Chargement = {}) {
    const auto ancien = core::MsgBox;
    core::MsgBox = [](const QString&, int, const QString&) { return int(core::vbYes); };
    int appels = 0;
    {
      Parametres p;
      if (Chargement.first) Chargement.first();
      p.Load();
      if (Chargement.second) Chargement.second();
      p.cadre.Dir1.setText(sauve);
      pannes_fs::Panne panne(0);
      Main(panne);
      p.cadre.cmdBackup.click();
      appels = panne.Appels();
      panne.Fin();
      if (p.isLoaded()) p.Unload();
    }
    core::MsgBox = ancien;
    return appels;
  }

  // Data swapped for a link to its copy outside, and put back.
  void EchangeData() {
    EXPECT_TRUE(Renomme(data + "/Data", data + "/Data.reel"));
    EXPECT_TRUE(QFile::link(dehors + "/Data", data + "/Data"));
  }
  void RemetData() {
    if (!QFileInfo(data + "/Data").isSymLink()) return;
    EXPECT_TRUE(QFile::remove(data + "/Data"));
    EXPECT_TRUE(Renomme(data + "/Data.reel", data + "/Data"));
  }

  // What a backup may leave, whatever the step: nothing outside changed, a dated folder that is no
  // link, holding nothing of the outside folder and no table of the data folder at its root.
  void Verifie() {
    EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
    const QFileInfo fi(cible);
    EXPECT_FALSE(fi.isSymLink()) << fi.symLinkTarget().toStdString();
    if (fi.isDir() && !fi.isSymLink()) {
      for (const QString& rel : testenv::listTree(cible)) {
        const QFileInfo f(cible + "/" + rel);
        if (f.isFile() && !f.isSymLink()) {
          EXPECT_FALSE(testenv::readAll(f.filePath()).contains("secret")) << rel.toStdString();
        }
      }
      EXPECT_FALSE(QFileInfo::exists(cible + "/Articles.csv"));
      EXPECT_FALSE(QFileInfo::exists(cible + "/Clients.csv"));
    }
  }

  // Everything a backup or the other hand left in the place of the backups.
  void VideSauve() {
    for (const QString& n : QDir(sauve).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      Enleve(sauve + "/" + n);
  }

  testenv::TempDir dir;
  QString data, sauve, dehors, cible, partiel;
  QStringList avantDehors;
};

// Data is a link to its copy outside while the window loads, and again from each change of the
// disk the backup makes to the next in turn.
TEST_F(SauvegardeCourse, DataSwappedForALinkAtEachStepPutsNothingOfItInTheBackup) {
  int etapes = 0;
  for (int n = 0; n < 5000; ++n) {
    SCOPED_TRACE(QString("from call %1 to the next").arg(n).toStdString());
    etapes = Sauve(
        [&](pannes_fs::Panne& p) {
          if (n == 0) return;
          p.Avant(n, [&] { EchangeData(); });
          p.Avant(n + 1, [&] { RemetData(); });
        },
        {[&] { EchangeData(); }, [&] { RemetData(); }});
    RemetData();
    Verifie();
    VideSauve();
    if (n > etapes) break;
  }
  EXPECT_GT(etapes, 10);  // the steps were counted
  EXPECT_EQ(testenv::readAll(data + "/Data/Articles.csv"), "art\r\n");
}

// The hidden folder the backup makes its copy in is moved away and a link to a folder outside put
// in its place, at each change of the disk in turn; a link stands there already (what a stopped
// backup left, swapped) before the backup begins. Nothing is written through it, and it never
// becomes the dated folder.
TEST_F(SauvegardeCourse, TheCopysFolderSwappedForALinkAtEachStepIsNeverWrittenThrough) {
  {
    SCOPED_TRACE("a link left in its place");
    ASSERT_TRUE(QFile::link(dehors + "/vide", partiel));
    Sauve([](pannes_fs::Panne&) {});
    Verifie();
    EXPECT_TRUE(QFileInfo(cible + "/Data").isDir());
    VideSauve();
  }
  int etapes = 0;
  for (int n = 1; n < 5000; ++n) {
    SCOPED_TRACE(QString("at call %1").arg(n).toStdString());
    etapes = Sauve([&](pannes_fs::Panne& p) {
      p.Avant(n, [&] {
        if (QFileInfo(partiel).isDir() && !QFileInfo(partiel).isSymLink()) {
          EXPECT_TRUE(Renomme(partiel, sauve + "/deplace"));
        }
        if (!QFileInfo::exists(partiel) && !QFileInfo(partiel).isSymLink()) {
          EXPECT_TRUE(QFile::link(dehors + "/vide", partiel));
        }
      });
    });
    Verifie();
    VideSauve();
    if (n > etapes) break;
  }
  EXPECT_GT(etapes, 10);
}

}  // namespace
