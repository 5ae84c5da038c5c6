// The client, article and reference records on fixture tables (Windows-1252, CR LF, "§_", "oe"),
// and the table editor's rows without a window: loading every record, edits and their marks, new
// and deleted rows, the sort, the duplicate key refusal, and the merge of the rows into the
// table on a save, checked on the files written.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/fiches.h"
#include "document/gestion_modele.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using gestion::ModeleGestion;

class Fiches : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testenv::copyFixture("gestion", dir.path()));
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    Module1::bChargement = false;
  }
  void TearDown() override { Module1::FichierLangue.clear(); }
  QString fichier(const char* nom) const { return dir.file(QString::fromLatin1(nom)); }
  QByteArray fixture(const char* nom) const {
    return testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/gestion/") + QLatin1String(nom));
  }
  // Loads the table of Kind into a model of Table.
  ModeleGestion charge(const char* nom, int kind, int table) {
    EXPECT_TRUE(modCSV::LoadCSV(fichier(nom), kind));
    ModeleGestion m;
    if (kind == 2) m.Charge(table, Module1::TabClients, Module1::NbClients);
    else m.Charge(table, Module1::TabArticles, Module1::NbArticles);
    return m;
  }
  // Saves the model into the in-memory table of Kind and its file, as the editor does.
  bool enregistre(ModeleGestion& m, const char* nom, int kind) {
    QStringList& tab = kind == 2 ? Module1::TabClients : Module1::TabArticles;
    int& nb = kind == 2 ? Module1::NbClients : Module1::NbArticles;
    std::vector<int> fiches;
    QStringList t = m.Fusion(tab, nb, fiches);
    if (!modCSV::SaveCSV(t, fichier(nom), kind)) return false;
    tab = t;
    nb = static_cast<int>(t.size() - 1);
    m.Enregistre(fiches);
    return true;
  }
  testenv::TempDir dir;
};

// Each record kind read field by field, joined back into the very row, and the table written
// back byte for byte.
TEST_F(Fiches, RecordsReadAndWrittenByteForByte) {
  ASSERT_TRUE(modCSV::LoadCSV(fichier("Clients.csv"), 2));
  ASSERT_EQ(Module1::NbClients, 5);
  const auto dupont = fiches::FicheClient::Lit(Module1::TabClients.at(1));
  EXPECT_EQ(dupont.Numero, "1");
  EXPECT_EQ(dupont.Ville, "1000 Lausanne");
  EXPECT_EQ(dupont.Pays, "Suisse");
  EXPECT_EQ(dupont.Civilite, "");
  EXPECT_EQ(dupont.Ligne(), Module1::TabClients.at(1));  // ten fields, ends with ";"
  const auto martin = fiches::FicheClient::Lit(Module1::TabClients.at(2));
  EXPECT_EQ(martin.Complement, "Madame");
  EXPECT_EQ(martin.Civilite, "X");
  EXPECT_EQ(martin.Ligne(), Module1::TabClients.at(2));
  // "œ" was stored as "oe" and stays so; a short record reads "" for its missing fields.
  EXPECT_EQ(fiches::FicheClient::Lit(Module1::TabClients.at(4)).Nom, "Boeuf & Coeur");
  const auto court = fiches::FicheClient::Lit(Module1::TabClients.at(5));
  EXPECT_EQ(court.Nom, "Court");
  EXPECT_EQ(court.Pays, "");
  EXPECT_TRUE(modCSV::SaveCSV(Module1::TabClients, fichier("Clients.csv"), 2));
  EXPECT_EQ(testenv::readAll(fichier("Clients.csv")), fixture("Clients.csv"));

  ASSERT_TRUE(modCSV::LoadCSV(fichier("Articles.csv"), 1));
  const auto vis = fiches::FicheArticle::Lit(Module1::TabArticles.at(1));
  EXPECT_EQ(vis.Designation, "Vis\r\ninox 4 mm");  // "§_" is a line break in memory
  EXPECT_EQ(vis.PrixVente, "12,50");
  EXPECT_EQ(vis.CodeTVA, "1");
  EXPECT_EQ(vis.PrixAchat, "8.2");
  EXPECT_EQ(vis.Stock, "100");
  EXPECT_EQ(vis.Unite, "x 24");
  EXPECT_EQ(vis.Ligne(), Module1::TabArticles.at(1));
  EXPECT_EQ(fiches::FicheArticle::Lit(Module1::TabArticles.at(4)).Designation, "Après €");
  EXPECT_TRUE(modCSV::SaveCSV(Module1::TabArticles, fichier("Articles.csv"), 1));
  EXPECT_EQ(testenv::readAll(fichier("Articles.csv")), fixture("Articles.csv"));

  ASSERT_TRUE(modCSV::LoadCSV(fichier("References.csv"), 9));
  const auto ref = fiches::LigneReference::Lit(Module1::TabReferences.at(1));
  EXPECT_EQ(ref.IdClient, "1");
  EXPECT_EQ(ref.Ref3, "Ligne 1\r\nLigne 2");
  EXPECT_EQ(ref.Ligne(), Module1::TabReferences.at(1));
  EXPECT_TRUE(modCSV::SaveCSV(Module1::TabReferences, fichier("References.csv"), 9));
  EXPECT_EQ(testenv::readAll(fichier("References.csv")), fixture("References.csv"));
}

// The cells of a row are its record's fields up to the table's count, each up to the next ";",
// whatever the record's shape; an edit of one cell keeps the others, and the row written back is
// the edited record.
TEST(ModeleGestion, CellsAreTheFieldsOfEachRecordBeforeAndAfterAnEdit) {
  const struct {
    const char* ligne;
    std::vector<const char*> cellules;  // the 8 article fields
  } cas[] = {
      {"", {"", "", "", "", "", "", "", ""}},
      {"A1", {"A1", "", "", "", "", "", "", ""}},
      {"A1;Vis", {"A1", "Vis", "", "", "", "", "", ""}},
      {"A1;;;;;;;", {"A1", "", "", "", "", "", "", ""}},
      {"A1;a\r\nb;2;1;;8.2;100;x 24", {"A1", "a\r\nb", "2", "1", "", "8.2", "100", "x 24"}},
      {"1;2;3;4;5;6;7;8;9;10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {";;;;;;;;", {"", "", "", "", "", "", "", ""}},
  };
  QStringList tab = {QString()};
  for (const auto& c : cas) tab << QString::fromUtf8(c.ligne);
  ModeleGestion m;
  m.Charge(gestion::TableArticles, tab, static_cast<int>(tab.size() - 1));
  ASSERT_EQ(m.NbRangees(), static_cast<int>(std::size(cas)));
  for (int r = 0; r < m.NbRangees(); ++r) {
    SCOPED_TRACE(cas[r].ligne);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(m.Cellule(r, c), QString::fromUtf8(cas[r].cellules[c])) << c;
    EXPECT_EQ(m.Cellule(r, 8), "");
    EXPECT_EQ(m.Cellule(r, gestion::ColMarque), "");
    EXPECT_FALSE(m.Marquee(r));
    EXPECT_THROW(m.Cellule(r, gestion::NbColonnes), std::out_of_range);
  }
  EXPECT_TRUE(m.Ecrit(5, 2, "20"));
  EXPECT_TRUE(m.Marquee(5));
  EXPECT_EQ(m.LigneDe(5), "1;2;20;4;5;6;7;8");
  EXPECT_EQ(m.Cellule(5, 7), "8");
  EXPECT_EQ(m.LigneDe(4), "A1;a\r\nb;2;1;;8.2;100;x 24");
  std::vector<int> fiches;
  const QStringList apres = m.Fusion(tab, static_cast<int>(tab.size() - 1), fiches);
  EXPECT_EQ(apres.at(6), "1;2;20;4;5;6;7;8");
  EXPECT_EQ(apres.at(7), ";;;;;;;;");  // an unedited record stays as it is
  m.Enregistre(fiches);
  EXPECT_FALSE(m.Marquee(5));
  EXPECT_EQ(m.Cellule(5, 2), "20");
}

// Every record becomes a row, also the empty one and those after it; an edit replaces only its
// own record, and the other rows of the file stay byte for byte.
TEST_F(Fiches, EmptyRecordIsARowOfItsOwn) {
  ModeleGestion m = charge("Clients.csv", 2, gestion::TableClients);
  ASSERT_EQ(m.NbRangees(), 5);
  EXPECT_EQ(m.Cellule(2, 0), "");
  EXPECT_EQ(m.Cellule(3, 0), "C3");
  EXPECT_EQ(m.Cellule(4, 1), "Court");
  EXPECT_FALSE(m.Modifie());

  EXPECT_FALSE(m.Ecrit(4, 1, "Court"));  // unchanged: no mark
  EXPECT_FALSE(m.Marquee(4));
  EXPECT_TRUE(m.Ecrit(4, 1, "Court & Fils"));
  EXPECT_TRUE(m.Marquee(4));
  EXPECT_TRUE(m.Modifie());
  ASSERT_TRUE(enregistre(m, "Clients.csv", 2));
  QByteArray attendu = fixture("Clients.csv");
  attendu.replace("12;Court\r\n", "12;Court & Fils;;;;;;;;\r\n");
  EXPECT_EQ(testenv::readAll(fichier("Clients.csv")), attendu);
  EXPECT_FALSE(m.Modifie());
  EXPECT_FALSE(m.Marquee(4));

  // The empty record edited becomes a record in its own place.
  EXPECT_TRUE(m.Ecrit(2, 0, "7"));
  ASSERT_TRUE(enregistre(m, "Clients.csv", 2));
  attendu.replace("\r\n\r\nC3;", "\r\n7;;;;;;;;;\r\nC3;");
  EXPECT_EQ(testenv::readAll(fichier("Clients.csv")), attendu);
}

// A typed description on two lines is stored with "§_" and comes back on two lines; "œ" comes
// back as "oe". The table in memory after the save is the file as it reads back.
TEST_F(Fiches, TypedTextThroughSaveAndLoad) {
  ModeleGestion m = charge("Articles.csv", 1, gestion::TableArticles);
  m.Ecrit(1, 1, fiches::NettoieChamp(QStringLiteral("Bœuf\nhaché"), true));
  m.Ecrit(2, 1, QStringLiteral("Ελ §_ x"));  // no Windows-1252 form; a typed "§_"
  ASSERT_TRUE(enregistre(m, "Articles.csv", 1));
  const QStringList enregistree = Module1::TabArticles;
  ASSERT_TRUE(modCSV::LoadCSV(fichier("Articles.csv"), 1));
  EXPECT_EQ(enregistree, Module1::TabArticles);
  EXPECT_EQ(Module1::TabArticles.at(3), ";?? \r\n x;;;;;;");
  EXPECT_TRUE(testenv::readAll(fichier("Articles.csv")).contains("A2;Boeuf\xA7_hach\xE9;3.5;0;;;;kg\r\n"));
  ModeleGestion relu = charge("Articles.csv", 1, gestion::TableArticles);
  EXPECT_EQ(relu.Cellule(1, 1), "Boeuf\r\nhaché");
}

// After a sort, rows still stand for their records: the file keeps its order, the edited row
// replaces its own record; new, deleted and edited rows merge in one save.
TEST_F(Fiches, SortDeleteNewAndSaveKeepEachRecord) {
  ModeleGestion m = charge("Articles.csv", 1, gestion::TableArticles);
  m.Trie(1, 2);  // descending on the description: "Vis…", "Boeuf…", "Après €", ""
  ASSERT_EQ(m.Cellule(0, 0), "A1");
  ASSERT_EQ(m.Cellule(2, 0), "A3");
  m.Ecrit(2, 2, "9,90");
  m.Supprime(1);  // A2
  ASSERT_TRUE(m.Nouveau());
  m.Ecrit(m.NbRangees() - 1, 0, "A4");
  ASSERT_TRUE(m.Nouveau());  // never edited: not written
  ASSERT_TRUE(m.Nouveau());
  m.Supprime(m.NbRangees() - 1);  // added and deleted before a save: nothing to remove
  ASSERT_TRUE(enregistre(m, "Articles.csv", 1));
  const QByteArray a = fixture("Articles.csv");
  QByteArray attendu = a.left(a.indexOf("A1;"));
  attendu += "A1;Vis\xA7_inox 4 mm;12,50;1;;8.2;100;x 24\r\n"
             "\r\n"
             "A3;Apr\xE8s \x80;9,90;;;;;\r\n"
             "A4;;;;;;;\r\n";
  EXPECT_EQ(testenv::readAll(fichier("Articles.csv")), attendu);
  EXPECT_EQ(Module1::NbArticles, 4);
  // The rows now stand for the records saved: a second edit replaces A4 in place.
  const int rA4 = m.NbRangees() - 2;
  ASSERT_EQ(m.Cellule(rA4, 0), "A4");
  EXPECT_EQ(m.rangee(rA4).fiche, 4);
  EXPECT_EQ(m.rangee(m.NbRangees() - 1).fiche, 0);
  m.Ecrit(rA4, 7, "pce");
  ASSERT_TRUE(enregistre(m, "Articles.csv", 1));
  EXPECT_TRUE(testenv::readAll(fichier("Articles.csv")).endsWith("A3;Apr\xE8s \x80;9,90;;;;;\r\nA4;;;;;;;pce\r\n"));
}

// The only data row deleted is hidden, emptied and stands for nothing; the save leaves a table
// of no record.
TEST_F(Fiches, DeletingTheOnlyRowLeavesAnEmptyTable) {
  testenv::writeAll(fichier("Seul.csv"), "Ref\r\nZ1;Seul\r\n");
  ModeleGestion m = charge("Seul.csv", 1, gestion::TableArticles);
  ASSERT_EQ(m.NbRangees(), 1);
  m.Supprime(0);
  ASSERT_EQ(m.NbRangees(), 1);
  EXPECT_TRUE(m.rangee(0).masquee);
  EXPECT_EQ(m.Cellule(0, 0), "");
  EXPECT_TRUE(m.Modifie());
  ASSERT_TRUE(enregistre(m, "Seul.csv", 1));
  EXPECT_EQ(testenv::readAll(fichier("Seul.csv")),
            "R\xE9" "f\xE9rence;D\xE9signation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unit\xE9\r\n");
  EXPECT_EQ(Module1::NbArticles, 0);
}

TEST(ModeleGestion, DuplicateKeys) {
  const struct {
    QStringList cles;
    std::optional<int> doublon;
  } cas[] = {
      {{"12", "5", "12"}, 2},
      {{"", "", "3"}, std::nullopt},     // empty keys may repeat
      {{"a", "A"}, std::nullopt},        // case counts
      {{"12 ", "12"}, std::nullopt},     // blanks count
      {{"1", "2", "2", "1"}, 2},         // the first row that repeats an earlier key
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cles.join('|').toStdString());
    QStringList tab{QString()};
    tab += c.cles;
    ModeleGestion m;
    m.Charge(gestion::TableClients, tab, static_cast<int>(c.cles.size()));
    EXPECT_EQ(m.Doublon(), c.doublon);
  }
}

TEST(ModeleGestion, SortOrderAndRule) {
  QStringList tab{QString(), "x;b", "y;10", "z;A", "w;9,5", "v;", "u;a"};
  ModeleGestion m;
  m.Charge(gestion::TableArticles, tab, 6);
  // A click on the same title twice: ascending, then descending; another column: ascending.
  EXPECT_EQ(m.OrdreClic(1), 1);
  m.Trie(1, m.OrdreClic(1));
  auto colonne = [&m](int c) {
    QStringList l;
    for (int r = 0; r < m.NbRangees(); ++r) l << m.Cellule(r, c);
    return l.join('|');
  };
  // Numbers first and as numbers, then texts without regard to case, equal ones in their order.
  EXPECT_EQ(colonne(1), "9,5|10||A|a|b");
  EXPECT_EQ(m.OrdreClic(1), 2);
  m.Trie(1, m.OrdreClic(1));
  EXPECT_EQ(colonne(1), "b|A|a||10|9,5");
  EXPECT_EQ(colonne(0), "x|z|u|v|y|w");
  EXPECT_EQ(m.OrdreClic(0), 1);
  EXPECT_EQ(m.OrdreClic(1), 1);  // descending last: ascending again
  // Each row still stands for its record.
  EXPECT_EQ(m.rangee(0).fiche, 1);
  EXPECT_EQ(m.rangee(4).fiche, 2);
}

TEST(ModeleGestion, NewRowLimit) {
  QStringList tab{QString()};
  for (int i = 1; i <= 9997; ++i) tab << QString::number(i);
  ModeleGestion m;
  m.Charge(gestion::TableClients, tab, 9997);
  EXPECT_TRUE(m.Nouveau());  // 9998 records + the title row = 9999 rows
  EXPECT_TRUE(m.Nouveau());  // 9999 records
  EXPECT_FALSE(m.Nouveau());
  EXPECT_EQ(m.NbRangees(), 9999);
  EXPECT_FALSE(m.Marquee(9998));
  EXPECT_FALSE(m.Modifie());
}

TEST(Champs, TypedFieldRules) {
  const struct {
    const char* tape;
    bool multi;
    const char* garde;
  } cas[] = {
      {"Ligne 1\nLigne 2", true, "Ligne 1\r\nLigne 2"},
      {"a\r\nb\rc", true, "a\r\nb\r\nc"},
      {"Ligne 1\r\nLigne 2", false, "Ligne 1Ligne 2"},
      {"tab\there", false, "tabhere"},
      {"Prix 12 €", false, "Prix 12 €"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape);
    EXPECT_EQ(fiches::NettoieChamp(QString::fromUtf8(c.tape), c.multi), QString::fromUtf8(c.garde));
  }
  EXPECT_TRUE(fiches::ContientSeparateur("a;b"));
  EXPECT_FALSE(fiches::ContientSeparateur("a,b"));
  EXPECT_TRUE(gestion::ColonneMultiLigne(gestion::TableArticles, 1));
  EXPECT_FALSE(gestion::ColonneMultiLigne(gestion::TableClients, 1));
}

// A picture is the file named exactly by the reference with a picture extension (any case), the
// first of bmp, jpg, jpeg, gif, ico; references that could leave the folder or match other files
// find none.
TEST(ImagesArticles, FoundOnlyByExactName) {
  testenv::TempDir d;
  for (const char* f : {"A1.gif", "A1.JPG", "a1.bmp", "A1x.bmp", "A1.bmp.txt", "A1.png", "B.ico",
                        "[x].gif", "x.jpeg"})
    testenv::writeAll(d.file(f), "img");
  EXPECT_EQ(fiches::ImageArticle(d.path(), "A1"), d.file("A1.JPG"));
  EXPECT_EQ(fiches::ImageArticle(d.path(), "a1"), d.file("a1.bmp"));
  EXPECT_EQ(fiches::ImageArticle(d.path(), "B"), d.file("B.ico"));
  EXPECT_EQ(fiches::ImageArticle(d.path(), "A"), "");
  for (const char* ref : {"", "*", "A?", "[x]", "../x", "sub/x", "sub\\x", "..", "a:b", " A1",
                          "A1 ", "x\x01"}) {
    SCOPED_TRACE(ref);
    EXPECT_FALSE(fiches::ReferenceImageValide(QString::fromLatin1(ref)));
    EXPECT_EQ(fiches::ImageArticle(d.path(), QString::fromLatin1(ref)), "");
  }
  // The copy of a chosen picture: the reference and the chosen file's own extension.
  EXPECT_EQ(fiches::CibleImage("/d/Images", "A1", "/home/u/mes.photos/vis.jpeg"),
            "/d/Images/A1.jpeg");
  EXPECT_EQ(fiches::CibleImage("/d/Images", "A1", "/home/u/vis.PNG"), "");
  EXPECT_EQ(fiches::CibleImage("/d/Images", "A1", "/home/u.x/vis"), "");
  EXPECT_EQ(fiches::CibleImage("/d/Images", "../A1", "/home/u/vis.bmp"), "");
}

}  // namespace
