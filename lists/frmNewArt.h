// The article dialog `frmNewArt`: adds an article to the article table or replaces the stored
// article of the same reference. Opened beside the main window ("Nouvel article"), or modally on
// the article of the pick list ("Modifier article") or on a document line ("Enregistrer cet
// article"). Two small panels work out the price excluding VAT from the price including it, and
// a sale price from the cost and a margin; "Numéro auto" proposes a new numeric reference; the
// article's picture goes into the "Images" folder of the tables.
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmNewArt : public ui::Form {
 public:
  FrmNewArt();

  // Boxes: 0 reference, 1 description, 2 sale price excl. VAT, 3 price incl. VAT (VAT panel),
  // 4 computed price excl. VAT, 5 cost, 6 stock, 7 cost (margin panel), 8 computed sale price,
  // 9 margin, 10 sale unit.
  ui::ControlArray<ui::TextBox> txtArt{this, 11};
  ui::ControlArray<ui::Label> lblArt{this, 13};
  ui::ComboBox cmbTVA{this};               // VAT code 0 to 3
  ui::ComboBox cmbCategorie{this};         // disabled, never filled
  ui::CommandButton cmdNAuto{this};        // "Numéro auto"
  ui::CommandButton cmdPV{this};           // the margin panel
  ui::CommandButton cmdTTC_HT{this};       // the VAT panel
  ui::Label Label1{this};                  // hint for the unit
  ui::Image imgArt{this};                  // the picture; its tag holds its file
  ui::CommandButton cmdImg{this};          // "Image..."
  ui::CommandButton cmdKillImg{this};      // "Supprimer"
  ui::CommandButton cmdOK{this};
  ui::CommandButton cmdAnnuler{this};
  ui::Frame fraTTC{this};                  // VAT panel
  ui::ComboBox cmbTVA2{fraTTC};
  ui::CommandButton cmdCalculHT{fraTTC};   // "Prix H.T."
  ui::CommandButton cmdMasque{fraTTC};     // "<=  Reporter"
  ui::Frame fraPV{this};                   // margin panel
  ui::ControlArray<ui::OptionButton> optMarge{fraPV, 2};
  ui::CommandButton cmdCalculPV{fraPV};    // "PV H.T."
  ui::CommandButton cmdReportPV{fraPV};    // "<=  Reporter"
  ui::CommonDialog CommonDialog1{this};

  void Form_Load() override;
  void Form_Activate() override;
  // Fills cost, stock, unit and picture from the stored article of the reference typed, while
  // cost and stock are empty.
  void ChargeArticle();
  // Shows the stored unit and picture of the reference (the "Modifier article" opening).
  void MontreUniteEtImage();
  void AjusteImage();
  void cmbTVA_Click();
  void cmdTTC_HT_Click();
  void cmdCalculHT_Click();
  void cmdMasque_Click();
  void cmdPV_Click();
  void cmdCalculPV_Click();
  void cmdReportPV_Click();
  void cmdNAuto_Click();
  void cmdImg_Click();
  void cmdKillImg_Click();
  void cmdOK_Click();

 private:
  void lieEvenements();
  void TraduitFeuille();
  // Shows the VAT panel, the margin panel or neither, with their boxes.
  void MontrePanneaux(bool TTC, bool PV);
  void MontreImage(const QString& Fichier);
  void VideImage();
  QString stockCharge_;      // the stock box as the dialog filled it
  bool stockPris_ = false;   // stockCharge_ holds the opening's stock
  bool imageSupprimee_ = false;
  bool ttc_ = false, pv_ = false;  // the panel shown
};

inline ui::FormRef<FrmNewArt> frmNewArt;
