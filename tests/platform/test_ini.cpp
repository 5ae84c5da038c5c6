// INI engine: the rules of the Windows profile functions, checked on the exact bytes of the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/ini.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

using namespace platform;

namespace {

// A file of the test folder holding `bytes`.
struct IniFile {
  testenv::TempDir dir;
  QString path = dir.file(QStringLiteral("Param.ini"));
  explicit IniFile(const QByteArray& bytes = {}) {
    if (!bytes.isNull()) testenv::writeAll(path, bytes);
  }
  QByteArray bytes() const { return testenv::readAll(path); }
};

// What another program does: rewrites the file in place (same inode), then sets its modification
// time to `seconds` after 1970.
void rewriteInPlace(const QString& path, const QByteArray& bytes, time_t seconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_EQ(f.write(bytes), bytes.size());
  ASSERT_TRUE(f.resize(bytes.size()));
  f.close();
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

std::optional<QString> valueOf(const QString& path, const char* section, const char* key) {
  return ini::readValue(path, QString::fromLatin1(section), QString::fromLatin1(key));
}

// Sets how long a file must rest before its stamp alone vouches for its kept document, for one
// test.
struct SettleTime {
  explicit SettleTime(int ms) { ini::setSettleTime(ms); }
  ~SettleTime() { ini::setSettleTime(-1); }
};

}  // namespace

TEST(Ini, WritesKeepLayoutByteForByte) {
  const QByteArray start =
      "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\n\r\n[XlCol]\r\nFClient=Clients\r\n";
  const struct {
    const char* section;
    const char* key;
    const char* value;
    const char* expected;
  } cases[] = {
      // replaced in place, with the key's spelling as it stands in the file
      {"xlcol", "fclient", "Clt", "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\n\r\n[XlCol]\r\nFClient=Clt\r\n"},
      {"SOCIETE", "ville", "Paris", "; settings\r\n[Societe]\r\nNom=Atelier\r\nVille=Paris\r\n\r\n[XlCol]\r\nFClient=Clients\r\n"},
      // a new key after the last key of its section, before the blank line that closes it
      {"Societe", "Tel", "01", "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\nTel=01\r\n\r\n[XlCol]\r\nFClient=Clients\r\n"},
      // a new section at the end of the file
      {"Monnaie", "Symbole", "€", "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\n\r\n[XlCol]\r\nFClient=Clients\r\n[Monnaie]\r\nSymbole=\x80\r\n"},
      {"XlCol", "Vide", "", "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\n\r\n[XlCol]\r\nFClient=Clients\r\nVide=\r\n"},
      // a line break never splits the line
      {"XlCol", "Multi", "a\r\nb\nc\r", "; settings\r\n[Societe]\r\nNom=Atelier\r\n  Ville = Lyon \r\n\r\n[XlCol]\r\nFClient=Clients\r\nMulti=a;&;b;&;c;&;\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    [&] {
      IniFile f(start);
      ASSERT_TRUE(ini::writeValue(f.path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                  QString::fromUtf8(c.value)));
      EXPECT_EQ(f.bytes(), QByteArray(c.expected));
    }();
  }
}

TEST(Ini, ReadingRules) {
  IniFile f(cp1252::encode(QStringLiteral(
      "[A]\r\nk =  v w  \r\nq=\"quoted \"\r\ns='x'\r\nhalf=\"a\r\ntwice=\"\"x\"\"\r\n"
      "empty=\r\ndup=1\r\nDUP=2\r\n;c=3\r\n[Société]\r\nClé=é\n[Last]\nend=1")));
  const struct {
    const char* section;
    const char* key;
    std::optional<const char*> value;
  } cases[] = {
      {"A", "k", "v w"},          {"a", "Q", "quoted "},     {"A", "s", "x"},
      {"A", "half", "\"a"},       {"A", "twice", "\"x\""},   {"A", "empty", ""},
      {"A", "dup", "1"},          {"A", "c", std::nullopt},  {"A", ";c", std::nullopt},
      {"A", "missing", std::nullopt}, {"Nope", "k", std::nullopt},
      {"SOCIÉTÉ", "clé", "é"},    {"last", "END", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    [&] {
      const auto v = ini::readValue(f.path, QString::fromUtf8(c.section), QString::fromUtf8(c.key));
      ASSERT_EQ(v.has_value(), c.value.has_value());
      if (v) { EXPECT_EQ(*v, QString::fromUtf8(*c.value)); }
    }();
  }
  EXPECT_EQ(ini::keyNames(f.path, QStringLiteral("a")),
            (QStringList{"k", "q", "s", "half", "twice", "empty", "dup"}));
  // Of two equal keys the first is the one written.
  ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("A"), QStringLiteral("Dup"), QStringLiteral("9")));
  EXPECT_TRUE(f.bytes().contains("dup=9\r\nDUP=2\r\n"));
  // The lines the write did not change keep their own line ends, the last one none.
  EXPECT_TRUE(f.bytes().endsWith("[Soci\xE9t\xE9]\r\nCl\xE9=\xE9\n[Last]\nend=1")) << f.bytes().toStdString();
}

TEST(Ini, MissingFileSectionsAndRemoval) {
  IniFile f;
  EXPECT_EQ(ini::readValue(f.path, QStringLiteral("A"), QStringLiteral("k")), std::nullopt);
  EXPECT_TRUE(ini::sectionNames(f.path).isEmpty());
  EXPECT_TRUE(ini::removeSection(f.path, QStringLiteral("A")));
  EXPECT_FALSE(QFileInfo::exists(f.path));  // removing from a missing file creates nothing

  ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
  EXPECT_EQ(f.bytes(), QByteArray("[A]\r\nk=1\r\n"));
  ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("2")));
  ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("3")));
  EXPECT_EQ(ini::sectionNames(f.path), (QStringList{"A", "B", "C"}));

  ASSERT_TRUE(ini::removeSection(f.path, QStringLiteral("b")));
  EXPECT_EQ(f.bytes(), QByteArray("[A]\r\nk=1\r\n[C]\r\nk=3\r\n"));
  EXPECT_EQ(ini::readValue(f.path, QStringLiteral("B"), QStringLiteral("k")), std::nullopt);
  ASSERT_TRUE(ini::removeKey(f.path, QStringLiteral("a"), QStringLiteral("K")));
  EXPECT_EQ(f.bytes(), QByteArray("[A]\r\n[C]\r\nk=3\r\n"));

  // Every section name comes back, however many there are.
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("Mise en page numéro %1").arg(i),
                                QStringLiteral("x"), QStringLiteral("1")));
  EXPECT_EQ(ini::sectionNames(f.path).size(), 202);
}

// The section names read from the bytes alone are those the parsed document gives, for every
// form of header line and line end; through the one-call form, a file read for its names and then
// for a value (or changed in between) gives both right.
TEST(Ini, SectionNamesWithoutParsingAreThoseOfTheParse) {
  const QByteArray cas[] = {
      "",
      "[A]",
      "k=1\r\n[A]\r\nk=2\r\n[B]\r\n",
      "  \t[ Mod\xE8le 1 ]  \r\n[\x80 ]\n[C\r[D]\r\n",
      "[E] fin ; [F]\r\nv=[G]\r\n;[H]\r\n \xA0[I]\r\n[]\r\n[ ]\r\n",
      "\xEF\xBB\xBF[Mod\xC3\xA8le]\r\n[\xE2\x82\xAC]\r\n",
      "\xEF\xBB\xBF",
      "[A]\r\n\r\n\n\r[a]\r\n[J]]\r\n[[K]\r\n\r\n",
      "[Mod\xC3\xA8le]\nk=\xE2\x82\xAC\n",  // UTF-8 saved without the mark
  };
  for (const QByteArray& bytes : cas) {
    ini::IniDocument doc;
    doc.parse(bytes);
    EXPECT_EQ(ini::IniDocument::sectionNamesOf(bytes), doc.sectionNames()) << bytes.toStdString();
  }
  SettleTime settle(0);
  IniFile f("[A]\r\nk=1\r\n[ B ]\r\nk=2\r\n");
  EXPECT_EQ(ini::sectionNames(f.path), (QStringList{"A", "B"}));
  EXPECT_EQ(valueOf(f.path, "B", "k"), QStringLiteral("2"));
  EXPECT_EQ(ini::sectionNames(f.path), (QStringList{"A", "B"}));
  rewriteInPlace(f.path, "[C]\r\nk=3\r\n", 1000000);
  EXPECT_EQ(ini::sectionNames(f.path), (QStringList{"C"}));
  EXPECT_EQ(valueOf(f.path, "C", "k"), QStringLiteral("3"));
  EXPECT_EQ(valueOf(f.path, "B", "k"), std::nullopt);
}

TEST(Ini, LongValuesAndEverySymbolRoundTrip) {
  IniFile f;
  QString longValue;
  for (int i = 0; i < 3000; ++i) longValue += QChar(u'a' + i % 26);
  longValue += QStringLiteral(";&;€œ");
  ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("T"), QStringLiteral("long"), longValue));
  EXPECT_EQ(ini::readValue(f.path, QStringLiteral("T"), QStringLiteral("long")), longValue);
  EXPECT_EQ(f.bytes().size(), QByteArray("[T]\r\nlong=\r\n").size() + 3005);
}

// A file read whole (a quote or invoice) keeps in a value the line breaks another program left
// in it, as ";&;": a break of another kind than the file's own line end, unless a section's or a
// key's line follows it. A settings file is parsed line by line as ever.
TEST(Ini, LineBreaksLeftInsideAValueAreTheValues) {
  const struct {
    const char* nom;
    QByteArray octets;
    const char* k;  // the value of k in [A], UTF-8
    const char* m;  // the value of m in [A] (nullptr: none)
  } cas[] = {
      {"LF among CR LF", "[A]\r\nk=Pose\nR\xE9glage\r\nm=1\r\n", "Pose;&;Réglage", "1"},
      {"CR among CR LF", "[A]\r\nk=Pose\rR\xE9glage\r\nm=1\r\n", "Pose;&;Réglage", "1"},
      {"CR LF among LF", "[A]\nk=Pose\r\nR\xE9glage\nm=1\n", "Pose;&;Réglage", "1"},
      {"two breaks and an empty part", "[A]\r\nk=a\n\nb\r\n", "a;&;;&;b", nullptr},
      {"a key after the break stands for itself", "[A]\r\nk=Pose\nm = 2\r\n", "Pose", "2"},
      {"a section after the break", "[A]\r\nk=Pose\n[B]\r\nm=3\r\n", "Pose", nullptr},
      {"one kind of line end", "[A]\nk=Pose\nR\xE9glage\nm=1\n", "Pose", "1"},
      {"UTF-16", cp1252::encodeText(QStringLiteral("[A]\r\nk=Pose\nRéglage\r\n"), {cp1252::Encoding::Utf16LE, 2}),
       "Pose;&;Réglage", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ini::IniDocument d;
    d.parse(c.octets, true);
    EXPECT_EQ(d.value(QStringLiteral("A"), QStringLiteral("k")), QString::fromUtf8(c.k));
    EXPECT_EQ(d.value(QStringLiteral("A"), QStringLiteral("m")),
              c.m ? std::optional<QString>(QString::fromUtf8(c.m)) : std::nullopt);
    ini::IniDocument ligneParLigne;
    ligneParLigne.parse(c.octets);
    EXPECT_EQ(ligneParLigne.value(QStringLiteral("A"), QStringLiteral("k")).value_or(QString()).contains(u';'), false);
  }
}

TEST(Ini, DocumentParsesOnceAndKeepsUnknownLines) {
  ini::IniDocument doc;
  doc.parse("junk before\r\n[ A ]\r\n# not a key\r\nk=1\r\n\r\n");
  EXPECT_TRUE(doc.hasSection(QStringLiteral("a")));
  EXPECT_EQ(doc.value(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
  doc.setValue(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("2"));
  doc.setValue(QStringLiteral("New"), QStringLiteral("x"), QString());
  EXPECT_EQ(doc.serialize(),
            QByteArray("junk before\r\n[ A ]\r\n# not a key\r\nk=1\r\nn=2\r\n\r\n[New]\r\nx=\r\n"));
  EXPECT_EQ(doc.sectionNames(), (QStringList{"A", "New"}));
}

TEST(Ini, FailedWritesLeaveTheFileWhole) {
  // The folder is missing: nothing is created, false comes back.
  testenv::TempDir dir;
  const QString nowhere = dir.file(QStringLiteral("missing/Param.ini"));
  EXPECT_FALSE(ini::writeValue(nowhere, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("missing"))));

  // The name is a folder: it cannot be read, so it is never written over.
  QDir(dir.path()).mkdir(QStringLiteral("Docs.ini"));
  EXPECT_FALSE(ini::writeValue(dir.file(QStringLiteral("Docs.ini")), QStringLiteral("A"),
                               QStringLiteral("k"), QStringLiteral("1")));
  EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Docs.ini"))).isDir());

  // The write fails half-way: the old file stays as it was, no temporary file is left.
  const QByteArray old = "[A]\r\nk=1\r\n";
  IniFile f(old);
  {
    platformtest::FileSizeLimit limit(32);
    EXPECT_FALSE(ini::writeValue(f.path, QStringLiteral("A"), QStringLiteral("k"),
                                 QString(200, QLatin1Char('x'))));
    ini::IniDocument doc;
    ASSERT_TRUE(doc.load(f.path));
    doc.setValue(QStringLiteral("B"), QStringLiteral("long"), QString(200, QLatin1Char('y')));
    QString error;
    EXPECT_FALSE(doc.save(f.path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Impossible d'écrire le fichier")));
  }
  EXPECT_EQ(f.bytes(), old);
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Param.ini")});
}

TEST(Ini, FileNameFoundWithoutRegardToCase) {
  IniFile f("[A]\r\nk=1\r\n");
  const QString other = f.dir.file(QStringLiteral("PARAM.INI"));
  EXPECT_EQ(ini::readValue(other, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
  ASSERT_TRUE(ini::writeValue(other, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")));
  EXPECT_EQ(f.bytes(), QByteArray("[A]\r\nk=2\r\n"));
  EXPECT_FALSE(QFileInfo::exists(other));
}

// The parsed document kept between reads never hides a change: every read sees the file as it is,
// whether the file was just changed (its bytes are compared) or has rested (its stamp alone is
// checked), changed in place by another program with the same size, replaced, deleted, or
// written by this program.
TEST(Ini, ReadsSeeEveryChangeOfTheFile) {
  for (const int settleMs : {-1, 3000, 0}) {
    SCOPED_TRACE(settleMs);
    [&] {
      SettleTime settle(settleMs);
      IniFile f("[A]\r\nk=1111\r\n");
      const auto k = [&] { return valueOf(f.path, "A", "k"); };
      EXPECT_EQ(k(), QStringLiteral("1111"));
      EXPECT_EQ(k(), QStringLiteral("1111"));

      rewriteInPlace(f.path, "[A]\r\nk=2222\r\n", 1'000'000'000);
      EXPECT_EQ(k(), QStringLiteral("2222"));
      rewriteInPlace(f.path, "[A]\r\nk=3333\r\n", 1'100'000'000);
      EXPECT_EQ(ini::keyNames(f.path, QStringLiteral("A")), QStringList{QStringLiteral("k")});
      EXPECT_EQ(k(), QStringLiteral("3333"));

      // Written by this program, through the one-call form and through a whole document.
      ASSERT_TRUE(ini::writeValue(f.path, QStringLiteral("a"), QStringLiteral("K"), "4444"));
      EXPECT_EQ(k(), QStringLiteral("4444"));
      ini::IniDocument doc;
      ASSERT_TRUE(doc.load(f.path));
      doc.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("5555"));
      ASSERT_TRUE(doc.save(f.path));
      EXPECT_EQ(k(), QStringLiteral("5555"));

      // Replaced by another file, deleted, created again.
      testenv::writeAll(f.dir.file(QStringLiteral("new.ini")), "[A]\r\nk=6666\r\n");
      ASSERT_TRUE(QFile::remove(f.path));
      ASSERT_TRUE(QFile::rename(f.dir.file(QStringLiteral("new.ini")), f.path));
      EXPECT_EQ(k(), QStringLiteral("6666"));
      ASSERT_TRUE(QFile::remove(f.path));
      EXPECT_EQ(k(), std::nullopt);
      EXPECT_TRUE(ini::sectionNames(f.path).isEmpty());
      testenv::writeAll(f.path, "[A]\r\nk=7777\r\n");
      EXPECT_EQ(k(), QStringLiteral("7777"));
    }();
  }

  // Just after a change, a rewrite of the same size that also gives back the modification time
  // is seen too.
  IniFile f("[A]\r\nk=1111\r\n");
  rewriteInPlace(f.path, "[A]\r\nk=1111\r\n", 1'000'000'000);
  EXPECT_EQ(valueOf(f.path, "A", "k"), QStringLiteral("1111"));
  rewriteInPlace(f.path, "[A]\r\nk=2222\r\n", 1'000'000'000);
  EXPECT_EQ(valueOf(f.path, "A", "k"), QStringLiteral("2222"));
}

TEST(Ini, ManyFilesReadInTurn) {
  // More files than the engine keeps, read and changed in turn: each read gives its own file.
  testenv::TempDir dir;
  QStringList files;
  for (int i = 0; i < 12; ++i) {
    files << dir.file(QStringLiteral("f%1.ini").arg(i));
    ASSERT_TRUE(ini::writeValue(files[i], QStringLiteral("S"), QStringLiteral("n"),
                                QString::number(i)));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 12; ++i) {
      ASSERT_EQ(valueOf(files[i], "S", "n"), QString::number(i + 100 * round));
      const QString next = QString::number(i + 100 * (round + 1));
      if (i % 2 == 0) {
        ASSERT_TRUE(ini::writeValue(files[i], QStringLiteral("S"), QStringLiteral("n"), next));
      } else
        rewriteInPlace(files[i], "[S]\r\nn=" + next.toLatin1() + "\r\n", 1'000'000'000 + round);
    }
  }
}

// Points where the Windows profile functions differ from a naive reading of the file: leading
// blanks of a written value, two sections of the same name, a UTF-8 byte-order mark.
struct WindowsRuleCase {
  const char* name;
  QByteArray start;
  enum { Read, Write, RemoveKey } op;
  const char* key;            // in section "A"
  const char* value;          // written, or expected when read (nullptr: missing)
  QByteArray expectedBytes;   // after a write or a removal
};
void PrintTo(const WindowsRuleCase& c, std::ostream* os) { *os << c.name; }
class IniWindowsRules : public ::testing::TestWithParam<WindowsRuleCase> {};

TEST_P(IniWindowsRules, FollowTheWindowsFunctions) {
  const WindowsRuleCase& c = GetParam();
  IniFile f(c.start);
  const QString section = QStringLiteral("a"), key = QString::fromUtf8(c.key);
  switch (c.op) {
    case WindowsRuleCase::Read: {
      const auto v = ini::readValue(f.path, section, key);
      ASSERT_EQ(v.has_value(), c.value != nullptr);
      if (v) { EXPECT_EQ(*v, QString::fromUtf8(c.value)); }
      EXPECT_EQ(ini::keyNames(f.path, section).contains(key, Qt::CaseInsensitive), c.value != nullptr);
      return;
    }
    case WindowsRuleCase::Write:
      ASSERT_TRUE(ini::writeValue(f.path, section, key, QString::fromUtf8(c.value)));
      break;
    case WindowsRuleCase::RemoveKey:
      ASSERT_TRUE(ini::removeKey(f.path, section, key));
      break;
  }
  EXPECT_EQ(f.bytes(), c.expectedBytes);
}

const QByteArray kTwoSections = "[A]\r\nx=1\r\n[A]\r\nk=2\r\nx=3\r\n";
// The same file in each form another editor may save it in.
const QByteArray kUtf8 = "[A]\r\nk=\xC3\xA9t\xC3\xA9\r\n";
const QByteArray kUtf16LE("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xE9\0t\0\xE9\0\r\0\n\0", 26);
const QByteArray kUtf16BE("\xFE\xFF\0[\0A\0]\0\r\0\n\0k\0=\0\xE9\0t\0\xE9\0\r\0\n", 26);
// Windows-1252 "Ø½" (D8 BD) is valid UTF-8 of an Arabic letter: it stays Windows-1252.
const QByteArray kOslash = "[A]\r\nk=Raccord \xD8\xBD laiton\r\n";
const QByteArray kMixte = "[A]\nk=1\r\n  x = 2 \r[B]\r\ny=3";
const QByteArray kBom = "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9t\xC3\xA9\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWindowsRules,
    ::testing::Values(
        WindowsRuleCase{"LeadingBlanksOfAWrittenValueDropped", "[A]\r\nk=1\r\n",
                        WindowsRuleCase::Write, "k", " \t  Lyon  ", "[A]\r\nk=Lyon  \r\n"},
        WindowsRuleCase{"LeadingBlanksOfANewKeyDropped", "", WindowsRuleCase::Write, "k", "   ",
                        "[a]\r\nk=\r\n"},
        WindowsRuleCase{"SecondSectionOfTheNameNeverRead", kTwoSections, WindowsRuleCase::Read,
                        "k", nullptr, {}},
        WindowsRuleCase{"FirstSectionOfTheNameRead", kTwoSections, WindowsRuleCase::Read, "x",
                        "1", {}},
        WindowsRuleCase{"NewKeyGoesToTheFirstSection", kTwoSections, WindowsRuleCase::Write, "k",
                        "9", "[A]\r\nx=1\r\nk=9\r\n[A]\r\nk=2\r\nx=3\r\n"},
        WindowsRuleCase{"RemovalOnlyInTheFirstSection", kTwoSections, WindowsRuleCase::RemoveKey,
                        "x", nullptr, "[A]\r\n[A]\r\nk=2\r\nx=3\r\n"},
        WindowsRuleCase{"ByteOrderMarkKeepsTheFirstSection", kBom, WindowsRuleCase::Read, "k",
                        "été", {}},
        WindowsRuleCase{"ByteOrderMarkFileWrittenBackInUtf8", kBom, WindowsRuleCase::Write, "m",
                        "€", "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9t\xC3\xA9\r\nm=\xE2\x82\xAC\r\n"},
        WindowsRuleCase{"Utf8WithoutMarkRead", kUtf8, WindowsRuleCase::Read, "k", "été", {}},
        WindowsRuleCase{"Utf8WithoutMarkWrittenBackInUtf8", kUtf8, WindowsRuleCase::Write, "m",
                        "€", "[A]\r\nk=\xC3\xA9t\xC3\xA9\r\nm=\xE2\x82\xAC\r\n"},
        // Its proof of UTF-8 replaced by a lone letter of another script, which would read back
        // as Windows-1252 ("Client ×" and a control): the file takes the mark.
        WindowsRuleCase{"Utf8WithoutMarkTakesItForWhatWouldReadBackChanged", kUtf8, WindowsRuleCase::Write,
                        "k", "Client \xD7\x90", "\xEF\xBB\xBF[A]\r\nk=Client \xD7\x90\r\n"},
        WindowsRuleCase{"Utf16LittleEndianRead", kUtf16LE, WindowsRuleCase::Read, "k", "été", {}},
        WindowsRuleCase{"Utf16LittleEndianWrittenBackInUtf16", kUtf16LE, WindowsRuleCase::Write,
                        "m", "\xD8\xBD", kUtf16LE + QByteArray("m\0=\0\x3D\x06\r\0\n\0", 10)},
        WindowsRuleCase{"Utf16BigEndianRead", kUtf16BE, WindowsRuleCase::Read, "k", "été", {}},
        WindowsRuleCase{"Utf16BigEndianWrittenBackInUtf16", kUtf16BE, WindowsRuleCase::Write, "k",
                        "", QByteArray("\xFE\xFF\0[\0A\0]\0\r\0\n\0k\0=\0\r\0\n", 20)},
        WindowsRuleCase{"Cp1252ThatIsValidUtf8Read", kOslash, WindowsRuleCase::Read, "k",
                        "Raccord Ø½ laiton", {}},
        WindowsRuleCase{"Cp1252ThatIsValidUtf8WrittenBackAsItWas", kOslash,
                        WindowsRuleCase::Write, "m", "1", kOslash + "m=1\r\n"},
        WindowsRuleCase{"MixedLineEndsKeptOnLinesNotChanged", kMixte, WindowsRuleCase::Write, "k",
                        "4", "[A]\nk=4\r\n  x = 2 \r[B]\r\ny=3"},
        WindowsRuleCase{"LastLineWithoutEndGetsOneBeforeANewLine", "[B]\r\ny=3\r[A]\nk=1",
                        WindowsRuleCase::Write, "z", "5", "[B]\r\ny=3\r[A]\nk=1\r\nz=5\r\n"},
        WindowsRuleCase{"SameValueWrittenLeavesItsLineAsItStands", kMixte, WindowsRuleCase::Write,
                        "x", "2", kMixte}),
    [](const auto& info) { return std::string(info.param.name); });
