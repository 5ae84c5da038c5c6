// A design written as rows gives the window that the same design written as statements gives:
// the same controls, captions, places, states and pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "tests/ui/uitest.h"
#include "ui/dessin.h"
#include "ui/menu.h"

namespace {

using namespace ui::dessin;

// Every kind of control a design places, in a frame and on the window.
struct Fenetre : ui::Form {
  // Members are built in declaration order, and lbl and txt take fra as parent in their
  // initialisers, so fra has to stay above them. Destruction runs in reverse, so both go before
  // their frame.
  ui::Frame fra{this};
  ui::Label lbl{fra};
  ui::Label lblRetour{this};
  ui::TextBox txt{fra};
  ui::TextBox txtMulti{this};
  ui::CheckBox chk{this};
  ui::OptionButton opt{this};
  ui::ComboBox cmb{this};
  ui::CommandButton cmdOk{this};
  ui::CommandButton cmdAnnuler{this};
  ui::Image img{this};
  // Owns the controls that have no member of their own. As the last member it is destroyed first,
  // so a label made with the window as parent goes while that window and its other controls still
  // exist.
  std::vector<std::unique_ptr<ui::Control>> faits;
  Fenetre() : ui::Form(QStringLiteral("frmDessin")) { Move(0, 0, 6000, 4500); }
  // Shows the window before grabbing it. The result is a QImage because its == compares the
  // picture's content, which the comparison of the two windows relies on.
  QImage image() {
    Show();
    return widget()->grab().toImage();
  }
};

// Builds the reference window through setters. Each value has its counterpart in a row of
// ParLignes, so a change to one must be made in the other or the two pictures differ.
void ParInstructions(Fenetre& f) {
  f.fra.setName(QStringLiteral("fra"));
  f.fra.Move(120, 120, 3000, 1500);
  f.fra.setCaption(QStringLiteral("Cadre"));
  f.lbl.Move(120, 300, 1200, 255);
  f.lbl.setCaption(QStringLiteral("Libellé à droite"));
  f.lbl.setFontBold(true);
  f.lbl.setAlignment(ui::vbRightJustify);
  f.txt.Move(1400, 270, 1400, 315);
  f.txt.setText(QStringLiteral("texte"));
  f.txt.setEnabled(false);
  f.lblRetour.Move(3300, 120, 1200, 600);
  f.lblRetour.setCaption(QStringLiteral("Un libellé assez long pour revenir à la ligne"));
  f.lblRetour.setWordWrap(true);
  f.lblRetour.setFontUnderline(true);
  f.txtMulti.Move(3300, 900, 2400, 700);
  f.txtMulti.setMultiLine(true);
  f.txtMulti.setToolTipText(QStringLiteral("Bulle"));
  f.chk.Move(120, 1800, 1500, 255);
  f.chk.setCaption(QStringLiteral("Coché"));
  f.chk.setValue(ui::vbChecked);
  f.opt.Move(1800, 1800, 1500, 255);
  f.opt.setCaption(QStringLiteral("Choisi"));
  f.opt.setValue(true);
  f.cmb.Move(120, 2200, 2000, 315);
  f.cmb.setStyle(ui::vbComboDropdownList);
  f.cmb.AddItem(QStringLiteral("Un"));
  f.cmb.AddItem(QStringLiteral("Deux"));
  f.cmdOk.Move(3000, 3600, 1200, 375);
  f.cmdOk.setCaption(QStringLiteral("OK"));
  f.cmdOk.setDefault(true);
  f.cmdAnnuler.Move(4400, 3600, 1200, 375);
  f.cmdAnnuler.setCaption(QStringLiteral("Annuler"));
  f.cmdAnnuler.setCancel(true);
  f.img.Move(120, 2700, 1000, 600);
  f.img.setStretch(true);
  f.img.setVisible(false);
  // This label has no member: the window is its parent, and faits takes ownership. It is the only
  // one added, so it sits at index 0, where the test looks for it.
  auto l = std::make_unique<ui::Label>(&f);
  l->Move(2400, 2200, 1500, 255);
  l->setCaption(QStringLiteral("Fait par la ligne"));
  l->setBackStyle(0);
  f.faits.push_back(std::move(l));
}

// Builds the same window from rows. After the control come name, caption, left, top, width, height
// and flags, then parent, tooltip and list entries; trailing fields may be left out.
void ParLignes(Fenetre& f) {
  // One field or flag serves several kinds of control: the caption of txt becomes its text, and
  // Coche gives vbChecked on chk but true on opt. The entries of cmb are split at the line break,
  // so "Un\nDeux" gives two, with "Deux" at index 1.
  const ui::Place places[] = {
      {&f.fra, "fra", "Cadre", 120, 120, 3000, 1500},
      {&f.lbl, nullptr, "Libellé à droite", 120, 300, 1200, 255, Gras | Droite},
      {&f.txt, nullptr, "texte", 1400, 270, 1400, 315, Inactif},
      {&f.lblRetour, nullptr, "Un libellé assez long pour revenir à la ligne", 3300, 120, 1200,
       600, Retour | Souligne},
      {&f.txtMulti, nullptr, nullptr, 3300, 900, 2400, 700, MultiLigne, nullptr, "Bulle"},
      {&f.chk, nullptr, "Coché", 120, 1800, 1500, 255, Coche},
      {&f.opt, nullptr, "Choisi", 1800, 1800, 1500, 255, Coche},
      {&f.cmb, nullptr, nullptr, 120, 2200, 2000, 315, Liste, nullptr, nullptr, "Un\nDeux"},
      {&f.cmdOk, nullptr, "OK", 3000, 3600, 1200, 375, Defaut},
      {&f.cmdAnnuler, nullptr, "Annuler", 4400, 3600, 1200, 375, Annule},
      {&f.img, nullptr, nullptr, 120, 2700, 1000, 600, Etire | Cache},
      {nullptr, nullptr, "Fait par la ligne", 2400, 2200, 1500, 255, Transparent, &f},
  };
  // The last row has no control but names &f as parent, so its label is created here and handed to
  // faits.
  ui::Dessine(places, &f.faits);
}

TEST(Dessin, RowsGiveTheWindowThatStatementsGive) {
  Fenetre a, b;
  ParInstructions(a);
  ParLignes(b);
  // States are checked one by one because a picture can't tell them all: the name, the Cancel
  // button or the hidden image leave little or no trace in pixels.
  EXPECT_EQ(b.fra.name(), QStringLiteral("fra"));
  EXPECT_EQ(b.lbl.caption(), a.lbl.caption());
  EXPECT_EQ(b.lbl.alignment(), ui::vbRightJustify);
  EXPECT_FALSE(b.txt.enabled());
  EXPECT_TRUE(b.lblRetour.wordWrap());
  EXPECT_EQ(b.chk.value(), ui::vbChecked);
  EXPECT_TRUE(b.opt.value());
  EXPECT_EQ(b.cmb.listCount(), 2);
  EXPECT_EQ(b.cmb.list(1), QStringLiteral("Deux"));
  EXPECT_TRUE(b.cmdOk.isDefault());
  EXPECT_TRUE(b.cmdAnnuler.isCancel());
  EXPECT_FALSE(b.img.visible());
  // Stops the test on a wrong count, since the lines below index faits[0].
  ASSERT_EQ(b.faits.size(), 1u);
  EXPECT_EQ(static_cast<ui::Label*>(b.faits[0].get())->caption(),
            static_cast<ui::Label*>(a.faits[0].get())->caption());
  EXPECT_EQ(b.faits[0]->left(), 2400);
  EXPECT_EQ(a.image(), b.image());
  a.Unload();
  b.Unload();
}

// A row without a control makes a label only where a window keeps it.
TEST(Dessin, LabelRowWithoutKeeperIsSkipped) {
  Fenetre f;
  // The row has a parent, a caption and a size, so the absent keeper in the call below is the one
  // thing that stops a label from being made.
  const ui::Place places[] = {{nullptr, nullptr, "Perdu", 0, 0, 100, 100, 0, &f}};
  ui::Dessine(places);
  EXPECT_TRUE(f.faits.empty());
}

// Menu rows name, caption, hide and disable entries as statements do; an array element keeps the
// array's name, and a row without caption leaves the entry's own.
TEST(Dessin, MenuRowsGiveTheMenusThatStatementsGive) {
  struct Menus : ui::Form {
    // The entries attach to mnu in declaration order, the array's two elements last; the list of
    // captions at the end of the test depends on that order.
    ui::Menu mnu{this};
    ui::Menu mnuA{mnu};
    ui::Menu mnuB{mnu};
    ui::ControlArray<ui::Menu> mnuC{mnu, 2};
    Menus() : ui::Form(QStringLiteral("frmMenus")) {}
  } f;
  // The name is given once to the whole array. The element rows leave theirs null, so element 0
  // still answers with the key mnuC(0).
  f.mnuC.setName(QStringLiteral("mnuC"));
  // Set before the rows are applied, so that the null caption in the row of mnuB has something to
  // preserve.
  f.mnuB.setCaption(QStringLiteral("Gardé"));
  const ui::PlaceMenu menus[] = {
      {&f.mnu, "mnu", "Entêtes", Cache},
      {&f.mnuA, "mnuA", "Alignement", Inactif},
      {&f.mnuB, "mnuB", nullptr},
      {&f.mnuC[0], nullptr, "Gauche"},
      {&f.mnuC[1], nullptr, "Droite", Cache | Inactif},
  };
  ui::Dessine(menus);
  EXPECT_EQ(f.mnu.name(), QStringLiteral("mnu"));
  EXPECT_EQ(f.mnu.caption(), QStringLiteral("Entêtes"));
  // Cache and Inactif act separately: mnu is hidden yet enabled, mnuA visible yet disabled, and
  // mnuC[1] carries both.
  EXPECT_FALSE(f.mnu.visible());
  EXPECT_TRUE(f.mnu.enabled());
  EXPECT_TRUE(f.mnuA.visible());
  EXPECT_FALSE(f.mnuA.enabled());
  EXPECT_EQ(f.mnuB.name(), QStringLiteral("mnuB"));
  EXPECT_EQ(f.mnuB.caption(), QStringLiteral("Gardé"));
  EXPECT_EQ(f.mnuC[0].textKey(), QStringLiteral("mnuC(0)"));
  EXPECT_EQ(f.mnuC[0].caption(), QStringLiteral("Gauche"));
  EXPECT_TRUE(f.mnuC[0].visible() && f.mnuC[0].enabled());
  // Negating the "or" demands that both be false; an element hidden but still enabled would fail.
  EXPECT_FALSE(f.mnuC[1].visible() || f.mnuC[1].enabled());
  // Hidden entries count too: "Droite" is expected in fourth place although its row hides it.
  const QStringList entrees = {f.mnu.items()[0]->caption(), f.mnu.items()[1]->caption(),
                               f.mnu.items()[2]->caption(), f.mnu.items()[3]->caption()};
  EXPECT_EQ(entrees, (QStringList{QStringLiteral("Alignement"), QStringLiteral("Gardé"),
                                  QStringLiteral("Gauche"), QStringLiteral("Droite")}));
  f.Unload();
}

}  // namespace
