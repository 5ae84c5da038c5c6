// The about box: its title with the version, its texts with and without an interface-language
// file, and its links (the closing ones close it; the update notes leave it open).
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "shell/frmBeta.h"
#include "editor/frmMain.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "tests/editor/shell_env.h"

namespace {

struct CasTextes {
  const char* nom;
  const char* langue;  // nullptr: no interface-language file
  const char* merci;
  const char* fermer;
};
void PrintTo(const CasTextes& c, std::ostream* os) { *os << c.nom; }

class APropos : public ::testing::Test {
 protected:
  void TearDown() override {
    frmBeta.reset();
    Module1::FichierLangue.clear();
  }
  testenv::TempDir dir;
};

class Textes : public APropos, public ::testing::WithParamInterface<CasTextes> {};

TEST_P(Textes, TitleAndTexts) {
  const CasTextes& c = GetParam();
  Module1::FichierLangue.clear();
  if (c.langue) {
    Module1::FichierLangue = dir.path() + "/LangueF.ini";
    ASSERT_TRUE(testenv::writeAll(Module1::FichierLangue, c.langue));
  }
  FrmBeta& b = *frmBeta;
  EXPECT_EQ(b.caption(), "Brix Facturation - Version " + FrmMain::Version());
  EXPECT_EQ(b.lblInfo[0].caption(), QString::fromUtf8(c.merci));
  EXPECT_EQ(b.cmdOk.caption(), QString::fromUtf8(c.fermer));
  EXPECT_EQ(b.width(), 7935);
  EXPECT_EQ(b.height(), 7000);
}

INSTANTIATE_TEST_SUITE_P(
    Langue, Textes,
    ::testing::Values(
        CasTextes{"SansFichier", nullptr, "Nous vous remercions d'avoir installé Brix.", "Fermer"},
        CasTextes{"AvecFichier", "[frmBeta]\r\ncmdOk=Close\r\n",
                  "Nous vous remercions d'utiliser Brix Facturation.", "Close"},
        CasTextes{"CleManquante", "[MSGBOX]\r\nmsg1=x\r\n",
                  "Nous vous remercions d'utiliser Brix Facturation.", ""}),
    [](const ::testing::TestParamInfo<CasTextes>& i) { return std::string(i.param.nom); });

TEST_F(APropos, LinksOpenTheirPagesAndTheClosingOnesCloseTheBox) {
  shelltest::Navigateur nav;
  uitest::Dialogs dlg;
  // In front of the other windows while active; the update notes page then comes in front of it
  // until it is activated again.
  frmBeta->Show();
  EXPECT_TRUE(frmBeta->topmost());
  EXPECT_TRUE(frmBeta->widget()->windowFlags() & Qt::WindowStaysOnTopHint);
  frmBeta->cmdVersion.Click.raise();
  EXPECT_TRUE(nav.adresses(1).endsWith("/manuel_brix/mise_a_jour.html\n"));
  EXPECT_TRUE(frmBeta.isLoaded());
  EXPECT_FALSE(frmBeta->topmost());
  frmBeta->Form_Activate();
  EXPECT_TRUE(frmBeta->topmost());
  frmBeta->lblVote.Click.raise();
  EXPECT_TRUE(nav.adresses(2).endsWith("/manuel_brix/questions_suggestions.html\n"));
  EXPECT_FALSE(frmBeta.isLoaded());
  frmBeta->lblInfo[6].Click.raise();
  EXPECT_TRUE(nav.adresses(3).endsWith("/contactez-nous.html\n"));
  EXPECT_FALSE(frmBeta.isLoaded());
  frmBeta->cmdOk.Click.raise();
  EXPECT_FALSE(frmBeta.isLoaded());
}

}  // namespace
