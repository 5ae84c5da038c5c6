// The document file read as the open command reads it: what is refused and why, the line limit,
// and values that read back exactly as they were written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "document/vur.h"
#include "platform/cp1252.h"
#include "tests/common/testenv.h"

namespace {

// A document of n lines, line i described "Ligne i".
QByteArray Lignes(int n) {
  QByteArray b = "[Client]\r\nInfo0=Atelier Nord\r\n[Facture]\r\nNFacture=F-2024-1\r\n";
  for (int i = 0; i < n; ++i) b += "Descr" + QByteArray::number(i) + "=Ligne " + QByteArray::number(i) + "\r\n";
  return b;
}

struct CasRefus {
  const char* nom;
  QByteArray (*contenu)();
  vur::Refus refus;
  const char* message;  // the beginning of the message, after the file's name
};
void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class DocumentRefuse : public ::testing::TestWithParam<CasRefus> {};

TEST_P(DocumentRefuse, IsNotReadAndTheUserIsToldWhy) {
  const CasRefus& c = GetParam();
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Atelier Nord_F-2024-1_20240101.vur"));
  ASSERT_TRUE(testenv::writeAll(f, c.contenu()));
  const vur::Lecture l = vur::Charge(f);
  EXPECT_EQ(l.refus, c.refus);
  EXPECT_TRUE(l.doc.Lignes.empty());
  EXPECT_TRUE(l.doc.NFacture.isEmpty());
  EXPECT_TRUE(vur::MessageRefus(f, l).startsWith(QStringLiteral("Le fichier « ") + f +
                                                 QStringLiteral(" » ") + QString::fromUtf8(c.message)))
      << vur::MessageRefus(f, l).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DocumentRefuse,
    ::testing::Values(
        CasRefus{"Vide", [] { return QByteArray(); }, vur::Refus::PasUnDocument, "ne contient pas"},
        CasRefus{"Binaire", [] { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[Client]", 24); },
                 vur::Refus::PasUnDocument, "ne contient pas"},
        CasRefus{"Utf16SansSectionConnue",
                 [] {
                   const QString t = QStringLiteral("[Options]\r\nDescr0=Dupont\r\n");
                   return QByteArray("\xFF\xFE", 2) +
                          QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
                 },
                 vur::Refus::PasUnDocument, "ne contient pas"},
        CasRefus{"SansSectionConnue", [] { return QByteArray("[Options]\r\nDescr0=x\r\n"); },
                 vur::Refus::PasUnDocument, "ne contient pas"},
        CasRefus{"UneLigneDeTrop", [] { return Lignes(vur::LignesMax + 1); },
                 vur::Refus::TropDeLignes, "contient plus de lignes"},
        CasRefus{"CentMilleLignes", [] { return Lignes(100000); }, vur::Refus::TropDeLignes,
                 "contient plus de lignes"},
        CasRefus{"TropGros",
                 [] { return Lignes(1) + "Texte=" + QByteArray(vur::TailleMax, 'a') + "\r\n"; },
                 vur::Refus::TropGros, "est trop gros"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A document saved by another editor is read in its form and written back in it, byte for byte;
// Windows-1252 text that happens to be valid UTF-8 ("Ø½", D8 BD) is read as what it is.
TEST(DocumentLu, EveryFormIsReadAndWrittenBackInIt) {
  using E = platform::cp1252::Encoding;
  vur::Document d;
  d.Info[0] = d.Info6 = QStringLiteral("Société Élan");
  d.NFacture = QStringLiteral("F-2024-1");
  d.TVA = QStringLiteral("0");
  d.Lignes.resize(1);
  d.Lignes[0].Descr = QStringLiteral("Raccord Ø½ laiton");
  const QString texte = platform::cp1252::decode(vur::Ecrit(d));
  for (const platform::cp1252::TextForm forme :
       {platform::cp1252::TextForm{E::Cp1252, 0}, {E::Utf8, 0}, {E::Utf8, 3}, {E::Utf16LE, 2}, {E::Utf16BE, 2}}) {
    SCOPED_TRACE(int(forme.encoding) * 10 + forme.skip);
    [&] {
      const QByteArray octets = platform::cp1252::encodeText(texte, forme);
      const vur::Lecture l = vur::Analyse(octets);
      ASSERT_TRUE(l.lu());
      EXPECT_EQ(l.doc.Forme, forme);
      EXPECT_EQ(l.doc.Info6, QStringLiteral("Société Élan"));
      ASSERT_EQ(l.doc.Lignes.size(), 1u);
      EXPECT_EQ(l.doc.Lignes[0].Descr, QStringLiteral("Raccord Ø½ laiton"));
      EXPECT_EQ(vur::Ecrit(l.doc), octets);
      EXPECT_TRUE(vur::CaracteresPerdus(l.doc).isEmpty());
    }();
  }
}

// What is not a regular file is answered at once, never waited on.
TEST(DocumentLu, FifoAndFolderAreRefusedWithoutBlocking) {
  testenv::TempDir dir;
  const QString fifo = dir.file(QStringLiteral("Atelier Nord_F-2024-1_20240101.vur"));
  const QString dossier = dir.file(QStringLiteral("Atelier Nord_F-2024-2_20240101.vur"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(dossier));
  for (const QString& f : {fifo, dossier}) {
    const vur::Lecture l = vur::Charge(f);
    EXPECT_EQ(l.refus, vur::Refus::PasOrdinaire);
    EXPECT_EQ(vur::MessageRefus(f, l),
              QStringLiteral("« %1 » n'est pas un fichier ordinaire (dossier, tube ou périphérique) : "
                             "il n'a pas été ouvert.").arg(f));
  }
}

TEST(DocumentLu, ReadsUpToTheLineLimitExactly) {
  const vur::Lecture l = vur::Analyse(Lignes(vur::LignesMax));
  ASSERT_TRUE(l.lu());
  ASSERT_EQ(l.doc.Lignes.size(), size_t(vur::LignesMax));
  EXPECT_EQ(l.doc.Lignes.back().Descr, QStringLiteral("Ligne 477"));
  // A file that holds only [Facture] is a document too (older files have no client block).
  EXPECT_TRUE(vur::Analyse("[Facture]\r\nDescr0=Pose\r\n").lu());
}

// A line past the limit counts as the settings reader reads the file: in the first [Facture]
// section only, the first key of the name, a value that is not empty once unquoted.
TEST(DocumentLu, TheLinePastTheLimitIsTheOneTheSettingsReaderReads) {
  const struct {
    QByteArray fin;  // after a document of the line limit
    bool refuse;
  } cas[] = {
      {"Descr478=x\r\n", true},
      {" descr478 = ' \r\n", true},
      {"DESCR478=\"\"\r\n", false},
      {"Descr478=\r\nDescr478=x\r\n", false},
      {";Descr478=x\r\n", false},
      {"[TVA]\r\nDescr478=x\r\n", false},
      {"[TVA]\r\n[Facture]\r\nDescr478=x\r\n", false},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(vur::Analyse(Lignes(vur::LignesMax) + c.fin).refus,
              c.refuse ? vur::Refus::TropDeLignes : vur::Refus::Aucun)
        << c.fin.toStdString();
    EXPECT_EQ(vur::Analyse("\xEF\xBB\xBF" + Lignes(vur::LignesMax) + c.fin).refus,
              c.refuse ? vur::Refus::TropDeLignes : vur::Refus::Aucun)
        << c.fin.toStdString();
  }
}

// Values that the settings reader would trim or unquote, and values far longer than a settings
// read gives back, are written so that they read back as typed.
TEST(DocumentLu, ValuesReadBackAsTyped) {
  const QString longue = QString(1500, u'a') + QStringLiteral("\r\n") + QString(1498, u'b');
  const QString valeurs[] = {QStringLiteral("\"Le Roi\""), QStringLiteral("'Chez Paul'"),
                             QStringLiteral("  2 "), QStringLiteral("\t"), QStringLiteral("\""),
                             QStringLiteral("\"\""), QStringLiteral("\" a\" b \""), longue,
                             QStringLiteral("§")};
  vur::Document d;
  d.NFacture = QStringLiteral("F-2024-1");
  for (const QString& v : valeurs) {
    vur::LigneDocument l;
    l.Descr = QStringLiteral("x");
    l.Unit = v;
    d.Lignes.push_back(l);
  }
  d.Info[0] = valeurs[0];
  d.Commentaire = longue;
  const vur::Lecture l = vur::Analyse(vur::Ecrit(d));
  ASSERT_TRUE(l.lu());
  ASSERT_EQ(l.doc.Lignes.size(), std::size(valeurs));
  for (size_t i = 0; i < std::size(valeurs); ++i) EXPECT_EQ(l.doc.Lignes[i].Unit, valeurs[i]) << i;
  EXPECT_EQ(l.doc.Info[0], valeurs[0]);
  EXPECT_EQ(l.doc.Commentaire.size(), 3000);
  EXPECT_EQ(l.doc.Commentaire, longue);
  // A value an older writer left unprotected reads as the settings reader gives it.
  EXPECT_EQ(vur::Analyse("[Client]\r\nInfo0=\"Le Roi\"\r\n").doc.Info[0], QStringLiteral("Le Roi"));
}

TEST(DocumentLu, LostCharactersAreNamedOnceEach) {
  vur::Document d;
  d.Info[0] = QStringLiteral("Łódź € œ");
  d.Commentaire = QStringLiteral("ł → Ł");
  EXPECT_EQ(vur::CaracteresPerdus(d), QStringLiteral("Łźł→"));
  d.Info[0] = QStringLiteral("Œuvre « é » €");
  d.Commentaire.clear();
  EXPECT_TRUE(vur::CaracteresPerdus(d).isEmpty());
}

}  // namespace
