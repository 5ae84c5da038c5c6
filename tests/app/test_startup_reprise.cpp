// The start in a company folder named by the registry folder, with a word list left in the registry
// folder's Data folder (under "dico.txt", in the other case of the name the program looks for): the
// list moves into the company's tables folder, also one of the largest size a word list may have; a
// move that cannot be made (a full disk, a source on a read-only medium, a list over any word list's
// size) is told in one box that names the file as it stands on disk, the list stays where it is, and
// the start goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <ostream>

#include <unistd.h>

#include "core/Module1.h"
#include "platform/atomicfile.h"
#include "platform/readfile.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/pannes_fs.h"

namespace {

using namespace demarrage;

struct NonDeplace {
  const char* nom;
  const char* fonction;  // what the failure layer makes fail ("" nothing)
  bool surLaSource;      // its calls on the list left in the registry folder, else on the copy
  int err;
  bool grosse;           // the list is larger than any word list
  bool copie;            // the copy is in the company's tables folder afterwards
  const char* raison;    // what the box says of the cause ("" no box)
  bool limite = false;   // the list is exactly as large as a word list may be
};
void PrintTo(const NonDeplace& c, std::ostream* os) { *os << c.nom; }

const NonDeplace kCas[] = {
    {"EverydayMove", "", false, 0, false, true, ""},
    {"DiskFullOnTheCopy", "write", false, ENOSPC, false, false, "le disque est plein"},
    {"SourceOnAReadOnlyMedium", "suppression", true, EROFS, false, true, "le support est en lecture seule"},
    {"SourceRemovalRefused", "suppression", true, EACCES, false, true, "accès refusé"},
    {"OverTheSizeOfAnyWordList", "", false, 0, true, false, "il dépasse la taille"},
    {"AtTheSizeOfAnyWordList", "", false, 0, false, true, "", true},
};

class ListeDeMotsAuDemarrage : public AccueilVide, public ::testing::WithParamInterface<NonDeplace> {
 protected:
  testenv::TempDir dir;
};

TEST_P(ListeDeMotsAuDemarrage, TheStartGoesOnAndNamesTheFileOnce) {
  const NonDeplace& k = GetParam();
  const QString societe = dir.path() + "/societe";
  ASSERT_TRUE(testenv::copyFixture("startup/societe", societe));
  ASSERT_TRUE(EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + societe}));
  const QString source = DossierDefaut() + "/Data/dico.txt";
  const QString cible = societe + "/Data/Dico.txt";
  ASSERT_TRUE(testenv::writeAll(source, "mot\r\n"));
  if (k.grosse || k.limite) {
    ASSERT_EQ(::truncate(QFile::encodeName(source).constData(),
                         platform::maxSize(platform::FileKind::WordList) + (k.grosse ? 1 : 0)),
              0);
  }
  const qint64 taille = QFileInfo(source).size();
  const QByteArray contenu = testenv::readAll(source);

  QStringList boites;
  {
    std::unique_ptr<pannes_fs::Panne> panne;
    if (*k.fonction)
      panne = std::make_unique<pannes_fs::Panne>(k.fonction, k.surLaSource ? source : societe + "/Data/.Dico.txt.tmp",
                                                 k.err);
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    ASSERT_TRUE(Module1::Main());
    if (panne) {
      EXPECT_TRUE(panne->Donnee());
    }
  }
  EXPECT_TRUE(frmMain->visible());
  EXPECT_EQ(Module1::DataPath, societe);

  if (*k.raison) {
    ASSERT_EQ(boites.size(), 1) << boites.join('\n').toStdString();
    const QString& b = boites[0];
    EXPECT_TRUE(b.contains("« " + source + " »")) << b.toStdString();
    EXPECT_FALSE(b.contains(DossierDefaut() + "/Data/Dico.txt")) << b.toStdString();
    EXPECT_TRUE(b.contains(QString::fromUtf8(k.raison))) << b.toStdString();
    EXPECT_FALSE(b.contains("Error")) << b.toStdString();
  } else {
    EXPECT_EQ(boites, QStringList());
  }
  // The list is where the box says: still in the registry folder unless it moved, whole, and its
  // copy whole or none at all.
  const bool deplace = !*k.raison;
  EXPECT_EQ(QFileInfo::exists(source), !deplace);
  if (!deplace) {
    EXPECT_EQ(QFileInfo(source).size(), taille);
  }
  if (k.copie) {
    EXPECT_TRUE(testenv::readAll(cible) == contenu);
  } else {
    EXPECT_FALSE(QFileInfo::exists(cible));
  }
  EXPECT_EQ(QDir(societe + "/Data").entryList({".Dico*", "Dico*"}, QDir::AllEntries | QDir::Hidden),
            k.copie ? QStringList{"Dico.txt"} : QStringList());

  // The next start, on a disk with room again: a list not copied yet moves then; one copied
  // already is not asked about again.
  FermeTout();
  Reinitialise();
  boites.clear();
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    ASSERT_TRUE(Module1::Main());
  }
  EXPECT_TRUE(frmMain->visible());
  if (k.grosse) {
    EXPECT_EQ(boites.size(), 1) << boites.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(cible));
  } else {
    EXPECT_EQ(boites, QStringList());
    EXPECT_TRUE(testenv::readAll(cible) == contenu);
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, ListeDeMotsAuDemarrage, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<NonDeplace>& i) { return std::string(i.param.nom); });

// The list under the registry folder's name replaced by another one while the start copies it
// (another user of the shared folder): the list copied is the one read, the other one, never
// copied, stays where it is, and the start says nothing.
class ListeRemplaceePendantLeDemarrage : public AccueilVide {
 protected:
  testenv::TempDir dir;
};

TEST_F(ListeRemplaceePendantLeDemarrage, TheStartRemovesOnlyTheListItCopied) {
  const QString societe = dir.path() + "/societe";
  ASSERT_TRUE(testenv::copyFixture("startup/societe", societe));
  ASSERT_TRUE(EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + societe}));
  const QString source = DossierDefaut() + "/Data/dico.txt";
  const QString ancien = DossierDefaut() + "/Data/ancien.txt";
  ASSERT_TRUE(testenv::writeAll(source, "mot\r\n"));
  int remplacements = 0;
  const auto avant = platform::setAvantRemplacement([&](const QString& temporaire) {
    if (temporaire.contains(QStringLiteral("Dico.txt")) && remplacements++ == 0) {
      EXPECT_TRUE(QFile::rename(source, ancien));
      EXPECT_TRUE(testenv::writeAll(source, "nouveau\r\n"));
    }
    return 0;
  });
  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    EXPECT_TRUE(Module1::Main());
  }
  platform::setAvantRemplacement(avant);
  EXPECT_EQ(remplacements, 1);
  EXPECT_TRUE(frmMain->visible());
  EXPECT_EQ(boites, QStringList());
  EXPECT_EQ(testenv::readAll(societe + "/Data/Dico.txt"), "mot\r\n");
  EXPECT_EQ(testenv::readAll(source), "nouveau\r\n");
  EXPECT_EQ(testenv::readAll(ancien), "mot\r\n");
}

}  // namespace
