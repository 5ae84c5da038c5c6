// Table files and in-memory tables: byte-exact files of every table kind, loading with any line
// end, the journal year limit that keeps the older rows in the file, the refusal to overwrite a
// file that could not be read, export files, opening a file in the spreadsheet program, and the
// field readers of table rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/common/fin_ecriture.h"
#include "tests/common/testenv.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "core_tables_util.h"

using modCSV::LoadCSV;
using modCSV::SaveCSV;

namespace {

const QString CRLF = QStringLiteral("\r\n");

class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testenv::copyFixture("tables", dir.path()));
    Module1::FichierLangue = dir.file("LangueF.ini");
    Module1::bJournalLimite = true;
    Module1::bChargement = false;
  }
  void TearDown() override {
    Module1::FichierLangue.clear();
    Module1::bJournalLimite = true;
  }
  testenv::TempDir dir;
};

// Rows that exercise every encoding: "œ", a line break (CR LF and lone LF), quotes, "€", an empty
// row; and the file lines they give.
const QStringList kLignes = {
    QString(),
    QStringLiteral("x;Bœuf"),
    QStringLiteral("l1\r\nl2;\"q\""),
    QString(),
    QStringLiteral("seul\nLF"),
    QStringLiteral("€ 1ère"),
};
const QByteArray kFichier =
    "x;Boeuf\r\n"
    "l1\xA7_l2;\"q\"\r\n"
    "\r\n"
    "seul\xA7_LF\r\n"
    "\x80 1\xE8re\r\n";
const QStringList kRelues = {
    QString(),
    QStringLiteral("x;Boeuf"),
    QStringLiteral("l1\r\nl2;\"q\""),
    QString(),
    QStringLiteral("seul\r\nLF"),
    QStringLiteral("€ 1ère"),
};

struct Genre {
  int kind;
  const char* fichier;
  QByteArray entete;
  QStringList* table;
  int* nombre;
};

TEST_F(Tables, EveryKindIsWrittenByteExactAndReadsBack) {
  Module1::bJournalLimite = false;
  const Genre genres[] = {
      {1, "Articles.csv",
       "R\xE9" "f\xE9rence;D\xE9signation;Prix HT;Code TVA;Image;AchatHT;Stock;Unit\xE9",
       &Module1::TabArticles, &Module1::NbArticles},
      {2, "Clients.csv",
       "Code;Nom;Adresse;Code postal;Localit\xE9;Civilit\xE9;Email;T\xE9l\xE9phone;Pays",
       &Module1::TabClients, &Module1::NbClients},
      {4, "Journal.csv",
       "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;"
       "Echeance;Prix achat;Commentaire\"",
       &Module1::TabJournal, &Module1::NbJournal},
      {5, "Vendeurs.csv", "Vendeurs", &Module1::TabVendeurs, &Module1::NbVendeurs},
      {6, "Rappels.csv", "Date;Client;Texte", &Module1::TabRappels, nullptr},
      {7, "ModesP.csv", "Modes", &Module1::TabModesP, &Module1::NbModesP},
      {8, "Civilite.csv", "Civilites", &Module1::TabCivilites, &Module1::NbCivilites},
      {9, "References.csv", "IdClient;Ref1;Ref2;Ref3", &Module1::TabReferences,
       &Module1::NbReferences},
  };
  for (const Genre& g : genres) {
    SCOPED_TRACE(g.fichier);
    [&] {
      const QString f = dir.file(QString::fromLatin1(g.fichier));
      ASSERT_TRUE(SaveCSV(kLignes, f, g.kind));
      const QByteArray attendu = g.entete + "\r\n" + kFichier;
      EXPECT_EQ(testenv::readAll(f), attendu);

      g.table->clear();
      ASSERT_TRUE(LoadCSV(f, g.kind));
      EXPECT_EQ(*g.table, kRelues);
      if (g.nombre) { EXPECT_EQ(*g.nombre, 5); }

      // Saving what was loaded gives the same file again.
      ASSERT_TRUE(SaveCSV(*g.table, f, g.kind));
      EXPECT_EQ(testenv::readAll(f), attendu);
    }();
  }
}

// A table is written back in the form it was read in, so that saving rows nobody touched gives
// the file's own bytes again, whatever editor saved it; Windows-1252 that happens to be valid
// UTF-8 ("Ø½", D8 BD) stays Windows-1252.
TEST_F(Tables, ATableIsWrittenBackInTheFormItWasRead) {
  using E = platform::cp1252::Encoding;
  const QString texte = QStringLiteral(
      "Référence;Désignation;Prix HT;Code TVA;Image;AchatHT;Stock;Unité\r\n"
      "T1;Tube Ø½ pouce;4,5;1;;;;\r\n"
      "R2;Raccord € 1ère;2;1;;;;\r\n");
  const struct {
    const char* nom;
    platform::cp1252::TextForm forme;
  } cas[] = {
      {"Windows-1252", {E::Cp1252, 0}},
      {"UTF-8 without mark", {E::Utf8, 0}},
      {"UTF-8 with mark", {E::Utf8, 3}},
      {"UTF-16 little-endian", {E::Utf16LE, 2}},
      {"UTF-16 big-endian", {E::Utf16BE, 2}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      coretest::CaptureMessages messages;
      const QString f = dir.file(QStringLiteral("Articles.csv"));
      const QByteArray octets = platform::cp1252::encodeText(texte, c.forme);
      ASSERT_TRUE(testenv::writeAll(f, octets));
      ASSERT_TRUE(LoadCSV(f, 1));
      ASSERT_EQ(Module1::NbArticles, 2);
      EXPECT_EQ(Module1::TabArticles.at(1), QStringLiteral("T1;Tube Ø½ pouce;4,5;1;;;;"));
      EXPECT_EQ(Module1::TabArticles.at(2), QStringLiteral("R2;Raccord € 1ère;2;1;;;;"));
      ASSERT_TRUE(SaveCSV(Module1::TabArticles, f, 1));
      EXPECT_EQ(testenv::readAll(f), octets);
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    }();
  }
}

// A character that Windows-1252 lacks is never replaced by "?" without the user's leave, and a
// file holding such characters (UTF-16 or UTF-8) is never written over with
// them lost: a table, and the journal too, keeps them.
TEST_F(Tables, ACharacterThatCannotBeWrittenIsReplacedOnlyWithTheUsersLeave) {
  const QString f = dir.file(QStringLiteral("Articles.csv"));
  const QString entete = QStringLiteral(
      "Référence;Désignation;Prix HT;Code TVA;Image;AchatHT;Stock;Unité\r\n");
  {
    SCOPED_TRACE("typed in a Windows-1252 table");
    const QByteArray avant = platform::cp1252::encode(entete + QStringLiteral("A;a;1;1;;;;\r\n"));
    ASSERT_TRUE(testenv::writeAll(f, avant));
    ASSERT_TRUE(LoadCSV(f, 1));
    QStringList t = Module1::TabArticles;
    t[1] = QStringLiteral("A;ؽ;1;1;;;;");
    for (const int reponse : {int(core::vbCancel), int(core::vbOK)}) {
      SCOPED_TRACE(reponse == core::vbOK ? "OK" : "Annuler");
      coretest::CaptureMessages messages;
      core::MsgBox = [&](const QString& texte, int, const QString&) {
        messages.texts << texte;
        return reponse;
      };
      EXPECT_EQ(SaveCSV(t, f, 1), reponse == core::vbOK);
      EXPECT_EQ(messages.texts.size(), 1);
      if (!messages.texts.isEmpty()) { EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("ؽ"))); }
      EXPECT_EQ(testenv::readAll(f), reponse == core::vbOK
                                         ? platform::cp1252::encode(entete + QStringLiteral("A;?;1;1;;;;\r\n"))
                                         : avant);
    }
  }
  {
    SCOPED_TRACE("read from a UTF-16 table");
    const QByteArray avant = platform::cp1252::encodeText(
        entete + QStringLiteral("A;ؽ;1;1;;;;\r\n"), {platform::cp1252::Encoding::Utf16LE, 2});
    ASSERT_TRUE(testenv::writeAll(f, avant));
    ASSERT_TRUE(LoadCSV(f, 1));
    EXPECT_EQ(Module1::TabArticles.at(1), QStringLiteral("A;ؽ;1;1;;;;"));
    coretest::CaptureMessages messages;
    EXPECT_TRUE(SaveCSV(Module1::TabArticles, f, 1));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(testenv::readAll(f), avant);
  }
  for (const platform::cp1252::TextForm forme :
       {platform::cp1252::TextForm{platform::cp1252::Encoding::Utf16LE, 2},
        platform::cp1252::TextForm{platform::cp1252::Encoding::Utf8, 0}}) {
    SCOPED_TRACE("read from a UTF-16 or UTF-8 journal");
    [&] {
      const QString j = dir.file(QStringLiteral("Journal.csv"));
      const QString entete = QStringLiteral(
          "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
          "Prix achat;Commentaire\"\r\n");
      const QString rang = QStringLiteral("01.02.2026;F-1;ؽ Łukasz;;;;;;;;;;;;\r\n");
      const QByteArray avant = platform::cp1252::encodeText(entete + rang, forme);
      ASSERT_TRUE(testenv::writeAll(j, avant));
      ASSERT_TRUE(LoadCSV(j, 4));
      ASSERT_EQ(Module1::NbJournal, 1);
      // Both forms hold every character.
      EXPECT_EQ(Module1::TabJournal.at(1).section(u';', 2, 2), QStringLiteral("ؽ Łukasz"));
      coretest::CaptureMessages messages;
      EXPECT_TRUE(SaveCSV(Module1::TabJournal, j, 4));
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
      EXPECT_EQ(testenv::readAll(j), avant);
    }();
  }
}

// A journal kept in UTF-8 without its byte-order mark, whose only proof of UTF-8 ("→" in a
// client) is replaced by a text whose only characters above ASCII are lone letters of another
// script, would read back as Windows-1252 ("Client ×" and a control): the save names them and,
// on OK, writes the file with the mark; the rows read back as written. Cancel writes nothing; a
// text that still proves UTF-8 keeps the file without the mark, with no question.
TEST_F(Tables, AUtf8TableWithoutItsMarkTakesItForWhatWouldReadBackChanged) {
  const QString j = dir.file(QStringLiteral("Journal.csv"));
  const QString entete = QStringLiteral(
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"\r\n");
  const QString rang = QStringLiteral("01.02.2026;F-1;%1;;;;;;;;;;;;");
  const struct {
    const char* nom;
    QString client;
    const char* noms;  // UTF-8: the characters named ("": no question)
  } cas[] = {
      {"Hebrew", QStringLiteral("Client א"), "א (U+05D0)"},
      {"Arabic", QStringLiteral("Raccord ؽ laiton"), "ؽ (U+063D)"},
      {"Armenian and Hebrew", QStringLiteral("\u0531 et א"), "Ա (U+0531), א (U+05D0)"},
      {"Hebrew and an arrow", QStringLiteral("Client א → Nord"), ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      const QByteArray avant = (entete + rang.arg(QStringLiteral("Atelier → Nord")) + CRLF).toUtf8();
      ASSERT_TRUE(testenv::writeAll(j, avant));
      ASSERT_TRUE(LoadCSV(j, 4));
      QStringList t = Module1::TabJournal;
      t[1] = rang.arg(c.client);
      const QString question = QStringLiteral("Le fichier ") + j +
                               QStringLiteral(" est en UTF-8 : sans marque UTF-8, ces caractères y "
                                              "seraient relus comme d'autres : ") +
                               QString::fromUtf8(c.noms) +
                               QStringLiteral("\r\nIl sera enregistré en UTF-8 avec cette marque, qui les "
                                              "garde. Enregistrer ?");
      const bool marque = *c.noms != 0;
      for (const int reponse : {int(core::vbCancel), int(core::vbOK)}) {
        if (!marque && reponse == core::vbCancel) continue;
        coretest::CaptureMessages messages;
        QList<int> boutons;
        core::MsgBox = [&](const QString& texte, int b, const QString&) {
          messages.texts << texte;
          boutons << b;
          return reponse;
        };
        EXPECT_EQ(SaveCSV(t, j, 4), reponse == core::vbOK);
        EXPECT_EQ(messages.texts, marque ? QStringList{question} : QStringList());
        // A question with OK and Cancel, shown with the question icon.
        EXPECT_EQ(boutons, marque ? QList<int>{core::vbOKCancel | core::vbQuestion} : QList<int>());
        if (reponse == core::vbCancel) {
          EXPECT_EQ(testenv::readAll(j), avant);
        }
      }
      const QByteArray ecrit = testenv::readAll(j);
      EXPECT_EQ(ecrit, (marque ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + (entete + t[1] + CRLF).toUtf8());
      EXPECT_EQ(platform::cp1252::decodeText(ecrit), entete + t[1] + CRLF);
      // The next save keeps the mark without a question.
      if (marque) {
        coretest::CaptureMessages messages;
        EXPECT_TRUE(SaveCSV(t, j, 4));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
        EXPECT_EQ(testenv::readAll(j), ecrit);
      }
    }();
  }
}

TEST_F(Tables, DocumentTextsFillTheLanguageColumnAndTheLanguageList) {
  const QString f = dir.file("Language.csv");
  QStringList rows = {QString()};
  for (int i = 1; i <= 20; ++i) rows << QStringLiteral("fr%1;en%1;nl%1;de%1;es%1").arg(i);
  ASSERT_TRUE(SaveCSV(rows, f, 3));
  EXPECT_TRUE(testenv::readAll(f).startsWith(
      "Fran\xE7" "ais;English;Dutch;Deutsch;Espa\xF1" "ol\r\nfr1;en1;nl1;de1;es1\r\n"));

  QStringList noms;
  modFiles::ListeLanguesVide = [] { return true; };
  modFiles::RemplirListeLangues = [&](const QStringList& l) { noms = l; };
  ASSERT_TRUE(LoadCSV(f, 3, 2));
  EXPECT_EQ(Module1::NbLangues, 20);
  ASSERT_EQ(Module1::TabLangues.size(), 27);  // extended to 26 rows
  EXPECT_EQ(modFiles::TextesDoc[1], "en1");
  EXPECT_EQ(modFiles::TextesDoc[20], "en20");
  EXPECT_EQ(modFiles::TextesDoc[21], "");
  EXPECT_EQ(modFiles::TextesDoc[26], "");
  EXPECT_EQ(noms, QStringList({QStringLiteral("Français"), "English", "Dutch", "Deutsch",
                               QStringLiteral("Español")}));
  modFiles::ListeLanguesVide = nullptr;
  modFiles::RemplirListeLangues = nullptr;
}

TEST_F(Tables, ArticleAndClientHeadersKeepTheirFieldsWithoutTitles) {
  Module1::FichierLangue = dir.file("absent.ini");
  const QStringList vide = {QString()};
  ASSERT_TRUE(SaveCSV(vide, dir.file("Articles.csv"), 1));
  ASSERT_TRUE(SaveCSV(vide, dir.file("Clients.csv"), 2));
  EXPECT_EQ(testenv::readAll(dir.file("Articles.csv")), ";;;;;AchatHT;Stock;Unit\xE9\r\n");
  EXPECT_EQ(testenv::readAll(dir.file("Clients.csv")),
            ";;;;;;Email;T\xE9l\xE9phone;Pays\r\n");
}

TEST_F(Tables, LoadingAcceptsAnyLineEndAndKeepsEmptyRows) {
  const struct {
    const char* nom;
    QByteArray contenu;
    QStringList table;  // expected table (empty: no rows at all)
  } cas[] = {
      {"mixed line ends", "H\r\na\nb\rc\r\n\r\nd", {"", "a", "b", "c", "", "d"}},
      {"final line end", "H\r\na\r\n", {"", "a"}},
      {"blank last line", "H\r\na\r\n\r\n", {"", "a", ""}},
      {"header only", "H\r\n", {}},
      {"header without line end", "H", {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      const QString f = dir.file("Vendeurs.csv");
      ASSERT_TRUE(testenv::writeAll(f, c.contenu));
      Module1::TabVendeurs = {"", "ancien"};
      ASSERT_TRUE(LoadCSV(f, 5));
      EXPECT_EQ(Module1::TabVendeurs, c.table);
      EXPECT_EQ(Module1::NbVendeurs, std::max<int>(0, c.table.size() - 1));
    }();
  }
}

// Rows read from one file are values of their own: each ends where its line ends (also for the
// toolkit's calls that read up to a '\0'), a row changed or grown in place changes no other row,
// and rows kept after their table was replaced or read again stay as they were.
TEST_F(Tables, LoadedRowsAreIndependentValues) {
  const QString f = dir.file("Vendeurs.csv");
  for (const QByteArray& contenu :
       {QByteArray("H\r\nAlpha\r\nBeta\rGamma\nDelta"), QByteArray("H\nAlpha\nBeta\r\nGamma\r\nDelta\r\n")}) {
    SCOPED_TRACE(contenu.constData());
    [&] {
      ASSERT_TRUE(testenv::writeAll(f, contenu));
      ASSERT_TRUE(LoadCSV(f, 5));
      const QStringList attendu = {"", "Alpha", "Beta", "Gamma", "Delta"};
      ASSERT_EQ(Module1::TabVendeurs, attendu);
      for (int i = 1; i <= 4; ++i) {
        const QString& r = Module1::TabVendeurs.at(i);
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(r.utf16())), attendu[i]);
        EXPECT_EQ(QString(r.constData()), attendu[i]);
      }
      // Changed in place: the row alone changes.
      Module1::TabVendeurs[2].append(QStringLiteral(" et suite"));
      Module1::TabVendeurs[3][0] = u'g';
      Module1::TabVendeurs[1].chop(2);
      EXPECT_EQ(Module1::TabVendeurs, QStringList({"", "Alp", "Beta et suite", "gamma", "Delta"}));
      // Kept while the table is read again, then grown once it is the last row of its read.
      QString garde = Module1::TabVendeurs.at(4);
      ASSERT_TRUE(testenv::writeAll(f, "H\r\nUn\r\nDeux\r\n"));
      ASSERT_TRUE(LoadCSV(f, 5));
      EXPECT_EQ(Module1::TabVendeurs, QStringList({"", "Un", "Deux"}));
      EXPECT_EQ(garde, "Delta");
      QString seul = Module1::TabVendeurs.at(1);
      Module1::TabVendeurs.clear();
      seul += QStringLiteral("-quatre-cinq-six-sept");
      garde += QStringLiteral("!");
      EXPECT_EQ(seul, "Un-quatre-cinq-six-sept");
      EXPECT_EQ(garde, "Delta!");
    }();
  }
}

TEST_F(Tables, TablesHoldMoreThan32767Rows) {
  QByteArray contenu = "Vendeurs\r\n";
  for (int i = 1; i <= 40000; ++i) contenu += "V" + QByteArray::number(i) + "\r\n";
  const QString f = dir.file("Vendeurs.csv");
  ASSERT_TRUE(testenv::writeAll(f, contenu));
  ASSERT_TRUE(LoadCSV(f, 5));
  EXPECT_EQ(Module1::NbVendeurs, 40000);
  EXPECT_EQ(Module1::TabVendeurs.last(), "V40000");
  ASSERT_TRUE(SaveCSV(Module1::TabVendeurs, f, 5));
  EXPECT_EQ(testenv::readAll(f), contenu);
}

// A table of a few megabytes is written block by block: every encoding is the same wherever a
// row falls, and a disk that fills after the first blocks leaves the old file whole.
TEST_F(Tables, ALargeTableIsWrittenByteExactOrNotAtAll) {
  QStringList table = {QString()};
  QByteArray attendu = "Vendeurs\r\n";
  for (int i = 0; i < 100000; ++i) {
    const int k = 1 + i % 5;
    table << kLignes[k] + QString::number(i);
    attendu += kFichier.split('\n')[k - 1].chopped(1) + QByteArray::number(i) + "\r\n";
  }
  const QString f = dir.file("Vendeurs.csv");
  ASSERT_TRUE(SaveCSV(table, f, 5));
  ASSERT_GT(attendu.size(), 3 * 256 * 1024);
  EXPECT_EQ(testenv::readAll(f), attendu);

  coretest::CaptureMessages messages;
  int ecritures = 0;
  const auto ancien = platform::setFauteEcriture([&] { return ++ecritures >= 2 ? ENOSPC : 0; });
  EXPECT_FALSE(SaveCSV(QStringList(table.begin(), table.end() - 1), f, 5));
  platform::setFauteEcriture(ancien);
  EXPECT_GE(ecritures, 2);
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("Vendeurs.csv"))) << messages.texts[0].toStdString();
  EXPECT_EQ(testenv::readAll(f), attendu);
  EXPECT_EQ(QDir(dir.path()).entryList({"*Vendeurs*"}, QDir::Files | QDir::Hidden),
            QStringList({"Vendeurs.csv"}));
}

TEST_F(Tables, ImportPreviewKeepsItsHeaderAsFirstRow) {
  const QString f = dir.file("import.csv");
  ASSERT_TRUE(testenv::writeAll(f, "T\xA7_1;T2\r\nx\xA7_y;1\r\n"));
  ASSERT_TRUE(LoadCSV(f, 10));
  EXPECT_EQ(Module1::TabImport, QStringList({"", QStringLiteral("T§_1;T2"), "x\r\ny;1"}));
  EXPECT_EQ(Module1::NbImport, 2);

  ASSERT_TRUE(testenv::writeAll(f, "T1;T2\r\n"));
  ASSERT_TRUE(LoadCSV(f, 10));
  EXPECT_TRUE(Module1::TabImport.isEmpty());
  EXPECT_EQ(Module1::NbImport, 0);
}

TEST_F(Tables, AMissingOrEmptyFileLeavesTheTableAsItWas) {
  Module1::TabModesP = {"", "Chèque", "Espèces"};
  Module1::NbModesP = 2;
  EXPECT_FALSE(LoadCSV(dir.file("ModesP.csv"), 7));
  ASSERT_TRUE(testenv::writeAll(dir.file("ModesP.csv"), QByteArray()));
  EXPECT_FALSE(LoadCSV(dir.file("ModesP.csv"), 7));
  EXPECT_EQ(Module1::TabModesP, QStringList({"", "Chèque", "Espèces"}));
  EXPECT_EQ(Module1::NbModesP, 2);
  // An empty file holds nothing to lose: it may be written.
  coretest::CaptureMessages messages;
  EXPECT_TRUE(SaveCSV(Module1::TabModesP, dir.file("ModesP.csv"), 7));
  EXPECT_EQ(testenv::readAll(dir.file("ModesP.csv")), "Modes\r\nCh\xE8que\r\nEsp\xE8" "ces\r\n");
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(Tables, TheYearLimitKeepsOlderJournalRowsInTheFile) {
  // Today is 15/03/2024: rows of 2023 and 2024 are loaded, earlier ones stay in the file only.
  const QString f = dir.file("Journal.csv");
  const QByteArray entete =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;"
      "Echeance;Prix achat;Commentaire\"\r\n";
  const QByteArray r2021 = "01/02/2021;F-2021-0001;C1;Facture;Pay\xE9" "e;100;20;0;0;120;;;;;\r\n";
  const QByteArray r2023 = "15/06/2023;F-2023-0005;C2;Facture;Pay\xE9" "e;50;10;0;0;60;;;;;\r\n";
  const QByteArray r2022 = "10/10/2022;F-2022-0009;C1;Facture;Envoy\xE9" "e;10;2;0;0;12;;;;;\r\n";
  const QByteArray r2024 = "05/01/2024;F-2024-0001;C3;Facture;Envoy\xE9" "e;80;16;0;0;96;;;;;\r\n";
  const QByteArray rCourte = "3/3/22;F-22-1;C1;Facture;;1;0;0;0;1;;;;;\r\n";  // year unreadable
  const QByteArray rSansDate = ";F-0000;C1;Facture;;1;0;0;0;1;;;;;\r\n";
  ASSERT_TRUE(testenv::writeAll(f, entete + r2021 + r2023 + r2022 + r2024 + rCourte + rSansDate));

  ASSERT_TRUE(LoadCSV(f, 4));
  ASSERT_EQ(Module1::NbJournal, 4);
  EXPECT_TRUE(Module1::TabJournal[1].startsWith("15/06/2023"));
  EXPECT_TRUE(Module1::TabJournal[2].startsWith("05/01/2024"));
  EXPECT_TRUE(Module1::TabJournal[3].startsWith("3/3/22"));
  EXPECT_TRUE(Module1::TabJournal[4].startsWith(";F-0000"));

  // A payment booked and a row changed: the older rows come first, in file order.
  Module1::TabJournal[2] = Module1::ModifLigneJournal(5, Module1::TabJournal[2], "Pay\u00e9e");
  Module1::TabJournal << QStringLiteral("14/03/2024;F-2024-0001;C3;Paiement;Virement;;;;;;96");
  Module1::NbJournal = 5;
  ASSERT_TRUE(SaveCSV(Module1::TabJournal, f, 4));
  const QByteArray attendu =
      entete + r2021 + r2022 + r2023 +
      "05/01/2024;F-2024-0001;C3;Facture;Pay\xE9" "e;80;16;0;0;96;;;;;\r\n" + rCourte +
      rSansDate + "14/03/2024;F-2024-0001;C3;Paiement;Virement;;;;;;96\r\n";
  EXPECT_EQ(testenv::readAll(f), attendu);

  // Loading and saving again changes nothing; without the limit every row is in memory.
  ASSERT_TRUE(LoadCSV(f, 4));
  ASSERT_TRUE(SaveCSV(Module1::TabJournal, f, 4));
  EXPECT_EQ(testenv::readAll(f), attendu);
  Module1::bJournalLimite = false;
  ASSERT_TRUE(LoadCSV(f, 4));
  EXPECT_EQ(Module1::NbJournal, 7);
  EXPECT_TRUE(Module1::TabJournal[1].startsWith("01/02/2021"));
  ASSERT_TRUE(SaveCSV(Module1::TabJournal, f, 4));
  EXPECT_EQ(testenv::readAll(f), attendu);
}

TEST_F(Tables, AFileThatCouldNotBeReadIsNeverOverwritten) {
  // A file whose reading fails half-way (for root too): a link to this process's memory file.
  const QString lien = dir.file("Vendeurs.csv");
  ASSERT_TRUE(QFile::link("/proc/self/mem", lien));
  Module1::TabVendeurs = {"", "Dupont"};
  Module1::NbVendeurs = 1;
  EXPECT_FALSE(LoadCSV(lien, 5));
  EXPECT_EQ(Module1::TabVendeurs, QStringList({"", "Dupont"}));
  {
    coretest::CaptureMessages messages;
    EXPECT_FALSE(SaveCSV(Module1::TabVendeurs, lien, 5));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("n'a pas pu être lu")));
    EXPECT_EQ(messages.titles[0], "Brix Facturation");
  }
  EXPECT_TRUE(QFileInfo(lien).isSymLink());

  // An unreadable file, where permissions apply (not for root): refused until a load succeeds.
  if (geteuid() != 0) {
    const QString f = dir.file("Clients.csv");
    const QByteArray avant = "Code;Nom\r\nC1;Martin\r\n";
    ASSERT_TRUE(testenv::writeAll(f, avant));
    QFile::setPermissions(f, QFileDevice::Permissions());
    EXPECT_FALSE(LoadCSV(f, 2));
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    coretest::CaptureMessages messages;
    EXPECT_FALSE(SaveCSV(QStringList({"", "C2;Autre"}), f, 2));
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(testenv::readAll(f), avant);
    ASSERT_TRUE(LoadCSV(f, 2));
    EXPECT_TRUE(SaveCSV(Module1::TabClients, f, 2));
  }
}

// A table replaces only a file that is absent, holds that table (its header line, in any letter
// case, quoted or not, with the titles of another interface language for articles and clients),
// or was read as that table in this run; any other file keeps its bytes and the user is told.
TEST_F(Tables, ATableWriteReplacesOnlyThatTable) {
  const QByteArray notes = "#!/bin/sh\nexport PATH=/usr/bin\n";
  // The files read count in the data folder.
  Module1::DataPath = dir.path();
  const struct {
    const char* nom;
    QByteArray avant;   // "" : no file
    int kind;
    int luComme;        // read as the table of this kind first (0: not read)
    bool remplace;
  } cas[] = {
      {"absent.csv", "", 1, 0, true},
      {"vide.csv", "\x01", 5, 0, true},  // "\x01": an empty file
      {"vendeurs.csv", "VENDEURS\r\nDupont\r\n", 5, 0, true},
      {"modes.csv", "\"Modes\"\r\nChèque\r\n", 7, 0, true},
      {"articles.csv", "Ref;Name;Price;VAT;Unit price;AchatHT;Stock;Unité\r\nA;b\r\n", 1, 0, true},
      {"clients.csv", "Code;Nom\r\nC1;Martin\r\n", 2, 2, true},
      {"script.csv", notes, 1, 0, false},
      {"journal.csv", "Vendeurs\r\nDupont\r\n", 4, 0, false},
      {"lu-autre.csv", "Vendeurs\r\nDupont\r\n", 1, 5, false},
      {"articles-tronques.csv", "Ref;Name;AchatHT;Stock;Unité\r\n", 1, 0, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      const QString f = dir.file(QString::fromLatin1(c.nom));
      if (!c.avant.isEmpty()) {
        ASSERT_TRUE(testenv::writeAll(f, c.avant == "\x01" ? QByteArray() : c.avant));
      }
      if (c.luComme) {
        ASSERT_TRUE(LoadCSV(f, c.luComme));
      }
      const QByteArray avant = testenv::readAll(f);
      coretest::CaptureMessages messages;
      EXPECT_EQ(SaveCSV(QStringList({"", "X;1"}), f, c.kind), c.remplace);
      if (c.remplace) {
        EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_TRUE(testenv::readAll(f).endsWith("X;1\r\n"));
      } else {
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("Le fichier " + f + " ne contient pas cette table"))
            << messages.texts[0].toStdString();
        EXPECT_EQ(testenv::readAll(f), avant);
      }
    }();
  }
  // Once written by the program, a file holds its table and is replaced again.
  EXPECT_TRUE(SaveCSV(QStringList({"", "Y;2"}), dir.file("absent.csv"), 1));
  // Read as that table outside the data folder (named by a settings file): its header decides.
  Module1::DataPath = dir.file("Brix");
  ASSERT_TRUE(QDir().mkpath(Module1::DataPath));
  ASSERT_TRUE(testenv::writeAll(dir.file("dehors.csv"), "Code;Nom\r\nC1;Martin\r\n"));
  ASSERT_TRUE(LoadCSV(dir.file("dehors.csv"), 2));
  coretest::CaptureMessages messages;
  EXPECT_FALSE(SaveCSV(QStringList({"", "X;1"}), dir.file("dehors.csv"), 2));
  EXPECT_EQ(testenv::readAll(dir.file("dehors.csv")), "Code;Nom\r\nC1;Martin\r\n");
  Module1::DataPath.clear();
}

TEST_F(Tables, AFailedSaveReportsAndLeavesTheOldFileWhole) {
  coretest::CaptureMessages messages;
  // No table at all: nothing is written.
  EXPECT_FALSE(SaveCSV(QStringList(), dir.file("Vendeurs.csv"), 5));
  EXPECT_FALSE(QFileInfo::exists(dir.file("Vendeurs.csv")));
  EXPECT_EQ(messages.texts.size(), 1);

  // A folder that does not exist.
  EXPECT_FALSE(SaveCSV(QStringList({"", "a"}), dir.file("absent/Vendeurs.csv"), 5));
  EXPECT_EQ(messages.texts.size(), 2);

  // A write that fails half-way keeps the old file.
  const QString f = dir.file("Vendeurs.csv");
  ASSERT_TRUE(SaveCSV(QStringList({"", "Dupont"}), f, 5));
  const QByteArray avant = testenv::readAll(f);
  QStringList grande = {QString()};
  for (int i = 0; i < 1000; ++i) grande << QStringLiteral("Vendeur numéro %1").arg(i);
  {
    coretest::LimiteTailleFichiers limite(1024);
    EXPECT_FALSE(SaveCSV(grande, f, 5));
    EXPECT_FALSE(modCSV::EcritFichier(grande, f));
  }
  EXPECT_EQ(messages.texts.size(), 4);
  EXPECT_EQ(messages.titles.value(2), "Brix Facturation");
  EXPECT_EQ(testenv::readAll(f), avant);
  EXPECT_EQ(QDir(dir.path()).entryList({"Vendeurs*"}, QDir::Files), QStringList({"Vendeurs.csv"}));
}

TEST_F(Tables, ExportsAreWrittenUnchangedWithoutHeader) {
  const QString f = dir.file("Paiements.csv");
  ASSERT_TRUE(modCSV::EcritFichier({"Date;Montant", "01/03/2024;1 234,50", "Bœuf"}, f));
  EXPECT_EQ(testenv::readAll(f), "Date;Montant\r\n01/03/2024;1 234,50\r\nB\x9C" "uf\r\n");
}

TEST_F(Tables, StartUpLoadingReportsItsProgress) {
  const QString f = dir.file("Vendeurs.csv");
  ASSERT_TRUE(testenv::writeAll(f, "Vendeurs\r\nA\r\nB\r\nC\r\n"));
  QList<std::pair<int, int>> progres;
  QStringList textes;
  modCSV::Progression = [&](int v, int m) { progres.append({v, m}); };
  modCSV::MessageProgression = [&](const QString& t) { textes << t; };
  Module1::bChargement = true;
  EXPECT_TRUE(LoadCSV(f, 5));
  EXPECT_TRUE(SaveCSV(Module1::TabVendeurs, f, 5));
  Module1::bChargement = false;
  modCSV::avancement = {};
  EXPECT_EQ(progres, (QList<std::pair<int, int>>{{20, 0}, {40, 0}, {60, 0}, {1, 1}}));
  EXPECT_EQ(textes.first(), "Chargement de Vendeurs.csv ... ");
  EXPECT_EQ(textes.last(), QStringLiteral("Enregistrement des données...4"));
}

// A table read ahead on its own thread loads as the file stands when LoadCSV runs: the rows read
// ahead serve only while the file is the version they came from, and the start-up reports are
// those of a plain load.
TEST_F(Tables, ATableReadAheadLoadsTheFileAsItStandsAtTheLoad) {
  const QByteArray entete = "N\xB0 de client;Nom\r\n";
  const QByteArray lu = entete + "1;Alpha\r\n2;B\x9C" "uf\r\n3;Gamma\r\n";
  const QByteArray autre = entete + "7;Zeta\r\n";
  const struct {
    const char* nom;
    int kind;              // the kind the file is loaded as (read ahead as clients, kind 2)
    QByteArray apres;      // the file once read ahead ("" removed)
    QStringList attendu;   // the table then loaded (empty: the load fails)
  } cas[] = {
      {"unchanged", 2, lu, {QString(), "1;Alpha", "2;Boeuf", "3;Gamma"}},
      {"rewritten", 2, autre, {QString(), "7;Zeta"}},
      {"rewritten, same size", 2, entete + "1;Alphb\r\n2;B\x9C" "uf\r\n3;Gamma\r\n",
       {QString(), "1;Alphb", "2;Boeuf", "3;Gamma"}},
      {"removed", 2, QByteArray(), {}},
      {"loaded as another kind", 10, lu,
       {QString(), "N\u00B0 de client;Nom", "1;Alpha", "2;Boeuf", "3;Gamma"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      const QString f = dir.file("Clients.csv");
      ASSERT_TRUE(testenv::writeAll(f, lu));
      Module1::TabClients = {QString(), QStringLiteral("avant")};
      Module1::NbClients = 1;
      modCSV::LitDAvance({{f, 2}});
      modCSV::AttendLecturesDAvance();  // the file changes after the read ahead
      if (c.apres.isEmpty()) {
        ASSERT_TRUE(QFile::remove(f));
      } else if (c.apres != lu) {
        ASSERT_TRUE(testenv::writeAll(f, c.apres));
      }
      QList<std::pair<int, int>> progres;
      modCSV::Progression = [&](int v, int m) { progres.append({v, m}); };
      Module1::bChargement = true;
      EXPECT_EQ(LoadCSV(f, c.kind), !c.attendu.isEmpty());
      Module1::bChargement = false;
      modCSV::avancement = {};
      if (c.attendu.isEmpty()) {
        EXPECT_EQ(Module1::TabClients, QStringList({QString(), "avant"}));
        return;
      }
      EXPECT_EQ(c.kind == 2 ? Module1::TabClients : Module1::TabImport, c.attendu);
      EXPECT_EQ(c.kind == 2 ? Module1::NbClients : Module1::NbImport, c.attendu.size() - 1);
      QList<std::pair<int, int>> rangs;  // a report a row, the header first for kind 10
      for (int i = c.kind == 10 ? 2 : 1; i < c.attendu.size(); ++i) rangs.append({i * 20, 0});
      rangs.append({1, 1});
      EXPECT_EQ(progres, rangs);
    }();
  }
}

// ---- Opening a file in the spreadsheet program -----------------------------------------------

TEST_F(Tables, OpeningAFileGivesItToTheProgramAsOneArgument) {
  // A stand-in spreadsheet program that writes down the arguments it was given.
  const QString sortie = dir.file("arguments.txt");
  const QString programme = dir.file("tableur.sh");
  ASSERT_TRUE(testenv::writeAll(
      programme, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + sortie + "'\n").toUtf8()));
  QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString ancien = modCSV::ExeTableur;
  modCSV::ExeTableur = programme;

  // What the program wrote, once it has closed its file.
  testenv::FinEcriture fin(dir.path());
  auto arguments = [&] {
    EXPECT_TRUE(fin.attend(QStringLiteral("arguments.txt"))) << "the program was not started";
    const QByteArray a = testenv::readAll(sortie);
    QFile::remove(sortie);
    return QString::fromUtf8(a);
  };

  const QString f = dir.file("Stat ; $(touch pirate) 'x'.csv");
  ASSERT_TRUE(testenv::writeAll(f, "a;b\r\n"));
  coretest::CaptureMessages messages;
  modCSV::OuvreCSV(f);
  EXPECT_EQ(arguments(), "1\n" + f + "\n");
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dir.file("pirate")));

  // A missing file is reported, and the program is started all the same.
  const QString absent = dir.file("absent.csv");
  modCSV::OuvreCSV(absent);
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts[0], "Le fichier '" + absent + QStringLiteral("' n'a pas été trouvé"));
  EXPECT_EQ(arguments(), "1\n" + absent + "\n");
  modCSV::ExeTableur = ancien;
}

// ---- Field readers and journal rows ------------------------------------------------------------

TEST(Champs, FieldNOfARecordOrEmpty) {
  const struct {
    int n;
    const char* ligne;
    const char* champ;
  } cas[] = {{3, "a;b;c", "c"}, {4, "a;b;c", ""}, {1, "abc", "abc"}, {2, "abc", ""},
             {2, "a;;c", ""},   {1, ";b", ""},    {2, ";b", "b"},   {1, "", ""},
             {0, "a;b", ""},    {3, "a;b;", ""}};
  for (const auto& c : cas) {
    EXPECT_EQ(Module1::ChampArt(c.n, c.ligne), c.champ) << c.n << " " << c.ligne;
    EXPECT_EQ(Module1::ChampJournal(c.n, c.ligne), c.champ);
  }
  EXPECT_EQ(Module1::ChampClient(2, "C1;Martin;Paris"), "Martin");
  EXPECT_EQ(Module1::ChampRef(4, "C1;r1;r2;r3"), "r3");
  EXPECT_EQ(Module1::ChampLangue(5, "fr;en;nl;de;es"), "es");
}

TEST(Champs, ModifLigneJournalAlwaysGivesFifteenFields) {
  const struct {
    int n;
    const char* ligne;
    const char* valeur;
    const char* resultat;
  } cas[] = {
      // A fifteen-field row with one ";" too many at its end.
      {2, "1;2;3;4;5;6;7;8;9;10;11;12;13;14;X;", "Z", "1;Z;3;4;5;6;7;8;9;10;11;12;13;14;X"},
      // An eleven-field payment row gets four empty fields.
      {11, "d;n;c;g;e;;;;;;100", "50", "d;n;c;g;e;;;;;;50;;;;"},
      // Empty fields keep their places, at the start too.
      {3, ";a;b", "B", ";a;B;;;;;;;;;;;;"},
      {15, "", "fin", ";;;;;;;;;;;;;;fin"},
      // The fifteenth field takes the rest of the row, separators included.
      {1, "1;2;3;4;5;6;7;8;9;10;11;12;13;14;a;b;c", "Z", "Z;2;3;4;5;6;7;8;9;10;11;12;13;14;a;b;c"},
      {15, "1;2;3;4;5;6;7;8;9;10;11;12;13;14;a;b;c", "Y", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;Y"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Module1::ModifLigneJournal(c.n, c.ligne, c.valeur), c.resultat) << c.ligne;
  }
}

}  // namespace
