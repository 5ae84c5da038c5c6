// The shared data folder window: copies the data to the folder "Brix" in a folder the user
// chooses (one that has the same path on every computer), or points this computer to such a
// folder made elsewhere.
#pragma once

#include <QString>

#include "ui/controls.h"
#include "ui/form.h"

class FrmRepUnique : public ui::Form {
 public:
  FrmRepUnique();

  ui::Label lblBackup{this};
  // Where the shared folder "Brix" is made or found, and the button that chooses it in the
  // folder dialog.
  ui::TextBox txtDossier{this};
  ui::CommandButton cmdParcourir{this};
  ui::Label Label1{this};
  ui::CommandButton cmdCreateData{this};
  ui::CommandButton cmdApplay{this};

  void Form_Activate() override;
  void cmdParcourir_Click();
  void cmdCreateData_Click();
  void cmdApplay_Click();

  // The shared data folder: the chosen folder followed by "Brix".
  QString DossierPartage() const;

 private:
  void lieEvenements();
  // Makes S the first company folder and the data folder of this computer, reloads the main
  // window and closes this window and the settings window.
  void Bascule(const QString& S);
};

// The program-wide instance of the shared data folder window.
inline ui::FormRef<FrmRepUnique> frmRepUnique;
