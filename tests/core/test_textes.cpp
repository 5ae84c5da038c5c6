// Tests of the interface texts and the document texts: the readers of the interface-language
// file, the shipped texts, the row operations of Language.csv, and RempliLangue with its copy
// from the first company, its repair download and its conversion of an old Language.xls.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "platform/cp1252.h"
#include "test_xl_biff.h"
#include "tests/common/serveur_http.h"
#include "tests/common/testenv.h"

namespace {

// Each test on the Textes fixture gets its own temporary tree, with Societe2 as the current
// company folder and Societe1 as the first company's. SetUp points the Module1 globals at that
// tree and puts recorders in place of the message box and the language-list hooks, so results are
// read from the files on disk, from TextesDoc and from the recorded messages and lists. Those
// globals and hooks outlive a test, so SetUp resets the state and TearDown puts the hooks back.
// Expected tables are built as cp1252 bytes and mostly compared whole with the file written.
const QString kServeur = QStringLiteral(BRIX_RESOURCES_DIR "/server");
// The ç and ñ take one byte each in cp1252 but two in UTF-8, so this header differs byte for byte
// from its UTF-8 form; the repair test relies on that difference.
const QByteArray kEnTete = platform::cp1252::encode(QStringLiteral("Français;English;Dutch;Deutsch;Español"));

// The rows of a Language.csv file (cp1252, CR LF) under the standard header.
QByteArray tableLangues(const QStringList& rows) {
  // Rows are not padded to five fields, and the last one also ends in CR LF, so splitting the
  // result on CR LF gives one empty piece at the end.
  QByteArray out = kEnTete + "\r\n";
  for (const QString& r : rows) out += platform::cp1252::encode(r) + "\r\n";
  return out;
}

using testenv::ServeurHttp;

class Textes : public ::testing::Test {
 protected:
  void SetUp() override {
    donnees = dir.path() + "/Societe2";
    premiere = dir.path() + "/Societe1";
    QDir().mkpath(donnees);
    QDir().mkpath(premiere);
    Module1::DataPath = donnees;
    Module1::MainPath = premiere;
    // The interface texts come from the shipped folder, not from the temporary tree, so the tests
    // must only read this file.
    Module1::FichierLangue = kServeur + "/LangueF.ini";
    Module1::tables = {};
    modFiles::textes = {};
    listes.clear();
    messages.clear();
    // The original must be saved before the hook is replaced. The replacement captures this
    // fixture and must not stay installed after the fixture is destroyed.
    ancienMsgBox = core::MsgBox;
    // Answers OK at once, so a message cannot block the run; only its text is kept, the buttons
    // and title are ignored.
    core::MsgBox = [this](const QString& t, int, const QString&) {
      messages << t;
      return int(core::vbOK);
    };
    ancienneListe = modFiles::RemplirListeLangues;
    modFiles::RemplirListeLangues = [this](const QStringList& n) { listes << n; };
    ancienVide = modFiles::ListeLanguesVide;
    // Derived from the recorded calls: the list counts as empty until RemplirListeLangues has been
    // called once in the test.
    modFiles::ListeLanguesVide = [this] { return listes.isEmpty(); };
    // A server that refuses every connection unless a test says otherwise.
    qputenv("BRIX_SERVER_URL", "http://127.0.0.1:1/");
  }
  void TearDown() override {
    core::MsgBox = ancienMsgBox;
    modFiles::RemplirListeLangues = ancienneListe;
    modFiles::ListeLanguesVide = ancienVide;
    qunsetenv("BRIX_SERVER_URL");
  }
  QString csv() const { return donnees + "/Language.csv"; }

  testenv::TempDir dir;
  QString donnees, premiere;
  QStringList messages;
  QList<QStringList> listes;
  decltype(core::MsgBox) ancienMsgBox;
  decltype(modFiles::RemplirListeLangues) ancienneListe;
  decltype(modFiles::ListeLanguesVide) ancienVide;
};

// ---- Interface-language file ---------------------------------------------------------------

TEST_F(Textes, ReadersOfTheInterfaceLanguageFile) {
  EXPECT_EQ(modFiles::TexteControle("frmParam", "lblBas(2)"),
            QString("Bas de page Bulletin de livraison"));
  EXPECT_EQ(modFiles::TexteLangue("path", "d3"), QString("Acceptés"));  // cp1252, case-blind
  EXPECT_EQ(modFiles::TexteLangue("XlCol", "FClient"), QString("Clients"));
  // The trailing space belongs to the text and must survive the reading, as a folder name can then
  // be appended directly.
  EXPECT_EQ(modFiles::TexteMessage(28), QString("Restauration terminée à partir du dossier "));
  EXPECT_EQ(modFiles::TexteMessage(9), QString());  // not a message in use
  EXPECT_EQ(modFiles::TexteControle("frmParam", "lblBas(7)"), QString());

  // A null path and a path to a missing file must both give empty texts rather than fail.
  for (const QString& fichier : {QString(), dir.path() + "/Absent.ini"}) {
    Module1::FichierLangue = fichier;
    EXPECT_EQ(modFiles::TexteMessage(17), QString()) << fichier.toStdString();
    EXPECT_EQ(modFiles::TexteControle("frmParam", "Form"), QString());
  }
}

TEST_F(Textes, ShippedInterfaceFileHoldsEveryKeyInCp1252WithCrLf) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 14, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28})
    EXPECT_FALSE(modFiles::TexteMessage(n).isEmpty()) << "msg" << n;
  QStringList cles;
  for (const char* p : {"D", "F"})
    for (int i = 1; i <= 4; ++i) cles << QStringLiteral("Path/%1%2").arg(p).arg(i);
  for (int i = 1; i <= 6; ++i) cles << QStringLiteral("XlCol/Client%1").arg(i);
  for (int i = 1; i <= 5; ++i) cles << QStringLiteral("XlCol/Art%1").arg(i);
  cles << "XlCol/Fclient" << "XlCol/FArt" << "XlCol/FJrn";
  // Each entry is split at its slash: "Path/D1" asks for key D1 in section Path.
  for (const QString& c : cles)
    EXPECT_FALSE(modFiles::TexteLangue(c.section('/', 0, 0), c.section('/', 1)).isEmpty())
        << c.toStdString();
  // State words name folders: none may hold a path separator.
  for (const char* k : {"D1", "D2", "D3", "D4", "F1", "F2", "F3", "F4"}) {
    const QString mot = modFiles::TexteLangue("Path", k);
    EXPECT_FALSE(mot.contains('/') || mot.contains('\\')) << mot.toStdString();
  }

  const QByteArray ini = testenv::readAll(kServeur + "/LangueF.ini");
  // The two equalities together rule out any lone LF or lone CR: "a\r\nb\n" would count 2 LF
  // against 1 CR LF and fail.
  EXPECT_EQ(ini.count('\n'), ini.count("\r\n"));
  EXPECT_EQ(ini.count('\r'), ini.count("\r\n"));
}

TEST_F(Textes, ShippedDocumentTextsHaveTheFrenchDefaultsAndFiveLanguages) {
  const QByteArray data = testenv::readAll(kServeur + "/Language.csv");
  EXPECT_EQ(data.count('\n'), data.count("\r\n"));
  const QStringList lignes = platform::cp1252::decode(data).split("\r\n");
  ASSERT_EQ(lignes.size(), 28);  // header, 26 texts, the empty piece after the last CR LF
  EXPECT_EQ(lignes[0], QString("Français;English;Dutch;Deutsch;Español"));
  for (int k = 1; k <= 26; ++k) {
    // split keeps empty pieces, so "a;;c;d;e" passes the count of five and is caught by the
    // isEmpty check instead.
    const QStringList champs = lignes[k].split(';');
    EXPECT_EQ(champs.size(), 5) << "row " << k;
    for (const QString& c : champs) EXPECT_FALSE(c.isEmpty()) << "row " << k;
  }
  // The key is the text number, which is also the line index because the header takes index 0.
  // Texts missing from this map, such as 1 to 3, are only checked above for being filled in.
  const std::map<int, QString> defauts = {
      {4, "le"},           {8, "n° article"},        {9, "description"},
      {10, "prix unit. HT"}, {11, "rabais"},          {12, "quantité"},
      {13, "Montant"},     {14, "TVA"},               {15, "Détail TVA"},
      {16, "Montant HT"},  {17, "Taux"},              {18, "TVA"},
      {19, "Montant total HT"}, {20, "TVA"},          {21, "Montant total TTC"},
      {24, "Montant total net"}, {25, "Paiements enregistrés"}, {26, "Solde"}};
  for (const auto& [k, texte] : defauts) EXPECT_EQ(lignes[k].section(';', 0, 0), texte) << k;
}

// ---- Row operations ------------------------------------------------------------------------

TEST_F(Textes, LangueColonneTakesOneLanguageOfRowsOneTo26) {
  // An empty row 0 makes the list index equal to the text number.
  QStringList rows{QString()};
  for (int k = 1; k <= 20; ++k) rows << QStringLiteral("fr%1;en%1;nl%1").arg(k);
  // "§_" is the stored form of a line break; LangueColonne must give it back as CR LF.
  rows[3] = "a§_b;x";
  // Languages count from 1 here, so 2 takes the second field: "fr1;en1;nl1" gives "en1". Texts
  // past the last row, such as 21, come back empty.
  const auto en = modFiles::LangueColonne(rows, 2);
  EXPECT_EQ(en[0], QString());
  EXPECT_EQ(en[1], QString("en1"));
  EXPECT_EQ(en[20], QString("en20"));
  EXPECT_EQ(en[21], QString());
  EXPECT_EQ(modFiles::LangueColonne(rows, 1)[3], QString("a\r\nb"));
  // 0 lies before the first language and 5 past the three fields of these rows; both must give
  // empty texts for entries 0 to 26.
  for (int L : {0, 5}) {
    const auto t = modFiles::LangueColonne(rows, L);
    for (int k = 0; k <= 26; ++k) EXPECT_EQ(t[k], QString()) << L << " " << k;
  }
}

TEST_F(Textes, RempliComboLangueKeepsAnEmptyLastName) {
  modFiles::RempliComboLangue("Français;English;");
  ASSERT_EQ(listes.size(), 1);
  EXPECT_EQ(listes[0], (QStringList{"Français", "English", ""}));
}

TEST_F(Textes, ModifChampReplacesOneLanguageOnly) {
  // L counts from 0 in ModifChamp, unlike the language number of LangueColonne and RempliLangue: 1
  // replaces "Quote", the second field.
  struct Cas {
    const char* row;
    int L;
    const char* text;
    const char* attendu;
  };
  // A short row is padded to at least four fields: "Devis" with L 2 becomes "Devis;;Offerte;".
  // With L 4 it grows to five. Typed line breaks are stored as "§_", and "œ" as "oe".
  const Cas cas[] = {
      {"Devis;Quote;Offerte;Angebot;Presupuesto", 1, "Estimate",
       "Devis;Estimate;Offerte;Angebot;Presupuesto"},
      {"Devis", 2, "Offerte", "Devis;;Offerte;"},
      {";Quote;;;", 0, "Devis", "Devis;Quote;;;"},
      // A ";" typed in a text never shifts the other languages.
      {"a;b;c;d;e", 2, "x;y", "a;b;x,y;d;e"},
      {"a;b;c;d;e", 0, "deux\r\nlignes", "deux§_lignes;b;c;d;e"},
      {"a;b;c;d;e", 3, "cœur", "a;b;c;coeur;e"},
      // The fifth language of a row that had no ";" gets its own field.
      {"Devis", 4, "Presupuesto", "Devis;;;;Presupuesto"},
      // No language chosen: the row stays.
      {"a;b;c;d;e", -1, "x", "a;b;c;d;e"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(modFiles::ModifChamp(QString::fromUtf8(c.row), c.L, QString::fromUtf8(c.text)),
              QString::fromUtf8(c.attendu))
        << c.row << " / " << c.L;
}

// ---- RempliLangue --------------------------------------------------------------------------

TEST_F(Textes, CopiesTheFirstCompanysTableWithoutDownloading) {
  const QByteArray table = tableLangues({"Devis;Quote", "Facture;Invoice"});
  ASSERT_TRUE(testenv::writeAll(premiere + "/Language.csv", table));
  // Language 2 is the second field, so text 2 is "Invoice" from the row "Facture;Invoice".
  modFiles::RempliLangue(2);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(testenv::readAll(csv()), table);
  EXPECT_EQ(modFiles::TextesDoc[2], QString("Invoice"));
  EXPECT_EQ(modFiles::TextesDoc[3], QString());
  // NbLangues holds the number of text rows, not of languages: 2 here, although the header names
  // five languages.
  EXPECT_EQ(Module1::NbLangues, 2);
  ASSERT_EQ(listes.size(), 1);
  EXPECT_EQ(listes[0].size(), 5);
}

TEST_F(Textes, DownloadsTheTableWhenNoCompanyHasOne) {
  qunsetenv("BRIX_SERVER_URL");  // the shipped server folder
  modFiles::RempliLangue(1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(testenv::readAll(csv()), testenv::readAll(kServeur + "/Language.csv"));
  EXPECT_EQ(modFiles::TextesDoc[9], QString("description"));
  EXPECT_EQ(Module1::NbLangues, 26);
}

TEST_F(Textes, NoTableAndNoServerKeepsTheTextsInMemory) {
  // A value set beforehand tells texts left alone from texts cleared by the failed load.
  modFiles::TextesDoc[2] = "Facture";
  modFiles::RempliLangue(1);
  EXPECT_EQ(messages, QStringList{"Echec du téléchargement"});
  EXPECT_FALSE(QFileInfo::exists(csv()));
  EXPECT_EQ(modFiles::TextesDoc[2], QString("Facture"));
}

TEST_F(Textes, RepairDownloadReplacesTheFileOnlyWithACompleteTable) {
  const QByteArray ancienne = tableLangues({"Devis", "Ancienne"});
  const QByteArray nouvelle = tableLangues({"Devis;Quote", "Facture;Invoice"});
  struct Cas {
    const char* nom;
    int statut;
    QByteArray corps;
    bool remplace;
  };
  // The 404 answer carries a valid table, so only the status can cause its refusal. The other
  // refused bodies come with status 200, so only their content can.
  const Cas cas[] = {
      {"table", 200, nouvelle, true},
      {"not found", 404, nouvelle, false},
      {"web page", 200, "<html><body>Erreur</body></html>", false},
      {"table in UTF-8", 200, QString("Français;English;Dutch;Deutsch;Español\r\nx\r\n").toUtf8(),
       false},
      {"empty answer", 200, QByteArray(), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // ASSERT_TRUE returns from the enclosing function, here the lambda, so a failed case does not
    // stop the following ones. The server is also destroyed at the end of each case.
    [&] {
      ServeurHttp serveur(c.statut, c.corps);
      qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
      // The old table is written again for each case, since an accepted download has replaced it.
      ASSERT_TRUE(testenv::writeAll(csv(), ancienne));
      messages.clear();
      EXPECT_EQ(modFiles::ReparerLangue(2), c.remplace) << c.nom;
      EXPECT_EQ(testenv::readAll(csv()), c.remplace ? nouvelle : ancienne) << c.nom;
      EXPECT_EQ(messages, c.remplace ? QStringList() : QStringList{"Echec du téléchargement"})
          << c.nom;
      // A successful repair also reloads the texts in the requested language, with no separate
      // call to RempliLangue.
      if (c.remplace) { EXPECT_EQ(modFiles::TextesDoc[2], QString("Invoice")); }
    }();
  }
  // No temporary file is left behind.
  EXPECT_EQ(QDir(donnees).entryList(QDir::Files), QStringList{"Language.csv"});
}

TEST_F(Textes, DownloadGivesUpAfterItsTimeout) {
  // A download that runs out of time must return false and leave nothing at the destination, not
  // even a partial table.
  ServeurHttp muet(0, {});
  EXPECT_FALSE(modFiles::Telecharge(muet.url() + "Language.csv", csv(), {}, 300));
  EXPECT_FALSE(QFileInfo::exists(csv()));
}

// A workbook laid out as the old program kept it: row 1 the language names, rows 2 to 25 texts
// 1 to 24, row 26 empty.
QVector<QStringList> classeurAncien() {
  // Four languages only: the fifth name of the standard header has to come from the conversion.
  QVector<QStringList> rows{{"Français", "English", "Dutch", "Deutsch"}};
  for (int k = 1; k <= 24; ++k)
    rows << QStringList{QStringLiteral("fr%1").arg(k), QStringLiteral("en%1").arg(k), "", ""};
  // These three rows replace generated ones to cover what the conversion must change: a semicolon
  // inside a cell, a line break and "œ".
  rows[1] = {"Devis", "Quote; estimate", "Offerte", "Angebot"};
  rows[2] = {"Facture", "Invoice", "Factuur", "Rechnung"};
  rows[3] = {"Ligne un\nligne deux", "", "", "sœur"};
  rows << QStringList{};
  return rows;
}

TEST_F(Textes, ConvertsTheOldWorkbookBesideItNeverOverTheFirstCompany) {
  const QByteArray classeur = biff::classeurTextes(classeurAncien());
  ASSERT_TRUE(testenv::writeAll(donnees + "/Language.xls", classeur));
  // Its content differs from the workbook's, so copying it to the current company, or writing the
  // conversion over it, would show in the checks below.
  const QByteArray tablePremiere = tableLangues({"Autre;Other"});
  ASSERT_TRUE(testenv::writeAll(premiere + "/Language.csv", tablePremiere));

  modFiles::RempliLangue(2);

  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(testenv::readAll(premiere + "/Language.csv"), tablePremiere);
  EXPECT_FALSE(QFileInfo::exists(donnees + "/Language.xls"));
  // The workbook is kept under a new name with the same bytes.
  EXPECT_EQ(testenv::readAll(donnees + "/Language_old.xls"), classeur);
  const QStringList lignes = platform::cp1252::decode(testenv::readAll(csv())).split("\r\n");
  ASSERT_EQ(lignes.size(), 26);  // header, 24 texts, empty piece after the last CR LF
  EXPECT_EQ(lignes[0], QString("Français;English;Dutch;Deutsch;Español"));
  // The semicolon in "Quote; estimate" becomes a comma; kept as it was, it would split the cell
  // and push "Offerte" into the next language. Rows keep four fields under the five-name header.
  EXPECT_EQ(lignes[1], QString("Devis;Quote, estimate;Offerte;Angebot"));
  EXPECT_EQ(lignes[3], QString("Ligne un§_ligne deux;;;soeur"));
  EXPECT_EQ(lignes[24], QString("fr24;en24;;"));
  EXPECT_EQ(Module1::NbLangues, 24);
  EXPECT_EQ(modFiles::TextesDoc[1], QString("Quote, estimate"));
  EXPECT_EQ(modFiles::TextesDoc[2], QString("Invoice"));
  // The workbook ends at text 24 and its empty last row adds none, so texts 25 and 26 are empty.
  EXPECT_EQ(modFiles::TextesDoc[25], QString());
  EXPECT_EQ(modFiles::TextesDoc[26], QString());
}

TEST_F(Textes, UnreadableWorkbookIsReportedOnceAndTheTableStillLoads) {
  ASSERT_TRUE(testenv::writeAll(donnees + "/Language.xls", "ceci n'est pas un classeur"));
  ASSERT_TRUE(testenv::writeAll(csv(), tableLangues({"Devis;Quote", "Facture;Invoice"})));
  modFiles::RempliLangue(2);
  // The second call meets the same unreadable workbook but must add no message. It loads language
  // 1, which is why text 2 ends up as "Facture".
  modFiles::RempliLangue(1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("Language.xls")) << messages[0].toStdString();
  // A failed conversion leaves the workbook under its own name; only a successful one renames it.
  EXPECT_TRUE(QFileInfo::exists(donnees + "/Language.xls"));
  EXPECT_FALSE(QFileInfo::exists(donnees + "/Language_old.xls"));
  EXPECT_EQ(modFiles::TextesDoc[2], QString("Facture"));
}

}  // namespace
