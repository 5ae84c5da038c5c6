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
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

namespace {

// A Param.ini number, or Defaut when the value does not read as a number.
int litNombre(const char* Section, const QString& Cle, int Defaut) {
  const auto v = rg::toDouble(modFiles::LitIni(QString::fromLatin1(Section), Cle,
                                               Module1::FichierParam(Module1::DataPath), {}));
  return v ? static_cast<int>(*v) : Defaut;
}

struct Couleur {
  const char* cle;
  int FrmPay::*membre;
  int defaut;
};
constexpr Couleur kCouleurs[] = {{"V", &FrmPay::CouleurV, 0x80FF80},
                                 {"X", &FrmPay::CouleurX, 0x80C0FF},
                                 {"O", &FrmPay::CouleurO, 0xFF},
                                 {"C", &FrmPay::CouleurC, 0xFFC0FF},
                                 {"D", &FrmPay::CouleurD, 0xFF8080}};

void place(ui::Control& c, const QString& Texte, int l, int t, int w, int h) {
  c.Move(l, t, w, h);
  if (auto* b = dynamic_cast<ui::CommandButton*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::CaptionedButton*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::Label*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::Frame*>(&c)) b->setCaption(Texte);
}

}  // namespace

FrmPay::FrmPay() : ui::Form(QStringLiteral("frmPay")) {
  design();
  designBooking();
}

void FrmPay::design() {
  setBorderStyle(ui::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpOwner);
  ui::Font f = font();
  f.name = QStringLiteral("MS Sans Serif");
  f.size = 8.25;
  f.bold = true;
  setFont(f);
  Move(0, 0, 15480, 9690);

  picMasque[7].Move(200, 60, 2860, 255);
  place(optGrid[0], QStringLiteral("Factures"), 0, 0, 1300, 255);
  place(optGrid[1], QStringLiteral("Paiements"), 1400, 0, 1400, 255);
  optGrid[0].setValue(true);
  place(fraSort, QString(), 120, 40, 3015, 1330);
  place(fraEtat, QStringLiteral("Sélection"), 120, 40, 3015, 1330);
  fraEtat.setVisible(false);
  const char* p[] = {"En attente", "Paiement partiel", "Payées", "Toutes"};
  for (int i = 0; i < 4; ++i)
    place(optP[i], QString::fromUtf8(p[i]), 80 + (i % 2) * 1460, 360 + (i / 2) * 420, 1400, 315);
  const char* e[] = {"Impayées", "Paiement partiel", "payées", "Factures en cours", "Devis", "Tout"};
  for (int i = 0; i < 6; ++i)
    place(optEtat[i], QString::fromUtf8(e[i]), 80 + (i % 2) * 1460, 240 + (i / 2) * 345, 1400, 300);
  for (int i = 0; i < 5; ++i) {
    if (i < 3) optP[i].setToolTipText(QStringLiteral("Clic droit pour modifier cette couleur"));
    optEtat[i].setToolTipText(QStringLiteral("Clic droit pour modifier cette couleur"));
  }
  optP[3].setBackColor(0xE0E0E0);
  optEtat[5].setBackColor(0xE0E0E0);

  place(fraClients, QStringLiteral("Intervenants"), 3170, 40, 2800, 1330);
  place(lblClients, QStringLiteral("Clients"), 120, 240, 1200, 240);
  place(cmbClients, {}, 120, 480, 2160, 315);
  cmbClients.setStyle(ui::vbComboDropdownList);
  place(cmdListClients, QStringLiteral("..."), 2340, 480, 360, 315);
  place(lblVendeurs, QStringLiteral("Vendeurs"), 120, 810, 1200, 240);
  place(cmbVendeurs, {}, 120, 1000, 2580, 315);
  cmbVendeurs.setStyle(ui::vbComboDropdownList);

  place(fraPeriode, QStringLiteral("Période"), 6000, 40, 2800, 1330);
  place(lblDe, QStringLiteral("de :"), 80, 300, 400, 240);
  place(dtDates, {}, 480, 240, 1500, 315);
  place(chkDebutTout, QStringLiteral("Tout"), 2040, 270, 700, 255);
  place(lblA, QStringLiteral("à :"), 80, 660, 400, 240);
  place(dtDateFin, {}, 480, 600, 1500, 315);
  place(chkFinTout, QStringLiteral("Tout"), 2040, 630, 700, 255);
  picMasque[11].Move(6080, 1000, 2640, 330);
  place(chkMoisDefaut, QStringLiteral("Par défaut"), 0, 30, 1100, 255);
  place(cmbMois, {}, 1120, 0, 600, 315);
  cmbMois.setStyle(ui::vbComboDropdownList);
  for (const char* m : {"1", "3", "6", "12"}) cmbMois.AddItem(QString::fromLatin1(m));
  place(lblMois, QStringLiteral("derniers mois"), 1760, 30, 880, 255);
  cmbMois.setVisible(false);
  lblMois.setVisible(false);

  picMasque[10].Move(8880, 60, 2460, 255);
  place(optSearch[0], QStringLiteral("Contenu"), 0, 0, 1200, 255);
  place(optSearch[1], QStringLiteral("Références"), 1240, 0, 1200, 255);
  for (int i = 0; i < 2; ++i) {
    optSearch[i].setBackColor(0);
    optSearch[i].setForeColor(0xFFFFFF);
  }
  optSearch[0].setValue(true);
  place(fraSearch, {}, 8840, 40, 2535, 1330);
  place(lblSearch, QStringLiteral("Recherche dans le contenu"), 120, 360, 2300, 240);
  place(txtSearch, {}, 120, 620, 2300, 315);
  place(cmdSearch, QStringLiteral("Chercher"), 1200, 960, 1220, 315);
  place(fraRef, {}, 8835, 40, 2535, 1330);
  fraRef.setVisible(false);
  for (int i = 0; i < 3; ++i) {
    place(lblRef[i], QStringLiteral("Réf. %1").arg(i + 1), 60, 330 + i * 330, 800, 255);
    place(cmbRef[i], {}, 880, 300 + i * 330, 1600, 315);
    cmbRef[i].setStyle(ui::vbComboDropdownList);
  }

  place(fraSelect, QStringLiteral("Sélection"), 11400, 40, 3975, 1330);
  place(OptTTC_HT[0], QStringLiteral("Facturé / Payé"), 120, 240, 1500, 255);
  place(OptTTC_HT[1], QStringLiteral("HT / TVA"), 1700, 240, 1100, 255);
  OptTTC_HT[0].setValue(true);
  place(Label6, QStringLiteral("Facturé TTC"), 120, 600, 1100, 255);
  place(lblTotalCA, {}, 1240, 560, 1400, 315);
  place(Label10, QStringLiteral("Payé"), 120, 950, 1100, 255);
  place(lblTotPaye, {}, 1240, 910, 1400, 315);
  for (ui::Label* l : {&lblTotalCA, &lblTotPaye}) {
    l->setAlignment(ui::vbRightJustify);
    l->setBorderStyle(1);
  }
  picMasque[2].Move(14040, 500, 1215, 765);
  place(cmdPrint, QStringLiteral("Imprimer"), 0, 0, 1215, 360);
  place(cmdExport, QStringLiteral("Exporter"), 0, 400, 1215, 360);
  cmdExport.setToolTipText(QStringLiteral("Enregistrer en fichier CSV"));
  picMasque[9].Move(12405, 60, 1455, 1335);
  picMasque[9].setVisible(false);
  place(cmdOpen[0], QStringLiteral("Ouvrir"), 0, 0, 1455, 400);
  place(cmdOpen[1], QStringLiteral("Dupliquer"), 0, 460, 1455, 400);
  place(cmdOk, QStringLiteral("Annuler"), 0, 920, 1455, 400);

  place(Frame3, {}, 120, 1390, 15180, 540);
  place(lblTri[0], QStringLiteral("Cliquez sur un en-tête de colonne pour trier"), 3500, 80, 4000, 220);
  place(lblTri[1], QStringLiteral("Clic gauche = tri croissant  /  clic droit = tri décroissant"),
        3500, 300, 4600, 220);
  place(lblTri[2], QStringLiteral("Largeurs et affichage des colonnes :"), 8400, 180, 2800, 240);
  place(cmdSaveCols, QStringLiteral("Mémoriser"), 11200, 120, 1100, 315);
  place(cmdColsDefaut, QStringLiteral("Défaut"), 12360, 120, 900, 315);
  place(lblMem, QStringLiteral("Applicable aussi en ouverture"), 13320, 120, 1800, 400);
  lblTri[3].setVisible(false);

  place(Frame2, QStringLiteral("Colonnes supplémentaires"), 240, 1540, 3160, 3600);
  place(LblColsSup, QStringLiteral("Colonnes supplémentaires"), 360, 0, 2300, 255);
  place(cmdColSup, QStringLiteral("v"), 2760, 0, 300, 255);
  const char* cols[] = {"Vendeurs", "Echéance", "TVA1", "TVA2", "TVA3", "Autre taxe",
                        "Prix d'achat", "Ref1", "Ref2", "Ref3", "Totaux"};
  for (int i = 0; i < 11; ++i)
    place(chkCols[i], QString::fromUtf8(cols[i]), 120, 320 + i * 290, 1500, 255);
  chkCols[10].setValue(ui::vbChecked);
  chkCols[10].setEnabled(false);
  place(cmbTot, {}, 1620, 320 + 10 * 290 - 30, 1440, 315);
  cmbTot.setStyle(ui::vbComboDropdownList);
  for (const char* t : {"Totaux HT", "Totaux TTC", "HT & TTC"}) cmbTot.AddItem(QString::fromUtf8(t));

  gridFact.Move(120, 1920, 15255, 5415);
  gridFact.setCols(kColonnesFact + 1);
  gridFact.setFixedCols(0);
  gridFact.setRows(2);
  gridFact.setColWidth(kColCoche, 0);
  gridPeriodes.setCols(6);
  gridPeriodes.setFixedCols(0);
  gridPeriodes.setRows(2);
  gridPeriodes.setVisible(false);

  place(fraListClients, QStringLiteral("Clients"), 3420, 2280, 4200, 4200);
  fraListClients.setVisible(false);
  place(lblSearchClient, QStringLiteral("Chercher un client"), 120, 260, 1800, 240);
  place(txtSearchClient, {}, 120, 500, 3600, 315);
  place(lblUndoClient, QStringLiteral("X"), 3900, 120, 240, 240);
  place(lstClients, {}, 120, 880, 3960, 2700);
  place(lstResultClient, {}, 120, 880, 3960, 2700);
  lstResultClient.setVisible(false);
  place(cmdOkClient, QStringLiteral("Sélectionner"), 2400, 3680, 1680, 360);

  place(lblDetail, QStringLiteral("Détail"), 120, 7440, 5400, 255);
  place(lstDetail, {}, 120, 7725, 5400, 1320);
  ui::Font courier = lstDetail.font();
  courier.name = QStringLiteral("Courier");
  courier.size = 9.75;
  courier.bold = false;
  lstDetail.setFont(courier);
  place(cmdDeleteFact, QStringLiteral("Supprimer les écritures de paiements de cette facture"), 120,
        9120, 5000, 330);
  cmdDeleteFact.setEnabled(false);
  place(cmdNew, QStringLiteral("Nouveau paiement"), 5760, 7440, 2300, 360);
  place(cmdModify, QStringLiteral("Modifier un paiement"), 5760, 7845, 2300, 360);
  place(cmdKill, QStringLiteral("Supprimer un paiement"), 5760, 8235, 2300, 360);
  cmdModify.setEnabled(false);
  cmdKill.setEnabled(false);
  place(cmdMultiPay, QStringLiteral("Paiements multiples"), 8160, 7440, 2300, 360);
  place(Label1,
        QStringLiteral("Les paiements sont automatiquement enregistrés, utilisez les boutons "
                       "ci-dessus uniquement si des corrections sont nécessaires."),
        5280, 9045, 6000, 420);
  Label1.setWordWrap(true);
  cmbNFacture.setVisible(false);

  place(fraComment, QStringLiteral("Commentaire de la facture"), 11400, 7440, 3975, 1575);
  place(txtComment, {}, 120, 240, 2640, 1215);
  txtComment.setMultiLine(true);
  txtComment.setEnabled(false);
  place(cmdModifyComment, QStringLiteral("Modifier"), 2820, 240, 1035, 330);
  place(cmdSaveComment, QStringLiteral("Enregistrer"), 2820, 660, 1035, 330);
  place(cmdUndoComment, QStringLiteral("Annuler"), 2820, 1080, 1035, 330);
  cmdSaveComment.setEnabled(false);
  cmdUndoComment.setEnabled(false);

  // ---- Events ----
  optGrid.Click = [this](int i) { optGrid_Click(i); };
  optP.Click = [this](int i) { optP_Click(i); };
  optEtat.Click = [this](int i) { optEtat_Click(i); };
  optP.MouseDown = [this](int i, int b, int, double, double) { optCouleur_MouseDown(false, i, b); };
  optEtat.MouseDown = [this](int i, int b, int, double, double) {
    optCouleur_MouseDown(true, i, b);
  };
  dtDates.Change = [this] { dtDates_Change(); };
  dtDateFin.Change = [this] { dtDates_Change(); };
  chkDebutTout.Click = [this] { chkDebutTout_Click(); };
  chkFinTout.Click = [this] { chkFinTout_Click(); };
  chkMoisDefaut.Click = [this] { chkMoisDefaut_Click(); };
  cmbMois.Click = [this] { cmbMois_Click(); };
  cmbClients.Click = [this] { cmbFiltre_Click(); };
  cmbVendeurs.Click = [this] { cmbFiltre_Click(); };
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
  chkCols.Click = [this](int i) { chkCols_Click(i); };
  cmbTot.Click = [this] { cmbTot_Click(); };
  cmdSaveCols.Click = [this] { cmdSaveCols_Click(); };
  cmdColsDefaut.Click = [this] { cmdColsDefaut_Click(); };
  cmdColSup.Click = [this] { cmdColSup_Click(); };
  Frame2.Click = [this] { cmdColSup_Click(); };
  LblColsSup.Click = [this] { cmdColSup_Click(); };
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
  TraduitFeuille();
  fraListClients.setTop(1320);
  const int annee = rg::today().year();
  if (Module1::bJournalLimite && !bRecherche) {
    fraPeriode.setCaption(QStringLiteral("Périodes (limitées %1 - %2)").arg(annee - 1).arg(annee));
    fraPeriode.setForeColor(0xFF);
    fraPeriode.setToolTipText(
        QStringLiteral("Pour activer l'historique entier, allez dans Paramètres / Options générales"));
  }
  int mois = litNombre("ColPay", QStringLiteral("MoisEnCours"), -1);
  if (mois == 0) mois = -1;

  bOccupe = true;
  if (bRecherche) {
    EtatChoisi = 5;
    optEtat[5].setValue(true);
    picMasque[7].setVisible(false);
    picMasque[2].setTop(7440);
    picMasque[9].setLeft(11500);
    optEtat[1].setVisible(false);
    optEtat[2].setTop(optEtat[1].top());
    optEtat[2].setLeft(optEtat[1].left());
    optEtat[5].setLeft(40);
    optEtat[5].setWidth(2860);
  } else {
    EtatChoisi = 3;
    optP[3].setValue(true);
    modCSV::LoadCSV(Module1::FichierModesP, 7);
    cmbModeP.Clear();
    cmbModepM.Clear();
    for (int i = 1; i <= Module1::NbModesP && i < Module1::TabModesP.size(); ++i) {
      cmbModeP.AddItem(Module1::TabModesP.at(i));
      cmbModepM.AddItem(Module1::TabModesP.at(i));
    }
    Frame2.setHeight(300);
  }
  DateMin = QDate(MinYear(), 1, 1);
  DateMax = QDate(MaxYear(), 12, 31);
  const QDate auj = rg::today();
  if (bRecherche) {
    dtDates.setValue(QDate(auj.year(), 1, 1));
    const QDate d = auj.addDays(31);
    dtDateFin.setValue(QDate(d.year(), d.month(), 1).addDays(-1));
  } else if (mois < 0) {
    dtDates.setValue(QDate(auj.year(), 1, 1));
    dtDateFin.setValue(auj);
  } else {
    chkMoisDefaut.setValue(ui::vbChecked);
    chkMoisDefaut_Click();
    const int k = cmbMois.findItem(QString::number(mois));
    cmbMois.setListIndex(k);
    if (k >= 0) {
      dtDateFin.setValue(auj);
      dtDates.setValue(auj.addMonths(-mois));
    }
  }
  LitChoixColonnes();
  bOccupe = false;
  if (bRecherche)
    ChargeJournal(auj.year(), auj.year());
  else
    ChargeJournal(0, 0);
  bDatesModifiees = false;
  FiltreGrille();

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
    fraComment.Move(2000, height() - 2300);
  }
}

void FrmPay::TraduitFeuille() {
  setCaption(modFiles::TexteControle(QStringLiteral("frmPay"), QStringLiteral("Form")));
  for (int i = 0; i < 3; ++i)
    optP[i].setCaption(modFiles::TexteControle(QStringLiteral("frmPay"), QStringLiteral("optP(%1)").arg(i)));
  bOccupe = true;
  gridFact.setVisible(false);
  const char* titres[] = {"",          "Date",      "n° de Facture", "Client",     "Vendeur",
                          "Montant HT", "Montant TTC", "Encaissé",   "Echéance",   "TVA 1",
                          "TVA 2",     "TVA 3",     "Autre taxe",    "Prix achat"};
  for (int c = 1; c <= 13; ++c) {
    gridFact.setTextMatrix(0, c, QString::fromUtf8(titres[c]));
  }
  if (bRecherche) gridFact.setTextMatrix(0, 7, QStringLiteral("Montant"));
  gridFact.setTextMatrix(0, kColCoche, QStringLiteral("Acquitter"));
  for (int i = 0; i < 3; ++i) {
    const QString t = document::Ouvert() ? document::Ouvert()->LegendeReference(i) : QStringLiteral("Réf. %1").arg(i + 1);
    gridFact.setTextMatrix(0, 15 + i, t);
    chkCols[7 + i].setCaption(t);
    lblRef[i].setCaption(t);
    lblRef[i].setToolTipText(t);
  }
  bOccupe = false;
  gridFact.setVisible(true);
}

void FrmPay::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  lblTotalCA.setBackColor(Module1::CouleurFond);
  lblTotPaye.setBackColor(Module1::CouleurFond);
}

void FrmPay::Form_Resize() {
  if (windowState() == ui::vbMinimized) return;
  gridFact.setWidth(width() - 360);
  if (bRecherche) {
    gridFact.setHeight(height() - 3800);
    fraComment.setTop(height() - 2300);
  }
}

// ---- Closing ------------------------------------------------------------------------------------

void FrmPay::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)Cancel;
  (void)UnloadMode;
  const QString param = Module1::FichierParam(Module1::DataPath);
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
  if (document::DocumentOuvert* o = document::Ouvert(); bPaiementsModifies && o) o->Montant(0);
}

// ---- Payments grid -------------------------------------------------------------------------------

void FrmPay::GrillePaiements(const QDate& Debut, const QDate& Fin) {
  journal::ChargeComplet();
  const int anneeMin = rg::today().year() - 1;
  gridPeriodes.setRedraw(false);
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
    if (Module1::bJournalLimite && !journal::DansAnnees(r, anneeMin)) continue;
    const auto d = rg::toDate(Module1::ChampJournal(1, r));
    if (!d) continue;
    const double montant = journal::Nombre(Module1::ChampJournal(11, r)).value_or(0);
    if (*d < Debut || *d > Fin || montant == 0) continue;
    const int n = gridPeriodes.rows();
    gridPeriodes.setRows(n + 1);
    gridPeriodes.setTextMatrix(n, 0, rg::dateToText(*d));
    gridPeriodes.setTextMatrix(n, 1, Module1::ChampJournal(2, r));
    gridPeriodes.setTextMatrix(n, 2, Module1::ChampJournal(3, r));
    gridPeriodes.setTextMatrix(n, 3, rg::format(montant, Module1::FormatMontant));
    gridPeriodes.setTextMatrix(n, 4, Module1::ChampJournal(5, r));
    gridPeriodes.setTextMatrix(n, 5, Module1::ChampJournal(4, r));
    gridPeriodes.setRowHeight(n, -1);
    if ((!client.isEmpty() && client != gridPeriodes.textMatrix(n, 2)) ||
        (!vendeur.isEmpty() && vendeur != gridPeriodes.textMatrix(n, 5)))
      gridPeriodes.setRowHeight(n, 0);
  }
  gridPeriodes.setRedraw(true);
  gridPeriodes.Move(gridFact.left(), 1400, gridFact.width(), 8200);
  gridFact.setVisible(false);
  gridPeriodes.setVisible(true);
  gridPeriodes.ZOrder(0);
}

// ---- The main window's way in ----------------------------------------------------------------------

void OuvreJournal(bool Recherche) {
  if (!Recherche && Module1::bNoCaisse) {
    ui::MsgBox(QStringLiteral("Fonction désactivée"), ui::vbInformation);
    return;
  }
  Module1::bRecherche = Recherche;
  frmPay->Show(ui::vbModal);
  Module1::bRecherche = false;
}
