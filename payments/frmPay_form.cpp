// The journal window itself: its design, the opening and closing steps with the settings they read
// and write, the captions and grid titles, activation, resizing, and the payments grid.
#include <QDate>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "payments/frmPay.h"
#include "document/journal_paiements.h"
#include "platform/regional.h"
#include "document/ouvert.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/modHook.h"
#include "ui/units.h"

namespace rg = platform::regional;

namespace {

// A Param.ini number, or Defaut when the value does not read as a number.
int litNombre(const char* Section, const QString& Cle, int Defaut) {
  // A decimal value is cut, not rounded: 2.7 gives 2.
  const auto v = rg::toDouble(modFiles::LitIni(QString::fromLatin1(Section), Cle,
                                               Module1::FichierParam(Module1::DataPath), {}));
  return v ? static_cast<int>(*v) : Defaut;
}

// Ties a settings key to the member that holds the colour, so that Form_Load and Form_QueryUnload
// go through one table and cannot use different keys.
struct Couleur {
  const char* cle;
  int FrmPay::*membre;
  int defaut;
};
// The third value is used when [ColP] holds no readable number for the key. A colour added here is
// loaded and saved without further code, but its buttons are still painted one by one in
// Form_Load.
constexpr Couleur kCouleurs[] = {{"V", &FrmPay::CouleurV, 0x80FF80},
                                 {"X", &FrmPay::CouleurX, 0x80C0FF},
                                 {"O", &FrmPay::CouleurO, 0xFF},
                                 {"C", &FrmPay::CouleurC, 0xFFC0FF},
                                 {"D", &FrmPay::CouleurD, 0xFF8080}};

}  // namespace

// The controls are placed before any handler is attached, so the initial values set by design()
// run none of the window's code. The booking panel follows the same order: its design, then its
// events.
FrmPay::FrmPay() : ui::Form(QStringLiteral("frmPay")) {
  design();
  lieEvenements();
  LieSorties();
  designBooking();
  lieEvenementsSaisie();
}

// The test leaves alone a hook that has since been given to another grid. After a normal closing
// Form_QueryUnload has already released it.
FrmPay::~FrmPay() {
  // A window destroyed without closing takes its grid's wheel hook with it.
  if (modHook::GrilleDefil == &gridFact) modHook::UnhookGrid();
}

void FrmPay::design() {
  using namespace ui::dessin;
  setBorderStyle(ui::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpOwner);
  ui::Font f = font();
  f.name = QStringLiteral("MS Sans Serif");
  f.size = 8.25;
  f.bold = true;
  setFont(f);
  // Tall enough for the row of "Supprimer les écritures" and the note beside it.
  Move(0, 0, 15480, 9990);

  constexpr const char* kCouleurModifiable = "Clic droit pour modifier cette couleur";
  // In each row the control is followed by its caption, then left, top, width, height and flags;
  // the last texts are the tooltip and the entries of a list, split at line breaks. Positions
  // inside a frame or strip count from its own corner: optGrid[0] at 0, 0 lies in picMasque[7],
  // itself at 200, 60.
  const ui::Place places[] = {
      // The strip that chooses the grid, over the title of the states frame.
      {&picMasque[7], nullptr, nullptr, 200, 60, 2860, 255},
      {&optGrid[0], nullptr, "Factures", 0, 0, 1300, 255, Coche},
      {&optGrid[1], nullptr, "Paiements", 1400, 0, 1400, 255},
      // The payment states (payments mode) and the document states (search mode): the invoices'
      // states in the first column, the other choices in the second; in search mode "Tout" takes
      // the whole last line (Form_Load).
      {&fraSort, nullptr, nullptr, 120, 40, 3215, 1330},
      {&fraEtat, nullptr, "Sélection", 120, 40, 3215, 1330, Cache},
      {&optP[0], nullptr, "En attente", 80, 360, 1540, 315, 0, nullptr, kCouleurModifiable},
      {&optP[1], nullptr, "Paiement partiel", 1640, 360, 1540, 315, 0, nullptr, kCouleurModifiable},
      {&optP[2], nullptr, "Payées", 80, 780, 1540, 315, 0, nullptr, kCouleurModifiable},
      {&optP[3], nullptr, "Toutes", 1640, 780, 1540, 315},
      {&optEtat[0], nullptr, "Impayées", 80, 240, 1440, 300, 0, nullptr, kCouleurModifiable},
      {&optEtat[1], nullptr, "Paiement partiel", 80, 585, 1440, 300, 0, nullptr,
       kCouleurModifiable},
      {&optEtat[2], nullptr, "payées", 80, 930, 1440, 300, 0, nullptr, kCouleurModifiable},
      {&optEtat[3], nullptr, "Factures en cours", 1540, 240, 1640, 300, 0, nullptr,
       kCouleurModifiable},
      {&optEtat[4], nullptr, "Devis", 1540, 585, 1640, 300, 0, nullptr, kCouleurModifiable},
      {&optEtat[5], nullptr, "Tout", 1540, 930, 1640, 300},
      // The clients and sellers frame.
      {&fraClients, nullptr, "Intervenants", 3370, 40, 2600, 1330},
      {&lblClients, nullptr, "Clients", 120, 220, 1200, 230},
      {&cmbClients, nullptr, nullptr, 120, 450, 1960, 315, Liste},
      {&cmdListClients, nullptr, "...", 2140, 450, 360, 315},
      {&lblVendeurs, nullptr, "Vendeurs", 120, 775, 1200, 220},
      {&cmbVendeurs, nullptr, nullptr, 120, 1000, 2380, 315, Liste},
      // The period frame, and the strip of the default months along its bottom.
      {&fraPeriode, nullptr, "Période", 6000, 40, 2800, 1330},
      {&lblDe, nullptr, "de :", 80, 300, 400, 240},
      {&dtDates, nullptr, nullptr, 480, 240, 1500, 315},
      {&chkDebutTout, nullptr, "Tout", 2040, 270, 700, 255},
      {&lblA, nullptr, "à :", 80, 660, 400, 240},
      {&dtDateFin, nullptr, nullptr, 480, 600, 1500, 315},
      {&chkFinTout, nullptr, "Tout", 2040, 630, 700, 255},
      {&picMasque[11], nullptr, nullptr, 6080, 1000, 2640, 330},
      {&chkMoisDefaut, nullptr, "Par défaut", 0, 30, 1100, 255},
      {&cmbMois, nullptr, nullptr, 1120, 0, 600, 315, Liste | Cache, nullptr, nullptr,
       "1\n3\n6\n12"},
      {&lblMois, nullptr, "derniers mois", 1760, 30, 880, 255, Cache},
      // The strip that chooses the search, over the title of the search frames.
      {&picMasque[10], nullptr, nullptr, 8880, 60, 2460, 255},
      {&optSearch[0], nullptr, "Contenu", 0, 0, 1200, 255, Coche},
      {&optSearch[1], nullptr, "Références", 1240, 0, 1200, 255},
      // The content search frame and the references frame in its place.
      {&fraSearch, nullptr, nullptr, 8840, 40, 2535, 1330},
      {&lblSearch, nullptr, "Recherche dans le contenu", 120, 360, 2300, 240},
      {&txtSearch, nullptr, nullptr, 120, 620, 2300, 315},
      {&cmdSearch, nullptr, "Chercher", 1200, 960, 1220, 315},
      {&fraRef, nullptr, nullptr, 8835, 40, 2535, 1330, Cache},
      {&lblRef[0], nullptr, "Réf. 1", 60, 330, 800, 255},
      {&cmbRef[0], nullptr, nullptr, 880, 300, 1600, 315, Liste},
      {&lblRef[1], nullptr, "Réf. 2", 60, 660, 800, 255},
      {&cmbRef[1], nullptr, nullptr, 880, 630, 1600, 315, Liste},
      {&lblRef[2], nullptr, "Réf. 3", 60, 990, 800, 255},
      {&cmbRef[2], nullptr, nullptr, 880, 960, 1600, 315, Liste},
      // The totals frame. "Imprimer" and "Exporter" stand beside it, not over it: a click on
      // them reaches them. The opening buttons of the search mode take the same place.
      {&fraSelect, nullptr, "Sélection", 11400, 40, 2620, 1330},
      {&OptTTC_HT[0], nullptr, "Facturé / Payé", 120, 240, 1420, 255, Coche},
      {&OptTTC_HT[1], nullptr, "HT / TVA", 1560, 240, 1000, 255},
      {&Label6, nullptr, "Facturé TTC", 120, 600, 1100, 255},
      {&lblTotalCA, nullptr, nullptr, 1240, 560, 1300, 315, Droite | Bord},
      {&Label10, nullptr, "Payé", 120, 950, 1100, 255},
      {&lblTotPaye, nullptr, nullptr, 1240, 910, 1300, 315, Droite | Bord},
      {&picMasque[2], nullptr, nullptr, 14100, 500, 1215, 765},
      {&cmdPrint, nullptr, "Imprimer", 0, 0, 1215, 360},
      {&cmdExport, nullptr, "Exporter", 0, 400, 1215, 360, 0, nullptr,
       "Enregistrer en fichier CSV"},
      {&picMasque[9], nullptr, nullptr, 12405, 60, 1455, 1335, Cache},
      {&cmdOpen[0], nullptr, "Ouvrir", 0, 0, 1455, 400},
      {&cmdOpen[1], nullptr, "Dupliquer", 0, 460, 1455, 400},
      {&cmdOk, nullptr, "Annuler", 0, 920, 1455, 400},
      // The sort bar above the grid.
      {&Frame3, nullptr, nullptr, 120, 1390, 15180, 530},
      {&lblTri[0], nullptr, "Cliquez sur un en-tête de colonne pour trier", 3500, 80, 4000, 220},
      {&lblTri[1], nullptr, "Clic gauche = tri croissant  /  clic droit = tri décroissant", 3500,
       300, 4600, 220},
      {&lblTri[2], nullptr, "Largeurs et affichage des colonnes :", 8400, 180, 2800, 240},
      {&cmdSaveCols, nullptr, "Mémoriser", 11200, 120, 1100, 315},
      {&cmdColsDefaut, nullptr, "Défaut", 12360, 120, 900, 315},
      {&lblMem, nullptr, "Applicable aussi en ouverture", 13320, 60, 1800, 440, Retour},
      // The column chooser: its title is the label over its top edge (a click on it folds the
      // frame).
      {&Frame2, nullptr, nullptr, 240, 1540, 3160, 3600},
      {&LblColsSup, nullptr, "Colonnes supplémentaires", 360, 0, 2300, 255},
      {&cmdColSup, nullptr, "v", 2760, 0, 300, 255},
      {&chkCols[0], nullptr, "Vendeurs", 120, 320, 2900, 255},
      {&chkCols[1], nullptr, "Echéance", 120, 610, 2900, 255},
      {&chkCols[2], nullptr, "TVA1", 120, 900, 2900, 255},
      {&chkCols[3], nullptr, "TVA2", 120, 1190, 2900, 255},
      {&chkCols[4], nullptr, "TVA3", 120, 1480, 2900, 255},
      {&chkCols[5], nullptr, "Autre taxe", 120, 1770, 2900, 255},
      {&chkCols[6], nullptr, "Prix d'achat", 120, 2060, 2900, 255},
      {&chkCols[7], nullptr, "Ref1", 120, 2350, 2900, 255},
      {&chkCols[8], nullptr, "Ref2", 120, 2640, 2900, 255},
      {&chkCols[9], nullptr, "Ref3", 120, 2930, 2900, 255},
      {&chkCols[10], nullptr, "Totaux", 120, 3220, 1500, 255, Coche | Inactif},
      {&cmbTot, nullptr, nullptr, 1620, 3190, 1440, 315, Liste, nullptr, nullptr,
       "Totaux HT\nTotaux TTC\nHT & TTC"},
      // The invoices grid.
      {&gridFact, nullptr, nullptr, 120, 1920, 15255, 5415},
      // The client picker, over the grid.
      {&fraListClients, nullptr, "Clients", 3420, 2280, 4200, 4200, Cache},
      {&lblSearchClient, nullptr, "Chercher un client", 120, 260, 1800, 240},
      {&txtSearchClient, nullptr, nullptr, 120, 500, 3600, 315},
      {&lblUndoClient, nullptr, "X", 3900, 120, 240, 240},
      {&lstClients, nullptr, nullptr, 120, 880, 3960, 2700},
      {&lstResultClient, nullptr, nullptr, 120, 880, 3960, 2700, Cache},
      {&cmdOkClient, nullptr, "Sélectionner", 2400, 3680, 1680, 360},
      // Under the grid: the chosen invoice's payments and the booking buttons.
      {&lblDetail, nullptr, "Détail", 120, 7440, 5400, 255},
      {&lstDetail, nullptr, nullptr, 120, 7725, 5400, 1320},
      {&cmdDeleteFact, nullptr, "Supprimer les écritures de paiements de cette facture", 120,
       9120, 5000, 330, Inactif},
      {&cmdNew, nullptr, "Nouveau paiement", 5760, 7440, 2300, 360},
      {&cmdModify, nullptr, "Modifier un paiement", 5760, 7845, 2300, 360, Inactif},
      {&cmdKill, nullptr, "Supprimer un paiement", 5760, 8235, 2300, 360, Inactif},
      {&cmdMultiPay, nullptr, "Paiements multiples", 8160, 7440, 2300, 360},
      {&Label1, nullptr,
       "Les paiements sont automatiquement enregistrés, utilisez les boutons ci-dessus "
       "uniquement si des corrections sont nécessaires.",
       5280, 9045, 6000, 420, Retour},
      // The invoice's comment.
      {&fraComment, nullptr, "Commentaire de la facture", 11400, 7440, 3975, 1575},
      {&txtComment, nullptr, nullptr, 120, 240, 2640, 1215, MultiLigne | Inactif},
      {&cmdModifyComment, nullptr, "Modifier", 2820, 240, 1035, 330},
      {&cmdSaveComment, nullptr, "Enregistrer", 2820, 660, 1035, 330, Inactif},
      {&cmdUndoComment, nullptr, "Annuler", 2820, 1080, 1035, 330, Inactif},
  };
  // The settings below must come after this call, as they complete or override what the table has
  // set.
  ui::Dessine(places);

  // What the rows cannot say: colours, fonts, the grids' shape and the controls without a place.
  optP[3].setBackColor(0xE0E0E0);
  optEtat[5].setBackColor(0xE0E0E0);
  for (int i = 0; i < 2; ++i) {
    optSearch[i].setBackColor(0);
    optSearch[i].setForeColor(0xFFFFFF);
  }
  lblTri[3].setVisible(false);
  // One column more than the kColonnesFact columns that sorting, printing and export go through.
  // The tick column kColCoche starts hidden at width 0.
  gridFact.setCols(kColonnesFact + 1);
  gridFact.setFixedCols(0);
  // Row 0 holds the titles; the second row is an empty one until the journal is loaded.
  gridFact.setRows(2);
  gridFact.setColWidth(kColCoche, 0);
  gridPeriodes.setCols(6);
  gridPeriodes.setFixedCols(0);
  gridPeriodes.setRows(2);
  gridPeriodes.setVisible(false);
  ui::Font courier = lstDetail.font();
  courier.name = QStringLiteral("Courier");
  courier.size = 9.75;
  courier.bold = false;
  lstDetail.setFont(courier);
  // Never shown by this code, but TrieColonne keeps its entries in step with the grid's rows.
  cmbNFacture.setVisible(false);

  // The column chooser drops down over the sort bar and the grid; folded, it shows its title
  // only and hides its boxes.
  allowStacking(Frame2, Frame3);
  allowStacking(Frame2, gridFact);
  // Folded to 300, the frame ends above its first box at 320, so the boxes and the totals list
  // must be allowed to lie outside it.
  for (ui::CheckBox& c : chkCols) allowOutside(c);
  allowOutside(cmbTot);
  // The strips of option buttons lie over the title bars of the frames they choose for, in
  // front of them so that a click reaches them; so do "Imprimer" and "Exporter".
  allowStacking(picMasque[7], fraSort);
  allowStacking(picMasque[7], fraEtat);
  allowStacking(picMasque[10], fraSearch);
  allowStacking(picMasque[10], fraRef);
  allowStacking(picMasque[11], fraPeriode);
  // Being brought to the front last puts these strips above the frames drawn over the same place.
  for (int i : {2, 7, 9, 10, 11}) {
    picMasque[i].setBorderStyle(0);  // they hold their controls, they show nothing of their own
    picMasque[i].ZOrder(0);
  }
}

// The handlers of the window's controls.
void FrmPay::lieEvenements() {
  optGrid.Click = [this](int i) { optGrid_Click(i); };
  optP.Click = [this](int i) { optP_Click(i); };
  optEtat.Click = [this](int i) { optEtat_Click(i); };
  // The first argument tells optCouleur_MouseDown which set of buttons was clicked, as both number
  // their states from 0.
  optP.MouseDown = [this](int i, int b, int, double, double) { optCouleur_MouseDown(false, i, b); };
  optEtat.MouseDown = [this](int i, int b, int, double, double) {
    optCouleur_MouseDown(true, i, b);
  };
  dtDates.Change = [this] { dtDates_Change(); };
  // Both dates share one handler, which reads the two boxes afresh through FiltreGrille.
  dtDateFin.Change = [this] { dtDates_Change(); };
  chkDebutTout.Click = [this] { chkDebutTout_Click(); };
  chkFinTout.Click = [this] { chkFinTout_Click(); };
  chkMoisDefaut.Click = [this] { chkMoisDefaut_Click(); };
  cmbMois.Click = [this] { cmbMois_Click(); };
  cmbClients.Click = [this] { cmbFiltre_Click(); };
  cmbVendeurs.Click = [this] { cmbFiltre_Click(); };
  // The three reference lists need no index: FiltreGrille reads them all each time, together with
  // the clients and sellers.
  cmbRef.Click = [this](int) { cmbFiltre_Click(); };
  cmdListClients.Click = [this] { cmdListClients_Click(); };
  txtSearchClient.Change = [this] { txtSearchClient_Change(); };
  lstResultClient.DblClick = [this] { lstResultClient_DblClick(); };
  lstClients.DblClick = [this] { lstClients_DblClick(); };
  cmdOkClient.Click = [this] { cmdOkClient_Click(); };
  lblUndoClient.Click = [this] { fraListClients.setVisible(false); };
  gridFact.MouseUp = [this](int b, int, double, double) { gridFact_MouseUp(b); };
  gridFact.RowColChange = [this] { gridFact_RowColChange(); };
  gridFact.Click = [this] { gridFact_Click(); };
  gridFact.DblClick = [this] { gridFact_DblClick(); };
  // Box 10 arrives here too and is turned away by the range test of the handler.
  chkCols.Click = [this](int i) { chkCols_Click(i); };
  cmbTot.Click = [this] { cmbTot_Click(); };
  cmdSaveCols.Click = [this] { cmdSaveCols_Click(); };
  cmdColsDefaut.Click = [this] { cmdColsDefaut_Click(); };
  cmdColSup.Click = [this] { cmdColSup_Click(); };
  // A click on the frame's bare area folds it, as do its title and its button.
  Frame2.Click = [this] { cmdColSup_Click(); };
  LblColsSup.Click = [this] { cmdColSup_Click(); };
  // The index is not needed, because Totaux looks at OptTTC_HT[1] itself.
  OptTTC_HT.Click = [this](int) { Totaux(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdExport.Click = [this] { cmdExport_Click(); };
  optSearch.Click = [this](int i) { optSearch_Click(i); };
  cmdSearch.Click = [this] { cmdSearch_Click(); };
  cmdOpen.Click = [this](int i) { cmdOpen_Click(i); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmbNFacture.Click = [this] { cmbNFacture_Click(); };
  lstDetail.Click = [this] { lstDetail_Click(); };
  cmdNew.Click = [this] { cmdNew_Click(); };
  cmdModify.Click = [this] { cmdModify_Click(); };
  cmdKill.Click = [this] { cmdKill_Click(); };
  cmdDeleteFact.Click = [this] { cmdDeleteFact_Click(); };
  cmdMultiPay.Click = [this] { cmdMultiPay_Click(); };
  cmdModifyComment.Click = [this] { cmdModifyComment_Click(); };
  cmdSaveComment.Click = [this] { cmdSaveComment_Click(); };
  cmdUndoComment.Click = [this] { cmdUndoComment_Click(); };
}

// ---- Opening ------------------------------------------------------------------------------------

void FrmPay::Form_Load() {
  // OuvreJournal sets the global just before showing the window. The copy is taken first because
  // the captions, the layout and the loading below all depend on the mode.
  bRecherche = Module1::bRecherche;
  for (const Couleur& c : kCouleurs) this->*c.membre = litNombre("ColP", QString::fromLatin1(c.cle), c.defaut);
  optEtat[0].setBackColor(CouleurO);
  optP[0].setBackColor(CouleurO);
  optEtat[1].setBackColor(CouleurX);
  optP[1].setBackColor(CouleurX);
  optEtat[2].setBackColor(CouleurV);
  optP[2].setBackColor(CouleurV);
  optEtat[3].setBackColor(CouleurC);
  optEtat[4].setBackColor(CouleurD);
  // Runs after bRecherche is set, which decides the title of column 7, and before bOccupe is
  // raised below, because it lowers that flag when it ends.
  TraduitFeuille();
  // The hook must be released before the grid goes: Form_QueryUnload does so, with the destructor
  // as a second chance.
  modHook::HookGrid(*this, gridFact);
  fraListClients.setTop(1320);
  const int annee = rg::today().year();
  // The limited journal covers last year and this one: in 2024 the caption reads 2023 - 2024.
  // GrillePaiements applies the same lower year.
  if (Module1::bJournalLimite && !bRecherche) {
    fraPeriode.setCaption(QStringLiteral("Périodes (limitées %1 - %2)").arg(annee - 1).arg(annee));
    fraPeriode.setForeColor(0xFF);
    fraPeriode.setToolTipText(
        QStringLiteral("Pour activer l'historique entier, allez dans Paramètres / Options générales"));
  }
  // -1 means no default period; a saved 0 is treated the same way.
  int mois = litNombre("ColPay", QStringLiteral("MoisEnCours"), -1);
  if (mois == 0) mois = -1;

  // Held up while the controls receive their first values, so that their events return without
  // filtering a journal that is not loaded yet.
  bOccupe = true;
  if (bRecherche) {
    // The neutral choice has a different number in each mode: 5 is "Tout" among optEtat, 3 is
    // "Toutes" among optP.
    EtatChoisi = 5;
    optEtat[5].setValue(true);
    picMasque[7].setVisible(false);
    picMasque[2].setTop(7440);
    picMasque[9].setLeft(11500);
    // Search mode has no partly paid state, so the paid button moves up into its place and "Tout"
    // widens over the whole last line.
    optEtat[1].setVisible(false);
    optEtat[2].setTop(optEtat[1].top());
    optEtat[2].setLeft(optEtat[1].left());
    optEtat[5].setLeft(40);
    optEtat[5].setWidth(2860);
  } else {
    EtatChoisi = 3;
    optP[3].setValue(true);
    // The modes table is loaded before the two lists below are filled from TabModesP.
    modCSV::LoadCSV(Module1::FichierModesP, 7);
    cmbModeP.Clear();
    cmbModepM.Clear();
    // A row without a name (as an earlier version wrote in a new table) is no mode.
    for (int i = 1; i <= Module1::NbModesP && i < Module1::TabModesP.size(); ++i) {
      if (Module1::TabModesP.at(i).isEmpty()) continue;
      // Because empty rows are skipped, an entry's index is not its table row: with row 2 empty,
      // row 3 becomes entry 1. Both lists receive the same entries in the same order.
      cmbModeP.AddItem(Module1::TabModesP.at(i));
      cmbModepM.AddItem(Module1::TabModesP.at(i));
    }
    // The column chooser starts folded, at the height cmdColSup_Click takes as closed.
    Frame2.setHeight(300);
  }
  // The widest period, from 1 January of the first year to 31 December of the last; the "Tout"
  // boxes put these dates in the date controls.
  DateMin = QDate(MinYear(), 1, 1);
  DateMax = QDate(MaxYear(), 12, 31);
  const QDate auj = rg::today();
  if (bRecherche) {
    dtDates.setValue(QDate(auj.year(), 1, 1));
    // A date 31 days ahead is always in a later month, so the day before the first of that month
    // is never earlier than today: 10 March leads to 10 April, and the period ends on 31 March.
    const QDate d = auj.addDays(31);
    dtDateFin.setValue(QDate(d.year(), d.month(), 1).addDays(-1));
  } else if (mois < 0) {
    // Without default months the period is the current year up to today.
    dtDates.setValue(QDate(auj.year(), 1, 1));
    dtDateFin.setValue(auj);
  } else {
    chkMoisDefaut.setValue(ui::vbChecked);
    chkMoisDefaut_Click();
    // A saved number that is not among 1, 3, 6 and 12 selects nothing, and the dates are then not
    // set here.
    const int k = cmbMois.findItem(QString::number(mois));
    cmbMois.setListIndex(k);
    if (k >= 0) {
      dtDateFin.setValue(auj);
      dtDates.setValue(auj.addMonths(-mois));
    }
  }
  // Still under bOccupe: the boxes take the memorised state without starting a filtering.
  LitChoixColonnes();
  // Must be lowered before the filtering below, which returns at once while the flag is up.
  bOccupe = false;
  // Search mode starts with the current year alone; FiltreGrille loads other years when the dates
  // are changed.
  if (bRecherche)
    ChargeJournal(auj.year(), auj.year());
  else
    ChargeJournal(0, 0);
  // Without this the first filtering in search mode would load the journal a second time.
  bDatesModifiees = false;
  FiltreGrille();

  // Search mode reuses the window of the payments: what serves booking, totals and columns is
  // hidden, and the grid moves up into the room left by the sort bar.
  if (bRecherche) {
    setCaption(QStringLiteral("Recherche étendue"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &fraSort, &Frame2, &Frame3, &fraSelect, &lblDetail, &lstDetail, &cmdDeleteFact,
             &cmdNew, &cmdMultiPay, &cmdModify, &cmdKill, &Label1, &chkMoisDefaut})
      c->setVisible(false);
    fraEtat.setVisible(true);
    picMasque[9].setVisible(true);
    gridFact.setTop(1420);
    fraComment.setCaption(QStringLiteral("Commentaire"));
    picMasque[2].setLeft(11445);
    Move(left(), top(), 13480, 9500);
    // Placed after the window has its new size, since it is measured from the bottom: 9500 - 2300
    // = 7200. Form_Resize keeps the same distance.
    fraComment.Move(2000, height() - 2300);
  }
}

void FrmPay::TraduitFeuille() {
  setCaption(modFiles::TexteControle(QStringLiteral("frmPay"), QStringLiteral("Form")));
  for (int i = 0; i < 3; ++i)
    optP[i].setCaption(modFiles::TexteControle(QStringLiteral("frmPay"), QStringLiteral("optP(%1)").arg(i)));
  // Raised while the titles are written, then set to false, not to its former value, so a caller
  // that needs the flag must raise it again afterwards.
  bOccupe = true;
  gridFact.setVisible(false);
  const char* titres[] = {"",          "Date",      "n° de Facture", "Client",     "Vendeur",
                          "Montant HT", "Montant TTC", "Encaissé",   "Echéance",   "TVA 1",
                          "TVA 2",     "TVA 3",     "Autre taxe",    "Prix achat"};
  // Starts at 1, so the empty first title only keeps the array aligned with the column numbers.
  for (int c = 1; c <= 13; ++c) {
    gridFact.setTextMatrix(0, c, QString::fromUtf8(titres[c]));
  }
  // Replaces the "Encaissé" title written by the loop above, so it has to come after it.
  if (bRecherche) gridFact.setTextMatrix(0, 7, QStringLiteral("Montant"));
  gridFact.setTextMatrix(0, kColCoche, QStringLiteral("Acquitter"));
  for (int i = 0; i < 3; ++i) {
    // The open document names its references; without one they read "Réf. 1" to "Réf. 3".
    // Reference i is grid column 15 + i, box 7 + i and label i, the same pairing as in kColonne.
    const QString t = document::Ouvert() ? document::Ouvert()->LegendeReference(i) : QStringLiteral("Réf. %1").arg(i + 1);
    gridFact.setTextMatrix(0, 15 + i, t);
    chkCols[7 + i].setCaption(t);
    lblRef[i].setCaption(t);
    lblRef[i].setToolTipText(t);
  }
  bOccupe = false;
  gridFact.setVisible(true);
}

// The background is read again at each activation, so a colour changed meanwhile shows when the
// window comes back to the front.
void FrmPay::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  lblTotalCA.setBackColor(Module1::CouleurFond);
  lblTotPaye.setBackColor(Module1::CouleurFond);
}

void FrmPay::Form_Resize() {
  // A minimised window has no useful size, and the subtractions below could turn negative.
  if (windowState() == ui::vbMinimized) return;
  gridFact.setWidth(width() - 360);
  // Only search mode stretches the grid in height; in payments mode the controls under it have
  // fixed places.
  if (bRecherche) {
    gridFact.setHeight(height() - 3800);
    fraComment.setTop(height() - 2300);
  }
}

// ---- Closing ------------------------------------------------------------------------------------

// A payment typed in the panel or a comment being changed, not recorded yet, when the user leaves
// by Escape, the close box or Alt+F4, or the program closes: the one question of the window's ways
// out names what is waiting; Oui records it, Non drops it, Annuler goes back to the window.
void FrmPay::LieSorties() {
  // A payment is waiting when its panel is open and the amount is not blank; the other fields
  // alone do not count.
  const auto paiement = [this] { return fraModif.visible() && !txtMontant.text().trimmed().isEmpty(); };
  // The enabled Save button shows that the comment is being edited; if the text equals
  // commentaire() again, there is nothing to record.
  const auto note = [this] { return cmdSaveComment.enabled() && txtComment.text() != commentaire(); };
  ui::Form::WaysOut sorties;
  // The two tests are captured by value because these functions are called long after the local
  // variables are gone.
  sorties.changed = [paiement, note] { return paiement() || note(); };
  sorties.question = [paiement, note] {
    if (paiement() && note())
      return QStringLiteral("Le paiement saisi et le commentaire modifié ne sont pas enregistrés.\r\n"
                            "Les enregistrer ?");
    return (paiement() ? QStringLiteral("Le paiement saisi") : QStringLiteral("Le commentaire modifié")) +
           QStringLiteral(" n'est pas enregistré.\r\nL'enregistrer ?");
  };
  // Returning false means that something was not recorded. The payment goes first, and if it fails
  // the comment is not tried; a payment already recorded is no longer waiting on the next attempt,
  // as its panel is closed.
  sorties.save = [this, paiement, note] {
    if (paiement()) {
      cmdRec.click();
      if (fraModif.visible()) return false;  // refused or not written: the panel stays
    }
    if (note()) {
      cmdSaveComment_Click();
      // A button still enabled after the call is taken as a comment that was not written.
      if (cmdSaveComment.enabled()) return false;
    }
    return true;
  };
  setWaysOut(std::move(sorties));
}

// Cancel is left untouched: the question about unsaved entries belongs to the ways out set in
// LieSorties, and this step only releases the hook and writes the settings.
void FrmPay::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)Cancel;
  (void)UnloadMode;
  modHook::UnhookGrid();
  const QString param = Module1::FichierParam(Module1::DataPath);
  // The default months are saved in payments mode only, where Form_Load uses them; -1 records that
  // the box is not ticked.
  if (!bRecherche) {
    modFiles::EcritIni(QStringLiteral("ColPay"), QStringLiteral("MoisEnCours"),
                       chkMoisDefaut.value() == ui::vbChecked ? cmbMois.text() : QStringLiteral("-1"),
                       param);
  }
  for (const Couleur& c : kCouleurs)
    modFiles::EcritIni(QStringLiteral("ColP"), QString::fromLatin1(c.cle),
                       QString::number(this->*c.membre), param);
  // The search layout's widths are its own: only payments mode remembers them.
  if (!bRecherche) EcritLargeurs();
  // Concerns the open document only if payments were changed here; there may be none, hence the
  // test on o.
  if (document::DocumentOuvert* o = document::Ouvert(); bPaiementsModifies && o) o->Montant(0);
}

// ---- Payments grid -------------------------------------------------------------------------------

void FrmPay::GrillePaiements(const QDate& Debut, const QDate& Fin) {
  // The rows come from the journal table, not from gridFact, so the state and reference filters
  // have no effect here: period, client and seller decide.
  journal::ChargeComplet();
  const int anneeMin = rg::today().year() - 1;
  gridPeriodes.setRedraw(false);
  // Drops the rows of the previous filling and keeps the title row.
  gridPeriodes.setRows(1);
  const char* titres[] = {"Date paiement", "N° de Facture", "Client", "Paiement", "Mode paiement", "Vendeur"};
  const int largeurs[] = {1700, 1700, 2500, 1700, 1700, 1700};
  const int align[] = {ui::flexAlignCenterCenter, ui::flexAlignCenterCenter, ui::flexAlignLeftCenter,
                       ui::flexAlignGeneral,      ui::flexAlignLeftCenter,   ui::flexAlignGeneral};
  for (int c = 0; c < 6; ++c) {
    gridPeriodes.setTextMatrix(0, c, QString::fromUtf8(titres[c]));
    gridPeriodes.setColWidth(c, largeurs[c]);
    gridPeriodes.setColAlignment(c, align[c]);
  }
  const QString client = cmbClients.listIndex() > 0 ? cmbClients.text() : QString();
  const QString vendeur = cmbVendeurs.listIndex() > 0 ? cmbVendeurs.text() : QString();
  const QStringList& t = Module1::TabJournal;
  for (int j = 1; j <= Module1::NbJournal && j < t.size(); ++j) {
    const QString& r = t.at(j);
    // In the limited journal, rows are tested against last year as the lowest year.
    if (Module1::bJournalLimite && !journal::DansAnnees(r, anneeMin)) continue;
    // A row without a readable date cannot be placed in the period and is left out.
    const auto d = rg::toDate(Module1::ChampJournal(1, r));
    if (!d) continue;
    const double montant = journal::Nombre(Module1::ChampJournal(11, r)).value_or(0);
    // Both ends of the period are included. An unreadable amount was turned into 0 above, so it is
    // dropped along with the rows that carry no payment.
    if (*d < Debut || *d > Fin || montant == 0) continue;
    // Rows count from 0, so the old row count is the index of the row about to be added.
    const int n = gridPeriodes.rows();
    gridPeriodes.setRows(n + 1);
    gridPeriodes.setTextMatrix(n, 0, rg::dateToText(*d));
    gridPeriodes.setTextMatrix(n, 1, Module1::ChampJournal(2, r));
    gridPeriodes.setTextMatrix(n, 2, Module1::ChampJournal(3, r));
    gridPeriodes.setTextMatrix(n, 3, rg::format(montant, Module1::FormatMontant));
    gridPeriodes.setTextMatrix(n, 4, Module1::ChampJournal(5, r));
    gridPeriodes.setTextMatrix(n, 5, Module1::ChampJournal(4, r));
    gridPeriodes.setRowHeight(n, -1);
    // Rows of another client or seller are added but hidden at height 0, the convention that
    // TotalCol, printing and export rely on. An empty name means no filter.
    if ((!client.isEmpty() && client != gridPeriodes.textMatrix(n, 2)) ||
        (!vendeur.isEmpty() && vendeur != gridPeriodes.textMatrix(n, 5)))
      gridPeriodes.setRowHeight(n, 0);
  }
  gridPeriodes.setRedraw(true);
  // Takes the left edge and width of the invoices grid but starts higher and reaches lower, over
  // the place of the controls that optGrid_Click hides.
  gridPeriodes.Move(gridFact.left(), 1400, gridFact.width(), 8000);
  gridFact.setVisible(false);
  gridPeriodes.setVisible(true);
  gridPeriodes.ZOrder(0);
}

// ---- The main window's way in ----------------------------------------------------------------------

void OuvreJournal(bool Recherche) {
  // The setting closes the payments only; the search stays available.
  if (!Recherche && Module1::bNoCaisse) {
    ui::MsgBox(QStringLiteral("Fonction désactivée"), ui::vbInformation);
    return;
  }
  // Set before Show because Form_Load reads it. The window is modal, so the line after Show runs
  // once it has closed and puts the global back to payments mode.
  Module1::bRecherche = Recherche;
  frmPay->Show(ui::vbModal);
  Module1::bRecherche = false;
}
