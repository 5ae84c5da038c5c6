// The line table of the main window: appending lines and the line limit, the stacking rules
// (heights, the 140-twip spacing, the add-button row), the page height and its scroll range,
// the page-break marks, the wheel, the window's minimum width and the closing of the window;
// inserting and deleting lines with the sub-total counts and the deliveries.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "editor/lines_geometry.h"
#include "platform/regional.h"
#include "lines_env.h"

using linestest::LinesTest;

namespace {

// Every line stands 140 twips under the one above; all its controls share its top, its buttons
// stand 15 twips higher.
void verifieEmpilement(FrmMain& m) {
  for (int i : m.txtD.indices()) {
    const int top = m.txtD[i].top();
    if (i > 0) {
      EXPECT_EQ(top, m.txtD[i - 1].top() + m.txtD[i - 1].height() + 140) << "line " << i;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m.txtN[i], &m.txtU[i], &m.txtR[i],
                                                              &m.txtQ[i], &m.txtM[i], &m.cmbTVA[i]})
      EXPECT_EQ(c->top(), top) << "line " << i;
    if (i > 0) {
      EXPECT_EQ(m.cmdKillLine[i].top(), top - 15);
      EXPECT_EQ(m.cmdInsert[i].top(), top - 15);
      EXPECT_EQ(m.cmdSaveArt[i].top(), top - 15);
    }
  }
}

// The page is 480 twips, plus each description and 140, plus 5800; the left panel follows it
// (at least 6945), the totals stand under it.
void verifiePage(FrmMain& m) {
  int a = 480;
  for (const ui::TextBox& d : m.txtD) a += d.height() + 140;
  EXPECT_EQ(m.Frame1.height(), a + 5800);
  EXPECT_EQ(m.fraGauche.height(), std::max(a + 5800, 6945));
  EXPECT_EQ(m.Frame2.top(), m.Frame1.top() + m.Frame1.height());
  EXPECT_EQ(m.fraOptions.top(), m.Frame2.top() + 120);
  EXPECT_EQ(m.fraGauche.top(), m.Frame1.top());
}

}  // namespace

TEST_F(LinesTest, DesignedFrame) {
  EXPECT_EQ(m->caption(), "Brix Facturation");
  const struct {
    ui::Control* c;
    int l, t, w;
  } places[] = {{&m->Frame1, 5160, 240, 9680}, {&m->Frame2, 5160, -1, 9680},
                {&m->fraGauche, 2280, 240, 2655}, {&m->fraOptions, 2460, -1, 2295},
                {&m->fraDroite, -1, 720, 1935},   {&m->fraMisePage, -1, 240, 4455}};
  for (const auto& p : places) {
    if (p.l >= 0) { EXPECT_EQ(p.c->left(), p.l) << p.c->name().toStdString(); }
    if (p.t >= 0) { EXPECT_EQ(p.c->top(), p.t); }
    EXPECT_EQ(p.c->width(), p.w);
  }
  EXPECT_FALSE(m->fraMisePage.visible());
  EXPECT_EQ(m->txtCol.Count(), 7);
  EXPECT_EQ(m->txtCol[0].top(), 5280);
  EXPECT_EQ(m->txtN[0].top(), 5760);
  EXPECT_EQ(m->cmdKillLine[0].top(), 5709);
  EXPECT_EQ(m->cmdAjout[0].caption(), "+");
  EXPECT_EQ(m->cmdAjout[1].caption(), "++");
  EXPECT_EQ(m->VScroll1.smallChange(), 60);
  // A new document: one line whose delete button is disabled.
  EXPECT_EQ(m->txtN.Count(), 1);
  EXPECT_FALSE(m->cmdKillLine[0].enabled());
}

TEST_F(LinesTest, AppendStacksLinesAndGrowsPage) {
  m->cmdAjout[0].click();
  EXPECT_TRUE(m->cmdKillLine[0].enabled());
  EXPECT_TRUE(Module1::bModifie);
  for (int i = 0; i < 4; ++i) m->AjoutLigneVierge();
  EXPECT_EQ(m->txtN.Count(), 6);
  const int n = derniere();
  EXPECT_EQ(m->cmdAjout[0].top(), m->txtD[n].top() + 485);
  EXPECT_EQ(m->cmdListeComplete.top(), m->cmdAjout[0].top());
  // New lines: the tags of an ordinary line, the items of line 0's VAT list, under their headers.
  EXPECT_EQ(m->txtU[n].tag(), "0");
  EXPECT_EQ(m->txtR[n].tag(), "");
  EXPECT_EQ(m->cmbTVA[n].listCount(), 4);
  EXPECT_EQ(m->txtD[n].left(), m->txtCol[1].left());
  EXPECT_EQ(m->txtD[n].height(), m->txtN[n].height());
  verifieEmpilement(*m);
  verifiePage(*m);
}

TEST_F(LinesTest, DescriptionHeightRestacksTheLinesBelow) {
  document({"A", "B", "C"});
  const int hauteur = m->txtN[1].height();
  const int topC = m->txtD[2].top();
  m->txtD[1].setText(QStringLiteral("un\r\ndeux\r\ntrois\r\nquatre"));
  // Several rows: 1.1 times the wrapped text, never less than the number box.
  EXPECT_EQ(m->txtD[1].height(),
            std::max(static_cast<int>(platform::regional::roundHalfEven(m->lblD[1].height() * 1.1)),
                     hauteur));
  EXPECT_GT(m->txtD[1].height(), hauteur);
  const int dh = m->txtD[1].height() - hauteur;
  EXPECT_EQ(m->txtD[2].top(), topC + dh);
  // After a stacking the add-button row stands 500 twips under the last line's first row.
  EXPECT_EQ(m->cmdAjout[0].top(), m->txtD[2].top() + 500);
  EXPECT_EQ(m->HauteursLignes[1], m->txtD[1].height());
  verifieEmpilement(*m);
  verifiePage(*m);

  // The last line's height moves no line but changes the page.
  const int page = m->Frame1.height();
  m->txtD[2].setText(QStringLiteral("1\r\n2\r\n3"));
  EXPECT_EQ(m->txtD[2].top(), topC + dh);
  EXPECT_GT(m->Frame1.height(), page);

  // Typed by the user, a description forgets the purchase price of the picked article; filled by
  // code it keeps it.
  m->txtD[0].setTag(QStringLiteral("8"));
  modFiles::bRemplissage = true;
  m->txtD[0].setText(QStringLiteral("Cable"));
  modFiles::bRemplissage = false;
  EXPECT_EQ(m->txtD[0].tag(), "8");
  m->txtD[0].setText(QStringLiteral("Cable 2"));
  EXPECT_EQ(m->txtD[0].tag(), "");
}

TEST_F(LinesTest, LineLimitSwitchesTheAddButtons) {
  for (int i = 1; i <= 476; ++i) m->AjoutLigneVierge();
  EXPECT_TRUE(m->cmdAjout[0].enabled());
  EXPECT_TRUE(m->cmdAjout[1].enabled());
  EXPECT_TRUE(m->cmdInsert[476].enabled());
  m->AjoutLigneVierge();  // line 477
  EXPECT_FALSE(m->cmdAjout[0].enabled());
  EXPECT_FALSE(m->cmdAjout[1].enabled());
  EXPECT_FALSE(m->cmdInsert[0].enabled());
  // The operation itself has no limit (a document file with more lines opens).
  m->AjoutLigneVierge();
  EXPECT_EQ(m->txtN.Count(), 479);
  verifiePage(*m);
  // Deleting back to index 476 gives the buttons back.
  m->cmdKillLine_Click(478);
  m->cmdKillLine_Click(477);
  EXPECT_TRUE(m->cmdAjout[0].enabled());
  EXPECT_TRUE(m->cmdInsert[10].enabled());
}

// A description at its limit, or far beyond it (opened from a file), refuses what is typed, keeps
// its text and says why in a tip at the text cursor, inside the window; a shorter one takes the
// typing and says nothing.
TEST_F(LinesTest, ADescriptionAtItsLimitSaysSoWhenTypingIsRefused) {
  const QString limite = QStringLiteral("Ce texte est limité à 1020 caractères.");
  const QString depasse =
      QStringLiteral("Ce texte dépasse la limite de 1020 caractères : il ne peut plus qu'être raccourci.");
  const struct {
    const char* nom;
    QString texte;
    bool refuse;
    QString tip;
  } cas[] = {
      {"a 300 KB description", QString(300 * 1024, u'x'), true, depasse},
      {"just over the limit", QString(1021, u'z'), true, depasse},
      {"at the limit", QString(1020, u'y'), true, limite},
      {"short", QStringLiteral("Vis inox"), false, QString()},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      QToolTip::hideText();  // the tip goes a moment later
      EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
      m->txtD[0].setText(c.texte);
      m->txtD[0].SetFocus();
      // Typed at the start, where the window shows the cursor (a long text makes the box taller
      // than the window).
      m->txtD[0].setSelStart(0);
      QWidget* boite = m->txtD[0].widget();
      QTest::keyClicks(boite, QStringLiteral("ab"));
      EXPECT_EQ(m->txtD[0].text(), c.refuse ? c.texte : QStringLiteral("ab") + c.texte);
      EXPECT_EQ(QToolTip::isVisible(), c.refuse);
      if (!c.refuse) return;
      EXPECT_EQ(QToolTip::text(), c.tip);
      // The tip stands at the text cursor, inside the window.
      QWidget* tip = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
      ASSERT_NE(tip, nullptr);
      const QRect curseur(boite->mapToGlobal(boite->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()),
                          boite->inputMethodQuery(Qt::ImCursorRectangle).toRect().size());
      const QRect fenetre = m->widget()->window()->geometry();
      EXPECT_TRUE(fenetre.contains(tip->geometry().topLeft()))
          << tip->geometry().x() << "," << tip->geometry().y() << " outside " << fenetre.x() << "," << fenetre.y()
          << " " << fenetre.width() << "x" << fenetre.height();
      EXPECT_TRUE(fenetre.contains(curseur));
      EXPECT_LE(std::abs(tip->geometry().top() - curseur.bottom()), 40) << tip->geometry().top() << " vs " << curseur.bottom();
      // Across the cursor's column: a tip wider than the room to the screen's edge is moved left.
      EXPECT_LE(tip->geometry().left(), curseur.left() + 40) << tip->geometry().left() << " vs " << curseur.left();
      EXPECT_GE(tip->geometry().right(), curseur.left()) << tip->geometry().right() << " vs " << curseur.left();
    }();
  }
  QToolTip::hideText();
}

TEST(LinesGeometry, ScrollRangeAndScaleAgree) {
  // Range and position share one scale: at Max the page's bottom reaches the middle of the
  // window, for short, long and very long pages.
  for (int H : {6780, 9999, 10001, 32500, 32501, 200000, 300000}) {
    const int fenetre = 12375;
    const lines::Defilement d = lines::PlageDefilement(H, fenetre);
    const int c = lines::EchelleDefilement(H);
    const int basAuMax = 240 - c * d.Max + H;
    EXPECT_NEAR(basAuMax, 240 + fenetre / 2, c) << H;
    EXPECT_EQ(d.LargeChange, static_cast<int>(std::lround(static_cast<double>(d.Max) / c + 1)));
  }
  EXPECT_EQ(lines::PlageDefilement(6780, 12375).Max, 59);
  EXPECT_EQ(lines::PlageDefilement(6000, 12375).Max, 1000);  // no taller than half the window
}

TEST(LinesGeometry, PageBreakMarks) {
  const struct {
    int lignes;
    std::vector<int> sauts;
  } cas[] = {{16, {}}, {17, {17}}, {22, {22}}, {23, {22}}, {45, {22, 45}}, {46, {22, 45}}, {68, {22, 45, 68}}};
  for (const auto& c : cas)
    EXPECT_EQ(lines::SautsDePage(std::vector<int>(static_cast<size_t>(c.lignes), 360)), c.sauts)
        << c.lignes;
}

TEST_F(LinesTest, PageBreakMarksStandAboveTheirLine) {
  for (int i = 1; i < 46; ++i) m->AjoutLigneVierge();
  ASSERT_EQ(m->picSautPage.UBound(), 2);
  EXPECT_EQ(m->picSautPage[1].top(), m->txtD[22].top() - 55);
  EXPECT_EQ(m->picSautPage[2].top(), m->txtD[45].top() - 55);
  EXPECT_EQ(m->picSautPage[1].width(), m->fraHeader.width());
  EXPECT_TRUE(m->picSautPage[1].visible());
  m->cmdKillLine_Click(45);
  EXPECT_EQ(m->picSautPage.UBound(), 2);  // 45 lines: one mark between lines, one for the totals
  EXPECT_GT(m->picSautPage[2].top(), m->txtD[44].top());
}

TEST_F(LinesTest, ScrollingMovesThePageAndTheLeftPanel) {
  for (int i = 1; i < 60; ++i) m->AjoutLigneVierge();
  const int H = m->Frame1.height();
  ASSERT_GT(H, 32500);
  m->VScroll1.setValue(m->VScroll1.max());
  EXPECT_EQ(m->Frame1.top(), 240 - lines::EchelleDefilement(H) * m->VScroll1.max());
  EXPECT_EQ(m->fraGauche.top(), m->Frame1.top());
  EXPECT_EQ(m->fraMisePage.top(), m->Frame1.top());
  // The whole page can be brought into view.
  EXPECT_LE(m->Frame1.top() + H, 240 + m->height() / 2 + lines::EchelleDefilement(H));
  verifiePage(*m);
  // A shorter page lowers the range and the bar follows.
  for (int i = derniere(); i >= 10; --i) m->cmdKillLine_Click(i);
  EXPECT_LE(m->VScroll1.value(), m->VScroll1.max());
  EXPECT_EQ(m->Frame1.top(),
            240 - lines::EchelleDefilement(m->Frame1.height()) * m->VScroll1.value());
}

TEST_F(LinesTest, WheelScrollsOnlyWhileTheBarHasTheFocus) {
  for (int i = 1; i < 30; ++i) m->AjoutLigneVierge();
  m->txtD[0].SetFocus();
  ASSERT_FALSE(m->bDefilActif);
  m->VScroll1.setValue(0);
  auto roue = [this](int delta) {
    QWidget* w = m->Frame1.widget();
    QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  roue(-120);
  EXPECT_EQ(m->VScroll1.value(), 0);
  m->VScroll1.SetFocus();
  EXPECT_TRUE(m->bDefilActif);
  roue(-120);
  EXPECT_EQ(m->VScroll1.value(), 60);
  roue(120);
  roue(120);
  EXPECT_EQ(m->VScroll1.value(), 0);  // stops at 0
  m->VScroll1.setValue(m->VScroll1.max() - 10);
  roue(-120);
  EXPECT_EQ(m->VScroll1.value(), m->VScroll1.max());
  m->txtD[0].SetFocus();
  EXPECT_FALSE(m->bDefilActif);
  EXPECT_FALSE(modHook::HookActif());
}

TEST_F(LinesTest, MinimumWidth) {
  m->setWidth(15000);
  EXPECT_EQ(m->width(), 18000);
  EXPECT_EQ(m->fraDroite.left(), m->Frame1.left() + m->Frame1.width() + 300);
  EXPECT_EQ(m->VScroll1.left() + m->VScroll1.width(), m->scaleWidth());
}

// ---- Inserting and deleting -------------------------------------------------------------

struct CasLignes {
  const char* nom;
  QStringList avant;
  bool inserer;
  int ligne;
  QStringList apres;
};
void PrintTo(const CasLignes& c, std::ostream* os) { *os << c.nom; }

class InsertDelete : public LinesTest, public ::testing::WithParamInterface<CasLignes> {};

TEST_P(InsertDelete, SubTotalCounts) {
  const CasLignes& c = GetParam();
  document(c.avant);
  if (c.inserer)
    m->Insert_Line(c.ligne);
  else
    m->cmdKillLine_Click(c.ligne);
  EXPECT_EQ(lu(), c.apres);
  EXPECT_FALSE(modFiles::bRemplissage);
  verifieEmpilement(*m);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InsertDelete,
    ::testing::Values(
        CasLignes{"InsideRange", {"A", "B", "C", "S3"}, true, 1, {"A", "_", "B", "C", "S4"}},
        CasLignes{"RightAboveSubTotal", {"A", "B", "C", "S3"}, true, 3, {"A", "B", "C", "_", "S4"}},
        CasLignes{"BelowSubTotal", {"A", "B", "C", "S3", "D"}, true, 4,
                  {"A", "B", "C", "S3", "_", "D"}},
        CasLignes{"TwoSubTotals", {"A", "B", "S2", "C", "S1"}, true, 3,
                  {"A", "B", "S2", "_", "C", "S2"}},
        CasLignes{"OnlyFirstReached", {"A", "B", "S2", "C", "S1"}, true, 0,
                  {"_", "A", "B", "S3", "C", "S1"}},
        CasLignes{"DeleteInRange", {"A", "B", "C", "S3"}, false, 1, {"A", "C", "S2"}},
        CasLignes{"DeleteLastCovered", {"A", "S1", "B"}, false, 0, {"B"}},
        CasLignes{"DeleteBelow", {"A", "B", "S2", "C"}, false, 3, {"A", "B", "S2"}},
        CasLignes{"DeleteOutside", {"A", "S1", "B", "C", "S1"}, false, 2, {"A", "S1", "C", "S1"}}),
    [](const ::testing::TestParamInfo<CasLignes>& i) { return std::string(i.param.nom); });

TEST_F(LinesTest, DeletingTheOnlyLineIsRefused) {
  document({"A", "S1"});
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("La seule ligne du document ne peut pas être supprimée."),
                   ui::vbOK)
      .buttons(ui::vbCritical | ui::vbOKOnly);
  m->cmdKillLine_Click(0);
  EXPECT_EQ(lu(), QStringList{"A"});
  EXPECT_FALSE(m->cmdKillLine[0].enabled());
  EXPECT_FALSE(modFiles::bRemplissage);
  // Typing afterwards searches and marks the document as usual.
  Module1::bModifie = false;
  m->txtN[0].setText(QStringLiteral("A1"));
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_TRUE(m->lstArticles.visible());
}

TEST_F(LinesTest, ContentsAndDeliveriesMoveWithTheirLines) {
  document({"A", "B", "C"});
  for (int i = 0; i < 3; ++i) {
    m->lblStock[i].setCaption(QString::number(10 * i));
    m->txtQ[i].setText(QString::number(i + 1));
    for (int d : {1, 31}) Module1::Livraisons.set(d, i + 2, QStringLiteral("L%1d%2").arg(i).arg(d));
  }
  m->Insert_Line(1);
  EXPECT_EQ(lu(), (QStringList{"A", "_", "B", "C"}));
  EXPECT_EQ(m->lblStock[2].caption(), "10");
  EXPECT_EQ(m->lblStock[1].caption(), "");
  EXPECT_EQ(m->txtQ[3].text(), "3");
  for (int d : {1, 31}) {
    EXPECT_EQ(Module1::Livraisons(d, 2), QStringLiteral("L0d%1").arg(d));
    EXPECT_EQ(Module1::Livraisons(d, 3), "");  // the inserted line has no deliveries
    EXPECT_EQ(Module1::Livraisons(d, 4), QStringLiteral("L1d%1").arg(d));
    EXPECT_EQ(Module1::Livraisons(d, 5), QStringLiteral("L2d%1").arg(d));
  }
  m->cmdKillLine_Click(0);
  EXPECT_EQ(lu(), (QStringList{"_", "B", "C"}));
  EXPECT_EQ(Module1::Livraisons(1, 3), "L1d1");
  EXPECT_EQ(Module1::Livraisons(1, 5), "");
  m->AjoutLigneVierge();  // appended after a delete: no deliveries
  EXPECT_EQ(Module1::Livraisons(31, 5), "");
}

TEST(Livraisons, TableGrowsWithTheLines) {
  Module1::TableLivraisons t;
  t.set(3, 900, QStringLiteral("2"));
  EXPECT_EQ(t(3, 900), "2");
  EXPECT_EQ(t(3, 5000), "");
  EXPECT_EQ(t(32, 2), "");
  t.set(32, 2, QStringLiteral("x"));  // no delivery 32: ignored
  EXPECT_EQ(t(32, 2), "");
}

TEST_F(LinesTest, SubTotalPanel) {
  document({"A", "B", "C", "D", "E"});
  // "Sous-total" from the add menu: a line over nothing yet, the panel offering 1 .. 5.
  m->Ajout_SsTot();
  const int k = derniere();
  EXPECT_EQ(m->txtN[k].tag(), "0");
  EXPECT_EQ(m->txtD[k].text(), "Sous-total");
  EXPECT_TRUE(m->fraSsTot.visible());
  EXPECT_EQ(m->cmbSSTot.listCount(), 5);
  EXPECT_EQ(m->cmbSSTot.text(), "5");
  EXPECT_EQ(m->fraSsTot.top(), m->fraGauche.top() + m->cmdInsert[k].top());
  m->cmbSSTot.setListIndex(1);
  m->cmdIsnertSsTot.click();
  EXPECT_EQ(m->txtN[k].tag(), "2");
  EXPECT_FALSE(m->fraSsTot.visible());
  // A double click on its description: the panel with its count selected; "Insérer" changes the
  // count without inserting.
  m->txtD[k].DblClick.raise();
  EXPECT_EQ(m->cmbSSTot.text(), "2");
  m->cmbSSTot.setListIndex(3);
  m->cmdIsnertSsTot.click();
  EXPECT_EQ(lu(), (QStringList{"A", "B", "C", "D", "E", "S4"}));
  // From the insert menu of line 2: the panel first, the line at "Insérer".
  {
    uitest::Dialogs dlg;
    dlg.expectPopup(QStringLiteral("Sous-total")).title(QStringLiteral("mnuInsertLine"));
    m->cmdInsert[2].click();
  }
  EXPECT_EQ(m->txtN.Count(), 6);
  EXPECT_EQ(m->cmbSSTot.listCount(), 2);
  m->cmdIsnertSsTot.click();
  // The new sub-total line stands inside the range of the last one, which counts it.
  EXPECT_EQ(lu(), (QStringList{"A", "B", "S2", "C", "D", "E", "S5"}));
  // The recomputation that ends the insert gives a sub-total line the tooltip of a line whose
  // range is set.
  EXPECT_EQ(m->txtD[2].toolTipText(), "Double-clic pour modifier les lignes à additionner");
}

TEST_F(LinesTest, AddAndInsertMenus) {
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("Ligne de titre")).title(QStringLiteral("mnuAddLine"));
  m->cmdAjout[1].click();
  EXPECT_EQ(lu(), (QStringList{"_", "Titre"}));
  // "Sous-total" is not offered before the first line.
  dlg.expectPopup(QStringLiteral("Ligne vierge"));
  m->cmdInsert[0].click();
  EXPECT_FALSE(frmAlerte.isLoaded() && frmAlerte->mnuInsert[2].enabled());
  EXPECT_EQ(m->txtN.Count(), 3);
  dlg.verify();
}

// ---- Closing ----------------------------------------------------------------------------

namespace {
class FenetreQuiRefuse : public ui::Form {
 public:
  FenetreQuiRefuse() : ui::Form(QStringLiteral("frmRefus")) {}
  void Form_QueryUnload(int& Cancel, int) override { Cancel = refuse ? 1 : 0; }
  bool refuse = true;
};
}  // namespace

TEST_F(LinesTest, ClosingAsksToSaveAndClosesTheOtherWindowsFirst) {
  // A document with something to pay: one with a total of 0 counts as unchanged.
  m->txtU[0].setText(QStringLiteral("10"));
  m->txtQ[0].setText(QStringLiteral("1"));
  m->Montant(0);
  Module1::bModifie = true;
  {
    // Yes for a document without a kind: the save is refused and the window stays.
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes)
        .buttons(ui::vbYesNoCancel | ui::vbQuestion);
    dlg.expectMsgBox(QStringLiteral("Choisissez d'abord le type de document : devis ou facture."),
                     ui::vbOK);
    EXPECT_FALSE(m->Unload(ui::vbFormControlMenu));
    EXPECT_TRUE(frmMain.isLoaded());
  }
  auto* autre = new FenetreQuiRefuse();
  autre->Show();
  EXPECT_FALSE(m->Unload(ui::vbFormControlMenu));  // refused by the other window: no question
  EXPECT_TRUE(frmMain.isLoaded());
  autre->refuse = false;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbNo);
    EXPECT_TRUE(m->Unload(ui::vbFormControlMenu));
  }
  EXPECT_FALSE(autre->isLoaded());
  delete autre;
  // The layout was written back.
  EXPECT_TRUE(platform::paths::fileExists(Module1::DataPath + QStringLiteral("/Param.ini")));
  ui::DoEvents();
  EXPECT_FALSE(frmMain.isLoaded());
}

TEST_F(LinesTest, UnloadingTheMainWindowEndsTheProgram) {
  // The event loop ends when the main window goes, not when its last window closes.
  QTimer::singleShot(0, [this] { m->Unload(); });
  // A loop that failed to end would be ended by the guard with another code. The guard goes with
  // the test: left to fire during a later test, it would end that test's waits at once.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  garde.start(3000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
}
