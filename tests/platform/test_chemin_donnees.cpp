// Where a path leads with respect to the data folder, judged on the disk: links inside the folder
// that lead back above it, out of it or deeper, then "..", in any case of their names. And the
// read and the whole-file write of one such path reach the same file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/readfile.h"
#include "tests/common/testenv.h"

namespace {

namespace cd = platform::chemin_donnees;

// tmp/dehors (outside) and tmp/a/Brix (the data folder) with links of its own, made in the test's
// own folder:
//   Data/Images/racine -> ../..        the data folder itself
//   Data/Profond -> tmp/dehors/sous    a folder outside, one level down
//   Data/Interne -> Images/Sous        a folder inside
//   Data/Boucle -> Boucle              a link to itself (no place at all: never inside)
//   Data/dehors                        an empty folder: where "racine/../../dehors" leads when ".."
//                                      is taken on the text
class Liens : public ::testing::Test {
 protected:
  void SetUp() override {
    d = tmp.path() + "/a/Brix";
    dehors = tmp.path() + "/dehors";
    for (const QString& f : {dehors + "/sous/x", d + "/Data/Images/Sous/x", d + "/Data/dehors/.garde"})
      ASSERT_TRUE(testenv::writeAll(f, ""));
    ASSERT_TRUE(QFile::remove(d + "/Data/dehors/.garde"));
    ASSERT_TRUE(QFile::link("../..", d + "/Data/Images/racine"));
    ASSERT_TRUE(QFile::link(dehors + "/sous", d + "/Data/Profond"));
    ASSERT_TRUE(QFile::link("Images/Sous", d + "/Data/Interne"));
    ASSERT_TRUE(QFile::link("Boucle", d + "/Data/Boucle"));
  }
  testenv::TempDir tmp;
  QString d, dehors;
};

TEST_F(Liens, APathIsJudgedWhereTheDiskTakesIt) {
  const struct {
    const char* chemin;  // below the data folder
    bool dedans;
  } cas[] = {
      {"Data/Images/racine/../../dehors/victime.csv", false},
      {"Data/Images/racine/../../dehors", false},
      {"DATA/IMAGES/RACINE/../../DEHORS/victime.csv", false},
      {"Data/Profond/../victime.csv", false},
      {"Data/Profond/../../a/Brix/Data/x.csv", true},
      {"Data/Images/racine/Data/x.csv", true},
      {"Data/Interne/../x.csv", true},
      {"Data/Interne/../../../Brix/x.csv", true},
      {"Data/Interne/absent/../../../x.csv", true},
      {"Data/absent/../Images/racine/../x.csv", false},
      {"Data/../Data/x.csv", true},
      {"Data/Boucle/../x.csv", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    EXPECT_EQ(cd::EstDans(d + "/" + c.chemin, d), c.dedans);
  }
  // The place itself: "racine/.." is the data folder's parent, not Data/Images.
  EXPECT_EQ(cd::Canonique(d + "/Data/Images/racine/../../dehors/victime.csv"),
            QDir(dehors).canonicalPath() + "/victime.csv");
  EXPECT_EQ(cd::Canonique(d + "/Data/Interne/../x.csv"), QDir(d).canonicalPath() + "/Data/Images/x.csv");
}

// The same path read, then written whole, then read again: one file, the one the disk gives, in
// the outside folder through the link and in the deeper folder inside; the empty folder that the
// text of the path names gets nothing.
TEST_F(Liens, TheReadAndTheWriteOfAPathReachTheSameFile) {
  ASSERT_TRUE(testenv::writeAll(dehors + "/victime.csv", "avant\r\n"));
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Images/y.csv", "avant\r\n"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/sous/x", "avant\r\n"));
  const struct {
    QString chemin, fichier;
  } cas[] = {
      {d + "/Data/Images/racine/../../dehors/victime.csv", dehors + "/victime.csv"},
      // The folder the text names does not exist: the write is no "le dossier n'existe pas".
      {d + "/Data/Images/racine/../../dehors/sous/x", dehors + "/sous/x"},
      {d + "/Data/Interne/../y.csv", d + "/Data/Images/y.csv"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin.toStdString());
    QByteArray lu;
    ASSERT_TRUE(platform::readRegularFile(c.chemin, lu));
    EXPECT_EQ(lu, "avant\r\n");
    QString erreur;
    EXPECT_TRUE(platform::writeFileAtomic(c.chemin, "apres\r\n", &erreur)) << erreur.toStdString();
    ASSERT_TRUE(platform::readRegularFile(c.chemin, lu));
    EXPECT_EQ(lu, "apres\r\n");
    EXPECT_EQ(testenv::readAll(c.fichier), "apres\r\n");
  }
  EXPECT_EQ(QDir(d + "/Data/dehors").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_FALSE(QFile::exists(d + "/Data/y.csv"));
}

}  // namespace
