// The document window's format bar: font list, size list, bold / italic / underline, border,
// alignment, the colour palette and the entry box of the current element's text. It acts on the
// designer's current element and reads its state back when the selection changes.
#pragma once

#include "document/concepteur.h"
#include "ui/controls.h"

class BarreFormat {
 public:
  // Parent: the frame of the window's tool band that holds the format controls (about 7300 x
  // 800 twips); they take their places in it. The palette opens on the window itself, under the
  // button that opened it.
  BarreFormat(ui::Parent Parent, modele_doc::Concepteur& Concepteur);

  // Sets every control to the current element's state without acting on it.
  void AfficheSelection();

  // Pressed and released look of the tool buttons.
  static constexpr int CouleurEnfonce = 0xC0E0FF;

  ui::ComboBox lstPolices;
  ui::ComboBox cmbSize;
  ui::CommandButton cmdBold, cmdItalic, cmdUnderline;
  ui::ControlArray<ui::OptionButton> optAlign;
  ui::CommandButton cmdForePolice;
  ui::PictureBox picFore;
  ui::CommandButton cmdBackColor;
  ui::PictureBox picBack;
  ui::CommandButton cmdCadre;
  ui::TextBox txtSaisie;
  // The palette: 48 swatches, "Autre couleur" and "Fermer".
  ui::Frame fraColors;
  ui::ControlArray<ui::PictureBox> picColor;
  ui::CommandButton cmdColor, cmdCloseColors;

  // Set while code fills the controls: their change handlers then do nothing.
  bool bOccupe = false;
  // The palette sets the text colour (true) or the background (false).
  bool CibleCouleur = true;

  void cmbSize_Click();
  void lstPolices_Click();
  void cmdBold_Click();
  void cmdItalic_Click();
  void cmdUnderline_Click();
  void cmdCadre_Click();
  void optAlign_Click(int Index);
  void cmdForePolice_Click();
  void cmdBackColor_Click();
  void picColor_Click(int Index);
  void cmdColor_Click();
  void cmdCloseColors_Click();
  void txtSaisie_Change();
  // The entries of the element menu: "Police...", "Couleur de fond", "Encadrer", "Aligner".
  void mnuPolice_Click();
  void mnuBack_Click();
  void mnuBorder_Click();
  void mnuAlignment_Click(int Index);
  // The font dialog for the current element: preset from it, applied on OK.
  void ChoixPolice();
  // The table's frame style chosen among optCadre(0 to 2): the data cells' border follows it.
  void optCadre_Click(int Index);

 private:
  void lieEvenements();
  void Bascule(ui::CommandButton& b, bool (modele_doc::Concepteur::*change)(bool));
  void Reinitialise();
  void OuvrePalette(bool Cible, const ui::CommandButton& Bouton);
  modele_doc::Concepteur& concepteur_;
  ui::Control* bande_;  // the frame holding the bar; null when it is the window
};
