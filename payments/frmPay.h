// The journal window: in payments mode every invoice of Journal.csv with what was paid and its
// state letter, filters, totals, print and export, booking, changing and deleting payments, grouped
// payments and the payments grid; in search mode the saved quotes and invoices of a period, their
// content search and their opening. One class, one source file per role (payments/frmPay_*.cpp).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <set>

#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

class FrmPay : public ui::Form {
 public:
  FrmPay();
  ~FrmPay() override;

  // Column of the invoices grid that holds the boxes of the grouped payments (after the 18
  // columns of the journal; shown only while the grouped-payment panel is open).
  static constexpr int kColCoche = 18;
  static constexpr int kColonnesFact = 18;

  // ==== Form, modes, payments grid (frmPay_form.cpp) ====
  ui::ControlArray<ui::PictureBox> picMasque{this, {2, 7, 9, 10, 11}};
  ui::ControlArray<ui::OptionButton> optGrid{picMasque[7], 2};  // "Factures", "Paiements"
  ui::Frame fraSort{this};
  ui::ControlArray<ui::OptionButton> optP{fraSort, 4};
  ui::Frame fraEtat{this};
  ui::ControlArray<ui::OptionButton> optEtat{fraEtat, 6};
  ui::Frame fraClients{this};
  ui::Label lblClients{fraClients};
  ui::ComboBox cmbClients{fraClients};
  ui::CommandButton cmdListClients{fraClients};
  ui::Label lblVendeurs{fraClients};
  ui::ComboBox cmbVendeurs{fraClients};
  ui::Frame fraPeriode{this};
  ui::Label lblDe{fraPeriode};
  ui::DTPicker dtDates{fraPeriode};
  ui::CheckBox chkDebutTout{fraPeriode};
  ui::Label lblA{fraPeriode};
  ui::DTPicker dtDateFin{fraPeriode};
  ui::CheckBox chkFinTout{fraPeriode};
  ui::CheckBox chkMoisDefaut{picMasque[11]};
  ui::ComboBox cmbMois{picMasque[11]};
  ui::Label lblMois{picMasque[11]};
  ui::ControlArray<ui::OptionButton> optSearch{picMasque[10], 2};  // "Contenu", "Références"
  ui::Frame fraSearch{this};
  ui::Label lblSearch{fraSearch};
  ui::TextBox txtSearch{fraSearch};
  ui::CommandButton cmdSearch{fraSearch};
  ui::Frame fraRef{this};
  ui::ControlArray<ui::Label> lblRef{fraRef, 3};
  ui::ControlArray<ui::ComboBox> cmbRef{fraRef, 3};
  ui::Frame fraSelect{this};
  ui::ControlArray<ui::OptionButton> OptTTC_HT{fraSelect, 2};
  ui::Label Label6{fraSelect};
  ui::Label Label10{fraSelect};
  ui::Label lblTotalCA{fraSelect};
  ui::Label lblTotPaye{fraSelect};
  ui::CommandButton cmdPrint{picMasque[2]};
  ui::CommandButton cmdExport{picMasque[2]};
  ui::ControlArray<ui::CommandButton> cmdOpen{picMasque[9], 2};  // "Ouvrir", "Dupliquer"
  ui::CommandButton cmdOk{picMasque[9]};                         // "Annuler"
  ui::Frame Frame3{this};
  ui::ControlArray<ui::Label> lblTri{Frame3, 4};
  ui::CommandButton cmdSaveCols{Frame3};
  ui::CommandButton cmdColsDefaut{Frame3};
  ui::Label lblMem{Frame3};
  ui::FlexGrid gridFact{this};
  ui::FlexGrid gridPeriodes{this};
  ui::Frame Frame2{this};
  ui::Label LblColsSup{Frame2};
  ui::CommandButton cmdColSup{Frame2};
  ui::ControlArray<ui::CheckBox> chkCols{Frame2, 11};
  ui::ComboBox cmbTot{Frame2};
  ui::Frame fraListClients{this};
  ui::Label lblSearchClient{fraListClients};
  ui::TextBox txtSearchClient{fraListClients};
  ui::ListBox lstClients{fraListClients};
  ui::ListBox lstResultClient{fraListClients};
  ui::CommandButton cmdOkClient{fraListClients};
  ui::Label lblUndoClient{fraListClients};
  ui::Label lblDetail{this};
  ui::ListBox lstDetail{this};
  ui::CommandButton cmdDeleteFact{this};
  ui::CommandButton cmdNew{this};
  ui::CommandButton cmdModify{this};
  ui::CommandButton cmdKill{this};
  ui::CommandButton cmdMultiPay{this};
  ui::Label Label1{this};
  ui::ComboBox cmbNFacture{this};  // never visible: the number of every grid line

  // ---- Update panel (frmPay_booking.cpp) ----
  ui::Frame fraModif{this};
  ui::ControlArray<ui::Label> lblModif{fraModif, 3};
  ui::DTPicker picDate{fraModif};
  ui::TextBox txtDate{fraModif};
  ui::TextBox txtMontant{fraModif};
  ui::ComboBox cmbModeP{fraModif};
  ui::CommandButton cmdModeP{fraModif};
  ui::CommandButton cmdReportSolde{fraModif};
  ui::CommandButton cmdRec{fraModif};
  ui::CommandButton cmdUndo{fraModif};

  // ---- Grouped payments (frmPay_multi.cpp) ----
  ui::Frame fraMultiPay{this};
  ui::ControlArray<ui::Label> lblMulti{fraMultiPay, 2};
  ui::CommandButton cmdSelectAll{fraMultiPay};
  ui::ComboBox cmbModepM{fraMultiPay};
  ui::CommandButton cmdModepM{fraMultiPay};
  ui::DTPicker DTPicker1{fraMultiPay};
  ui::CommandButton cmdRecM{fraMultiPay};
  ui::CommandButton cmdIndoMulti{fraMultiPay};

  // ---- Comments (frmPay_search.cpp) ----
  ui::Frame fraComment{this};
  ui::TextBox txtComment{fraComment};
  ui::CommandButton cmdModifyComment{fraComment};
  ui::CommandButton cmdSaveComment{fraComment};
  ui::CommandButton cmdUndoComment{fraComment};

  // ---- Window state ----
  bool bOccupe = false;
  bool bPaiementsModifies = false;
  int EtatChoisi = 3;
  bool bDatesModifiees = false;
  int LargeurTotal = 1500;
  int CouleurV = 0x80FF80, CouleurX = 0x80C0FF, CouleurO = 0xFF, CouleurC = 0xFFC0FF,
      CouleurD = 0xFF8080;
  bool bRecherche = false;  // the mode, fixed at opening
  QDate DateMin, DateMax;   // the period pickers' earliest and latest dates

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Escape, the close box, Alt+F4 and the program's close ask about a payment or comment typed
  // and not recorded (Form::setWaysOut).
  void LieSorties();
  void TraduitFeuille();
  void GrillePaiements(const QDate& Debut, const QDate& Fin);

  // ==== Loading the invoices grid (frmPay_grid.cpp) ====
  void ChargeJournal(int AnneeDebut, int AnneeFin);
  void LitDocuments(int Annee, int Etat);
  // Search mode: the file each listed number was read from (the first one of a number), by
  // "letter number". A row whose file is not where its stored state says is still opened from
  // where it lies.
  QHash<QString, QString> FichiersLus;
  QStringList References(const QString& NumFacture, bool bDevis, bool bEtat1);
  QString TotFacture(const QString& NumFacture);
  int MinYear();
  int MaxYear();
  void ColoreLignes(int IndexEtat, bool bFiltre);
  int CouleurEtat(const QString& Lettre) const;
  bool TestCouleur(int IndexEtat, int Couleur, bool bFiltre) const;
  static bool ColNumerique(int Colonne);

  // ==== Filters, periods, lists, colours, sorting (frmPay_filters.cpp) ====
  void FiltreGrille();
  void ComboRef();
  void ListeRef(const QStringList& Valeurs, int k);
  void ListeVendeurs(const QStringList& Valeurs);
  void ListeClients();
  void optP_Click(int Index);
  void optEtat_Click(int Index);
  void optCouleur_MouseDown(bool Recherche, int Index, int Button);
  void dtDates_Change();
  void chkDebutTout_Click();
  void chkFinTout_Click();
  void chkMoisDefaut_Click();
  void cmbMois_Click();
  void cmbFiltre_Click();
  void cmdListClients_Click();
  void txtSearchClient_Change();
  void lstResultClient_DblClick();
  void lstClients_DblClick();
  void cmdOkClient_Click();
  void gridFact_MouseUp(int Button);
  // Sorts the grid on column Col (button 1 ascending, else descending), keeping the rows shown.
  void TrieColonne(int Col, int Button);

  // ==== Columns and totals bar (frmPay_columns.cpp) ====
  void Totaux();
  QString TotalCol(int Colonne, bool Periodes);
  void chkCols_Click(int Index);
  void cmbTot_Click();
  void cmdSaveCols_Click();
  void cmdColsDefaut_Click();
  void cmdColSup_Click();
  void optGrid_Click(int Index);
  void LitChoixColonnes();
  void EcritLargeurs();

  // ==== Booking (frmPay_booking.cpp) ====
  void gridFact_RowColChange();
  void DetailPaiements(const QString& NFacture);
  void cmbNFacture_Click();
  void lstDetail_Click();
  void cmdNew_Click();
  void cmdModify_Click();
  void cmdReportSolde_Click();
  void cmdModeP_Click();
  void cmdUndo_Click();
  void cmdRec_Click();
  void cmdKill_Click();
  void cmdDeleteFact_Click();
  void cmdOk_Click();
  // Moves the document of NFacture to the folder of state Etat (2 or 3); false after a message
  // when the document could not be found or moved.
  bool MajEtatFacture(int Etat, const QString& NFacture);
  // Whether the journal file exists (message 24 otherwise).
  bool JournalPresent();

  // ==== Grouped payments (frmPay_multi.cpp) ====
  void CasesPaiements();
  void cmdMultiPay_Click();
  void cmdSelectAll_Click();
  void cmdModepM_Click();
  void cmdRecM_Click();
  void cmdIndoMulti_Click();
  void gridFact_Click();
  // Ticks or unticks the box of grid row r (a row without a box is left alone).
  void BasculeCoche(int r);
  bool PanneauMulti() const { return fraMultiPay.visible(); }
  std::set<QString> Coches;  // invoice numbers ticked in the grid

  // ==== Print and export (frmPay_export.cpp) ====
  void cmdPrint_Click();
  void cmdExport_Click();

  // ==== Search, opening, comments (frmPay_search.cpp) ====
  void optSearch_Click(int Index);
  void cmdSearch_Click();
  void cmdOpen_Click(int Index);
  void gridFact_DblClick();
  QString FichierLigne(int Ligne);
  QString commentaire();
  void cmdModifyComment_Click();
  void cmdUndoComment_Click();
  void cmdSaveComment_Click();

 private:
  void design();
  void lieEvenements();
  void designBooking();
  void lieEvenementsSaisie();
  int ModeEnCours = 0;  // 0 new payment, k: change of journal row k (noted at panel opening)
  int LigneEnCours = 0;  // grid row of the invoice the panel serves
  QString FactureEnCours;
  bool bEdition = false;  // the comment panel is in editing
};

// The program-wide instance of the journal window.
inline ui::FormRef<FrmPay> frmPay;

// Opens the journal window modally: payments mode (refused with "Fonction désactivée" while
// payments are switched off) or search mode (Module1::bRecherche set while it is open).
void OuvreJournal(bool Recherche);
