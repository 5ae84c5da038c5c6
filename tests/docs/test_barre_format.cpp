// The format bar driven as a user drives it, on a window of its own holding the top band: the
// selection read back into the lists and buttons without acting on it, the toggles, the
// alignment buttons, the palette opening under its button and setting the colour, the colour and
// font dialogs, the editing box of a free text, and the table's frame style.
#include <gtest/gtest.h>

#include "docs/barre_format.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace modele_doc;

class Fenetre : public ui::Form {
 public:
  Fenetre() : ui::Form(QStringLiteral("frmDoc")) {
    Move(0, 0, 15300, 9000);
    Frame1.setName(QStringLiteral("Frame1"));
    Frame1.Move(0, -60, 15255, 1455);
    fraFormat.Move(7820, 420, 7300, 1000);
  }
  ui::Frame Frame1{this};
  ui::Frame fraFormat{&Frame1};
};

class Barre : public ::testing::Test {
 protected:
  void SetUp() override {
    Element z = d.Nouveau(Genre::Zone);
    z.Caption = "Bonjour";
    z.FontSize = 12;
    z.FontBold = true;
    z.Alignment = ADroite;
    z.ForeColor = 255;
    d.zones.push_back(z);
    zone = z.id;
    Element champ = d.Nouveau(Genre::Zone);
    champ.Tag = "<Date>";
    champ.Caption = "<Date>";
    champ.FontSize = 13;  // not in the size list
    champ.FontName = "Police introuvable";
    d.zones.push_back(champ);
    date = champ.id;
    Element im = d.Nouveau(Genre::Image);
    d.images.push_back(im);
    image = im.id;
    d.logo = d.Nouveau(Genre::Logo);
    for (int k = 0; k < 2; ++k) d.donnees.push_back(d.Nouveau(Genre::Donnee));
    c.SurModification = [this] { ++modifications; };
  }
  void Choisit(int id) {
    c.Selectionne(id);
    b.AfficheSelection();
  }
  const Element& E(int id) { return *d.Trouve(id); }

  uitest::Dialogs dlg;
  Disposition d;
  Concepteur c{d};
  Fenetre f;
  BarreFormat b{f.fraFormat, c};
  int zone = 0, date = 0, image = 0;
  int modifications = 0;
};

TEST_F(Barre, ReadsTheSelectionBackWithoutActingOnIt) {
  Choisit(zone);
  EXPECT_EQ(b.cmbSize.text(), "12");
  EXPECT_EQ(b.cmdBold.backColor(), BarreFormat::CouleurEnfonce);
  EXPECT_EQ(b.cmdItalic.backColor(), ui::vbButtonFace);
  EXPECT_TRUE(b.optAlign[2].value());  // right-aligned
  EXPECT_EQ(b.optAlign[2].backColor(), BarreFormat::CouleurEnfonce);
  EXPECT_EQ(b.picFore.backColor(), 255);
  EXPECT_EQ(b.txtSaisie.text(), "Bonjour");
  EXPECT_TRUE(b.txtSaisie.enabled());
  EXPECT_EQ(b.txtSaisie.backColor(), 0xFFFFFF);
  EXPECT_EQ(c.historique().Nombre(), 0);  // filling the lists recorded nothing
  EXPECT_EQ(modifications, 0);
  // A field zone: a size and a font the lists lack leave them without selection.
  Choisit(date);
  EXPECT_EQ(b.cmbSize.listIndex(), -1);
  EXPECT_EQ(b.lstPolices.listIndex(), -1);
  EXPECT_FALSE(b.txtSaisie.enabled());
  EXPECT_EQ(b.txtSaisie.backColor(), 0xC0FFFF);
  EXPECT_EQ(b.txtSaisie.text(), "<Date>");
  // The logo: nothing pressed, black and white swatches, an empty box.
  Choisit(d.logo->id);
  EXPECT_EQ(b.cmdBold.backColor(), ui::vbButtonFace);
  EXPECT_EQ(b.picFore.backColor(), 0x000000);
  EXPECT_EQ(b.picBack.backColor(), 0xFFFFFF);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(b.optAlign[i].value());
  EXPECT_EQ(b.txtSaisie.text(), "");
  EXPECT_EQ(c.historique().Nombre(), 0);
}

TEST_F(Barre, ButtonsAndListsChangeTheTextSelectionOnly) {
  Choisit(zone);
  b.cmdBold.click();  // pressed: bold goes off
  EXPECT_FALSE(E(zone).FontBold);
  EXPECT_EQ(b.cmdBold.backColor(), ui::vbButtonFace);
  b.cmdBold.click();
  EXPECT_TRUE(E(zone).FontBold);
  b.cmdUnderline.click();
  EXPECT_TRUE(E(zone).FontUnderline);
  b.cmbSize.setListIndex(b.cmbSize.findItem("20"));
  EXPECT_EQ(E(zone).FontSize, 20);
  b.optAlign[1].setValue(true);
  EXPECT_EQ(E(zone).Alignment, Centre);
  EXPECT_EQ(b.optAlign[1].backColor(), BarreFormat::CouleurEnfonce);
  EXPECT_EQ(b.optAlign[2].backColor(), ui::vbButtonFace);
  b.mnuAlignment_Click(0);
  EXPECT_EQ(E(zone).Alignment, AGauche);
  EXPECT_EQ(c.historique().lstUndo(),
            (std::vector<QString>{"Gras", "Gras", "Soulignement", "Taille police",
                                  "Change alignement", "Change alignement"}));
  // A picture takes the border and nothing else.
  Choisit(image);
  b.cmbSize.setListIndex(b.cmbSize.findItem("8"));
  b.cmdBold.click();
  b.cmdCadre.click();
  EXPECT_EQ(E(image).BorderStyle, 1);
  EXPECT_EQ(b.cmdBold.backColor(), ui::vbButtonFace);
  EXPECT_EQ(c.historique().lstUndo().back(), "Encadrement");
  EXPECT_EQ(c.historique().Nombre(), 7);
}

TEST_F(Barre, ThePaletteOpensUnderItsButtonAndSetsTheTargetColour) {
  Choisit(zone);
  b.cmdForePolice.click();
  EXPECT_TRUE(b.fraColors.visible());
  // In the window: the band's, the frame's and the button's places added.
  EXPECT_EQ(b.fraColors.left(), 0 + 7820 + b.cmdForePolice.left());
  EXPECT_EQ(b.fraColors.top(), -60 + 420 + b.cmdForePolice.top() + 360);
  EXPECT_EQ(b.picColor[10].backColor(), 0x80C0FF);  // row 1, column 2
  b.picColor[10].Click.raise();
  EXPECT_FALSE(b.fraColors.visible());
  EXPECT_EQ(E(zone).ForeColor, 0x80C0FF);
  EXPECT_EQ(b.picFore.backColor(), 0x80C0FF);
  b.cmdBackColor.click();
  EXPECT_EQ(b.fraColors.left(), 7820 + b.cmdBackColor.left());
  // The selection changes while the palette is open: a picture takes no colour.
  Choisit(image);
  b.picColor[47].Click.raise();
  EXPECT_FALSE(b.fraColors.visible());
  Choisit(zone);
  b.cmdBackColor.click();
  b.picColor[40].Click.raise();  // black
  EXPECT_EQ(E(zone).BackColor, 0x000000);
  EXPECT_EQ(c.historique().lstUndo(),
            (std::vector<QString>{"Change couleur police", "Change couleur fond"}));
  // "Autre couleur" presets the dialog and takes its choice; cancel changes nothing.
  b.cmdForePolice.click();
  dlg.expectColor(0x123456);
  b.cmdColor.click();
  EXPECT_EQ(E(zone).ForeColor, 0x123456);
  dlg.expectColorCancel();
  b.mnuBack_Click();
  EXPECT_EQ(E(zone).BackColor, 0x000000);
}

TEST_F(Barre, TheFontDialogAndTheEditingBox) {
  Choisit(zone);
  ui::Font police;
  police.name = "Courier New";
  police.size = 14;
  police.italic = true;
  dlg.expectFont(police);
  b.mnuPolice_Click();
  EXPECT_EQ(E(zone).FontName, "Courier New");
  EXPECT_EQ(E(zone).FontSize, 14);
  EXPECT_TRUE(E(zone).FontItalic);
  dlg.expectFontCancel();
  b.mnuPolice_Click();
  EXPECT_EQ(E(zone).FontName, "Courier New");
  const int m = modifications;
  EXPECT_EQ(c.historique().Nombre(), 0);
  for (QString t : {"a", "ab", "ab\r\ncd"}) b.txtSaisie.setText(t);
  EXPECT_EQ(E(zone).Caption, "ab\r\ncd");
  EXPECT_EQ(c.historique().lstUndo(), (std::vector<QString>(3, "Modification texte")));
  EXPECT_EQ(modifications, m + 3);
  // The box of a field zone is read-only: its caption stays.
  Choisit(date);
  b.txtSaisie_Change();
  EXPECT_EQ(E(date).Caption, "<Date>");
  b.optCadre_Click(1);
  EXPECT_EQ(d.donnees[0].BorderStyle + d.donnees[1].BorderStyle, 2);
  b.optCadre_Click(0);
  EXPECT_EQ(d.donnees[0].BorderStyle + d.donnees[1].BorderStyle, 0);
}

}  // namespace
