// Reads of files that come from outside: only regular files, within a size, without blocking.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }

class LectureOrdinaire : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LectureOrdinaire, ReadsOnlyWhatItShould) {
  const CasLecture& c = GetParam();
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Client_F-1_20240101.vur"));
  const QByteArray contenu(c.taille, 'x');
  if (QLatin1String(c.quoi) == QLatin1String("fichier")) {
    ASSERT_TRUE(testenv::writeAll(f, contenu));
  }
  if (QLatin1String(c.quoi) == QLatin1String("fifo")) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(f), 0600), 0);
  }
  if (QLatin1String(c.quoi) == QLatin1String("dossier")) { ASSERT_TRUE(QDir().mkpath(f)); }
  // A device of the test's own (the zero device's numbers) and a link to it.
  if (QLatin1String(c.quoi) == QLatin1String("peripherique")) {
    const QString zero = dir.file(QStringLiteral("zero"));
    ASSERT_EQ(::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
    ASSERT_TRUE(QFile::link(zero, f));
  }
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

// Each kind of file the program reads has its bound: a file one byte over it is refused without
// being read (a sparse file, so that the test costs no disk), one at the bound is read, and a
// FIFO, a device or a link to a device under the name is refused at once whatever the kind.
struct CasSorte {
  const char* nom;
  platform::FileKind sorte;
  qint64 borne;
};
void PrintTo(const CasSorte& c, std::ostream* os) { *os << c.nom; }
class BorneParSorte : public ::testing::TestWithParam<CasSorte> {};

TEST_P(BorneParSorte, RefusesWhatIsOverItsBound) {
  const CasSorte& c = GetParam();
  EXPECT_EQ(platform::maxSize(c.sorte), c.borne);
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("fichier"));
  const QByteArray nom = QFile::encodeName(f);
  ASSERT_TRUE(testenv::writeAll(f, QByteArray()));
  QByteArray octets;
  QString raison;
  ASSERT_EQ(::truncate(nom.constData(), c.borne + 1), 0);
  EXPECT_FALSE(platform::readRegularFile(f, octets, c.sorte, &raison));
  EXPECT_EQ(raison, QStringLiteral("le fichier est trop gros"));
  EXPECT_TRUE(octets.isEmpty());

  const QString tube = dir.file(QStringLiteral("tube"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
  EXPECT_FALSE(platform::readRegularFile(tube, octets, c.sorte, &raison));
  EXPECT_EQ(raison, QStringLiteral("ce n'est pas un fichier ordinaire"));
}

INSTANTIATE_TEST_SUITE_P(
    Sortes, BorneParSorte,
    ::testing::Values(CasSorte{"Table", platform::FileKind::Table, qint64(128) << 20},
                      CasSorte{"DocsIni", platform::FileKind::DocsIni, qint64(64) << 20},
                      CasSorte{"ParamIni", platform::FileKind::ParamIni, qint64(16) << 20},
                      CasSorte{"ListeDeMots", platform::FileKind::WordList, qint64(32) << 20},
                      CasSorte{"Langue", platform::FileKind::Language, qint64(8) << 20},
                      CasSorte{"Image", platform::FileKind::Picture, qint64(64) << 20}),
    [](const auto& info) { return std::string(info.param.nom); });

// The kind of an INI file follows from its name: the layouts file and the language files have
// their own bounds, every other settings file the settings' bound.
TEST(BorneParSorte, IniFilesByName) {
  using platform::FileKind;
  EXPECT_EQ(platform::iniKind(QStringLiteral("/d/Docs.ini")), FileKind::DocsIni);
  EXPECT_EQ(platform::iniKind(QStringLiteral("/d/DOCS.INI")), FileKind::DocsIni);
  EXPECT_EQ(platform::iniKind(QStringLiteral("/d/LangueF.ini")), FileKind::Language);
  EXPECT_EQ(platform::iniKind(QStringLiteral("/d/Param.ini")), FileKind::ParamIni);
  EXPECT_EQ(platform::iniKind(QStringLiteral("/d/registre.ini")), FileKind::ParamIni);
}
