// The failure layer of the tests (tests/common/pannes_fs.h) tried on its own: which file calls
// each of its modes makes fail, and with which errno. The failure tests of the restore, the save
// and the windows trust these modes to fail the steps they name: a mode that failed fewer calls
// than it says (every call from the N-th on made the N-th alone …) would let those tests pass
// without the failures they are meant to try.
#include <gtest/gtest.h>

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

namespace {

using pannes_fs::Duree;
using pannes_fs::Panne;

std::string Local(const QString& p) { return QFile::encodeName(p).toStdString(); }

// ---- Counted calls ----------------------------------------------------------------------------

// Six folders made one after the other: '.' for a call that worked, 'X' for one that failed with
// the errno asked (its folder not made), '?' for anything else.
struct Compte {
  const char* nom;
  int n;
  Duree duree;
  int aussi;        // Aussi(M) before the first call; 0: none
  int puisApres;    // after this many calls, Puis(puisN, puisDuree); -1: none
  int puisN;
  Duree puisDuree;
  const char* attendu;
};

const Compte kComptes[] = {
    {"none armed", 0, Duree::Seul, 0, -1, 0, Duree::Seul, "......"},
    {"the 3rd alone", 3, Duree::Seul, 0, -1, 0, Duree::Seul, "..X..."},
    {"the 1st alone", 1, Duree::Seul, 0, -1, 0, Duree::Seul, "X....."},
    {"every call from the 3rd on", 3, Duree::Suivants, 0, -1, 0, Duree::Seul, "..XXXX"},
    {"every call from the 1st on", 1, Duree::Suivants, 0, -1, 0, Duree::Seul, "XXXXXX"},
    {"every call from the 6th on", 6, Duree::Suivants, 0, -1, 0, Duree::Seul, ".....X"},
    {"the 3rd and also the 5th", 3, Duree::Seul, 5, -1, 0, Duree::Seul, "..X.X."},
    {"the 4th on, and also the 2nd", 4, Duree::Suivants, 2, -1, 0, Duree::Seul, ".X.XXX"},
    {"also the 2nd, nothing else", 0, Duree::Seul, 2, -1, 0, Duree::Seul, ".X...."},
    {"then the next call on, after two", 0, Duree::Seul, 0, 2, 3, Duree::Suivants, "..XXXX"},
    {"then the 5th alone, after two", 0, Duree::Seul, 0, 2, 5, Duree::Seul, "....X."},
    {"from the 2nd on, then the 6th alone", 2, Duree::Suivants, 0, 3, 6, Duree::Seul, ".XX..X"},
    {"the 2nd alone, then from the 5th on", 2, Duree::Seul, 0, 3, 5, Duree::Suivants, ".X..XX"},
};

TEST(PannesModes, CountedCallsFailAsTheModeSays) {
  for (const Compte& c : kComptes)
    for (int err : {EIO, ENOSPC}) {
      SCOPED_TRACE(std::string(c.nom) + (err == EIO ? " (EIO)" : " (ENOSPC)"));
      [&] {
        testenv::TempDir dir;
        std::vector<std::string> chemins;
        for (int i = 1; i <= 6; ++i) chemins.push_back(Local(dir.file(QString::number(i))));
        std::string vu;
        std::vector<int> erreurs;
        int appels = 0;
        bool donnee = false;
        QStringList journal;
        {
          Panne p(c.n, err, c.duree);
          if (c.aussi > 0) p.Aussi(c.aussi);
          for (int i = 0; i < 6; ++i) {
            if (c.puisApres == i) p.Puis(c.puisN, c.puisDuree);
            errno = 0;
            const int r = ::mkdir(chemins[size_t(i)].c_str(), 0777);
            erreurs.push_back(errno);
            vu += r == 0 ? '.' : '?';
          }
          appels = p.Appels();
          donnee = p.Donnee();
          journal = p.Journal();
        }
        for (size_t i = 0; i < vu.size(); ++i)
          if (vu[i] == '?' && erreurs[i] == err) vu[i] = 'X';
        EXPECT_EQ(vu, c.attendu);
        // What failed was not done; what worked is on the disk.
        for (size_t i = 0; i < vu.size(); ++i) {
          struct stat st {};
          EXPECT_EQ(::stat(chemins[i].c_str(), &st) == 0, vu[i] == '.') << "folder " << i + 1;
        }
        EXPECT_EQ(appels, 6);
        EXPECT_EQ(donnee, std::string(c.attendu).find('X') != std::string::npos);
        ASSERT_EQ(journal.size(), 6);
        for (int i = 0; i < 6; ++i) {
          EXPECT_TRUE(journal[i].startsWith(QString::number(i + 1) + QStringLiteral(" mkdir ")))
              << journal[i].toStdString();
          EXPECT_EQ(journal[i].endsWith(QStringLiteral(" ECHEC")), c.attendu[i] == 'X')
              << journal[i].toStdString();
        }
      }();
    }
}

// Each kind of call that changes the disk is counted and failed, whoever makes it (the C
// library's functions, as Qt and the program reach them); once the failure is past, the same
// call works.
TEST(PannesModes, EveryCallThatChangesTheDiskIsCounted) {
  struct Appel {
    const char* nom;
    // Prepares what the call needs (before the failure is armed).
    std::function<void(const std::string& d)> prepare;
    // The call: true when it worked.
    std::function<bool(const std::string& d)> appel;
  };
  const auto fichier = [](const std::string& p) { testenv::writeAll(QFile::decodeName(p.c_str()), "abc"); };
  const Appel appels[] = {
      {"mkdir", [](const std::string&) {}, [](const std::string& d) { return ::mkdir((d + "/n").c_str(), 0777) == 0; }},
      {"rmdir", [](const std::string& d) { ::mkdir((d + "/v").c_str(), 0777); },
       [](const std::string& d) { return ::rmdir((d + "/v").c_str()) == 0; }},
      {"open for writing", [](const std::string&) {},
       [](const std::string& d) {
         const int fd = ::open((d + "/o").c_str(), O_WRONLY | O_CREAT, 0666);
         if (fd >= 0) ::close(fd);
         return fd >= 0;
       }},
      {"fopen for writing", [](const std::string&) {},
       [](const std::string& d) {
         FILE* f = ::fopen((d + "/f").c_str(), "w");
         if (f) ::fclose(f);
         return f != nullptr;
       }},
      {"rename", [fichier](const std::string& d) { fichier(d + "/a"); },
       [](const std::string& d) { return ::rename((d + "/a").c_str(), (d + "/b").c_str()) == 0; }},
      {"unlink", [fichier](const std::string& d) { fichier(d + "/u"); },
       [](const std::string& d) { return ::unlink((d + "/u").c_str()) == 0; }},
      {"link", [fichier](const std::string& d) { fichier(d + "/l"); },
       [](const std::string& d) { return ::link((d + "/l").c_str(), (d + "/l2").c_str()) == 0; }},
      {"symlink", [](const std::string&) {},
       [](const std::string& d) { return ::symlink("cible", (d + "/s").c_str()) == 0; }},
      {"Qt: a file written", [](const std::string&) {},
       [](const std::string& d) {
         QFile f(QFile::decodeName((d + "/q").c_str()));
         return f.open(QIODevice::WriteOnly) && f.write("x", 1) == 1 && f.flush();
       }},
      {"Qt: a file removed", [fichier](const std::string& d) { fichier(d + "/r"); },
       [](const std::string& d) { return QFile::remove(QFile::decodeName((d + "/r").c_str())); }},
  };
  for (const Appel& a : appels) {
    SCOPED_TRACE(a.nom);
    testenv::TempDir dir;
    const std::string d = Local(dir.path());
    a.prepare(d);
    {
      Panne p(1, EACCES, Duree::Suivants);
      errno = 0;
      EXPECT_FALSE(a.appel(d));
      EXPECT_TRUE(p.Donnee());
      EXPECT_GE(p.Appels(), 1);
    }
    EXPECT_TRUE(a.appel(d)) << "the same call, disarmed";
  }
}

// ---- Targeted calls ---------------------------------------------------------------------------

// The operations a targeted failure is tried on, each on a name that holds the motif "cible" and
// on one that does not ("autre").
enum Op { Creer, Ecrire, Lire, Lister, Renommer, Supprimer, Enlever, Dossier, NbOps };
const char* const kOps[NbOps] = {"create", "write", "read", "list", "rename", "unlink", "rmdir", "mkdir"};

// Prepares the names the operations need in d, for the name n.
void Prepare(const std::string& d, const std::string& n) {
  testenv::writeAll(QFile::decodeName((d + "/" + n + "_lu").c_str()), "lu");
  testenv::writeAll(QFile::decodeName((d + "/" + n + "_ecrit").c_str()), "ecrit");
  testenv::writeAll(QFile::decodeName((d + "/" + n + "_a").c_str()), "a");
  testenv::writeAll(QFile::decodeName((d + "/" + n + "_suppr").c_str()), "s");
  ::mkdir((d + "/" + n + "_liste").c_str(), 0777);
  ::mkdir((d + "/" + n + "_vide").c_str(), 0777);
}

// Runs the operation on the names of n; true when it worked.
bool Fait(Op o, const std::string& d, const std::string& n) {
  const std::string b = d + "/" + n;
  switch (o) {
    case Creer: {
      const int fd = ::open((b + "_neuf").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) ::close(fd);
      return fd >= 0;
    }
    case Ecrire: {
      QFile f(QFile::decodeName((b + "_ecrit").c_str()));
      return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write("+", 1) == 1 && f.flush();
    }
    case Lire: {
      QFile f(QFile::decodeName((b + "_lu").c_str()));
      return f.open(QIODevice::ReadOnly) && f.readAll() == "lu";
    }
    case Lister: {
      DIR* r = ::opendir((b + "_liste").c_str());
      if (r) ::closedir(r);
      return r != nullptr;
    }
    case Renommer: return ::rename((b + "_a").c_str(), (b + "_b").c_str()) == 0;
    case Supprimer: return ::unlink((b + "_suppr").c_str()) == 0;
    case Enlever: return ::rmdir((b + "_vide").c_str()) == 0;
    case Dossier: return ::mkdir((b + "_dossier").c_str(), 0777) == 0;
    case NbOps: break;
  }
  return false;
}

TEST(PannesModes, TargetedFailuresFailTheirCallsOnTheirNamesOnly) {
  const struct {
    const char* fonction;
    // Per operation, in the order of kOps: 'X' fails on the named path, '.' works.
    const char* attendu;
  } cas[] = {
      //               create write read list rename unlink rmdir mkdir
      {"lecture",     ". . X X . . . ."},
      {"ecriture",    "X X . . X X X X"},
      {"suppression", ". . . . . X X ."},
      {"rename",      ". . . . X . . ."},
      {"unlink",      ". . . . . X . ."},
      {"mkdir",       ". . . . . . . X"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fonction);
    testenv::TempDir dir;
    const std::string d = Local(dir.path());
    Prepare(d, "cible");
    Prepare(d, "autre");
    std::string vuCible, vuAutre;
    bool donnee = false;
    {
      Panne p(c.fonction, QStringLiteral("cible"), EACCES);
      for (int o = 0; o < NbOps; ++o) {
        errno = 0;
        const bool ok = Fait(Op(o), d, "cible");
        vuCible += ok ? '.' : errno == EACCES ? 'X' : '?';
        vuCible += ' ';
        vuAutre += Fait(Op(o), d, "autre") ? '.' : 'X';
        vuAutre += ' ';
      }
      donnee = p.Donnee();
      // Targeted failures are not counted.
      EXPECT_EQ(p.Appels(), 0);
    }
    vuCible.pop_back();
    vuAutre.pop_back();
    EXPECT_EQ(vuCible, c.attendu);
    EXPECT_EQ(vuAutre, ". . . . . . . .") << "a name without the motif";
    EXPECT_TRUE(donnee);
    // Disarmed, what failed works: the same reading, twice over.
    for (int o = 0; o < NbOps; ++o)
      if (c.attendu[2 * o] == 'X' && (o == Lire || o == Lister)) {
        EXPECT_TRUE(Fait(Op(o), d, "cible")) << kOps[o];
      }
  }
}

// A targeted failure fails its calls each time, not once: a second try of the same call fails
// again, as on a file system that refuses it.
TEST(PannesModes, TargetedFailuresFailEveryTry) {
  testenv::TempDir dir;
  const std::string d = Local(dir.path());
  Prepare(d, "cible");
  Panne p("rename", QStringLiteral("cible"), EXDEV);
  for (int essai = 0; essai < 3; ++essai) {
    errno = 0;
    EXPECT_FALSE(Fait(Renommer, d, "cible")) << essai;
    EXPECT_EQ(errno, EXDEV) << essai;
  }
}

}  // namespace
