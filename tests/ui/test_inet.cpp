// The transfer control against servers on 127.0.0.1 that do not play fair: an answer that never
// ends, one that announces more than the cap, one that trickles a byte at a time, one that never
// answers. Each ends as an error that says why, with nothing of the body kept; an answer of
// exactly the cap is whole.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/modFiles_textes.h"
#include "platform/reseau.h"
#include "tests/common/serveur_http.h"
#include "tests/common/testenv.h"
#include "tests/ui/uitest.h"
#include "ui/Inet.h"

namespace {

// Runs the request to Url and waits for its end (the deadline only stops a broken test); the
// states raised, in order.
QList<int> Execute(Inet& inet, const QString& url) {
  QList<int> etats;
  inet.StateChanged = [&etats](int State) { etats << State; };
  inet.Execute(url + QStringLiteral("brix/version.html"));
  EXPECT_TRUE(inet.StillExecuting());  // the request goes on while the thread is free
  QElapsedTimer t;
  t.start();
  while (inet.StillExecuting() && t.elapsed() < 60000) ui::DoEvents();
  EXPECT_FALSE(inet.StillExecuting());
  return etats;
}

enum class Genre { SansFin, Annonce, Goutte, Muet };
struct CasHostile {
  const char* nom;
  Genre genre;
  int delaiMs;          // the request's time limit
  const char* pourquoi; // part of the reason given
};
void PrintTo(const CasHostile& c, std::ostream* os) { *os << c.nom; }

class Hostile : public ::testing::TestWithParam<CasHostile> {};

TEST_P(Hostile, EndsAsAnErrorThatSaysWhyAndKeepsNothing) {
  const CasHostile& c = GetParam();
  std::unique_ptr<testenv::ServeurSansFin> sansFin;
  std::unique_ptr<testenv::ServeurHttp> muet;
  QString url;
  switch (c.genre) {
    case Genre::SansFin: sansFin = std::make_unique<testenv::ServeurSansFin>(testenv::ServeurSansFin::Rapide); break;
    case Genre::Annonce: sansFin = std::make_unique<testenv::ServeurSansFin>(testenv::ServeurSansFin::Rapide, qint64(10) << 30); break;
    case Genre::Goutte: sansFin = std::make_unique<testenv::ServeurSansFin>(testenv::ServeurSansFin::GoutteAGoutte); break;
    case Genre::Muet: muet = std::make_unique<testenv::ServeurHttp>(0, QByteArray()); break;
  }
  url = sansFin ? sansFin->url() : muet->url();
  Inet inet;
  inet.limites.delaiMs = c.delaiMs;
  EXPECT_EQ(Execute(inet, url), QList<int>{Inet::icError});
  EXPECT_TRUE(inet.ResponseInfo().contains(QString::fromUtf8(c.pourquoi))) << inet.ResponseInfo().toStdString();
  EXPECT_EQ(inet.GetChunk(1024), QString());
  if (sansFin) {
    // The connection is closed by the control, so the server stops sending.
    QElapsedTimer t;
    t.start();
    while (!sansFin->ferme() && t.elapsed() < 10000) ui::DoEvents();
    EXPECT_TRUE(sansFin->ferme());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Serveurs, Hostile,
    ::testing::Values(
        // The default time limit is far beyond what the cap takes: the cap ends these two.
        CasHostile{"EndlessBody", Genre::SansFin, Inet::Limites{}.delaiMs, "trop grande"},
        CasHostile{"AnnouncesTenGigabytes", Genre::Annonce, Inet::Limites{}.delaiMs, "trop grande"},
        CasHostile{"OneByteAtATime", Genre::Goutte, 600, "0,6 secondes"},
        CasHostile{"NeverAnswers", Genre::Muet, 400, "0,4 secondes"}),
    [](const ::testing::TestParamInfo<CasHostile>& i) { return std::string(i.param.nom); });

TEST(Inet, AnAnswerOfTheCapIsWholeAndOneByteMoreIsRefused) {
  const qsizetype cap = Inet::Limites{}.tailleMax;
  for (const qsizetype taille : {cap, cap + 1}) {
    QByteArray corps(taille, 'v');
    corps[0] = '\xe9';  // read as Windows-1252
    testenv::ServeurHttp serveur(200, corps);
    Inet inet;
    const bool entiere = taille <= cap;
    EXPECT_EQ(Execute(inet, serveur.url()),
              QList<int>{entiere ? Inet::icResponseCompleted : Inet::icError}) << taille;
    QString lu;
    for (QString m; !(m = inet.GetChunk(1000)).isEmpty();) lu += m;
    EXPECT_EQ(lu, entiere ? QStringLiteral("é") + QString(taille - 1, u'v') : QString()) << taille;
    EXPECT_EQ(inet.ResponseInfo().isEmpty(), entiere) << inet.ResponseInfo().toStdString();
  }
}

// Without the network module nothing is sent: the request is refused at once and says why, in
// French; a download fails the same way; the module that is there is found again afterwards.
TEST(Inet, WithoutTheNetworkModuleTheRequestIsRefusedAndSaysWhy) {
  testenv::ServeurHttp serveur(200, "<version>1</version>");
  platform::reseau::Module = QStringLiteral("/nulle-part/libbrix_reseau.so");
  {
    Inet inet;
    try {
      inet.Execute(serveur.url() + QStringLiteral("brix/version.html"));
      ADD_FAILURE() << "sent without the module";
    } catch (const ui::RuntimeError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
          QStringLiteral("Le module réseau /nulle-part/libbrix_reseau.so est absent")))
          << e.what();
    }
    EXPECT_FALSE(inet.StillExecuting());
  }
  testenv::TempDir dir;
  EXPECT_FALSE(modFiles::Telecharge(serveur.url() + QStringLiteral("Language.csv"),
                                    dir.path() + QStringLiteral("/Language.csv"), {}, 2000));
  EXPECT_TRUE(serveur.chemins().isEmpty());
  platform::reseau::Module.clear();
  Inet inet;
  EXPECT_EQ(Execute(inet, serveur.url()), QList<int>{Inet::icResponseCompleted});
}

}  // namespace
