// The rules of the journal rows without any window: amounts in minor units and their texts, the
// state letters, the grouping by invoice across the year filter, the detail lines, the filters,
// the export lines and refused names, the printed table and its title, and the document move.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Module1.h"
#include "document/fichiers_documents.h"
#include "document/documents_etat.h"
#include "payments/journal_export.h"
#include "payments/journal_filtres.h"
#include "document/journal_paiements.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

namespace {

// Puts fixed number formats in place for one test and restores the previous ones when it goes out
// of scope, even if an ASSERT leaves the test early. It must be a named local: a temporary would
// restore the formats at once.
struct Formats {
  // These initializers run before the constructor's body, so they capture the old formats before
  // they are overwritten.
  QString m = Module1::FormatMontant, n = Module1::FormatNombre;
  Formats() {
    Module1::FormatMontant = QStringLiteral("#,##0.00");
    Module1::FormatNombre = QStringLiteral("0.00");
  }
  ~Formats() {
    Module1::FormatMontant = m;
    Module1::FormatNombre = n;
  }
};

// ---- State letters ------------------------------------------------------------------------------

struct CasLettre {
  const char* nom;
  double total, paye;
  const char* lettre;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const CasLettre& c, std::ostream* os) { *os << c.nom; }
class Lettres : public ::testing::TestWithParam<CasLettre> {};
// The third argument is the number of decimals: with 2, both amounts are compared as whole cents.
TEST_P(Lettres, ComparedInMinorUnits) {
  const CasLettre& c = GetParam();
  EXPECT_EQ(journal::Lettre(c.total, c.paye, 2), QString::fromLatin1(c.lettre));
}
INSTANTIATE_TEST_SUITE_P(
    Journal, Lettres,
    ::testing::Values(CasLettre{"Exact", 100.30, 50.10 + 50.20, "V"},
                      CasLettre{"OneCentShort", 100.30, 100.29, "X"},
                      CasLettre{"NothingPaid", 100, 0, "O"},
                      CasLettre{"PaymentsAddingToZero", 100, 20 - 20.0, "O"},
                      CasLettre{"Negative", 100, -5, "X"},
                      CasLettre{"Above", 100, 120, "V"},
                      CasLettre{"FloatNoise", 0.3, 0.1 + 0.2, "V"}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- Amount texts -----------------------------------------------------------------------------------

TEST(JournalMontants, NeverMinusZeroNorNoise) {
  Formats f;
  EXPECT_EQ(journal::TexteFixe(-0.001), "0,00");
  EXPECT_EQ(journal::TextePlain(-0.004, 2), "0");
  // The subtraction gives slightly less than 50.2 in binary; rounding to 2 decimals removes the
  // noise, and this plain form also drops the trailing zero that "50,20" would have.
  EXPECT_EQ(journal::TextePlain(100.30 - 50.10, 2), "50,2");
  EXPECT_EQ(journal::TextePlain(1234.5, 2), "1234,5");
  // Typed text is read with a space between thousands and with either a comma or a point as
  // decimal mark, then rounded to two decimals: 1234,567 becomes 1234,57. Text that is no number
  // becomes a bare "0".
  EXPECT_EQ(journal::MontantStocke(QStringLiteral("1 234,567")), "1234,57");
  EXPECT_EQ(journal::MontantStocke(QStringLiteral("abc")), "0");
  EXPECT_EQ(journal::MontantStocke(QStringLiteral("12.5")), "12,50");
}

// ---- Grouping and what was paid ----------------------------------------------------------------------

TEST(JournalGroupes, PaidComesFromEveryRowWhateverIsShown) {
  Formats f;
  // Entry 0 is an empty placeholder, so an index in the list is also the row's number, counted
  // from 1. The last two fields are the invoice total and the amount paid, which is empty on a row
  // without payment.
  const QStringList t = {QString(),
                         "01/02/2020;F-2020-1;C;;En attente;;;;;100;",  // left out by the years
                         "02/02/2024;F-2020-1;C;Facture;Chèque;;;;;100;60",
                         "03/02/2024;F-2024-1;C;;En attente;;;;;50;",
                         "04/02/2024;f-2024-1;C;;En attente;;;;;50;",  // another case, another invoice
                         "05/02/2024;F-2024-1;C;Facture;;;;;;50;20,5"};
  std::vector<bool> montre(t.size());
  // Only row 1, dated 2020, falls before 2023 and stays hidden. Entry 0 keeps the false it was
  // created with.
  for (int r = 1; r < t.size(); ++r) montre[r] = journal::DansAnnees(t[r], 2023);
  // Groups come in the order of their first shown row: F-2020-1 at row 2, F-2024-1 at row 3,
  // f-2024-1 at row 4. The 5 is the number of the last row.
  const auto g = journal::GroupeFactures(t, 5, montre);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].numero, "F-2020-1");
  EXPECT_EQ(g[0].premiere, 2);  // shown through its payment row
  EXPECT_DOUBLE_EQ(g[0].paye, 60);
  EXPECT_EQ(g[1].numero, "F-2024-1");
  // Rows 3 and 5 belong to this invoice; row 3 has no payment, so the sum is row 5's 20,5 alone.
  EXPECT_DOUBLE_EQ(g[1].paye, 20.5);
  EXPECT_EQ(g[2].numero, "f-2024-1");
  const journal::Paye p = journal::PayeFacture(t, 5, QStringLiteral("F-2020-1"));
  EXPECT_EQ(p.positifs, 1);
  EXPECT_DOUBLE_EQ(p.somme, 60);
  // A row without a date cannot be placed in a year, so the year filter lets it through.
  EXPECT_TRUE(journal::DansAnnees(QStringLiteral(";;;;;;;;;;"), 2023));
}

// Rows of a damaged journal with amounts beyond any count: what was paid adds up without wrapping
// round, so two huge payments settle the invoice instead of reading as a huge debt.
TEST(JournalGroupes, HugeAmountsNeverWrapRound) {
  Formats f;
  const QStringList t = {QString(),
                         "01/02/2024;F-1;C;;En attente;;;;;100;",
                         "02/02/2024;F-1;C;Facture;Chèque;;;;;100;9000000000000000000",
                         "03/02/2024;F-1;C;Facture;Chèque;;;;;100;9000000000000000000",
                         "04/02/2024;F-2;C;Facture;Chèque;;;;;100;-9000000000000000000",
                         "05/02/2024;F-2;C;Facture;Chèque;;;;;100;-9000000000000000000"};
  const journal::Paye p = journal::PayeFacture(t, 5, QStringLiteral("F-1"));
  // The two payments add up to 1.8e19, beyond the signed 64-bit limit of about 9.2e18 even before
  // any conversion to cents. The bound of 1e16 is loose on purpose: it only has to tell a true sum
  // from a wrapped one.
  EXPECT_GT(p.somme, 1e16);
  EXPECT_GT(p.sommePositifs, 1e16);
  EXPECT_EQ(journal::Lettre(100, p.somme, 2), "V");
  const auto g = journal::GroupeFactures(t, 5);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_GT(g[0].paye, 1e16);
  EXPECT_LT(g[1].paye, -1e16);
  EXPECT_EQ(journal::Lettre(100, g[1].paye, 2), "X");
}

TEST(JournalDetail, LinesAndTheirIndex) {
  Formats f;
  const QStringList t = {QString(), "01/03/2024;F-1;C;;En attente;;;;;100;",
                         "05/03/2024;F-1;C;Facture;Chèque;;;;;100;12345678901,5",
                         "06/03/2024;F-1;C;Facture;;;;;;100;0"};
  // Rows 1 and 3 give no line, since their paid amount is empty or 0.
  const QStringList d = journal::LignesDetail(t, 3, QStringLiteral("F-1"));
  ASSERT_EQ(d.size(), 1);
  // Three columns of 15 characters: the date, the amount and the row's index written like an
  // amount. The amount 12 345 678 901,50 needs 17 characters and is cut to 15, so the index column
  // does not shift and IndexDetail still reads 2 from it.
  EXPECT_EQ(d[0], QStringLiteral("05/03/2024     12\u00A0345\u00A0678\u00A0901,           2,00"));
  EXPECT_EQ(d[0].size(), 45);
  EXPECT_EQ(journal::IndexDetail(d[0]), 2);
  // An empty line gives 0, which is no row's number since rows count from 1.
  EXPECT_EQ(journal::IndexDetail(QString()), 0);
}

// ---- Filters ---------------------------------------------------------------------------------------

struct CasFiltre {
  const char* nom;
  // An empty optional means that the period has no bound on that side.
  std::optional<QDate> debut, fin;
  const char* date;
  bool passe;
};
void PrintTo(const CasFiltre& c, std::ostream* os) { *os << c.nom; }
class Filtres : public ::testing::TestWithParam<CasFiltre> {};
// The filter's other criteria keep their defaults, so the date alone decides.
TEST_P(Filtres, Period) {
  const CasFiltre& c = GetParam();
  filtres::Filtre f;
  f.debut = c.debut;
  f.fin = c.fin;
  filtres::Ligne l{QStringLiteral("V"), QString::fromLatin1(c.date), {}, {}, {}};
  EXPECT_EQ(filtres::Passe(f, l), c.passe);
}
const QDate d1(2024, 1, 1), d2(2024, 3, 15);
// Both bounds belong to the period. An end without a start accepts everything up to that day,
// however old.
INSTANTIATE_TEST_SUITE_P(
    Journal, Filtres,
    ::testing::Values(CasFiltre{"OnStart", d1, d2, "01/01/2024", true},
                      CasFiltre{"OnEnd", d1, d2, "15/03/2024", true},
                      CasFiltre{"DayBefore", d1, d2, "31/12/2023", false},
                      CasFiltre{"DayAfter", d1, d2, "16/03/2024", false},
                      CasFiltre{"EndOnlyOnItsDate", std::nullopt, d2, "15/03/2024", true},
                      CasFiltre{"EndOnlyDayAfter", std::nullopt, d2, "16/03/2024", false},
                      CasFiltre{"EndOnlyLongBefore", std::nullopt, d2, "01/01/2000", true},
                      CasFiltre{"NoDateSkipsTheTest", d1, d2, "", true}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(JournalFiltres, LettersTextsAndLists) {
  // The index gives a letter only when the second argument is true: 3 gives C and 4 gives D.
  EXPECT_EQ(filtres::LettreRequise(3, false), "");
  EXPECT_EQ(filtres::LettreRequise(3, true), "C");
  EXPECT_EQ(filtres::LettreRequise(4, true), "D");
  filtres::Filtre f;
  f.client = QStringLiteral("Dupont");
  f.refs[1] = QStringLiteral("R2");
  // The client must match in case too. An empty criterion is not tested: on the next line the
  // first reference "x" passes because only refs[1] is set.
  EXPECT_FALSE(filtres::Passe(f, {"V", "", "dupont", "", {"", "R2", ""}}));
  EXPECT_TRUE(filtres::Passe(f, {"V", "", "Dupont", "", {"x", "R2", ""}}));
  // Values keep the order in which they first appear, and the flag set to true leaves out the
  // empty one.
  EXPECT_EQ(filtres::Distincts({"a", "", "b", "a", ""}, true), (QStringList{"a", "b"}));
  EXPECT_EQ(filtres::Distincts({"a", "", "b", "a", ""}, false), (QStringList{"a", "", "b"}));
  // The first star matches nothing here, B falls within A-C, OUL matches itself and the last star
  // takes ANGERIE.
  EXPECT_TRUE(platform::regional::like(QStringLiteral("BOULANGERIE"), QStringLiteral("*[A-C]OUL*")));
}

// ---- Export and print --------------------------------------------------------------------------------

TEST(JournalExport, SameFieldCountAndQuoting) {
  journalexport::Grille g;
  g.lignes = {{"", "Date", "n°", "Client"},
              {"V", "01/03/2024", "F-1", "Dupont; fils"},
              {"X", "", "F-2", "Dit \"le grand\""},
              {"O", "02/03/2024", "F-3", "Ligne\r\ndeux"}};
  // One flag per row, while largeurs has one width per column. The last row is therefore left out
  // until its flag is set below.
  g.visibles = {true, true, true, false};
  g.largeurs = {0, 1500, 1500, 1500};
  // The state letter's column, of width 0, is not exported. An empty date still gives its
  // separator, so each record keeps three fields; a field holding a semicolon, a quote or a line
  // break is quoted, with inner quotes doubled.
  EXPECT_EQ(journalexport::LignesExport(g, 4, false),
            (QStringList{"Date;n°;Client", "01/03/2024;F-1;\"Dupont; fils\"",
                         ";F-2;\"Dit \"\"le grand\"\"\""}));
  g.visibles[3] = true;
  EXPECT_EQ(journalexport::LignesExport(g, 4, false).at(3), "02/03/2024;F-3;\"Ligne\r\ndeux\"");
}

TEST(JournalExport, RefusesTheProgramsTables) {
  testenv::TempDir d;
  const QString avant = Module1::FichierClients;
  Module1::FichierClients = d.file(QStringLiteral("Data/Clients.csv"));
  // This test creates none of these files, so the refusal cannot depend on the target existing,
  // and another case of the name is refused as well.
  for (const char* n : {"journal.csv", "JOURNAL.CSV", "Data/Clients.csv", "Data/clients.CSV"})
    EXPECT_TRUE(journalexport::CheminRefuse(d.file(QString::fromLatin1(n)))) << n;
  for (const char* n : {"journal2.csv", "Paiements.csv"})
    EXPECT_FALSE(journalexport::CheminRefuse(d.file(QString::fromLatin1(n)))) << n;
  Module1::FichierClients = avant;
}

// A table is refused under every name of it on the disk (a link to it, a name through "..", its
// folder in another case), and only a table: another file whose name differs from a table's only
// by case, or that a ".." after a link takes elsewhere, may be written.
TEST(JournalExport, RefusesATableUnderAnyOfItsNamesOnly) {
  testenv::TempDir d;
  const QString avant = Module1::FichierClients;
  Module1::FichierClients = d.file(QStringLiteral("Data/Clients.csv"));
  // Data/Clients.csv and Data/CLIENTS.csv must be two separate files, which needs a case-sensitive
  // disk. The files named x are there to create the folders used by the ".." paths.
  for (const char* f : {"Data/Clients.csv", "Data/CLIENTS.csv", "Data/Sub/x", "Autre/Sub/x",
                        "Autre/Clients.csv"})
    ASSERT_TRUE(testenv::writeAll(d.file(QString::fromLatin1(f)), f));
  ASSERT_TRUE(QFile::link(d.file(QStringLiteral("Data/Clients.csv")),
                          d.file(QStringLiteral("Data/lien.csv"))));
  // The link's target is relative to Data, so Data/Renvoi/.. is the folder Autre. Simplifying the
  // path as text would give Data/Clients.csv and refuse a file that is no table.
  ASSERT_TRUE(QFile::link(QStringLiteral("../Autre/Sub"), d.file(QStringLiteral("Data/Renvoi"))));
  for (const char* n :
       {"Data/Clients.csv", "Data/lien.csv", "Data/Sub/../Clients.csv", "DATA/Clients.csv"})
    EXPECT_TRUE(journalexport::CheminRefuse(d.file(QString::fromLatin1(n)))) << n;
  for (const char* n : {"Data/CLIENTS.csv", "Data/Renvoi/../Clients.csv", "Data/Autre.csv"})
    EXPECT_FALSE(journalexport::CheminRefuse(d.file(QString::fromLatin1(n)))) << n;
  Module1::FichierClients = avant;
}

TEST(JournalImpression, TableWidthsAndTitle) {
  journalexport::Grille g;
  g.lignes = {{"Date paiement", "N°", "Client", "Paiement", "Mode", "Vendeur"},
              {"01/03/2024", "F-1", "A", "10,00", "Chèque", ""},
              {"02/03/2024", "F-2", "B", "5,00", "", ""}};
  // The flags are per row: F-2 is hidden, which leaves the titles, F-1 and the totals row, three
  // lines in all.
  g.visibles = {true, true, false};
  g.largeurs = {1700, 1700, 2500, 1700, 1732, 1760};
  const auto t = journalexport::TableauImpression(
      g, 6, {"", "Totaux", "", "10,00", "", ""},
      journalexport::TitreImpression(true, QDate(2024, 3, 1), QDate(2024, 3, 1), {}));
  // The expected widths equal the grid's divided by 55 and rounded: 1700 gives 31, 2500 gives 45
  // and 1760 gives 32.
  EXPECT_EQ(t.largeurs, (std::vector<int>{31, 31, 45, 31, 31, 32}));
  EXPECT_EQ(t.alignements, (std::vector<int>{0, 0, 0, 2, 0, 0}));
  EXPECT_TRUE(t.paysage);
  ASSERT_EQ(t.lignes.size(), 3u);
  EXPECT_EQ(t.lignes[2].at(1), "Totaux");
  // A period that starts and ends on the same day is written as one date.
  EXPECT_EQ(t.titre, "Paiements enregistrés\r\npériode : 01/03/2024");
  // What the print engine receives: a text in a hidden grid column must never reach its style
  // column, which is an empty seventh column of width 0.
  const auto d = journalexport::DonneesImpression(t);
  EXPECT_EQ(d.ColumnCount, 7);
  EXPECT_TRUE(d.Landscape);
  // Data takes the column first, then the row, both counted from 1, with the titles as row 1.
  // Layout takes the column, then 1 for its width or 2 for its alignment.
  EXPECT_EQ(d.Data(2, 2), "F-1");
  EXPECT_EQ(d.Data(2, 3), "Totaux");
  EXPECT_EQ(d.Data(7, 2), "");
  EXPECT_EQ(d.Layout(3, 1), 45);
  EXPECT_EQ(d.Layout(4, 2), 2);
  EXPECT_EQ(d.Layout(7, 1), 0);
  EXPECT_EQ(journalexport::TitreImpression(false, QDate(2024, 3, 15), QDate(2024, 3, 15),
                                           QStringLiteral("Payées")),
            "Factures\r\n(période : 15/03/2024 - état de paiement : Payées)");
  EXPECT_EQ(journalexport::TitreImpression(false, QDate(2024, 1, 1), QDate(2024, 3, 15),
                                           QStringLiteral("Toutes")),
            "Factures\r\n(période : 01/01/2024 à 15/03/2024 - état de paiement : Toutes)");
}

// ---- Years of numbers ----------------------------------------------------------------------------------

TEST(JournalDocuments, YearOfANumber) {
  // The year is found in the middle or at the start of a number, and a number without one gives an
  // empty text.
  EXPECT_EQ(modFiles::AnneeDuNumero(QStringLiteral("FA-2024-12")), "2024");
  EXPECT_EQ(modFiles::AnneeDuNumero(QStringLiteral("2023-7")), "2023");
  EXPECT_EQ(modFiles::AnneeDuNumero(QStringLiteral("ABC")), "");
}

}  // namespace
