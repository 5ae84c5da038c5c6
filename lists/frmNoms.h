// The name-list dialogs: salespersons `frmVendeurs`, payment modes `frmModeP` and titles
// `frmCivilite`. One design, three lists: each keeps one name a row of its table file, lets the
// user add a name ("Nouveau"), change one ("Modifier"), search the list and pick a name
// ("Sélectionner"), which selects it in the drop-down list beside the "..." button that opened
// the dialog. A touched list is written back on a pick; closing with names added or changed asks
// whether to write them.
#pragma once

#include <QString>
#include <QStringList>

#include "ui/controls.h"
#include "ui/form.h"

class FrmNoms : public ui::Form {
 public:
  // What differs between the three dialogs.
  struct Genre {
    const char* Fenetre;      // the window's name
    const char* Titre;        // its caption
    const char* Liste;        // the name of the full list
    int Kind;                 // the table kind of the file (5, 7 or 8)
    const char* TitreSaisie;  // the input box's title
    const char* SansChoixModif;  // "Modifier" without a selection
    const char* SansChoix;    // "Sélectionner" without a name
  };
  explicit FrmNoms(const Genre& G);

  ui::Label Label1{this};         // "Chercher"
  ui::TextBox txtSearch{this};
  ui::ListBox lstNoms{this};      // the names, in table order
  ui::ListBox lstResult{this};    // the search results over the list
  ui::CommandButton cmdAdd{this};     // "Nouveau"
  ui::CommandButton cmdModify{this};  // "Modifier"
  ui::CommandButton cmdOk{this};      // "Sélectionner"

  // The drop-down list refilled and set to the picked name (may be null).
  ui::ComboBox* Cible = nullptr;
  // The list no longer matches the file.
  bool bModifie = false;

  void Form_Load() override;
  void Form_Activate() override;
  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdOk_Click();
  void txtSearch_Change();
  void lstNoms_DblClick();
  void lstResult_DblClick();

 private:
  // Selects in the full list the entry of the selected result row; false when no row is
  // selected.
  bool SelectionneResultat();
  // Rebuilds the table from the list, writes it and refills the target list; false (the table
  // as it was) when the file could not be written.
  bool Enregistre();
  // The names of the list differ from those of the table.
  bool ListeModifiee() const;
  // The in-memory table of the list (row 0 free), its count and its file.
  QStringList& Table() const;
  int& Nb() const;
  const QString& Fichier() const;
  const Genre& g_;
};

class FrmVendeurs : public FrmNoms {
 public:
  FrmVendeurs();
};
class FrmModeP : public FrmNoms {
 public:
  FrmModeP();
};
class FrmCivilite : public FrmNoms {
 public:
  FrmCivilite();
};

inline ui::FormRef<FrmVendeurs> frmVendeurs;
inline ui::FormRef<FrmModeP> frmModeP;
inline ui::FormRef<FrmCivilite> frmCivilite;

namespace modesp {
// Opens the payment-mode dialog modally for the list Combo of the window Appelant.
void ChoisitModeP(ui::Form& Appelant, ui::ComboBox& Combo);
}  // namespace modesp

namespace listes {
// Opens the salesperson dialog modally for the main window's salesperson list.
void ChoisitVendeur(ui::ComboBox& Combo);
// Opens the titles dialog modally for the client dialog's title list.
void ChoisitCivilite(ui::ComboBox& Combo);
}  // namespace listes
