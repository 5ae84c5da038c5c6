// The columns of the line table (hiding options, sliders, default widths, tooltips, header
// menu) and the reactions of the cells (discount, quantity, the look of title lines, the price
// calculator, the foot remark).
#include "editor/param_ini.h"
#include "core/modFiles_textes.h"
#include "lines_env.h"

using linestest::LinesTest;

namespace {

struct Geo {
  int left, width;
};
Geo geo(const ui::TextBox& t) { return {t.left(), t.width()}; }
bool operator==(const Geo& a, const Geo& b) { return a.left == b.left && a.width == b.width; }
void PrintTo(const Geo& g, std::ostream* os) { *os << g.left << "/" << g.width; }

}  // namespace

TEST_F(LinesTest, HidingTheDiscountColumn) {
  m->LargeursDefaut();
  m->ColsWidth();
  EXPECT_EQ(geo(m->txtCol[2]), (Geo{4205, 1120}));
  EXPECT_EQ(m->txtCol[1].width(), 3105);
  m->ColsWidth();  // a second run changes nothing
  EXPECT_EQ(geo(m->txtCol[2]), (Geo{4205, 1120}));

  document({"A", "B"});
  // Article lines (a description alone would make title lines, which show no discount box).
  for (int i : {0, 1}) {
    m->txtU[i].setText(QStringLiteral("10"));
    m->txtQ[i].setText(QStringLiteral("1"));
  }
  for (int i : {0, 1}) m->txtR[i].setText(QStringLiteral("5"));
  {
    // The user hides the column and agrees to lose the discounts: they are erased.
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Les remises des lignes seront effacées. Continuer ?"), ui::vbYes);
    m->chkMasqueR.setValue(ui::vbChecked);
  }
  EXPECT_EQ(geo(m->txtCol[2]), (Geo{5305, 1115}));
  EXPECT_EQ(m->txtCol[3].left(), 5320);
  EXPECT_EQ(m->txtCol[1].width(), 4205);
  EXPECT_EQ(modFiles::MasqueRabais, 1);
  for (int i : {0, 1}) {
    EXPECT_FALSE(m->txtR[i].visible());
    EXPECT_EQ(m->txtR[i].text(), "");
    EXPECT_EQ(m->txtR[i].tag(), "0");
    EXPECT_EQ(geo(m->txtU[i]), geo(m->txtCol[2]));
  }
  // A discount typed while the column is hidden is wiped at once; the focus skips the box.
  m->txtR[0].setText(QStringLiteral("3"));
  EXPECT_EQ(m->txtR[0].text(), "");
  // A document opened while the column is hidden keeps its discounts.
  modFiles::bRemplissage = true;
  m->txtR[1].setText(QStringLiteral("7%"));
  m->txtR[1].setTag(QStringLiteral("7"));
  modFiles::bRemplissage = false;
  m->ColsWidth();
  EXPECT_EQ(m->txtR[1].tag(), "7");
  EXPECT_EQ(m->txtR[1].text(), "7%");

  m->chkMasqueR.setValue(ui::vbUnchecked);
  EXPECT_EQ(geo(m->txtCol[2]), (Geo{4205, 1115}));
  EXPECT_EQ(m->txtCol[1].width(), 3105);
  EXPECT_TRUE(m->txtR[0].visible());
}

TEST_F(LinesTest, HidingTheFirstColumn) {
  m->chkImages.setValue(ui::vbChecked);
  m->chkMasqueCol1.setValue(ui::vbChecked);
  EXPECT_EQ(m->chkImages.value(), ui::vbUnchecked);
  EXPECT_FALSE(m->chkImages.enabled());
  EXPECT_FALSE(m->txtN[0].visible());
  EXPECT_EQ(m->txtCol[1].left(), 0);
  EXPECT_EQ(m->txtD[0].left(), 0);
  EXPECT_EQ(m->txtD[0].width(), m->txtCol[2].left());
  m->chkMasqueCol1.setValue(ui::vbUnchecked);
  EXPECT_TRUE(m->chkImages.enabled());
  EXPECT_EQ(m->chkImages.value(), ui::vbUnchecked);
  EXPECT_TRUE(m->txtN[0].visible());
}

TEST_F(LinesTest, WidthSliders) {
  m->LargeursDefaut();
  m->ColsWidth();
  const int total = m->txtCol[6].left() + m->txtCol[6].width();
  // Column 1 narrower by 100: column 2 takes it, its right edge stays.
  const Geo c2 = geo(m->txtCol[2]);
  m->scrollGrid[1].setValue(m->txtCol[1].width() - 100);
  EXPECT_EQ(geo(m->txtCol[2]), (Geo{c2.left - 100, c2.width + 100}));
  EXPECT_EQ(m->scrollGrid[2].value(), c2.width + 100);
  EXPECT_EQ(m->txtD[0].width(), m->txtCol[1].width());
  // 10 or less snaps back.
  m->scrollGrid[3].setValue(10);
  EXPECT_EQ(m->scrollGrid[3].value(), m->txtCol[3].width());
  // Column 5 trades with the VAT column, whose left edge follows.
  m->scrollGrid[5].setValue(m->txtCol[5].width() + 50);
  EXPECT_EQ(m->txtCol[6].left(), m->txtCol[5].left() + m->txtCol[5].width());
  EXPECT_EQ(m->txtCol[6].left() + m->txtCol[6].width(), total);
  // With the discount column hidden, column 2 trades with column 4.
  m->chkMasqueR.setValue(ui::vbChecked);
  const Geo c4 = geo(m->txtCol[4]);
  m->scrollGrid[2].setValue(m->txtCol[2].width() + 40);
  EXPECT_EQ(geo(m->txtCol[4]), (Geo{c4.left + 40, c4.width - 40}));
  // Back to the defaults.
  m->LargeursDefaut();
  EXPECT_EQ(m->chkMasqueR.value(), ui::vbUnchecked);
  EXPECT_EQ(m->txtCol[6].width(), 640);
  EXPECT_EQ(geo(m->txtCol[4]), (Geo{6420, 1100}));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(m->scrollGrid[k].visible());
}

TEST_F(LinesTest, TooltipsAndHeaderAlignment) {
  m->AjoutLigneVierge();
  m->InfoBullesLignes();
  EXPECT_EQ(m->txtU[1].toolTipText(), QStringLiteral("prix unit. HT HT\r(TTC=>HT double-clic)"));
  EXPECT_EQ(m->cmbTVA[1].toolTipText(), "TVA");
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("Alignement (toutes)/Droite")).title(QStringLiteral("mnuColors"));
  m->cmdCouleur[0].click();
  for (const ui::TextBox& t : m->txtCol) EXPECT_EQ(t.alignment(), ui::vbRightJustify);
  // In the page-layout mode a click on one header aligns that header only.
  m->fraMisePage.setVisible(true);
  dlg.expectPopup(QStringLiteral("Alignement/Gauche"));
  m->txtCol[2].MouseUp.raise(ui::vbLeftButton, 0, 10, 10);
  EXPECT_EQ(m->txtCol[2].alignment(), ui::vbLeftJustify);
  EXPECT_EQ(m->txtCol[3].alignment(), ui::vbRightJustify);
  dlg.verify();
}

TEST_F(LinesTest, DiscountCell) {
  m->txtR[0].setText(QStringLiteral("5"));
  EXPECT_EQ(m->txtR[0].text(), "5%");
  EXPECT_EQ(m->txtR[0].tag(), "5");
  EXPECT_EQ(m->txtR[0].selStart(), 1);
  EXPECT_TRUE(Module1::bModifie);
  m->txtR[0].setText(QString());
  EXPECT_EQ(m->txtR[0].tag(), "0");
  for (const char* t : {"2,5", "2.5"}) {
    m->txtR[0].setText(QString::fromUtf8(t));
    EXPECT_EQ(m->txtR[0].tag(), "2,5") << t;
  }
  m->txtR[0].setText(QStringLiteral("x"));
  EXPECT_EQ(m->txtR[0].tag(), "");
}

TEST_F(LinesTest, QuantitySelection) {
  const struct {
    const char* texte;
    int longueur;
  } cas[] = {{"3 kg", 1}, {"12", 2}, {"12,5 m", 4}, {" 3 kg", 2}};
  for (const auto& c : cas) {
    m->txtQ[0].setText(QString::fromUtf8(c.texte));
    m->txtD[0].SetFocus();
    m->txtQ[0].SetFocus();
    EXPECT_EQ(m->txtQ[0].selStart(), 0);
    EXPECT_EQ(m->txtQ[0].selLength(), c.longueur) << c.texte;
  }
}

TEST_F(LinesTest, TitleLook) {
  m->chkTitres.setValue(ui::vbChecked);
  m->txtTitre.setFontName(QStringLiteral("Courier New"));
  m->txtTitre.setFontBold(true);
  m->txtTitre.setForeColor(0x0000FF);
  m->cmbTVA[0].setListIndex(1);
  m->txtD[0].setText(QStringLiteral("Chapitre"));
  m->txtD[0].SetFocus();
  m->VScroll1.SetFocus();
  EXPECT_EQ(m->txtD[0].fontName(), "Courier New");
  EXPECT_TRUE(m->txtD[0].fontBold());
  EXPECT_EQ(m->txtD[0].foreColor(), 0x0000FF);
  EXPECT_EQ(m->cmbTVA[0].listIndex(), -1);
  // A unit price gives the line back the ordinary look at once.
  m->txtU[0].setText(QStringLiteral("10"));
  EXPECT_EQ(m->txtD[0].fontName(), m->txtN[0].fontName());
  EXPECT_EQ(m->txtD[0].foreColor(), m->txtN[0].foreColor());
  EXPECT_TRUE(m->txtM[0].fontBold());
  // Without automatic subtitles leaving a description never changes the look.
  m->chkTitres.setValue(ui::vbUnchecked);
  m->txtU[0].setText(QString());
  m->txtD_LostFocus(0);
  EXPECT_EQ(m->txtD[0].fontName(), m->txtN[0].fontName());
}

TEST_F(LinesTest, PriceCalculator) {
  testenv::writeAll(Module1::DataPath + "/Param.ini", "[TVA]\r\nTaux1=20\r\nTaux2=5,5\r\n");
  uitest::Dialogs dlg;
  dlg.expectModal<FrmTTC>([](FrmTTC& f) {
    EXPECT_EQ(f.cmbTVA2.list(1), "20,00%");
    f.cmbTVA2.setListIndex(1);
    f.txtArt[3].setText(QStringLiteral("120"));
    f.cmdCalculHT.click();
    f.cmdMasque.click();
  });
  m->txtU[0].DblClick.raise();
  EXPECT_EQ(m->txtU[0].text(), "100");
  EXPECT_EQ(m->cmbTVA[0].listIndex(), 1);
  dlg.verify();
}

TEST_F(LinesTest, FootRemark) {
  const struct {
    int genre;
    QString attendu;
  } cas[] = {{0, modFiles::TextesDoc[22]}, {1, modFiles::TextesDoc[23]}, {-1, QString()}};
  ASSERT_FALSE(modFiles::TextesDoc[22].isEmpty());
  for (const auto& c : cas) {
    m->ucNFact1.setListIndex(c.genre);
    m->optRemarque[0].MouseDown.raise(ui::vbLeftButton, 0, 1, 1);  // already chosen
    EXPECT_EQ(m->lblRemarque.caption(), c.attendu);
    EXPECT_EQ(m->lblRemarque.borderStyle(), c.attendu.isEmpty() ? 0 : 1);
  }
  // A personalised remark: the panel opens with the remark shown, its "X" confirms it.
  m->optRemarque[1].setValue(true);
  EXPECT_TRUE(m->fraRemarque.visible());
  m->txtRemarque.setText(QStringLiteral("Merci !"));
  m->lblUndoFra[0].Click.raise();
  EXPECT_EQ(m->lblRemarque.caption(), "Merci !");
  EXPECT_TRUE(Module1::bRemarquePerso);
  EXPECT_FALSE(m->fraRemarque.visible());
}
