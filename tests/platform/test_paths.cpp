// Path helper: stored forms, case-blind lookup, sorted wildcard listings, safe names, XDG folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/platformtest.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/testenv.h"

using namespace platform::paths;

TEST(Paths, ToNativeAndJoin) {
  const struct {
    const char* stored;
    const char* native;
  } cases[] = {
      {"C:\\Brix\\Data", "/Brix/Data"}, {"c:/Brix", "/Brix"},  {"D:", "/"},
      {"D:\\", "/"},                    {"a\\\\b//c", "a/b/c"}, {"rel\\x.ini", "rel/x.ini"},
      {"/home/u/Brix/", "/home/u/Brix/"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(toNative(QString::fromUtf8(c.stored)), QString::fromUtf8(c.native)) << c.stored;
  EXPECT_EQ(join(QStringLiteral("/data\\"), QStringLiteral("\\Param.ini")), QStringLiteral("/data/Param.ini"));
  EXPECT_EQ(join(QStringLiteral("/data"), QString()), QStringLiteral("/data"));
}

TEST(Paths, ResolveWithoutRegardToCase) {
  testenv::TempDir t;
  const QString root = t.path();
  QDir(root).mkpath(QStringLiteral("Data/Société"));
  testenv::writeAll(root + "/Data/Param.ini", "x");
  testenv::writeAll(root + "/v/abc", "1");
  testenv::writeAll(root + "/v/ABC", "2");

  EXPECT_EQ(resolve(root + "\\DATA\\param.INI"), root + "/Data/Param.ini");
  EXPECT_EQ(resolve(root + "/data/SOCIÉTÉ"), root + "/Data/Société");
  EXPECT_EQ(resolve(root + "/v/abc"), root + "/v/abc");  // an exact match wins
  EXPECT_EQ(resolve(root + "/v/Abc"), root + "/v/ABC");  // else the first in listing order
  EXPECT_EQ(resolve(root + "\\Nope\\f.ini"), root + "/Nope/f.ini");
  EXPECT_EQ(resolve(root + "/data/new.ini"), root + "/data/new.ini");
  EXPECT_TRUE(fileExists(root + "/DATA/PARAM.ini"));
  EXPECT_FALSE(dirExists(root + "/DATA/PARAM.ini"));
  EXPECT_TRUE(dirExists(root + "\\data"));
  EXPECT_TRUE(exists(root + "/data/société"));
  EXPECT_FALSE(exists(root + "/data/x"));
}

TEST(Paths, ListIsSortedAndCaseBlind) {
  testenv::TempDir t;
  const QString root = t.path();
  for (const char* name : {"b.csv", "A.CSV", "c.txt", "a#1.csv", ".hidden.csv", "noext"})
    testenv::writeAll(root + "/" + name, "x");
  QDir(root).mkdir(QStringLiteral("Dossier.csv"));
  QDir(root).mkdir(QStringLiteral("2024"));

  const struct {
    const char* pattern;
    Kind kind;
    QStringList expected;
  } cases[] = {
      {"*.csv", Kind::Files, {"a#1.csv", "A.CSV", "b.csv"}},
      {"*.CSV", Kind::Both, {"a#1.csv", "A.CSV", "b.csv", "Dossier.csv"}},
      {"*.*", Kind::Files, {"a#1.csv", "A.CSV", "b.csv", "c.txt", "noext"}},
      {"*", Kind::Folders, {"2024", "Dossier.csv"}},
      {"?.txt", Kind::Both, {"c.txt"}},
      {"a#*", Kind::Files, {"a#1.csv"}},
      {"zz*", Kind::Both, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list(root, QString::fromUtf8(c.pattern), c.kind), c.expected)
        << c.pattern;
  EXPECT_TRUE(list(root + "/missing").isEmpty());
}

// Folder entries made from raw bytes, as a folder copied from Windows or a Mac holds them.
namespace {
void makeRawDir(const QByteArray& path) { ASSERT_EQ(::mkdir(path.constData(), 0777), 0) << path.constData(); }
void makeRawFile(const QByteArray& path, const QByteArray& data) {
  ASSERT_TRUE(dossierwindows::EcritBrut(path, data)) << path.constData();
}
// Removes a folder's whole content by its bytes: the temporary folder's own removal goes through
// Qt, which cannot reach a name that is not UTF-8.
using RawCleanup = dossierwindows::NettoyageBrut;
bool rawExists(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}
}  // namespace

TEST(Paths, NamesReadFromDiskAreDecoded) {
  const struct {
    const char* bytes;
    const char* text;  // UTF-8
  } cases[] = {
      {"Factures", "Factures"},
      {"Pay\xc3\xa9" "es", "Payées"},          // UTF-8
      {"Pay\xe9" "es", "Payées"},               // Windows-1252
      {"Accepte\xcc\x81s", "Accepte\xcc\x81s"},  // UTF-8 decomposed: kept as it is
      {"\x80 \x9c", "€ œ"},                  // Windows-1252 bytes of no Latin-1 meaning
      {"\xc3", "Ã"},                         // a lone lead byte is not UTF-8
  };
  for (const auto& c : cases)
    EXPECT_EQ(decodeName(QByteArray(c.bytes)), QString::fromUtf8(c.text)) << c.bytes;
}

// The bytes on disk of names asked in any case, accents' form or encoding, below one folder that
// holds names of every kind.
TEST(Paths, OnDiskFindsEveryFormOfAName) {
  testenv::TempDir t;
  const QByteArray root = QFile::encodeName(t.path());
  const RawCleanup cleanup{root};
  makeRawDir(root + "/2025");
  makeRawDir(root + "/2025/Factures");
  makeRawDir(root + "/2025/Factures/Pay\xe9" "es");                   // Windows-1252
  makeRawFile(root + "/2025/Factures/Pay\xe9" "es/F_1_20250101.vur", "x");
  makeRawDir(root + "/2025/Devis");
  makeRawDir(root + "/2025/Devis/ACCEPTE\xcc\x81S");              // UTF-8 NFD
  makeRawDir(root + "/Soci\xc3\xa9t\xc3\xa9");                    // UTF-8 NFC
  makeRawFile(root + "/abc", "1");
  makeRawFile(root + "/ABC", "2");
  makeRawDir(root + "/double");
  makeRawDir(root + "/double/\xe9t\xe9");                          // the same name twice:
  makeRawDir(root + "/double/\xc3\x89T\xc3\x89");                  // the first in list order

  const QString nfd = QString::fromUtf8("Acceptés").normalized(QString::NormalizationForm_D);
  const struct {
    QString asked;
    QByteArray onDisk;
  } cases[] = {
      {"2025/Factures/Payées/F_1_20250101.vur", "2025/Factures/Pay\xe9" "es/F_1_20250101.vur"},
      {"2025\\FACTURES\\PAYÉES\\f_1_20250101.VUR", "2025/Factures/Pay\xe9" "es/F_1_20250101.vur"},
      {"2025/Factures/payées/Nouvelle.vur", "2025/Factures/Pay\xe9" "es/Nouvelle.vur"},
      {"2025/Devis/Acceptés", "2025/Devis/ACCEPTE\xcc\x81S"},
      {"2025/Devis/" + nfd, "2025/Devis/ACCEPTE\xcc\x81S"},
      {"2025/Devis/Refusés", "2025/Devis/Refus\xc3\xa9s"},    // missing: UTF-8, composed as asked
      {"SOCIE\u0301TE\u0301", "Soci\xc3\xa9t\xc3\xa9"},
      {"abc", "abc"},                                       // an exact match wins
      {"Abc", "ABC"},                                       // else the first in list order
      {"double/été", "double/\xc3\x89T\xc3\x89"},
      {"Rien/Payées", "Rien/Pay\xc3\xa9" "es"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(onDisk(t.path() + u'/' + c.asked).toStdString(), (root + '/' + c.onDisk).toStdString())
        << c.asked.toStdString();
  }
  // The text of what was found, and the tests and operations through it.
  const QString payees = t.path() + QStringLiteral("/2025/factures/PAYÉES");
  EXPECT_EQ(resolve(payees), t.path() + QStringLiteral("/2025/Factures/Payées"));
  EXPECT_TRUE(dirExists(payees));
  EXPECT_TRUE(fileExists(payees + QStringLiteral("/F_1_20250101.vur")));
  EXPECT_TRUE(lastModified(payees + QStringLiteral("/F_1_20250101.vur")).isValid());
  EXPECT_EQ(list(payees, QStringLiteral("*.vur"), Kind::Regular), QStringList{"F_1_20250101.vur"});
  EXPECT_EQ(list(t.path() + QStringLiteral("/2025/Factures"), QStringLiteral("*"), Kind::Folders),
            QStringList{QStringLiteral("Payées")});
  EXPECT_EQ(list(t.path() + QStringLiteral("/2025/Factures"), QStringLiteral("pay*"), Kind::Files),
            QStringList{});
}

TEST(Paths, FilesInAFolderOfAnotherEncodingAreReadAndWrittenThere) {
  testenv::TempDir t;
  const QByteArray root = QFile::encodeName(t.path());
  const RawCleanup cleanup{root};
  makeRawDir(root + "/Pay\xe9" "es");
  makeRawDir(root + "/ACCEPTE\xcc\x81S");
  const QString payees = t.path() + QStringLiteral("/Payées");

  // A folder that exists in another form is not made again.
  EXPECT_TRUE(makeDir(payees));
  EXPECT_TRUE(makeDir(t.path() + QStringLiteral("/Acceptés")));
  EXPECT_TRUE(makePath(t.path() + QStringLiteral("/payées/Sous")));
  EXPECT_EQ(list(t.path(), QStringLiteral("*"), Kind::Folders),
            (QStringList{QString::fromUtf8("ACCEPTE\xcc\x81S"), QStringLiteral("Payées")}));
  EXPECT_TRUE(rawExists(root + "/Pay\xe9" "es/Sous"));

  // A whole-file write, a read, a rename and a removal land in the folder as it is named on disk.
  ASSERT_TRUE(platform::writeFileAtomic(payees + QStringLiteral("/F.vur"), "caf\xe9"));
  EXPECT_TRUE(rawExists(root + "/Pay\xe9" "es/F.vur"));
  QByteArray lu;
  ASSERT_TRUE(platform::readRegularFile(t.path() + QStringLiteral("/PAYÉES/f.VUR"), lu, nullptr));
  EXPECT_EQ(lu, QByteArray("caf\xe9"));
  EXPECT_TRUE(platform::isRegularFile(payees + QStringLiteral("/F.vur")));
  ASSERT_TRUE(platform::writeFileAtomic(payees + QStringLiteral("/f.vur"), "neuf"));  // replaced in place
  EXPECT_EQ(list(payees, QStringLiteral("*.vur")), QStringList{"F.vur"});
  EXPECT_TRUE(renameFile(payees + QStringLiteral("/F.vur"), payees + QStringLiteral("/G.vur")));
  EXPECT_TRUE(rawExists(root + "/Pay\xe9" "es/G.vur"));
  EXPECT_FALSE(renameFile(payees + QStringLiteral("/missing.vur"), payees + QStringLiteral("/H.vur")));
  EXPECT_TRUE(sameFile(payees + QStringLiteral("/G.vur"), t.path() + QStringLiteral("/PAYÉES/g.vur")));
  EXPECT_TRUE(removeFile(payees + QStringLiteral("/g.vur")));
  EXPECT_FALSE(rawExists(root + "/Pay\xe9" "es/G.vur"));
  EXPECT_FALSE(removeFile(payees));  // never a folder
}

// Two names are one file when the disk says so: after the names are looked up as the program looks
// them up, links followed and ".." taken where the link leads, or same device and inode; never
// because their texts are or are not equal. A name still to be made is the same entry as another
// when it is the same name in the same folder.
TEST(Paths, SameFileIsDecidedOnTheDisk) {
  testenv::TempDir t;
  const QString r = t.path();
  for (const char* f : {"Data/t.csv", "Data/T.csv", "Data/Sub/x", "Autre/Sub/x", "Autre/t.csv"})
    ASSERT_TRUE(testenv::writeAll(r + "/" + f, QByteArray(f)));
  ASSERT_TRUE(QFile::link(r + "/Data/t.csv", r + "/Data/lien.csv"));
  ASSERT_EQ(::link(QFile::encodeName(r + "/Data/t.csv").constData(),
                   QFile::encodeName(r + "/Data/dur.csv").constData()),
            0);
  ASSERT_TRUE(QFile::link("../Autre/Sub", r + "/Data/Renvoi"));  // Data/Renvoi/.. is Autre
  const struct {
    const char* a;
    const char* b;
    bool memeFichier;  // sameFile
    bool memeEntree;   // sameEntry
  } cas[] = {
      {"Data/t.csv", "Data/t.csv", true, true},
      {"Data/t.csv", "DATA/t.csv", true, true},          // the folder found whatever its case
      {"Data/t.csv", "Data\\t.csv", true, true},        // written the Windows way
      {"Data/t.csv", "Data/lien.csv", true, true},       // a link to it
      {"Data/t.csv", "Data/dur.csv", true, true},        // another name of the same file
      {"Data/t.csv", "Data/Sub/../t.csv", true, true},
      {"Data/t.csv", "Data/T.csv", false, false},        // two files, names equal but for case
      {"Data/t.csv", "Data/Renvoi/../t.csv", false, false},  // Autre/t.csv, where the link leads
      {"Autre/t.csv", "Data/Renvoi/../t.csv", true, true},
      {"Data/t.csv", "Data/n.csv", false, false},
      {"Data/n.csv", "DATA/N.CSV", false, true},         // to be made: the same name in one folder
      {"Neuf/n.csv", "NEUF/n.csv", false, true},
      {"Autre/n.csv", "Data/Renvoi/../n.csv", false, true},
      {"Data/n.csv", "Data/m.csv", false, false},
      {"Data/n.csv", "Autre/n.csv", false, false},
      {"Data/Neuf/..", "Data/Neuf/..", false, false},    // names nothing
  };
  for (const auto& c : cas) {
    const QString a = r + "/" + QString::fromUtf8(c.a), b = r + "/" + QString::fromUtf8(c.b);
    EXPECT_EQ(sameFile(a, b), c.memeFichier) << c.a << " " << c.b;
    EXPECT_EQ(sameFile(b, a), c.memeFichier) << c.b << " " << c.a;
    EXPECT_EQ(sameEntry(a, b), c.memeEntree) << c.a << " " << c.b;
    EXPECT_EQ(sameEntry(b, a), c.memeEntree) << c.b << " " << c.a;
  }
}

TEST(Paths, SafeNames) {
  for (const char* ok : {"Atelier Nord", "2024-12", "Société", "a.b"})
    EXPECT_TRUE(isSafeName(QString::fromUtf8(ok))) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "a\tb", "a\x7f"})
    EXPECT_FALSE(isSafeName(QString::fromUtf8(bad))) << bad;
  // Longer than a file name may be: 255 bytes pass, 256 do not, "é" counting two.
  EXPECT_TRUE(isSafeName(QString(255, u'x')));
  EXPECT_FALSE(isSafeName(QString(256, u'x')));
  EXPECT_FALSE(isSafeName(QString(128, u'é')));
}

TEST(Paths, XdgFolders) {
  EXPECT_EQ(dataHome(), testenv::home() + "/.local/share");
  EXPECT_EQ(configHome(), testenv::home() + "/.config");
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(dataHome(), QDir::homePath() + "/.local/share");
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(dataHome(), QDir::homePath() + "/.local/share");
  qputenv("XDG_DATA_HOME", saved);
}

// Folders whose names differ only by case, accent form or encoding (a copy unpacked beside the
// program's own folders) are one folder: every listing holds the files of all of them, each file
// is reached by its name, and what is made goes into the folder the lookup takes first.
TEST(Paths, TwinFoldersAreOneFolder) {
  testenv::TempDir t;
  const QByteArray root = QFile::encodeName(t.path());
  const RawCleanup cleanup{root};
  makeRawFile(root + "/2026/Factures/Pay\xc3\xa9" "es/C1_1_20260101.vur", "un");
  makeRawFile(root + "/2026/Factures/Pay\xc3\xa9" "es/C1_2_20260102.vur", "deux");
  makeRawFile(root + "/2026/factures/paye\xcc\x81" "es/C1_9_20260109.vur", "neuf");       // NFD
  makeRawFile(root + "/2026/factures/paye\xcc\x81" "es/c1_2_20260102.VUR", "copie");      // same name
  makeRawFile(root + "/2026/factures/paye\xcc\x81" "es/Sous/C1_7_20260107.vur", "sept");
  makeRawFile(root + "/2026/FACTURES/PAY\xc9" "ES/C1_8_20260108.vur", "huit");            // cp1252
  makeRawDir(root + "/2026/Devis");
  const QString payees = t.path() + QStringLiteral("/2026/Factures/Payées");

  EXPECT_EQ(list(payees, QStringLiteral("*.vur"), Kind::Regular),
            (QStringList{"C1_1_20260101.vur", "C1_2_20260102.vur", "C1_8_20260108.vur", "C1_9_20260109.vur"}));
  EXPECT_EQ(list(t.path() + QStringLiteral("/2026"), QStringLiteral("*"), Kind::Folders),
            (QStringList{"Devis", "FACTURES"}));
  EXPECT_EQ(list(t.path() + QStringLiteral("/2026/Factures"), QStringLiteral("*"), Kind::Folders),
            QStringList{"Payées"});
  // Each listed name reaches its own file, in whichever twin it is.
  const struct {
    const char* nom;
    QByteArray octets;
  } lus[] = {{"C1_1_20260101.vur", "un"}, {"C1_2_20260102.vur", "deux"}, {"C1_8_20260108.vur", "huit"},
             {"C1_9_20260109.vur", "neuf"}, {"Sous/C1_7_20260107.vur", "sept"}};
  for (const auto& l : lus) {
    QByteArray octets;
    EXPECT_TRUE(platform::readRegularFile(join(payees, QString::fromLatin1(l.nom)), octets, nullptr)) << l.nom;
    EXPECT_EQ(octets, l.octets) << l.nom;
  }
  EXPECT_TRUE(dirExists(payees + QStringLiteral("/sous")));
  // Nothing is made beside a twin: a new file goes into the first twin, or into the one that
  // holds its folder.
  EXPECT_TRUE(makePath(payees + QStringLiteral("/Sous/Plus")));
  EXPECT_TRUE(rawExists(root + "/2026/factures/paye\xcc\x81" "es/Sous/Plus"));
  EXPECT_EQ(onDisk(payees + QStringLiteral("/C1_10_20260110.vur")),
            root + "/2026/Factures/Pay\xc3\xa9" "es/C1_10_20260110.vur");
  ASSERT_TRUE(platform::writeFileAtomic(payees + QStringLiteral("/Sous/n.vur"), "n"));
  EXPECT_TRUE(rawExists(root + "/2026/factures/paye\xcc\x81" "es/Sous/n.vur"));
  EXPECT_EQ(dossierwindows::NomsBruts(root + "/2026"),
            (QList<QByteArray>{"Devis", "FACTURES", "Factures", "factures"}));

  // The twins, the lookup's first one first.
  EXPECT_EQ(twins(t.path() + QStringLiteral("/2026/Factures/Payées")),
            (QStringList{payees, t.path() + QStringLiteral("/2026/FACTURES/PAYÉES"),
                         t.path() + QStringLiteral("/2026/factures/") +
                             QString::fromUtf8("paye\xcc\x81" "es")}));
  EXPECT_EQ(twins(t.path() + QStringLiteral("/2026/Devis")), QStringList{t.path() + QStringLiteral("/2026/Devis")});
  EXPECT_TRUE(twins(t.path() + QStringLiteral("/2026/Rien")).isEmpty());
  // The groups of twin folders, said once at the level where they are twins.
  const QString a = t.path() + QStringLiteral("/2026/");
  EXPECT_EQ(twinFolders(t.path(), 3),
            (QList<QStringList>{{a + "FACTURES", a + "Factures", a + "factures"}}));
}

// A link to a folder beside it is the same folder, not a twin: its files are listed once.
TEST(Paths, ALinkToAFolderIsNoTwin) {
  testenv::TempDir t;
  testenv::writeAll(t.path() + QStringLiteral("/Factures/a.vur"), "a");
  ASSERT_EQ(::symlink("Factures", QFile::encodeName(t.path() + QStringLiteral("/FACTURES")).constData()), 0);
  EXPECT_EQ(list(t.path() + QStringLiteral("/factures"), QStringLiteral("*.vur")), QStringList{"a.vur"});
  EXPECT_EQ(twins(t.path() + QStringLiteral("/factures")).size(), 1);
}

// The exact name first; among other forms of the name, a regular file or folder before a link,
// whatever their order in the listing.
TEST(Paths, ARegularFileIsTakenBeforeALink) {
  testenv::TempDir t;
  const QString data = t.path() + QStringLiteral("/Data");
  testenv::writeAll(data + QStringLiteral("/clients.csv"), "vraie");
  testenv::writeAll(t.path() + QStringLiteral("/ailleurs.csv"), "lien");
  ASSERT_EQ(::symlink("../ailleurs.csv", QFile::encodeName(data + QStringLiteral("/CLIENTS.CSV")).constData()), 0);
  QDir(t.path()).mkpath(QStringLiteral("Autre"));
  QDir(t.path()).mkpath(QStringLiteral("images"));
  ASSERT_EQ(::symlink("../Autre", QFile::encodeName(data + QStringLiteral("/IMAGES")).constData()), 0);
  QDir(data).mkpath(QStringLiteral("images"));

  const struct {
    const char* demande;
    const char* pris;
  } cas[] = {
      {"Data/Clients.csv", "Data/clients.csv"}, {"DATA/CLIENTS.csv", "Data/clients.csv"},
      {"Data/CLIENTS.CSV", "Data/CLIENTS.CSV"},  // the exact name, even a link
      {"Data/clients.csv", "Data/clients.csv"}, {"Data/Images", "Data/images"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(resolve(t.path() + u'/' + QString::fromLatin1(c.demande)), t.path() + u'/' + QString::fromLatin1(c.pris))
        << c.demande;
  EXPECT_EQ(onDisk(data + QStringLiteral("/Images/logo.jpg")), QFile::encodeName(data + QStringLiteral("/images/logo.jpg")));
  QByteArray lu;
  ASSERT_TRUE(platform::readRegularFile(data + QStringLiteral("/Clients.csv"), lu, nullptr));
  EXPECT_EQ(lu, QByteArray("vraie"));
  ASSERT_TRUE(platform::writeFileAtomic(data + QStringLiteral("/Clients.csv"), "neuve"));
  EXPECT_EQ(testenv::readAll(data + QStringLiteral("/clients.csv")), QByteArray("neuve"));
  EXPECT_EQ(testenv::readAll(t.path() + QStringLiteral("/ailleurs.csv")), QByteArray("lien"));
  EXPECT_EQ(twins(data + QStringLiteral("/Clients.csv")),
            (QStringList{data + QStringLiteral("/clients.csv"), data + QStringLiteral("/CLIENTS.CSV")}));
}
