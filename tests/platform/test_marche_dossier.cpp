// The walk from a folder's handle: each step taken from the handle of the folder before, ".."
// never above the starting folder, a last link told, the kernel's walk made again when a signal
// interrupts it or the kernel asks for it again, and the walk without links of the copies.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "platform/marche_dossier.h"
#include "tests/common/openat2_systeme.h"
#include "tests/platform/dossier_bascule.h"

namespace {

namespace cd = platform::chemin_donnees;

// The data folder and the folder outside of the judged paths' tests.
class MarcheDossier : public platformtest::Basculement {
 protected:
  // The walk to Relatif below the data folder, by names where SansOpenat2 else by the kernel's
  // walk, checked: Erreur (0 when the object is reached), Nom the name of the object reached or of
  // the missing one ("" when the walk stopped before its last name, no folder held then), and
  // where ParLien is given whether the last name was a link followed.
  void MarcheJusqua(bool SansOpenat2, const char* Relatif, int Erreur, const char* Nom,
                    std::optional<bool> ParLien = std::nullopt) {
    SCOPED_TRACE(std::string(Relatif) + (SansOpenat2 ? " (walk by names)" : " (openat2)"));
    cd::setSansOpenat2(SansOpenat2);
    const cd::Ouverture o(QFile::encodeName(d), Relatif);
    EXPECT_EQ(o.erreur(), Erreur);
    EXPECT_EQ(o.objet() >= 0, Erreur == 0);
    EXPECT_EQ(o.nom(), QByteArray(Nom));
    EXPECT_EQ(o.dossierFd() >= 0, *Nom != 0);
    if (ParLien) {
      EXPECT_EQ(o.parLien(), *ParLien);
    }
  }
};

// The walk itself: ".." never climbs above the starting folder, a link's ".." is the parent of
// where it leads, a missing last name gives where it would be made.
TEST_F(MarcheDossier, TheWalkTakesEachStepFromTheHandleBefore) {
  ASSERT_TRUE(QFile::link("Sub/Deep", d + "/Data/Interne"));
  const struct {
    const char* relatif;
    int erreur;
    const char* nom;  // of the object reached, or of the missing name
  } cas[] = {
      {"Data/Interne/../t.csv", 0, "t.csv"},  // Data/Sub/t.csv
      {"Data/Interne/../../Autre/t.csv", 0, "t.csv"},
      {"Data/../../dehors/t.csv", EXDEV, ""},
      {"..", EXDEV, ""},
      {"Data/Racine/dehors/t.csv", EXDEV, ""},
      {"Data/Racine/Brix/Data/Sub/t.csv", 0, "t.csv"},
      {"Data/Sub/nouveau.csv", ENOENT, "nouveau.csv"},
      {"Data/Absent/nouveau.csv", ENOENT, ""},
      {"Data/Sub/t.csv/x", ENOTDIR, ""},
      {"Data/Sub", 0, "Sub"},
      {".", 0, "."},
  };
  for (const bool sansOpenat2 : {false, true})
    for (const auto& c : cas) MarcheJusqua(sansOpenat2, c.relatif, c.erreur, c.nom);
  // Data/Interne/../t.csv is Data/Sub/t.csv, where the link leads.
  const cd::Ouverture o(QFile::encodeName(d), "Data/Interne/../t.csv");
  struct stat a {}, b {};
  ASSERT_EQ(::fstat(o.objet(), &a), 0);
  ASSERT_EQ(::stat(QFile::encodeName(d + "/Data/Sub/t.csv").constData(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
}

// The kernel's walk answered by a signal's interruption (EINTR) or by a request to make it again
// (EAGAIN: a rename seen during the walk) the first Fois calls, the system's answer after them.
int g_fois = 0;
int g_errnoNoyau = 0;
int g_appelsNoyau = 0;
long Openat2Repond(int dirfd, const char* path, void* how, std::size_t size) {
  ++g_appelsNoyau;
  if (g_fois > 0) {
    --g_fois;
    errno = g_errnoNoyau;
    return -1;
  }
  return testenv::Openat2DuSysteme(dirfd, path, how, size);
}

// The kernel's walk interrupted by a signal (EINTR, as on a network or FUSE file system) is made
// again: the object is reached, never refused for the interruption.
TEST_F(MarcheDossier, AnInterruptedWalkIsMadeAgain) {
#if !defined(SYS_openat2) || !defined(RESOLVE_BENEATH)
  GTEST_SKIP() << "openat2 is not known to this system's headers: the walk is by names";
#endif
  for (const char* relatif : {"Data/Sub/t.csv", "Data/Sub/Deep/t.csv", "Data/Sub/nouveau.csv"}) {
    SCOPED_TRACE(relatif);
    g_fois = 3;
    g_errnoNoyau = EINTR;
    g_appelsNoyau = 0;
    cd::setOpenat2(Openat2Repond);
    const cd::Ouverture o(QFile::encodeName(d), relatif);
    cd::setOpenat2(nullptr);
    EXPECT_EQ(g_appelsNoyau, 4);
    EXPECT_EQ(g_fois, 0);
    const bool nouveau = QByteArray(relatif).endsWith("nouveau.csv");
    EXPECT_EQ(o.erreur(), nouveau ? ENOENT : 0);
    EXPECT_EQ(o.objet() >= 0, !nouveau);
    EXPECT_EQ(o.nom(), nouveau ? QByteArray("nouveau.csv") : QByteArray("t.csv"));
  }
}

// Where a last link leads: the object it names, or where its missing name would be made, told as
// reached through a link (a whole-file write then replaces the file the link names and keeps the
// link); a link on the way is not the last name. Links that loop, also through the starting
// folder's parent, end the walk. The kernel's walk and the walk by names tell the same.
TEST_F(MarcheDossier, TheWalkTellsWhetherItFollowedALastLink) {
  for (const auto& [lien, cible] : std::initializer_list<std::pair<const char*, QString>>{
           {"Data/Lien.csv", "Sub/t.csv"},
           {"Data/LienAbsent.csv", "Sub/absent.csv"},
           {"Data/LienDossier", "Sub"},
           {"Data/LienIci", "."},
           {"Data/LienAbsolu.csv", d + "/Data/Sub/t.csv"},
           {"Data/LienVersLien.csv", "Lien.csv"},
           {"Data/Tour", "../../Brix/Data/Tour"},
           {"Data/Intermediaire", "Sub"}})
    ASSERT_TRUE(QFile::link(cible, d + "/" + lien)) << lien;
  const struct {
    const char* relatif;
    int erreur;
    const char* nom;  // of the object reached, or of the missing name
    bool parLien;
  } cas[] = {
      {"Data/Sub/t.csv", 0, "t.csv", false},
      {"Data/Intermediaire/t.csv", 0, "t.csv", false},
      {"Data/Lien.csv", 0, "t.csv", true},
      {"Data/LienVersLien.csv", 0, "t.csv", true},
      {"Data/LienAbsolu.csv", 0, "t.csv", true},
      {"Data/LienAbsent.csv", ENOENT, "absent.csv", true},
      {"Data/LienDossier", 0, "Sub", true},
      {"Data/LienIci", 0, ".", true},
      {"Data/Intermediaire/absent.csv", ENOENT, "absent.csv", false},
      {"Data/Tour", ELOOP, "", false},
      {"Data/Tour/t.csv", ELOOP, "", false},
  };
  for (const bool sansOpenat2 : {false, true})
    for (const auto& c : cas) MarcheJusqua(sansOpenat2, c.relatif, c.erreur, c.nom, c.parLien);
}

// The walk without links of the copies makes the kernel's walk again as Ouverture does: as often
// as a signal interrupts it, up to 8 calls when the kernel asks for it again, and then the walk by
// names reaches the entry. A link on the way is refused whichever walk meets it.
TEST_F(MarcheDossier, AnInterruptedWalkWithoutLinksIsMadeAgain) {
#if !defined(SYS_openat2) || !defined(RESOLVE_BENEATH)
  GTEST_SKIP() << "openat2 is not known to this system's headers: the walk is by names";
#endif
  ASSERT_TRUE(QFile::link("Sub", d + "/Data/Lien"));
  const struct {
    const char* nom;
    int errno_;          // the kernel's answer to the first calls
    int fois;            // how many calls get it
    int appels;          // the kernel's walks made
    const char* relatif;
    int erreur;          // 0: the entry is reached
  } cas[] = {
      {"Interrupted", EINTR, 3, 4, "Data/Sub/t.csv", 0},
      {"InterruptedAtDepth", EINTR, 5, 6, "Data/Sub/Deep/t.csv", 0},
      {"AskedAgain", EAGAIN, 3, 4, "Data/Sub/t.csv", 0},
      {"AskedAgainEveryTimeThenByNames", EAGAIN, 1000, 8, "Data/Sub/Deep/t.csv", 0},
      {"InterruptedThenALinkOnTheWay", EINTR, 2, 3, "Data/Lien/t.csv", ELOOP},
      {"AskedAgainEveryTimeThenALinkOnTheWay", EAGAIN, 1000, 8, "Data/Lien/t.csv", ELOOP},
  };
  const QByteArray dossier = QFile::encodeName(d);
  for (const auto& c : cas)
    for (const bool ouvre : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (ouvre ? " (OuvreSansLien)" : " (DossierSansLien)"));
      [&] {
        g_fois = c.fois;
        g_errnoNoyau = c.errno_;
        g_appelsNoyau = 0;
        cd::setOpenat2(Openat2Repond);
        QByteArray nom;
        errno = 0;
        const int fd = ouvre ? cd::OuvreSansLien(dossier, c.relatif, O_RDONLY)
                             : cd::DossierSansLien(dossier, c.relatif, nom);
        const int err = errno;
        cd::setOpenat2(nullptr);
        EXPECT_EQ(g_appelsNoyau, c.appels);
        if (c.erreur != 0) {
          EXPECT_EQ(fd, -1);
          EXPECT_EQ(err, c.erreur);
          return;
        }
        ASSERT_GE(fd, 0) << err;
        const QString attendu = d + "/" + c.relatif;
        struct stat a {}, b {};
        EXPECT_EQ(::fstat(fd, &a), 0);
        if (ouvre) {
          char lu[64] = {};
          EXPECT_GT(::read(fd, lu, sizeof lu - 1), 0);
          EXPECT_EQ(QByteArray(lu), "Dedans;" + QByteArray(c.relatif) + "\r\n");
          EXPECT_EQ(::stat(QFile::encodeName(attendu).constData(), &b), 0);
        } else {
          EXPECT_EQ(nom, "t.csv");
          EXPECT_EQ(::stat(QFile::encodeName(attendu.left(attendu.lastIndexOf('/'))).constData(), &b), 0);
        }
        EXPECT_EQ(a.st_ino, b.st_ino);
        ::close(fd);
      }();
    }
  // Ouverture's walk asked again every time: 8 calls, then the walk by names reaches the file.
  for (const char* relatif : {"Data/Sub/t.csv", "Data/Lien/Deep/t.csv"}) {
    SCOPED_TRACE(relatif);
    g_fois = 1000;
    g_errnoNoyau = EAGAIN;
    g_appelsNoyau = 0;
    cd::setOpenat2(Openat2Repond);
    const cd::Ouverture o(dossier, relatif);
    cd::setOpenat2(nullptr);
    EXPECT_EQ(g_appelsNoyau, 8);
    EXPECT_EQ(o.erreur(), 0);
    EXPECT_GE(o.objet(), 0);
    EXPECT_EQ(o.nom(), "t.csv");
  }
}

}  // namespace
