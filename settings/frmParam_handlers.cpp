// The settings window's small handlers: the frames that follow their check boxes, the base of
// the other tax, the logo, the shared-folder and password windows, the layout mode, the help
// page, "Annuler", the activation and the tab change.
#include "core/Module1.h"
#include "core/modFiles_textes.h"
#include "core/window_helpers.h"
#include "settings/choix_image.h"
#include "settings/frmParam.h"
#include "settings/page.h"
#include "shell/frmRepUnique.h"
#include "shell/frmPwd.h"

void FrmParam::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmParam::chkAutreT_Click() { fraAutreT.setVisible(chkAutreT.value() == ui::vbChecked); }
void FrmParam::chkEcheance_Click() { fraEcheance.setVisible(chkEcheance.value() == ui::vbChecked); }
void FrmParam::chkValidite_Click() { fraValidite.setVisible(chkValidite.value() == ui::vbChecked); }

void FrmParam::chkFrais_Click() {
  const bool coche = chkFrais.value() == ui::vbChecked;
  lblRappel[4].setVisible(coche);
  txtRappel[3].setVisible(coche);
  lblRappel[5].setVisible(coche);
  txtRappel[4].setVisible(coche);
}

void FrmParam::cmbBaseTaxe_Click() {
  const int base = cmbBaseTaxe.listIndex();
  const QString taux = txtTauxAutreT.text();
  if (base == 0) {
    // A fixed amount.
    if (taux.endsWith(QLatin1Char('%'))) txtTauxAutreT.setText(taux.chopped(1));
    lblAutreT[2].setCaption(QStringLiteral("Montant"));
  } else {
    if (!taux.endsWith(QLatin1Char('%'))) txtTauxAutreT.setText(taux + QStringLiteral("%"));
    lblAutreT[2].setCaption(QStringLiteral("Taux"));
  }
  // Bases computed from VAT amounts take no VAT themselves.
  if (base >= 2) {
    cmbApplyTVA.setListIndex(-1);
    cmbApplyTVA.setEnabled(false);
  } else {
    cmbApplyTVA.setEnabled(true);
  }
}

void FrmParam::cmdLogo_Click() {
  settings::PagePrincipale& m = *settings::Page(true);
  ui::CommonDialog& d = m.CommonDialog1();
  PrepareChoixImage(d, true);
  // Cancelling, like any failure, ends the choice without a word.
  if (!d.ShowOpen() || d.fileName.isEmpty()) return;
  // The main window shows the picture at once; the preview follows it.
  m.ChargeLogo(d.fileName);
  ChargeLogoApercu();
}

void FrmParam::cmdOptions_Click() { frmRepUnique->Show(ui::vbModal); }

void FrmParam::cmdModifPath_Click() {
  FrmRepUnique& r = frmRepUnique.get();
  r.Label1.setVisible(false);
  r.cmdCreateData.setVisible(false);
  r.cmdApplay.setVisible(true);
  r.Show(ui::vbModal);
}

void FrmParam::cmdPassword_Click() { frmPwd->ModifPwd(); }

void FrmParam::cmdEdit_Click() {
  settings::Page(true)->ModeEdition(true);
  cmdOk_Click();
  // "No" to the open document's rates closes the window too; a failed write leaves it open.
}

void FrmParam::lblMenu_Click(int Index) {
  (void)Index;
  cmdEdit_Click();
}

void FrmParam::cmdHelp_Click() {
  static const char* const kPages[] = {"coordonnees.html", "textesstandards.html", "rappel.html",
                                       "totaux.html"};
  QString base = modFiles::AdresseServeur();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  Module1::OuvreURL(base + QStringLiteral("manuel_brix/") +
                    QString::fromLatin1(kPages[std::clamp(SSTab1.tab(), 0, 3)]));
}

void FrmParam::cmdUndo_Click() { Unload(); }

// The marks stood on the tab that was shown.
void FrmParam::SSTab1_Click(int PreviousTab) {
  (void)PreviousTab;
  EffaceMarques();
}
