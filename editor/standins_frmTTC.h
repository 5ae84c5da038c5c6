// The least the line editor needs of the price calculator `frmTTC` ("TTC - HT"): the price
// excluding VAT of a price including VAT at one of the rates, carried over to a document line.
#pragma once

#include "ui/controls.h"

class FrmTTC : public ui::Form {
 public:
  FrmTTC();
  void Form_Load() override;

  ui::ListBox lstTaux{this};             // "0.00%" and the three VAT rates
  ui::TextBox txtTTC{this};              // price including VAT
  ui::TextBox txtHT{this};               // price excluding VAT
  ui::CommandButton cmdCalcul{this};     // "Calculer prix H.T."
  ui::CommandButton cmdReporter{this};   // "Reporter =>"

  void cmdCalcul_Click();
  void cmdReporter_Click();
};

inline ui::FormRef<FrmTTC> frmTTC;
