// What the tests of the backup frame share: the settings window's backup frame in a window of its
// own, and an invoice typed into the main window as a user fills it.
#pragma once

#include <QString>

#include "editor/frmMain.h"
#include "settings/frmParam_sauvegarde.h"
#include "ui/form.h"

namespace cadretest {

// The backup frame in a window named as the settings window.
struct Parametres : ui::Form {
  Parametres() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {}
  void Form_Load() override { cadre.Form_Load(); }
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

// A new invoice of one line (Atelier Nord, "Pose", 100 x 1) in the second state, typed into the
// main window m; its number ("" when the main window gave none).
inline QString FactureTapee(FrmMain& m) {
  if (!m.NewFD(2)) return {};
  m.lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
  m.txtD[0].setText(QStringLiteral("Pose"));
  m.lstArticles.setVisible(false);
  m.txtU[0].setText(QStringLiteral("100"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.cmbTVA[0].setListIndex(1);
  m.Montant(0);
  m.cmbEtat.setListIndex(1);
  return m.ucNFact1.Numero;
}

}  // namespace cadretest
