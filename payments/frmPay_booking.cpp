// Booking in the journal window: the payments of the chosen invoice, the update panel that books
// a new payment or changes one, the deletion of one payment or of all payment entries of an
// invoice, and the move of the invoice's document to the folder of its payment state.
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/montants.h"
#include "lists/frmNoms.h"
#include "document/documents_etat.h"
#include "payments/frmPay.h"
#include "document/journal_paiements.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "document/ouvert.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/keys.h"

namespace rg = platform::regional;

// Both panels are created hidden. cmdNew_Click and cmdModify_Click show fraModif through
// ouvrePanneau, and cmdUndo_Click hides it again.
void FrmPay::designBooking() {
  using namespace ui::dessin;
  const ui::Place places[] = {
      // The update panel: date, amount and mode of the payment booked or changed.
      {&fraModif, nullptr, "Mise à jour", 5760, 7440, 5500, 1600, Cache},
      {&lblModif[0], nullptr, "Date", 120, 300, 1000, 240},
      {&picDate, nullptr, nullptr, 1140, 240, 2100, 315},
      {&lblModif[1], nullptr, "Montant", 120, 690, 1000, 240},
      {&txtMontant, nullptr, nullptr, 1140, 630, 1500, 315, Droite},
      {&cmdReportSolde, nullptr, "=>", 2700, 630, 540, 315},
      {&lblModif[2], nullptr, "Mode", 120, 1080, 1000, 240},
      {&cmbModeP, nullptr, nullptr, 1140, 1020, 2100, 315, Liste},
      {&cmdModeP, nullptr, "...", 3300, 1020, 360, 315},
      {&cmdRec, nullptr, "Enregister", 3900, 240, 1440, 400},
      {&cmdUndo, nullptr, "Annuler", 3900, 760, 1440, 400},
      // The grouped-payment panel: the mode and date of every ticked invoice's payment.
      {&fraMultiPay, nullptr, "Paiements groupés", 960, 7440, 4300, 1600, Cache},
      {&cmdSelectAll, nullptr, "Tout sélectionner", 120, 240, 1800, 330},
      {&lblMulti[0], nullptr, "Mode paiement", 120, 660, 1200, 240},
      {&cmbModepM, nullptr, nullptr, 1340, 600, 1800, 315, Liste},
      {&cmdModepM, nullptr, "...", 3200, 600, 360, 315},
      {&lblMulti[1], nullptr, "Date de paiement", 120, 1080, 1200, 240},
      {&DTPicker1, nullptr, nullptr, 1340, 1020, 1800, 315},
      {&cmdRecM, nullptr, "Enregister", 2040, 240, 1100, 330},
      {&cmdIndoMulti, nullptr, "Annuler", 3200, 240, 1000, 330},
  };
  ui::Dessine(places);
  // The hidden text of the chosen date, the dates' format and the sorted mode lists.
  txtDate.setVisible(false);
  // The long format is for display only. The date that gets booked is the text in txtDate, so
  // changing the format here does not alter what the journal receives.
  for (ui::DTPicker* d : {&picDate, &DTPicker1}) {
    d->setFormat(ui::dtpCustom);
    d->setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  }
  // Because the lists are sorted, an item's position differs from its index in Module1::TabModesP.
  // Look a mode up by its text, never by its table index.
  cmbModeP.setSorted(true);
  cmbModepM.setSorted(true);
  // The update and grouped-payment panels open over the booking buttons they serve.
  for (ui::Control* panneau : {static_cast<ui::Control*>(&fraModif), static_cast<ui::Control*>(&fraMultiPay)})
    for (ui::Control* b : {&cmdNew, &cmdModify, &cmdKill, &cmdMultiPay}) allowStacking(*panneau, *b);
}

// The handlers of the two panels' controls.
void FrmPay::lieEvenementsSaisie() {
  // cmdRec_Click checks and books txtDate and does not read the picker, so without this copy a
  // newly picked date would be ignored.
  picDate.Change = [this] { txtDate.setText(rg::dateToText(picDate.value())); };
  cmdReportSolde.Click = [this] { cmdReportSolde_Click(); };
  cmdModeP.Click = [this] { cmdModeP_Click(); };
  cmdRec.Click = [this] { cmdRec_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  // Escape in a box of the update panel closes the panel, as "Annuler" does, not the window.
  const auto echap = [this](int& k, int) {
    // k is a reference: setting it to 0 consumes the key. While the panel is hidden the key is
    // left untouched and keeps its usual effect.
    if (k != ui::vbKeyEscape || !fraModif.visible()) return;
    k = 0;
    cmdUndo_Click();
  };
  txtMontant.KeyDown = echap;
  cmbModeP.KeyDown = echap;
  cmdSelectAll.Click = [this] { cmdSelectAll_Click(); };
  cmdModepM.Click = [this] { cmdModepM_Click(); };
  cmdRecM.Click = [this] { cmdRecM_Click(); };
  cmdIndoMulti.Click = [this] { cmdIndoMulti_Click(); };
}

bool FrmPay::JournalPresent() {
  if (platform::paths::fileExists(Module1::FichierJournal)) return true;
  ui::MsgBox(modFiles::TexteMessage(24), ui::vbOKOnly);
  return false;
}

// ---- The chosen invoice ---------------------------------------------------------------------------

void FrmPay::gridFact_RowColChange() {
  // bOccupe marks selection changes made by code, and while the grouped-payment panel is open a
  // row change must not reload the details.
  if (bOccupe || PanneauMulti()) return;
  const int r = gridFact.row();
  const QString no = r >= 1 ? gridFact.textMatrix(r, 2) : QString();
  {
    const bool occupe = bOccupe;
    bOccupe = true;
    // Grid row 0 is the header, so row 5 matches list index 4. With bOccupe set, a click event
    // raised by this assignment returns at once in cmbNFacture_Click, and the details are loaded
    // only once, below. The former flag value is put back rather than forced to false.
    cmbNFacture.setListIndex(r >= 1 && r - 1 < cmbNFacture.listCount() ? r - 1 : -1);
    bOccupe = occupe;
  }
  DetailPaiements(no);
  // Preselecting the first payment gives cmdModify_Click and cmdKill_Click a journal row to act on
  // without a further click.
  if (lstDetail.listCount() > 0) {
    lstDetail.setListIndex(0);
    lstDetail_Click();
  }
}

void FrmPay::DetailPaiements(const QString& NFacture) {
  lstDetail.Clear();
  // Search mode lists no payments, so the count stays 0 and the change and delete buttons are
  // disabled below.
  if (!bRecherche) {
    if (!JournalPresent()) return;
    // A line shows the payment's date and amount; its journal row, which the commands act on,
    // is its ItemData and is not shown.
    for (const QString& l : journal::LignesDetail(Module1::TabJournal, Module1::NbJournal, NFacture)) {
      // cmdModify_Click cuts this text up again: characters 0 to 9 are the date and the rest is
      // the amount. A change of this layout must be made there too.
      lstDetail.AddItem(l.left(30));
      lstDetail.setItemData(lstDetail.listCount() - 1, journal::IndexDetail(l));
    }
  }
  lblDetail.setCaption(NFacture.isEmpty() ? QStringLiteral("Détail")
                                          : QStringLiteral("Détail des paiements pour la facture n° ") + NFacture);
  cmdModify.setEnabled(lstDetail.listCount() > 0);
  cmdKill.setEnabled(lstDetail.listCount() > 0);
  cmdDeleteFact.setEnabled(true);
  cmdUndoComment_Click();
}

void FrmPay::cmbNFacture_Click() {
  if (bOccupe) return;
  if (cmbNFacture.listIndex() < 0) {
    txtComment.setText(QString());
    lstDetail.Clear();
    lblDetail.setCaption(QStringLiteral("Detail"));
    return;
  }
  DetailPaiements(cmbNFacture.text());
}

void FrmPay::lstDetail_Click() {
  if (lstDetail.listIndex() >= 0) {
    cmdModify.setEnabled(true);
    cmdKill.setEnabled(true);
  }
}

// ---- Update panel ---------------------------------------------------------------------------------

namespace {
// Locks the controls that could change the chosen invoice or its rows while the panel is being
// filled in. cmdUndo_Click re-enables the same five, so a control added here must be added there
// as well.
void ouvrePanneau(FrmPay& f) {
  f.fraModif.ZOrder(0);
  f.fraModif.setVisible(true);
  f.fraSort.setEnabled(false);
  f.lstDetail.setEnabled(false);
  f.gridFact.setEnabled(false);
  f.cmdDeleteFact.setEnabled(false);
  f.cmdMultiPay.setEnabled(false);
}
}  // namespace

void FrmPay::cmdNew_Click() {
  if (cmbNFacture.listIndex() < 0 || cmbNFacture.text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Sélectionnez d'abord une facture dans le tableau ci-dessus"), ui::vbInformation);
    return;
  }
  // An invoice takes at most three payments. The count is that of the detail list, which holds the
  // rows of the chosen invoice.
  if (lstDetail.listCount() >= 3) {
    ui::MsgBox(QStringLiteral("Il y a déjà 3 paiements enregistrés pour cette facture"), ui::vbInformation);
    return;
  }
  cmdReportSolde.setVisible(true);
  lstDetail.setListIndex(-1);
  fraModif.setCaption(QStringLiteral("Nouveau paiement"));
  // Row and number are noted together so that cmdRec_Click can verify that the row still holds
  // this invoice before it books anything.
  ModeEnCours = 0;
  LigneEnCours = cmbNFacture.listIndex() + 1;
  FactureEnCours = cmbNFacture.text();
  ouvrePanneau(*this);
  // The text is written directly as well, so the date is filled in even if setting the picker
  // raises no Change.
  txtDate.setText(rg::dateToText(rg::today()));
  picDate.setValue(rg::today());
  txtMontant.setText(QString());
  cmbModeP.setListIndex(-1);
}

void FrmPay::cmdModify_Click() {
  // The item data is the payment's row in Module1::TabJournal, and 0 stands for no selection.
  const int k = lstDetail.listIndex() >= 0 ? lstDetail.itemData(lstDetail.listIndex()) : 0;
  if (k == 0 || cmbNFacture.listIndex() < 0) {
    ui::MsgBox(QStringLiteral("Sélectionner d'abord la ligne à modifier dans la liste de détail"),
               ui::vbInformation);
    return;
  }
  // The balance button makes no sense for a change: total minus paid already counts the payment
  // being edited. With a total of 100 and this single payment of 60 it would propose 40.
  cmdReportSolde.setVisible(false);
  fraModif.setCaption(QStringLiteral("Modifier un paiement"));
  ModeEnCours = k;
  LigneEnCours = cmbNFacture.listIndex() + 1;
  FactureEnCours = cmbNFacture.text();
  ouvrePanneau(*this);
  const QString ligne = lstDetail.text();
  txtDate.setText(ligne.left(10).trimmed());
  if (const auto d = rg::toDate(txtDate.text())) picDate.setValue(*d);
  // Setting the picker may run its Change handler, which rewrites txtDate. Writing the text a
  // second time keeps the date as the detail line shows it.
  txtDate.setText(ligne.left(10).trimmed());
  txtMontant.setText(ligne.mid(10, 25).trimmed());
  const QString mode = Module1::ChampJournal(5, Module1::TabJournal.value(k));
  int trouve = -1;
  for (int i = 1; i <= Module1::NbModesP && i < Module1::TabModesP.size(); ++i)
    if (Module1::TabModesP.at(i) == mode) trouve = i;
  // The combo box can only select a mode that it lists, so a mode found in the journal but absent
  // from the table is added to the table, the mode file and the list.
  if (trouve < 0 && !mode.isEmpty()) {
    while (Module1::TabModesP.size() < Module1::NbModesP + 1) Module1::TabModesP.append(QString());
    // Modes start at index 1. With NbModesP = 4 the table is brought to exactly 5 entries, so the
    // appended mode lands at index 5, which the raised count then covers.
    Module1::TabModesP.resize(Module1::NbModesP + 1);
    Module1::TabModesP.append(mode);
    ++Module1::NbModesP;
    modCSV::SaveCSV(Module1::TabModesP, Module1::FichierModesP, 7);
    cmbModeP.AddItem(mode);
  }
  cmbModeP.setListIndex(cmbModeP.findItem(mode));
}

void FrmPay::cmdReportSolde_Click() {
  const int r = LigneEnCours > 0 ? LigneEnCours : gridFact.row();
  if (r < 1 || r >= gridFact.rows()) return;
  // An empty cell counts as 0, whereas text that is not a number yields no value and leaves the
  // amount box unchanged.
  auto lit = [this, r](int c) {
    const QString t = gridFact.textMatrix(r, c).trimmed();
    return journal::Nombre(t.isEmpty() ? QStringLiteral("0") : t);
  };
  // Column 6 is the invoice total and column 7 what has been paid: 120 and 50 propose 70.
  const auto total = lit(6), paye = lit(7);
  if (!total || !paye) return;
  txtMontant.setText(rg::format(montants::Difference(*total, *paye, journal::Decimales()),
                                Module1::FormatMontant));
}

void FrmPay::cmdModeP_Click() { modesp::ChoisitModeP(*this, cmbModeP); }

// Also the common way to close the panel: cmdRec_Click calls it after booking or when its row no
// longer matches, and cmdKill_Click after a deletion.
void FrmPay::cmdUndo_Click() {
  // The panel serves no invoice any more: a later OK books nothing.
  LigneEnCours = 0;
  ModeEnCours = 0;
  FactureEnCours.clear();
  txtDate.setText(QString());
  txtMontant.setText(QString());
  fraModif.setVisible(false);
  fraSort.setEnabled(true);
  lstDetail.setEnabled(true);
  gridFact.setEnabled(true);
  cmdDeleteFact.setEnabled(true);
  cmdMultiPay.setEnabled(true);
}

// All checks come before the first change. Then the journal is written, the document moved, the
// grid reloaded and the panel closed, in that order.
void FrmPay::cmdRec_Click() {
  const int r = LigneEnCours;
  const int k = ModeEnCours;
  const QString numero = FactureEnCours;
  // The panel may have been closed or the grid may hold another invoice in this row; in both cases
  // nothing is booked.
  if (r < 1 || r >= gridFact.rows() || gridFact.textMatrix(r, 2) != numero) {
    cmdUndo_Click();
    return;
  }
  if (!rg::isDate(txtDate.text())) {
    ui::MsgBox(QStringLiteral("Le format de date n'est pas valide"), ui::vbOKOnly);
    return;
  }
  const QString plain = modFiles::NormaliseNombre(txtMontant.text());
  txtMontant.setText(plain);
  const auto lu = rg::toDouble(plain);
  if (!lu) {
    ui::MsgBox(QStringLiteral("Le format de nombre n'est pas valide"), ui::vbOKOnly);
    txtMontant.SetFocus();
    return;
  }
  if (!montants::MontantAdmis(*lu)) {
    ui::MsgBox(montants::MessageMontantRefuse(), ui::vbExclamation);
    txtMontant.SetFocus();
    return;
  }
  // The amount is what will be stored: rounded to the amount format's decimals first.
  const int dec = journal::Decimales();
  const double a = journal::Arrondi(*lu, dec);
  // Two texts are made from the rounded amount: the plain one goes into the journal row, the
  // formatted one only into the box.
  const QString montant = journal::TextePlain(a, dec);
  txtMontant.setText(rg::format(a, Module1::FormatMontant));
  const QString clientCle = gridFact.textMatrix(r, 3);
  // T serves twice: as the total stored in a new payment row and as the limit for the payments. An
  // unreadable total counts as 0, so a positive sum is then refused below.
  const QString T = modFiles::NormaliseNombre(gridFact.textMatrix(r, 6));
  const double total = rg::toDouble(T).value_or(0);
  // What was paid comes from every row of the number, whatever the year filter shows.
  const journal::Paye dejaPaye = journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, numero);
  double paye = dejaPaye.somme;
  if (k == 0) {
    // Subtracting the negated amount adds it, with the rounding of Difference: 50 paid and 30 new
    // give 50 − (−30) = 80.
    paye = montants::Difference(paye, -a, dec);
  } else if (const auto ancien = journal::Nombre(Module1::ChampJournal(11, Module1::TabJournal.value(k)))) {
    // For a change the old amount is taken out before the new one goes in: with 80 paid, changing
    // 30 to 45 gives 80 − 30 + 45 = 95.
    paye = montants::Difference(montants::Difference(paye, *ancien, dec), -a, dec);
  }
  if (montants::CompareMontants(paye, total, dec) > 0) {
    ui::MsgBox(QStringLiteral("Le montant des paiements ne peut pas être supérieur au montant de la facture"),
               ui::vbInformation);
    return;
  }
  // Only an exact match at the stored decimals settles the invoice: for a total of 100 and two
  // decimals, 100.00 gives state 3 and 99.99 gives state 2.
  const int etat = montants::CompareMontants(paye, total, dec) == 0 ? 3 : 2;
  // The row is added or changed in copies, so the shared table is not altered here before
  // Enregistre has been asked to write the result.
  QStringList table = Module1::TabJournal;
  int nb = Module1::NbJournal;
  if (k == 0) {
    journal::AjouteLigne(table, nb,
                         journal::LignePaiementJournal(txtDate.text(), numero, clientCle, cmbModeP.text(), T, montant));
  } else if (k <= nb) {
    table[k] = journal::LigneModifiee(table.at(k), txtDate.text(), montant, cmbModeP.text());
  }
  if (!journal::Enregistre(table, nb)) {
    // Nothing was booked: the panel stays open on what the user typed.
    return;
  }
  bPaiementsModifies = true;
  // The document follows the journal, not the reverse: if the move fails, MajEtatFacture shows its
  // message and the payment stays booked.
  MajEtatFacture(etat, numero);
  ChargeJournal(0, 0);
  cmdUndo_Click();
  // The reloaded grid may be shorter than before. The handler is called explicitly so that the
  // details are refreshed even when the row number has not changed.
  if (r < gridFact.rows()) {
    gridFact.setRow(r);
    gridFact_RowColChange();
  }
}

bool FrmPay::MajEtatFacture(int Etat, const QString& NFacture) {
  // The editor's open document may be this invoice's file (the disk says so, before the move):
  // it then follows the file and its new state, so that its next save replaces the file where
  // it lies, in that state, instead of moving it back.
  document::DocumentOuvert* o = document::Ouvert();
  const bool ouvert = o && !o->FichierOuvert().isEmpty() &&
                      platform::paths::sameFile(o->FichierOuvert(),
                                                etatdoc::ChercheDocument(NFacture, false, false));
  const etatdoc::Deplacement d = etatdoc::DeplaceDocument(NFacture, Etat);
  // SurPlace counts too, since the state is written into the file even when it does not move.
  // States 2 and 3 are stored as 1 and 2, hence Etat - 1.
  if (ouvert && (d.resultat == etatdoc::Resultat::Deplace || d.resultat == etatdoc::Resultat::SurPlace))
    o->SuitFichier(d.fichier, Etat - 1);
  switch (d.resultat) {
    case etatdoc::Resultat::Deplace:
    case etatdoc::Resultat::SurPlace: return true;
    case etatdoc::Resultat::Introuvable:
      ui::MsgBox(QStringLiteral("La facture n'a pas été trouvée et n'a pas pu être mise à jour"), ui::vbInformation);
      return false;
    case etatdoc::Resultat::SansAnnee:
      ui::MsgBox(QStringLiteral("Le numéro de la facture ") + NFacture +
                     QStringLiteral(" ne contient pas d'année : son document n'a pas pu être mis à jour"),
                 ui::vbInformation);
      return false;
    case etatdoc::Resultat::Echec:
      ui::MsgBox(QStringLiteral("Le document de la facture ") + NFacture +
                     QStringLiteral(" n'a pas pu être mis à jour : ") + d.erreur,
                 ui::vbExclamation);
      return false;
  }
  return false;
}

// ---- Deleting ---------------------------------------------------------------------------------------

void FrmPay::cmdKill_Click() {
  const int k = lstDetail.listIndex() >= 0 ? lstDetail.itemData(lstDetail.listIndex()) : 0;
  const QString numero = cmbNFacture.listIndex() >= 0 ? cmbNFacture.text() : QString();
  // k is a position in the table, not a lasting identifier, so the row must still carry the chosen
  // invoice's number before it is removed.
  if (k == 0 || numero.isEmpty() || k > Module1::NbJournal ||
      Module1::ChampJournal(2, Module1::TabJournal.value(k)) != numero) {
    ui::MsgBox(QStringLiteral("Sélectionner d'abord la ligne à supprimer dans la liste de détail"),
               ui::vbInformation);
    return;
  }
  // Row and state letter are read now because ChargeJournal refills the grid. "V" in column 0
  // marks an invoice paid in full.
  const int r = gridFact.row();
  const bool etaitPayee = gridFact.textMatrix(r, 0) == QStringLiteral("V");
  QStringList table = Module1::TabJournal;
  int nb = Module1::NbJournal;
  journal::SupprimeLigne(table, nb, k);
  if (!journal::Enregistre(table, nb)) return;
  bPaiementsModifies = true;
  // An invoice that is no longer paid in full goes back to its second state.
  if (etaitPayee) {
    const double total = journal::Nombre(gridFact.textMatrix(r, 6)).value_or(0);
    // The sum is read from the shared table, so it must come after Enregistre. With a total of 100
    // paid as 60 and 40, deleting the 40 leaves 60 and the document goes back to state 2. For a
    // total of 0, nothing paid is not below the total and the document stays put.
    const double paye = journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, numero).somme;
    if (montants::CompareMontants(paye, total, journal::Decimales()) < 0) MajEtatFacture(2, numero);
  }
  ChargeJournal(0, 0);
  // Closing the panel also drops ModeEnCours, a row number that the deletion may have shifted.
  cmdUndo_Click();
  if (r >= 1 && r < gridFact.rows()) {
    gridFact.setRow(r);
    gridFact_RowColChange();
  }
}

void FrmPay::cmdDeleteFact_Click() {
  const QString numero = cmbNFacture.listIndex() >= 0 ? cmbNFacture.text() : QString();
  const int r = gridFact.row();
  // The number list and the grid must designate the same invoice, because the question below names
  // only the number.
  if (numero.isEmpty() || r < 1 || gridFact.textMatrix(r, 2) != numero) {
    ui::MsgBox(QStringLiteral("Sélectionnez d'abord une facture dans le tableau ci-dessus"), ui::vbInformation);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Supprimer toutes les écritures de la facture ") + numero + QStringLiteral(" ?"),
                 ui::vbYesNo) != ui::vbYes)
    return;
  const QString mot = modFiles::TexteLangue(QStringLiteral("Path"), QStringLiteral("F3"));
  QStringList table = Module1::TabJournal;
  int nb = Module1::NbJournal;
  // When this returns false the method ends before the screen, the journal file or the document is
  // touched.
  if (!journal::EffacePaiements(table, nb, numero, mot)) return;
  lstDetail.Clear();
  lblDetail.setCaption(QStringLiteral("Detail"));
  if (!journal::Enregistre(table, nb)) return;
  bPaiementsModifies = true;
  // With its payment entries gone the invoice cannot be settled, so state 2 is requested without
  // comparing amounts. A document already in that folder is not copied.
  MajEtatFacture(2, numero);
  ChargeJournal(0, 0);
}

void FrmPay::cmdOk_Click() {
  // The open document is told once, on closing, and only if this window booked, changed or deleted
  // a payment. There may be no open document, hence the test on o.
  if (document::DocumentOuvert* o = document::Ouvert(); bPaiementsModifies && o) o->Paiements();
  Unload();
}
