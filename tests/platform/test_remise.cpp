// What one test leaves behind is gone before the next: the test main puts back the modules' values
// through their registered functions (windows first, the lower layers last), the environment, the
// regional profile, today's date and the temporary home. One test changes all of that and runs the
// reset itself; two others each find nothing of what the other left, in whichever order they run.
#include <gtest/gtest.h>

#include <vector>

#include "platform/atomicfile.h"
#include "platform/lanceur.h"
#include "platform/module.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "platform/reseau.h"
#include "tests/common/testenv.h"

namespace testenv {
// Runs now what the test main runs after each test (tests/common/test_main.cpp).
void RemetEtatDeTest();
}  // namespace testenv

namespace {

using testenv::RemetEtatDeTest;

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

// Changes everything the reset puts back: the environment, the home, the regional profile and
// today, and module values of the platform layer.
void ChangeTout() {
  qputenv("BRIX_ESSAI_ETAT", "1");
  qputenv("HOME", "/nulle/part");
  qunsetenv("XDG_CONFIG_HOME");
  rg::setToday(QDate(2031, 1, 2));
  rg::setProfile(rg::english());
  ASSERT_TRUE(testenv::writeAll(testenv::home() + QStringLiteral("/.config/Brix/registry.ini"), "x"));
  g_valeur = 7;
  platform::reseau::Module = QStringLiteral("/nulle/part/libessai.so");
  platform::module::ModulesDeTest.insert(QStringLiteral("essai"), QByteArray(64, '0'));
  platform::setFauteEcriture([] { return 5; });
  lanceur::installe({[](const QString&) { return QStringLiteral("/nulle/part"); },
                     [](const QString&, const QStringList&) { return true; }, {}});
}

// Everything as at the start (not one of them changed since the last reset).
void CommeAuDebut() {
  EXPECT_FALSE(qEnvironmentVariableIsSet("BRIX_ESSAI_ETAT"));
  EXPECT_EQ(qgetenv("HOME"), testenv::home().toUtf8());
  EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), (testenv::home() + QStringLiteral("/.config")).toUtf8());
  EXPECT_EQ(rg::today(), testenv::fixedToday());
  EXPECT_EQ(rg::current().decimal, QLatin1Char(','));
  EXPECT_EQ(rg::current().shortDate, QStringLiteral("dd/MM/yyyy"));
  EXPECT_FALSE(testenv::listTree(testenv::home()).contains(QStringLiteral(".config/Brix")));
  EXPECT_EQ(g_valeur, 0);
  EXPECT_TRUE(platform::reseau::Module.isEmpty());
  EXPECT_TRUE(platform::module::ModulesDeTest.isEmpty());
  const platform::FauteEcriture faute = platform::setFauteEcriture({});
  EXPECT_FALSE(faute) << "the failing write is still installed";
  EXPECT_NE(lanceur::Cherche(QStringLiteral("sh")), QStringLiteral("/nulle/part"));
}

TEST(EtatEntreTests, TheResetPutsBackWhatATestChanged) {
  ChangeTout();
  RemetEtatDeTest();
  CommeAuDebut();
}

// The same after the test's end, whichever of the two runs first: each finds what the other left
// put back (in a run of one of them alone, its second pass finds what its first left).
TEST(EtatEntreTests, ATestFindsNothingOfTheOneBefore) {
  CommeAuDebut();
  ChangeTout();
}

TEST(EtatEntreTests, NorDoesTheOneAfterIt) {
  CommeAuDebut();
  ChangeTout();
}

TEST(EtatEntreTests, WindowsFirstLowerLayersLast) {
  platform::remise::RemetTout();
  EXPECT_EQ(g_ordre, (std::vector<char>{'F', 'S', 'B'}));
}

}  // namespace
