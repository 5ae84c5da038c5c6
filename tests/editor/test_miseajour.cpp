// The update check: the version a reply offers (trimmed), the update command it shows or hides,
// the replies of a loopback server (newer, same, 404, empty, garbage), the question asked once the
// window has been activated, and the download page opened on Yes, followed by the normal closing;
// a server that never stops sending, and a second check while the first still waits.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "core/Module1.h"
#include "editor/frmMain.h"
#include "platform/reseau.h"
#include "shell/frmBeta.h"
#include "shell/miseajour.h"
#include "tests/common/modules_abimes.h"
#include "tests/common/serveur_http.h"
#include "tests/editor/lines_env.h"
#include "tests/editor/shell_env.h"

namespace {

struct CasOffre {
  const char* nom;
  const char* reponse;
  bool lue;          // the reply holds "<version>"
  bool miseAJour;    // the update command shows
};
void PrintTo(const CasOffre& c, std::ostream* os) { *os << c.nom; }

class Offre : public ::testing::TestWithParam<CasOffre> {};

TEST_P(Offre, ComparesTheTrimmedVersionText) {
  const CasOffre& c = GetParam();
  const auto v = miseajour::VersionOfferte(QString::fromUtf8(c.reponse));
  ASSERT_EQ(v.has_value(), c.lue);
  if (v) { EXPECT_EQ(miseajour::MiseAJourOfferte(QStringLiteral("2.28"), *v), c.miseAJour); }
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, Offre,
    ::testing::Values(CasOffre{"Meme", "<p><version>2.28</version></p>", true, false},
                      CasOffre{"Suivante", "<version>2.29</version>", true, true},
                      CasOffre{"Precedente", "<version>2.27</version>", true, true},
                      CasOffre{"FinDeLigne", "<version>2.28\r\n</version>", true, false},
                      CasOffre{"Blancs", "<version> \t2.28 \n</version>", true, false},
                      CasOffre{"Vide", "<version></version>", true, false},
                      CasOffre{"FermetureAvant", "</version> x <version>2.29", true, false},
                      CasOffre{"SansBalise", "<html>2.29</html>", false, false},
                      CasOffre{"Majuscules", "<VERSION>2.29</VERSION>", false, false}),
    [](const ::testing::TestParamInfo<CasOffre>& i) { return std::string(i.param.nom); });

TEST(TexteVersion, MajorDotMinorAndRevisionSideBySide) {
  EXPECT_EQ(miseajour::TexteVersion("2.2.8"), "2.28");
  EXPECT_EQ(miseajour::TexteVersion("1.0.0"), "1.00");
  EXPECT_EQ(miseajour::TexteVersion("3.01.12"), "3.112");
  EXPECT_EQ(FrmMain::Version(), miseajour::TexteVersion(QStringLiteral(BRIX_VERSION)));
}

class Verification : public linestest::LinesTest {
 protected:
  void TearDown() override {
    qunsetenv("BRIX_SERVER_URL");
    Module1::bTelechargement = false;
    LinesTest::TearDown();
  }
  // Sends the request to a server answering Statut and Corps and waits for its reply.
  void verifie(testenv::ServeurHttp& serveur) {
    qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
    m->VersionDispo();
    QElapsedTimer t;
    t.start();
    // The window may close on the answer (a Yes to the update question).
    while (frmMain.isLoaded() && m->Inet1.StillExecuting() && t.elapsed() < 10000) ui::DoEvents();
    ASSERT_TRUE(!frmMain.isLoaded() || !m->Inet1.StillExecuting());
    EXPECT_EQ(serveur.chemins().value(0), "/brix/version.html");
  }
  bool commande() const { return m->cmdMenu[19].visible() && m->lblMenu[12].visible(); }
};

struct CasServeur {
  const char* nom;
  int statut;
  QByteArray corps;
  bool miseAJour;
};
void PrintTo(const CasServeur& c, std::ostream* os) { *os << c.nom; }

class Serveur : public Verification, public ::testing::WithParamInterface<CasServeur> {};

TEST_P(Serveur, ShowsTheUpdateCommandOnlyForAnotherVersion) {
  const CasServeur& c = GetParam();
  QByteArray corps = c.corps;
  corps.replace("$V", FrmMain::Version().toUtf8());
  testenv::ServeurHttp serveur(c.statut, corps);
  uitest::Dialogs dlg;
  if (c.miseAJour) dlg.expectMsgBox(QStringLiteral("Une mise à jour est disponible, voulez-vous l'installer maintenant ?"), ui::vbNo)
      .buttons(ui::vbYesNo).title(QStringLiteral("Brix Facturation"));
  Module1::bReponseRecue = true;
  verifie(serveur);
  dlg.verify();
  EXPECT_EQ(commande(), c.miseAJour);
  EXPECT_EQ(Module1::bReponseRecue, c.statut == 200);
  EXPECT_EQ(ui::Screen::mousePointer(), ui::vbDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, Serveur,
    ::testing::Values(CasServeur{"Nouvelle", 200, "<html><version>99.99</version></html>", true},
                      CasServeur{"Meme", 200, "<html><version>$V</version>\r\n</html>", false},
                      CasServeur{"Introuvable", 404, "<version>99.99</version>", false},
                      CasServeur{"Vide", 200, "", false},
                      CasServeur{"Charabia", 200, "\x01\xff<versio>n 9</version>", false}),
    [](const ::testing::TestParamInfo<CasServeur>& i) { return std::string(i.param.nom); });

TEST_F(Verification, YesOpensTheDownloadPageAndLeavesTheProgramRunning) {
  shelltest::Navigateur nav;
  testenv::ServeurHttp serveur(200, "<version>99.99</version>");
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("Une mise à jour est disponible"), ui::vbYes);
  verifie(serveur);
  dlg.verify();
  EXPECT_TRUE(nav.adresses().endsWith("Download/index.html\n"));
  EXPECT_TRUE(frmMain.isLoaded());
}

TEST_F(Verification, ACommandClickedLaterOpensThePageWithoutAsking) {
  shelltest::Navigateur nav;
  testenv::ServeurHttp serveur(200, "<version>99.99</version>");
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("Une mise à jour est disponible"), ui::vbNo);
  verifie(serveur);
  ASSERT_TRUE(commande());
  m->lblMenu[12].Click.raise();
  dlg.verify();
  EXPECT_TRUE(nav.adresses().endsWith("Download/index.html\n"));
  EXPECT_TRUE(frmMain.isLoaded());
}

// A server that never stops sending: the reply is cut at the cap and counts as no answer, with
// neither a question nor the command.
TEST_F(Verification, AnEndlessReplyIsNoAnswer) {
  testenv::ServeurSansFin serveur(testenv::ServeurSansFin::Rapide);
  uitest::Dialogs dlg;
  Module1::bReponseRecue = true;
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  m->VersionDispo();
  QElapsedTimer t;
  t.start();
  while (m->Inet1.StillExecuting() && t.elapsed() < 20000) ui::DoEvents();
  EXPECT_FALSE(m->Inet1.StillExecuting());
  dlg.verify();
  EXPECT_FALSE(commande());
  EXPECT_FALSE(Module1::bReponseRecue);
  EXPECT_EQ(ui::Screen::mousePointer(), ui::vbDefault);
}

// A second check while the first still waits for a silent server returns at once, without
// running the event loop: the first request's answer (or its time limit) serves both.
TEST_F(Verification, ASecondCheckDoesNotWaitForTheFirst) {
  testenv::ServeurHttp serveur(0, QByteArray());
  uitest::Dialogs dlg;
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  m->Inet1.limites.delaiMs = 500;
  m->VersionDispo();
  ASSERT_TRUE(m->Inet1.StillExecuting());
  bool boucle = false;
  QTimer::singleShot(0, [&boucle] { boucle = true; });
  m->VersionDispo();
  EXPECT_FALSE(boucle);
  QElapsedTimer t;
  t.start();
  while (m->Inet1.StillExecuting() && t.elapsed() < 20000) ui::DoEvents();
  EXPECT_FALSE(m->Inet1.StillExecuting());
  EXPECT_FALSE(commande());
  m->Inet1.limites = {};
}

// A network module missing, cut short (its first 4 KB) or damaged inside: the check at start does
// not run, shows no box and does not stop the program; the about box says why, with the
// module's own reason.
TEST_F(Verification, WithoutItsNetworkModuleTheCheckIsSilentAndTheAboutBoxSaysWhy) {
  testenv::TempDir dir;
  const QByteArray module = testenv::readAll(platform::reseau::CheminModule());
  const QString coupe = dir.file("coupe/libbrix_reseau.so");
  ASSERT_TRUE(testenv::writeAll(coupe, module.left(4096)));
  using modules_abimes::Abimage;
  const QString dynamique = dir.file("dynamique/libbrix_reseau.so");
  ASSERT_TRUE(
      testenv::writeAll(dynamique, modules_abimes::Abime(module, Abimage::DynamiqueHasard)));
  const QString code = dir.file("code/libbrix_reseau.so");
  ASSERT_TRUE(testenv::writeAll(code, modules_abimes::Abime(module, Abimage::CodeZero)));
  const struct {
    QString module;
    QString raison;
  } cas[] = {{dir.file("absent/libbrix_reseau.so"), "est absent"},
             {coupe, "est incomplet (4096 octets"},
             {dynamique, "n'est pas celui construit avec ce programme"},
             {code, "n'est pas celui construit avec ce programme"}};
  testenv::ServeurHttp serveur(200, "<version>99.99</version>");
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.module.toStdString());
    platform::reseau::Module = c.module;
    uitest::Dialogs dlg;
    m->VersionDispo();
    ui::DoEvents();
    dlg.verify();
    EXPECT_FALSE(m->Inet1.StillExecuting());
    EXPECT_FALSE(commande());
    const QString pourquoi = "La recherche de mise à jour n'a pas pu se faire : Le module réseau " +
                             c.module + " " + c.raison;
    dlg.expectModal(QStringLiteral("frmBeta"), [&](ui::Form& f) {
      auto& b = dynamic_cast<FrmBeta&>(f);
      EXPECT_TRUE(b.lblMaJ.visible());
      EXPECT_TRUE(b.lblMaJ.caption().startsWith(pourquoi)) << b.lblMaJ.caption().toStdString();
      // The whole reason shows within its label.
      const QLabel* l = qobject_cast<const QLabel*>(b.lblMaJ.widget());
      ASSERT_NE(l, nullptr);
      EXPECT_LE(l->heightForWidth(l->width()), l->height());
      b.Unload();
    });
    m->cmdInfo[0].Click.raise();
    dlg.verify();
  }
  EXPECT_TRUE(serveur.chemins().isEmpty());
  // With the module back the check runs, and the about box no longer speaks of it.
  platform::reseau::Module.clear();
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("Une mise à jour est disponible"), ui::vbNo);
  verifie(serveur);
  dlg.verify();
  EXPECT_TRUE(miseajour::Indisponible.isEmpty());
  dlg.expectModal(QStringLiteral("frmBeta"), [](ui::Form& f) {
    EXPECT_FALSE(dynamic_cast<FrmBeta&>(f).lblMaJ.visible());
    f.Unload();
  });
  m->cmdInfo[0].Click.raise();
  dlg.verify();
}

TEST_F(Verification, TheShippedVersionPageNamesTheRunningVersion) {
  uitest::Dialogs dlg;
  qunsetenv("BRIX_SERVER_URL");
  m->VersionDispo();
  QElapsedTimer t;
  t.start();
  while (m->Inet1.StillExecuting() && t.elapsed() < 10000) ui::DoEvents();
  EXPECT_FALSE(commande());
}

}  // namespace
