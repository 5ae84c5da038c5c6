// The client panel of the main window: the grid of the client table with its references, the
// search, the sort by a column, the choice of a client copied into the document's header, the
// client's details, the new-client command and the client menu.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QStringList>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles_textes.h"
#include "document/clients_filtre.h"
#include "document/fiches.h"
#include "lists/frmNewClient.h"
#include "print/modPrintCode.h"
#include "editor/frmMain.h"
#include "editor/frmMain_dialogues.h"
#include "editor/tri_clients.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace {

// Column of the grid that holds the client's row in Module1::TabClients.
constexpr int kColRang = 10;

// The client row (from 1) that a grid row stands for, or 0.
int RangClient(const ui::FlexGrid& Grille, int Ligne) {
  if (Ligne < 1 || Ligne >= Grille.rows()) return 0;
  bool ok = false;
  const int k = Grille.textMatrix(Ligne, kColRang).toInt(&ok);
  return ok && k >= 1 && k <= Module1::NbClients && k < Module1::TabClients.size() ? k : 0;
}

// The first row of the reference table of client number Numero (reloaded from its file), or "".
QString ReferencesClient(const QString& Numero) {
  modCSV::LoadCSV(Module1::FichierReferences, 9);
  for (int j = 1; j <= Module1::NbReferences && j < Module1::TabReferences.size(); ++j)
    if (Module1::ChampRef(1, Module1::TabReferences.at(j)) == Numero)
      return Module1::TabReferences.at(j);
  return QString();
}

// The client list for the table printer: grid columns 1 to the last (the last, the client's
// position, becomes the table's style column, not printed), widths in millimetres (twips / 55,
// halves to even), left-aligned; row 1 the titles, then the rows the search shows, in grid order,
// then one empty row (the table's totals row). Landscape when the widths exceed 178 mm.
modPrintCode::TableauGrille TableauDeListe(const ui::FlexGrid& Grille) {
  std::vector<int> lignes;
  for (int r = 0; r < Grille.rows(); ++r)
    if (Grille.rowHeight(r) != 0) lignes.push_back(r);
  const int colonnes = Grille.cols() - 1;
  modPrintCode::TableauGrille t;
  t.ColumnCount = colonnes;
  t.Data = modPrint::TextArray(colonnes, static_cast<int>(lignes.size()) + 1);
  t.Layout = modPrint::Array2D<int>(colonnes, 2);
  int somme = 0;
  for (int j = 1; j <= colonnes; ++j) {
    t.Layout(j, 1) = static_cast<int>(std::nearbyint(Grille.colWidth(j) / 55.0));
    t.Layout(j, 2) = 0;
    somme += t.Layout(j, 1);
    for (size_t k = 0; k < lignes.size(); ++k)
      t.Data(j, static_cast<int>(k) + 1) = Grille.textMatrix(lignes[k], j);
  }
  t.Landscape = somme > 178;
  return t;
}

}  // namespace

void FrmMain::designClients() {
  using namespace ui::dessin;
  cmd_Client.setName(QStringLiteral("cmd_Client"));
  // The "X" that closes the panel: a copy of the comment panel's.
  lblUndoFra.Load(2);
  const ui::Place places[] = {
      // The client list panel
      {&fraListClients, "fraListClients", "Clients", 600, 2520, 16200, 4215, Cache},
      {&lblSearch, nullptr, "Chercher (n°, Nom ou Complément)", 120, 330, 2700, 255},
      {&txtSearchClient, "txtSearchClient", nullptr, 2820, 270, 2775, 315},
      {&cmd_Client[0], nullptr, "Sélectionner", 8400, 240, 1215, 375, 0, nullptr,
       "ou double-clic sur une ligne"},
      {&cmd_Client[1], nullptr, "Détails", 9720, 240, 1215, 375, 0, nullptr,
       "Détail et modification client"},
      {&cmd_Client[2], nullptr, "Nouveau", 11040, 240, 1215, 375, 0, nullptr,
       "Ajouter un nouveau client"},
      {&cmd_Client[3], nullptr, "Chercher", 5700, 240, 1215, 375, 0, nullptr, ""},
      {&cmdPintListCliens, "cmdPintListCliens", "Imprimer", 12360, 240, 1215, 375},
      {&lblUndoFra[2], nullptr, "X", 15900, 0, 255, 255, 0, &fraListClients},
      {&grdClients, "grdClients", nullptr, 120, 720, 15960, 3375},
      // The salesperson list, in the left panel
      {&cmbVendeurs, "cmbVendeurs", nullptr, 120, 600, 2415, 315, Liste},
  };
  ui::Dessine(places);
  lblUndoFra[2].setVisible(true);
  // The panel opens over the page, the left panel and the command bar (not over the right panel:
  // it ends before it, mnuSelectClient_Click).
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &fraGauche, &fraMenus})
    allowStacking(fraListClients, *c);
  grdClients.setCols(11);
  grdClients.setRows(1);
  grdClients.setFixedRows(1);
  grdClients.setFixedCols(0);
  cmbVendeurs.setSorted(true);

  const ui::PlaceMenu menus[] = {
      {&mnuClient, "mnuClient", "Client", Cache},
      {&mnuSelectClient, "mnuSelectClient", "Liste"},
      {&mnuNewClient, "mnuNewClient", "Créer nouveau"},
      {&mnuUndo4, "mnuUndo4", "Annuler"},
  };
  ui::Dessine(menus);

  cmd_Client.Click = [this](int Index) { cmd_Client_Click(Index); };
  // Return in the search box searches, as "Chercher" does.
  txtSearchClient.KeyDown = [this](int& KeyCode, int Shift) {
    if (KeyCode != ui::vbKeyReturn || Shift != 0) return;
    KeyCode = 0;
    cmd_Client_Click(3);
  };
  cmdPintListCliens.Click = [this] { cmdPintListCliens_Click(); };
  grdClients.DblClick = [this] { grdClients_DblClick(); };
  grdClients.MouseUp = [this](int Button, int Shift, double X, double Y) {
    grdClients_MouseUp(Button, Shift, X, Y);
  };
  mnuSelectClient.Click = [this] { mnuSelectClient_Click(); };
  mnuNewClient.Click = [this] { mnuNewClient_Click(); };
  mnuUndo4.Click = [this] { mnuUndo4_Click(); };
  // A click on a line of the block reaches the block's frame too.
  fraClient.Click = [this] { AfficheMenuClient(); };
}

// ---- The grid -------------------------------------------------------------------------------

void FrmMain::RefreshListeClients() {
  const int n = std::max(0, std::min<int>(Module1::NbClients,
                                          static_cast<int>(Module1::TabClients.size()) - 1));
  grdClients.setRedraw(false);
  grdClients.setRows(n + 1);
  const QString titres[9] = {QStringLiteral("No"),      QStringLiteral("Nom"),
                             QStringLiteral("Complément"), QStringLiteral("Adresse"),
                             QStringLiteral("Ville"),   lblRefTitre[0].caption(),
                             lblRefTitre[1].caption(),  lblRefTitre[2].caption(),
                             QStringLiteral("Téléphone")};
  for (int c = 0; c < 9; ++c) grdClients.setTextMatrix(0, c, titres[c]);
  grdClients.setTextMatrix(0, 9, QString());
  grdClients.setTextMatrix(0, kColRang, QString());
  for (int c = 0; c <= 8; ++c) grdClients.setColWidth(c, 1800);
  grdClients.setColWidth(0, 600);
  grdClients.setColWidth(9, 0);

  modCSV::LoadCSV(Module1::FichierReferences, 9);
  // Row i shows client i of the tables as they are now (the copies share their rows): its texts
  // are made when the list shows or reads them, not for every client at each rebuild.
  grdClients.setRowSource(
      1, [clients = Module1::TabClients, refs = Module1::TabReferences,
          references = clients::PremieresReferences(Module1::TabReferences,
                                                    Module1::NbReferences)](int i, int c) {
        const QString& fiche = clients.at(i);
        switch (c) {
          case 0: case 1: case 2: case 3: case 4: return pick::Champ(c + 1, fiche).toString();
          case 8: return pick::Champ(8, fiche).toString();
          case 5: case 6: case 7: {
            const auto ref = references.constFind(pick::Champ(1, fiche).toString());
            return ref == references.constEnd() ? QString()
                                                : pick::Champ(c - 3, refs.at(*ref)).toString();
          }
          case kColRang: return QString::number(i);
          default: return QString();
        }
      });
  // A rebuild shows every row.
  for (int i = 1; i <= n; ++i) grdClients.setRowHeight(i, -1);
  grdClients.setRedraw(true);
}

void FrmMain::FiltreClients() {
  const clients::Filtre filtre(txtSearchClient.text());
  const int visible = grdClients.rowHeight(0);
  grdClients.setRedraw(false);
  QString ligne;
  for (int r = 1; r < grdClients.rows(); ++r) {
    ligne = grdClients.textMatrix(r, 0) + QLatin1Char(' ') + grdClients.textMatrix(r, 1) +
            QLatin1Char(' ') + grdClients.textMatrix(r, 2);
    grdClients.setRowHeight(r, filtre.correspond(ligne) ? visible : 0);
  }
  grdClients.setRedraw(true);
}

void FrmMain::TriClients(int Col) {
  if (Col < 0 || Col >= grdClients.cols()) return;
  grdClients.setVisible(false);
  grdClients.setCol(Col);
  grdClients.setColSel(Col);
  grdClients.setRow(0);
  grdClients.setRowSel(0);
  const int ordre = Col == tri_->ColTri && tri_->OrdreTri == ui::flexSortGenericAscending
                        ? ui::flexSortGenericDescending
                        : ui::flexSortGenericAscending;
  grdClients.setSort(ordre);
  tri_->OrdreTri = ordre;
  tri_->ColTri = Col;
  grdClients.setVisible(true);
}

// ---- Choosing a client ------------------------------------------------------------------------

void FrmMain::ChoisitClient() {
  const int r = grdClients.row();
  const int k = RangClient(grdClients, r);
  if (k == 0) return;
  const QString fiche = Module1::TabClients.at(k);
  const QString nom = grdClients.textMatrix(r, 1);
  const QString complement = grdClients.textMatrix(r, 2);
  // A complement that is the client's title goes first, the name second; the name stays the
  // client key either way.
  const fiches::DebutBloc debut =
      fiches::DebutBlocClient(nom, complement, Module1::ChampClient(10, fiche));
  lblClient[0].setCaption(debut.ligne0);
  lblClient[1].setCaption(debut.ligne1);
  lblClient[0].setTag(nom);
  lblClient[1].setTag(debut.titre);
  lblClient[2].setCaption(grdClients.textMatrix(r, 3));
  lblClient[3].setCaption(grdClients.textMatrix(r, 4));
  const QString numero = grdClients.textMatrix(r, 0);
  txtRef[3].setText(numero);
  lblClient[4].setCaption(Module1::ChampClient(6, fiche));
  lblClient[5].setCaption(Module1::ChampClient(9, fiche));
  const QString refs = ReferencesClient(numero);
  if (!refs.isEmpty())
    for (int n = 0; n < 3; ++n) txtRef[n].setText(Module1::ChampRef(n + 2, refs));
  MasqueListeClients();
  Module1::bModifie = true;
}

void FrmMain::DetailClient() {
  const int k = RangClient(grdClients, grdClients.row());
  if (k == 0) return;
  FrmNewClient::OuvreDetail(DocumentPourClient(*this), k);
}

void FrmMain::NouveauClient() {
  const int avant = Module1::NbClients;
  mnuNewClient_Click();
  mnuSelectClient_Click();
  if (Module1::NbClients > avant && grdClients.rows() > 1) grdClients.setRow(grdClients.rows() - 1);
}

// ---- Printing the list ---------------------------------------------------------------------------

void FrmMain::ImprimeListeClients() {
  const modPrintCode::TableauGrille t = TableauDeListe(grdClients);
  modPrintCode::ImprimeTableau(QStringLiteral("Liste des clients"), t.Data, t.Layout, 1, 0,
                               t.ColumnCount, t.Landscape, 1);
}

void FrmMain::MasqueListeClients() { fraListClients.setVisible(false); }

void FrmMain::AfficheMenuClient() { PopupMenu(mnuClient); }

// ---- Event handlers ---------------------------------------------------------------------------

void FrmMain::cmd_Client_Click(int Index) {
  switch (Index) {
    case 0: ChoisitClient(); break;
    case 1: DetailClient(); break;
    case 2: NouveauClient(); break;
    case 3: FiltreClients(); break;
    default: break;
  }
}

void FrmMain::cmdPintListCliens_Click() { ImprimeListeClients(); }

void FrmMain::grdClients_DblClick() { ChoisitClient(); }

void FrmMain::grdClients_MouseUp(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  if (grdClients.mouseRow() == 0) TriClients(grdClients.mouseCol());
}

void FrmMain::mnuSelectClient_Click() {
  if (Module1::NbClients == 0)
    core::MsgBox(modFiles::TexteMessage(20), core::vbInformation | core::vbOKOnly,
                 core::NomProgramme);
  txtSearchClient.setText(QString());
  // The panel ends before the right command panel, which stays in sight and in reach beside it.
  if (fraDroite.visible()) {
    const int largeur = std::clamp(fraDroite.left() - 60 - fraListClients.left(), 2000, 16200);
    fraListClients.setWidth(largeur);
    grdClients.setWidth(largeur - 240);
    lblUndoFra[2].setLeft(largeur - 300);
  }
  fraListClients.setVisible(true);
  fraListClients.ZOrder(0);
}

void FrmMain::mnuNewClient_Click() {
  Module1::bRecharger = false;
  FrmNewClient::OuvreAjout(DocumentPourClient(*this));
}

void FrmMain::mnuUndo4_Click() { MasqueListeClients(); }
