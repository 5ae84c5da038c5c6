// Path helper: stored forms, case-blind lookup, sorted wildcard listings, safe names, XDG folders.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/platform/platformtest.h"
#include "platform/paths.h"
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
