// The arithmetic and texts of the amounts, called directly: formats with 0, 2 and 3 decimals and
// the currency symbol before and after, minor units, the quantity reader and a line's amount, the
// totals with sub-totals and the VAT of three rates, the other tax, an invoice's payments and its
// balance, the credit note's VAT, the due dates and the places of the totals column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/montants.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

using namespace montants;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QChar G(0x00A0);  // the French profile's grouping character

// "~" in an expected text stands for the grouping character.
QString g(const char* t) { return QString::fromUtf8(t).replace(u'~', G); }

TEST(TotalsFormats, DecimalsCode) {
  EXPECT_EQ(CodeDecimales(""), 1);
  EXPECT_EQ(CodeDecimales("abc"), 1);
  EXPECT_EQ(CodeDecimales("0"), 0);
  EXPECT_EQ(CodeDecimales("2"), 2);
  EXPECT_EQ(CodeDecimales("5"), -1);
  EXPECT_EQ(Decimales(-1), -1);
}

TEST(TotalsFormats, FormatDecimalAndCurrency) {
  const struct {
    int code;
    const char* grouped;
    const char* plain;
    const char* before;  // symbol "€" placed before
    const char* after;
  } cas[] = {
      {0, "1~235", "1235", "€   1~235", "1~235 €"},
      {1, "1~234,50", "1234,50", "€   1~234,50", "1~234,50 €"},
      {2, "1~234,500", "1234,500", "€   1~234,500", "1~234,500 €"},
      {7, "1234,5", "1234,5", "€   1234,5", "1234,5 €"},  // no format: the plain number
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FormatDecimal("1234,5", false, false, c.code), g(c.grouped));
    EXPECT_EQ(FormatDecimal("1234,5", false, true, c.code), g(c.plain));
    EXPECT_EQ(FormateMonnaie("1234,5", "€", 0, c.code), g(c.before));
    EXPECT_EQ(FormateMonnaie("1234,5", "€", 1, c.code), g(c.after));
  }
  // The format itself; texts that are no numbers come back unchanged.
  EXPECT_EQ(FormatDecimal("0", true, true, 2), "0.000");
  EXPECT_EQ(FormatDecimal("0", true, false, 0), "#,##0");
  EXPECT_EQ(FormatDecimal("abc", true, false, 1), "abc");
  EXPECT_EQ(FormateMonnaie("abc", "€", 1, 1), "abc");
  // No symbol, placed before: a blank, then the amount after its fill.
  EXPECT_EQ(FormateMonnaie("12", "", 0, 1), "   12,00");
  // Halves away from zero, on the decimal value.
  EXPECT_EQ(FormatDecimal("1,005", false, false, 1), "1,01");
  EXPECT_EQ(FormatDecimal("-2,5", false, false, 0), "-3");
  EXPECT_EQ(FormatDecimal("0,0625", false, false, 2), "0,063");
}

TEST(TotalsFormats, MinorUnits) {
  EXPECT_EQ(UnitesMineures(1.005, 2), 101);
  EXPECT_EQ(UnitesMineures(-0.125, 2), -13);
  EXPECT_EQ(UnitesMineures(2.5, 0), 3);
  EXPECT_EQ(UnitesMineures(0.0005, -1), 1);  // no format: thousandths
  EXPECT_EQ(CompareMontants(0.1 + 0.2, 0.3, 2), 0);
  EXPECT_EQ(CompareMontants(10.004, 10.006, 2), -1);
  EXPECT_EQ(Difference(0.3, 0.1, 2), 0.2);
  EXPECT_TRUE(MontantNul("", 2));
  EXPECT_TRUE(MontantNul("0,004", 2));
  EXPECT_FALSE(MontantNul("0,005", 2));
  EXPECT_FALSE(MontantNul(g("1~088,00"), 2));
}

// Units never wrap: an amount beyond what they count, and a sum or a difference beyond it, stop
// at the largest count of their sign, so a huge payment never reads as a huge debt.
struct CasUnites {
  const char* nom;
  long long obtenu, attendu;
};
TEST(TotalsFormats, UnitsStopAtTheLargestCountInsteadOfWrapping) {
  constexpr long long max = std::numeric_limits<long long>::max();
  const double inf = std::numeric_limits<double>::infinity();
  const CasUnites cas[] = {
      {"huge amount", UnitesMineures(1e300, 2), max},
      {"huge debt", UnitesMineures(-1e300, 2), -max},
      {"just beyond the count", UnitesMineures(1e17, 2), max},
      {"infinite", UnitesMineures(inf, 0), max},
      {"not a number", UnitesMineures(std::nan(""), 2), 0},
      {"largest amount taken", UnitesMineures(999999999999.999, -1), 999999999999999},
      {"sum beyond", AjouteUnites(max - 1, 5), max},
      {"sum beyond below", AjouteUnites(-max, -1), -max},
      {"sum back from the top", AjouteUnites(max, -max), 0},
      {"ordinary sum", AjouteUnites(1250, -300), 950},
  };
  for (const CasUnites& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.nom;
  // Differences and balances over such amounts keep their sign.
  EXPECT_GT(Difference(1e300, -1e300, 2), 0);
  EXPECT_LT(Difference(-1e300, 1e300, 2), 0);
  EXPECT_LT(Solde(100, {{"", 1e300}, {"", 1e300}}, 2), 0);
  EXPECT_GT(Solde(100, {{"", -1e300}, {"", -1e300}}, 2), 0);
  EXPECT_EQ(CompareMontants(1e300, 100, 2), 1);
}

struct CasAdmis {
  double montant;
  bool admis;
};
TEST(TotalsFormats, AmountsTakenAtEntry) {
  const double inf = std::numeric_limits<double>::infinity();
  const CasAdmis cas[] = {{0, true},          {999999999999.999, true}, {-999999999999.99, true},
                          {1e12, false},      {-1e12, false},           {1e20, false},
                          {inf, false},       {-inf, false},            {std::nan(""), false}};
  for (const CasAdmis& c : cas) EXPECT_EQ(MontantAdmis(c.montant), c.admis) << c.montant;
  EXPECT_TRUE(MessageMontantRefuse().contains("mille milliards"));
}

TEST(TotalsLines, QuantityReader) {
  const struct {
    const char* text;
    double value;
  } cas[] = {{"3 x 4", 12}, {"3 X 4", 12},   {"2*3", 6},      {"2 pièces", 2},
             {"12 m2", 12}, {"0 x 5", 0},    {"1/2 litre", 0}, {"3 x 2 m", 3},
             {"2,5 kg", 2.5}, {"1.5 h", 1.5}, {"boîte", 0},    {"2 boxes", 2}};
  for (const auto& c : cas) EXPECT_EQ(ExtraitNum(c.text), c.value) << c.text;
  EXPECT_EQ(QuantiteBrute("3 x 4"), "12");
  EXPECT_EQ(QuantiteBrute("1.5 h"), "1,5");
  EXPECT_EQ(QuantiteBrute("7"), "7");
  EXPECT_EQ(QuantiteBrute(""), "");
  EXPECT_EQ(QuantiteBrute("boîte"), "0");
}

TEST(TotalsLines, LineAmount) {
  EXPECT_EQ(MontantLigne("2,5", "12", ""), 30);
  EXPECT_EQ(MontantLigne("5", "2", "10"), 9);
  EXPECT_EQ(MontantLigne("5", "2", "abc"), 10);
  EXPECT_EQ(MontantLigne("19,99", "3", "15"), (100 - 15) * (3 * 19.99) / 100);
  EXPECT_FALSE(MontantLigne("", "2", ""));
  EXPECT_FALSE(MontantLigne("5", "", ""));
}

std::vector<LigneDoc> doc(std::initializer_list<LigneDoc> l) { return l; }
const std::array<QString, 4> kTaux = {"", "20", "5,5", "10"};

TEST(TotalsDocument, SubTotalsVatDetailAndTotals) {
  // 10 (rate 1), 20 (rate 2), a sub-total over both, 5 (rate 3), a sub-total over the four lines
  // above (it counts the real lines only), a title line, and 100 at 0 %.
  const auto lignes = doc({{"10", 1, "", "4", "2"},
                           {"20", 2, "", "", "1"},
                           {"0", -1, "2", "", ""},
                           {"5", 3, "", "1,5", "3"},
                           {"0", -1, "4", "", ""},
                           {"0", -1, "", "", ""},
                           {"100", 0, "", "", ""}});
  const Totaux t = CalculeTotaux(lignes, kTaux, false, "0.00", "#,##0.00");
  EXPECT_EQ(t.sousTotaux[2], 30);
  EXPECT_EQ(t.sousTotaux[4], 35);
  EXPECT_FALSE(t.sousTotaux[3]);
  EXPECT_EQ(t.brut, 135);
  EXPECT_EQ(t.achat, 4 * 2 + 1.5 * 3);
  EXPECT_EQ(t.base[1], 10);
  EXPECT_EQ(t.base[2], 20);
  EXPECT_EQ(t.base[3], 5);
  EXPECT_EQ(t.tva[1], 2);
  EXPECT_EQ(t.tva[2], 20 * 5.5 / 100);
  EXPECT_EQ(t.tva[3], 0.5);
  EXPECT_EQ(t.totalTVA, 3.6);
  EXPECT_EQ(t.net, 138.6);

  // Without VAT: no base, no VAT, the total to pay is the gross total.
  const Totaux s = CalculeTotaux(lignes, kTaux, true, "0.00", "#,##0.00");
  EXPECT_EQ(s.totalTVA, 0);
  EXPECT_EQ(s.tva[1], 0);
  EXPECT_EQ(s.base[1], 0);
  EXPECT_EQ(s.net, 135);
}

// A damaged document whose amounts add up beyond any number: each total stays a huge number of
// its sign, never an infinity that reads back as no number, that is as a total of 0.
TEST(TotalsDocument, HugeAmountsNeverAddUpToNothing) {
  for (const char* signe : {"", "-"}) {
    const QString m = QString::fromLatin1(signe) + QStringLiteral("1e308");
    const auto lignes = doc({{m, 1, "", m, "10"}, {m, 1, "", "", ""}, {"0", -1, "2", "", ""}});
    const Totaux t = CalculeTotaux(lignes, kTaux, false, "0.00", "#,##0.00");
    const double sens = *signe ? -1 : 1;
    for (const double v : {t.brut, t.net, t.achat, t.base[1], *t.sousTotaux[2]}) {
      EXPECT_TRUE(std::isfinite(v)) << signe;
      EXPECT_GT(v * sens, 1e299) << signe;
    }
    EXPECT_TRUE(std::isfinite(t.totalTVA) && std::isfinite(t.tva[1])) << signe;
  }
}

TEST(TotalsDocument, TotalsRoundHalfAwayFromZero) {
  // Two lines of 10.004: the gross total is 20.01.
  EXPECT_EQ(CalculeTotaux(doc({{"10,004", 0, "", "", ""}, {"10,004", 0, "", "", ""}}), kTaux, false,
                          "0.00", "#,##0.00")
                .brut,
            20.01);
  // A base of 0.625 at 20 %: VAT 0.125 exactly, shown and totalled as 0.13; gross 0.63.
  Totaux t = CalculeTotaux(doc({{"0,625", 1, "", "", ""}}), kTaux, false, "0.00", "#,##0.00");
  EXPECT_EQ(t.tva[1], 0.125);
  EXPECT_EQ(t.totalTVA, 0.13);
  EXPECT_EQ(t.brut, 0.63);
  EXPECT_EQ(t.net, 0.76);
  t = CalculeTotaux(doc({{"-0,625", 1, "", "", ""}}), kTaux, false, "0.00", "#,##0.00");
  EXPECT_EQ(t.totalTVA, -0.13);
  EXPECT_EQ(t.net, -0.76);
  // No decimals: 2.5 becomes 3.
  EXPECT_EQ(CalculeTotaux(doc({{"2,5", 0, "", "", ""}}), kTaux, false, "0", "#,##0").brut, 3);
  // A rate that is not set gives no VAT; a damaged sub-total count stays within the lines above.
  t = CalculeTotaux(doc({{"10", 1, "", "", ""}, {"0", -1, "9", "", ""}}), {"", "", "", ""}, false,
                    "0.00", "#,##0.00");
  EXPECT_EQ(t.totalTVA, 0);
  EXPECT_EQ(t.sousTotaux[1], 10);
}

TEST(TotalsOtherTax, BasesRatesAndVat) {
  const std::array<double, 4> tvaRangs = {0, 0, 7, 3};
  const std::array<double, 4> taux = {0, 20, 5.5, 0};
  const struct {
    int base;
    const char* taux;
    double taxe;
    const char* legende;
  } cas[] = {
      {0, "2,5", 2.5, "Eco"},       // fixed: no rate in the caption
      {0, "2.5", 2.5, "Eco"},       // typed with a point under a French profile
      {1, "5", 10, "Eco (5%)"},     // 5 % of 200
      {2, "10", 4, "Eco (10%)"},    // 10 % of the VAT 40
      {3, "10", 24, "Eco (10%)"},   // 10 % of 240
      {4, "10", 0, "Eco (10%)"},    // no VAT at rate 1
      {5, "10", 0.7, "Eco (10%)"},  // 10 % of the VAT of rate 2
      {-1, "10", 0, "Eco"},         // no base chosen: no tax, never a negative one
      {7, "10", 0, "Eco"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.base);
    ParamAutreTaxe p;
    p.actif = true;
    p.description = "Eco";
    p.base = c.base;
    p.taux = c.taux;
    p.afficheTaux = true;
    const AutreTaxeCalcul r = CalculeAutreTaxe(p, 200, 40, tvaRangs, taux, false);
    EXPECT_DOUBLE_EQ(r.taxe, c.taxe);
    EXPECT_EQ(r.legende, c.legende);
    EXPECT_EQ(r.rang, 0);
  }
  // The tax's own VAT at rate 1 (20 %); none without VAT, none at a rate that is not above 0.
  ParamAutreTaxe p;
  p.actif = true;
  p.base = 1;
  p.taux = "5";
  p.rangTVA = 1;
  AutreTaxeCalcul r = CalculeAutreTaxe(p, 200, 40, tvaRangs, taux, false);
  EXPECT_EQ(r.rang, 1);
  EXPECT_EQ(r.tva, 2);
  r = CalculeAutreTaxe(p, 200, 40, tvaRangs, taux, true);
  EXPECT_EQ(r.taxe, 10);
  EXPECT_EQ(r.rang, 0);
  EXPECT_EQ(r.tva, 0);
  p.rangTVA = 3;
  EXPECT_EQ(CalculeAutreTaxe(p, 200, 40, tvaRangs, taux, false).rang, 0);
  p.actif = false;
  EXPECT_EQ(CalculeAutreTaxe(p, 200, 40, tvaRangs, taux, false).taxe, 0);
}

TEST(TotalsPayments, RowsAndBalance) {
  const QStringList journal = {
      "",
      "01/03/2024;F-7;12;Alice;En attente;100;0;0;0;100;;;;;",
      "05/03/2024;F-7;;Paiement; Virement ;;;;;;30",
      "06/03/2024;F-77;;Paiement;Chèque;;;;;;99",
      "07/03/2024;F-7;;Paiement;Chèque;;;;;;0",
      "08/03/2024;F-7;;Paiement;En attente;;;;;;20",
      "09/03/2024;f-7;;Paiement;Chèque;;;;;;5",
      "10/03/2024;F-7;;Paiement;Carte;;;;;;33,333",
  };
  int lectures = 0;
  auto mots = [&lectures] {
    ++lectures;
    return std::pair<QString, QString>("En attente", "Payées");
  };
  const auto p = PaiementsFacture(journal, 7, "F-7", mots);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].texte, "05/03/2024  Virement");
  EXPECT_EQ(p[0].montant, 30);
  EXPECT_EQ(p[1].texte, "08/03/2024");  // a state word, not a mode: the date alone
  EXPECT_EQ(p[2].montant, 33.333);
  EXPECT_EQ(lectures, 1);
  // Rows beyond the count are not read; no payment, no reading of the state words.
  EXPECT_EQ(PaiementsFacture(journal, 2, "F-7", mots).size(), 1u);
  EXPECT_TRUE(PaiementsFacture(journal, 7, "F-8", mots).empty());
  EXPECT_EQ(lectures, 2);

  // The balance in minor units: 100 − 30 − 20 − 33.33 = 16.67; 0.3 − 0.1 − 0.2 is exactly 0.
  EXPECT_EQ(Solde(100, p, 2), 16.67);
  const double s = Solde(0.3, {{"", 0.1}, {"", 0.2}}, 2);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(FormatDecimal(platform::regional::numberToText(s), false, false, 1), "0,00");
}

TEST(TotalsCreditNote, VatAndTotal) {
  auto a = CalculeAvoir("100", "20%", "0.00");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tva, 20);
  EXPECT_EQ(a->total, 120);
  a = CalculeAvoir("33,33", "5,5%", "0.00");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tva, 1.83);
  EXPECT_EQ(platform::regional::numberToText(a->total), "35,16");
  a = CalculeAvoir("33.33", "5.5%", "0.00");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tva, 1.83);
  EXPECT_FALSE(CalculeAvoir("100", "0%", "0.00"));
  EXPECT_FALSE(CalculeAvoir("100", "", "0.00"));
  EXPECT_FALSE(CalculeAvoir("", "20%", "0.00"));
  EXPECT_FALSE(CalculeAvoir("abc", "20%", "0.00"));
}

TEST(TotalsDates, DueAndValidity) {
  const QDate d(2024, 3, 15);
  auto e = CalculeEcheance(d, 0, 45, "Echéance", 30, "Valable jusqu'au");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->date, QDate(2024, 4, 14));
  EXPECT_EQ(e->legende, "Valable jusqu'au");
  e = CalculeEcheance(QDate(2024, 1, 31), 1, 30, "Echéance", 0, "V");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->date, QDate(2024, 3, 1));  // calendar days, over a leap February
  EXPECT_EQ(e->legende, "Echéance");
  EXPECT_FALSE(CalculeEcheance(d, 0, 30, "E", 0, "V"));
  EXPECT_FALSE(CalculeEcheance(d, 1, -5, "E", 30, "V"));
  EXPECT_FALSE(CalculeEcheance(d, -1, 30, "E", 30, "V"));
}

TEST(TotalsPlaces, TotalsColumn) {
  auto tops = [](const PlacesTotaux& p) {
    return std::vector<int>{p.brut, p.autre, p.tva, p.avoir, p.net};
  };
  EXPECT_EQ(tops(PlacesPaiements(false)), (std::vector<int>{435, -1, 710, -1, 985}));
  EXPECT_EQ(tops(PlacesPaiements(true)), (std::vector<int>{300, -1, 575, 850, 1125}));
  // Invoice with a state, tax after the gross total: 200, 475 (tax), 750 (VAT), 1025.
  EXPECT_EQ(tops(PlacesAutreTaxe(true, 0, false, false)),
            (std::vector<int>{200, 475, 750, -1, 1025}));
  // Quote, tax after the VAT.
  EXPECT_EQ(tops(PlacesAutreTaxe(false, 1, false, false)),
            (std::vector<int>{240, 790, 515, -1, 1065}));
  // With a credit note.
  EXPECT_EQ(tops(PlacesAutreTaxe(true, 1, false, true)),
            (std::vector<int>{200, 750, 475, 1025, 1300}));
  // Without VAT the VAT row takes no place; a Place of -1 leaves the tax row where it is.
  EXPECT_EQ(tops(PlacesAutreTaxe(false, 0, true, false)),
            (std::vector<int>{240, 515, -1, -1, 790}));
  EXPECT_EQ(tops(PlacesAutreTaxe(false, -1, false, false)),
            (std::vector<int>{240, -1, 515, -1, 790}));
}

}  // namespace
