// The client and article table editor `frmGestion` ("Gestion"): the client or the article table
// in a grid, one row per record, with its three cell editors, new and deleted rows, the sort on a
// title click, the save and the reload; the sale-price calculator of the article table
// (fraPrixVentes); another table file, the spreadsheet, the printed list and the article
// pictures. The rows and their records live in a gestion::ModeleGestion; the grid shows them.
#pragma once

#include <functional>

#include "document/gestion_modele.h"
#include "document/prix_ventes.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/flexgrid.h"
#include "ui/form.h"
#include "ui/menu.h"

// What the editor asks of the main window, which gives these before it opens the editor.
struct LiensGestion {
  std::function<void(int)> RempliClients;   // reloads the client table and its panel
  std::function<void(int)> RempliArticles;  // reloads the article table
  std::function<void()> RefreshListeClients;
  std::function<void()> ImprimeListeClients;  // the client list with references
};

class FrmGestion : public ui::Form {
 public:
  FrmGestion();
  ~FrmGestion() override;

  LiensGestion Principale;

  // ---- Controls ----
  ui::ComboBox cmbFiles{this};          // the two table names
  ui::Label lblFile{this};              // path of the table shown
  ui::CommandButton cmdAffecteF{this};  // "..."
  ui::Label lblInfo{this};              // progress of a conversion (hidden)
  ui::FlexGrid MSFlexGrid1{this};
  ui::TextBox txtSaisie{this};          // the editor of any cell
  ui::ComboBox cmbTVA{this};            // the VAT code of an article
  ui::CheckBox chkCivilite{this};       // the title flag of a client
  ui::CommandButton cmdNew{this};       // "Nouveau"
  ui::CommandButton cmdDelete{this};    // "Supprimer"
  ui::CommandButton cmdUpdate{this};    // "Enregistrer"
  ui::CommandButton cmdCharge{this};    // "Recharger"
  ui::CommandButton cmdPrint{this};     // "Imprimer"
  ui::CommandButton cmdExcel{this};     // "Éditer avec Excel"
  ui::CommandButton cmdSaveCols{this};  // stores the column widths
  ui::CommandButton cmdPrixVentes{this};  // shows the sale-price calculator
  // The article picture, right of the grid while the article table is shown.
  ui::Frame fraImg{this};
  ui::Image imgArt{fraImg};
  ui::CommandButton cmdImg{fraImg};      // "Image..."
  ui::CommandButton cmdKillImg{fraImg};  // "Supprimer"
  // The client list's print menu (a popup): "Données de base", "Clients avec références".
  ui::Menu mnuPrintClients{this};
  ui::Menu mnuListSimple{mnuPrintClients};
  ui::Menu mnuListEtend{mnuPrintClients};

  // ---- The sale-price calculator ----
  ui::Frame fraPrixVentes{this};  // "Calcul des prix de vente"
  ui::Label lblUndoClient{fraPrixVentes};  // "X": hides the panel
  ui::ControlArray<ui::Label> Label1{fraPrixVentes, 2};  // 0 "Prix d'achat", 1 "Calcul de marge"
  ui::ControlArray<ui::OptionButton> optMarge{fraPrixVentes, 2};  // "Sur achat", "Sur vente"
  // 0 always "0", 1/3/5 the upper bounds typed, 2/4/6 the lower bounds shown (bound + 1).
  ui::ControlArray<ui::TextBox> txtPrix{fraPrixVentes, 7};
  ui::ControlArray<ui::TextBox> txtArt{fraPrixVentes, 4};  // margins of tiers 1 to 4, per cent
  ui::ControlArray<ui::Label> lblTier{fraPrixVentes, 16};  // per tier: ">" or ">=", "<=", "marge", "%"
  ui::Label lblArrondir{fraPrixVentes};
  ui::ComboBox cmbArrondir{fraPrixVentes};
  ui::CommandButton cmdCalcul{fraPrixVentes};  // "Calculer"

  // ---- State ----
  int TableCourante = -1;  // 0 clients, 1 articles; -1 before the first choice
  bool bTableModifiee = false;
  bool bChangementTable = false;
  int ColSaisie = 0;
  int LigneSaisie = 0;  // grid row of the cell being edited; 0 none
  bool bSauveRefusee = false;
  gestion::ModeleGestion Modele;

  // ---- Window ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Resize() override;
  void TraduitFeuille();
  // The VAT list: each code with its rate ("1 : 20,00 %"), so that typing a code in the open
  // list chooses that code; the list position is the code.
  void ComboTVA();

  // ---- The table (lists/frmGestion_table.cpp) ----
  void cmbFiles_Click();
  // Puts the table of position p into the grid (no question).
  void ChargeTable(int p);
  // Opens the cell editor on the current cell, with the character typed (0: none).
  void OuvreSaisie(int KeyAscii);
  // Writes the open editor's value back into its cell. False when the value was refused (a ";"):
  // the editor then stays open with the focus.
  bool FermeSaisie();
  // Drops the open editor's edit: the cell keeps its text and the grid takes the focus back.
  void AnnuleSaisie();
  // Keys of every cell editor: Escape drops the edit, Enter writes it back, Tab and Shift+Tab
  // write it back and move one cell along the row.
  void ToucheSaisie(int& KeyCode, int Shift);
  // Keys on the grid itself: Tab and Shift+Tab move one cell.
  void MSFlexGrid1_KeyDown(int& KeyCode, int Shift);
  void txtSaisie_KeyDown(int& KeyCode, int Shift);
  void txtSaisie_KeyPress(int& KeyAscii);
  void cmdNew_Click();
  void cmdDelete_Click();
  // Sorts on the column Col (a click on its title).
  void TriColonne(int Col);
  // Saves the table shown; true when the file was written.
  bool cmdUpdate_Click();
  void cmdCharge_Click();
  void SauveColsWidth();
  void ChargeColsWidth();
  // The table's name as cmbFiles shows it.
  QString NomTable(int p) const;
  QString CheminTable(int p) const;
  // The titles and every row of the model into the grid; one row: model row r (from 0) into grid
  // row r + 1, its height 0 while it is the hidden deleted row.
  void RempliGrille();
  void AfficheRangee(int r);
  // Every model row into the grid rows below the titles (read as the grid shows them), with the
  // heights of the hidden deleted row.
  void AfficheRangees();

  // ---- The sale-price calculator (lists/frmGestion_prix.cpp) ----
  void ChargeMarges();
  void cmdPrixVentes_Click();
  void txtPrix_Change(int Index);
  void cmdCalcul_Click();
  // The prices of every article row with a purchase price, into the grid as unsaved changes.
  void CalculePrixGrille(const prixventes::Reglage& r);

  // ---- File, spreadsheet, list and picture (lists/frmGestion_fichier.cpp) ----
  void cmdAffecteF_Click();
  void cmdExcel_Click();
  void cmdPrint_Click();
  void mnuListEtend_Click();
  void ImprimeListe();
  void AfficheImage(int Ligne);
  void cmdImg_Click();
  void cmdKillImg_Click();
  void AjusteImage();

 private:
  void design();
  void designPrix();
  void lieEvenements();
  // The editor open on the grid (txtSaisie, cmbTVA or chkCivilite).
  bool saisieOuverte() const;
  // The ";" message, shown while the edit stays open (its loss of focus then writes nothing).
  void RefuseSeparateur();
  bool bMessageSaisie = false;
};

inline ui::FormRef<FrmGestion> frmGestion;
