// The deliveries window `frmLivraison` ("Livraisons") of the open invoice: one grid row per
// document line with its ordered quantity, what was delivered so far, its quantity in the
// displayed delivery and its stock-out; up to 31 dated deliveries. "OK" stores the deliveries and
// stock-outs with the document, saves it, and books the change of each stock-out on the article
// table. The working copy and the booking rules live in document/livraisons.h.
#pragma once

#include <memory>

#include "document/livraisons.h"
#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

class FrmLivraison : public ui::Form {
 public:
  FrmLivraison();
  ~FrmLivraison() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  // Escape, the close box and Alt+F4 on typed deliveries ask first (Form::setWaysOut); OK and
  // "Annuler" close as they are.

  ui::Label lblTitreFacture{this};  // "Facture n°"
  ui::Label lblNFact{this};
  ui::Label lblTitreLivr{this};     // "Livraison n°"
  ui::ComboBox cmbNLivr{this};
  ui::Label lblTitreDate{this};     // "Date du bon de livraison"
  ui::DTPicker pickLivr{this};
  ui::CommandButton cmdAdd{this};       // "Nouvelle livraison"
  ui::CommandButton cmdComplete{this};  // "Completer"
  ui::FlexGrid Grid1{this};
  ui::TextBox txtSaisie{this};          // the cell editor
  ui::CommandButton cmdSave{this};      // "OK"
  ui::CommandButton cmdUndo{this};      // "Annuler"

  // The grid's columns.
  static constexpr int ColCommande = 3, ColDeja = 4, ColLivraison = 5, ColSortie = 8;

  void cmbNLivr_Click();
  void cmdAdd_Click();
  void cmdComplete_Click();
  // OK: false when nothing was stored (the user was told why).
  bool cmdSave_Click();
  void OuvreSaisie(int KeyAscii);
  void FermeSaisie();
  // Drops the edit of the open cell: the cell keeps its text.
  void AnnuleSaisie();

  // The working copy while the window is open.
  std::unique_ptr<livraisons::Saisie> Saisie;

 private:
  void lieEvenements();
  // Shows delivery n: its date, its column title and its quantities.
  void Affiche(int n);
  // "Déjà livrés" of every row, from the working copy.
  void AfficheDeja();
  bool bChargement = false;
  bool bModifiee = false;  // the working copy holds changes that OK has not stored
  int ColSaisie = 0, LigneSaisie = 0;
};

inline ui::FormRef<FrmLivraison> frmLivraison;
