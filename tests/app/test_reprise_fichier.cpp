// The start's move of a file left in the registry folder's Data folder (the word list, the
// civilities) into the data folder's tables folder: moved only when the tables folder lacks it,
// never through a folder that leads out of the data folder, never a link or a FIFO, and the file
// removed from where it was only once its copy is whole, whichever file call fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/Module1_demarrage.h"
#include "platform/paths.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

namespace {

struct Cas {
  const char* nom;
  // Prepares the folders: d the data folder, reg the registry folder, dehors a folder outside.
  std::function<void(const QString& d, const QString& reg, const QString& dehors)> prepare;
  bool registreEstDonnees;     // the registry folder is the data folder itself
  const char* attenduCible;    // the bytes of <d>/Data/Dico.txt afterwards ("" none)
  const char* attenduSource;   // the bytes of the registry folder's Data/Dico.txt afterwards ("" none)
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

const Cas kCas[] = {
    {"MovesTheFileIntoTheTablesFolder",
     [](const QString&, const QString& reg, const QString&) {
       ASSERT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n"));
     },
     false, "mot\r\n", ""},
    {"KeepsAFileOfTheSameNameInAnyCase",
     [](const QString& d, const QString& reg, const QString&) {
       ASSERT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n"));
       ASSERT_TRUE(testenv::writeAll(d + "/Data/dico.txt", "le mien\r\n"));
     },
     false, "", "mot\r\n"},
    {"TheRegistryFolderIsTheDataFolder",
     [](const QString& d, const QString&, const QString&) {
       ASSERT_TRUE(testenv::writeAll(d + "/Data/dico.txt", "mot\r\n"));
     },
     true, "", ""},
    {"TablesFolderLinkedOut",
     [](const QString& d, const QString& reg, const QString& dehors) {
       ASSERT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n"));
       ASSERT_TRUE(testenv::writeAll(dehors + "/autre.txt", "à moi\r\n"));
       ASSERT_TRUE(nettoyage::SupprimeTemporaire(d + "/Data"));
       ASSERT_TRUE(QFile::link(dehors, d + "/Data"));
     },
     false, "", "mot\r\n"},
    {"SourceIsALink",
     [](const QString&, const QString& reg, const QString& dehors) {
       ASSERT_TRUE(testenv::writeAll(dehors + "/dico.txt", "secret\r\n"));
       ASSERT_TRUE(QDir().mkpath(reg + "/Data"));
       ASSERT_TRUE(QFile::link(dehors + "/dico.txt", reg + "/Data/Dico.txt"));
     },
     false, "", ""},
    {"SourceIsAFifo",
     [](const QString&, const QString& reg, const QString&) {
       ASSERT_TRUE(QDir().mkpath(reg + "/Data"));
       ASSERT_EQ(::mkfifo(QFile::encodeName(reg + "/Data/Dico.txt").constData(), 0600), 0);
     },
     false, "", ""},
    {"RegistryDataFolderLinkedOutOfTheDataFolder",
     [](const QString& d, const QString&, const QString& dehors) {
       ASSERT_TRUE(testenv::writeAll(dehors + "/dico.txt", "à moi\r\n"));
       ASSERT_TRUE(nettoyage::SupprimeTemporaire(d + "/Data"));
       ASSERT_TRUE(QFile::link(dehors, d + "/Data"));
     },
     true, "", ""},
};

// The bytes of a regular file (never a FIFO, which would block, nor through a link); "" else.
QByteArray Octets(const QString& Chemin) {
  const QFileInfo fi(Chemin);
  return fi.isFile() && !fi.isSymLink() ? testenv::readAll(Chemin) : QByteArray();
}

class ReprendFichier : public ::testing::TestWithParam<Cas> {
 protected:
  void SetUp() override {
    d = tmp.path() + "/Brix";
    reg = tmp.path() + "/registre";
    dehors = tmp.path() + "/dehors";
    ASSERT_TRUE(QDir().mkpath(d + "/Data"));
    ASSERT_TRUE(QDir().mkpath(dehors));
    Module1::DataPath = d;
    Module1::TablesPath = d + "/Data";
  }
  QString Source() const { return (GetParam().registreEstDonnees ? d : reg) + "/Data/Dico.txt"; }

  testenv::TempDir tmp;
  QString d, reg, dehors;
};

TEST_P(ReprendFichier, MovesOnlyWhatBelongsInTheTablesFolder) {
  const Cas& k = GetParam();
  k.prepare(d, reg, dehors);
  if (HasFatalFailure()) return;
  const QStringList avantDehors = testenv::bytesTree(dehors);
  const QByteArray avantSource = Octets(Source());
  const QStringList avantDonnees = testenv::bytesTree(d);
  Module1::demarrage::ReprendFichier(Source(), QStringLiteral("Dico.txt"));
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
  if (*k.attenduCible) {
    EXPECT_EQ(testenv::readAll(d + "/Data/Dico.txt"), k.attenduCible);
    EXPECT_FALSE(QFileInfo::exists(Source()));
  } else if (!QFileInfo(d + "/Data").isSymLink()) {
    // Nothing moved: the data folder and the file left where it was are as they were.
    EXPECT_EQ(testenv::bytesTree(d), avantDonnees);
    EXPECT_TRUE(platform::paths::exists(Source()) || QFileInfo(Source()).isSymLink());
    if (*k.attenduSource) {
      EXPECT_EQ(Octets(Source()), k.attenduSource);
    }
  } else {
    EXPECT_EQ(Octets(Source()), avantSource);
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, ReprendFichier, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// Each file call of the move failed in turn: the file is whole in the tables folder or still where
// it was (a partial copy of it nowhere), and a failure is told as the start's access error naming
// the file.
TEST(ReprendFichierPannes, EachFailedCallKeepsOneWholeCopy) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    testenv::TempDir tmp;
    const QString d = tmp.path() + "/Brix", reg = tmp.path() + "/registre";
    ASSERT_TRUE(QDir().mkpath(d + "/Data"));
    ASSERT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n"));
    Module1::DataPath = d;
    Module1::TablesPath = d + "/Data";
    bool donnee = false;
    {
      pannes_fs::Panne panne(n);
      try {
        Module1::demarrage::ReprendFichier(reg + "/Data/Dico.txt", QStringLiteral("Dico.txt"));
      } catch (const Module1::demarrage::Erreur& e) {
        EXPECT_EQ(e.numero, Module1::demarrage::kErreurAcces);
        EXPECT_TRUE(e.description.contains("Dico.txt")) << e.description.toStdString();
      }
      donnee = panne.Donnee();
    }
    const bool deplace = testenv::readAll(d + "/Data/Dico.txt") == "mot\r\n";
    const bool reste = testenv::readAll(reg + "/Data/Dico.txt") == "mot\r\n";
    EXPECT_TRUE(deplace || reste);
    if (!deplace) {
      EXPECT_FALSE(QFileInfo::exists(d + "/Data/Dico.txt"));
    }
    // No temporary file of the copy is left in the tables folder.
    EXPECT_EQ(QDir(d + "/Data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              deplace ? QStringList{"Dico.txt"} : QStringList());
    if (!donnee) {
      EXPECT_TRUE(deplace && !reste);
      break;
    }
  }
}

}  // namespace
