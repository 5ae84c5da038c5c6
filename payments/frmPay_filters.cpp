// Filters of the journal window: state, period, client, salesperson and references hide rows in
// place; the reference, salesperson and client lists; the client pick list; the state colours;
// the sort by a column title, which keeps the rows that were shown.
#include <QHash>

#include "core/Module1.h"
#include "core/window_helpers.h"
#include "lists/liste_recherche.h"
#include "ui/tri_grille.h"
#include "payments/frmPay.h"
#include "payments/journal_filtres.h"
#include "platform/regional.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

// ---- Filtering ------------------------------------------------------------------------------------

void FrmPay::FiltreGrille() {
  // Rows that pass the filter take the height of the title row, the others 0; TotalCol, ComboRef,
  // printing and export all read that height.
  const int hauteur = gridFact.rowHeight(0);
  // While bOccupe is up, controls are being set by code, and the events this raises must not start
  // another filtering.
  if (bOccupe) return;
  txtSearch.setText(QString());
  if (optGrid[1].value()) {
    GrillePaiements(dtDates.value(), dtDateFin.value());
    return;
  }
  ui::Screen::setMousePointer(ui::vbHourglass);
  bOccupe = true;
  lstDetail.Clear();
  lblDetail.setCaption(QStringLiteral("Detail"));
  gridFact.setVisible(false);
  filtres::Filtre f;
  f.lettre = filtres::LettreRequise(EtatChoisi, bRecherche);
  // With a start date both limits apply; if the end box is ticked, chkFinTout_Click has already
  // put DateMax in the end date. With only the start box ticked the end date alone limits, and
  // with both ticked no date does.
  if (chkDebutTout.value() != ui::vbChecked) {
    f.debut = dtDates.value();
    f.fin = dtDateFin.value();
  } else if (chkFinTout.value() != ui::vbChecked) {
    f.fin = dtDateFin.value();
  }
  // Search mode holds the years loaded so far, so a changed period reloads the journal before the
  // rows are tested. The flag is lowered for that call and raised again after it.
  if (bRecherche && bDatesModifiees) {
    bOccupe = false;
    ChargeJournal(dtDates.value().year(), dtDateFin.value().year());
    bOccupe = true;
  }
  // Entry 0 is "Tous" and -1 is no selection; neither sets a criterion.
  if (cmbClients.listIndex() > 0) f.client = cmbClients.text();
  if (cmbVendeurs.listIndex() > 0) f.vendeur = cmbVendeurs.text();
  for (int k = 0; k < 3; ++k)
    if (cmbRef[k].listIndex() > 0) f.refs[k] = cmbRef[k].text();
  gridFact.setRedraw(false);
  for (int r = 1; r < gridFact.rows(); ++r) {
    filtres::Ligne l{gridFact.textMatrix(r, 0), gridFact.textMatrix(r, 1), gridFact.textMatrix(r, 3),
                     gridFact.textMatrix(r, 4),
                     {gridFact.textMatrix(r, 15), gridFact.textMatrix(r, 16), gridFact.textMatrix(r, 17)}};
    gridFact.setRowHeight(r, filtres::Passe(f, l) ? hauteur : 0);
  }
  gridFact.setRedraw(true);
  // ComboRef rebuilds the three lists from the rows now shown, which loses their selection. The
  // chosen texts are kept first and found again by name, still under bOccupe so that reselecting
  // does not filter again.
  QString notes[3];
  for (int k = 0; k < 3; ++k) notes[k] = cmbRef[k].listIndex() > 0 ? cmbRef[k].text() : QString();
  ComboRef();
  for (int k = 0; k < 3; ++k) {
    const int i = notes[k].isEmpty() ? -1 : cmbRef[k].findItem(notes[k]);
    cmbRef[k].setListIndex(i);
  }
  bOccupe = false;
  // Must follow the row heights, because the totals count visible rows only.
  if (!bRecherche) Totaux();
  gridFact.setVisible(true);
  gridFact.SetFocus();
  // The detail list was emptied above, so there is no payment left to modify or delete.
  cmdModify.setEnabled(false);
  cmdKill.setEnabled(false);
  bOccupe = false;
  ui::Screen::setMousePointer(ui::vbDefault);
}

void FrmPay::ComboRef() {
  for (int k = 0; k < 3; ++k) {
    // The empty first element is a filler: ListeRef skips element 0.
    QStringList valeurs{QString()};
    for (int r = 1; r < gridFact.rows(); ++r)
      if (gridFact.rowHeight(r) > 0) valeurs << gridFact.textMatrix(r, 15 + k);
    ListeRef(valeurs, k);
  }
}

// Valeurs starts with an element that is not a value, dropped by mid(1). The previous bOccupe is
// restored rather than cleared, so a caller that is still busy, such as FiltreGrille, stays
// protected.
void FrmPay::ListeRef(const QStringList& Valeurs, int k) {
  const bool occupe = bOccupe;
  bOccupe = true;
  cmbRef[k].Clear();
  cmbRef[k].AddItem(QStringLiteral("Tous"));
  for (const QString& v : filtres::Distincts(Valeurs.mid(1), true)) cmbRef[k].AddItem(v);
  bOccupe = occupe;
}

void FrmPay::ListeVendeurs(const QStringList& Valeurs) {
  const bool occupe = bOccupe;
  bOccupe = true;
  cmbVendeurs.Clear();
  cmbVendeurs.AddItem(QStringLiteral("Tous"));
  for (const QString& v : filtres::Distincts(Valeurs.mid(1), false)) cmbVendeurs.AddItem(v);
  bOccupe = occupe;
}

// Both lists are filled in one pass and in the same order. "Tous" puts cmbClients one entry ahead
// of lstClients, a shift that lstClients_DblClick relies on.
void FrmPay::ListeClients() {
  const bool occupe = bOccupe;
  bOccupe = true;
  cmbClients.Clear();
  cmbClients.AddItem(QStringLiteral("Tous"));
  lstClients.Clear();
  for (int i = 1; i <= Module1::NbClients && i < Module1::TabClients.size(); ++i) {
    const QString nom = Module1::ChampClient(2, Module1::TabClients.at(i));
    cmbClients.AddItem(nom);
    lstClients.AddItem(nom);
  }
  bOccupe = occupe;
}

// ---- Events that filter ---------------------------------------------------------------------------

void FrmPay::optP_Click(int Index) {
  if (bOccupe) return;
  EtatChoisi = Index;
  FiltreGrille();
}

void FrmPay::optEtat_Click(int Index) {
  if (bOccupe) return;
  // A change of state keeps the period, so FiltreGrille need not reload the journal.
  bDatesModifiees = false;
  EtatChoisi = Index;
  FiltreGrille();
}

void FrmPay::cmbFiltre_Click() {
  if (bOccupe) return;
  bDatesModifiees = false;
  FiltreGrille();
}

void FrmPay::dtDates_Change() {
  if (bOccupe) return;
  // Serves both date boxes; the flag makes FiltreGrille reload the years in search mode.
  bDatesModifiees = true;
  FiltreGrille();
}

// The date is set under bOccupe so that its own event does not filter, then one filtering runs at
// the end. If the caller was already busy, the date and the enabled state change but no filtering
// starts.
void FrmPay::chkDebutTout_Click() {
  const bool occupe = bOccupe;
  bOccupe = true;
  if (DateMin.isValid()) dtDates.setValue(DateMin);
  bOccupe = occupe;
  dtDates.setEnabled(chkDebutTout.value() != ui::vbChecked);
  if (bOccupe) return;
  bDatesModifiees = true;
  FiltreGrille();
}

void FrmPay::chkFinTout_Click() {
  const bool occupe = bOccupe;
  bOccupe = true;
  if (DateMax.isValid()) dtDateFin.setValue(DateMax);
  bOccupe = occupe;
  dtDateFin.setEnabled(chkFinTout.value() != ui::vbChecked);
  if (bOccupe) return;
  bDatesModifiees = true;
  FiltreGrille();
}

void FrmPay::chkMoisDefaut_Click() {
  const bool v = chkMoisDefaut.value() == ui::vbChecked;
  cmbMois.setVisible(v);
  lblMois.setVisible(v);
}

void FrmPay::cmbMois_Click() {
  if (cmbMois.listIndex() < 0) return;
  const int n = cmbMois.text().toInt();
  const bool occupe = bOccupe;
  bOccupe = true;
  dtDateFin.setValue(rg::today());
  // The period ends today: with 3 chosen on 15 June it runs from 15 March to 15 June.
  dtDates.setValue(rg::today().addMonths(-n));
  bOccupe = occupe;
  if (bOccupe) return;
  bDatesModifiees = true;
  FiltreGrille();
}

// ---- Client pick list -----------------------------------------------------------------------------

void FrmPay::cmdListClients_Click() {
  fraListClients.setVisible(true);
  fraListClients.ZOrder(0);
  txtSearchClient.SetFocus();
}

void FrmPay::txtSearchClient_Change() {
  listes::ChercheDansListe(txtSearchClient.text(), lstClients, lstResultClient);
}

void FrmPay::lstResultClient_DblClick() {
  if (listes::ChoisitResultat(lstResultClient, lstClients)) lstClients_DblClick();
}

void FrmPay::lstClients_DblClick() {
  const int i = lstClients.listIndex();
  if (i < 0) return;
  // The name search is the fallback for when entry i + 1 does not carry the same name.
  const int k = cmbClients.findItem(lstClients.list(i));
  // Entry i + 1 of the filter list is the same client (equal names are not merged).
  cmbClients.setListIndex(i + 1 < cmbClients.listCount() && cmbClients.list(i + 1) == lstClients.list(i) ? i + 1 : k);
  fraListClients.setVisible(false);
}

void FrmPay::cmdOkClient_Click() {
  if (lstResultClient.visible())
    lstResultClient_DblClick();
  else
    lstClients_DblClick();
}

// ---- State colours --------------------------------------------------------------------------------

void FrmPay::optCouleur_MouseDown(bool Recherche, int Index, int Button) {
  if (Button != 2) return;
  // "Toutes" (3) and "Tout" (5) stand for no single state and have no colour to change.
  if ((!Recherche && Index >= 3) || (Recherche && Index >= 5)) return;
  int couleur = 0;
  if (!ui::dialogs().colorDialog(couleur)) return;
  // Both modes share these colours: index 1 is CouleurX for optP and for optEtat alike.
  // Form_QueryUnload writes them to the settings.
  int* cible = Index == 0 ? &CouleurO : Index == 1 ? &CouleurX : Index == 2 ? &CouleurV
                                      : Index == 3 ? &CouleurC : &CouleurD;
  *cible = couleur;
  (Recherche ? static_cast<ui::Control&>(optEtat[Index]) : optP[Index]).setBackColor(couleur);
  ui::Screen::setMousePointer(ui::vbHourglass);
  gridFact.setVisible(false);
  ColoreLignes(Index, true);
  ui::Screen::setMousePointer(ui::vbDefault);
  gridFact.setVisible(true);
}

// ---- Sorting by a column title -------------------------------------------------------------------

void FrmPay::gridFact_MouseUp(int Button) {
  // Only a click on the title row sorts, and not while PanneauMulti() holds.
  if (gridFact.mouseRow() != 0 || gridFact.mouseCol() < 0 || PanneauMulti()) return;
  TrieColonne(gridFact.mouseCol(), Button);
}

void FrmPay::TrieColonne(int col, int Button) {
  ui::Screen::setMousePointer(ui::vbHourglass);
  bOccupe = true;
  gridFact.setVisible(false);
  gridFact.setRedraw(false);
  // TriGrille is given no column, so the current one is set first.
  gridFact.setCol(col);
  // The rows shown before the sort are those shown after it: each row's texts are noted with its
  // visibility and found again at their new place.
  auto cle = [this](int r) {
    // The separator keeps neighbouring cells apart: "ab", "c" and "a", "bc" would otherwise give
    // the same key.
    QString k;
    for (int c = 0; c < kColonnesFact; ++c) k += gridFact.textMatrix(r, c) + QChar(0x1F);
    return k;
  };
  // A count, not a mere mark, since rows can have identical texts: if one of two equal rows was
  // shown, one is shown after the sort.
  QHash<QString, int> montrees;
  for (int r = 1; r < gridFact.rows(); ++r)
    if (gridFact.rowHeight(r) > 0) ++montrees[cle(r)];
  if (ColNumerique(col))
    Module1::TriGrille(gridFact, Button == 1 ? 1 : 2);
  else
    filtres::TriTexte(gridFact, col, Button == 1);
  const int hauteur = gridFact.rowHeight(0);
  for (int r = 1; r < gridFact.rows(); ++r) {
    auto it = montrees.find(cle(r));
    const bool montre = it != montrees.end() && *it > 0;
    if (montre) --*it;
    gridFact.setRowHeight(r, montre ? hauteur : 0);
  }
  bOccupe = false;
  ColoreLignes(0, false);
  bOccupe = false;
  if (gridFact.rows() > 1) gridFact.setTopRow(1);
  gridFact.setRedraw(true);
  gridFact.setVisible(true);
  // The invoice list is refilled in the new row order, so entry r - 1 again matches grid row r.
  // Row 0 and entry -1 then leave no invoice chosen.
  bOccupe = true;
  cmbNFacture.Clear();
  for (int r = 1; r < gridFact.rows(); ++r) cmbNFacture.AddItem(gridFact.textMatrix(r, 2));
  gridFact.setRow(0);
  cmbNFacture.setListIndex(-1);
  bOccupe = false;
  ui::Screen::setMousePointer(ui::vbDefault);
}
