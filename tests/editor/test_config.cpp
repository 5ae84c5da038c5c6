// The header wizard driven as a user drives it: opened beside the main window by AfficheConfig,
// walked through its eight steps, texts typed into the preview, the formatting bar and the scroll
// bars acting on the current element (also in the steps that only show a title), the logo chosen
// and dragged with the mouse, and nothing kept: no setting written, the main window untouched.
#include <QImage>

#include "document/zones_page.h"
#include "settings/frmConfig.h"
#include "tests/editor/lines_env.h"

namespace {

class Assistant : public linestest::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    m->AfficheConfig();
    c = &frmConfig.get();
  }
  void TearDown() override {
    frmConfig.reset();
    LinesTest::TearDown();
  }
  void etape(int n) {
    while (c->Etape < n) c->cmdNext.Click.raise();
  }
  FrmConfig* c = nullptr;
};

TEST_F(Assistant, OpensBesideTheMainWindowAtStepOne) {
  EXPECT_TRUE(c->visible());
  EXPECT_FALSE(c->isShownModal());
  EXPECT_EQ(c->lblStep.caption(), "Etape 1 sur 8 : Ajout de votre Logo");
  EXPECT_FALSE(c->cmdPrevious.enabled());
  EXPECT_TRUE(c->fra[0].visible());
  EXPECT_FALSE(c->fraPolice.visible());
  EXPECT_TRUE(c->fraImg.visible());
  EXPECT_FALSE(c->fraSociete.visible());
}

TEST_F(Assistant, StepsBuildTheHeaderUpAndTerminerKeepsNothing) {
  const QString param = Module1::DataPath + QStringLiteral("/Param.ini");
  const QByteArray avant = testenv::readAll(param);
  const QString societe = m->lblSociete[0].caption();

  etape(2);
  EXPECT_TRUE(c->cmdPrevious.enabled());
  c->txtSociete[0].setText(QStringLiteral("Menuiserie Dupuis"));
  EXPECT_EQ(c->lblSociete[0].caption(), "Menuiserie Dupuis");
  etape(3);
  c->txtInfo[5].setText(QStringLiteral("TVA FR 12"));
  EXPECT_EQ(c->lblInfo[5].caption(), "TVA FR 12");
  etape(4);
  c->txtSlogan.setText(QStringLiteral("Du bois, du vrai"));
  EXPECT_EQ(c->lblSlogan[0].caption(), "Du bois, du vrai");
  // Every preview frame shown so far stays shown; one edit frame at a time.
  for (ui::Frame* f : {&c->fraImg, &c->fraSociete, &c->fraInfos, &c->fraSlogan})
    EXPECT_TRUE(f->visible()) << f->name().toStdString();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->fra[i].visible(), i == 3) << i;

  etape(8);
  EXPECT_EQ(c->lblStep.caption(), QString::fromUtf8("Etape 8 sur 8 : Date d'échéance"));
  EXPECT_EQ(c->cmdNext.caption(), "Terminer");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(c->fra[i].visible()) << i;
  c->cmdNext.Click.raise();
  EXPECT_EQ(c->Etape, 8);
  EXPECT_TRUE(c->visible());

  c->cmdPrevious.Click.raise();
  EXPECT_EQ(c->cmdNext.caption(), "Suivant");
  while (c->Etape > 1) c->cmdPrevious.Click.raise();
  EXPECT_FALSE(c->cmdPrevious.enabled());
  EXPECT_EQ(c->lblSociete[0].caption(), "Menuiserie Dupuis");

  c->cmdUndo.Click.raise();
  EXPECT_FALSE(frmConfig.isLoaded());
  EXPECT_EQ(testenv::readAll(param), avant);
  EXPECT_EQ(m->lblSociete[0].caption(), societe);
}

TEST_F(Assistant, FormattingActsOnEveryLabelOfTheCurrentElementAlsoInTitleOnlySteps) {
  etape(4);
  etape(5);
  ASSERT_EQ(c->Element, &c->lblSlogan);
  ASSERT_EQ(c->CadreElement, &c->fraSlogan);
  c->cmdBold.Click.raise();
  EXPECT_TRUE(c->lblSlogan[0].fontBold());
  c->VScroll1.setValue(300);
  c->HScroll1.setValue(450);
  EXPECT_EQ(c->fraSlogan.top(), c->Shape1.top() + 300);
  EXPECT_EQ(c->fraSlogan.left(), c->Shape1.left() + 450);

  while (c->Etape > 2) c->cmdPrevious.Click.raise();
  ASSERT_EQ(c->Element, &c->lblSociete);
  // The company starts bold: its button shows the style on, and a click turns it off.
  EXPECT_EQ(c->cmdBold.backColor(), 0xC0E0FF);
  c->cmdBold.Click.raise();
  EXPECT_EQ(c->cmdBold.backColor(), ui::vbButtonFace);
  c->cmbSize.setListIndex(c->cmbSize.findItem(QStringLiteral("14")));
  c->optAlign[2].setValue(true);
  c->cmdForePolice.Click.raise();
  EXPECT_TRUE(c->fraColors.visible());
  c->picColor[22].Click.raise();
  EXPECT_FALSE(c->fraColors.visible());
  EXPECT_EQ(c->picFore.backColor(), 0xFF0000);
  for (int i = 0; i < 4; ++i) {
    const ui::Label& l = c->lblSociete[i];
    EXPECT_FALSE(l.fontBold()) << i;
    EXPECT_EQ(l.fontSize(), 14) << i;
    EXPECT_EQ(l.alignment(), ui::vbRightJustify) << i;
    EXPECT_EQ(l.foreColor(), 0xFF0000) << i;
  }
  EXPECT_FALSE(c->lblSlogan[0].fontItalic());
  EXPECT_EQ(c->lblInfo[0].fontSize(), 10);

  // Back on the free text: the bar shows its own font, not the company's.
  etape(4);
  EXPECT_EQ(c->cmdBold.backColor(), 0xC0E0FF);
  EXPECT_TRUE(c->optAlign[0].value());
  EXPECT_EQ(c->lblSlogan[0].alignment(), ui::vbLeftJustify);
}

TEST_F(Assistant, AFontTheListLacksLeavesItsSelection) {
  ASSERT_GT(c->lstPolices.listCount(), 0);
  for (int i = 0; i < c->lstPolices.listCount(); ++i)
    EXPECT_FALSE(c->lstPolices.list(i).startsWith(QLatin1Char('@')));
  etape(2);
  c->lstPolices.setListIndex(0);
  const QString choisie = c->lstPolices.text();
  c->lblInfo[0].setFontName(QStringLiteral("Police Inconnue"));
  etape(3);
  EXPECT_EQ(c->lstPolices.text(), choisie);
  EXPECT_EQ(c->lblInfo[0].fontName(), "Police Inconnue");
}

TEST_F(Assistant, ScrollValuesOfAFramePlacedOutsideAreHeldInRange) {
  etape(2);
  c->fraSociete.Move(-2000, 20000);
  etape(3);
  c->cmdPrevious.Click.raise();
  EXPECT_EQ(c->HScroll1.value(), 0);
  EXPECT_EQ(c->VScroll1.value(), c->VScroll1.max());
  EXPECT_EQ(c->fraSociete.left(), c->Shape1.left());
  EXPECT_EQ(c->fraSociete.top(), c->Shape1.top() + c->Shape1.height() - c->fraSociete.height());
  // The handles follow the frame where it now lies.
  EXPECT_EQ(c->shSelect[0].left(), c->fraSociete.left() - 120);
  EXPECT_EQ(c->shSelect[7].top(), c->fraSociete.top() + c->fraSociete.height() + 20);
}

TEST_F(Assistant, LogoChosenThenMissingFileChangesNothing) {
  uitest::Dialogs dlg;
  const QString fichier = dir_.path() + QStringLiteral("/logo.png");
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(fichier));

  dlg.expectOpenFile(fichier);
  c->cmdLoadImage.Click.raise();
  EXPECT_EQ(c->imgLogo.tag(), fichier);
  EXPECT_FALSE(c->imgLogo.picture().isNull());
  EXPECT_EQ(c->imgLogo.width(), c->fraImg.width());
  EXPECT_TRUE(m->imgLogo.tag() != fichier);

  dlg.expectFileCancel();
  c->cmdLoadImage.Click.raise();
  int l = 100, t = 100, w = 100, h = 100;
  c->AfficheLogo(dir_.path() + QStringLiteral("/parti.png"), l, t, w, h);
  EXPECT_EQ(c->imgLogo.tag(), fichier);
  EXPECT_EQ(c->fraImg.width(), 2400);
}

TEST_F(Assistant, DraggingTheLogoSizesItNeverBelowZero) {
  etape(3);
  ui::Image& img = c->imgLogo;
  const zones::Rect avant{c->fraImg.left(), c->fraImg.top(), c->fraImg.width(),
                          c->fraImg.height()};
  // The bottom-right corner, dragged up and left past the top-left corner.
  img.MouseMove.raise(0, 0, avant.width - 50, avant.height - 50);
  EXPECT_EQ(img.mousePointer(), ui::vbSizeNWSE);
  img.MouseDown.raise(ui::vbLeftButton, 0, avant.width - 50, avant.height - 50);
  EXPECT_EQ(c->CadreElement, &c->fraImg);
  img.MouseMove.raise(ui::vbLeftButton, 0, -300, -200);
  EXPECT_EQ(c->fraImg.width(), 10);
  EXPECT_EQ(c->fraImg.height(), 10);
  EXPECT_EQ(img.width(), 10);
  img.MouseUp.raise(ui::vbLeftButton, 0, -300, -200);

  // Inside: a move with no bound, out past the preview area.
  c->fraImg.Move(avant.left, avant.top, avant.width, avant.height);
  img.Move(0, 0, avant.width, avant.height);
  img.MouseMove.raise(0, 0, 1000, 600);
  EXPECT_EQ(img.mousePointer(), ui::vbSizePointer);
  img.MouseDown.raise(ui::vbLeftButton, 0, 1000, 600);
  img.MouseMove.raise(ui::vbLeftButton, 0, -9000, 600);
  EXPECT_EQ(c->fraImg.left(), avant.left - 10000);
  EXPECT_EQ(c->fraImg.width(), avant.width);
  img.MouseUp.raise(ui::vbLeftButton, 0, -9000, 600);
  // Without a drag a move only sets the pointer.
  img.MouseMove.raise(0, 0, 5, 5);
  EXPECT_EQ(c->fraImg.left(), avant.left - 10000);
  EXPECT_EQ(img.mousePointer(), ui::vbSizeNWSE);
}

}  // namespace
