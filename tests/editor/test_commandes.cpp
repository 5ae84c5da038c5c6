// The command bar: each caption and each picture runs its command (a popup menu, a window, a
// message), the commands whose window does not exist yet are disabled and run nothing, and the
// captions' hover colour.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "lists/frmGestion.h"
#include "lists/frmStock.h"
#include "payments/frmPay.h"
#include "shell/frmBeta.h"
#include "editor/frmMain.h"
#include "tests/editor/lines_env.h"
#include "tests/editor/shell_env.h"

namespace {

enum class Effet { Popup, Fenetre, Message, Desactive };
// Picks the control array a case clicks: lblMenu, cmdMenu or cmdInfo. The index of a case counts
// within that array, so the client menu is caption 16 but picture 13.
enum class Source { Legende, Image, Info };

// One row of the table below. GoogleTest takes nom as the last part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct Cas {
  const char* nom;
  Source source;
  int index;
  Effet effet;
  const char* cible;  // the popup menu, the window, or the message
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the bytes of the struct.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class Commandes : public linestest::LinesTest, public ::testing::WithParamInterface<Cas> {
 protected:
  // The windows and bNoCaisse are global and outlive the fixture, so they are put back before the
  // base class tears down. Otherwise the case that sets bNoCaisse would leave it on for the next
  // test.
  void TearDown() override {
    frmPay.reset();
    frmBeta.reset();
    frmGestion.reset();
    frmStock.reset();
    Module1::bNoCaisse = false;
    LinesTest::TearDown();
  }
  void clique(Source s, int i) {
    switch (s) {
      case Source::Legende: m->lblMenu[i].Click.raise(); break;
      case Source::Image: m->cmdMenu[i].Click.raise(); break;
      case Source::Info: m->cmdInfo[i].Click.raise(); break;
    }
  }
};

// Each row first registers the dialog it expects, then sets the payment flag, then clicks. The
// order matters, because the command opens its dialog during the click itself.
TEST_P(Commandes, RunsItsCommandOrIsDisabled) {
  const Cas& c = GetParam();
  uitest::Dialogs dlg;
  const QString cible = QString::fromUtf8(c.cible);
  switch (c.effet) {
    case Effet::Popup:
      dlg.expectPopupDismiss().title(cible);
      break;
    case Effet::Fenetre:
      // The callback unloads the window once it is up, so that the modal call returns and the
      // click can finish.
      dlg.expectModal(cible, [](ui::Form& f) { f.Unload(); });
      break;
    case Effet::Message:
      dlg.expectMsgBox(cible, ui::vbOK);
      break;
    case Effet::Desactive: {
      // Captions and pictures are of different classes, so one arm is cast to their common base to
      // give the conditional expression a single type.
      const ui::Control& ctl = c.source == Source::Legende
                                   ? static_cast<const ui::Control&>(m->lblMenu[c.index])
                                   : m->cmdMenu[c.index];
      EXPECT_FALSE(ctl.enabled());
      break;
    }
  }
  // Caption 8 has two outcomes: frmPay with bNoCaisse off, the message with it on. The expected
  // target therefore decides the flag; other rows leave it alone.
  if (cible == QLatin1String("frmPay")) Module1::bNoCaisse = false;
  if (cible == QStringLiteral("Fonction désactivée")) Module1::bNoCaisse = true;
  clique(c.source, c.index);
  dlg.verify();
}

// The caption and the picture of a pair carry the same command, although their indices differ.
INSTANTIATE_TEST_SUITE_P(
    Barre, Commandes,
    ::testing::Values(
        Cas{"NouveauLegende", Source::Legende, 0, Effet::Popup, "mnuNew"},
        Cas{"NouveauImage", Source::Image, 0, Effet::Popup, "mnuNew"},
        Cas{"OuvrirLegende", Source::Legende, 1, Effet::Popup, "mnuOpen"},
        Cas{"OuvrirImage", Source::Image, 1, Effet::Popup, "mnuOpen"},
        Cas{"ClientsLegende", Source::Legende, 16, Effet::Popup, "mnuClient"},
        Cas{"ClientsImage", Source::Image, 13, Effet::Popup, "mnuClient"},
        Cas{"PaiementsLegende", Source::Legende, 8, Effet::Fenetre, "frmPay"},
        Cas{"PaiementsImage", Source::Image, 8, Effet::Fenetre, "frmPay"},
        Cas{"PaiementsSansCaisse", Source::Legende, 8, Effet::Message, "Fonction désactivée"},
        Cas{"InfoLegende", Source::Legende, 14, Effet::Fenetre, "frmBeta"},
        Cas{"InfoImage", Source::Info, 0, Effet::Fenetre, "frmBeta"},
        Cas{"DonneesLegende", Source::Legende, 7, Effet::Fenetre, "frmGestion"},
        Cas{"DonneesImage", Source::Image, 7, Effet::Fenetre, "frmGestion"},
        Cas{"StockLegende", Source::Legende, 9, Effet::Fenetre, "frmStock"},
        Cas{"StockImage", Source::Image, 9, Effet::Fenetre, "frmStock"},
        Cas{"StatistiquesLegende", Source::Legende, 23, Effet::Fenetre, "frmStat"},
        Cas{"StatistiquesImage", Source::Image, 10, Effet::Fenetre, "frmStat"},
        Cas{"ParametresLegende", Source::Legende, 10, Effet::Fenetre, "frmParam"},
        Cas{"ParametresImage", Source::Image, 11, Effet::Fenetre, "frmParam"},
        Cas{"MiseEnPageImage", Source::Image, 12, Effet::Popup, "mnuPage"},
        Cas{"RappelsLegende", Source::Legende, 22, Effet::Fenetre, "frmRappels"},
        Cas{"RappelsImage", Source::Image, 18, Effet::Fenetre, "frmRappels"},
        Cas{"LivraisonsLegende", Source::Legende, 17, Effet::Popup, "mnuLivraison"},
        Cas{"LivraisonsImage", Source::Image, 15, Effet::Popup, "mnuLivraison"}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

using Barre = linestest::LinesTest;

TEST_F(Barre, SearchOpensTheJournalInSearchModeEvenWithPaymentsOff) {
  Module1::bNoCaisse = true;
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("Recherche")).title(QStringLiteral("mnuOpen"));
  bool recherche = false;
  QString titre;
  // The search flag and the title are read while the window is open, since the flag must be off
  // again once the command returns.
  dlg.expectModal(QStringLiteral("frmPay"), [&recherche, &titre](ui::Form& f) {
    recherche = Module1::bRecherche;
    titre = f.caption();
    f.Unload();
  });
  m->lblMenu[1].Click.raise();
  dlg.verify();
  EXPECT_TRUE(recherche);
  EXPECT_EQ(titre, "Recherche étendue");
  EXPECT_FALSE(Module1::bRecherche);
  // Barre is only an alias of LinesTest, so the clean-up in Commandes does not run here and the
  // test restores the flag and the window itself.
  Module1::bNoCaisse = false;
  frmPay.reset();
}

// Caption 20 and picture 14 toggle the same panel: shown through one, it is hidden through the
// other.
TEST_F(Barre, CommentShowsThenHidesTheCommentPanel) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(m->lblMenu[20].enabled());
  m->lblMenu[20].Click.raise();
  EXPECT_TRUE(m->fraComment.visible());
  m->cmdMenu[14].Click.raise();
  EXPECT_FALSE(m->fraComment.visible());
}

// Caption 15 and cmdInfo(1) both open the manual, and bMiseEnPage chooses the page. The about
// picture, cmdInfo(0), is clicked with that flag still on and no dialog expected.
TEST_F(Barre, ManualPageFollowsThePageLayoutMode) {
  shelltest::Navigateur nav;
  uitest::Dialogs dlg;
  m->lblMenu[15].Click.raise();
  EXPECT_TRUE(nav.adresses(1).endsWith("/manuel_brix/index.html\n"));
  m->bMiseEnPage = true;
  m->cmdInfo[1].Click.raise();
  EXPECT_TRUE(nav.adresses(2).endsWith("/manuel_brix/miseenpage.html\n"));
  // No about box in the page-layout mode.
  m->cmdInfo[0].Click.raise();
  m->bMiseEnPage = false;
}

TEST_F(Barre, NoCaptionStaysOrangeAfterACommandStartedFromACaption) {
  uitest::Dialogs dlg;
  // 33023 is 0x0080FF with red in the low byte: red 255, green 128, blue 0.
  constexpr int orange = 33023;
  m->lblMenu[8].MouseMove.raise(0, 0, 0, 0);
  m->lblMenu[0].MouseMove.raise(0, 0, 0, 0);
  // Entering caption 0 does not put out caption 8, so several captions can be orange at once and a
  // command has to reset them all.
  EXPECT_EQ(m->lblMenu[8].foreColor(), orange);
  // A disabled command does not light up.
  m->lblMenu[10].setEnabled(false);
  m->lblMenu[10].MouseMove.raise(0, 0, 0, 0);
  EXPECT_NE(m->lblMenu[10].foreColor(), orange);
  EXPECT_EQ(m->lblMenu[0].foreColor(), orange);
  // From the picture the colours stay.
  dlg.expectPopupDismiss();
  m->cmdMenu[0].Click.raise();
  EXPECT_EQ(m->lblMenu[0].foreColor(), orange);
  dlg.expectPopupDismiss();
  m->lblMenu[0].Click.raise();
  // Disabled captions, number 10 among them, need not have the menu colour; they only must not be
  // orange.
  for (ui::Label& l : m->lblMenu)
    if (l.enabled()) { EXPECT_EQ(l.foreColor(), Module1::CouleurMenu) << l.index(); }
    else EXPECT_NE(l.foreColor(), orange) << l.index();
  // Moving over a panel outside the captions does the same.
  m->lblMenu[3].MouseMove.raise(0, 0, 0, 0);
  m->fraMenus.MouseMove.raise(0, 0, 0, 0);
  EXPECT_EQ(m->lblMenu[3].foreColor(), Module1::CouleurMenu);
}

}  // namespace

namespace {

// The share of a picture's pixels the drawing covers (not transparent).
double Couverture(const QImage& image) {
  // Each comparison adds 0 or 1, so a faintly transparent pixel counts as much as an opaque one.
  int dessines = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dessines += qAlpha(image.pixel(x, y)) > 0;
  // With 30 drawn pixels in a 10 x 10 picture this gives 0.3. An empty image would divide zero by
  // zero, so the caller skips null images first.
  return double(dessines) / (image.width() * image.height());
}

}  // namespace

// Every picture of the bar is a drawing of its own, over the theme colour that shows around it.
TEST_F(Barre, EveryCommandHasItsOwnPicture) {
  // Holds the pictures already seen. Each new one is compared with all of them before it joins, so
  // every pair is compared once.
  QList<QImage> vues;
  for (ui::PictureBox& p : m->cmdMenu) {
    SCOPED_TRACE(::testing::Message() << "cmdMenu(" << p.index() << ")");
    const QImage image = p.picture().image();
    EXPECT_FALSE(image.isNull());
    if (image.isNull()) continue;
    // The picture must have exactly the size of its control, so one drawn for another size fails
    // here.
    EXPECT_EQ(p.picture().width(), p.width());
    EXPECT_EQ(p.picture().height(), p.height());
    const double c = Couverture(image);
    EXPECT_GT(c, 0.05) << "almost empty: cmdMenu(" << p.index() << ')';
    EXPECT_LT(c, 0.7) << "no theme colour left around: cmdMenu(" << p.index() << ')';
    for (const QImage& autre : vues) EXPECT_NE(image, autre) << "cmdMenu(" << p.index() << ')';
    vues << image;
  }
  // A null picture never joins the list, so the sizes agree only if every control had a picture.
  EXPECT_EQ(vues.size(), m->cmdMenu.Count());
}
