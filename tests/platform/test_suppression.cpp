// Removals by handle: a tree is removed whole, links removed and never followed, and a folder on
// another mount (a bind mount made before the removal or while it runs) is never entered.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/suppression.h"
#include "tests/common/testenv.h"

namespace {

namespace sp = platform::suppression;

QByteArray Octets(const QString& p) { return QFile::encodeName(p); }

// A tree to remove and a folder outside it that must keep its files:
//   arbre/a.txt, arbre/Sous/b.txt, arbre/Sous/Profond/c.txt, arbre/Vide/, arbre/fifo,
//   arbre/lien -> dehors (a folder), arbre/Sous/lienFichier -> dehors/photo1.jpg
//   dehors/photo1.jpg … photo5.jpg
struct Arbre {
  testenv::TempDir tmp;
  QString arbre = tmp.path() + "/arbre";
  QString dehors = tmp.path() + "/dehors";
  QStringList avantDehors;
  void Fait() {
    for (const char* f : {"a.txt", "Sous/b.txt", "Sous/Profond/c.txt", "Monte/d.txt"})
      ASSERT_TRUE(testenv::writeAll(arbre + "/" + f, "x"));
    ASSERT_TRUE(QDir().mkpath(arbre + "/Vide"));
    ASSERT_EQ(::mkfifo(Octets(arbre + "/fifo").constData(), 0600), 0);
    for (int i = 1; i <= 5; ++i)
      ASSERT_TRUE(testenv::writeAll(dehors + QString("/photo%1.jpg").arg(i), "photo"));
    ASSERT_TRUE(QFile::link(dehors, arbre + "/lien"));
    ASSERT_TRUE(QFile::link(dehors + "/photo1.jpg", arbre + "/Sous/lienFichier"));
    avantDehors = testenv::bytesTree(dehors);
  }
};

ino_t Inode(const QString& p) {
  struct stat st {};
  return ::lstat(Octets(p).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(SupprimeArbre, RemovesATreeWholeAndOnlyTheLinksThemselves) {
  Arbre a;
  a.Fait();
  QString raison;
  EXPECT_TRUE(sp::SupprimeArbre(Octets(a.arbre), &raison)) << raison.toStdString();
  EXPECT_FALSE(QFileInfo::exists(a.arbre));
  EXPECT_EQ(testenv::bytesTree(a.dehors), a.avantDehors);
  // Nothing there is nothing to do; a link given is removed, not what it names.
  EXPECT_TRUE(sp::SupprimeArbre(Octets(a.arbre)));
  ASSERT_TRUE(QFile::link(a.dehors, a.arbre));
  EXPECT_TRUE(sp::SupprimeArbre(Octets(a.arbre + "/")));
  EXPECT_FALSE(QFileInfo(a.arbre).isSymLink());
  EXPECT_EQ(testenv::bytesTree(a.dehors), a.avantDehors);
}

// The mount probe reports another mount for one folder: that folder keeps everything, the rest is
// removed, and the failure names the folder.
TEST(SupprimeArbre, AFolderOnAnotherMountIsNeverEntered) {
  for (const char* autre : {"Monte", "Sous/Profond", ""}) {
    SCOPED_TRACE(autre);
    Arbre a;
    a.Fait();
    const QString place = *autre ? a.arbre + "/" + autre : a.arbre;
    const ino_t inode = Inode(place);
    int sondes = 0;
    const sp::SondeMontage avant = sp::setSondeMontage([&](int fd, std::uint64_t lu) {
      ++sondes;
      struct stat st {};
      return ::fstat(fd, &st) == 0 && st.st_ino == inode ? lu + 1 : lu;
    });
    QString raison;
    errno = 0;
    EXPECT_FALSE(sp::SupprimeArbre(Octets(a.arbre), &raison));
    EXPECT_EQ(errno, EXDEV);
    sp::setSondeMontage(avant);
    EXPECT_GT(sondes, 0);
    EXPECT_EQ(raison, place + " est un point de montage : ce qui y est monté n'a pas été supprimé");
    EXPECT_TRUE(QFileInfo::exists(place));
    if (*autre) {
      EXPECT_FALSE(testenv::bytesTree(place).isEmpty());
      EXPECT_FALSE(QFileInfo::exists(a.arbre + "/a.txt"));
      EXPECT_FALSE(QFileInfo::exists(a.arbre + "/Vide"));
    } else {
      EXPECT_TRUE(QFileInfo::exists(a.arbre + "/a.txt"));
    }
    EXPECT_EQ(testenv::bytesTree(a.dehors), a.avantDehors);
  }
}

TEST(VideFichiers, RemovesTheFilesOfOneFolderOnItsMountOnly) {
  Arbre a;
  a.Fait();
  const int ref = ::open(Octets(a.tmp.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int dossier = ::open(Octets(a.arbre).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(ref, 0);
  ASSERT_GE(dossier, 0);
  const ino_t inode = Inode(a.arbre);
  const sp::SondeMontage avant = sp::setSondeMontage([&](int fd, std::uint64_t lu) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_ino == inode ? lu + 1 : lu;
  });
  errno = 0;
  EXPECT_FALSE(sp::VideFichiers(dossier, ref));
  EXPECT_EQ(errno, EXDEV);
  sp::setSondeMontage(avant);
  EXPECT_TRUE(QFileInfo::exists(a.arbre + "/a.txt"));
  QList<QByteArray> enleves;
  EXPECT_TRUE(sp::VideFichiers(dossier, ref, [&](const QByteArray& n) { enleves << n; }));
  std::sort(enleves.begin(), enleves.end());
  EXPECT_EQ(enleves, (QList<QByteArray>{"a.txt", "fifo", "lien"}));
  EXPECT_TRUE(QFileInfo::exists(a.arbre + "/Sous/b.txt"));
  EXPECT_EQ(testenv::bytesTree(a.dehors), a.avantDehors);
  ::close(dossier);
  ::close(ref);
}

// Real mounts, made in a user and mount namespace of a child process (an unprivileged user may
// make one where the system allows it). The child's exit status: 0 passed, 77 namespaces refused,
// another the number of the check that failed.
constexpr int kRefuse = 77;

bool Ecrit(const char* chemin, const QByteArray& texte) {
  const int fd = ::open(chemin, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, texte.constData(), size_t(texte.size())) == texte.size();
  ::close(fd);
  return ok;
}

bool EntreDansUnEspace() {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  (void)Ecrit("/proc/self/setgroups", "deny");
  if (!Ecrit("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")) return false;
  if (!Ecrit("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) return false;
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool Monte(const QString& de, const QString& sur) {
  return ::mount(Octets(de).constData(), Octets(sur).constData(), nullptr, MS_BIND, nullptr) == 0;
}

// Runs Corps in a child in its own namespaces; skips the test where they are refused.
template <typename F>
void DansUnEspace(F Corps) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!EntreDansUnEspace()) ::_exit(kRefuse);
    ::_exit(Corps());
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut));
  if (WEXITSTATUS(statut) == kRefuse) GTEST_SKIP() << "user and mount namespaces are refused on this system";
  EXPECT_EQ(WEXITSTATUS(statut), 0) << "check " << WEXITSTATUS(statut) << " failed in the namespace";
}

// A folder outside bind-mounted inside the tree before the removal, and another mounted while the
// removal runs (once it has begun and read the mount of the place it keeps to): both keep their 5
// photos; the rest of the tree is removed.
TEST(SupprimeArbre, BindMountsMadeBeforeOrDuringTheRemovalKeepTheirFiles) {
  Arbre a;
  a.Fait();
  const QString tard = a.tmp.path() + "/tard";
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(testenv::writeAll(tard + QString("/photo%1.jpg").arg(i), "photo"));
  const QStringList avantTard = testenv::bytesTree(tard);
  DansUnEspace([&]() -> int {
    if (!Monte(a.dehors, a.arbre + "/Monte")) return 1;
    bool monte = false;
    sp::setSondeMontage([&](int, std::uint64_t lu) {
      if (!monte) monte = Monte(tard, a.arbre + "/Sous/Profond");
      return lu;
    });
    QString raison;
    const bool fait = sp::SupprimeArbre(Octets(a.arbre), &raison);
    sp::setSondeMontage({});
    if (fait || !monte) return 2;
    if (!raison.endsWith("est un point de montage : ce qui y est monté n'a pas été supprimé")) return 3;
    if (testenv::bytesTree(a.dehors) != a.avantDehors) return 4;
    if (testenv::bytesTree(tard) != avantTard) return 5;
    if (QFileInfo::exists(a.arbre + "/a.txt") || QFileInfo::exists(a.arbre + "/Sous/b.txt")) return 6;
    return 0;
  });
  EXPECT_EQ(testenv::bytesTree(a.dehors), a.avantDehors);
  EXPECT_EQ(testenv::bytesTree(tard), avantTard);
}

}  // namespace
