// The number-and-kind control on its own window: the lines that frame its text, the layout
// properties it keeps itself, and the events of its bare face (the part of the control that no
// inner part covers).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "editor/ucNFact.h"
#include "ui/colors.h"
#include "ui/ui.h"

namespace {

struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmTestNFact")) { Move(0, 0, 6000, 3000); }
  ucNFact n{this};
};

class NFactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.n.Move(0, 0);
    f.n.Additem(QStringLiteral("Devis"), QStringLiteral("Facture"));
    f.Show();
    f.n.Click = [this] { evts << QStringLiteral("Click"); };
    f.n.DblClick = [this] { evts << QStringLiteral("DblClick"); };
    f.n.KeyDown = [this](int& k, int s) { evts << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s); };
    f.n.KeyUp = [this](int& k, int s) { evts << QStringLiteral("KeyUp(%1,%2)").arg(k).arg(s); };
    f.n.KeyPress = [this](int& k) { evts << QStringLiteral("KeyPress(%1)").arg(k); };
    f.n.MouseDown = [this](int b, int, double, double) { evts << QStringLiteral("MouseDown(%1)").arg(b); };
    f.n.MouseUp = [this](int b, int, double, double) { evts << QStringLiteral("MouseUp(%1)").arg(b); };
  }
  void TearDown() override { f.Hide(); }

  // A point of the bare face, in pixels of the control's widget: below the text, with the list
  // closed.
  QPoint face() const { return QPoint(ui::toPixels(2000), ui::toPixels(700)); }

  Fenetre f;
  QStringList evts;
};

// ---- The three lines that frame the text ----

TEST_F(NFactTest, ThreeLinesFrameTheText) {
  struct Ligne {
    const char* nom;
    const ui::Label& l;
    int gauche, haut, largeur, hauteur, couleur;
  };
  // A line of width w pixels is a band w pixels thick, from its first to its last point.
  const int px = 15;  // twips in a pixel
  const Ligne lignes[] = {
      {"top edge", f.n.Line1, 10, 0, 3280, 2 * px, 0x404040},
      {"lower edge of the text", f.n.Line2, 10, 300, 3280, px, 0x808080},
      {"left edge", f.n.Line3, 10, 0, px, 300, 0x808080},
  };
  for (const Ligne& c : lignes) {
    SCOPED_TRACE(c.nom);
    EXPECT_TRUE(c.l.visible());
    EXPECT_EQ(c.l.left(), c.gauche);
    EXPECT_EQ(c.l.top(), c.haut);
    EXPECT_EQ(c.l.width(), c.largeur);
    EXPECT_EQ(c.l.height(), c.hauteur);
    EXPECT_EQ(c.l.backColor(), c.couleur);
  }
  // The lower edge shows under the arrow, where neither the arrow nor the text covers it.
  const QImage img = f.n.widget()->grab().toImage();
  const QPoint p(ui::toPixels(150), ui::toPixels(300));
  EXPECT_EQ(img.pixelColor(p).rgb() & 0xFFFFFF, 0x808080u) << p.x() << "," << p.y();
}

// The arrow box shows a dark arrow on its grey, in its middle: the user sees where the list opens.
TEST_F(NFactTest, TheArrowBoxShowsItsArrow) {
  QWidget* w = f.n.cmdColSup.widget();
  ASSERT_TRUE(w);
  const QImage img = w->grab().toImage();
  const QPoint milieu(img.width() / 2, img.height() / 2);
  EXPECT_LT(qGray(img.pixel(milieu)), 0x40) << "centre " << milieu.x() << "," << milieu.y();
  EXPECT_EQ(img.pixelColor(1, 1).rgb() & 0xFFFFFF, 0x808080u);
}

// ---- Layout properties: each set through the control, read back, and seen on its text ----

TEST_F(NFactTest, PropertiesDefaultsAndSetters) {
  ucNFact& n = f.n;
  // Defaults at creation.
  EXPECT_EQ(n.backColor(), 0xFFFFFF);
  EXPECT_EQ(n.foreColor1(), static_cast<int>(0x80000012u));
  EXPECT_EQ(n.foreColor2(), static_cast<int>(0x80000012u));
  EXPECT_EQ(n.toolTipText(), QString());
  EXPECT_FALSE(n.autoSize());
  EXPECT_EQ(n.align(), 0);
  EXPECT_TRUE(n.enabled());
  EXPECT_EQ(n.mousePointer(), 0);

  n.setBackColor(0xC0FFFF);
  EXPECT_EQ(n.backColor(), 0xC0FFFF);
  EXPECT_EQ(n.lblCombo.backColor(), 0xC0FFFF);
  n.setToolTipText(QStringLiteral("Genre et numéro"));
  EXPECT_EQ(n.toolTipText(), QStringLiteral("Genre et numéro"));
  EXPECT_EQ(n.lblCombo.toolTipText(), QStringLiteral("Genre et numéro"));
  n.setMousePointer(2);
  EXPECT_EQ(n.mousePointer(), 2);
  EXPECT_EQ(n.lblCombo.mousePointer(), 2);
  n.setAutoSize(true);
  EXPECT_TRUE(n.autoSize());
  EXPECT_TRUE(n.lblCombo.autoSize());
  n.setAutoSize(false);
  EXPECT_FALSE(n.lblCombo.autoSize());

  ui::Font a12;
  a12.name = QStringLiteral("Arial");
  a12.size = 12;
  a12.bold = true;
  n.setFont(a12);
  EXPECT_EQ(n.font().size, 12);
  EXPECT_EQ(n.lblCombo.font().size, 12);
  EXPECT_TRUE(n.lblCombo.font().bold);

  // The hovered entry takes the highlight, the other returns to BackColor.
  int f0 = 0;
  n.OuvreCombo(f0);
  n.List1.MouseMove.raise(0, 0, 10, 10);
  EXPECT_TRUE(n.surligne(1));
  n.List2.MouseMove.raise(0, 0, 10, 10);
  EXPECT_EQ(n.List1.backColor(), 0xC0FFFF);

  // Enabled: False paints the text in the button face, True in white whatever BackColor is.
  n.setEnabled(false);
  EXPECT_EQ(n.lblCombo.backColor(), ui::vbButtonFace);
  n.setEnabled(true);
  EXPECT_EQ(n.lblCombo.backColor(), 0xFFFFFF);
}

TEST_F(NFactTest, ForeColorIsTheColourOfTheChosenEntry) {
  ucNFact& n = f.n;
  n.setForeColor1(0x0000FF);
  n.setForeColor2(0x008000);
  struct Cas {
    float commande;
    int couleur;
  };
  for (const Cas& c : {Cas{2, 0x008000}, Cas{1, 0x0000FF}, Cas{3, 0x0000FF}}) {
    n.Command(c.commande);
    EXPECT_EQ(n.foreColor(), c.couleur) << c.commande;
    EXPECT_EQ(n.lblCombo.foreColor(), c.couleur) << c.commande;
  }
}

TEST_F(NFactTest, AlignIsRoundedAndTakesZeroToTwoOnly) {
  struct Cas {
    double valeur;
    double lu;     // Align read back after the set
    int alignement;  // alignment of the text
  };
  // Starting from 0 each time; 3, -1 and 2.6 are refused and leave it as it was.
  const Cas cas[] = {{0, 0, 0},     {1, 1, 1},   {2, 2, 2},   {1.4, 1.4, 1}, {1.6, 1.6, 2},
                     {0.4, 0.4, 0}, {3, 0, 0},   {-1, 0, 0},  {2.6, 0, 0}};
  for (const Cas& c : cas) {
    f.n.setAlign(0);
    f.n.setAlign(c.valeur);
    EXPECT_EQ(f.n.align(), c.lu) << c.valeur;
    EXPECT_EQ(f.n.lblCombo.alignment(), c.alignement) << c.valeur;
  }
}

// ---- Events of the bare face ----

TEST_F(NFactTest, MouseOnTheBareFaceWhateverEnabled) {
  for (const bool actif : {true, false}) {
    SCOPED_TRACE(actif);
    f.n.setEnabled(actif);
    evts.clear();
    QTest::mouseClick(f.n.widget(), Qt::LeftButton, Qt::NoModifier, face());
    EXPECT_EQ(evts, (QStringList{"MouseDown(1)", "MouseUp(1)", "Click"}));
    EXPECT_FALSE(f.n.listeOuverte());
    evts.clear();
    QTest::mouseDClick(f.n.widget(), Qt::LeftButton, Qt::NoModifier, face());
    EXPECT_TRUE(evts.contains(QStringLiteral("DblClick"))) << evts.join(u' ').toStdString();
  }
  // A click on the text of a disabled control raises nothing.
  f.n.setEnabled(false);
  evts.clear();
  f.n.lblCombo.Click.raise();
  EXPECT_FALSE(evts.contains(QStringLiteral("Click")));
}

TEST_F(NFactTest, KeysOnTheBareFace) {
  struct Cas {
    const char* nom;
    Qt::Key touche;
    QString texte;
    QStringList attendus;
  };
  const Cas cas[] = {
      {"letter", Qt::Key_X, QStringLiteral("x"), {"KeyDown(88,0)", "KeyPress(120)", "KeyUp(88,0)"}},
      {"enter", Qt::Key_Return, QStringLiteral("\r"), {"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)"}},
      {"down arrow", Qt::Key_Down, QString(), {"KeyDown(40,0)", "KeyUp(40,0)"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    evts.clear();
    QKeyEvent p(QEvent::KeyPress, c.touche, Qt::NoModifier, c.texte);
    QApplication::sendEvent(f.n.widget(), &p);
    QKeyEvent r(QEvent::KeyRelease, c.touche, Qt::NoModifier, c.texte);
    QApplication::sendEvent(f.n.widget(), &r);
    EXPECT_EQ(evts, c.attendus);
    EXPECT_FALSE(f.n.listeOuverte());
    EXPECT_EQ(f.n.ListIndex, -1);
  }
}

}  // namespace
