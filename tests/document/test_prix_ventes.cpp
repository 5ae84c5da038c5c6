// The sale-price calculator's arithmetic on a table of costs, bounds, margins, methods and
// roundings with exact expected prices (French profile: "," decimal), its refusals, and its
// pass over the article rows.
#include <gtest/gtest.h>

#include "document/gestion_modele.h"
#include "document/prix_ventes.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using prixventes::Reglage;

Reglage reglage(const char* b1, const char* b2, const char* b3, const char* r1, const char* r2,
                const char* r3, const char* r4, int methode, int arrondi) {
  Reglage r;
  r.Bornes[0] = b1, r.Bornes[1] = b2, r.Bornes[2] = b3;
  r.Marges[0] = r1, r.Marges[1] = r2, r.Marges[2] = r3, r.Marges[3] = r4;
  r.Methode = methode;
  r.Arrondi = arrondi;
  return r;
}

constexpr int A = prixventes::SurAchat, V = prixventes::SurVente;
constexpr int S = prixventes::Standard, H = prixventes::UniteSuperieure,
              B = prixventes::UniteInferieure;

TEST(PrixVentes, ExactPrices) {
  const struct {
    const char* cout;
    Reglage r;
    const char* format;
    const char* prix;  // nullptr: left alone
  } cas[] = {
      // Tier 1 on the cost, two decimals.
      {"80", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", "120,00"},
      {"100", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", "150,00"},
      // Above B1 is tier 2, although its shown lower bound is 101; "." as decimal sign.
      {"100.5", reglage("100", "200", "300", "50", "25", "10", "5", V, S), "0.00", "134,00"},
      {"250", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", "275,00"},
      {"1 000,00", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", "1050,00"},
      // In decimal: 21 / 0,7 is exactly 30, so rounding up keeps 30.
      {"21", reglage("100", "200", "300", "30", "0", "0", "0", V, H), "0.00", "30,00"},
      {"10,2", reglage("100", "200", "300", "0", "0", "0", "0", A, H), "0.00", "11,00"},
      {"10,7", reglage("100", "200", "300", "0", "0", "0", "0", A, H), "0.00", "11,00"},
      {"10,2", reglage("100", "200", "300", "0", "0", "0", "0", A, B), "0.00", "10,00"},
      {"10,7", reglage("100", "200", "300", "0", "0", "0", "0", A, B), "0.00", "10,00"},
      {"12", reglage("100", "200", "300", "0", "0", "0", "0", A, H), "0.00", "12,00"},
      {"12", reglage("100", "200", "300", "0", "0", "0", "0", A, B), "0.00", "12,00"},
      // Half a cent goes away from zero on the decimal value (1,005 has no exact binary form).
      {"1,005", reglage("100", "200", "300", "0", "0", "0", "0", A, S), "0.00", "1,01"},
      {"0,125", reglage("100", "200", "300", "0", "0", "0", "0", A, S), "0.00", "0,13"},
      {"10", reglage("100", "200", "300", "33,333", "0", "0", "0", A, S), "0.000", "13,333"},
      {"10", reglage("100", "200", "300", "33,3", "0", "0", "0", V, S), "0", "15"},
      // Bounds in decreasing order: a cost below B1 always takes R1.
      {"5", reglage("100", "50", "10", "10", "20", "30", "40", A, S), "0.00", "5,50"},
      {"75", reglage("100", "50", "10", "10", "20", "30", "40", A, S), "0.00", "82,50"},
      // A negative margin on the cost lowers the price.
      {"40", reglage("100", "200", "300", "-25", "0", "0", "0", A, S), "0.00", "30,00"},
      // Costs that give no price.
      {"0", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", nullptr},
      {"-3", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", nullptr},
      {"", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", nullptr},
      {"abc", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", nullptr},
      {"1e13", reglage("100", "200", "300", "50", "25", "10", "5", A, S), "0.00", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.cout << " " << c.r.Marges[0].toStdString() << " m"
                                    << c.r.Methode << " a" << c.r.Arrondi);
    [&] {
      ASSERT_FALSE(prixventes::Verifie(c.r));
      const auto prix = prixventes::PrixVente(QString::fromUtf8(c.cout), c.r, c.format);
      if (c.prix) {
        ASSERT_TRUE(prix);
        EXPECT_EQ(*prix, QString::fromUtf8(c.prix));
      } else {
        EXPECT_FALSE(prix);
      }
    }();
  }
}

TEST(PrixVentes, SettingsRefused) {
  using R = prixventes::Refus;
  const struct {
    Reglage r;
    std::optional<std::pair<R::Sorte, int>> refus;
  } cas[] = {
      {reglage("100", "x", "300", "", "25", "10", "5", A, S), std::pair{R::Borne, 1}},
      {reglage("100", "200", "300", "50", "", "10", "5", A, S), std::pair{R::Marge, 1}},
      {reglage("100", "200", "300", "50", "25", "10", "5%", A, S), std::pair{R::Marge, 3}},
      {reglage("100", "200", "300", "50", "100", "10", "5", V, S), std::pair{R::MargeVente, 1}},
      {reglage("100", "200", "300", "50", "25", "10", "120", V, S), std::pair{R::MargeVente, 3}},
      {reglage("100", "200", "300", "50", "99,99", "10", "5", V, S), std::nullopt},
      {reglage("100", "200", "300", "50", "150", "10", "5", A, S), std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.r.Marges[1].toStdString());
    [&] {
      const auto refus = prixventes::Verifie(c.r);
      ASSERT_EQ(refus.has_value(), c.refus.has_value());
      if (refus) {
        EXPECT_EQ(refus->sorte, c.refus->first);
        EXPECT_EQ(refus->index, c.refus->second);
      }
    }();
  }
}

// A refusal names the line of the panel it refuses and what that line holds.
TEST(PrixVentes, RefusalMessagesNameTheLine) {
  using R = prixventes::Refus;
  const Reglage r = reglage("10", "cent", "", "30", " ", "x%", "100", prixventes::SurVente, 0);
  const struct {
    R refus;
    const char* message;
  } cas[] = {
      {{R::Borne, 1}, "La limite de prix de la ligne 2 du calcul n'est pas valide : « cent »."},
      {{R::Borne, 2}, "La limite de prix de la ligne 3 du calcul n'est pas indiquée."},
      {{R::Marge, 1}, "La marge de la ligne 2 du calcul n'est pas indiquée."},
      {{R::Marge, 2}, "La marge de la ligne 3 du calcul n'est pas valide : « x% »."},
      {{R::MargeVente, 3},
       "La marge de la ligne 4 du calcul doit être inférieure à 100 % pour un calcul « Sur vente » : "
       "le prix de vente n'existerait pas."},
  };
  for (const auto& c : cas)
    EXPECT_EQ(prixventes::MessageRefus(c.refus, r), QString::fromUtf8(c.message)) << c.message;
}

// Every article row with a purchase price gets its price and its mark; the others stay as they
// were, unmarked.
TEST(PrixVentes, OverTheArticleRows) {
  QStringList tab{QString(), "A1;Vis;1,00;1;;80;5;", "A2;Sans achat;7,00;1;;;;", "A3;Achat nul;2;0;;0",
                  "A4;Cher;;0;;1000;;"};
  gestion::ModeleGestion m;
  m.Charge(gestion::TableArticles, tab, 4);
  const int n = prixventes::CalculePrix(m, reglage("100", "200", "300", "50", "25", "10", "5", A, S),
                                        "0.00");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(m.Cellule(0, 2), "120,00");
  EXPECT_TRUE(m.Marquee(0));
  EXPECT_EQ(m.Cellule(1, 2), "7,00");
  EXPECT_FALSE(m.Marquee(1));
  EXPECT_FALSE(m.Marquee(2));
  EXPECT_EQ(m.Cellule(3, 2), "1050,00");
  EXPECT_TRUE(m.Modifie());
  // The client table is never priced.
  gestion::ModeleGestion clients;
  clients.Charge(gestion::TableClients, tab, 4);
  EXPECT_EQ(prixventes::CalculePrix(clients, reglage("1", "2", "3", "1", "1", "1", "1", A, S), "0.00"), 0);
  EXPECT_FALSE(clients.Modifie());
}

}  // namespace
