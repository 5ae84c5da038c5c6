// Settings files: reading and writing keys one at a time, the ";&;" line breaks, the 2,039-
// character reading limit, the flag words, and the section list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/common/testenv.h"
#include "core/modFiles.h"
#include "platform/cp1252.h"
#include "core_tables_util.h"

using modFiles::EcritIni;
using modFiles::LitIni;

namespace {

const QByteArray kParam =
    "[General]\r\nA=1\r\nB=2\r\n\r\n[XlCol]\r\nFClient=Clients\r\n";

TEST(Ini, WritesInPlaceAppendsKeysToTheirSectionAndNewSectionsAtTheEnd) {
  testenv::TempDir dir;
  const QString f = dir.file("Param.ini");
  ASSERT_TRUE(testenv::writeAll(f, kParam));

  EXPECT_NE(EcritIni("general", "a", "10", f), 0);   // case-blind section and key, in place
  EXPECT_NE(EcritIni("GENERAL", "C", "3", f), 0);    // new key at the end of its section
  EXPECT_NE(EcritIni("Nouvelle", "K", "v", f), 0);   // new section at the end of the file

  const QByteArray bytes = testenv::readAll(f);
  EXPECT_TRUE(bytes.startsWith("[General]\r\nA=10\r\nB=2\r\nC=3\r\n")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("[XlCol]\r\nFClient=Clients\r\n")) << bytes.constData();
  EXPECT_TRUE(bytes.endsWith("[Nouvelle]\r\nK=v\r\n")) << bytes.constData();
  EXPECT_EQ(modFiles::SectionsIni(f), QStringList({"General", "XlCol", "Nouvelle"}));

  // The same key reads back whatever the case of the names.
  EXPECT_EQ(LitIni("xlcol", "Fclient", f, "?"), "Clients");
  EXPECT_EQ(LitIni("XLCOL", "FCLIENT", f, "?"), "Clients");
}

TEST(Ini, DefaultOnlyForAMissingFileSectionOrKey) {
  testenv::TempDir dir;
  const QString f = dir.file("Param.ini");
  EXPECT_EQ(LitIni("S", "K", f, "def"), "def");         // no file
  EXPECT_NE(EcritIni("S", "Vide", "", f), 0);          // writing creates the file
  EXPECT_TRUE(testenv::readAll(f).contains("Vide="));
  EXPECT_EQ(LitIni("S", "Vide", f, "def"), "");         // empty value, not the default
  EXPECT_EQ(LitIni("S", "Absente", f, "def"), "def");   // missing key
  EXPECT_EQ(LitIni("Autre", "Vide", f, "def"), "def");  // missing section
}

TEST(Ini, LineBreaksAreStoredAsSemicolonAmpersandSemicolon) {
  testenv::TempDir dir;
  const QString f = dir.file("Docs.ini");
  struct Cas {
    const char* ecrit;     // value written
    const char* stocke;    // as it stands in the file
    const char* relu;      // as read back
  } cas[] = {
      {"ligne 1\r\nligne 2", "K=ligne 1;&;ligne 2\r\n", "ligne 1\r\nligne 2"},
      {"a\nb", "K=a;&;b\r\n", "a\r\nb"},        // a lone LF is a line break too
      {"a\rb", "K=a;&;b\r\n", "a\r\nb"},        // and so is a lone CR
      {"x;&;y", "K=x;&;y\r\n", "x\r\ny"},       // typed ";&;" reads as a line break
      {"sans saut", "K=sans saut\r\n", "sans saut"},
  };
  for (const Cas& c : cas) {
    QFile::remove(f);
    EcritIni("S", "K", QString::fromUtf8(c.ecrit), f);
    EXPECT_TRUE(testenv::readAll(f).contains(c.stocke)) << c.ecrit;
    EXPECT_EQ(LitIni("S", "K", f, ""), QString::fromUtf8(c.relu)) << c.ecrit;
  }
  // The default goes through the same decoding.
  EXPECT_EQ(LitIni("S", "Absente", f, "1;&;2"), "1\r\n2");
}

TEST(Ini, ReadsAtMost2039CharactersAndTheFileKeepsTheRest) {
  testenv::TempDir dir;
  const QString f = dir.file("Param.ini");
  QString longue;
  for (int i = 0; i < 3000; ++i) longue += QChar('a' + i % 26);
  EcritIni("S", "Long", longue, f);
  EXPECT_EQ(LitIni("S", "Long", f, ""), longue.left(2039));
  EXPECT_TRUE(testenv::readAll(f).contains(longue.toLatin1()));
  EXPECT_EQ(LitIni("S", "Absente", f, longue), longue.left(2039));
}

TEST(Ini, AFailedWriteLeavesTheOldFileWhole) {
  testenv::TempDir dir;
  const QString f = dir.file("Param.ini");
  ASSERT_TRUE(testenv::writeAll(f, kParam));
  {
    coretest::LimiteTailleFichiers limite(512);
    EXPECT_EQ(EcritIni("General", "A", QString(4000, 'x'), f), 0);
  }
  EXPECT_EQ(testenv::readAll(f), kParam);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Param.ini"}));
  // A folder that does not exist: nothing is created, nothing reported.
  EXPECT_EQ(EcritIni("S", "K", "v", dir.file("absent/Param.ini")), 0);
  EXPECT_FALSE(QFileInfo::exists(dir.file("absent")));
}

TEST(Ini, SectionsAndTheirRemoval) {
  testenv::TempDir dir;
  const QString f = dir.file("Docs.ini");
  EXPECT_TRUE(modFiles::SectionsIni(f).isEmpty());  // missing file
  QByteArray content;
  QStringList noms;
  // Far more than 1,024 characters of names: every one is listed, in file order.
  for (int i = 0; i < 60; ++i) {
    const QString nom = QStringLiteral("Modèle personnalisé numéro %1").arg(i);
    noms << nom;
    content += "[" + platform::cp1252::encode(nom) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
  }
  ASSERT_TRUE(testenv::writeAll(f, content));
  EXPECT_EQ(modFiles::SectionsIni(f), noms);

  modFiles::EffaceSection(QStringLiteral("MODÈLE PERSONNALISÉ NUMÉRO 7"), f);
  noms.removeAt(7);
  EXPECT_EQ(modFiles::SectionsIni(f), noms);
  EXPECT_EQ(LitIni(QStringLiteral("Modèle personnalisé numéro 7"), "K", f, "def"), "def");
  EXPECT_EQ(LitIni(QStringLiteral("Modèle personnalisé numéro 8"), "K", f, "def"), "8");
}

TEST(Ini, EstVraiKnowsOneZeroVraiAndTrueOnly) {
  const struct {
    const char* texte;
    bool vrai;
  } cas[] = {{"1", true},      {"vrai", true},   {"VRAI", true},  {"True", true},
             {"TRUE", true},   {" 1", false},    {"1 ", false},   {"-1", false},
             {"0", false},     {"Faux", false},  {"", false},     {"waar", false},
             {"Wahr", false}};
  for (const auto& c : cas) EXPECT_EQ(modFiles::EstVrai(c.texte), c.vrai) << c.texte;
}

}  // namespace
