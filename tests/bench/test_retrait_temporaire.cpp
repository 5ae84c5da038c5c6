// The removal the tests, benchmarks and harnesses share takes only what a test made below the
// temporary folder: a path left empty, a relative one (an empty QDir is the current folder), the
// root, the home folder, the current folder or what holds them, and anything outside the
// temporary folder are refused with nothing in them touched. What it takes, it takes whole, links
// removed as links.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

namespace {

using testenv::bytesTree;
using testenv::writeAll;

// The current folder, put back at the end.
struct DossierCourant {
  QString avant = QDir::currentPath();
  explicit DossierCourant(const QString& Ici) { EXPECT_TRUE(QDir::setCurrent(Ici)); }
  ~DossierCourant() { QDir::setCurrent(avant); }
};

// What a folder holds, to see it untouched: every entry with its bytes for a test's own folder,
// the names alone for a folder of the system.
QStringList Etat(const QString& Dossier, bool Systeme) {
  return Systeme ? QDir(Dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)
                 : bytesTree(Dossier);
}

TEST(SupprimeTemporaire, RefusesWhatNoTestMadeAndTouchesNothingInIt) {
  testenv::TempDir dir;
  const QString courant = dir.path() + "/courant";
  ASSERT_TRUE(writeAll(courant + "/garde-moi.txt", "courant"));
  ASSERT_TRUE(writeAll(courant + "/sous/garde-moi.txt", "sous"));
  ASSERT_TRUE(writeAll(testenv::home() + "/garde-moi.txt", "home"));
  ASSERT_TRUE(QFile::link("/", dir.path() + "/racine"));
  const passwd* pw = ::getpwuid(::getuid());
  ASSERT_TRUE(pw && pw->pw_dir);
  const QString maison = QFile::decodeName(pw->pw_dir);
  const DossierCourant ici(courant + "/sous");

  struct Cas {
    const char* nom;
    QByteArray chemin;
    QString garde;  // the folder that must stay as it was
    bool systeme;
  };
  const QByteArray d = QFile::encodeName(dir.path());
  const Cas cas[] = {
      {"an empty path (the current folder to QDir)", "", courant, false},
      {"the current folder as \".\"", ".", courant, false},
      {"a relative path", "../sous", courant, false},
      {"\"..\" in the path", d + "/courant/sous/..", courant, false},
      {"a folder that holds the current folder", d + "/courant", courant, false},
      {"the current folder itself", d + "/courant/sous", courant, false},
      {"the home folder (HOME)", QFile::encodeName(testenv::home()), testenv::home(), false},
      {"the temporary folder itself", QFile::encodeName(QDir::tempPath()), dir.path(), false},
      {"the root", "/", "/", true},
      {"the root, its slash doubled", "//", "/", true},
      {"a folder outside the temporary folder", "/etc", "/etc", true},
      {"outside, through a link in the temporary folder", d + "/racine/etc", "/etc", true},
      {"the user's own home folder", QFile::encodeName(maison), maison, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QStringList avant = Etat(c.garde, c.systeme);
    QStringList apres;
    QString raison;
    bool fait = true;
    {
      // Should the refusal fail, every change to the disk fails too: nothing is lost.
      const pannes_fs::Panne rien("ecriture", QString(), EROFS);
      fait = nettoyage::SupprimeTemporaireOctets(c.chemin, &raison);
      apres = Etat(c.garde, c.systeme);
    }
    EXPECT_FALSE(fait);
    EXPECT_TRUE(raison.startsWith("refused to remove")) << raison.toStdString();
    EXPECT_EQ(apres, avant);
    if (!c.systeme) {
      EXPECT_FALSE(avant.isEmpty());
    }
  }
  // The QString form refuses the same: an empty QString is no path.
  EXPECT_FALSE(nettoyage::SupprimeTemporaire(QString()));
  EXPECT_TRUE(QFile::exists(courant + "/sous/garde-moi.txt"));
}

TEST(SupprimeTemporaire, RemovesWhatATestMadeWholeAndLinksAsLinks) {
  testenv::TempDir dir;
  const QString garde = dir.path() + "/garde";
  ASSERT_TRUE(writeAll(garde + "/fichier.txt", "gardé"));
  const QStringList gardeAvant = bytesTree(garde);
  const QByteArray d = QFile::encodeName(dir.path());
  // A name that is not UTF-8 (Latin-1 "é").
  const QByteArray latin1 = d + "/arbre/nom-\xe9";

  struct Cas {
    const char* nom;
    QByteArray chemin;
    std::function<void()> fait;
  };
  const Cas cas[] = {
      {"a tree: folders, files, links, a name not UTF-8, a folder nobody may enter", d + "/arbre",
       [&] {
         ASSERT_TRUE(writeAll(dir.path() + "/arbre/a/b/c/fichier.txt", "x"));
         ASSERT_TRUE(writeAll(dir.path() + "/arbre/ferme/dedans.txt", "x"));
         ASSERT_TRUE(QFile::link(garde, dir.path() + "/arbre/lien-dossier"));
         ASSERT_TRUE(QFile::link(garde + "/fichier.txt", dir.path() + "/arbre/a/lien-fichier"));
         const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
         ASSERT_GE(fd, 0);
         ::close(fd);
         ASSERT_EQ(::chmod(QFile::encodeName(dir.path() + "/arbre/ferme").constData(), 0), 0);
       }},
      {"a folder named by bytes that are not UTF-8", d + "/\xe9t\xe9",
       [&] { ASSERT_EQ(::mkdir((d + "/\xe9t\xe9").constData(), 0700), 0); }},
      {"a file", d + "/fichier.txt", [&] { ASSERT_TRUE(writeAll(dir.path() + "/fichier.txt", "x")); }},
      {"a link to a folder: the link alone", d + "/lien",
       [&] { ASSERT_TRUE(QFile::link(garde, dir.path() + "/lien")); }},
      {"below a link to a folder of the test", d + "/lien-garde/vide",
       [&] {
         ASSERT_TRUE(QDir().mkpath(dir.path() + "/ailleurs/vide/sous"));
         ASSERT_TRUE(QFile::link(dir.path() + "/ailleurs", dir.path() + "/lien-garde"));
       }},
      {"a slash at the end", d + "/fin/", [&] { ASSERT_TRUE(writeAll(dir.path() + "/fin/x", "x")); }},
      {"nothing there", d + "/absent", [] {}},
      {"below a folder that is not there", d + "/absent/rien", [] {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    c.fait();
    QString raison;
    EXPECT_TRUE(nettoyage::SupprimeTemporaireOctets(c.chemin, &raison)) << raison.toStdString();
    struct stat st {};
    EXPECT_NE(::lstat(c.chemin.constData(), &st), 0);
  }
  EXPECT_EQ(bytesTree(garde), gardeAvant);
  EXPECT_TRUE(QFileInfo(dir.path() + "/ailleurs").isDir());
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/ailleurs/vide"));
}

}  // namespace
