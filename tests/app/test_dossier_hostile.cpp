// Every kind of file the program reads, under its name in a hostile data folder: a FIFO with no
// writer, a link to a device, a file one byte over the bound of its kind. Each reader refuses it at
// once (no wait, no memory taken), and the file stays exactly as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "document/docs_ini.h"
#include "platform/readfile.h"
#include "spelling/modOrthographe_dico.h"
#include "tests/common/testenv.h"
#include "ui/picture.h"

namespace {

using platform::FileKind;

// One kind of file: its name, its bound, and its reader, true when the reader took the file.
struct Sorte {
  const char* nom;
  const char* fichier;
  FileKind sorte;
  std::function<bool(const QString& chemin)> lit;
};

const Sorte kSortes[] = {
    {"Table", "Data/Articles.csv", FileKind::Table,
     [](const QString& f) { return modCSV::LoadCSV(f, 1); }},
    {"Dispositions", "Docs.ini", FileKind::DocsIni,
     [](const QString& f) { return !docs_ini::NomsDocs(f).isEmpty(); }},
    {"Parametres", "Param.ini", FileKind::ParamIni,
     [](const QString& f) {
       return modFiles::LitIni(QStringLiteral("XlPath"), QStringLiteral("InstallPath"), f,
                               QStringLiteral("<absent>")) != QLatin1String("<absent>");
     }},
    {"ListeDeMots", "Data/dico.txt", FileKind::WordList,
     [](const QString& f) {
       Module1::TablesPath = QFileInfo(f).absolutePath();
       modOrthographe::dico = {};
       try {
         return modOrthographe::MotConnu(QStringLiteral("facture"));
       } catch (const modOrthographe::DicoIllisible&) {
         return false;
       }
     }},
    {"Langue", "LangueF.ini", FileKind::Language,
     [](const QString& f) {
       return modFiles::LitIni(QStringLiteral("Path"), QStringLiteral("D1"), f,
                               QStringLiteral("<absent>")) != QLatin1String("<absent>");
     }},
    {"Image", "Data/Images/logo.png", FileKind::Picture,
     [](const QString& f) { return !ui::ReadImage(f).isNull(); }},
};

enum class Forme { Tube, LienVersPeripherique, TropGros };
const char* NomForme(Forme f) {
  switch (f) {
    case Forme::Tube: return "Tube";
    case Forme::LienVersPeripherique: return "LienVersPeripherique";
    case Forme::TropGros: return "TropGros";
  }
  return "";
}
void PrintTo(Forme f, std::ostream* os) { *os << NomForme(f); }

class DossierHostile : public ::testing::TestWithParam<std::tuple<int, Forme>> {
 protected:
  void SetUp() override {
    ancienMsgBox = core::MsgBox;
    core::MsgBox = [this](const QString& t, int, const QString&) {
      messages << t;
      return int(core::vbOK);
    };
    ancienTables = Module1::TablesPath;
  }
  void TearDown() override {
    core::MsgBox = ancienMsgBox;
    Module1::TablesPath = ancienTables;
    modOrthographe::dico = {};
  }
  testenv::TempDir dir;
  QStringList messages;
  decltype(core::MsgBox) ancienMsgBox;
  QString ancienTables;
};

TEST_P(DossierHostile, IsRefusedAtOnceAndKept) {
  const Sorte& s = kSortes[std::get<0>(GetParam())];
  const Forme forme = std::get<1>(GetParam());
  const QString f = dir.file(QString::fromLatin1(s.fichier));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath()));
  const QByteArray nom = QFile::encodeName(f);
  switch (forme) {
    case Forme::Tube: ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0); break;
    case Forme::LienVersPeripherique: {
      // The zero device's numbers, made in the test's own folder.
      const QByteArray zero = QFile::encodeName(dir.file(QStringLiteral("zero")));
      ASSERT_EQ(::mknod(zero.constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
      ASSERT_EQ(::symlink(zero.constData(), nom.constData()), 0);
      break;
    }
    case Forme::TropGros:
      // A file the reader would take were it not for its size: a sparse file one byte over.
      ASSERT_TRUE(testenv::writeAll(f, "[XlPath]\r\nInstallPath=/x\r\n[Path]\r\nD1=Devis\r\n"));
      ASSERT_EQ(::truncate(nom.constData(), platform::maxSize(s.sorte) + 1), 0);
      break;
  }
  struct stat avant {};
  ASSERT_EQ(::lstat(nom.constData(), &avant), 0);
  EXPECT_FALSE(s.lit(f));
  struct stat apres {};
  ASSERT_EQ(::lstat(nom.constData(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino);
  EXPECT_EQ(apres.st_mode, avant.st_mode);
  EXPECT_EQ(apres.st_size, avant.st_size);
  for (const QString& m : messages)
    EXPECT_FALSE(m.contains(QStringLiteral("n'a pas été trouvé"))) << m.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sortes, DossierHostile,
    ::testing::Combine(::testing::Range(0, int(std::size(kSortes))),
                       ::testing::Values(Forme::Tube, Forme::LienVersPeripherique, Forme::TropGros)),
    [](const auto& info) {
      return std::string(kSortes[std::get<0>(info.param)].nom) + NomForme(std::get<1>(info.param));
    });

}  // namespace
