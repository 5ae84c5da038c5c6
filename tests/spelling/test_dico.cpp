// The word list: loading, lookup, a missing or unreadable list, cleaning a word, and the list a
// new data folder gets.
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "orthographe_env.h"

using namespace modOrthographe;

TEST(NettoieMot, PunctuationAndElidedBeginning) {
  const struct {
    const char* mot;
    const char* propre;
  } cas[] = {
      {"(bonjour),", "bonjour"},    {"l'entreprise", "entreprise"},
      {"aujourd'hui", "hui"},       {"qu'aujourd'hui", "aujourd'hui"},
      {"<b>", "b"},                 {"peut-être", "peut-être"},
      {"3,5", "35"},                {"a;b.c:d!e?f/g_h[i]j\\k+l*m\"n", "abcdefghijklmn"},
      {"", ""},                     {"#50%", "#50%"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(NettoieMot(QString::fromUtf8(c.mot)), QString::fromUtf8(c.propre)) << c.mot;
}

TEST_F(Ortho, LookupIgnoresCaseOnly) {
  Liste({QStringLiteral("facture"), QStringLiteral("Été"), QStringLiteral("bonjour "),
         QStringLiteral("peut-être")});
  const struct {
    const char* mot;
    bool connu;
  } cas[] = {
      {"facture", true}, {"Facture", true},   {"FACTURE", true},    {"été", true},
      {"ÉTÉ", true},     {"ete", false},      {"bonjour", false},   {"bonjour ", true},
      {"peut-être", true}, {"peut", false},   {"factures", false},
  };
  for (const auto& c : cas) EXPECT_EQ(MotConnu(QString::fromUtf8(c.mot)), c.connu) << c.mot;
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Ortho, ListReadAsWritten) {
  // CR LF and LF line ends, an empty line, a last line without end, Windows-1252 letters.
  ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("dico.txt")),
                                QByteArray("ab\r\n\r\nd\xe9j\xe0\nfin\r\nsans fin")));
  ChargeDico();
  QStringList lues;
  for (const QStringView m : dico.MotsDico) lues.append(m.toString());
  EXPECT_EQ(lues, (QStringList{QStringLiteral("ab"), QString(), QStringLiteral("déjà"),
                               QStringLiteral("fin"), QStringLiteral("sans fin")}));
  EXPECT_TRUE(MotConnu(QStringLiteral("Déjà")));
  EXPECT_TRUE(MotConnu(QStringLiteral("sans fin")));
}

// A list whose name on disk differs from "dico.txt" by its case only (a folder of the original
// program names it "Dico.txt") is found and read.
TEST_F(Ortho, ListFoundAndReadWhateverTheCaseOfItsName) {
  for (const char* nom : {"Dico.txt", "DICO.TXT", "dico.TXT"}) {
    SCOPED_TRACE(nom);
    [&] {
      testenv::TempDir autre;
      Module1::TablesPath = autre.path();
      dico = {};
      ASSERT_TRUE(testenv::writeAll(autre.file(QString::fromLatin1(nom)),
                                    QByteArray("facture\r\nd\xe9j\xe0\r\n")));
      EXPECT_TRUE(MotConnu(QStringLiteral("facture")));
      EXPECT_TRUE(MotConnu(QStringLiteral("DÉJÀ")));
      EXPECT_FALSE(MotConnu(QStringLiteral("devis")));
      EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }();
  }
  Module1::TablesPath = dir.path();
  dico = {};
}

// A list saved in UTF-8 elsewhere, with or without its byte-order mark, or in UTF-16 with its
// mark, is read as the words it holds; one in Windows-1252 as before.
TEST_F(Ortho, ListReadInTheEncodingItCameIn) {
  const struct {
    const char* nom;
    QByteArray octets;
  } cas[] = {
      {"UTF-8 with its mark, LF", "\xEF\xBB\xBF" "d\xC3\xA9j\xC3\xA0\nch\xC3\xAAne\n"},
      {"UTF-8 without mark, CR LF", "d\xC3\xA9j\xC3\xA0\r\nch\xC3\xAAne\r\n"},
      {"Windows-1252", "d\xE9j\xE0\r\nch\xEAne\r\n"},
      {"UTF-16 little-endian, CR LF", QByteArray("\xFF\xFE" "d\0\xE9\0j\0\xE0\0\r\0\n\0c\0h\0\xEA\0n\0e\0\r\0\n\0", 28)},
      {"UTF-16 big-endian, LF", QByteArray("\xFE\xFF\0d\0\xE9\0j\0\xE0\0\n\0c\0h\0\xEA\0n\0e\0\n", 24)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      dico = {};
      ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("Dico.txt")), c.octets));
      EXPECT_TRUE(MotConnu(QStringLiteral("déjà")));
      EXPECT_TRUE(MotConnu(QStringLiteral("CHÊNE")));
      EXPECT_FALSE(MotConnu(QStringLiteral("dÃ©jÃ")));
      EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }();
  }
  dico = {};
}

TEST_F(Ortho, ShortWordsNeedNoList) {
  for (const QString& mot : {QString(), QStringLiteral("a"), QStringLiteral("1")})
    EXPECT_TRUE(MotConnu(mot));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(dico.bDicoCharge);
}

TEST_F(Ortho, MissingListReportedOnceAndTriedAgain) {
  for (const QString& mot : {QStringLiteral("facture"), QStringLiteral("devis"),
                             QStringLiteral("client")})
    EXPECT_FALSE(MotConnu(mot));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Le dictionnaire n'a pas été trouvé à l'emplacement ")));
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("dico.txt")));
  // The list put in place afterwards is found by the next lookup.
  Liste({QStringLiteral("facture")});
  EXPECT_TRUE(MotConnu(QStringLiteral("facture")));
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(Ortho, UnreadableListFailsTheLookupReportedOnce) {
  ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("dico.txt")), QByteArray()));
  EXPECT_THROW(MotConnu(QStringLiteral("facture")), DicoIllisible);
  EXPECT_FALSE(dico.bDicoCharge);
  EXPECT_THROW(MotConnu(QStringLiteral("devis")), DicoIllisible);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("n'a pas pu être lu")));
  // Once the file holds words, the next lookup reads it.
  Liste({QStringLiteral("devis")});
  EXPECT_TRUE(MotConnu(QStringLiteral("devis")));
  EXPECT_EQ(messages.size(), 1);
}

// A word list that is not a regular file, or one far larger than any word list, is refused at
// once without being read (no wait on a FIFO, no memory taken by a device or a huge file) and
// reported once with its cause, never as a missing list.
struct ListeHostile {
  const char* nom;
  void (*prepare)(const QString& dico, const QString& dossier);
  const char* cause;
};
void PrintTo(const ListeHostile& c, std::ostream* os) { *os << c.nom; }
class OrthoHostile : public Ortho, public ::testing::WithParamInterface<ListeHostile> {};

TEST_P(OrthoHostile, RefusedAtOnceAndReportedWithItsCause) {
  const QString f = dir.file(QStringLiteral("dico.txt"));
  GetParam().prepare(f, dir.path());
  EXPECT_THROW(MotConnu(QStringLiteral("facture")), DicoIllisible);
  EXPECT_THROW(MotConnu(QStringLiteral("devis")), DicoIllisible);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("n'a pas pu être lu : ") + QString::fromUtf8(GetParam().cause)))
      << messages[0].toStdString();
  EXPECT_TRUE(dico.MotsDico.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OrthoHostile,
    ::testing::Values(
        ListeHostile{"Tube",
                     [](const QString& f, const QString&) {
                       ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
                     },
                     "ce n'est pas un fichier ordinaire"},
        ListeHostile{"LienVersPeripherique",
                     [](const QString& f, const QString& d) {
                       // The zero device's numbers, made in the test's own folder.
                       const QString zero = d + QStringLiteral("/zero");
                       ASSERT_EQ(::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
                       ASSERT_TRUE(QFile::link(zero, f));
                     },
                     "ce n'est pas un fichier ordinaire"},
        ListeHostile{"TroisCentsMo",
                     [](const QString& f, const QString&) {
                       ASSERT_TRUE(testenv::writeAll(f, "facture\r\n"));
                       ASSERT_EQ(::truncate(QFile::encodeName(f).constData(), qint64(300) << 20), 0);
                     },
                     "le fichier est trop gros"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Ortho, LoadedListKeptForTheRun) {
  Liste({QStringLiteral("devis")});
  EXPECT_TRUE(MotConnu(QStringLiteral("devis")));
  Liste({QStringLiteral("facture")});
  EXPECT_TRUE(MotConnu(QStringLiteral("devis")));
  EXPECT_FALSE(MotConnu(QStringLiteral("facture")));
}

TEST_F(Ortho, NewDataFolderGetsItsListInWindows1252) {
  const QString source = dir.file(QStringLiteral("french"));
  ASSERT_TRUE(testenv::writeAll(source, QByteArray("a\n\xc3\xa0\n\xc5\x93uvre\nw\xc5\xb5\n\nz\xc3\xa9ro")));
  const QString tables = dir.file(QStringLiteral("Data"));
  ASSERT_TRUE(QDir().mkdir(tables));
  EXPECT_TRUE(CreeDico(tables, source));
  // "œ" has a Windows-1252 byte, "ŵ" has none: that word is left out.
  EXPECT_EQ(testenv::readAll(tables + QStringLiteral("/dico.txt")),
            QByteArray("a\r\n\xe0\r\n\x9cuvre\r\nz\xe9ro\r\n"));
  // A list already there stays as it is.
  ASSERT_TRUE(testenv::writeAll(tables + QStringLiteral("/dico.txt"), QByteArray("mien\r\n")));
  EXPECT_FALSE(CreeDico(tables, source));
  EXPECT_EQ(testenv::readAll(tables + QStringLiteral("/dico.txt")), QByteArray("mien\r\n"));
  // No source: nothing made.
  const QString autre = dir.file(QStringLiteral("Autre"));
  ASSERT_TRUE(QDir().mkdir(autre));
  EXPECT_FALSE(CreeDico(autre, dir.file(QStringLiteral("absent"))));
  EXPECT_FALSE(QFile::exists(autre + QStringLiteral("/dico.txt")));
}
