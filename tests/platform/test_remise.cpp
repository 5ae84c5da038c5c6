// What one test leaves behind is gone before the next: the test main puts back the modules' values
// through their registered functions (windows first, the lower layers last), the environment, the
// regional profile, today's date and the temporary home. The first test below leaves all of that
// changed; the second, which runs after it in the file's order, finds none of it (and in any
// shuffled order as well).
#include <gtest/gtest.h>

#include <vector>

#include "platform/regional.h"
#include "platform/remise.h"
#include "tests/common/testenv.h"

namespace {

namespace rg = platform::regional;
using platform::remise::Rang;

// A module value of the test's own, put back by its registered function.
int g_valeur = 0;
const bool kRemiseValeur = platform::remise::Enregistre(Rang::Base, [] { g_valeur = 0; });

// The order in which the functions of the three rangs ran the last time.
std::vector<char> g_ordre;
const bool kRemiseBase = platform::remise::Enregistre(Rang::Base, [] { g_ordre.push_back('B'); });
const bool kRemiseFenetres =
    platform::remise::Enregistre(Rang::Fenetres, [] { g_ordre.assign(1, 'F'); });
const bool kRemiseSousysteme =
    platform::remise::Enregistre(Rang::Sousysteme, [] { g_ordre.push_back('S'); });

TEST(EtatEntreTests, ATestLeavesEverythingChanged) {
  qputenv("BRIX_ESSAI_ETAT", "1");
  qputenv("HOME", "/nulle/part");
  qunsetenv("XDG_CONFIG_HOME");
  rg::setToday(QDate(2031, 1, 2));
  rg::setProfile(rg::english());
  ASSERT_TRUE(testenv::writeAll(testenv::home() + QStringLiteral("/.config/Brix/registry.ini"), "x"));
  g_valeur = 7;
}

TEST(EtatEntreTests, TheNextOneFindsItAsAtTheStart) {
  EXPECT_FALSE(qEnvironmentVariableIsSet("BRIX_ESSAI_ETAT"));
  EXPECT_EQ(qgetenv("HOME"), testenv::home().toUtf8());
  EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), (testenv::home() + QStringLiteral("/.config")).toUtf8());
  EXPECT_EQ(rg::today(), testenv::fixedToday());
  EXPECT_EQ(rg::current().decimal, QLatin1Char(','));
  EXPECT_EQ(rg::current().shortDate, QStringLiteral("dd/MM/yyyy"));
  EXPECT_FALSE(testenv::listTree(testenv::home()).contains(QStringLiteral(".config/Brix")));
  EXPECT_EQ(g_valeur, 0);
}

TEST(EtatEntreTests, WindowsFirstLowerLayersLast) {
  platform::remise::RemetTout();
  EXPECT_EQ(g_ordre, (std::vector<char>{'F', 'S', 'B'}));
}

}  // namespace
