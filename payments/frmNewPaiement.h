// The payment dialog of the editor, "Enregistrer un paiement": the open invoice's figures, the
// payment date, mode and amount; OK books one payment row in the journal.
#pragma once

#include "document/journal_facture.h"
#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/form.h"

class FrmNewPaiement : public ui::Form {
 public:
  FrmNewPaiement();

  // 0 number, 1 client, 2 total excl. VAT, 3 VAT, 4 total incl. VAT, 5 paid so far, 6 balance,
  // 7 the payment date as a short date (hidden under the picker), 8 the amount paid.
  ui::ControlArray<ui::TextBox> txtPaiement{this, 9};
  ui::ControlArray<ui::Label> lblPaiement{this, 9};
  ui::DTPicker DTPicker{this};
  ui::ComboBox cmbModeP{this};
  ui::CommandButton cmdModeP{this};
  ui::CommandButton cmdReportSolde{this};
  ui::CommandButton cmdOk{this};
  ui::CommandButton cmdUndo{this};

  bool bDernierAcompte = false;  // this opening is for the last allowed payment
  QString Souche;                // the document file stem of the invoice
  // The invoice's journal values as its save in the paid state writes them (set by the payment
  // command): a payment that settles the invoice books them with the payment row, in one write.
  payments::ValeursFacture FactureReglee;

  void Form_Load() override;
  void Form_Activate() override;
  void DTPicker_Change();
  void cmdModeP_Click();
  void cmdReportSolde_Click();
  void cmdOk_Click();
  void cmdUndo_Click();

 private:
  void lieEvenements();
};

inline ui::FormRef<FrmNewPaiement> frmNewPaiement;
