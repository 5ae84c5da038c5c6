// The deliveries' working copy (opening, new deliveries, "Completer", the 31 limit) and the
// booking of stock-outs on a small article table: exact number match, half-even rounding, only the
// change booked, other fields kept. French profile: "," is the decimal separator.
#include <gtest/gtest.h>

#include "document/livraisons.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using livraisons::Ligne;
using livraisons::Saisie;
using livraisons::TableLivraisons;

const QString kAujourdhui = QStringLiteral("15/03/2024");

// Articles.csv rows 1 to 7 (row 0 unused).
QStringList articles() {
  return {QString(),
          QStringLiteral("A1;Vis;1,5;1;;0,8;10;u"),
          QStringLiteral("a1;Vis fines;1,5;1;;0,8;20;u"),
          QStringLiteral("A*;Lot;9;1;;5;30;u"),
          QStringLiteral("B[2;Boulon;2;1;;1;40;u"),
          QStringLiteral(";Sans numéro;3;1;;2;50;kg"),
          QStringLiteral("C#;Clou;0,1;1;;0,05;douze;u"),
          QStringLiteral("A1;Vis doublon;1,5;1;;0,8;70;u")};
}

Ligne ligne(const char* numero, const char* quantite, const char* sortie = "") {
  return {QString::fromUtf8(numero), QStringLiteral("d"), QStringLiteral("1"),
          QString::fromUtf8(quantite), QString::fromUtf8(sortie)};
}

QString stock(const QStringList& t, int rang) { return t[rang].section(u';', 6, 6); }

TEST(Livraisons, OrderedQuantityStopsAtTheFirstBlankAfterTheFirstCharacter) {
  const struct {
    const char* texte;
    const char* commande;
  } cas[] = {{"5 kg", "5"}, {"5", "5"}, {" 5 kg", " 5"}, {"2x3", "2x3"}, {"", ""}, {"12,5 m2", "12,5"}};
  for (const auto& c : cas)
    EXPECT_EQ(livraisons::Commande(QString::fromUtf8(c.texte)), QString::fromUtf8(c.commande)) << c.texte;
}

// An invoice without deliveries opens on delivery 1 dated today with nothing delivered; with
// deliveries it opens on the last one and "Déjà livrés" sums them all.
TEST(Livraisons, OpeningDatesTheFirstDeliveryAndSumsWhatWasDelivered) {
  TableLivraisons vide;
  Saisie s(vide, {ligne("A1", "5", "3")}, kAujourdhui);
  EXPECT_EQ(s.NbLivraisons(), 1);
  EXPECT_EQ(s.Affichee(), 1);
  EXPECT_EQ(s.Date(), kAujourdhui);
  EXPECT_EQ(s.Quantite(0), "");
  EXPECT_EQ(s.DejaLivres(0), "0");
  EXPECT_EQ(s.Sortie(0), "3");

  TableLivraisons t;
  t.set(1, 1, QStringLiteral("01/03/2024"));
  t.set(2, 1, QStringLiteral("02/03/2024"));
  t.set(4, 1, QStringLiteral("04/03/2024"));  // after the gap: not a delivery
  t.set(1, 2, QStringLiteral("2"));
  t.set(2, 2, QStringLiteral("1,5"));
  t.set(4, 2, QStringLiteral("9"));
  t.set(2, 3, QStringLiteral("deux"));  // no number: counts as 0
  Saisie d(t, {ligne("A1", "5"), ligne("B", "4")}, kAujourdhui);
  EXPECT_EQ(d.NbLivraisons(), 2);
  EXPECT_EQ(d.Affichee(), 2);
  EXPECT_EQ(d.Quantite(0), "1,5");
  EXPECT_EQ(d.DejaLivres(0), "3,5");
  EXPECT_EQ(d.DejaLivres(1), "0");
  d.Affiche(1);
  EXPECT_EQ(d.Date(), "01/03/2024");
  EXPECT_EQ(d.Quantite(0), "2");
  EXPECT_EQ(d.DejaLivres(0), "3,5");  // every delivery, whichever is displayed
}

// Ordered 5, 2 delivered: a new delivery completed holds 3 and the totals show 5; a typed quantity
// other than 0 stays and counts as delivered; an ordered text that is no number completes with 0.
TEST(Livraisons, CompletingFillsWhatRemainsNeverBelowZero) {
  TableLivraisons t;
  t.set(1, 1, QStringLiteral("01/03/2024"));
  t.set(1, 2, QStringLiteral("2"));
  t.set(1, 4, QStringLiteral("6"));
  Saisie s(t,
           {ligne("A1", "5 kg", "2"), ligne("B", "4"), ligne("C", "4"), ligne("T", "2x3"),
            ligne("", "")},
           kAujourdhui);
  ASSERT_TRUE(s.Nouvelle(QStringLiteral("16/03/2024")));
  EXPECT_EQ(s.Affichee(), 2);
  EXPECT_EQ(s.Date(), "16/03/2024");
  s.ChangeQuantite(1, QStringLiteral("1"));
  s.ChangeQuantite(2, QStringLiteral("0"));
  s.Completer();
  const struct {
    const char *quantite, *deja, *sortie;
  } attendu[] = {{"3", "5", "5"}, {"1", "1", ""}, {"0", "6", "6"}, {"0", "0", "0"}, {"0", "0", "0"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.Quantite(i), attendu[i].quantite) << i;
    EXPECT_EQ(s.DejaLivres(i), attendu[i].deja) << i;
    EXPECT_EQ(s.Sortie(i), attendu[i].sortie) << i;
  }
  // The working copy holds the new delivery; the table handed in is untouched.
  EXPECT_EQ(s.Table()(2, 2), "3");
  EXPECT_EQ(s.Table()(2, 1), "16/03/2024");
  EXPECT_EQ(t(2, 1), "");
}

TEST(Livraisons, ThirtyOneDeliveriesAtMost) {
  TableLivraisons t;
  Saisie s(t, {ligne("A1", "5")}, kAujourdhui);
  for (int k = 2; k <= livraisons::NbMax; ++k) ASSERT_TRUE(s.Nouvelle(kAujourdhui)) << k;
  EXPECT_EQ(s.NbLivraisons(), 31);
  EXPECT_FALSE(s.Nouvelle(kAujourdhui));
  EXPECT_EQ(s.NbLivraisons(), 31);
  EXPECT_EQ(s.Affichee(), 31);
}

TEST(Livraisons, ArticleFoundByItsExactNumber) {
  const QStringList t = articles();
  const struct {
    const char* numero;
    int rang;
  } cas[] = {{"A1", 1}, {"a1", 2}, {"A*", 3}, {"A?", 0}, {"B[2", 4}, {"C#", 6},
             {"C1", 0}, {"", 0},   {"A", 0},  {"A1 ", 0}};
  for (const auto& c : cas)
    EXPECT_EQ(livraisons::IndexArticle(t, 7, QString::fromUtf8(c.numero)), c.rang) << c.numero;
  EXPECT_EQ(livraisons::IndexArticle(t, 0, QStringLiteral("A1")), 0);
}

// Each line moves its article's stock by old stock-out minus new, both rounded half-even; lines
// whose number finds nothing, or is empty, change only their label.
TEST(Livraisons, StockMovesByTheChangeOfEachLine) {
  const struct {
    const char* numero;
    const char* ancienne;
    const char* nouvelle;
    int rang;           // the article booked, 0 none
    const char* stock;  // its stock afterwards
    const char* label;
  } cas[] = {
      {"A1", "", "2", 1, "8", "2"},        // first booking
      {"A1", "5", "3", 1, "12", "3"},      // lowered: stock given back
      {"A1", "5", "8", 1, "7", "8"},       // raised
      {"A1", "0", "2,5", 1, "8", "2"},     // two and a half books 2
      {"A1", "0", "3,5", 1, "6", "4"},     // three and a half books 4
      {"A1", "4", "4", 1, "10", "4"},      // unchanged: nothing moves
      {"a1", "", "1", 2, "19", "1"},       // letter case counts
      {"A*", "", "1", 3, "29", "1"},       // "*" is a character
      {"B[2", "", "1", 4, "39", "1"},      // "[" is a character
      {"C#", "", "1", 6, "-1", "1"},       // stock that is a word counts 0
      {"Z9", "", "3", 0, "", "3"},         // no such article
      {"", "", "3", 0, "", "3"},           // empty number books nothing
      {"A1", "x", "y", 1, "10", "0"},      // no numbers: 0 and 0
  };
  for (const auto& c : cas) {
    const QStringList t = articles();
    const auto r = livraisons::ReserveStock(t, 7, {ligne(c.numero, "5", c.ancienne)},
                                            {QString::fromUtf8(c.nouvelle)});
    EXPECT_EQ(r.sorties[0], QString::fromUtf8(c.label)) << c.numero << " " << c.nouvelle;
    EXPECT_EQ(r.articlesChanges, c.rang != 0 && QString::fromUtf8(c.stock) != stock(t, c.rang))
        << c.numero << " " << c.nouvelle;
    for (int k = 1; k <= 7; ++k)
      if (k == c.rang) {
        EXPECT_EQ(stock(r.articles, k), QString::fromUtf8(c.stock)) << c.numero << " " << c.nouvelle;
      } else
        EXPECT_EQ(r.articles[k], t[k]) << c.numero << " row " << k;
  }
}

// The whole round of the window: 2 booked, then a second delivery completed books 3 more, and a
// further OK without changes moves nothing; two lines of one article each book their own change.
TEST(Livraisons, SecondBookingTakesOnlyTheDifference) {
  QStringList t = articles();
  TableLivraisons table;
  std::vector<Ligne> lignes{ligne("A1", "5"), ligne("A1", "4", "1")};
  {
    Saisie s(table, lignes, kAujourdhui);
    s.ChangeQuantite(0, QStringLiteral("2"));
    s.ChangeSortie(0, QStringLiteral("2"));
    s.ChangeSortie(1, QStringLiteral("4"));
    const auto r = livraisons::ReserveStock(t, 7, lignes, {s.Sortie(0), s.Sortie(1)});
    t = r.articles;
    table = s.Table();
    for (size_t i = 0; i < lignes.size(); ++i) lignes[i].sortie = r.sorties[i];
  }
  EXPECT_EQ(stock(t, 1), "5");  // 10 - 2 - 3
  {
    Saisie s(table, lignes, kAujourdhui);
    EXPECT_EQ(s.DejaLivres(0), "2");
    ASSERT_TRUE(s.Nouvelle(kAujourdhui));
    s.Completer();
    EXPECT_EQ(s.Quantite(0), "3");
    EXPECT_EQ(s.Sortie(0), "5");
    const auto r = livraisons::ReserveStock(t, 7, lignes, {s.Sortie(0), s.Sortie(1)});
    t = r.articles;
    for (size_t i = 0; i < lignes.size(); ++i) lignes[i].sortie = r.sorties[i];
  }
  EXPECT_EQ(stock(t, 1), "2");
  Saisie s(table, lignes, kAujourdhui);
  const auto r = livraisons::ReserveStock(t, 7, lignes, {s.Sortie(0), s.Sortie(1)});
  EXPECT_FALSE(r.articlesChanges);
  EXPECT_EQ(r.articles, t);
  EXPECT_EQ(stock(t, 7), "70");  // the later row of the same number is never booked
}

// An article whose number is empty and one whose row stops before the stock keep their fields.
TEST(Livraisons, RewrittenRowKeepsItsOtherFields) {
  const QStringList t{QString(), QStringLiteral("K;Court;1"), QStringLiteral(";;;;;;5;")};
  auto r = livraisons::ReserveStock(t, 2, {ligne("K", "1")}, {QStringLiteral("1")});
  EXPECT_EQ(r.articles[1], "K;Court;1;;;;-1");
  r = livraisons::ReserveStock(t, 2, {ligne("", "1")}, {QStringLiteral("1")});
  EXPECT_EQ(r.articles, t);
}

}  // namespace
