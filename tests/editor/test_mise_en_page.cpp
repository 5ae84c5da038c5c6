// The page-layout mode of the main window driven as a user does: entering and leaving it, the
// blocks dragged with the mouse and held in their frame, the free texts and the logo sized by
// their borders, the default places, the margin boxes, the date format, the interface colour and
// a picture that cannot be read.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <cmath>
#include <iterator>
#include <vector>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"
#include "tests/editor/lines_env.h"
#include "ui/colors.h"
#include "ui/modHook.h"

namespace {

class MiseEnPage : public linestest::LinesTest {
 protected:
  void TearDown() override {
    if (m && m->bMiseEnPage) m->QuitterMiseEnPage();
    LinesTest::TearDown();
  }
  // A left-button drag on control c from (x, y) by (dx, dy), in two moves. The pointer's place
  // in each event is relative to c, which moves with Bloc as a user's pointer is.
  static void glisse(ui::CommonEvents& c, const ui::Control& Bloc, double x, double y, double dx,
                     double dy) {
    const int l0 = Bloc.left(), t0 = Bloc.top();
    auto rel = [&](double f, double& px, double& py) {
      px = x + dx * f - (Bloc.left() - l0);
      py = y + dy * f - (Bloc.top() - t0);
    };
    double px = x, py = y;
    c.MouseDown.raise(ui::vbLeftButton, 0, x, y);
    for (double f : {0.5, 1.0}) {
      rel(f, px, py);
      c.MouseMove.raise(ui::vbLeftButton, 0, px, py);
    }
    c.MouseUp.raise(ui::vbLeftButton, 0, px, py);
  }
  void entre() { m->mnuMiseEnPage.Click.raise(); }
  // A picture file of w x h pixels in the test's folder.
  QString png(const char* Nom, int w, int h) {
    const QString f = dir_.path() + u'/' + QString::fromLatin1(Nom);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(f));
    return f;
  }
  static std::vector<int> place(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }
};

TEST_F(MiseEnPage, EnteringLocksTheDocumentAndLeavingGivesItBack) {
  document({"A", "B", "C"});
  m->lblRemarque.setCaption(QString());
  entre();
  entre();  // twice, as from the settings window reached inside the mode
  ASSERT_TRUE(m->bMiseEnPage);
  EXPECT_TRUE(modHook::bColsHook);
  EXPECT_TRUE(m->fraMisePage.visible());
  EXPECT_TRUE(m->cmdCloseMP.visible());
  EXPECT_TRUE(m->fraMarges.visible());
  EXPECT_FALSE(m->fraMenus.visible());
  EXPECT_FALSE(m->fraDroite.visible());
  EXPECT_FALSE(m->cmdSwitch.enabled());
  for (int i : m->txtN.indices())
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m->txtN[i], &m->txtD[i], &m->txtU[i],
                                                              &m->txtQ[i], &m->cmbTVA[i]})
      EXPECT_FALSE(c->enabled()) << "line " << i;
  for (int n = 0; n < 4; ++n) EXPECT_FALSE(m->txtRef[n].enabled());
  EXPECT_FALSE(m->DTPicker1.enabled());
  EXPECT_TRUE(m->fraImg.enabled());
  EXPECT_EQ(m->lblSociete[0].mousePointer(), ui::vbSizePointer);
  EXPECT_EQ(m->fraRef[2].backColor(), ui::sysColor(15));
  EXPECT_EQ(m->lblRemarque.borderStyle(), 1);  // an empty remark shows where it lies

  // A click that ends a drag of the number changes neither kind nor remark.
  const QString numero = m->ucNFact1.text();
  m->ucNFact1.Click.raise();
  EXPECT_EQ(m->ucNFact1.text(), numero);
  EXPECT_EQ(m->lblRemarque.borderStyle(), 1);

  m->cmdCloseMP.Click.raise();
  EXPECT_FALSE(m->bMiseEnPage);
  EXPECT_FALSE(modHook::bColsHook);
  EXPECT_FALSE(m->fraMisePage.visible());
  EXPECT_FALSE(m->cmdCloseMP.visible());
  EXPECT_TRUE(m->fraMenus.visible());
  EXPECT_TRUE(m->cmdSwitch.enabled());
  for (int i : m->txtN.indices()) EXPECT_TRUE(m->txtD[i].enabled()) << "line " << i;
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(m->txtRef[n].enabled());
  EXPECT_FALSE(m->txtRef[3].enabled());  // the client number stays locked
  EXPECT_FALSE(m->fraImg.enabled());
  EXPECT_EQ(m->lblSociete[0].mousePointer(), ui::vbDefault);
  EXPECT_EQ(m->fraRef[2].backColor(), 0xFFFFFF);
  EXPECT_EQ(m->lblRemarque.borderStyle(), 0);

  // Item 21 of the command bar leaves too.
  entre();
  m->lblMenu[21].Click.raise();
  EXPECT_FALSE(m->bMiseEnPage);
}

struct CasBloc {
  const char* nom;
  std::function<ui::CommonEvents&(FrmMain&)> zone;  // the control pressed
  std::function<ui::Control&(FrmMain&)> bloc;       // what moves
  double dx, dy;
  // Expected place from the header's size H and the block's size: a function of them.
  std::function<std::pair<int, int>(int Hw, int Hh, const ui::Control& b, int L0, int T0)> attendu;
};
void PrintTo(const CasBloc& c, std::ostream* os) { *os << c.nom; }

class Blocs : public MiseEnPage, public ::testing::WithParamInterface<CasBloc> {};

TEST_P(Blocs, DragIsHeldInTheHeaderByKind) {
  const CasBloc& c = GetParam();
  ui::Control& b = c.bloc(*m);
  b.setVisible(true);
  const int L0 = b.left(), T0 = b.top();
  // Outside the mode a drag changes nothing.
  glisse(c.zone(*m), b, 30, 30, c.dx, c.dy);
  EXPECT_EQ(b.left(), L0);
  EXPECT_EQ(b.top(), T0);
  entre();
  glisse(c.zone(*m), b, 30, 30, c.dx, c.dy);
  const auto [l, t] = c.attendu(m->fraHeader.width(), m->fraHeader.height(), b, L0, T0);
  EXPECT_EQ(b.left(), l);
  EXPECT_EQ(b.top(), t);
  // After the release the pointer's moves drag nothing.
  c.zone(*m).MouseMove.raise(0, 0, 500, 500);
  EXPECT_EQ(b.left(), l);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, Blocs,
    ::testing::Values(
        CasBloc{"CompanyStopsHalfOutOnTheRight",
                [](FrmMain& f) -> ui::CommonEvents& { return f.lblSociete[1]; },
                [](FrmMain& f) -> ui::Control& { return f.fraSociete; }, 30000, 0,
                [](int Hw, int, const ui::Control& b, int, int T0) {
                  return std::pair{Hw - b.width() / 2, T0};
                }},
        CasBloc{"InfoStopsAtTheTopLeftCorner",
                [](FrmMain& f) -> ui::CommonEvents& { return f.lblInfo[0]; },
                [](FrmMain& f) -> ui::Control& { return f.fraInfos; }, -30000, -30000,
                [](int, int, const ui::Control&, int, int) { return std::pair{0, 0}; }},
        CasBloc{"ClientStopsAtTheBottom",
                [](FrmMain& f) -> ui::CommonEvents& { return f.lblClient[2]; },
                [](FrmMain& f) -> ui::Control& { return f.fraClient; }, 0, 30000,
                [](int, int Hh, const ui::Control& b, int L0, int) {
                  return std::pair{L0, Hh - b.height()};
                }},
        CasBloc{"ReferenceStaysWhollyInside",
                [](FrmMain& f) -> ui::CommonEvents& { return f.fraRef[2]; },
                [](FrmMain& f) -> ui::Control& { return f.fraRef[2]; }, 30000, 30000,
                [](int Hw, int Hh, const ui::Control& b, int, int) {
                  return std::pair{Hw - b.width(), Hh - b.height()};
                }},
        CasBloc{"NumberStaysWhollyInside",
                [](FrmMain& f) -> ui::CommonEvents& { return f.ucNFact1; },
                [](FrmMain& f) -> ui::Control& { return f.ucNFact1; }, 30000, -30000,
                [](int Hw, int, const ui::Control& b, int, int) {
                  return std::pair{Hw - b.width(), 0};
                }},
        CasBloc{"DateMayStandHalfOut",
                [](FrmMain& f) -> ui::CommonEvents& { return f.fraDate; },
                [](FrmMain& f) -> ui::Control& { return f.fraDate; }, 30000, 0,
                [](int Hw, int, const ui::Control& b, int, int T0) {
                  return std::pair{Hw - b.width() / 2, T0};
                }},
        CasBloc{"DueDateFollowsThePointerAnywhere",
                [](FrmMain& f) -> ui::CommonEvents& { return f.fraEcheance; },
                [](FrmMain& f) -> ui::Control& { return f.fraEcheance; }, 12000, 7000,
                [](int, int, const ui::Control&, int L0, int T0) {
                  return std::pair{L0 + 12000, T0 + 7000};
                }}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(MiseEnPage, FreeTextIsSizedByItsBordersNeverBelowTenTwips) {
  entre();
  ui::Label& s = m->lblSlogan;
  s.Move(1000, 500, 3000, 1000);
  // Hovering picks the grab zone and its pointer; the zone holds for the whole drag.
  s.MouseMove.raise(0, 0, 100, 50);
  EXPECT_EQ(s.mousePointer(), ui::vbSizeNWSE);
  s.MouseMove.raise(0, 0, 2900, 950);  // bottom-right corner
  EXPECT_EQ(s.mousePointer(), ui::vbSizeNWSE);
  s.MouseDown.raise(ui::vbLeftButton, 0, 2900, 950);
  s.MouseMove.raise(ui::vbLeftButton, 0, 3500, 1200);
  EXPECT_EQ((std::array{s.left(), s.top(), s.width(), s.height()}), (std::array{1000, 500, 3500, 1200}));
  // Dragged past its left edge: 10 twips, not a negative width.
  s.MouseMove.raise(ui::vbLeftButton, 0, -600, 1200);
  EXPECT_EQ(s.width(), 10);
  s.MouseUp.raise(ui::vbLeftButton, 0, -600, 1200);

  // Inside: a move held wholly in the header.
  s.Move(1000, 500, 3000, 1000);
  s.MouseMove.raise(0, 0, 1500, 500);
  EXPECT_EQ(s.mousePointer(), ui::vbSizePointer);
  glisse(s, s, 1500, 500, 30000, 30000);
  EXPECT_EQ(s.left(), m->fraHeader.width() - 3000);
  EXPECT_EQ(s.top(), m->fraHeader.height() - 1000);
}

TEST_F(MiseEnPage, LogoZonesUseThePictureSizeAndThePictureFillsItsFrame) {
  entre();
  m->fraImg.setVisible(true);
  m->fraImg.Move(4920, 0, 4095, 1215);
  m->imgLogo.Move(0, 0, 1000, 600);
  // Right of the picture but inside the frame: the right edge, so a drag sizes the frame.
  m->fraImg.MouseMove.raise(0, 0, 2000, 300);
  EXPECT_EQ(m->fraImg.mousePointer(), ui::vbSizeWE);
  m->fraImg.MouseDown.raise(ui::vbLeftButton, 0, 2000, 300);
  m->fraImg.MouseMove.raise(ui::vbLeftButton, 0, 2400, 300);
  m->fraImg.MouseUp.raise(ui::vbLeftButton, 0, 2400, 300);
  EXPECT_EQ(m->fraImg.width(), 2400);
  EXPECT_EQ((std::array{m->imgLogo.left(), m->imgLogo.top(), m->imgLogo.width(), m->imgLogo.height()}),
            (std::array{0, 0, 2400, 1215}));
}

// "Garder proportions" of the logo (0) or the bottom picture (1): checked, the picture takes the
// height its width gives at the picture's own ratio, and so again when a resize with the mouse
// ends; unchecked, a resize keeps the height the drag left.
struct CasProportions {
  const char* nom;
  int index;
  std::function<ui::CommonEvents&(FrmMain&)> zone;  // the control pressed
  std::function<ui::Control&(FrmMain&)> cadre;      // what the drag sizes
  std::function<ui::Image&(FrmMain&)> image;
};
void PrintTo(const CasProportions& c, std::ostream* os) { *os << c.nom; }

class Proportions : public MiseEnPage, public ::testing::WithParamInterface<CasProportions> {};

TEST_P(Proportions, FollowTheWidthAtTheEndOfEachResizeWhileChecked) {
  const CasProportions& c = GetParam();
  entre();
  ui::Control& cadre = c.cadre(*m);
  ui::Image& img = c.image(*m);
  cadre.setVisible(true);
  img.setPicture(ui::Picture(QImage(200, 100, QImage::Format_RGB32)));
  const qint64 lN = img.picture().width(), hN = img.picture().height();
  auto hauteur = [&](int largeur) { return static_cast<int>(largeur * hN / lN); };
  cadre.Move(300, 0, 2000, 600);
  if (&cadre != &img) img.Move(0, 0, 2000, 600);
  // The right edge of the picture dragged 400 twips to the right, then released.
  auto elargit = [&] {
    const int w = img.width(), h = img.height();
    ui::CommonEvents& z = c.zone(*m);
    z.MouseMove.raise(0, 0, w - 50, h / 2);
    z.MouseDown.raise(ui::vbLeftButton, 0, w - 50, h / 2);
    z.MouseMove.raise(ui::vbLeftButton, 0, w + 400, h / 2);
    z.MouseUp.raise(ui::vbLeftButton, 0, w + 400, h / 2);
  };

  m->chkProportions[c.index].setValue(ui::vbChecked);
  EXPECT_EQ((std::array{img.width(), img.height()}), (std::array{2000, hauteur(2000)}));
  elargit();
  EXPECT_EQ((std::array{img.width(), img.height()}), (std::array{2400, hauteur(2400)}));
  EXPECT_EQ((std::array{cadre.width(), cadre.height()}), (std::array{2400, hauteur(2400)}));

  m->chkProportions[c.index].setValue(ui::vbUnchecked);
  const int h = img.height();
  elargit();
  EXPECT_EQ((std::array{img.width(), img.height()}), (std::array{2800, h}));
}

INSTANTIATE_TEST_SUITE_P(
    Images, Proportions,
    ::testing::Values(
        CasProportions{"Logo", 0, [](FrmMain& f) -> ui::CommonEvents& { return f.fraImg; },
                       [](FrmMain& f) -> ui::Control& { return f.fraImg; },
                       [](FrmMain& f) -> ui::Image& { return f.imgLogo; }},
        CasProportions{"BottomPicture", 1, [](FrmMain& f) -> ui::CommonEvents& { return f.imgBas; },
                       [](FrmMain& f) -> ui::Control& { return f.imgBas; },
                       [](FrmMain& f) -> ui::Image& { return f.imgBas; }}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(MiseEnPage, DefaultPositionsKeepTheSizesOfTheFreeTexts) {
  entre();
  glisse(m->lblSociete[0], m->fraSociete, 10, 10, 2000, 900);
  m->lblSlogan.setWidth(1234);
  m->imgBas.Move(300, 400, 500, 600);
  m->cmdMiseenPage[1].Click.raise();
  EXPECT_EQ((std::pair{m->fraSociete.left(), m->fraSociete.top()}), (std::pair{0, 0}));
  EXPECT_EQ((std::pair{m->fraImg.left(), m->fraImg.top()}), (std::pair{4200, 60}));
  EXPECT_EQ((std::pair{m->fraRef[2].left(), m->fraRef[2].top()}), (std::pair{5760, 3960}));
  EXPECT_EQ((std::array{m->lblRemarque.left(), m->lblRemarque.top(), m->lblRemarque.width(),
                        m->lblRemarque.height()}),
            (std::array{1920, 1995, 6015, 720}));
  EXPECT_EQ(m->lblSlogan.width(), 1234);
  EXPECT_EQ((std::pair{m->lblSlogan.left(), m->lblSlogan.top()}), (std::pair{6660, 120}));
  EXPECT_EQ((std::array{m->imgBas.left(), m->imgBas.top()}), (std::array{300, 400}));
}

TEST_F(MiseEnPage, RemarkIsHeldInItsBoundsAndTheAmountInWordsInTheFoot) {
  entre();
  ui::Label& r = m->lblRemarque;
  r.Move(2760, 1995, 6015, 720);
  r.MouseMove.raise(0, 0, 3000, 300);  // inside: a move
  glisse(r, r, 3000, 300, -8000, -3000);
  EXPECT_EQ((std::array{r.left(), r.top(), r.width(), r.height()}),
            (std::array{120, 1635, 6015, 720}));
  // The left edge sizes nothing; the bottom edge cannot pass 1200 twips.
  r.MouseMove.raise(0, 0, 50, 300);
  EXPECT_EQ(r.mousePointer(), ui::vbDefault);
  glisse(r, r, 50, 300, 2000, 0);
  EXPECT_EQ(r.width(), 6015);
  r.MouseMove.raise(0, 0, 3000, 700);
  glisse(r, r, 3000, 700, 0, 5000);
  EXPECT_EQ(r.height(), 1200);

  ui::Label& c = m->lblChL;
  c.setVisible(true);
  c.Move(360, 1680, 6015, 255);
  c.MouseMove.raise(0, 0, 6000, 100);  // right edge
  glisse(c, c, 6000, 100, 6000, 0);
  EXPECT_EQ(c.width(), 12000);  // wider than the foot: a size is free
  c.MouseMove.raise(0, 0, 3000, 130);
  glisse(c, c, 3000, 130, 100, 0);
  EXPECT_EQ(c.left(), m->Frame2.width() - 12000);  // a move then ends on the right edge
  uitest::Dialogs dlg;
  dlg.expectPopup("Alignement/Centre").title("mnuChl");
  c.MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  EXPECT_EQ(c.alignment(), ui::vbCenter);
}

TEST_F(MiseEnPage, BlockOrderAndTheNumbersPopup) {
  uitest::Dialogs dlg;
  // Outside the mode the right button opens the company popup, not the layout one.
  dlg.expectPopupDismiss().title("mnuSociete");
  m->lblSociete[0].MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  dlg.verify();
  entre();
  dlg.expectPopup("Arrière Plan").title("mnuMeFSociete");
  m->lblSociete[0].MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  EXPECT_EQ(m->fraSociete.tag(), "1");
  EXPECT_EQ(m->fraInfos.tag(), "0");
  dlg.expectPopup("Premier Plan").title("mnuMeFInfo");
  m->lblInfo[2].MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  EXPECT_EQ(m->fraSociete.tag(), "1");
  EXPECT_EQ(m->fraInfos.tag(), "0");

  dlg.expectPopup("Alignement/Droite").title("mnuGroupeNF");
  m->ucNFact1.MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  EXPECT_EQ(m->ucNFact1.align(), 1);
  EXPECT_EQ(frmAlerte->mnuCouleurF.caption(), "Couleur si " + modFiles::TextesDoc[2]);
  EXPECT_TRUE(frmAlerte->mnuCouleurD.caption().startsWith("Couleur si "));
}

// What a right press on each zone of the page opens, in the mode and outside it: a popup (by
// its name), the font dialog ("font"), or nothing (null).
struct CasClicDroit {
  const char* nom;
  std::function<ui::CommonEvents&(FrmMain&)> zone;
  double x;
  const char* enMode;
  const char* horsMode;
};
void PrintTo(const CasClicDroit& c, std::ostream* os) { *os << c.nom; }

class ClicDroit : public MiseEnPage, public ::testing::WithParamInterface<CasClicDroit> {
 protected:
  static void attend(uitest::Dialogs& dlg, const char* quoi) {
    if (!quoi) return;
    if (QByteArray(quoi) == "font")
      dlg.expectFontCancel();
    else
      dlg.expectPopupDismiss().title(QString::fromUtf8(quoi));
  }
};

TEST_P(ClicDroit, OpensTheZonesOwnPopupOrFont) {
  const CasClicDroit& c = GetParam();
  uitest::Dialogs dlg;
  attend(dlg, c.horsMode);
  c.zone(*m).MouseDown.raise(ui::vbRightButton, 0, c.x, 10);
  dlg.verify();
  entre();
  attend(dlg, c.enMode);
  c.zone(*m).MouseDown.raise(ui::vbRightButton, 0, c.x, 10);
  dlg.verify();
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ClicDroit,
    ::testing::Values(
        CasClicDroit{"CompanyLine", [](FrmMain& f) -> ui::CommonEvents& { return f.lblSociete[2]; },
                     10, "mnuMeFSociete", "mnuSociete"},
        CasClicDroit{"InfoLine", [](FrmMain& f) -> ui::CommonEvents& { return f.lblInfo[5]; }, 10,
                     "mnuMeFInfo", "mnuSociete"},
        CasClicDroit{"ClientLine", [](FrmMain& f) -> ui::CommonEvents& { return f.lblClient[0]; },
                     10, "mnuMeFClient", nullptr},
        CasClicDroit{"Date", [](FrmMain& f) -> ui::CommonEvents& { return f.fraDate; }, 10, "font",
                     nullptr},
        CasClicDroit{"DueDate", [](FrmMain& f) -> ui::CommonEvents& { return f.fraEcheance; }, 10,
                     "font", nullptr},
        CasClicDroit{"Number", [](FrmMain& f) -> ui::CommonEvents& { return f.ucNFact1; }, 10,
                     "mnuGroupeNF", nullptr},
        CasClicDroit{"ReferenceValue", [](FrmMain& f) -> ui::CommonEvents& { return f.fraRef[3]; },
                     2000, "font", nullptr},
        CasClicDroit{"Slogan", [](FrmMain& f) -> ui::CommonEvents& { return f.lblSlogan; }, 10,
                     "mnuMeFSlogan", nullptr},
        CasClicDroit{"BottomNote", [](FrmMain& f) -> ui::CommonEvents& { return f.lblNoteBas; },
                     10, "mnuMeFnotebas", nullptr},
        CasClicDroit{"Remark", [](FrmMain& f) -> ui::CommonEvents& { return f.lblRemarque; }, 10,
                     "font", nullptr},
        CasClicDroit{"AmountInWords", [](FrmMain& f) -> ui::CommonEvents& { return f.lblChL; },
                     10, "mnuChl", nullptr},
        CasClicDroit{"VatTable", [](FrmMain& f) -> ui::CommonEvents& { return f.lblTVA[5]; }, 10,
                     "font", nullptr}),
    [](const auto& i) { return std::string(i.param.nom); });

// The pictures' popup acts on the picture pressed.
TEST_F(MiseEnPage, PicturePopupActsOnThePicturePressed) {
  uitest::Dialogs dlg;
  entre();
  for (bool logo : {true, false}) {
    SCOPED_TRACE(logo);
    dlg.expectPopupDismiss().title("mnuImage");
    (logo ? static_cast<ui::CommonEvents&>(m->fraImg) : m->imgBas)
        .MouseDown.raise(ui::vbRightButton, 0, 10, 10);
    dlg.verify();
    EXPECT_EQ(m->bImageLogo, logo);
  }
}

TEST_F(MiseEnPage, MarginBoxesCheckAndStoreTheirValues) {
  uitest::Dialogs dlg;
  entre();
  // Only digits are typed.
  for (int k : {int('7'), int('/'), int('a'), 8}) {
    int a = k;
    m->txtMargeG.KeyPress.raise(a);
    EXPECT_EQ(a, k == '7' ? '7' : 0) << k;
  }
  m->txtMargeG.setText("12");
  m->txtMargeD.setText("12");
  dlg.expectMsgBox("La marge totale Gauche + Droite ne doit pas dépasser 21 mm", ui::vbOK)
      .buttons(core::vbCritical | core::vbOKOnly);
  m->txtMargeG.LostFocus.raise();
  EXPECT_EQ(m->txtMargeG.text(), "9");
  EXPECT_EQ(modFiles::MargeGauche, 9);
  EXPECT_EQ(modFiles::MargeDroite, 12);

  m->txtMargeH.setText("50");
  m->txtMargeB.setText("20");
  dlg.expectMsgBox("La marge totale Haut + Bas ne doit pas dépasser 60 mm", ui::vbOK);
  m->txtMargeB.LostFocus.raise();
  EXPECT_EQ(m->txtMargeB.text(), "10");
  EXPECT_EQ(modFiles::MargeBas, 10);

  // A text that is no number counts as 0 and leaves the stored margin.
  modFiles::MargePied = 11;
  m->txtMargeP.setText("abc");
  dlg.expectMsgBox("La marge du pied de page doit être d'au moins 10 mm", ui::vbOK);
  m->txtMargeP.LostFocus.raise();
  EXPECT_EQ(m->txtMargeP.text(), "10");
  EXPECT_EQ(modFiles::MargePied, 10);
  m->txtMargeP.setText("25");
  m->txtMargeP.LostFocus.raise();  // no message
  EXPECT_EQ(modFiles::MargePied, 25);
}

// The margin panel: one row a margin, its box between its name and the unit; the date-format
// buttons tell what they do.
TEST_F(MiseEnPage, MarginRowsAndDateButtonsReadAsDesigned) {
  entre();
  EXPECT_EQ(m->fraMarges.caption(), QStringLiteral("Marges"));
  const char* const noms[] = {"Gauche", "Droite", "Haut", "Bas", "Pied de page"};
  ui::TextBox* const boites[] = {&m->txtMargeG, &m->txtMargeD, &m->txtMargeH, &m->txtMargeB,
                                 &m->txtMargeP};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(noms[k]);
    const ui::Label& nom = m->lblMarge[k];
    const ui::Label& unite = m->lblMm[k];
    const ui::TextBox& b = *boites[k];
    EXPECT_EQ(nom.caption(), QString::fromUtf8(noms[k]));
    EXPECT_EQ(unite.caption(), QStringLiteral("mm"));
    EXPECT_LE(nom.left() + nom.width(), b.left());
    EXPECT_LE(b.left() + b.width(), unite.left());
    EXPECT_LT(std::abs(nom.top() - b.top()), b.height());
    EXPECT_LT(std::abs(unite.top() - b.top()), b.height());
    if (k > 0) { EXPECT_GE(b.top(), boites[k - 1]->top() + boites[k - 1]->height()); }
    // Inside the frame, under its caption.
    EXPECT_LE(unite.left() + unite.width(), m->fraMarges.width());
    EXPECT_LE(b.top() + b.height(), m->fraMarges.height());
    EXPECT_GE(b.top(), 240);
  }
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(m->optDate[i].toolTipText(), QStringLiteral("Changer le format de la date"));
}

// The sample of the titles' style, in the layout panel, shows its whole text ("Mise en forme des
// titres + sous-totaux") in the fonts a title commonly takes, inside its box, and the rows of its
// frame stand clear of it.
TEST_F(MiseEnPage, TheTitleSampleShowsItsWholeText) {
  entre();
  ui::TextBox& t = m->txtTitre;
  EXPECT_EQ(t.text(), QStringLiteral("Mise en forme des titres + sous-totaux"));
  const struct {
    const char* nom;
    double taille;
    bool gras, souligne;
  } polices[] = {{"Arial", 8.25, true, true},
                 {"MS Sans Serif", 8.25, true, false},
                 {"Arial", 9, true, true},
                 {"Arial", 10, false, false}};
  for (const auto& p : polices) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(p.nom).arg(p.taille).arg(p.gras).toStdString());
    [&] {
      t.setFontName(QString::fromUtf8(p.nom));
      t.setFontSize(p.taille);
      t.setFontBold(p.gras);
      t.setFontUnderline(p.souligne);
      ui::DoEvents();
      QWidget* w = t.widget();
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // One line: the text's width within the box's.
        const QRect r = e->contentsRect().marginsRemoved(e->textMargins());
        EXPECT_LE(e->fontMetrics().horizontalAdvance(t.text()) + 4, r.width());
      } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        // Every letter, from the first to the last, inside the box's visible part.
        for (int k = 0; k <= t.text().size(); ++k) {
          QTextCursor c(e->document());
          c.setPosition(k);
          const QRect r = e->cursorRect(c);
          ASSERT_TRUE(e->viewport()->rect().contains(r.topLeft()) &&
                      r.bottom() <= e->viewport()->rect().bottom() + 1)
              << "letter " << k << " at " << r.x() << "," << r.y() << "-" << r.bottom()
              << " in a box of " << e->viewport()->width() << "x" << e->viewport()->height();
        }
      } else {
        FAIL() << "the sample is no text box";
      }
    }();
  }
  // The rows below it stand under it.
  EXPECT_GE(m->cmdMiseenPage[2].top(), t.top() + t.height());
  EXPECT_LE(m->lblColonnes[2].top() + m->lblColonnes[2].height(), m->fraColonnes.height());
}

TEST_F(MiseEnPage, DateFormatSetsBothPickers) {
  m->optDate[1].setValue(true);
  m->optDate[0].setValue(true);
  EXPECT_EQ(m->DTPicker1.width(), 2600);
  EXPECT_EQ(m->DTPicker1.format(), ui::dtpCustom);
  EXPECT_EQ(m->DTPicker1.customFormat(), "dd MMMM yyyy");
  EXPECT_EQ(m->DTPicker2.width(), 2600);
  EXPECT_EQ(m->DTPicker2.format(), ui::dtpCustom);
  m->optDate[1].setValue(true);
  for (ui::DTPicker* p : {&m->DTPicker1, &m->DTPicker2}) {
    EXPECT_EQ(p->width(), 1500);
    EXPECT_EQ(p->format(), ui::dtpShortDate);
  }
}

TEST_F(MiseEnPage, BlackInterfaceColourIsKeptAndNeverAskedAgain) {
  uitest::Dialogs dlg;
  qint32 couleur = 0;
  dlg.expectColor(0);
  m->AppliqueCouleurFond(couleur);
  EXPECT_EQ(couleur, 1);
  EXPECT_EQ(m->backColor(), 1);
  // The next activation applies it without a dialog (an unexpected one fails the test).
  m->AppliqueCouleurFond(couleur);
  EXPECT_EQ(dlg.pending(), 0);
}

TEST_F(MiseEnPage, SystemColourIsResolvedBeforeTheButtonsAreShaded) {
  qint32 bleu = static_cast<qint32>(0x80000002u);
  m->AppliqueCouleurFond(bleu);
  const int attendu = Module1::EchelleCouleur(ui::resolveColor(bleu), 0.75f);
  EXPECT_EQ(m->cmdMiseenPage[1].backColor(), attendu);
  EXPECT_EQ(m->optDate[0].backColor(), attendu);
  // Scaling the stored value itself would give a near-black button.
  EXPECT_NE(m->cmdMiseenPage[1].backColor(), Module1::EchelleCouleur(bleu, 0.75f));
  qint32 gris = 0xE0E0E0;
  m->AppliqueCouleurFond(gris);
  EXPECT_EQ(m->cmdCloseMP.backColor(), 0xA8A8A8);
}

// A background colour chosen in the menu paints the panels around the page and the state line;
// the client list, comment, remark and sub-total panels keep their own colour.
TEST_F(MiseEnPage, ABackgroundColourPaintsItsPanelsAndLeavesTheOthersTheirOwn) {
  struct Cas {
    const char* nom;
    ui::Control* c;
    bool peint;
  } const cas[] = {
      {"fraEtat", &m->fraEtat, true},           {"fraGauche", &m->fraGauche, true},
      {"fraMarges", &m->fraMarges, true},       {"fraOptions", &m->fraOptions, true},
      {"chkLogo(1)", &m->chkLogo[1], true},     {"chkRef(2)", &m->chkRef[2], true},
      {"fraListClients", &m->fraListClients, false}, {"fraComment", &m->fraComment, false},
      {"fraRemarque", &m->fraRemarque, false},  {"fraSsTot", &m->fraSsTot, false},
  };
  std::vector<int> avant;
  for (const Cas& k : cas) avant.push_back(k.c->backColor());
  constexpr int choisie = 0x336699;
  {
    uitest::Dialogs dlg;
    dlg.expectPopup("Couleurs de fond/Autre couleur...").title("mnuLayout");
    dlg.expectColor(choisie);
    m->cmdBackColor.Click.raise();
    dlg.verify();
  }
  for (size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(cas[i].c->backColor(), cas[i].peint ? choisie : avant[i]) << cas[i].nom;
  Module1::CouleurFond = 0xFFD5D5;
}

TEST_F(MiseEnPage, InterfaceColourMenuChecksTheThemeAndCancelKeepsTheColour) {
  uitest::Dialogs dlg;
  Module1::StyleBouton = 3;
  dlg.expectPopup("Couleurs de fond/Gris").title("mnuLayout");
  m->cmdBackColor.Click.raise();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m->mnuButton[i].checked(), i == 3) << i;
  EXPECT_FALSE(m->mnuVirer[6].visible());
  EXPECT_EQ(Module1::CouleurFond, 0xE0E0E0);
  EXPECT_EQ(m->fraGauche.backColor(), 0xE0E0E0);
  EXPECT_EQ(m->cmdMiseenPage[1].backColor(), 0xA8A8A8);  // each part times 0.75
  // "Autre couleur..." then Cancel: nothing changes.
  dlg.expectColorCancel();
  m->mnuVirer[8].Click.raise();
  EXPECT_EQ(Module1::CouleurFond, 0xE0E0E0);
  EXPECT_EQ(m->backColor(), 0xE0E0E0);
  Module1::StyleBouton = 1;
  Module1::CouleurFond = 0xFFD5D5;
}

TEST_F(MiseEnPage, FontsGoToTheWholeArrayAndTheDateCaptionToItsPicker) {
  uitest::Dialogs dlg;
  entre();
  ui::Font f;
  f.name = QStringLiteral("Verdana");
  f.size = 11;
  f.italic = true;
  f.underline = true;
  // Left of the value box of reference 1: its title, so the four titles, underline included.
  dlg.expectFont(f);
  m->fraRef[1].MouseDown.raise(ui::vbRightButton, 0, 30, 30);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(m->lblRefTitre[n].fontName(), "Verdana") << n;
    EXPECT_TRUE(m->lblRefTitre[n].fontUnderline()) << n;
  }
  EXPECT_NE(m->txtRef[0].fontName(), "Verdana");
  // The client block takes name, size, bold and italic but no underline.
  dlg.expectPopup("Police...").title("mnuMeFClient");
  dlg.expectFont(f);
  m->lblClient[3].MouseDown.raise(ui::vbRightButton, 0, 30, 30);
  for (int n = 0; n < 6; ++n) {
    EXPECT_DOUBLE_EQ(m->lblClient[n].fontSize(), 11) << n;
    EXPECT_FALSE(m->lblClient[n].fontUnderline()) << n;
  }
  // The date caption carries its font to the document date.
  dlg.expectFont(f);
  m->fraDate.MouseDown.raise(ui::vbRightButton, 0, 10, 10);
  EXPECT_EQ(m->DTPicker1.fontName(), "Verdana");
  EXPECT_TRUE(m->DTPicker1.fontItalic());
}

TEST_F(MiseEnPage, KeptProportionsFollowTheWidthReached) {
  uitest::Dialogs dlg;
  const QString fichier = dir_.path() + "/large.png";
  QImage image(200, 100, QImage::Format_RGB32);  // 3000 x 1500 twips
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(fichier));
  m->ChargeLogo(fichier, 4920, 0, 2000, 600, 1);
  entre();
  m->chkProportions[0].setValue(ui::vbChecked);
  EXPECT_EQ(m->imgLogo.height(), 1000);
  EXPECT_EQ(m->fraImg.height(), 1000);
  // Every release after a sizing drag applies the ratio again to the width reached.
  m->fraImg.MouseMove.raise(0, 0, 1950, 500);  // right edge
  glisse(m->fraImg, m->fraImg, 1950, 500, 1000, 0);
  EXPECT_EQ(m->fraImg.width(), 2950);
  EXPECT_EQ(m->fraImg.height(), 1475);
  EXPECT_EQ(m->imgLogo.height(), 1475);
}

TEST_F(MiseEnPage, SlidersOnlyOverVisibleColumnsAndListsHidden) {
  m->chkMasqueR.setValue(ui::vbChecked);
  m->lstArticles.setVisible(true);
  entre();
  EXPECT_FALSE(m->lstArticles.visible());
  EXPECT_FALSE(m->fraListClients.visible());
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(m->scrollGrid[k].visible(), m->txtCol[k].visible()) << k;
  EXPECT_FALSE(m->scrollGrid[3].visible());  // the discount column
  m->QuitterMiseEnPage();
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(m->scrollGrid[k].visible()) << k;
}

// A first logo chosen with "Image Logo" takes the logo frame's place as the window has it before
// any is stored: above the company block, 4095 x 1215 twips, the picture filling the frame; it
// covers no block of the page head and no block covers it.
TEST_F(MiseEnPage, AFirstLogoLandsAboveTheCompanyBlockCoveringNone) {
  uitest::Dialogs dlg;
  const QString logo = png("logo.png", 80, 40);
  m->NewFD(2);
  entre();
  dlg.expectOpenFile(logo);
  m->cmdMiseenPage[0].Click.raise();
  ASSERT_EQ(m->imgLogo.tag(), logo);
  EXPECT_TRUE(m->fraImg.visible());
  EXPECT_EQ(place(m->fraImg), (std::vector<int>{120, 60, 4095, 1215}));
  EXPECT_EQ(place(m->imgLogo), (std::vector<int>{0, 0, 4095, 1215}));
  const QRect logoR(m->fraImg.left(), m->fraImg.top(), m->fraImg.width(), m->fraImg.height());
  for (const ui::Control* c : m->fraHeader.children()) {
    if (c == &m->fraImg || !c->visible()) continue;
    const QRect r(c->left(), c->top(), c->width(), c->height());
    EXPECT_FALSE(r.intersects(logoR)) << c->name().toStdString() << " at " << c->left() << ","
                                      << c->top();
  }
}

TEST_F(MiseEnPage, UnreadablePictureLeavesThePreviousOneAndSaysSo) {
  uitest::Dialogs dlg;
  const QString bon = png("logo.png", 8, 4);
  const QString mauvais = dir_.path() + "/casse.jpg";
  testenv::writeAll(mauvais, "ceci n'est pas une image");

  entre();
  dlg.expectOpenFile(bon);
  m->cmdMiseenPage[0].Click.raise();
  EXPECT_EQ(m->imgLogo.tag(), bon);
  EXPECT_EQ(m->chkLogo[0].value(), ui::vbChecked);
  EXPECT_EQ(m->imgLogo.picture().width(), 8 * 15);

  dlg.expectOpenFile(mauvais);
  dlg.expectMsgBox(QStringLiteral("L'image « casse.jpg » n'a pas pu être lue ; l'image précédente "
                                  "est conservée."),
                   ui::vbOK);
  m->fraImg.DblClick.raise();
  EXPECT_EQ(m->imgLogo.tag(), bon);
  EXPECT_EQ(m->imgLogo.picture().width(), 8 * 15);
  EXPECT_FALSE(m->bImageLogo);

  // Cancel changes nothing and says nothing.
  const QString bas = m->imgBas.tag();
  dlg.expectFileCancel();
  m->cmdMiseenPage[3].Click.raise();
  EXPECT_EQ(m->imgBas.tag(), bas);
}

}  // namespace

namespace {

// The contrast ratio of two colours (&HBBGGRR) as the accessibility guidelines define it: 1 for
// the same colour, 21 for black on white.
double Contraste(int a, int b) {
  auto luminance = [](int c) {
    auto canal = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c & 0xFF) + 0.7152 * canal((c >> 8) & 0xFF) +
           0.0722 * canal((c >> 16) & 0xFF);
  };
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct CasTheme {
  int index;
  const char* legende;
  int couleurMenu, couleurFond;
};
void PrintTo(const CasTheme& c, std::ostream* os) { *os << c.legende; }

class Themes : public MiseEnPage, public ::testing::WithParamInterface<CasTheme> {
 protected:
  void TearDown() override {
    Module1::StyleBouton = 1;
    Module1::CouleurFond = 0xFFD5D5;
    MiseEnPage::TearDown();
  }
};

// Each theme sets the captions' colour and the background of its table, and every caption of an
// enabled command reads against what lies behind it (its band or the window's background); a
// disabled command's caption is dimmed on purpose.
TEST_P(Themes, CaptionColourBackgroundAndReadableCaptions) {
  const CasTheme& c = GetParam();
  EXPECT_EQ(m->mnuButton[c.index].caption(), c.legende);
  m->mnuButton[c.index].Click.raise();
  EXPECT_EQ(Module1::StyleBouton, c.index);
  EXPECT_EQ(Module1::CouleurMenu, c.couleurMenu);
  EXPECT_EQ(Module1::CouleurFond, c.couleurFond);
  EXPECT_EQ(m->fraMenus.backColor(), c.couleurFond);
  EXPECT_EQ(m->lblMenu[0].foreColor(), c.couleurMenu);
  for (int i : m->lblMenu.indices()) {
    const ui::Label& l = m->lblMenu[i];
    if (!l.visible() || !l.enabled()) continue;
    // "I" and "?" lie over their pictures; the other captions over their container.
    const ui::Control* k = l.container() ? l.container()->asControl() : nullptr;
    const int fond = i == 14 || i == 15 ? m->cmdInfo[i - 14].backColor()
                     : l.backStyle() == 1 ? l.backColor()
                     : k                  ? k->backColor()
                                          : m->backColor();
    EXPECT_GE(Contraste(ui::resolveColor(l.foreColor()), ui::resolveColor(fond)), 3.0)
        << i << " " << l.caption().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Themes,
                         ::testing::Values(CasTheme{0, "Cyan", 0x5F5F5F, 0xFFFFC0},
                                           CasTheme{1, "Green", 0xFFFFFF, 0xC0FFC0},
                                           CasTheme{2, "Prune", 0x80FFFF, 0xFFC0FF},
                                           CasTheme{3, "Marine", 0x80FFFF, 0xFFC0C0},
                                           CasTheme{4, "Gray", 0x80FFFF, 0xE0E0E0}),
                         [](const auto& i) { return std::string(i.param.legende); });

TEST_F(MiseEnPage, AStoredThemeOutOfTheTableKeepsPicturesAndThemeColours) {
  m->mnuButton[3].Click.raise();
  const int image = m->cmdMenu[0].backColor();
  Module1::CouleurMenu = 0x123456;
  Module1::CouleurFond = 0xD0E0F0;
  m->mnuButton_Click(7);
  EXPECT_EQ(Module1::StyleBouton, 7);
  EXPECT_EQ(m->cmdMenu[0].backColor(), image);
  EXPECT_EQ(m->lblMenu[0].foreColor(), 0x123456);
  EXPECT_EQ(m->backColor(), 0xD0E0F0);
  Module1::StyleBouton = 1;
  Module1::CouleurFond = 0xFFD5D5;
}

}  // namespace

namespace {

// A left press, a move and a release sent to widget w as the window system sends them.
void GlisseSouris(QWidget* w, QPoint de, QPoint a) {
  QTest::mousePress(w, Qt::LeftButton, {}, de);
  QMouseEvent move(QEvent::MouseMove, QPointF(a), w->mapToGlobal(QPointF(a)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(w, &move);
  QTest::mouseRelease(w, Qt::LeftButton, {}, a);
}

// Dragging the company or the info block by one of its lines moves the block and opens no
// popup: the blocks' "Societe" popup answers a click on the frame's bare area only.
TEST_F(MiseEnPage, DraggingABlockByItsLineOpensNoPopup) {
  entre();
  m->Show();
  ui::DoEvents();
  uitest::Dialogs dlg;  // a popup would be unexpected
  for (ui::ControlArray<ui::Label>* lignes : {&m->lblSociete, &m->lblInfo}) {
    ui::Frame& bloc = lignes == &m->lblSociete ? m->fraSociete : m->fraInfos;
    const int l0 = bloc.left();
    GlisseSouris((*lignes)[0].widget(), QPoint(5, 5), QPoint(25, 10));
    ui::DoEvents();
    EXPECT_NE(bloc.left(), l0);
  }
  dlg.verify();
  // A click on the bare area still offers "Éditer".
  dlg.expectPopupDismiss().title("mnuSociete");
  QWidget* f = m->fraSociete.widget();
  QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() - 3, f->height() - 3));
  dlg.verify();
}

}  // namespace
