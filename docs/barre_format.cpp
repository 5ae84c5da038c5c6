/*
 * Binds the controls of the format bar to the layout designer: what the user picks is sent to
 * concepteur_, and AfficheSelection paints the state of the current selection back onto the
 * controls. The look of the buttons is itself state: a toggle counts as on while its back colour
 * is CouleurEnfonce. Two members tie the handlers together: bOccupe silences the list, alignment
 * and text handlers while the bar is being filled, and CibleCouleur remembers whether the palette
 * works on the text colour or on the background. The designer can refuse a format toggle, an
 * alignment or a colour, and the bar then keeps its previous look.
 */
#include "docs/barre_format.h"

#include <QFontDatabase>

#include "document/entete_config.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace {

// Background of the editing box: the first when the selection's text can be edited, the second
// when it is only shown.
constexpr int kSaisieModifiable = 0xFFFFFF;
constexpr int kSaisieLecture = 0xC0FFFF;

}  // namespace

// The palette frame belongs to the form and not to the bar's container, so it can drop below the
// bar; the swatches and the two palette buttons are its children and are placed relative to it.
// Concepteur is held for the life of the bar, and the last step already reads its selection, so it
// must be ready before the bar is built.
BarreFormat::BarreFormat(ui::Parent Parent, modele_doc::Concepteur& Concepteur)
    : lstPolices(Parent),
      cmbSize(Parent),
      cmdBold(Parent),
      cmdItalic(Parent),
      cmdUnderline(Parent),
      optAlign(Parent.container, 3),
      cmdForePolice(Parent),
      picFore(Parent),
      cmdBackColor(Parent),
      picBack(Parent),
      cmdCadre(Parent),
      txtSaisie(Parent),
      fraColors(Parent.container->containerForm()),
      picColor(fraColors, 48),
      cmdColor(fraColors),
      cmdCloseColors(fraColors),
      concepteur_(Concepteur),
      bande_(Parent.container->asControl()) {
  using namespace ui::dessin;
  // Each swatch lies inside its colour button: cmdForePolice covers 3060 to 3420 across and 390 to
  // 750 down, picFore 3105 to 3365 and 615 to 675. Moving a button means moving its swatch too.
  const ui::Place places[] = {
      // The lists above, the tool buttons under them (a colour button's swatch under its
      // letter), the editing box on the right.
      {&lstPolices, "lstPolices", nullptr, 120, 0, 2775, 315, Liste},
      {&cmbSize, "cmbSize", nullptr, 3045, 0, 615, 315, Liste, nullptr, nullptr,
       "8\n9\n10\n11\n12\n14\n16\n18\n20\n22\n24"},
      {&cmdBold, "cmdBold", "G", 120, 390, 360, 360, Gras, nullptr, "Gras"},
      {&cmdItalic, "cmdItalic", "I", 480, 390, 360, 360, Italique, nullptr, "Italique"},
      {&cmdUnderline, "cmdUnderline", "S", 840, 390, 360, 360, Souligne, nullptr, "Souligner"},
      {&optAlign[0], "optAlign", "⇤", 1320, 390, 540, 360, 0, nullptr, "Aligner à gauche"},
      {&optAlign[1], "optAlign", "⇔", 1860, 390, 540, 360, 0, nullptr, "Centrer"},
      {&optAlign[2], "optAlign", "⇥", 2400, 390, 540, 360, 0, nullptr, "Aligner à droite"},
      {&cmdForePolice, "cmdForePolice", "A", 3060, 390, 360, 360, 0, nullptr,
       "Couleur de la police"},
      {&picFore, "picFore", nullptr, 3105, 615, 260, 60, SansBord},
      {&cmdBackColor, "cmdBackColor", "F", 3420, 390, 360, 360, 0, nullptr,
       "Couleur de l'arrière plan"},
      {&picBack, "picBack", nullptr, 3465, 615, 260, 60, SansBord},
      {&cmdCadre, "cmdCadre", "□", 3840, 390, 360, 360, 0, nullptr, "Encadrer"},
      {&txtSaisie, "txtSaisie", nullptr, 4320, 0, 2860, 750, MultiLigne},
      // The palette, hidden until a colour button opens it; it is placed when it opens.
      {&fraColors, "fraColors", nullptr, 0, 0, 2120, 1935, SansBord | Cache},
      {&cmdColor, "cmdColor", "Autre couleur", 120, 1570, 1215, 255},
      {&cmdCloseColors, "cmdCloseColors", "Fermer", 1430, 1570, 615, 255},
  };
  ui::Dessine(places);
  // The fonts of the screen, less the vertical ones (their names begin with "@").
  lstPolices.setSorted(true);
  for (const QString& f : QFontDatabase::families())
    if (!f.startsWith(QLatin1Char('@'))) lstPolices.AddItem(f);
  for (ui::CommandButton* b : {&cmdBold, &cmdItalic, &cmdUnderline, &cmdForePolice,
                               &cmdBackColor, &cmdCadre})
    b->setStyle(1);

  // The palette's six rows of eight swatches.
  fraColors.setBackColor(0xE0E0E0);
  picColor.setName(QStringLiteral("picColor"));
  for (int k = 0; k < 48; ++k) {
    // Row by row: k = 13 is column 5 of row 1, at 1320, 360. The last, k = 47, starts at 1800,
    // 1320 and ends at 2000, 1520, just above the palette's buttons at 1570.
    picColor[k].Move(120 + 240 * (k % 8), 120 + 240 * (k / 8), 200, 200);
    picColor[k].setBorderStyle(ui::vbBSNoBorder);
    picColor[k].setBackColor(entete::CouleurPalette(k));
  }
  // These overlaps are intended, so the form is told to accept them: a swatch over its button, and
  // the palette over the bar when the bar sits in a container control.
  if (ui::Form* f = fraColors.form()) {
    f->allowStacking(picFore, cmdForePolice);
    f->allowStacking(picBack, cmdBackColor);
    if (bande_) f->allowStacking(fraColors, *bande_);
  }
  lieEvenements();
  AfficheSelection();
}

// The handlers of the bar's controls.
void BarreFormat::lieEvenements() {
  lstPolices.Click = [this] { lstPolices_Click(); };
  cmbSize.Click = [this] { cmbSize_Click(); };
  cmdBold.Click = [this] { cmdBold_Click(); };
  cmdItalic.Click = [this] { cmdItalic_Click(); };
  cmdUnderline.Click = [this] { cmdUnderline_Click(); };
  cmdCadre.Click = [this] { cmdCadre_Click(); };
  optAlign.Click = [this](int Index) { optAlign_Click(Index); };
  cmdForePolice.Click = [this] { cmdForePolice_Click(); };
  cmdBackColor.Click = [this] { cmdBackColor_Click(); };
  picColor.Click = [this](int Index) { picColor_Click(Index); };
  cmdColor.Click = [this] { cmdColor_Click(); };
  cmdCloseColors.Click = [this] { cmdCloseColors_Click(); };
  txtSaisie.Change = [this] { txtSaisie_Change(); };
}

// The look for no selection. AfficheSelection calls it with bOccupe already set, so a Click raised
// by clearing a list cannot reach the designer.
void BarreFormat::Reinitialise() {
  lstPolices.setListIndex(-1);
  cmbSize.setListIndex(-1);
  for (ui::CommandButton* b : {&cmdBold, &cmdItalic, &cmdUnderline, &cmdCadre})
    b->setBackColor(ui::vbButtonFace);
  picFore.setBackColor(0x000000);
  picBack.setBackColor(0xFFFFFF);
  for (int i = 0; i < 3; ++i) {
    optAlign[i].setValue(false);
    optAlign[i].setBackColor(ui::vbButtonFace);
  }
}

// Starts from the neutral look, then adds what the selection has, so nothing of the previous
// element lingers. bOccupe must cover the whole fill: otherwise a control that reports its new
// value would write it back into the element as if the user had typed it.
void BarreFormat::AfficheSelection() {
  bOccupe = true;
  Reinitialise();
  const modele_doc::EtatBarre e = concepteur_.LitSelection();
  // A selection without a font or a size leaves the list with no entry chosen, as Reinitialise set
  // it.
  if (e.Police) lstPolices.setListIndex(lstPolices.findItem(*e.Police));
  if (e.Taille) cmbSize.setListIndex(cmbSize.findItem(QString::number(*e.Taille)));
  const std::pair<ui::CommandButton*, bool> etats[] = {
      {&cmdBold, e.Gras}, {&cmdItalic, e.Italique}, {&cmdUnderline, e.Souligne},
      {&cmdCadre, e.Cadre}};
  for (const auto& [b, v] : etats)
    if (v) b->setBackColor(CouleurEnfonce);
  picFore.setBackColor(e.Fore);
  picBack.setBackColor(e.Back);
  // A negative alignment means none to show; otherwise it is the button's index, 0 to 2.
  if (e.Alignement >= 0) {
    optAlign[e.Alignement].setValue(true);
    optAlign[e.Alignement].setBackColor(CouleurEnfonce);
  }
  txtSaisie.setText(e.Saisie);
  txtSaisie.setEnabled(e.SaisieModifiable);
  txtSaisie.setBorderStyle(e.SaisieModifiable ? 1 : 0);
  txtSaisie.setBackColor(e.SaisieModifiable ? kSaisieModifiable : kSaisieLecture);
  bOccupe = false;
}

// ---- The format commands ----

void BarreFormat::cmbSize_Click() {
  if (bOccupe) return;
  // toInt gives 0 for text that is no whole number, so an empty or unreadable size changes
  // nothing.
  const int taille = cmbSize.text().toInt();
  if (taille > 0) concepteur_.ChangeTaille(taille);
}

void BarreFormat::lstPolices_Click() {
  if (bOccupe) return;
  concepteur_.ChangePolice(lstPolices.text());
}

// The new state comes from the button's look, not from the element.
void BarreFormat::Bascule(ui::CommandButton& b, bool (modele_doc::Concepteur::*change)(bool)) {
  // A button in CouleurEnfonce asks for false, any other look for true; the colour follows only
  // when the designer accepts. No bOccupe test is needed, since filling the bar only recolours
  // these buttons.
  const bool actif = b.backColor() != CouleurEnfonce;
  if ((concepteur_.*change)(actif)) b.setBackColor(actif ? CouleurEnfonce : ui::vbButtonFace);
}

void BarreFormat::cmdBold_Click() { Bascule(cmdBold, &modele_doc::Concepteur::ChangeGras); }
void BarreFormat::cmdItalic_Click() {
  Bascule(cmdItalic, &modele_doc::Concepteur::ChangeItalique);
}
void BarreFormat::cmdUnderline_Click() {
  Bascule(cmdUnderline, &modele_doc::Concepteur::ChangeSouligne);
}
void BarreFormat::cmdCadre_Click() { Bascule(cmdCadre, &modele_doc::Concepteur::ChangeCadre); }

void BarreFormat::optAlign_Click(int Index) {
  // The order matters: while the bar is being filled, the designer is not called at all.
  if (bOccupe || !concepteur_.ChangeAlignement(Index)) return;
  for (int i = 0; i < 3; ++i)
    optAlign[i].setBackColor(i == Index ? CouleurEnfonce : ui::vbButtonFace);
}

void BarreFormat::mnuAlignment_Click(int Index) { optAlign_Click(Index); }

void BarreFormat::cmdForePolice_Click() { OuvrePalette(true, cmdForePolice); }
void BarreFormat::cmdBackColor_Click() { OuvrePalette(false, cmdBackColor); }

// The palette opens under the button that opens it, for a text element only.
void BarreFormat::OuvrePalette(bool Cible, const ui::CommandButton& Bouton) {
  if (!concepteur_.SelectionTexte()) return;
  // Kept until a swatch or "Autre couleur" is clicked: true for the text colour, false for the
  // background.
  CibleCouleur = Cible;
  // The button's place in the window: its own place plus those of the frames holding it.
  int left = Bouton.left(), top = Bouton.top() + Bouton.height();
  // Climbs from the bar's container until no control holds it. With cmdForePolice at 3060 and its
  // lower edge at 750, a container at 100, 200 directly on the form puts the palette at 3160, 950.
  // With the bar directly on the form, bande_ is null and nothing is added.
  for (ui::Control* c = bande_; c; c = c->container() ? c->container()->asControl() : nullptr) {
    left += c->left();
    top += c->top();
  }
  fraColors.Move(left, top);
  fraColors.setVisible(true);
  fraColors.ZOrder(0);
}

void BarreFormat::picColor_Click(int Index) {
  const int c = entete::CouleurPalette(Index);
  fraColors.setVisible(false);
  // The palette stays open while the selection changes: a selection without colours takes none.
  if (concepteur_.ChangeCouleur(CibleCouleur, c)) (CibleCouleur ? picFore : picBack).setBackColor(c);
}

void BarreFormat::cmdColor_Click() {
  fraColors.setVisible(false);
  const modele_doc::EtatBarre e = concepteur_.LitSelection();
  // The dialog opens on the element's present colour and returns the choice in c; Cancel leaves
  // before anything is applied.
  int c = CibleCouleur ? e.Fore : e.Back;
  if (!ui::dialogs().colorDialog(c)) return;
  if (concepteur_.AppliqueCouleur(CibleCouleur, c))
    (CibleCouleur ? picFore : picBack).setBackColor(c);
}

void BarreFormat::cmdCloseColors_Click() { fraColors.setVisible(false); }

void BarreFormat::txtSaisie_Change() {
  if (bOccupe) return;
  concepteur_.ChangeTexte(txtSaisie.text());
}

// ---- The element menu ----

void BarreFormat::mnuPolice_Click() { ChoixPolice(); }

void BarreFormat::mnuBack_Click() {
  int c = concepteur_.LitSelection().Back;
  if (ui::dialogs().colorDialog(c)) concepteur_.AppliqueCouleur(false, c);
}

void BarreFormat::mnuBorder_Click() { concepteur_.BasculeCadre(); }

void BarreFormat::ChoixPolice() {
  const int id = concepteur_.ElementCourant();
  // The identifier 0 means no current element; an identifier the layout doesn't hold ends the same
  // way, without a dialog.
  const modele_doc::Element* e = id ? concepteur_.disposition().Trouve(id) : nullptr;
  if (!e) return;
  ui::Font f;
  int couleur = 0;
  // A text element opens the dialog on its own font, with Arial when it names none; other elements
  // start from Arial and colour 0.
  if (concepteur_.SelectionTexte()) {
    f.name = e->FontName.isEmpty() ? QStringLiteral("Arial") : e->FontName;
    f.size = e->FontSize;
    f.bold = e->FontBold;
    f.italic = e->FontItalic;
    f.underline = e->FontUnderline;
    couleur = e->ForeColor;
  } else {
    f.name = QStringLiteral("Arial");
  }
  // Cancel leaves the element as it was; a picture or a frame takes no font.
  if (!ui::dialogs().fontDialog(f, couleur) || f.name.isEmpty()) return;
  concepteur_.AppliquePolice({f.name, f.size, f.bold, f.italic, f.underline, couleur});
}

void BarreFormat::optCadre_Click(int Index) { concepteur_.ChangeCadreTableau(Index); }
