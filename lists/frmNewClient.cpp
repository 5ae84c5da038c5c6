// The client dialog as far as the client panel needs it: every box read-only, nothing saved.
#include "lists/frmNewClient.h"

FrmNewClient::FrmNewClient() : ui::Form(QStringLiteral("frmNewClient")) {
  setCaption(QStringLiteral("Nouveau client"));
  setBorderStyle(ui::vbFixedDialog);
  Move(0, 0, 6600, 6360);
  static const char* const kChamps[9] = {"Nom",     "Complément", "Adresse",
                                         "Code postal Ville", "Numéro",   "N° TVA",
                                         "Téléphone", "E-mail",   "Pays"};
  for (int i = 0; i < 9; ++i) {
    if (i > 0) {
      lblClient.Load(i).setVisible(true);
      txtClient.Load(i).setVisible(true);
    }
    lblClient[i].setCaption(QString::fromUtf8(kChamps[i]));
    lblClient[i].Move(120, 180 + i * 400, 1500, 285);
    txtClient[i].Move(1680, 120 + i * 400, 4680, 315);
    txtClient[i].setLocked(true);
  }
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      lblRef.Load(n).setVisible(true);
      txtRef.Load(n).setVisible(true);
    }
    lblRef[n].setCaption(QStringLiteral("Référence %1").arg(n + 1));
    lblRef[n].Move(120, 3900 + n * 400, 1500, 285);
    txtRef[n].Move(1680, 3840 + n * 400, 4680, 315);
    txtRef[n].setLocked(true);
  }
  chkCivilite.setCaption(QStringLiteral("Avec civilité"));
  chkCivilite.Move(1680, 5040, 2000, 285);
  chkCivilite.setEnabled(false);
  lblIdClient.Move(4200, 5040, 1000, 285);
  lblInfo.setCaption(QStringLiteral("La création de clients n'est pas encore disponible."));
  lblInfo.Move(120, 5400, 6240, 285);
  cmdNAuto.setCaption(QStringLiteral("Numéro auto"));
  cmdNAuto.Move(120, 5760, 1500, 375);
  cmdNAuto.setEnabled(false);
  cmdOk.setCaption(QStringLiteral("Enregistrer"));
  cmdOk.Move(3240, 5760, 1500, 375);
  cmdOk.setEnabled(false);
  cmdUndo.setCaption(QStringLiteral("Annuler"));
  cmdUndo.Move(4860, 5760, 1500, 375);
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

void FrmNewClient::Form_Activate() { lblInfo.setVisible(txtClient[4].enabled()); }

void FrmNewClient::cmdUndo_Click() { Unload(); }
