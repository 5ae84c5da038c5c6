// The least the line editor needs of the article window `frmNewArt` ("Ajout article"): the boxes
// it fills before showing it, and an "OK" that stores the article in the article table. The full
// window comes with the article lists.
#pragma once

#include "ui/controls.h"

class FrmNewArt : public ui::Form {
 public:
  FrmNewArt();

  // 0 reference, 1 description, 2 sale price excl. VAT, 5 purchase price, 6 stock.
  ui::ControlArray<ui::TextBox> txtArt{this, 7};
  ui::ComboBox cmbTVA{this};               // VAT code 0 to 3
  ui::CommandButton cmdNAuto{this};        // "Numéro auto"
  ui::CommandButton cmdOK{this};
  ui::CommandButton cmdAnnuler{this};

  void cmdOK_Click();
};

inline ui::FormRef<FrmNewArt> frmNewArt;
