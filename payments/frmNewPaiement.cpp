// The editor's payment dialog and the payment command of the main window that opens it.
#include "payments/frmNewPaiement.h"

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/montants.h"
#include "document/fichiers_documents.h"
#include "lists/frmNoms.h"
#include "document/journal_paiements.h"
#include "document/journal_service.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "document/ouvert.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

namespace {
constexpr int kJaune = 0xC0FFFF, kVert = 0xC0FFC0, kRouge = 0xC0C0FF;
}

FrmNewPaiement::FrmNewPaiement() : ui::Form(QStringLiteral("frmNewPaiement")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Enregistrer un paiement"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 7860, 3060);
  txtPaiement.setName(QStringLiteral("txtPaiement"));
  lblPaiement.Load(9).setVisible(true);

  // Each caption ends before its box ("Montant du versement" before the "=" beside its box).
  const ui::Place places[] = {
      // The invoice: its number, client and totals
      {&lblPaiement[0], nullptr, "Facture n°", 120, 165, 1380, 255},
      {&txtPaiement[0], nullptr, nullptr, 1560, 120, 1935, 315, Inactif},
      {&lblPaiement[1], nullptr, "Client", 120, 525, 1380, 255},
      {&txtPaiement[1], nullptr, nullptr, 1560, 480, 1935, 315, Inactif},
      {&lblPaiement[2], nullptr, "Total H.T.", 120, 885, 1380, 255},
      {&txtPaiement[2], nullptr, nullptr, 1560, 840, 1935, 315, Inactif | Droite},
      {&lblPaiement[3], nullptr, "TVA", 120, 1245, 1380, 255},
      {&txtPaiement[3], nullptr, nullptr, 1560, 1200, 1935, 315, Inactif | Droite},
      {&lblPaiement[4], nullptr, "Total TTC", 120, 1605, 1380, 255},
      {&txtPaiement[4], nullptr, nullptr, 1560, 1560, 1935, 315, Inactif | Droite},
      // What is paid, what is left, and the new payment
      {&lblPaiement[5], nullptr, "Paiements enregistrés", 3840, 165, 1860, 255},
      {&txtPaiement[5], nullptr, nullptr, 5760, 120, 1935, 315, Inactif | Droite},
      {&lblPaiement[6], nullptr, "Solde Actuel", 3840, 525, 1860, 255},
      {&txtPaiement[6], nullptr, nullptr, 5760, 480, 1935, 315, Inactif | Droite},
      {&lblPaiement[7], nullptr, "Date paiement", 3840, 885, 1860, 255, Gras},
      {&DTPicker, nullptr, nullptr, 5760, 840, 1935, 315},
      {&txtPaiement[7], nullptr, nullptr, 5760, 840, 1935, 315, Cache},
      {&lblPaiement[9], nullptr, "Mode de paiement", 3840, 1245, 1860, 255, Gras},
      {&cmbModeP, nullptr, nullptr, 5760, 1200, 1575, 315, Liste},
      {&cmdModeP, nullptr, "...", 7380, 1200, 315, 315},
      {&lblPaiement[8], nullptr, "Montant du versement", 3560, 1605, 1800, 255, Gras},
      {&cmdReportSolde, nullptr, "=", 5400, 1560, 315, 315, 0, nullptr, "Montant total"},
      {&txtPaiement[8], nullptr, nullptr, 5760, 1560, 1935, 315, Droite},
      // The dialog's buttons
      {&cmdUndo, nullptr, "Annuler", 4200, 2100, 1575, 405, Annule},
      {&cmdOk, nullptr, "OK", 6120, 2100, 1575, 405, Defaut},
  };
  ui::Dessine(places);
  for (int i = 0; i <= 4; ++i) txtPaiement[i].setBackColor(kJaune);
  txtPaiement[5].setBackColor(kVert);
  txtPaiement[6].setBackColor(kRouge);
  DTPicker.setFormat(ui::dtpCustom);
  DTPicker.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  cmbModeP.setSorted(true);
  lieEvenements();
  // Escape and Alt+F4 with something typed ask whether to keep it (OK) or drop it (Annuler).
  setWaysOut(cmdOk, &cmdUndo);
}

void FrmNewPaiement::lieEvenements() {
  DTPicker.Change = [this] { DTPicker_Change(); };
  cmdModeP.Click = [this] { cmdModeP_Click(); };
  cmdReportSolde.Click = [this] { cmdReportSolde_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

void FrmNewPaiement::Form_Load() {
  modCSV::LoadCSV(Module1::FichierModesP, 7);
  cmbModeP.Clear();
  // A row without a name (as an earlier version wrote in a new table) is no mode.
  for (int i = 1; i <= Module1::NbModesP && i < Module1::TabModesP.size(); ++i)
    if (!Module1::TabModesP.at(i).isEmpty()) cmbModeP.AddItem(Module1::TabModesP.at(i));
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
  // A payment is booked with the way it was paid, which the journal shows beside it.
  if (cmbModeP.listIndex() < 0 || cmbModeP.text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Choisissez le mode de paiement dans la liste (ou ajoutez-le avec "
                              "le bouton « ... »)."),
               ui::vbExclamation);
    cmbModeP.SetFocus();
    return;
  }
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
  // The journal's folder not confirmed by the system after the payment is booked is told in the
  // box of the save that follows, or in a box of its own.
  platform::ResultatEcriture inscrit = journal::InscritPaiement(journal::LignePaiementEditeur(p), reglee);
  // Not saved: nothing is booked and the dialog stays open.
  if (!inscrit.fait) return;
  m.Montant(0);
  if (solde_) {
    // Paid in full: the third state, and the document saved into its folder (the state list's
    // click handler hides the payment command); the save finds the journal rows already as it
    // leaves them and does not write them again.
    m.ChangeEtat(2);
    ui::Screen::setMousePointer(ui::vbHourglass);
    const bool enregistre = m.EnregistrerDoc(inscrit.avertissements);
    // A save that did not complete leaves the document marked changed.
    Module1::bModifie = !enregistre;
    ui::Screen::setMousePointer(ui::vbDefault);
  }
  const QString nonConfirme = inscrit.avertissements.Texte();
  if (!nonConfirme.isEmpty())
    ui::MsgBox(QStringLiteral("Le paiement a été enregistré dans le journal.\n\n") + nonConfirme,
               ui::vbOKOnly | ui::vbExclamation);
  Unload();
}
