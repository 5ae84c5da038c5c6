// The reminders window `frmRappels` ("Rappels automatiques"): the dated reminders of the data
// folder, each with a client and a text, added ("Enregistrer"), changed ("Modifier") and deleted
// ("Supprimer"); the client is typed or picked from the client names with a search. "Fermer"
// writes the reminders back when they changed (the file deleted when none remains), after asking
// about a reminder typed and not recorded; Escape and Alt+F4 do the same.
#pragma once

#include <vector>

#include "document/rappels.h"
#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

class FrmRappels : public ui::Form {
 public:
  FrmRappels();

  ui::Frame Frame1{this};                 // "Rappel": the entry fields
  ui::Label Label3{Frame1};               // "Date"
  ui::DTPicker DTPicker1{Frame1};
  ui::Label Label4{Frame1};               // "Client"
  ui::TextBox txtClient{Frame1};
  ui::CommandButton cmdLitsClients{Frame1};  // "...": the client picker
  ui::Label Label5{Frame1};               // "Texte"
  ui::TextBox txtTexte{Frame1};
  ui::Label Label1{this};                 // "Liste des rappels enregistrés"
  ui::FlexGrid gridRappels{this};
  ui::CommandButton cmdSave{this};        // "Enregistrer"
  ui::CommandButton cmdModifyLine{this};  // "Modifier"
  ui::CommandButton cmdKillLine{this};    // "Supprimer"
  ui::Label Label6{this};
  ui::CommandButton cmdClose{this};       // "Fermer"
  ui::Frame fraListClients{this};         // "Clients": the client picker
  ui::Label lblSearch{fraListClients};
  ui::TextBox txtSearchClient{fraListClients};
  ui::ListBox lstClients{fraListClients};
  ui::ListBox lstResultClient{fraListClients};
  ui::Label lblUndoClient{fraListClients};    // "X"
  ui::CommandButton cmdOkClient{fraListClients};  // "Sélectionner"

  void Form_Load() override;
  void Form_Activate() override;
  void ListeClients();
  void cmdSave_Click();
  void cmdModifyLine_Click();
  void cmdKillLine_Click();
  void cmdClose_Click();
  void cmdLitsClients_Click();
  void txtSearchClient_Change();
  void lstClients_DblClick();
  void lstResultClient_DblClick();
  void cmdOkClient_Click();

  // The reminders: grid row r shows Rappels[r - 1]; a row not visible has height 0.
  std::vector<rappels::Rappel> Rappels;
  bool bModifie = false;
  int LigneEdition = 0;  // the row "Modifier" loaded, 0 when "Enregistrer" adds

 private:
  void lieEvenements();
  // A reminder typed (or changed after "Modifier") and not recorded yet.
  bool SaisieEnAttente() const;
  void MontreLigne(int Ligne);
  bool ChoisitResultat();
};

inline ui::FormRef<FrmRappels> frmRappels;
