// Where a path leads with respect to the data folder, judged on the disk: links inside the folder
// that lead back above it, out of it or deeper, then "..", in any case of their names. And the
// read and the whole-file write of one such path reach the same file.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/retrait_temporaire.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "tests/common/testenv.h"
#include "tests/platform/dossier_bascule.h"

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
    [&] {
    QByteArray lu;
    ASSERT_TRUE(platform::readRegularFile(c.chemin, lu));
    EXPECT_EQ(lu, "avant\r\n");
    QString erreur;
    EXPECT_TRUE(platform::writeFileAtomic(c.chemin, "apres\r\n", &erreur)) << erreur.toStdString();
    ASSERT_TRUE(platform::readRegularFile(c.chemin, lu));
    EXPECT_EQ(lu, "apres\r\n");
    EXPECT_EQ(testenv::readAll(c.fichier), "apres\r\n");
    }();
  }
  EXPECT_EQ(QDir(d + "/Data/dehors").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_FALSE(QFile::exists(d + "/Data/y.csv"));
}

// A path judged inside the data folder, then changed by someone else who can write there (another
// user of a shared folder) before it is read or written: the read and the whole-file write walk it
// again from the data folder's handle at that time. A link that leads out, at any depth, through
// "..", or a loop is refused; a FIFO is refused without waiting; a link that stays inside is
// followed. Nothing outside is read, written or left behind, with the kernel's walk and with the
// walk by names alike.
using Basculement = platformtest::Basculement;

TEST_F(Basculement, AFolderSwappedForALinkAfterTheJudgementIsNeverFollowedOut) {
  enum class Fin { Refuse, Lu };
  const struct Cas {
    const char* nom;
    const char* chemin;                    // judged, below the data folder
    std::function<void(Basculement&)> change;  // after the judgement
    Fin fin;
    int errno_;               // of the refused read
    const char* raison;       // of the refused read
    const char* fichier;      // the file read and written, below the data folder
  } cas[] = {
      {"LinkOutAtDepth1", "Data/t.csv", [](Basculement& b) { b.Remplace("Data", b.dehors); }, Fin::Refuse,
       EXDEV, "le chemin mène hors du dossier de données", ""},
      {"LinkOutAtDepth2", "Data/Sub/t.csv", [](Basculement& b) { b.Remplace("Data/Sub", b.dehors); },
       Fin::Refuse, EXDEV, "le chemin mène hors du dossier de données", ""},
      {"LinkOutAtDepth3", "Data/Sub/Deep/t.csv",
       [](Basculement& b) { b.Remplace("Data/Sub/Deep", b.dehors + "/Deep"); }, Fin::Refuse, EXDEV,
       "le chemin mène hors du dossier de données", ""},
      {"RelativeLinkOut", "Data/Sub/t.csv", [](Basculement& b) { b.Remplace("Data/Sub", "../../../dehors"); },
       Fin::Refuse, EXDEV, "le chemin mène hors du dossier de données", ""},
      {"LinkOutAsTheFile", "Data/Sub/t.csv",
       [](Basculement& b) { b.Remplace("Data/Sub/t.csv", b.dehors + "/t.csv"); }, Fin::Refuse, EXDEV,
       "le chemin mène hors du dossier de données", ""},
      {"DotDotThroughALink", "Data/Sub/t.csv",
       [](Basculement& b) { b.Remplace("Data/Sub", "Racine/../dehors"); }, Fin::Refuse, EXDEV,
       "le chemin mène hors du dossier de données", ""},
      {"Loop", "Data/Sub/t.csv", [](Basculement& b) { b.Remplace("Data/Sub", "Sub"); }, Fin::Refuse, ELOOP,
       "trop de liens symboliques à suivre", ""},
      {"Fifo", "Data/Sub/t.csv",
       [](Basculement& b) {
         ASSERT_TRUE(QFile::remove(b.d + "/Data/Sub/t.csv"));
         ASSERT_EQ(::mkfifo(QFile::encodeName(b.d + "/Data/Sub/t.csv").constData(), 0600), 0);
       },
       Fin::Refuse, EINVAL, "ce n'est pas un fichier ordinaire", ""},
      {"Removed", "Data/Sub/t.csv",
       [](Basculement& b) { ASSERT_TRUE(nettoyage::SupprimeTemporaire(b.d + "/Data/Sub")); }, Fin::Refuse, ENOENT,
       "le fichier n'existe pas", ""},
      {"LinkInsideStaysInside", "Data/Sub/Deep/t.csv", [](Basculement& b) { b.Remplace("Data/Sub", "Autre"); },
       Fin::Lu, 0, "", "Data/Autre/Deep/t.csv"},
      {"AbsoluteLinkInside", "Data/Sub/t.csv",
       [](Basculement& b) { b.Remplace("Data/Sub", b.d + "/Data/Autre"); }, Fin::Lu, 0, "", "Data/Autre/t.csv"},
      {"LinkThroughTheDataFolderItself", "Data/Sub/t.csv",
       [](Basculement& b) { b.Remplace("Data/Sub", "Racine/Brix/Data/Autre"); }, Fin::Lu, 0, "",
       "Data/Autre/t.csv"},
      {"Unchanged", "Data/Sub/t.csv", [](Basculement&) {}, Fin::Lu, 0, "", "Data/Sub/t.csv"},
  };
  for (const bool sansOpenat2 : {false, true})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (sansOpenat2 ? " (walk by names)" : " (openat2)"));
      [&] {
      SetUp();
      cd::setSansOpenat2(sansOpenat2);
      const QString chemin = d + "/" + c.chemin;
      ASSERT_EQ(cd::JugeDedans(chemin, d), chemin);
      c.change(*this);
      QByteArray lu;
      QString pourquoi;
      errno = 0;
      const bool ok = platform::readRegularFile(chemin, lu, platform::FileKind::Table, &pourquoi);
      QString erreur;
      const bool ecrit = platform::writeFileAtomic(chemin, "Nouveau;1\r\n", &erreur);
      if (c.fin == Fin::Refuse) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(pourquoi, QString::fromUtf8(c.raison));
        EXPECT_FALSE(ecrit);
        EXPECT_FALSE(platform::isRegularFile(chemin));
        if (c.errno_ != ENOENT) {
          EXPECT_TRUE(erreur.startsWith("Impossible d'écrire le fichier « " + chemin + " »")) << erreur.toStdString();
        }
      } else {
        EXPECT_TRUE(ok) << pourquoi.toStdString();
        EXPECT_EQ(lu, "Dedans;" + QByteArray(c.fichier) + "\r\n");
        EXPECT_TRUE(ecrit) << erreur.toStdString();
        EXPECT_EQ(testenv::readAll(d + "/" + c.fichier), "Nouveau;1\r\n");
        EXPECT_TRUE(platform::isRegularFile(chemin));
      }
      // Nothing outside was read, written or left there.
      EXPECT_FALSE(lu.contains("Dehors"));
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      }();
    }
}

// The error of the errno of a refused read: "le chemin mène hors du dossier de données" for a
// link out, EXDEV; and a path never judged keeps following its links wherever they lead (a table
// that is a link to a file elsewhere is the user's own arrangement).
TEST_F(Basculement, OnlyAJudgedPathIsKeptInside) {
  const QString chemin = d + "/Data/Sub/t.csv";
  Remplace("Data/Sub", dehors);
  QByteArray lu;
  ASSERT_TRUE(platform::readRegularFile(chemin, lu));
  EXPECT_EQ(lu, "Dehors;secret\r\n");
  // Judged now, it is outside: nothing is kept, and the path is still read as the disk gives it.
  EXPECT_EQ(cd::JugeDedans(chemin, d), QString());
  EXPECT_FALSE(cd::JugementDe(chemin).has_value());
  // Judged inside once the folder is back, then swapped again: refused with EXDEV.
  ASSERT_TRUE(QFile::remove(d + "/Data/Sub"));
  ASSERT_EQ(::rename(QFile::encodeName(d + "/Data/Sub.mis-de-cote").constData(), QFile::encodeName(d + "/Data/Sub").constData()), 0);
  ASSERT_EQ(cd::JugeDedans(chemin, d), chemin);
  // The same path named in another case is the same judgement.
  EXPECT_TRUE(cd::JugementDe(d + "/data/SUB/T.CSV").has_value());
  Remplace("Data/Sub", dehors);
  errno = 0;
  EXPECT_FALSE(platform::readRegularFile(chemin, lu));
  EXPECT_EQ(errno, EXDEV);
  EXPECT_EQ(platform::openRegularFile(d + "/data/sub/t.csv"), -1);
  EXPECT_EQ(errno, EXDEV);
}

// A whole-file write of a judged path: its temporary file is made in the folder reached from the
// data folder's handle; the folder swapped for a link out just before the rename moves nothing
// out (the rename is made within that folder's handle), and the temporary file left where the
// folder went is never one outside.
TEST_F(Basculement, TheTemporaryFileAndTheRenameStayInTheFolderReached) {
  const QString chemin = d + "/Data/Sub/t.csv";
  ASSERT_EQ(cd::JugeDedans(chemin, d), chemin);
  const auto ancien = platform::setAvantRemplacement([&](const QString&) {
    Remplace("Data/Sub", dehors);
    return 0;
  });
  QString erreur;
  EXPECT_TRUE(platform::writeFileAtomic(chemin, "Nouveau;1\r\n", &erreur)) << erreur.toStdString();
  platform::setAvantRemplacement(ancien);
  EXPECT_EQ(testenv::readAll(d + "/Data/Sub.mis-de-cote/t.csv"), "Nouveau;1\r\n");
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
  EXPECT_EQ(QDir(d + "/Data/Sub.mis-de-cote").entryList(QDir::Files | QDir::Hidden), QStringList{"t.csv"});
}

// The data folder in use, as the program gives it to the walk.
QString g_dossierEnUsage;
QString DossierEnUsage() { return g_dossierEnUsage; }

// A case started again in a fresh folder of the fixture, walked by names where SansOpenat2, its
// data folder being the one in use; returns the provider of the folder in use before.
cd::FournisseurDossier EnUsage(Basculement& B, bool SansOpenat2) {
  B.SetUp();
  cd::setSansOpenat2(SansOpenat2);
  g_dossierEnUsage = B.d;
  return cd::setDossierDonnees(DossierEnUsage);
}

// Every path whose text lies below the data folder in use is walked from its handle without any
// judgement: an absolute path as a data folder made by the program stores its tables, a document
// of a year's folder, a picture. A link swapped in for a folder of it (already there, at any
// depth) is never followed out, by the reads, the whole-file writes, the removals, the renames and
// the folders made; a link inside is followed. A path whose text lies elsewhere is the user's own
// choice and is opened by its name, as is any path when no data folder is in use.
TEST_F(Basculement, PathsBelowTheDataFolderInUseAreWalkedWithoutJudgement) {
  const struct Cas {
    const char* nom;
    const char* lien;   // replaced by a link to cible
    const char* cible;  // "%D" the outside folder
    bool dedans;        // the link stays inside
  } cas[] = {
      {"DataSwapped", "Data", "%D", false},
      {"SubFolderSwapped", "Data/Sub", "%D", false},
      {"RelativeLinkOut", "Data/Sub", "../../../dehors", false},
      {"LinkInside", "Data/Sub", "Autre", true},
  };
  for (const bool sansOpenat2 : {false, true})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (sansOpenat2 ? " (walk by names)" : " (openat2)"));
      [&] {
      const cd::FournisseurDossier avant = EnUsage(*this, sansOpenat2);
      ASSERT_TRUE(testenv::writeAll(dehors + "/Sub/t.csv", "Dehors;secret\r\n"));
      avantDehors = testenv::bytesTree(dehors);
      Remplace(c.lien, QString::fromUtf8(c.cible).replace("%D", dehors));
      const QString chemin = d + "/Data/Sub/t.csv";
      QByteArray lu;
      QString pourquoi;
      const bool ok = platform::readRegularFile(chemin, lu, platform::FileKind::Table, &pourquoi);
      const bool ecrit = platform::writeFileAtomic(chemin, "Nouveau;1\r\n");
      const bool dossier = platform::paths::makeDir(d + "/Data/Sub/Neuf");
      const bool renomme = platform::paths::renameFile(chemin, d + "/Data/Sub/u.csv");
      const bool retire = platform::paths::removeFile(d + "/Data/Sub/u.csv") ||
                          platform::paths::removeFile(d + "/Data/Sub/t.csv");
      if (c.dedans) {
        EXPECT_TRUE(ok && ecrit && dossier && renomme && retire) << pourquoi.toStdString();
        EXPECT_EQ(lu, "Dedans;Data/Autre/t.csv\r\n");
        EXPECT_FALSE(QFileInfo::exists(d + "/Data/Autre/t.csv"));
        EXPECT_TRUE(QFileInfo(d + "/Data/Autre/Neuf").isDir());
      } else {
        EXPECT_FALSE(ok || ecrit || dossier || renomme || retire);
        EXPECT_EQ(pourquoi, "le chemin mène hors du dossier de données");
      }
      EXPECT_FALSE(lu.contains("Dehors"));
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      EXPECT_FALSE(QFileInfo::exists(dehors + "/Neuf"));
      EXPECT_FALSE(QFileInfo::exists(dehors + "/Sub/Neuf"));

      // The user's own choice: a path whose text lies outside is opened by its name; and with no
      // data folder in use, so is every path not judged.
      EXPECT_TRUE(platform::readRegularFile(dehors + "/t.csv", lu));
      EXPECT_EQ(lu, "Dehors;secret\r\n");
      cd::setDossierDonnees(nullptr);
      if (!c.dedans) {
        EXPECT_TRUE(platform::readRegularFile(chemin, lu));
        EXPECT_EQ(lu, "Dehors;secret\r\n");
      }
      cd::setDossierDonnees(avant);
      }();
    }
}

// A place below the data folder carried as a value (made once where its path enters, then taken by
// every check and read) is walked from the data folder's handle at each of them: a folder swapped
// for a link out after the place was made is never followed, by the status, the existence test or
// the read of the place, nor by the settings file read again under a name read before. A name
// judged while no data folder was in use is judged again once the data folder is set, and from
// then on walked so. Each case with the kernel's walk and the walk by names.
TEST_F(Basculement, APlaceCarriedIsWalkedFromTheHandleAtEveryAct) {
  for (const bool sansOpenat2 : {false, true})
    for (const bool dejaEnUsage : {true, false}) {
      SCOPED_TRACE(std::string(dejaEnUsage ? "judged below the data folder" : "judged with no data folder") +
                   (sansOpenat2 ? " (walk by names)" : " (openat2)"));
      [&] {
      const cd::FournisseurDossier avant = EnUsage(*this, sansOpenat2);
      if (!dejaEnUsage) cd::setDossierDonnees(nullptr);
      const QString ini = d + "/Data/Sub/r.ini", csv = d + "/Data/Sub/t.csv";
      ASSERT_TRUE(testenv::writeAll(ini, "[A]\r\nCle=Dedans\r\n"));
      ASSERT_TRUE(testenv::writeAll(dehors + "/r.ini", "[A]\r\nCle=Dehors\r\n"));
      avantDehors = testenv::bytesTree(dehors);
      const cd::Lieu lieu = cd::LieuDe(csv);
      EXPECT_EQ(lieu.dedans.has_value(), dejaEnUsage);
      EXPECT_EQ(platform::ini::readValue(ini, "A", "Cle"), std::optional<QString>(QStringLiteral("Dedans")));
      if (!dejaEnUsage) cd::setDossierDonnees(DossierEnUsage);
      Remplace("Data/Sub", dehors);
      // The settings file read again under the same name: never the one the link leads to.
      EXPECT_NE(platform::ini::readValue(ini, "A", "Cle"), std::optional<QString>(QStringLiteral("Dehors")));
      if (dejaEnUsage) {
        struct stat st {};
        errno = 0;
        EXPECT_FALSE(platform::statFile(lieu, st));
        EXPECT_EQ(errno, EXDEV);
        EXPECT_FALSE(platform::paths::exists(lieu));
        EXPECT_FALSE(platform::paths::absent(lieu));
        QByteArray lu;
        QString pourquoi;
        EXPECT_FALSE(platform::readRegularFile(lieu, lu, -1, &pourquoi));
        EXPECT_EQ(pourquoi, "le chemin mène hors du dossier de données");
        EXPECT_FALSE(lu.contains("Dehors"));
      }
      // Made again from the text now: walked so too.
      EXPECT_FALSE(platform::paths::exists(cd::LieuDe(csv)));
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      cd::setDossierDonnees(avant);
      }();
    }
}

}  // namespace

namespace {

// The names an entry of a listing or a lookup gives, to tell them from the outside folder's.
QStringList NomsDehors(const QString& dehors) { return QDir(dehors + "/Sub").entryList(QDir::Files); }

}  // namespace

// A folder below the data folder in use that is a link out of it (the user's own pictures put in
// the place of the pictures folder, by an absolute or a relative link): the any-case lookup and the
// listings read only folders reached from the data folder's handle, so that no name of the outside
// folder is listed or found, and its removals and renames change nothing there. A link that stays
// inside is listed and looked into as before. Each case with the kernel's walk and the walk by
// names.
TEST_F(Basculement, AFolderLinkedOutIsNeitherListedNorLookedIntoByTheLookup) {
  const struct Cas {
    const char* nom;
    const char* cible;  // of Data/Sub, "%D" the outside folder
    bool dedans;
  } cas[] = {
      {"AbsoluteLinkOut", "%D/Sub", false},
      {"RelativeLinkOut", "../../../dehors/Sub", false},
      {"LinkInside", "Autre", true},
  };
  for (const bool sansOpenat2 : {false, true})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (sansOpenat2 ? " (walk by names)" : " (openat2)"));
      [&] {
      const cd::FournisseurDossier avant = EnUsage(*this, sansOpenat2);
      ASSERT_TRUE(testenv::writeAll(dehors + "/Sub/A1.jpg", "Dehors;photo\r\n"));
      ASSERT_TRUE(testenv::writeAll(d + "/Data/Autre/A1.jpg", "Dedans;photo\r\n"));
      avantDehors = testenv::bytesTree(dehors);
      Remplace("Data/Sub", QString::fromUtf8(c.cible).replace("%D", dehors));
      const QString sub = d + "/Data/Sub";
      int erreur = -1;
      const QStringList noms = platform::paths::list(sub, QStringLiteral("*"), platform::paths::Kind::Files, &erreur);
      // The name in another case, found by listing the folder.
      const QByteArray trouve = platform::paths::onDisk(sub + "/a1.JPG");
      const QString resolu = platform::paths::resolve(sub + "/a1.JPG");
      const bool retire = platform::paths::removeFile(platform::paths::resolve(sub + "/a1.JPG"));
      if (c.dedans) {
        EXPECT_EQ(erreur, 0);
        EXPECT_EQ(noms, (QStringList{"A1.jpg", "t.csv"}));
        EXPECT_EQ(trouve, QFile::encodeName(sub + "/A1.jpg"));
        EXPECT_EQ(resolu, sub + "/A1.jpg");
        EXPECT_TRUE(retire);
        EXPECT_FALSE(QFileInfo::exists(d + "/Data/Autre/A1.jpg"));
      } else {
        EXPECT_EQ(erreur, EXDEV);
        EXPECT_EQ(noms, QStringList());
        EXPECT_EQ(trouve, QFile::encodeName(sub + "/a1.JPG"));
        EXPECT_EQ(resolu, sub + "/a1.JPG");
        EXPECT_FALSE(retire);
        EXPECT_FALSE(platform::paths::removeFile(sub + "/A1.jpg"));
        EXPECT_FALSE(platform::paths::renameFile(sub + "/A1.jpg", d + "/Data/A1.jpg"));
        EXPECT_FALSE(QFileInfo::exists(d + "/Data/A1.jpg"));
      }
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      EXPECT_EQ(NomsDehors(dehors), QStringList{"A1.jpg"});
      // A folder missing is no refusal: nothing to list.
      erreur = -1;
      EXPECT_EQ(platform::paths::list(d + "/Data/Absent", QStringLiteral("*"), platform::paths::Kind::Both, &erreur),
                QStringList());
      EXPECT_EQ(erreur, ENOENT);
      cd::setDossierDonnees(avant);
      }();
    }
}

// The existence checks, the date and the same-file test of a path below the data folder in use
// walk from the data folder's handle: a folder of it that is a link out (absolute or relative)
// answers "absent", never what stands outside, where a check by the name would follow the link; a
// link inside answers what it leads to. Each case with the kernel's walk and the walk by names.
TEST_F(Basculement, TheChecksOfAPathBelowTheDataFolderWalkFromItsHandle) {
  const struct Cas {
    const char* nom;
    const char* cible;  // of Data/Sub, "%D" the outside folder
    bool dedans;
  } cas[] = {
      {"AbsoluteLinkOut", "%D", false},
      {"RelativeLinkOut", "../../../dehors", false},
      {"LinkInside", "Autre", true},
  };
  namespace paths = platform::paths;
  for (const bool sansOpenat2 : {false, true})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (sansOpenat2 ? " (walk by names)" : " (openat2)"));
      const cd::FournisseurDossier avant = EnUsage(*this, sansOpenat2);
      Remplace("Data/Sub", QString::fromUtf8(c.cible).replace("%D", dehors));
      const QString f = d + "/Data/Sub/t.csv";
      EXPECT_EQ(paths::exists(f), c.dedans);
      EXPECT_EQ(paths::fileExists(f), c.dedans);
      EXPECT_EQ(paths::dirExists(d + "/Data/Sub"), c.dedans);
      EXPECT_EQ(paths::dirExists(d + "/Data/Sub/Deep"), c.dedans);
      EXPECT_EQ(paths::exists(cd::LieuDe(f)), c.dedans);
      EXPECT_EQ(paths::lastModified(f).isValid(), c.dedans);
      EXPECT_EQ(paths::sameFile(f, c.dedans ? d + "/Data/Autre/t.csv" : dehors + "/t.csv"), c.dedans);
      // The folder's own files answer as ever.
      EXPECT_TRUE(paths::fileExists(d + "/Data/Autre/t.csv"));
      EXPECT_TRUE(paths::lastModified(d + "/Data/Autre/t.csv").isValid());
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      cd::setDossierDonnees(avant);
    }
}

// The lookup of a name in another case below the data folder in use never lists a folder above
// the data folder, nor one a link leads to out of it: the folders it reads are those reached from
// the data folder's handle.
TEST_F(Basculement, TheLookupBelowTheDataFolderStartsAtItsHandle) {
  g_dossierEnUsage = d;
  const cd::FournisseurDossier avant = cd::setDossierDonnees(DossierEnUsage);
  ASSERT_TRUE(QFile::link(dehors, d + "/Data/Lien"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/Photo.jpg", "Dehors\r\n"));
  // Through a link out: the name is not looked for in the outside folder.
  EXPECT_EQ(platform::paths::onDisk(d + "/Data/Lien/PHOTO.JPG"), QFile::encodeName(d + "/Data/Lien/PHOTO.JPG"));
  EXPECT_EQ(platform::paths::twins(d + "/Data/Lien/photo.jpg"), QStringList());
  // Inside, every form of a name is still found, at any depth and through a link inside.
  ASSERT_TRUE(QFile::link("Sub", d + "/Data/Interne"));
  EXPECT_EQ(platform::paths::onDisk(d + "/DATA/sub/DEEP/T.CSV"), QFile::encodeName(d + "/Data/Sub/Deep/t.csv"));
  EXPECT_EQ(platform::paths::onDisk(d + "/Data/INTERNE/deep/t.CSV"), QFile::encodeName(d + "/Data/Interne/Deep/t.csv"));
  EXPECT_EQ(platform::paths::list(d + "/data/interne", QStringLiteral("*"), platform::paths::Kind::Folders),
            QStringList{"Deep"});
  // Through a link to the folder that holds the data folder: what lies beside it is not read.
  ASSERT_TRUE(testenv::writeAll(tmp->path() + "/a/Voisin/t.csv", "Voisin\r\n"));
  EXPECT_EQ(platform::paths::onDisk(d + "/Data/Racine/VOISIN/t.csv"), QFile::encodeName(d + "/Data/Racine/VOISIN/t.csv"));
  EXPECT_EQ(platform::paths::list(d + "/Data/Racine/voisin"), QStringList());
  cd::setDossierDonnees(avant);
}
