// The price calculator "TTC - HT": the unit price excluding VAT of a price including VAT at one
// of the VAT rates, carried with its VAT code into the document line Module1::LigneTTC.
#pragma once

#include "ui/controls.h"

class FrmTTC : public ui::Form {
 public:
  FrmTTC();
  void Form_Load() override;
  void Form_Activate() override;

  ui::Frame fraTTC{this};
  ui::ControlArray<ui::PictureBox> picMasque{this, {5}};  // 5: the panel behind the frame
  ui::ControlArray<ui::Label> lblArt{fraTTC, 4};      // 0 the rounding note, 1 to 3 the labels
  ui::ControlArray<ui::TextBox> txtArt{fraTTC, {3, 4}};  // 3 price incl. VAT, 4 the result
  ui::ComboBox cmbTVA2{fraTTC};                       // "0,00 %" and the three rates
  ui::CommandButton cmdCalculHT{fraTTC};              // "Calculer prix H.T."
  ui::CommandButton cmdMasque{fraTTC};                // "Reporter =>"

  void cmdCalculHT_Click();
  void cmdMasque_Click();

 private:
  void lieEvenements();
};

inline ui::FormRef<FrmTTC> frmTTC;
