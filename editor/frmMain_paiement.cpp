// The main window's payment command: checks the open invoice, saves it when it has no file yet,
// and opens the payment dialog on its figures.
#include "editor/frmMain.h"

#include "core/Module1.h"
#include "core/modFiles_textes.h"
#include "document/journal_paiements.h"
#include "document/fichiers_documents.h"
#include "document/montants.h"
#include "document/vur.h"
#include "editor/enregistrement_document.h"
#include "payments/frmNewPaiement.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;


void FrmMain::NouveauPaiement() {
  if (Module1::bNoCaisse) {
    ui::MsgBox(QStringLiteral("Fonction désactivée"), ui::vbInformation);
    return;
  }
  if (ucNFact1.listIndex() == -1) {
    ui::MsgBox(modFiles::TexteMessage(17), ui::vbInformation);
    return;
  }
  if (ucNFact1.listIndex() == 2) {
    ui::MsgBox(modFiles::TexteMessage(18), ui::vbOKOnly);
    return;
  }
  if (cmbEtat.listIndex() == -1) {
    ui::MsgBox(modFiles::TexteMessage(19), ui::vbOKOnly);
    cmbEtat.SetFocus();
    return;
  }
  // A document without a file is saved first, as the save command would save it.
  const QString souche = TestCar(lblClient[0].tag()) + QLatin1Char('_') + ucNFact1.numero() +
                         QStringLiteral("_????????");
  if (!modFiles::DocumentExiste(souche, ucNFact1.listIndex() + 1, cmbEtat.listIndex() + 1)) {
    ui::Screen::setMousePointer(ui::vbHourglass);
    const bool enregistre = EnregistrerDoc();
    ui::Screen::setMousePointer(ui::vbDefault);
    // A save that did not complete stops the command before its dialog.
    if (!enregistre) {
      Module1::bModifie = true;
      return;
    }
  }
  const double total = rg::toDouble(txtNet.tag()).value_or(0);
  if (!platform::paths::fileExists(Module1::FichierJournal)) {
    ui::MsgBox(modFiles::TexteMessage(24), ui::vbOKOnly);
    return;
  }
  journal::ChargeComplet();
  const journal::Paye paye = journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, ucNFact1.numero());
  if (paye.positifs >= 3) {
    ui::MsgBox(QStringLiteral("3 acomptes sont déjà enregistrés"), ui::vbInformation);
    return;
  }
  const int dec = journal::Decimales();
  const double solde = montants::Difference(total, paye.sommePositifs, dec);
  FrmNewPaiement& d = frmNewPaiement.get();
  d.bDernierAcompte = paye.positifs == 2;
  // What the save of the invoice in its paid state will write in the journal, by its own rule.
  d.FactureReglee = modFiles::ValeursJournal(vur::Ecrit(DocumentFenetre()), 3);
  d.txtPaiement[8].setText(QString());
  if (d.bDernierAcompte) {
    ui::MsgBox(QStringLiteral("Dernier acompte enregistrable pour cette facture"), ui::vbInformation);
    d.txtPaiement[8].setText(journal::TextePlain(solde, dec));
  }
  const QString& FM = Module1::FormatMontant;
  d.txtPaiement[0].setText(ucNFact1.numero());
  d.txtPaiement[1].setText(lblClient[0].tag());
  d.txtPaiement[2].setText(rg::format(rg::toDouble(txtBrut.tag()).value_or(0), FM));
  d.txtPaiement[3].setText(rg::format(rg::toDouble(txtTotTVA.tag()).value_or(0), FM));
  d.txtPaiement[4].setText(rg::format(total, FM));
  d.txtPaiement[5].setText(rg::format(paye.sommePositifs, FM));
  d.txtPaiement[6].setText(rg::format(solde, FM));
  d.txtPaiement[7].setText(rg::dateToText(rg::today()));
  d.DTPicker.setValue(rg::today());
  d.Show(ui::vbModal);
}
