// The opening password window: the start question, and the change that writes the scrambled
// password into [User] Pwd of the current data folder's Param.ini.
#include "shell/frmPwd.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modCtrl.h"
#include "core/modFiles.h"

FrmPwd::FrmPwd() : ui::Form(QStringLiteral("frmPwd")) {
  setCaption(QStringLiteral("Mot de passe d'ouverture"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 5400, 3000);

  Label1.setName(QStringLiteral("Label1"));
  Label1.Move(120, 240, 2055, 255);
  Label1.setCaption(QStringLiteral("Mot de passe actuel"));
  txtOldPwd.setName(QStringLiteral("txtOldPwd"));
  txtOldPwd.Move(2280, 200, 1815, 315);
  txtOldPwd.setPasswordChar(QStringLiteral("*"));
  cmdOpen.setName(QStringLiteral("cmdOpen"));
  cmdOpen.Move(4200, 170, 855, 375);
  cmdOpen.setCaption(QStringLiteral("Ok"));
  cmdOpen.setVisible(false);

  Label2.setName(QStringLiteral("Label2"));
  txtNewPwd.setName(QStringLiteral("txtNewPwd"));
  const QString libelles[2] = {QStringLiteral("Nouveau Mot de passe"),
                               QStringLiteral("Répétez le mot de passe")};
  for (int i = 0; i < 2; ++i) {
    Label2[i].Move(120, 720 + 480 * i, 2055, 255);
    Label2[i].setCaption(libelles[i]);
    txtNewPwd[i].Move(2280, 680 + 480 * i, 1815, 315);
    txtNewPwd[i].setPasswordChar(QStringLiteral("*"));
  }

  cmdUndo.setName(QStringLiteral("cmdUndo"));
  cmdUndo.Move(1320, 1800, 1335, 405);
  cmdUndo.setCaption(QStringLiteral("Annuler"));
  cmdOk.setName(QStringLiteral("cmdOk"));
  cmdOk.Move(2760, 1800, 1335, 405);
  cmdOk.setCaption(QStringLiteral("Enregistrer"));

  cmdOpen.Click = [this] { cmdOpen_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

bool FrmPwd::OpenPrg() {
  ui::detail::HandlerScope scope;  // the window outlives its unloading until this returns
  question_ = true;
  Label1.setCaption(QStringLiteral("Mot de passe"));
  cmdOpen.setVisible(true);
  cmdOpen.setDefault(true);
  Label2[0].setVisible(false);
  txtNewPwd[0].setVisible(false);
  // Only the first row and "Ok" stay in view; the rest is out of reach on every desktop.
  Label2[1].setVisible(false);
  txtNewPwd[1].setVisible(false);
  cmdUndo.setVisible(false);
  cmdOk.setVisible(false);
  setHeight(1830);
  Show(ui::vbModal);
  const bool accepte = accepte_;
  if (isLoaded()) Unload();
  // A window closed in any other way than by the right password ends the program.
  if (!accepte && !Module1::bFinProgramme) Module1::FinProgramme();
  return accepte;
}

void FrmPwd::ModifPwd() {
  ui::detail::HandlerScope scope;
  question_ = false;
  if (Module1::MotDePasse.isEmpty()) txtOldPwd.setEnabled(false);
  cmdOk.setDefault(true);
  cmdUndo.setCancel(true);
  Show(ui::vbModal);
  if (isLoaded()) Unload();
}

void FrmPwd::Form_Activate() {
  if (Module1::CouleurFond != 0) setBackColor(Module1::CouleurFond);
  // The start question waits in the password box: the user types at once.
  if (question_ && txtOldPwd.visible()) txtOldPwd.SetFocus();
}

void FrmPwd::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The start question has no way out but the right password.
  if (question_ && UnloadMode == ui::vbFormControlMenu && !accepte_) Cancel = 1;
}

void FrmPwd::cmdOpen_Click() {
  ++essais_;
  if (txtOldPwd.text() == Module1::MotDePasse) {
    accepte_ = true;
    Hide();
    return;
  }
  if (essais_ > 3) {
    Module1::FinProgramme();
    return;
  }
  core::MsgBox(QStringLiteral("Mot de passe incorrect"), core::vbOKOnly | core::vbCritical,
               core::NomProgramme);
  // The refused answer goes: the box waits, empty and focused, for the next one, so that the
  // password typed again is not added to the wrong one.
  txtOldPwd.setText(QString());
  txtOldPwd.SetFocus();
}

void FrmPwd::cmdOk_Click() {
  if (txtOldPwd.text() != Module1::MotDePasse) {
    core::MsgBox(QStringLiteral("L'ancien mot de passe ne correspond pas"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  const QString nouveau = txtNewPwd[0].text();
  if (txtNewPwd[1].text() != nouveau) {
    core::MsgBox(QStringLiteral("Le mot de passe de confirmation\rne correspond pas au premier"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  // Checked before anything is written: the scrambler keeps Windows-1252 characters only.
  if (const QString refus = modCtrl::RefusMotDePasse(nouveau); !refus.isEmpty()) {
    core::MsgBox(refus, core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  const QString param = Module1::FichierParam(Module1::DataPath);
  if (!modFiles::EcritIni(QStringLiteral("User"), QStringLiteral("Pwd"),
                          modCtrl::CodeTexte(nouveau), param)) {
    core::MsgBox(QStringLiteral("Le mot de passe n'a pas pu être enregistré dans ") + param,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  Module1::MotDePasse = nouveau;
  core::MsgBox(nouveau.isEmpty() ? QStringLiteral("Le mot de passe a été désactivé")
                                 : QStringLiteral("Le mot de passe est enregistré"),
               core::vbOKOnly | core::vbInformation, core::NomProgramme);
  Unload();
}

void FrmPwd::cmdUndo_Click() { Unload(); }
