// The settings window "Paramètres": the company block, the standard texts, the reminder letter,
// the VAT rates, the other tax, the currency, the numbering and the general options, on four
// tabs. Every opening loads the window afresh from Param.ini, the main window and the module
// values; "OK" writes its keys into Param.ini (one write of the file: when it fails nothing is
// applied and the window stays open), hands the rest to the main window and closes the window.
//
// Source files by role: frmParam_design.cpp (the controls' places and captions, as data),
// frmParam_load.cpp (the load), frmParam_save.cpp (the keys and "OK"), frmParam_handlers.cpp (the
// tab handlers), frmParam_presets.cpp (the country presets), frmParam_rappel.cpp (the reminder
// texts and their field codes), frmParam_orthographe.cpp (the spelling check of its texts).
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/atomicfile.h"
#include "spelling_ui/correcteur.h"
#include "settings/frmParam_sauvegarde.h"
#include "settings/frmParam_textes.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/richtext.h"
#include "ui/sstab.h"

namespace document {
struct TexteRiche;
}

class FrmParam : public ui::Form {
 public:
  FrmParam();
  ~FrmParam() override;

  ui::SSTab SSTab1{this, 4};  // 0 "Société", 1 "Textes", 2 "Lettre de rappel", 3 "Options générales"
  // The page of tab t, which its controls stand in.
  ui::Container* Page(int t) { return &SSTab1.page(t); }

  // ---- Tab 0 "Société" ----
  ui::Frame fraSociete{Page(0)};
  ui::ControlArray<ui::TextBox> txtSociete{fraSociete, 4};
  ui::Frame fraInfos{Page(0)};
  ui::ControlArray<ui::TextBox> txtInfo{fraInfos, 6};
  ui::Frame fraSlogan{Page(0)};
  ui::TextBox txtSlogan{fraSlogan};
  ui::TextBox txtNoteBas{fraSlogan};
  ui::Label Label1{Page(0)};
  ui::TextBox txtPied{Page(0)};
  ui::CommandButton cmdLogo{Page(0)};
  ui::Image imgLogo{Page(0)};
  ui::Frame fraDate{Page(0)};
  ui::Label lblIniDate{fraDate};
  ui::TextBox txtDate{fraDate};
  ui::ControlArray<ui::OptionButton> optFormatDate{fraDate, 2};
  ui::Label Label17{fraDate};
  ui::TextBox txtDevis{fraDate};
  ui::CheckBox chkEcheance{Page(0)};
  ui::Frame fraEcheance{Page(0)};
  ui::TextBox txtEcheance{fraEcheance};
  ui::TextBox txtJoursEcheance{fraEcheance};
  ui::CheckBox chkValidite{Page(0)};
  ui::Frame fraValidite{Page(0)};
  ui::TextBox txtValidite{fraValidite};
  ui::TextBox txtJoursValidite{fraValidite};

  // ---- Tab 1 "Textes": the page of the document texts ----
  OngletTextes Textes{Page(1), txtDate};

  // ---- Tab 2 "Lettre de rappel" ----
  ui::ControlArray<ui::Label> lblRappel{Page(2), {0, 1, 2, 3, 4, 5, 6, 7}};
  ui::ControlArray<ui::TextBox> txtRappel{Page(2), {1, 2, 3, 4}};
  ui::ControlArray<ui::RichTextBox> rtfRappel{Page(2), 2};
  ui::ControlArray<ui::Label> lblChamp{Page(2), 9};
  ui::CheckBox chkFrais{Page(2)};

  // ---- Tab 3 "Options générales" ----
  ui::ControlArray<ui::CommandButton> cmdPays{Page(3), 5};
  ui::Frame fraTVA{Page(3)};
  ui::Label lblCode{fraTVA};
  ui::Label lblTaux{fraTVA};
  ui::ControlArray<ui::TextBox> txtTVA{fraTVA, 4};
  ui::CheckBox chkAutreT{Page(3)};
  ui::Frame fraAutreT{Page(3)};
  ui::TextBox txtDescrTaxe{fraAutreT};
  ui::ComboBox cmbBaseTaxe{fraAutreT};
  ui::ControlArray<ui::Label> lblAutreT{fraAutreT, 3};  // 2: "Taux" or "Montant"
  ui::TextBox txtTauxAutreT{fraAutreT};
  ui::CheckBox chkPrintTx{fraAutreT};
  ui::ComboBox cmbPlaceAutreT{fraAutreT};
  ui::ComboBox cmbApplyTVA{fraAutreT};
  ui::Frame fraMonnaie{Page(3)};
  ui::TextBox txtMonnaie{fraMonnaie};
  ui::ComboBox cmbMonnaie{fraMonnaie};
  ui::ComboBox cmbDecimales{fraMonnaie};
  ui::ControlArray<ui::TextBox> txtDec{fraMonnaie, 6};
  ui::ControlArray<ui::CheckBox> chkDec{fraMonnaie, 2};
  ui::Frame fraNum{Page(3)};
  ui::ControlArray<ui::Label> lblNum{fraNum, 2};
  ui::TextBox Text1{fraNum};
  ui::TextBox txtNFact{fraNum};
  ui::TextBox Text3{fraNum};
  ui::TextBox txtNDevis{fraNum};
  ui::TextBox txtSuffixeNF{fraNum};
  ui::TextBox txtSuffixeND{fraNum};
  ui::CheckBox chkOrthographe{Page(3)};
  ui::CommandButton cmdOptions{Page(3)};
  ui::CommandButton cmdModifPath{Page(3)};
  ui::CommandButton cmdPassword{Page(3)};
  // The frame below the backup frame.
  ui::Frame fraOptimise{Page(3)};
  ui::CheckBox chkOptimise{fraOptimise};
  CadreSauvegarde Sauvegarde{Page(3), fraOptimise};

  // ---- Below the tabs ----
  ui::CommandButton cmdHelp{this};
  ui::Label Label2{this};
  ui::PictureBox cmdEdit{this};
  ui::ControlArray<ui::Label> lblMenu{this, {11}};
  ui::CommandButton cmdUndo{this};
  ui::CommandButton cmdOk{this};

  // ---- Spelling (frmParam_orthographe.cpp): the footer, the slogan, the reference titles and
  // the column titles are checked; the marks lie on the window, in front of the tabs ----
  ui::Timer timerOrtho{this};
  ui::ControlArray<ui::PictureBox> picErreur{this};
  ui::Menu mnuSugg{this};
  ui::Menu mnuCopy{mnuSugg};
  ui::Menu mnuPaste{mnuSugg};
  ui::ControlArray<ui::Menu> mnuSpace{mnuSugg, 3};
  ui::ControlArray<ui::Menu> mnuMot{mnuSugg};
  Correcteur Ortho{{*this, timerOrtho, mnuSugg, mnuCopy, mnuPaste, mnuSpace, mnuMot, {&picErreur},
                    [this](ui::TextBox&) { return Correcteur::Support{&picErreur, this}; },
                    true}};
  void VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit);
  void MenuSuggestions(const QString& mot);
  // Removes every mark: the tab they stood on is no longer shown.
  void EffaceMarques();

  // Which reminder box last had the focus (0 or 1); -1 from the load until one has it.
  int RappelActif = -1;
  // The reminder texts were changed by the user (typing, a field code) since the load: a text
  // left alone is written back with the bytes it was read with.
  bool bRappelModifie[2] = {false, false};

  // ---- Load and save ----
  void Form_Load() override;
  void Form_Activate() override;
  void cmdOk_Click();
  // Sets the window's captions from the interface-language file.
  void TraduitFeuille();

  // ---- Handlers ----
  void chkAutreT_Click();
  void chkEcheance_Click();
  void chkValidite_Click();
  void chkFrais_Click();
  void cmbBaseTaxe_Click();
  void cmdPays_Click(int Index);
  void cmdLogo_Click();
  void cmdOptions_Click();
  void cmdModifPath_Click();
  void cmdPassword_Click();
  void cmdEdit_Click();
  void lblMenu_Click(int Index);
  void cmdHelp_Click();
  void cmdUndo_Click();
  void SSTab1_Click(int PreviousTab);
  void lblChamp_Click(int Index);
  void rtfRappel_GotFocus(int Index);
  void rtfRappel_Change(int Index);
  void txtRappel_KeyPress(int Index, int& KeyAscii);
  // Colours red every field code ("[" to the next "]") of both reminder boxes.
  void ColoreChamps();

  // The reminder box's contents as rich text, and the other way round.
  document::TexteRiche TexteRappel(int Index) const;
  void RempliRappel(int Index, const document::TexteRiche& Texte);

  // One key the window writes: its place in Param.ini, what "OK" writes and how the load fills
  // the window from the stored text (null: the load does not read it here).
  struct Cle {
    QString section, cle;
    int etapeSauvegarde;  // 4, 7 or 8: the step of "OK" that writes it
    std::function<QString()> valeur;
    int etapeChargement;  // the step of the load that reads it (0: none)
    std::function<void(const QString&)> charge;
  };
  // Every key the window writes, in the order "OK" writes them.
  const std::vector<Cle>& Cles() const { return cles_; }

 private:
  void Design();
  void designOrthographe();
  void Liaisons();
  std::vector<Cle> cles_;
  // The captions of the design that no code addresses.
  std::vector<std::unique_ptr<ui::Control>> libelles_;
  // The stored RTF of each reminder text ("" when the design text shows).
  QString rtfLu_[2];
  QString fichierParam_;
  // Load steps.
  void ChargeDepuisFenetre();
  void ChargeCles(int Etape);
  void ChargeLogoApercu();
  void ChargeEcheances();
  void ChargeLangue();
  // Save steps.
  platform::ResultatEcriture EcritCles(bool AvecTaxes);
};

// The program-wide instance of the settings window.
inline ui::FormRef<FrmParam> frmParam;
