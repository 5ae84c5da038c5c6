// The header wizard "Configuration": eight steps that build a page header in a preview area (the
// logo, the company's name and address, the information lines and a free text), each text element
// formatted with the formatting bar and placed with the two scroll bars, the logo moved and sized
// with the mouse. The wizard keeps nothing: closing it discards everything, it writes no setting
// and leaves the main window's page as it is.
#pragma once

#include "ui/controls.h"

class FrmConfig : public ui::Form {
 public:
  FrmConfig();
  void Form_Load() override;
  void Form_Activate() override;

  // The edit frames of the steps, one shown at a time, and the formatting bar beside them.
  ui::ControlArray<ui::Frame> fra{this, 4};
  ui::CommandButton cmdLoadImage{fra[0]};  // "Sélectionner Image"
  ui::CheckBox chkProportion{fra[0]};      // "Garder proportions"
  ui::Label lblConseil{fra[0]};            // how to size and move the logo
  ui::ControlArray<ui::TextBox> txtSociete{fra[1], 4};
  ui::ControlArray<ui::TextBox> txtInfo{fra[2], 6};
  ui::TextBox txtSlogan{fra[3]};
  ui::Frame fraPolice{this};
  ui::Label lblPolices{fraPolice};  // "Caractères"
  ui::ListBox lstPolices{fraPolice};
  ui::ComboBox cmbSize{fraPolice};
  ui::CommandButton cmdBold{fraPolice};
  ui::CommandButton cmdItalic{fraPolice};
  ui::CommandButton cmdUnderline{fraPolice};
  ui::CommandButton cmdForePolice{fraPolice};
  ui::PictureBox picFore{fraPolice};
  ui::ControlArray<ui::OptionButton> optAlign{fraPolice, 3};
  // The palette of the text colour, over the formatting bar while it is shown.
  ui::Frame fraColors{this};
  ui::ControlArray<ui::PictureBox> picColor{fraColors, 48};
  ui::CommandButton cmdAutreCouleur{fraColors};
  ui::CommandButton cmdFermer{fraColors};

  // The preview area with its scroll bars, and the preview of the header.
  ui::HScrollBar HScroll1{this};
  ui::VScrollBar VScroll1{this};
  ui::Frame Shape1{this};  // "Emplacement dans l'entête de page"
  ui::Frame fraImg{this};
  ui::Image imgLogo{fraImg};
  ui::Frame fraSociete{this};
  ui::ControlArray<ui::Label> lblSociete{fraSociete, 4};
  ui::Frame fraInfos{this};
  ui::ControlArray<ui::Label> lblInfo{fraInfos, 6};
  ui::Frame fraSlogan{this};
  ui::ControlArray<ui::Label> lblSlogan{fraSlogan, 1};
  ui::ControlArray<ui::Label> shSelect{this, 8};  // the handles around the current element

  ui::Label lblStep{this};
  ui::CommandButton cmdUndo{this};      // "Abandonner"
  ui::CommandButton cmdPrevious{this};  // "Précédent"
  ui::CommandButton cmdNext{this};      // "Suivant", "Terminer" at the last step

  // The current step, 1 to 8.
  int Etape = 1;
  // The labels the formatting bar acts on (none while the logo is current) and the preview
  // frame the scroll bars and the handles follow.
  ui::ControlArray<ui::Label>* Element = nullptr;
  ui::Frame* CadreElement = nullptr;
  // The drag of the logo: in progress, its grab point, the zone of the last move without a drag.
  bool bDragLogo = false;
  int XLogo = 0, YLogo = 0;
  double ZoneLogo = 0;

  void AfficheEtape();
  void SelectionElement();
  void PlacePoignees();
  void AfficheLogo(const QString& File, int& Left, int& Top, int& Width, int& Height);

  void cmdNext_Click();
  void cmdPrevious_Click();
  void cmdUndo_Click();
  void cmdLoadImage_Click();
  void lstPolices_Click();
  void cmbSize_Click();
  void cmdStyle_Click(ui::CommandButton& Bouton);
  void cmdForePolice_Click();
  void picColor_Click(int Index);
  void optAlign_Click(int Index);
  void VScroll1_Change();
  void HScroll1_Change();
  void imgLogo_MouseDown(int Button, double X, double Y);
  void imgLogo_MouseMove(double X, double Y);

 private:
  void design();
  void lieEvenements();
  void pourChaqueLabel(const std::function<void(ui::Label&)>& Action);
  // True while SelectionElement sets the scroll bars: their change handlers wait.
  bool bSelection = false;
};

inline ui::FormRef<FrmConfig> frmConfig;
