// Reads of files that come from outside: only regular files, within a size, without blocking.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <sys/stat.h>

#include "platform/readfile.h"
#include "tests/common/testenv.h"

namespace {

struct CasLecture {
  const char* nom;
  const char* quoi;  // "fichier", "fifo", "dossier", "peripherique" (a link to one), "absent"
  int taille;        // bytes of a regular file
  qint64 max;        // size limit (-1 none)
  bool lu;
  int cause;  // errno of a refusal
  const char* raison;
};

class LectureOrdinaire : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LectureOrdinaire, ReadsOnlyWhatItShould) {
  const CasLecture& c = GetParam();
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Client_F-1_20240101.vur"));
  const QByteArray contenu(c.taille, 'x');
  if (QLatin1String(c.quoi) == QLatin1String("fichier")) ASSERT_TRUE(testenv::writeAll(f, contenu));
  if (QLatin1String(c.quoi) == QLatin1String("fifo")) ASSERT_EQ(::mkfifo(QFile::encodeName(f), 0600), 0);
  if (QLatin1String(c.quoi) == QLatin1String("dossier")) ASSERT_TRUE(QDir().mkpath(f));
  if (QLatin1String(c.quoi) == QLatin1String("peripherique"))
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), f));
  QByteArray octets("garbage");
  QString raison;
  errno = 0;
  EXPECT_EQ(platform::readRegularFile(f, octets, c.max, &raison), c.lu);
  EXPECT_EQ(platform::isRegularFile(f), QLatin1String(c.quoi) == QLatin1String("fichier"));
  if (c.lu) {
    EXPECT_EQ(octets, contenu);
  } else {
    EXPECT_EQ(errno, c.cause);
    EXPECT_EQ(raison, QString::fromUtf8(c.raison));
    EXPECT_TRUE(octets.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LectureOrdinaire,
    ::testing::Values(
        CasLecture{"Fichier", "fichier", 100, -1, true, 0, ""},
        CasLecture{"FichierALaLimite", "fichier", 100, 100, true, 0, ""},
        CasLecture{"FichierVide", "fichier", 0, 10, true, 0, ""},
        CasLecture{"TropGros", "fichier", 101, 100, false, EFBIG, "le fichier est trop gros"},
        CasLecture{"Tube", "fifo", 0, 100, false, EINVAL, "ce n'est pas un fichier ordinaire"},
        CasLecture{"Dossier", "dossier", 0, 100, false, EINVAL, "ce n'est pas un fichier ordinaire"},
        CasLecture{"Peripherique", "peripherique", 0, -1, false, EINVAL,
                   "ce n'est pas un fichier ordinaire"},
        CasLecture{"Absent", "absent", 0, 100, false, ENOENT, "le fichier n'existe pas"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
