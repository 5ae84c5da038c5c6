// The credit-note dialog "Édition d'un avoir": shows the invoice's number, client and totals, and
// lets the user enter, change or delete the invoice's one credit note (amount excl. VAT, VAT rate
// and amount, total, date, description). Its result is the five hidden labels lblAvoir of the main
// window, after which the document is recomputed.
#pragma once

#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/form.h"

class FrmAvoir : public ui::Form {
 public:
  FrmAvoir();

  // 0 invoice number, 1 client key, 2 total excl. VAT, 3 total VAT, 4 total incl. VAT (all
  // disabled); 5 VAT, 6 total incl. VAT, 7 date, 8 amount excl. VAT, 9 description of the credit
  // note.
  ui::ControlArray<ui::TextBox> txtPaiement{this, 10};
  ui::ControlArray<ui::Label> Label1{this, 10};  // caption of txtPaiement(k)
  ui::DTPicker DTPicker1{this};                  // the credit note's date
  ui::ComboBox cmbTVA{this};                     // "0%" and the three rates of the settings
  ui::CommandButton cmdKillAvoir{this};          // "Supprimer l'avoir"
  ui::CommandButton cmdOk{this};
  ui::CommandButton cmdUndo{this};               // "Annuler"

  // Fills the rate list: "0%", then [TVA] Taux1 to Taux3 each followed by "%" (empty when not set).
  void ComboTVA();

  void Form_Load() override;
  void Form_Activate() override;
  void DTPicker1_Change();
  void cmbTVA_Click();
  void txtPaiement_Change(int Index);
  void cmdOk_Click();
  void cmdKillAvoir_Click();
  void cmdUndo_Click();

 private:
  void lieEvenements();
  // VAT and total from the amount excl. VAT and the rate chosen.
  void CalculeTVA();
};

// The program-wide instance of the credit-note dialog.
inline ui::FormRef<FrmAvoir> frmAvoir;
