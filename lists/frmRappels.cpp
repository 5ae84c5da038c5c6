// The reminders window.
#include "lists/frmRappels.h"
#include "platform/paths.h"

#include <QFileInfo>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/fiches.h"
#include "lists/liste_recherche.h"
#include "platform/atomicfile.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

// Frame1 and the picker frame hold their own controls, whose positions count from the frame. The
// picker and its results list start hidden.
FrmRappels::FrmRappels() : ui::Form(QStringLiteral("frmRappels")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Rappels automatiques"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  Move(0, 0, 13140, 7155);

  const ui::Place places[] = {
      // The entry fields of a reminder
      {&Frame1, nullptr, "Rappel", 120, 120, 12780, 1815, Gras},
      {&Label3, nullptr, "Date", 120, 300, 1200, 255},
      {&DTPicker1, nullptr, nullptr, 120, 540, 2280, 315},
      {&Label4, nullptr, "Client", 2520, 300, 1200, 255},
      {&txtClient, nullptr, nullptr, 2520, 540, 3600, 315, Gras},
      {&cmdLitsClients, nullptr, "...", 6180, 540, 360, 315},
      {&Label5, nullptr, "Texte", 6720, 300, 1200, 255},
      {&txtTexte, nullptr, nullptr, 6720, 540, 5880, 1155, MultiLigne},
      // The reminders stored and their buttons
      {&Label1, nullptr, "Liste des rappels enregistrés", 120, 2040, 4000, 255, Gras},
      {&gridRappels, nullptr, nullptr, 120, 2340, 10380, 4215},
      {&cmdSave, nullptr, "Enregistrer", 10680, 2340, 2220, 435},
      {&cmdModifyLine, nullptr, "Modifier", 10680, 2880, 2220, 435},
      {&cmdKillLine, nullptr, "Supprimer", 10680, 3420, 2220, 435},
      {&Label6, nullptr,
       "Les rappels du jour et antérieurs s'affichent à l'ouverture du programme", 10680, 4080,
       2220, 1335, Gras | Bord | Retour},
      {&cmdClose, nullptr, "Fermer", 10680, 6000, 2220, 435},
      // The client picker, over the entry fields and the list
      {&fraListClients, nullptr, "Clients", 2520, 960, 4200, 5400, Cache},
      {&lblSearch, nullptr, "Chercher un client", 120, 300, 1800, 255},
      {&txtSearchClient, nullptr, nullptr, 1920, 240, 1800, 315},
      {&lstClients, nullptr, nullptr, 120, 660, 3960, 4080},
      {&lstResultClient, nullptr, nullptr, 120, 660, 3960, 4080, Cache},
      {&lblUndoClient, nullptr, "X", 3840, 0, 300, 255, Centre},
      {&cmdOkClient, nullptr, "Sélectionner", 2520, 4860, 1560, 375},
  };
  ui::Dessine(places);
  DTPicker1.setFormat(ui::dtpCustom);
  DTPicker1.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  gridRappels.setCols(3);
  // The header is a fixed row, so the grid keeps two rows even when there is no reminder;
  // Form_Load and cmdSave_Click follow the same rule.
  gridRappels.setRows(2);
  gridRappels.setFixedRows(1);
  gridRappels.setFixedCols(0);
  Label6.setForeColor(0x0000C0);
  lblUndoClient.setForeColor(0xFFFFFF);
  lblUndoClient.setBackColor(0x000080);
  lieEvenements();
  // Escape and Alt+F4 close as "Fermer" does: the reminders are written, nothing is dropped.
  setWaysOut(cmdClose);
}

void FrmRappels::lieEvenements() {
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdModifyLine.Click = [this] { cmdModifyLine_Click(); };
  cmdKillLine.Click = [this] { cmdKillLine_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdLitsClients.Click = [this] { cmdLitsClients_Click(); };
  txtSearchClient.Change = [this] { txtSearchClient_Change(); };
  lstClients.DblClick = [this] { lstClients_DblClick(); };
  lstResultClient.DblClick = [this] { lstResultClient_DblClick(); };
  cmdOkClient.Click = [this] { cmdOkClient_Click(); };
  // The "X" closes the picker and leaves the client box as it was.
  lblUndoClient.Click = [this] { fraListClients.setVisible(false); };
}

// Copies the stored reminders into Rappels, which the window edits from then on; the file is
// written again on closing. With no file, or a failed read, the list starts empty.
void FrmRappels::Form_Load() {
  ListeClients();
  Rappels.clear();
  const QString fichier = rappels::Fichier();
  if (platform::paths::exists(fichier)) {
    // Emptied first, so that rows from an earlier read cannot mix with those of the file.
    Module1::TabRappels.clear();
    if (modCSV::LoadCSV(fichier, 6)) Rappels = rappels::Lit(Module1::TabRappels);
  }
  // One row per reminder plus the header, and at least two: no reminders give 2 rows, three give
  // 4.
  gridRappels.setRows(static_cast<int>(Rappels.size()) + 1 > 1 ? static_cast<int>(Rappels.size()) + 1 : 2);
  for (int r = 1; r < gridRappels.rows(); ++r) MontreLigne(r);
  const int largeurs[3] = {1500, 3000, 5500};
  const char* titres[3] = {"Date", "Client", "Texte"};
  for (int c = 0; c < 3; ++c) {
    gridRappels.setColWidth(c, largeurs[c]);
    gridRappels.setTextMatrix(0, c, QString::fromUtf8(titres[c]));
  }
  gridRappels.setColAlignment(0, ui::flexAlignLeftCenter);
  DTPicker1.setValue(rg::today());
  bModifie = false;
  LigneEdition = 0;
}

// Grid row n shows Rappels[n - 1]; callers pass rows from 1, row 0 being the header. A deleted
// reminder, or the spare row of an empty list, is blanked and given height 0, so it takes no space
// while the numbering holds.
void FrmRappels::MontreLigne(int Ligne) {
  const size_t i = static_cast<size_t>(Ligne - 1);
  const bool existe = i < Rappels.size();
  const bool visible = existe && Rappels[i].Visible;
  gridRappels.setTextMatrix(Ligne, 0, visible ? Rappels[i].Date : QString());
  gridRappels.setTextMatrix(Ligne, 1, visible ? Rappels[i].Client : QString());
  gridRappels.setTextMatrix(Ligne, 2, visible ? Rappels[i].Texte : QString());
  gridRappels.setRowHeight(Ligne, visible ? -1 : 0);
}

void FrmRappels::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  Frame1.setBackColor(Module1::CouleurFond);
}

// List entry i stands for client row i + 1, a shift that lstClients_DblClick relies on. A count
// beyond the table yields empty entries.
void FrmRappels::ListeClients() {
  lstClients.SetItems(std::max(Module1::NbClients, 0), [](int i) {
    return i + 1 < Module1::TabClients.size() ? Module1::ChampClient(2, Module1::TabClients.at(i + 1))
                                              : QString();
  });
}

// Adds the reminder typed, or replaces the one being edited, in memory; bModifie makes
// cmdClose_Click write the file.
void FrmRappels::cmdSave_Click() {
  // The file has no quoting: a ";" would cut the field at the next load.
  if (fiches::ContientSeparateur(txtClient.text()) || fiches::ContientSeparateur(txtTexte.text())) {
    ui::MsgBox(fiches::MessageSeparateur(), ui::vbExclamation);
    return;
  }
  const rappels::Rappel r{rg::dateToText(DTPicker1.value()),
                          fiches::NettoieChamp(txtClient.text(), false),
                          fiches::NettoieChamp(txtTexte.text(), true), true, {}};
  int ligne = LigneEdition;
  // LigneEdition is 0 for a new reminder. With three stored the grid has 4 rows, so the new one is
  // row 4 and the grid grows to 5; the first one of all takes the spare row 1 and no row is added.
  if (ligne <= 0 || static_cast<size_t>(ligne) > Rappels.size()) {
    Rappels.push_back(r);
    ligne = static_cast<int>(Rappels.size());
    if (ligne >= gridRappels.rows()) gridRappels.setRows(ligne + 1);
  } else {
    Rappels[static_cast<size_t>(ligne - 1)] = r;
  }
  MontreLigne(ligne);
  // The empty boxes together with LigneEdition at 0 are what SaisieEnAttente reads as nothing
  // pending, which tells cmdClose_Click that the reminder was accepted.
  txtClient.setText(QString());
  txtTexte.setText(QString());
  bModifie = true;
  LigneEdition = 0;
}

void FrmRappels::cmdModifyLine_Click() {
  const int ligne = gridRappels.row();
  // Refuses the header, and the spare row of an empty list, which has no reminder behind it.
  if (ligne <= 0 || static_cast<size_t>(ligne) > Rappels.size()) return;
  const rappels::Rappel& r = Rappels[static_cast<size_t>(ligne - 1)];
  if (!r.Visible || r.Date.isEmpty()) return;
  // A stored date that cannot be read leaves the picker at its present date.
  if (const auto d = rg::toDate(r.Date)) DTPicker1.setValue(*d);
  txtClient.setText(r.Client);
  txtTexte.setText(r.Texte);
  // The next "Enregistrer" replaces this row instead of adding one.
  LigneEdition = ligne;
}

void FrmRappels::cmdKillLine_Click() {
  const int ligne = gridRappels.row();
  if (ligne <= 0 || static_cast<size_t>(ligne) > Rappels.size()) return;
  // The reminder is marked, not erased: erasing it would shift those after it, and grid rows would
  // no longer match their places in Rappels.
  Rappels[static_cast<size_t>(ligne - 1)].Visible = false;
  MontreLigne(ligne);
  bModifie = true;
  // Ends an edit in progress, so text still in the boxes now counts as a new reminder.
  LigneEdition = 0;
}

// For a row being edited, compares the boxes with the stored reminder after the same cleaning that
// cmdSave_Click applies, so that cleaning alone is not taken for a change.
bool FrmRappels::SaisieEnAttente() const {
  if (LigneEdition > 0 && static_cast<size_t>(LigneEdition) <= Rappels.size()) {
    const rappels::Rappel& r = Rappels[static_cast<size_t>(LigneEdition - 1)];
    return fiches::NettoieChamp(txtClient.text(), false) != r.Client ||
           fiches::NettoieChamp(txtTexte.text(), true) != r.Texte ||
           rg::dateToText(DTPicker1.value()) != r.Date;
  }
  // For a new reminder the date is left out of the test, because the picker is set to today on
  // loading, before the user has typed anything.
  return !txtClient.text().trimmed().isEmpty() || !txtTexte.text().trimmed().isEmpty();
}

// Settles the pending entry, writes the list if it changed, then closes. Cancel, a refused entry
// or a failed write returns before Unload; "Non" goes on without the entry.
void FrmRappels::cmdClose_Click() {
  // A reminder typed but not recorded with "Enregistrer" is not dropped without a word.
  if (SaisieEnAttente()) {
    const int r = ui::MsgBox(QStringLiteral("Le rappel saisi n'est pas enregistré.\r\n"
                                            "Enregistrer ce rappel ?"),
                             ui::vbYesNoCancel | ui::vbQuestion);
    if (r == ui::vbCancel) return;
    if (r == ui::vbYes) {
      cmdSave_Click();
      // cmdSave_Click returns no result, so the pending test is repeated to find out whether it
      // took the reminder.
      if (SaisieEnAttente()) return;  // refused: the window stays with what was typed
    }
  }
  // A failed write keeps the window open with its reminders (the table layer said why). A write
  // the system did not confirm (its folder's flush failed) is told by this close, in a box of its
  // own.
  platform::ResultatEcriture ecrit;
  if (bModifie) ecrit = rappels::Enregistre(Rappels, rappels::Fichier());
  // The result is filled in by a write, so it is judged when there was something to write; an
  // unchanged list goes straight on to closing.
  if (bModifie && !ecrit.fait) {
    ui::MsgBox(QStringLiteral("Les rappels n'ont pas pu être enregistrés dans %1.")
                   .arg(rappels::Fichier()),
               ui::vbExclamation);
    return;
  }
  if (const QString nonConfirme = ecrit.avertissements.Texte(); !nonConfirme.isEmpty())
    ui::MsgBox(nonConfirme, ui::vbOKOnly | ui::vbExclamation);
  bModifie = false;
  // Set once the window is really about to close, after the exits that keep it open.
  rappels::bRappelsVus = true;
  Unload();
}

void FrmRappels::cmdLitsClients_Click() {
  fraListClients.setVisible(true);
  // The picker overlaps the entry fields and the grid, so it is brought to the front before it
  // gets the focus.
  fraListClients.ZOrder(0);
  txtSearchClient.SetFocus();
}

void FrmRappels::txtSearchClient_Change() {
  listes::ChercheDansListe(txtSearchClient.text(), lstClients, lstResultClient);
}

void FrmRappels::lstClients_DblClick() {
  const int i = lstClients.listIndex();
  if (i < 0 || i + 1 >= Module1::TabClients.size()) return;
  // The reminder receives the client's name as text and keeps no link to the client's row.
  txtClient.setText(Module1::ChampClient(2, Module1::TabClients.at(i + 1)));
  fraListClients.setVisible(false);
}

bool FrmRappels::ChoisitResultat() { return listes::ChoisitResultat(lstResultClient, lstClients); }

// The result row is first turned into a selection in the full list, so both lists end in the same
// method; with no row selected nothing happens.
void FrmRappels::lstResultClient_DblClick() {
  if (ChoisitResultat()) lstClients_DblClick();
}

void FrmRappels::cmdOkClient_Click() {
  // Takes the selection from the list the user sees: the results during a search, the full list
  // otherwise.
  if (lstResultClient.visible()) lstResultClient_DblClick();
  else lstClients_DblClick();
}
