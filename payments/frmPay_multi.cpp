// Grouped payments: a box in the last column of the grid for every visible waiting or partly paid
// invoice; "Enregister" books the balance of each ticked invoice in one journal save and moves its
// document to the folder of the paid state.
#include "core/Module1.h"
#include "document/montants.h"
#include "lists/frmNoms.h"
#include "payments/frmPay.h"
#include "document/journal_paiements.h"
#include "platform/regional.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {
// These texts are the state of a box, not just its look: other methods compare the cell with them,
// and an empty cell means the line has no box.
const QString kVide = QStringLiteral("☐");
const QString kCoche = QStringLiteral("☑");

bool eligible(const QString& Lettre) { return Lettre == QStringLiteral("X") || Lettre == QStringLiteral("O"); }
}  // namespace

// Starts again from nothing ticked. A line of height 0 is hidden and gets no box, so it cannot be
// ticked by "select all" either.
void FrmPay::CasesPaiements() {
  Coches.clear();
  for (int r = 1; r < gridFact.rows(); ++r) {
    const bool c = gridFact.rowHeight(r) > 0 && eligible(gridFact.textMatrix(r, 0));
    gridFact.setTextMatrix(r, kColCoche, c ? kVide : QString());
  }
}

void FrmPay::cmdMultiPay_Click() {
  CasesPaiements();
  gridFact.setColWidth(kColCoche, 900);
  bOccupe = true;
  // Row 0 is the heading, so no invoice is the current line when the panel opens.
  gridFact.setRow(0);
  bOccupe = false;
  fraMultiPay.Move(fraModif.left(), fraModif.top(), fraModif.width(), fraModif.height());
  fraMultiPay.ZOrder(0);
  fraMultiPay.setVisible(true);
  // These controls stay locked while boxes are shown; cmdIndoMulti_Click unlocks them.
  fraSort.setEnabled(false);
  lstDetail.setEnabled(false);
  cmdDeleteFact.setEnabled(false);
  DTPicker1.setValue(rg::today());
}

void FrmPay::gridFact_Click() {
  if (!PanneauMulti() || gridFact.mouseCol() != kColCoche) return;
  BasculeCoche(gridFact.mouseRow());
}

// The cell and Coches must change together, since cmdRecM_Click books a line only when both agree.
void FrmPay::BasculeCoche(int r) {
  if (r < 1 || r >= gridFact.rows()) return;
  const QString t = gridFact.textMatrix(r, kColCoche);
  if (t.isEmpty()) return;
  const QString no = gridFact.textMatrix(r, 2);
  if (t == kVide) {
    gridFact.setTextMatrix(r, kColCoche, kCoche);
    Coches.insert(no);
  } else {
    gridFact.setTextMatrix(r, kColCoche, kVide);
    Coches.erase(no);
  }
}

void FrmPay::cmdSelectAll_Click() {
  for (int r = 1; r < gridFact.rows(); ++r) {
    if (gridFact.textMatrix(r, kColCoche).isEmpty()) continue;
    gridFact.setTextMatrix(r, kColCoche, kCoche);
    Coches.insert(gridFact.textMatrix(r, 2));
  }
}

void FrmPay::cmdModepM_Click() { modesp::ChoisitModeP(*this, cmbModepM); }

void FrmPay::cmdRecM_Click() {
  // Boxes are counted first to tell a list with nothing payable from one where nothing is ticked;
  // each case has its own message.
  int boites = 0;
  for (int r = 1; r < gridFact.rows(); ++r)
    if (!gridFact.textMatrix(r, kColCoche).isEmpty()) ++boites;
  if (boites == 0) {
    ui::MsgBox(QStringLiteral("Aucune facture à acquitter dans cette sélection"), ui::vbExclamation);
    return;
  }
  // The ticked invoices, top to bottom, by their number.
  std::vector<int> lignes;
  // The height is tested again, so a line hidden after it was ticked is not booked.
  for (int r = 1; r < gridFact.rows(); ++r)
    if (gridFact.rowHeight(r) > 0 && gridFact.textMatrix(r, kColCoche) == kCoche &&
        Coches.count(gridFact.textMatrix(r, 2)))
      lignes.push_back(r);
  const int n = static_cast<int>(lignes.size());
  if (n == 0) {
    ui::MsgBox(QStringLiteral("Vous n'avez pas sélectionné de facture à acquitter"), ui::vbExclamation);
    return;
  }
  if (ui::MsgBox(QStringLiteral("Vous allez acquitter %1 factures, continuer ?").arg(n), ui::vbYesNo) != ui::vbYes)
    return;
  const int dec = journal::Decimales();
  // New lines go into working copies; the loop itself leaves the journal in Module1 as it is.
  QStringList table = Module1::TabJournal;
  int nb = Module1::NbJournal;
  QStringList numeros;
  for (int r : lignes) {
    const QString numero = gridFact.textMatrix(r, 2);
    const QString T = gridFact.textMatrix(r, 6);
    const double total = journal::Nombre(T).value_or(0);
    // The paid sum is taken from the working table rather than from column 7, so it includes lines
    // added earlier in this loop. With a total of 100 and 40 paid, the line books 60.
    const double paye = journal::PayeFacture(table, nb, numero).somme;
    const double solde = montants::Difference(total, paye, dec);
    journal::AjouteLigne(table, nb,
                         journal::LignePaiementJournal(rg::dateToText(DTPicker1.value()), numero,
                                                       gridFact.textMatrix(r, 3), cmbModepM.text(), T,
                                                       journal::TextePlain(solde, dec)));
    numeros << numero;
  }
  // One save covers all the invoices. If it fails, the panel stays open with its ticks and no
  // document changes state.
  if (!journal::Enregistre(table, nb)) return;
  bPaiementsModifies = true;
  // Runs only once the payments are saved, so a document is not marked paid without its journal
  // line.
  for (const QString& no : numeros) MajEtatFacture(3, no);
  // The panel is closed and the ticks dropped before the reload, which replaces the lines they
  // belong to.
  cmdIndoMulti_Click();
  ChargeJournal(0, 0);
}

// Books nothing: it undoes what cmdMultiPay_Click set up, and also ends a successful booking.
void FrmPay::cmdIndoMulti_Click() {
  fraMultiPay.setVisible(false);
  fraSort.setEnabled(true);
  lstDetail.setEnabled(true);
  gridFact.setEnabled(true);
  cmdDeleteFact.setEnabled(true);
  gridFact.setColWidth(kColCoche, 0);
  for (int r = 1; r < gridFact.rows(); ++r) gridFact.setTextMatrix(r, kColCoche, QString());
  Coches.clear();
}
