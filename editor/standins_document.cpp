// The least the line editor needs of the document files: clearing the window for a new
// document, the save question and the save (refused until the document writer exists).
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles_remplissage.h"
#include "core/modFiles_textes.h"
#include "editor/montants.h"
#include "editor/standins_module1.h"
#include "platform/paths.h"
#include "shell/frmMain.h"
#include "ui/dialogs.h"

void FrmMain::NewFD(int& FD) {
  (void)FD;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &Frame2, &fraOptions, &fraGauche})
    c->setVisible(false);
  UnloadFD = true;
  for (int i = txtN.UBound(); i >= 1; --i) {
    modFiles::bRemplissage = true;
    cmdKillLine_Click(i);
  }
  modFiles::bRemplissage = true;
  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) (*a)[0].setText(QString());
  txtN[0].setTag(QString());
  txtD[0].setTag(QString());
  txtR[0].setTag(QString());
  txtU[0].setTag(QStringLiteral("0"));
  txtQ[0].setTag(QStringLiteral("0"));
  txtM[0].setTag(QStringLiteral("0"));
  cmbTVA[0].setListIndex(-1);
  imgArt[0].setPicture(ui::Picture());
  imgArt[0].setTag(QString());
  imgArt[0].setVisible(false);
  lblStock[0].setCaption(QString());
  txtD[0].setHeight(txtN[0].height());
  HauteursLignes = {txtD[0].height()};
  Module1::Livraisons.Efface();
  lstArticles.setVisible(false);
  fraSsTot.setVisible(false);
  // No credit note on a new document.
  lblAvoir[1].setCaption(QString());
  txtMontantAvoir.setText(QString());
  txtMontantAvoir.setTag(QStringLiteral("0"));
  txtMontantAvoir.setVisible(false);
  txtTitreAvoir.setVisible(false);
  modFiles::bRemplissage = false;
  UnloadFD = false;
  ColsWidth();
  Montant(0);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &Frame2, &fraOptions, &fraGauche})
    c->setVisible(true);
  DeplaceFrBas();
}

void FrmMain::TestSave(int& Force) {
  if (modFiles::bRemplissage) return;
  // A document with nothing to pay counts as unchanged.
  if (montants::MontantNul(txtNet.tag(), montants::Decimales(CodeDecimales())))
    Module1::bModifie = false;
  if (Module1::bModifie &&
      ui::MsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNo | ui::vbQuestion) ==
          ui::vbYes)
    EnregistrerDoc();
  if (Force != 0) Module1::bModifie = false;
}

void FrmMain::EnregistrerDoc() {
  // The document writer comes with the document files: until then every save is refused, with
  // the reason when no document kind is chosen.
  const QString raison = ucNFact1.listIndex() < 0
                             ? modFiles::TexteMessage(17)
                             : QStringLiteral("Le document ne peut pas encore être enregistré.");
  ui::MsgBox(raison, ui::vbExclamation);
  bSauveRefusee = true;
}
