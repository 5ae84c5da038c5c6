// The editor's payment dialog and the payment command of the main window that opens it.
#include "payments/frmNewPaiement.h"

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/montants.h"
#include "document/modFiles_documents.h"
#include "lists/frmNoms.h"
#include "document/journal_paiements.h"
#include "document/journal_service.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "document/ouvert.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

namespace {
constexpr int kJaune = 0xC0FFFF, kVert = 0xC0FFC0, kRouge = 0xC0C0FF;
}

FrmNewPaiement::FrmNewPaiement() : ui::Form(QStringLiteral("frmNewPaiement")) {
  setCaption(QStringLiteral("Enregistrer un paiement"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 7860, 3060);
  txtPaiement.setName(QStringLiteral("txtPaiement"));
  const char* libelles[] = {"Facture n°", "Client", "Total H.T.", "TVA", "Total TTC",
                            "Paiements enregistrés", "Solde Actuel", "", "Montant du versement"};
  const int tops[] = {120, 480, 840, 1200, 1560, 120, 480, 0, 1560};
  for (int i = 0; i < 9; ++i) {
    ui::Label& l = lblPaiement[i];
    ui::TextBox& b = txtPaiement[i];
    l.setCaption(QString::fromUtf8(libelles[i]));
    const bool droite = i == 5 || i == 6 || i == 8;
    const int gauche = droite ? 5760 : 1560;
    // Each caption ends before its box ("Montant du versement" before the "=" beside its box).
    if (i == 8)
      l.Move(3560, tops[i] + 45, 1800, 255);
    else
      l.Move(droite ? 3840 : 120, tops[i] + 45, droite ? 1860 : 1380, 255);
    b.Move(gauche, tops[i], 1935, 315);
    if (i <= 6) {
      b.setEnabled(false);
      b.setBackColor(i == 5 ? kVert : i == 6 ? kRouge : kJaune);
    }
    if (i >= 2 && i != 7) b.setAlignment(ui::vbRightJustify);
  }
  lblPaiement[8].setFontBold(true);
  txtPaiement[7].setVisible(false);
  lblPaiement[7].Move(3840, 885, 1860, 255);
  lblPaiement[7].setCaption(QStringLiteral("Date paiement"));
  lblPaiement[7].setFontBold(true);
  DTPicker.Move(5760, 840, 1935, 315);
  DTPicker.setFormat(ui::dtpCustom);
  DTPicker.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  txtPaiement[7].Move(5760, 840, 1935, 315);
  ui::Label& mode = lblPaiement.Load(9);
  mode.setCaption(QStringLiteral("Mode de paiement"));
  mode.setFontBold(true);
  mode.Move(3840, 1245, 1860, 255);
  mode.setVisible(true);
  cmbModeP.Move(5760, 1200, 1575, 315);
  cmbModeP.setStyle(ui::vbComboDropdownList);
  cmbModeP.setSorted(true);
  cmdModeP.setCaption(QStringLiteral("..."));
  cmdModeP.Move(7380, 1200, 315, 315);
  cmdReportSolde.setCaption(QStringLiteral("="));
  cmdReportSolde.setToolTipText(QStringLiteral("Montant total"));
  cmdReportSolde.Move(5400, 1560, 315, 315);
  cmdUndo.setCaption(QStringLiteral("Annuler"));
  cmdUndo.setCancel(true);
  cmdUndo.Move(4200, 2100, 1575, 405);
  cmdOk.setCaption(QStringLiteral("OK"));
  cmdOk.Move(6120, 2100, 1575, 405);

  DTPicker.Change = [this] { DTPicker_Change(); };
  cmdModeP.Click = [this] { cmdModeP_Click(); };
  cmdReportSolde.Click = [this] { cmdReportSolde_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

void FrmNewPaiement::Form_Load() {
  modCSV::LoadCSV(Module1::FichierModesP, 7);
  cmbModeP.Clear();
  for (int i = 1; i <= Module1::NbModesP && i < Module1::TabModesP.size(); ++i)
    cmbModeP.AddItem(Module1::TabModesP.at(i));
}

void FrmNewPaiement::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmNewPaiement::DTPicker_Change() { txtPaiement[7].setText(rg::dateToText(DTPicker.value())); }

void FrmNewPaiement::cmdModeP_Click() { modesp::ChoisitModeP(*this, cmbModeP); }

void FrmNewPaiement::cmdReportSolde_Click() { txtPaiement[8].setText(txtPaiement[6].text()); }

void FrmNewPaiement::cmdUndo_Click() { Unload(); }

void FrmNewPaiement::cmdOk_Click() {
  const int dec = journal::Decimales();
  if (const auto tape = journal::Nombre(txtPaiement[8].text()); tape && !montants::MontantAdmis(*tape)) {
    ui::MsgBox(montants::MessageMontantRefuse(), ui::vbExclamation);
    txtPaiement[8].SetFocus();
    return;
  }
  // Both figures as they will be stored: rounded to the amount format's decimals.
  const double solde = journal::Arrondi(journal::Nombre(txtPaiement[6].text()).value_or(0), dec);
  const double montant = journal::Arrondi(journal::Nombre(txtPaiement[8].text()).value_or(0), dec);
  if (montants::CompareMontants(montant, solde, dec) > 0) {
    ui::MsgBox(QStringLiteral("Monnaie à rendre : ") +
                   journal::TexteFixe(montants::Difference(montant, solde, dec)),
               ui::vbOKOnly, QStringLiteral("Monnaie à rendre sur ") + journal::TexteFixe(montant));
    txtPaiement[8].setText(journal::TexteFixe(solde));
    return;
  }
  const bool solde_ = montants::CompareMontants(montant, solde, dec) == 0;
  if (montants::CompareMontants(montant, 0, dec) == 0) return;
  if (!platform::paths::fileExists(Module1::FichierJournal)) {
    ui::MsgBox(modFiles::TexteMessage(24), ui::vbOKOnly);
    return;
  }
  if (bDernierAcompte && !solde_ &&
      ui::MsgBox(QStringLiteral("Vous ne pourrez pas rajouter de paiement supplémentaire pour solder "
                                "cette facture, voulez-vous continuer ?"),
                 ui::vbYesNo) != ui::vbYes)
    return;
  document::DocumentOuvert& m = *document::Ouvert(true);
  const vur::Document doc = m.DocumentFenetre();
  const document::Chiffres chiffres = m.ChiffresFenetre();
  journal::PaiementEditeur p;
  p.date = txtPaiement[7].text();
  p.numero = m.NumeroDocument();
  p.client = doc.Info6;
  p.vendeur = doc.Vendeur;
  p.mode = cmbModeP.text();
  p.brut = chiffres.brut;
  p.tva1 = chiffres.tva[0];
  p.tva2 = chiffres.tva[1];
  p.tva3 = chiffres.tva[2];
  p.net = chiffres.net;
  p.montant = rg::numberToText(montant);
  // Paid in full: the invoice's row takes its paid state in the same write as the payment row.
  const payments::ValeursFacture* reglee =
      solde_ && !FactureReglee.Numero.isEmpty() ? &FactureReglee : nullptr;
  // Not saved: nothing is booked and the dialog stays open.
  if (!journal::EnregistrePaiement(journal::LignePaiementEditeur(p), reglee)) return;
  m.Montant(0);
  if (solde_) {
    // Paid in full: the third state, and the document saved into its folder (the state list's
    // click handler hides the payment command); the save finds the journal rows already as it
    // leaves them and does not write them again.
    m.ChangeEtat(2);
    ui::Screen::setMousePointer(ui::vbHourglass);
    const bool enregistre = m.EnregistrerDoc();
    // A save that did not complete leaves the document marked changed.
    Module1::bModifie = !enregistre;
    ui::Screen::setMousePointer(ui::vbDefault);
  }
  Unload();
}
