// The start's move of a file left in the registry folder's Data folder (the word list, the
// civilities) into the data folder's tables folder: moved only when the tables folder lacks it,
// never through a folder that leads out of the data folder, never a link or a FIFO, and the file
// removed from where it was only once its copy is whole, whichever file call fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <utility>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/Module1_demarrage.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/readfile.h"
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
  const char* dit = "";        // what the sentence returned says ("" none at all)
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
    {"SourceOverTheSizeOfAnyWordList",
     [](const QString&, const QString& reg, const QString&) {
       ASSERT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n"));
       ASSERT_EQ(::truncate(QFile::encodeName(reg + "/Data/Dico.txt").constData(),
                            platform::maxSize(platform::FileKind::WordList) + 1),
                 0);
     },
     false, "", "", "il dépasse la taille"},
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
  const QString dit = Module1::demarrage::ReprendFichier(Source(), QStringLiteral("Dico.txt"));
  if (*k.dit) {
    EXPECT_TRUE(dit.contains(QString::fromUtf8(k.dit))) << dit.toStdString();
    EXPECT_TRUE(dit.contains(Source())) << dit.toStdString();
  } else {
    EXPECT_EQ(dit, QString());
  }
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
    EXPECT_EQ(Octets(Source()), avantSource);
  } else {
    EXPECT_EQ(Octets(Source()), avantSource);
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, ReprendFichier, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// A data folder "Brix" with its tables folder and a registry folder holding the word list "mot", in
// Tmp, made the data folder in use: the data folder and the registry folder ("" when they could
// not be made).
std::pair<QString, QString> DossiersAvecListe(const testenv::TempDir& Tmp) {
  const QString d = Tmp.path() + "/Brix", reg = Tmp.path() + "/registre";
  if (!QDir().mkpath(d + "/Data") || !testenv::writeAll(reg + "/Data/Dico.txt", "mot\r\n")) {
    ADD_FAILURE() << "the folders cannot be made";
    return {};
  }
  Module1::DataPath = d;
  Module1::TablesPath = d + "/Data";
  return {d, reg};
}

// Each file call of the move failed in turn: the file is whole in the tables folder or still where
// it was (a partial copy of it nowhere); a move not made whole is told in a sentence that names the
// file, a move made says nothing.
TEST(ReprendFichierPannes, EachFailedCallKeepsOneWholeCopy) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    testenv::TempDir tmp;
    const auto [d, reg] = DossiersAvecListe(tmp);
    if (d.isEmpty()) return;
    bool donnee = false;
    QString dit;
    {
      pannes_fs::Panne panne(n);
      dit = Module1::demarrage::ReprendFichier(reg + "/Data/Dico.txt", QStringLiteral("Dico.txt"));
      donnee = panne.Donnee();
    }
    const bool deplace = testenv::readAll(d + "/Data/Dico.txt") == "mot\r\n";
    const bool reste = testenv::readAll(reg + "/Data/Dico.txt") == "mot\r\n";
    EXPECT_TRUE(deplace || reste);
    if (reste) {
      EXPECT_TRUE(dit.contains(reg + "/Data/Dico.txt")) << dit.toStdString();
    } else {
      EXPECT_EQ(dit, QString());
    }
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

// The file under the source's name replaced by another one while the copy was made (another user of
// the shared folder): the copy is of the file read, and the other file, which was not copied,
// stays where it is.
TEST(ReprendFichierRemplace, RemovesOnlyTheFileItCopied) {
  testenv::TempDir tmp;
  const auto [d, reg] = DossiersAvecListe(tmp);
  ASSERT_FALSE(d.isEmpty());
  const auto avant = platform::setAvantRemplacement([&](const QString&) {
    EXPECT_TRUE(QFile::rename(reg + "/Data/Dico.txt", reg + "/Data/ancien.txt"));
    EXPECT_TRUE(testenv::writeAll(reg + "/Data/Dico.txt", "nouveau\r\n"));
    return 0;
  });
  const QString dit = Module1::demarrage::ReprendFichier(reg + "/Data/Dico.txt", QStringLiteral("Dico.txt"));
  platform::setAvantRemplacement(avant);
  EXPECT_EQ(dit, QString());
  EXPECT_EQ(testenv::readAll(d + "/Data/Dico.txt"), "mot\r\n");
  EXPECT_EQ(testenv::readAll(reg + "/Data/Dico.txt"), "nouveau\r\n");
  EXPECT_EQ(testenv::readAll(reg + "/Data/ancien.txt"), "mot\r\n");
}

}  // namespace
