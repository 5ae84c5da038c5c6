// The client dialog `frmNewClient`, as far as the client panel of the main window needs it until
// the client and article management comes: a read-only view of one client's record and default
// references ("Détails"). Shown as the new-client dialog it says that clients cannot be created
// yet and saves nothing.
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmNewClient : public ui::Form {
 public:
  FrmNewClient();

  // 0 name, 1 complement, 2 street, 3 postcode and town, 4 number, 5 VAT number, 6 telephone,
  // 7 e-mail, 8 country.
  ui::ControlArray<ui::Label> lblClient{this, 9};
  ui::ControlArray<ui::TextBox> txtClient{this, 9};
  ui::ControlArray<ui::Label> lblRef{this, 3};
  ui::ControlArray<ui::TextBox> txtRef{this, 3};   // the default references 1 to 3
  ui::CheckBox chkCivilite{this};                  // "Avec civilité": the complement is the title
  ui::Label lblIdClient{this};                     // the client's row in the client table
  ui::Label lblInfo{this};                         // why nothing can be saved here
  ui::CommandButton cmdNAuto{this};                // "Numéro auto"
  ui::CommandButton cmdOk{this};                   // "Enregistrer": not available here
  ui::CommandButton cmdUndo{this};                 // "Annuler" / "Fermer"

  // The note about saving shows only in the new-client dialog (the detail view disables the
  // number box).
  void Form_Activate() override;
  void cmdUndo_Click();
};

inline ui::FormRef<FrmNewClient> frmNewClient;
