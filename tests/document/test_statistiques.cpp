// Sales statistics without windows, on the fixture data folder tests/fixtures/stats: paid invoices
// of 2022 to 2024 (a client and an article holding ";", a price that is no number, a date written
// with ".", a document without date, lines after an empty description) and files that must not be
// read (2013, 2026, an unpaid invoice, a quote). Today is 15 March 2024, French settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/statistiques.h"
#include "document/vur.h"
#include "platform/cp1252.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace st = statistiques;
namespace rg = platform::regional;

using Lignes = std::vector<st::LigneResultat>;

QDate J(int d, int m, int y) { return QDate(y, m, d); }

class Statistiques : public ::testing::Test {
 protected:
  void SetUp() override {
    rg::setProfile(rg::french());
    rg::setToday(J(15, 3, 2024));
    ASSERT_TRUE(testenv::copyFixture("stats", dossier()));
    Module1::DataPath = dossier();
    Module1::TablesPath = dossier() + "/Data";
  }
  void TearDown() override { Module1::DataPath.clear(); }
  // The data folder sits below a folder named after a year: the year folders of the statistics
  // are built from their parts, never by replacing a year in the path.
  QString dossier() const { return tmp.path() + "/2023/Brix"; }
  st::Magasin charge() { return st::LoadStat(rg::today(), 1); }
  Lignes groupe(int g, const QDate& debut, const QDate& fin, const QString& client = {}) {
    const st::Magasin m = charge();
    st::Filtres f;
    f.groupe = g;
    f.dMin = debut;
    f.dMax = fin;
    f.client = client;
    return st::Selection(m, st::ListesStat(m), f).flexResult;
  }
  testenv::TempDir tmp;
};

TEST_F(Statistiques, RecordsOfThePaidInvoicesOfTwelveYears) {
  const st::Magasin m = charge();
  struct Attendu {
    const char* date;
    const char* art;
    double quant, montant;
    const char* client;
    const char* vendeur;
  };
  const Attendu attendus[] = {
      {"10/01/2022", "A1", 2, 20, "Martin", "Paul"},
      {"10/01/2022", "B2", 6, 29.7, "Martin", "Paul"},  // 2x3 at 5,5, less its 10 %
      {"10/01/2022", "", 0, 0, "Martin", "Paul"},     // empty line "§"
      {"20/05/2022", "A1", 1, 0, "Dupont;Fils", "Marie"},  // price "abc"
      {"20/05/2022", "A1", 3, 30, "Dupont;Fils", "Marie"},
      {"15/11/2023", "A1", 1, 100, "Martin", "Marie"},
      {"", "A1", 1, 7, "Sans date", "Paul"},
      {"02/02/2024", "B2", 4, 10, "Durand", "Paul"},
      {"02/02/2024", "B2", 0, 0, "Durand", "Paul"},  // no quantity
      {"02/02/2024", "C;3", 1, 3, "Durand", "Paul"},
      {"14/03/2024", "A1", 1, 1234.5, "Martin", "Paul"},  // the lines after an empty Descr1 are not read
  };
  ASSERT_EQ(m.NbStat(), static_cast<int>(std::size(attendus)));
  for (size_t i = 0; i < std::size(attendus); ++i) {
    SCOPED_TRACE(i);
    const st::LigneStat& r = m.TabStat[i];
    EXPECT_EQ(r.Date, attendus[i].date);
    EXPECT_EQ(r.Art, attendus[i].art);
    EXPECT_DOUBLE_EQ(r.Quant, attendus[i].quant);
    EXPECT_DOUBLE_EQ(r.Montant, attendus[i].montant);
    EXPECT_EQ(r.Client, attendus[i].client);
    EXPECT_EQ(r.Vendeur, attendus[i].vendeur);
    EXPECT_EQ(r.jour.isValid(), !r.Date.isEmpty());
  }
  EXPECT_TRUE(m.illisibles.isEmpty());
}

TEST_F(Statistiques, TwelveYearsFollowToday) {
  // On 1 June 2033 the years 2023 to 2034 are read: 2022 drops out, 2023, 2024 and 2026 count.
  const st::Magasin m = st::LoadStat(J(1, 6, 2033), 1);
  ASSERT_EQ(m.NbStat(), 7);
  EXPECT_EQ(m.TabStat.back().Client, "Futur");
  EXPECT_EQ(m.TabStat.front().Date, "15/11/2023");
  // Two years ahead is not read: on 15 March 2011 the folders 2001 to 2012 hold nothing (2013 has
  // one paid invoice).
  EXPECT_EQ(st::LoadStat(J(15, 3, 2011), 1).NbStat(), 0);
  EXPECT_EQ(st::LoadStat(J(15, 3, 2012), 1).NbStat(), 1);
  // The amount is rounded to the decimals of the currency settings: no decimals.
  const st::Magasin entier = charge();
  EXPECT_DOUBLE_EQ(st::LoadStat(rg::today(), 0).TabStat.back().Montant, 1235);
  EXPECT_DOUBLE_EQ(entier.TabStat.back().Montant, 1234.5);
}

TEST_F(Statistiques, UnreadableFileIsNamedOnceAndSkipped) {
  // A link to nothing, and a file larger than any document the program reads.
  const QString perdu = dossier() + "/2023/Factures/Payées/F-2023-9_20231231.vur";
  ASSERT_TRUE(QFile::link(dossier() + "/absent.vur", perdu));
  const QString gros = dossier() + "/2024/Factures/Payées/F-2024-8_20240301.vur";
  QByteArray octets = testenv::readAll(dossier() + "/2024/Factures/Payées/F-2024-2_20240314.vur");
  octets.append(QByteArray(vur::TailleMax, ' '));
  ASSERT_TRUE(testenv::writeAll(gros, octets));
  const st::Magasin m = charge();
  EXPECT_EQ(m.illisibles, (QStringList{perdu, gros}));
  EXPECT_EQ(m.NbStat(), 11);
}

TEST_F(Statistiques, ParallelReadGivesTheSerialStore) {
  // The same files read one by one, in order, give the same records in the same order.
  QStringList fichiers;
  for (const char* y : {"2022", "2023", "2024"})
    for (const QString& n : QDir(dossier() + "/" + y + "/Factures/Payées").entryList(QDir::Files, QDir::Name))
      fichiers << dossier() + "/" + y + "/Factures/Payées/" + n;
  std::vector<st::LigneStat> serie;
  for (const QString& f : fichiers) st::RecordsDocument(testenv::readAll(f), 1, serie);
  const st::Magasin m = st::LitFichiers(fichiers, 1);
  ASSERT_EQ(m.TabStat.size(), serie.size());
  for (size_t i = 0; i < serie.size(); ++i) {
    EXPECT_EQ(m.TabStat[i].Date, serie[i].Date);
    EXPECT_EQ(m.TabStat[i].Art, serie[i].Art);
    EXPECT_EQ(m.TabStat[i].Montant, serie[i].Montant);
  }
}

TEST(StatistiquesOutils, DocumentKeysReadAsTheSettingsReadGivesThem) {
  rg::setProfile(rg::french());
  // Names case-blind, the first of two keys and the first of two sections, blanks and one pair
  // of quotes stripped, ";&;" a line break, a "Descr01" that is not line 1, a price with blanks.
  const QByteArray octets =
      "[client]\r\ninfo0 = \"Dupont;&;Fils\" \r\nInfo0=Autre\r\n"
      "[FACTURE]\r\nDATE=01.02.2024\r\nVendeur=Paul\r\n; Descr2=commentaire\r\n"
      "descr0=Vis\r\nQuant0=2\r\nUnit0=1 000,5\r\nArt0=A1\r\nArt0=B2\r\n"
      "Descr01=Faux\r\nDescr1=Écrou\nQuant1=3x2\rUnit1=2\r\n"
      "[Facture]\r\nDescr2=Jamais lue\r\nVendeur=Autre\r\n";
  std::vector<st::LigneStat> r;
  st::RecordsDocument(platform::cp1252::encode(QString::fromUtf8(octets)), 1, r);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Client, "Dupont\r\nFils");
  EXPECT_EQ(r[0].Vendeur, "Paul");
  EXPECT_EQ(r[0].Date, "01/02/2024");
  EXPECT_EQ(r[0].jour, J(1, 2, 2024));
  EXPECT_EQ(r[0].Art, "A1");
  EXPECT_DOUBLE_EQ(r[0].Montant, 2001);
  EXPECT_DOUBLE_EQ(r[1].Quant, 6);
  EXPECT_DOUBLE_EQ(r[1].Montant, 12);
}

TEST(StatistiquesOutils, ExtraitSansDoublonTrimestre) {
  EXPECT_EQ(st::Extrait(2, "a;b;c"), "b");
  EXPECT_EQ(st::Extrait(3, "a;b;"), "");
  EXPECT_EQ(st::Extrait(7, "1;2;3;4;5;6"), "");
  EXPECT_EQ(st::Extrait(1, ""), "");
  EXPECT_EQ(st::Extrait(1, "seul"), "seul");
  EXPECT_EQ(st::ListeSansDoublon({"A", "B", "A", "C", "B"}), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(st::ListeSansDoublon({"A", "a", ""}), (QStringList{"A", "a", ""}));
  EXPECT_TRUE(st::ListeSansDoublon({}).isEmpty());
  const int mois[][2] = {{1, 1}, {3, 1}, {4, 2}, {9, 3}, {10, 4}, {12, 4}, {13, 0}, {0, 0}};
  for (const auto& m : mois) EXPECT_EQ(st::QuelTrimestre(m[0]), m[1]) << m[0];
}

TEST_F(Statistiques, ListsKeepTheLastOccurrenceOrder) {
  const st::Listes l = st::ListesStat(charge());
  EXPECT_EQ(l.clients, (QStringList{"Dupont;Fils", "Sans date", "Durand", "Martin"}));
  EXPECT_EQ(l.vendeurs, (QStringList{"Marie", "Paul"}));
  EXPECT_EQ(l.articles, (QStringList{"", "B2", "C;3", "A1"}));
  const QStringList table{"Numéro;Description", "A1;Vis inox;2", "a1;autre", "A1;doublon"};
  EXPECT_EQ(st::NomArticle("A1", table, 3), "Vis inox");
  EXPECT_EQ(st::NomArticle("C;3", table, 3), "");
  EXPECT_EQ(st::NomArticle("A1", table, 0), "");
}

// What an invoice sold: its lines less their discounts (none while the discount column is hidden,
// which erases them on the screen), and its credit note as a record of minus its amount excl. VAT,
// dated by the credit note.
TEST(StatistiquesOutils, DiscountsAndCreditNotesAreTakenOff) {
  rg::setProfile(rg::french());
  const struct {
    const char* nom;
    const char* cles;
    std::vector<std::pair<const char*, double>> records;  // date, amount
  } cas[] = {
      {"discount", "ColRab=0\r\nDescr0=Vis\r\nUnit0=100\r\nRab0=10%\r\nQuant0=2\r\n",
       {{"10/01/2024", 180}}},
      {"hidden discount column", "ColRab=1\r\nDescr0=Vis\r\nUnit0=100\r\nRab0=10%\r\nQuant0=2\r\n",
       {{"10/01/2024", 200}}},
      {"discount no number", "Descr0=Vis\r\nUnit0=100\r\nRab0=abc%\r\nQuant0=2\r\n",
       {{"10/01/2024", 200}}},
      {"credit note", "Descr0=Vis\r\nUnit0=100\r\nQuant0=1\r\n[Avoir]\r\nav0=4\r\nav1=24\r\n"
                      "av2=20/02/2024\r\nav3=20\r\nav4=Geste\r\n",
       {{"10/01/2024", 100}, {"20/02/2024", -20}}},
      {"credit note without amount excl. VAT nor date",
       "Descr0=Vis\r\nUnit0=100\r\nQuant0=1\r\n[Avoir]\r\nav0=4\r\nav1=24\r\nav2=\r\nav3=\r\n",
       {{"10/01/2024", 100}, {"10/01/2024", -20}}},
      {"no credit note", "Descr0=Vis\r\nUnit0=100\r\nQuant0=1\r\n[Avoir]\r\nav1=\r\nav3=20\r\n",
       {{"10/01/2024", 100}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      std::vector<st::LigneStat> r;
      st::RecordsDocument(QByteArray("[Client]\r\nInfo0=Durand\r\n[Facture]\r\nDate=10/01/2024\r\n") +
                              c.cles,
                          1, r);
      ASSERT_EQ(r.size(), c.records.size());
      for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Date, c.records[i].first);
        EXPECT_DOUBLE_EQ(r[i].Montant, c.records[i].second);
        EXPECT_EQ(r[i].Client, "Durand");
      }
    }();
  }
}

TEST_F(Statistiques, ChronologicalGroupingsRunFromTheEarliestToTheLatestAdmittedRecord) {
  const QDate tout0 = J(1, 1, 1900), tout1 = J(1, 1, 2100);
  const struct {
    int groupe;
    QDate debut, fin;
    Lignes lignes;
  } cas[] = {
      // The default period of 15 March 2024, by month: empty months between the records.
      {st::ParMois, J(1, 1, 2023), J(31, 12, 2024),
       {{"11/2023", "1", "100"}, {"12/2023", "0", "0"}, {"01/2024", "0", "0"},
        {"02/2024", "5", "13"}, {"03/2024", "1", "1234,5"}}},
      {st::ParTrimestre, tout0, tout1,
       {{"1 Trim 2022", "8", "49,7"}, {"2 Trim 2022", "4", "30"}, {"3 Trim 2022", "0", "0"},
        {"4 Trim 2022", "0", "0"}, {"1 Trim 2023", "0", "0"}, {"2 Trim 2023", "0", "0"},
        {"3 Trim 2023", "0", "0"}, {"4 Trim 2023", "1", "100"}, {"1 Trim 2024", "6", "1247,5"}}},
      {st::ParAnnee, tout0, tout1,
       {{"2022", "12", "79,7"}, {"2023", "1", "100"}, {"2024", "6", "1247,5"}}},
      // Both ends of the period are admitted, the day after is not.
      {st::ParAnnee, J(20, 5, 2022), J(2, 2, 2024), {{"2022", "4", "30"}, {"2023", "1", "100"}, {"2024", "5", "13"}}},
      {st::ParMois, J(21, 5, 2022), J(14, 11, 2023), {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.groupe);
    EXPECT_EQ(groupe(c.groupe, c.debut, c.fin), c.lignes);
  }
}

TEST_F(Statistiques, ListGroupingsFollowTheListsAndDropEmptyKeys) {
  const QDate tout0 = J(1, 1, 1900), tout1 = J(1, 1, 2100);
  // "Sans date" has no dated record and the empty article sums to 0: neither gets a row.
  EXPECT_EQ(groupe(st::ParClient, tout0, tout1),
            (Lignes{{"Dupont;Fils", "4", "30"}, {"Durand", "5", "13"}, {"Martin", "10", "1384,2"}}));
  EXPECT_EQ(groupe(st::ParVendeur, tout0, tout1),
            (Lignes{{"Marie", "5", "130"}, {"Paul", "14", "1297,2"}}));
  EXPECT_EQ(groupe(st::ParArticle, tout0, tout1),
            (Lignes{{"B2", "10", "39,7"}, {"C;3", "1", "3"}, {"A1", "8", "1384,5"}}));
  // A client holding ";" filters as itself; the months run over that client's records only.
  EXPECT_EQ(groupe(st::ParMois, tout0, tout1, "Dupont;Fils"), (Lignes{{"05/2022", "4", "30"}}));
  EXPECT_EQ(groupe(st::ParMois, tout0, tout1, "Dupont"), Lignes{});
}

// Free lines (no article number) and credit notes are rows of their own by article, named for
// what they are, never one unnamed row of both; a key whose sums are below 0 keeps its row, so
// that every grouping of a period gives the same totals.
TEST(StatistiquesOutils, FreeLinesAndCreditNotesHaveRowsOfTheirOwn) {
  rg::setProfile(rg::french());
  st::Magasin m;
  // Durand: an article, two free lines (5,5 for 137,50) and a credit note of 100 excl. VAT
  // dated in February; Martin: an article in February.
  st::RecordsDocument("[Client]\r\nInfo0=Durand\r\n[Facture]\r\nDate=10/01/2024\r\nVendeur=Paul\r\n"
                      "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=2\r\n"
                      "Art1=\r\nDescr1=Pose\r\nUnit1=25\r\nQuant1=5\r\n"
                      "Art2=\r\nDescr2=Port\r\nUnit2=25\r\nQuant2=0,5\r\n"
                      "[Avoir]\r\nav0=20\r\nav1=120\r\nav2=20/02/2024\r\nav3=100\r\nav4=Geste\r\n",
                      1, m.TabStat);
  st::RecordsDocument("[Client]\r\nInfo0=Martin\r\n[Facture]\r\nDate=12/02/2024\r\nVendeur=Marie\r\n"
                      "Art0=B2\r\nDescr0=Ecrou\r\nUnit0=30\r\nQuant0=1\r\n",
                      1, m.TabStat);
  const st::Listes l = st::ListesStat(m);
  // The credit note adds no article number to the list.
  EXPECT_EQ(l.articles, (QStringList{"A1", "", "B2"}));
  const struct {
    const char* nom;
    int groupe;
    QDate debut, fin;
    Lignes lignes;
  } cas[] = {
      {"by article", st::ParArticle, J(1, 1, 2024), J(31, 12, 2024),
       {{"A1", "2", "20"}, {"Lignes libres", "5,5", "137,5"}, {"B2", "1", "30"}, {"Avoirs", "0", "-100"}}},
      {"by month", st::ParMois, J(1, 1, 2024), J(31, 12, 2024),
       {{"01/2024", "7,5", "157,5"}, {"02/2024", "1", "-70"}}},
      {"by client", st::ParClient, J(1, 1, 2024), J(31, 12, 2024),
       {{"Durand", "7,5", "57,5"}, {"Martin", "1", "30"}}},
      // February alone: Durand's credit note leaves him less than nothing, still a row.
      {"by client in February", st::ParClient, J(1, 2, 2024), J(29, 2, 2024),
       {{"Durand", "0", "-100"}, {"Martin", "1", "30"}}},
      {"by salesperson in February", st::ParVendeur, J(1, 2, 2024), J(29, 2, 2024),
       {{"Paul", "0", "-100"}, {"Marie", "1", "30"}}},
      {"by article in February", st::ParArticle, J(1, 2, 2024), J(29, 2, 2024),
       {{"B2", "1", "30"}, {"Avoirs", "0", "-100"}}},
      {"by article in January", st::ParArticle, J(1, 1, 2024), J(31, 1, 2024),
       {{"A1", "2", "20"}, {"Lignes libres", "5,5", "137,5"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    st::Filtres f;
    f.groupe = c.groupe;
    f.dMin = c.debut;
    f.dMax = c.fin;
    EXPECT_EQ(st::Selection(m, l, f).flexResult, c.lignes);
  }
  // An article filter admits no credit note.
  st::Filtres f{st::ParMois, J(1, 1, 2024), J(31, 12, 2024), {}, {}, "A1"};
  EXPECT_EQ(st::Selection(m, l, f).flexResult, (Lignes{{"01/2024", "2", "20"}}));
}

TEST_F(Statistiques, FiltersBoundsAndTotals) {
  const st::Magasin m = charge();
  const st::Listes l = st::ListesStat(m);
  st::Filtres f{st::ParMois, J(1, 1, 2022), J(31, 12, 2024), {}, "Paul", "A1"};
  st::Resultat r = st::Selection(m, l, f);
  EXPECT_EQ(r.titre, "Période");
  EXPECT_EQ(r.flexStat, (std::vector<int>{0, 10}));
  EXPECT_EQ(st::MinDate(m, r.flexStat), J(10, 1, 2022));
  EXPECT_EQ(st::MaxDate(m, r.flexStat), J(14, 3, 2024));
  EXPECT_EQ(r.flexResult.size(), 27u);
  // The bounds of "Tout": the years read, ten before this one to the next one; without years
  // named (a store read from a list of files), the widest ones.
  EXPECT_EQ(m.annees.premiere, 2014);
  EXPECT_EQ(m.annees.derniere, 2025);
  EXPECT_EQ(r.DebutPeriode, J(1, 1, 2014));
  EXPECT_EQ(r.FinPeriode, J(31, 12, 2025));
  st::Magasin liste = m;
  liste.annees = {};
  EXPECT_EQ(st::Selection(liste, l, f).DebutPeriode, J(1, 1, 1900));
  EXPECT_EQ(st::Selection(liste, l, f).FinPeriode, J(1, 1, 2100));
  EXPECT_EQ(st::MinDate(m, {}), J(1, 1, 2100));
  EXPECT_EQ(st::MaxDate(m, {}), J(1, 1, 1900));
  // A record dated before the first year read lowers the start bound even when no filter admits
  // it; one after the last year raises the end bound.
  st::Magasin vieux = m;
  vieux.TabStat.push_back(m.TabStat[0]);
  vieux.TabStat.back().jour = J(3, 4, 2009);
  vieux.TabStat.push_back(m.TabStat[0]);
  vieux.TabStat.back().jour = J(5, 6, 2031);
  EXPECT_EQ(st::Selection(vieux, l, f).DebutPeriode, J(3, 4, 2009));
  EXPECT_EQ(st::Selection(vieux, l, f).FinPeriode, J(5, 6, 2031));
  f.groupe = st::ParClient;
  EXPECT_EQ(st::Selection(m, l, f).titre, "Clients");

  const QString nbsp = QString(QChar(0x00A0));
  EXPECT_EQ(st::TotalCol({"2", "3,5", "abc", ""}, "#,##0.00"), "5,50");
  EXPECT_EQ(st::TotalCol({"1234,5"}, "#,##0.00"), "1" + nbsp + "234,50");
  EXPECT_EQ(st::TotalCol({}, "#,##0.00"), "0,00");

  // The articles' column counts articles: no decimals unless a quantity has some.
  const struct {
    QStringList cellules;
    QString total;
  } articles[] = {{{"100"}, "100"},
                  {{"1000000", "2963407", ""}, "3" + nbsp + "963" + nbsp + "407"},
                  {{"2", "3,5"}, "5,5"},
                  {{"0,125", "1000"}, "1" + nbsp + "000,125"},
                  {{"-3", "1"}, "-2"},
                  {{}, "0"}};
  for (const auto& a : articles)
    EXPECT_EQ(st::TotalArticles(a.cellules), a.total) << a.cellules.join(' ').toStdString();
}

TEST(StatistiquesOutils, AxisLabelFormatFollowsTheThousandsSeparator) {
  const struct {
    QChar separateur;
    const char* format;
  } cas[] = {{u',', "#,##0"}, {u'\'', "#'##0"}, {u' ', "# ##0"}, {QChar(0x00A0), "# ##0"},
             {u'.', "# ##0"}};
  for (const auto& c : cas) {
    rg::Profile p = rg::english();
    p.grouping = c.separateur;
    if (c.separateur == u',') p.decimal = u'.';
    else p.decimal = c.separateur == u'.' ? u',' : u'.';
    rg::setProfile(p);
    EXPECT_EQ(st::FormatMilliers(), c.format) << QString(c.separateur).toStdString();
  }
  rg::setProfile(rg::french());
}

TEST_F(Statistiques, ExportBytesAndReportTables) {
  st::Grille g;
  g.lignes = {{"Période", "Nb d'articles", "Montant", ""},
              {"03/2024", "12", "1234,5", ""},
              {"", "2", "7", ""},
              {"cachée", "1", "1", ""},
              {"04/2024", "0", "0", ""}};
  g.hauteurs = {240, 240, 240, 0, 240};
  g.largeurs = {1300, 1300, 1300, 0};
  const QString fichier = tmp.file("Stat.csv");
  testenv::writeAll(fichier, "ancien contenu plus long que le nouveau\r\n");
  ASSERT_TRUE(modCSV::EcritFichier(st::LignesExport(g), fichier));
  EXPECT_EQ(testenv::readAll(fichier),
            QByteArray("P\xE9riode;Nb d'articles;Montant\r\n03/2024;12;1234,5\r\n2;7\r\n"
                       "04/2024;0;0\r\n"));
  // A hidden label column leaves the count first.
  g.largeurs[0] = 0;
  EXPECT_EQ(st::LignesExport(g).first(), "Nb d'articles;Montant");
  g.largeurs[0] = 1300;

  const st::Rapport r = st::RapportStat(g, {"Totaux", "15,00", "1 241,50"}, J(1, 1, 2023),
                                        J(31, 12, 2024), "Dupont;Fils", "", "A1", "Vis");
  EXPECT_EQ(r.titre,
            "Statistique de ventes pour la période : 01/01/2023 à 31/12/2024\r\n"
            "Client : Dupont;Fils Article : A1  -  Vis");
  EXPECT_EQ(r.largeurs, (std::vector<int>{24, 24, 24, 0}));
  EXPECT_EQ(r.alignements, (std::vector<int>{0, 2, 2, 0}));  // 03/2024 is no number
  EXPECT_FALSE(r.paysage);
  ASSERT_EQ(r.lignes.size(), 5u);  // titles, three shown rows, totals
  EXPECT_EQ(r.lignes.back(), (QStringList{"Totaux", "15,00", "1 241,50", ""}));

  // By year the labels read as numbers; with no data row every column is right-aligned.
  g.lignes = {{"Période", "Nb d'articles", "Montant", ""}, {"2024", "1", "2", ""}};
  g.hauteurs = {240, 240};
  EXPECT_EQ(st::RapportStat(g, {}, {}, {}, {}, {}, {}, {}).alignements, (std::vector<int>{2, 2, 2, 0}));
  g.lignes.resize(1);
  g.hauteurs.resize(1);
  const st::Rapport vide = st::RapportStat(g, {"Totaux", "0,00", "0,00"}, J(1, 1, 2023),
                                           J(31, 12, 2024), {}, {}, {}, {});
  EXPECT_EQ(vide.alignements, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(vide.lignes.size(), 2u);
  EXPECT_EQ(vide.titre, "Statistique de ventes pour la période : 01/01/2023 à 31/12/2024\r\n");
}

}  // namespace
