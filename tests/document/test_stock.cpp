// The stock window's rules on a small article table: the list line's three columns, the search by
// the start of a number or description, the stock shown, plus and minus, the refusal of a stock
// that is no number, and the export file byte for byte. French profile: "," decimal, " " grouping.
#include <gtest/gtest.h>

#include "core/modCSV.h"
#include "document/stock.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList articles() {
  return {QString(),
          QStringLiteral("AB-12;Vis à bois;1,5;1;;0,8;1234;u"),
          QStringLiteral("ab-13;Cœur de\r\nchêne;1,5;1;;0,8;12.5;u"),
          QStringLiteral("X[1;Bâche;9;1;;5;douze;u"),
          QStringLiteral(";Sans numéro;3;1;;2;12,5;kg"),
          QStringLiteral("CD7;Une description bien plus longue que quarante-deux caractères;1;1;;1;-3"),
          QStringLiteral("E1;Court")};
}

TEST(Stock, ListLineHasThreeFixedColumns) {
  QStringList t = articles();
  t[6] = QStringLiteral("E1;Court;");
  // The stock grouped as the profile groups thousands.
  const QString mille = platform::regional::format(1234, QStringLiteral("#,##0"));
  const struct {
    int rang;
    QString ligne;
  } cas[] = {
      {1, QStringLiteral("AB-12      Vis à bois                                 %1        ").arg(mille)},
      {3, QStringLiteral("X[1        Bâche                                      douze        ")},
      {5, QStringLiteral("CD7        Une description bien plus longue que quara -3           ")},
      {6, QStringLiteral("E1         Court                                                   ")},
  };
  for (const auto& c : cas) {
    const QString l = stock::LigneStock(t[c.rang]);
    EXPECT_EQ(l, c.ligne) << c.rang;
    EXPECT_EQ(l.size(), 10 + 1 + 42 + 1 + 13) << c.rang;
  }
}

TEST(Stock, SearchFindsTheFirstFieldThatBeginsWithTheText) {
  const QStringList t = articles();
  const struct {
    const char* texte;
    int champ;
    int rang;
  } cas[] = {
      {"ab", 1, 1},  {"AB-13", 1, 2}, {"ab-1?", 1, 1}, {"b", 1, 0},    {"", 1, 0},
      {"x[", 1, 0},  // no valid pattern
      {"x[[]", 1, 3}, {"*7", 1, 5},   {"c", 2, 2},     {"CŒUR", 2, 2}, {"sans", 2, 4},
      {"#", 1, 0},   {"E1", 1, 6},
  };
  for (const auto& c : cas)
    EXPECT_EQ(stock::Cherche(t, 6, QString::fromUtf8(c.texte), c.champ), c.rang) << c.texte;
}

TEST(Stock, ShownStockPlusAndMinus) {
  const struct {
    const char* stocke;
    const char* affiche;
    const char* plus;  // "" nothing happens
    const char* moins;
  } cas[] = {
      {"12.5", "12,5", "13", "11"}, {"12,5", "12,5", "13", "11"}, {"13,5", "13,5", "15", "13"},
      {"douze", "0", "1", "-1"},    {"", "0", "1", "-1"},         {"-3", "-3", "-2", "-4"},
  };
  for (const auto& c : cas) {
    const QString a = stock::StockAffiche(QString::fromUtf8(c.stocke));
    EXPECT_EQ(a, QString::fromUtf8(c.affiche)) << c.stocke;
    EXPECT_EQ(stock::Incremente(a, 1).value_or(QString()), QString::fromUtf8(c.plus)) << c.stocke;
    EXPECT_EQ(stock::Incremente(a, -1).value_or(QString()), QString::fromUtf8(c.moins)) << c.stocke;
  }
  EXPECT_FALSE(stock::Incremente(QStringLiteral("douze"), 1));
}

TEST(Stock, TypedStockMustBeANumber) {
  for (const char* bon : {"12", "12,5", "-3", " 7 "})
    EXPECT_EQ(stock::RefusStock(QString::fromUtf8(bon)), "") << bon;
  for (const char* mauvais : {"douze", "", "12;5", "1/2"})
    EXPECT_TRUE(stock::RefusStock(QString::fromUtf8(mauvais)).contains(QStringLiteral("pas un nombre")))
        << mauvais;
  // The stock replaces field 7 only, also on a row without a number or with fewer fields.
  const QStringList t = articles();
  EXPECT_EQ(stock::AvecStock(t[4], QStringLiteral("8")), ";Sans numéro;3;1;;2;8;kg");
  EXPECT_EQ(stock::AvecStock(t[6], QStringLiteral("8")), "E1;Court;;;;;8");
}

// One line per article whatever its description holds, Windows-1252 and CR LF once written.
TEST(Stock, ExportBytes) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Stock.csv"));
  const QStringList l =
      stock::LignesExport(articles(), 6, QStringLiteral("n° article"), QStringLiteral("description"));
  ASSERT_TRUE(modCSV::EcritFichier(l, f));
  EXPECT_EQ(testenv::readAll(f),
            QByteArray("n\xB0 article;description;Stock\r\n"
                       "AB-12;Vis \xE0 bois;1234\r\n"
                       "ab-13;Coeur de ch\xEAne;12.5\r\n"
                       "X[1;B\xE2" "che;douze\r\n"
                       ";Sans num\xE9ro;12,5\r\n"
                       "CD7;Une description bien plus longue que quarante-deux caract\xE8res;-3\r\n"
                       "E1;Court;\r\n"));
}

}  // namespace
