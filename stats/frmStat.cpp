// The statistics window: design, opening (records, lists, defaults), the selection shown in the
// result grid and the totals, the filters, the two pickers and the sorting by a column title.
#include "stats/frmStat.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "document/vur.h"
#include "lists/liste_recherche.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/tri_grille.h"
#include "ui/units.h"

namespace rg = platform::regional;
namespace st = statistiques;

namespace {

// The axes' number format as at a fresh start (platform/remise.h).
const bool kRemiseFormat = platform::remise::Enregistre(platform::remise::Rang::Base, [] { FrmStat::FormatAxes.clear(); });

constexpr int kGris = 0xE0E0E0;
constexpr double kTailleTotaux = 9.75;
// Stands between number and name in each entry of lstArticles. DescrArticle and
// lstArticles_DblClick split the entries at its first occurrence, so what Listes writes and what
// they read must stay the same text.
const QString kTiret = QStringLiteral("  -  ");

// Moves any control, then sets the caption of those classes that have one; text boxes and lists
// match none of the casts, and their Texte is passed empty.
void place(ui::Control& c, const QString& Texte, int l, int t, int w, int h) {
  c.Move(l, t, w, h);
  if (auto* b = dynamic_cast<ui::CommandButton*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::CaptionedButton*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::Label*>(&c)) b->setCaption(Texte);
  if (auto* b = dynamic_cast<ui::Frame*>(&c)) b->setCaption(Texte);
}

// The entry of the list whose text is exactly Texte, from position Depart on; -1 when none.
int Exacte(const ui::ComboBox& Liste, const QString& Texte, int Depart) {
  for (int i = Depart; i < Liste.listCount(); ++i)
    if (Liste.list(i) == Texte) return i;
  return -1;
}

// Chooses Texte in the filter list (entry i + 1 of the filter list is entry i of the picker's
// list) and closes the picker; the filter stays when the list has no such entry.
void Choisit(ui::ComboBox& Filtre, int i, const QString& Texte, ui::Frame& Picker) {
  // Entry 0 of the filter is "Tous", hence the shift by one: entry 4 of the picker is tried at
  // entry 5 of the filter. Only if the text there differs is the list searched, from 1 on, so that
  // "Tous" is never taken for a client or an article of that name.
  const int k = Filtre.list(i + 1) == Texte ? i + 1 : Exacte(Filtre, Texte, 1);
  if (k > 0) Filtre.setListIndex(k);
  Picker.setVisible(false);
}

// A total too long for its box is written smaller, down to 6 points, rather than cut.
void Ajuste(ui::Label& Total) {
  ui::Font f = Total.font();
  // Each call starts again from the full size, so a short total after a long one is not left
  // small.
  f.size = kTailleTotaux;
  const int place = ui::toPixels(Total.width()) - 6;  // the border and a margin
  // The size goes 9.75, 9, 8.25, 7.5, 6.75, 6 and stops there, even if the text is still wider
  // than the box.
  while (f.size > 6 && QFontMetrics(ui::toQFont(f)).horizontalAdvance(Total.caption()) > place)
    f.size -= 0.75;
  Total.setFont(f);
}

}  // namespace

FrmStat::FrmStat() : ui::Form(QStringLiteral("frmStat")) {
  // The design comes before the handlers are attached: the ticks and texts it sets cannot start a
  // selection or a drawing on a window that is half built.
  design();
  cmbGroup.Click = [this] { cmbGroup_Click(); };
  for (ui::ComboBox* c : {&cmbClients, &cmbVendeurs, &cmbArticles})
    c->Click = [this] { cmbFiltre_Click(); };
  // The date pickers call Selection directly; code that sets a date itself must hold bInit, or
  // each date set runs a selection of its own.
  dtMin.Change = [this] { Selection(); };
  dtMax.Change = [this] { Selection(); };
  chkDebutTout.Click = [this] { chkDebutTout_Click(); };
  chkFinTout.Click = [this] { chkFinTout_Click(); };
  // The index of the box is not needed: DessineGraph reads the state of both.
  chkGraph.Click = [this](int) { DessineGraph(); };
  cmdListClients.Click = [this] { cmdListClients_Click(); };
  txtSearchClient.Change = [this] { txtSearchClient_Change(); };
  lstClients.DblClick = [this] { lstClients_DblClick(); };
  lstResultClient.DblClick = [this] { lstResultClient_DblClick(); };
  cmdOkClient.Click = [this] { cmdOkClient_Click(); };
  // Only hides the picker: the filter keeps its entry, and the search text stays for the next
  // time.
  lblUndoClient.Click = [this] { fraListClients.setVisible(false); };
  cmdListArticles.Click = [this] { cmdListArticles_Click(); };
  txtSearchArticle.Change = [this] { txtSearchArticle_Change(); };
  lstArticles.DblClick = [this] { lstArticles_DblClick(); };
  lstResultArticle.DblClick = [this] { lstResultArticle_DblClick(); };
  cmdOkArticle.Click = [this] { cmdOkArticle_Click(); };
  lblUndoArticle.Click = [this] { fraListArticles.setVisible(false); };
  flexResult.MouseUp = [this](int b, int, double, double) { flexResult_MouseUp(b); };
  cmdExport.Click = [this] { cmdExport_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
}

void FrmStat::design() {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Statistiques de ventes"));
  setBorderStyle(ui::vbFixedSingle);
  setMaxButton(false);
  setBackColor(0xFFFFFF);
  setStartUpPosition(ui::vbStartUpOwner);
  // The size must be set before the table below, which computes the chart and the totals from
  // scaleWidth() and scaleHeight(). With a client height of 9900, the chart gets 8460 instead of
  // 8895 and the totals frame 420 instead of 975.
  Move(615, 765, 13575, 10380);

  // The order of cmbGroup's entries carries meaning: the index goes to st::Selection as the
  // grouping, and cmbGroup_Click takes those below 3 as chronological. A new entry must respect
  // both.
  const ui::Place places[] = {
      // The period frame.
      {&fraPeriode, nullptr, "Période", 20, 0, 2800, 1330},
      {&lblDe, nullptr, "de :", 120, 390, 360, 255},
      {&dtMin, nullptr, nullptr, 480, 360, 1575, 300},
      {&chkDebutTout, nullptr, "Tout", 2060, 375, 680, 255},
      {&lblA, nullptr, "à :", 120, 855, 360, 255},
      {&dtMax, nullptr, nullptr, 480, 825, 1575, 300},
      {&chkFinTout, nullptr, "Tout", 2060, 840, 680, 255},
      // The grouping frame: the grouping, the invoices' state and the chart's series.
      {&fraGroupe, nullptr, "Regroupement", 2840, 0, 2925, 1330},
      {&cmbGroup, nullptr, nullptr, 120, 315, 2655, 315, 0, nullptr, nullptr,
       "Chronologique par Mois\nChronologique par Trimestre\nChronologique par Année\n"
       "Totaux par Client\nTotaux par Vendeur\nTotaux par Article"},
      {&lblEtat, nullptr, "Factures", 120, 750, 1000, 255},
      {&cmbEtat, nullptr, nullptr, 1200, 720, 1575, 315, Inactif},
      {&chkGraph[1], nullptr, "Montant (HT)", 120, 1080, 1335, 195, Coche},
      {&chkGraph[0], nullptr, "Nbre d'articles", 1440, 1080, 1425, 195},
      // The clients and sellers frame.
      {&fraClients, nullptr, "Intervenants", 5780, 0, 2925, 1330},
      {&lblClients, nullptr, "Clients", 120, 350, 660, 255},
      {&cmdListClients, nullptr, "...", 795, 320, 255, 300},
      {&cmbClients, nullptr, nullptr, 1080, 320, 1695, 315},
      {&lblVendeurs, nullptr, "Vendeurs", 120, 870, 900, 255},
      {&cmbVendeurs, nullptr, nullptr, 1080, 840, 1695, 315},
      // The articles frame.
      {&fraArticles, nullptr, "Articles", 8700, 0, 2925, 1330},
      {&lblArticles, nullptr, "n° article", 120, 465, 900, 255},
      {&cmdListArticles, nullptr, "...", 1035, 420, 480, 300},
      {&cmbArticles, nullptr, nullptr, 1920, 435, 855, 315},
      {&lblDescr, nullptr, nullptr, 120, 920, 2655, 285, Bord},
      // The commands.
      {&fraCommandes, nullptr, nullptr, 11640, 0, 1845, 1335, SansBord},
      {&cmdPrint, nullptr, "Imprimer", 360, 300, 1215, 300},
      {&cmdExport, nullptr, "Exporter", 360, 720, 1215, 300, 0, nullptr,
       "Enregistrer les données en fichier CSV"},
      // The result grid, the chart and the totals; the commands, the chart and the totals end
      // inside the window's client area.
      {&flexResult, nullptr, nullptr, 0, 1320, 4095, 8175},
      {&Graph, nullptr, nullptr, 4080, 1440, scaleWidth() - 4080, std::min(8895, scaleHeight() - 1440)},
      {&fraTotaux, nullptr, nullptr, 0, 9480, 3975, std::min(975, scaleHeight() - 9480), SansBord},
      // The amount's total gets the most room: twelve years of sales run to hundreds of
      // millions.
      {&lblTot[0], nullptr, "Totaux", 120, 120, 840, 300, Gras},
      {&lblTot[1], nullptr, nullptr, 990, 120, 1300, 300, Gras | Droite | Bord},
      {&lblTot[2], nullptr, nullptr, 2320, 120, 1635, 300, Gras | Droite | Bord},
  };
  ui::Dessine(places);

  // The lists take no typed text; the frames and what stands in them are grey.
  for (ui::ComboBox* c : {&cmbGroup, &cmbEtat, &cmbClients, &cmbVendeurs, &cmbArticles})
    c->setStyle(ui::vbComboDropdownList);
  for (ui::Frame* f : {&fraPeriode, &fraGroupe, &fraClients, &fraArticles, &fraCommandes})
    f->setBackColor(kGris);
  // The labels and boxes get the grey one by one, besides their frames. The list names its type
  // because pointers to different control classes give a braced list no common type.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &lblDe, &chkDebutTout, &lblA, &chkFinTout, &lblEtat, &chkGraph[0], &chkGraph[1],
           &lblClients, &lblVendeurs, &lblArticles})
    c->setBackColor(kGris);
  // Three columns are shown; the fourth has no title, gets width 0 in Form_Load and is not filled
  // by Selection. Row 0 holds the titles, so a grid of n results has n + 1 rows.
  flexResult.setCols(4);
  flexResult.setRows(1);
  flexResult.setFixedRows(1);
  flexResult.setFixedCols(0);
  Graph.setSeriesNames(QStringLiteral("Quantité"), QStringLiteral("Montant"));
  for (ui::Label& l : lblTot) {
    l.setFontSize(kTailleTotaux);
    l.setVisible(true);
  }

  designPicker(fraListClients, lblSearchClient, txtSearchClient, lstClients, lstResultClient,
               lblUndoClient, cmdOkClient, QStringLiteral("Chercher un client"), 5780);
  designPicker(fraListArticles, lblSearchArticle, txtSearchArticle, lstArticles, lstResultArticle,
               lblUndoArticle, cmdOkArticle, QStringLiteral("Chercher un article"), 8880);
  fraListClients.setCaption(QStringLiteral("Clients"));
  fraListArticles.setCaption(QStringLiteral("Articles"));
}

// Lays out either picker from the same measures; only the controls, the title and the left edge
// differ. The picker stays hidden until its "..." button shows it.
void FrmStat::designPicker(ui::Frame& Fra, ui::Label& Titre, ui::TextBox& Search,
                           ui::ListBox& Liste, ui::ListBox& Resultat, ui::Label& Undo,
                           ui::CommandButton& Ok, const QString& Legende, int Left) {
  place(Fra, {}, Left, 1200, 3615, 4335);
  Fra.setBackColor(kGris);
  Fra.setVisible(false);
  place(Titre, Legende, 60, 310, 1740, 255);
  Titre.setFontUnderline(true);
  Titre.setBackColor(kGris);
  place(Search, {}, 1845, 280, 1695, 330);
  place(Liste, {}, 60, 705, 3480, 2985);
  // Exactly over the full list: one of the two is meant to be seen at a time, and the OK button
  // goes by which one it is.
  place(Resultat, {}, 60, 705, 3480, 2985);
  Resultat.setVisible(false);
  // In the top right corner: 3285 + 330 is the frame's width of 3615.
  place(Undo, QStringLiteral("X"), 3285, 0, 330, 225);
  Undo.setForeColor(0xFFFFFF);
  Undo.setBackColor(0x0000C0);
  Undo.setFontBold(true);
  Undo.setAlignment(ui::vbCenter);
  place(Ok, QStringLiteral("Sélectionner"), 60, 3860, 3495, 375);
  Fra.ZOrder(0);
}

// ---- Opening ---------------------------------------------------------------------------------

void FrmStat::Form_Load() {
  cmbEtat.AddItem(QStringLiteral("Payées"));
  cmbEtat.setListIndex(0);
  const char* titres[] = {"Période", "Nb d'articles", "Montant", ""};
  for (int c = 0; c < 4; ++c) {
    flexResult.setTextMatrix(0, c, QString::fromUtf8(titres[c]));
    flexResult.setColWidth(c, c < 3 ? 1300 : 0);
  }
  // Filling the lists and setting the dates can raise Click and Change; until bInit is cleared,
  // Selection returns at once instead of running on filters that are partly set.
  bInit = true;
  // LoadStat must come first: Listes takes the distinct values from Stat, and the tooltips below
  // take the years from it.
  LoadStat();
  Listes();
  // "Tout" reaches as far as the invoices read: its boxes name those years, and put the first and
  // the last day of them into the date pickers.
  const QString annees = QStringLiteral("Toutes les factures payées lues : de %1 à %2")
                             .arg(Stat.annees.premiere)
                             .arg(Stat.annees.derniere);
  chkDebutTout.setToolTipText(annees);
  chkFinTout.setToolTipText(annees);
  for (ui::ComboBox* c : {&cmbClients, &cmbVendeurs, &cmbArticles}) c->setListIndex(0);
  // The period runs from 1 January of last year to 31 December of this one: opened in May 2024, it
  // shows 2023 and 2024 in full.
  const int annee = rg::today().year();
  dtMin.setValue(QDate(annee - 1, 1, 1));
  dtMax.setValue(QDate(annee, 12, 31));
  bInit = false;
  // Comes after bInit is cleared, since choosing the grouping is what runs the first selection,
  // through cmbGroup_Click.
  cmbGroup.setListIndex(0);
}

// The colour is read at each activation, so a change of Module1::CouleurFond shows the next time
// the window becomes active.
void FrmStat::Form_Activate() { fraTotaux.setBackColor(Module1::CouleurFond); }

void FrmStat::LoadStat() {
  ui::Screen::setMousePointer(ui::vbHourglass);
  const int code = montants::CodeDecimales(
      modFiles::LitIni(QStringLiteral("Monnaie"), QStringLiteral("NbDec"),
                       Module1::FichierParam(Module1::DataPath), {}));
  Stat = st::LoadStat(rg::today(), code);
  // The pointer is restored before the messages, so that no hourglass stands over a box that waits
  // for an answer.
  ui::Screen::setMousePointer(ui::vbDefault);
  // Each file that could not be read, and each document cut at the line limit, is named once;
  // the statistics of the others are shown.
  const auto noms = [](const QStringList& l) {
    // Names at most ten documents, to keep the message on the screen: 13 give ten lines and "et 3
    // autres".
    QString t;
    const int montres = std::min<int>(static_cast<int>(l.size()), 10);
    for (int i = 0; i < montres; ++i) t += QStringLiteral("\r\n") + l[i];
    if (l.size() > montres) t += QStringLiteral("\r\net %1 autres").arg(l.size() - montres);
    return t;
  };
  if (!Stat.illisibles.isEmpty())
    ui::MsgBox((Stat.illisibles.size() == 1
                    ? QStringLiteral("Ce document n'a pas pu être lu ; il n'est pas compté dans les statistiques :")
                    : QStringLiteral("Ces documents n'ont pas pu être lus ; ils ne sont pas comptés dans les statistiques :")) +
                   noms(Stat.illisibles),
               ui::vbExclamation);
  // The limit is put in before the names are joined on, so a "%1" in a file name is not taken for
  // a place to fill. One arg() fills both places of the text.
  if (!Stat.coupes.isEmpty())
    ui::MsgBox((Stat.coupes.size() == 1
                    ? QStringLiteral("Ce document a plus de %1 lignes ; seules ses %1 premières lignes sont comptées dans les statistiques :")
                    : QStringLiteral("Ces documents ont plus de %1 lignes ; seules leurs %1 premières lignes sont comptées dans les statistiques :"))
                       .arg(vur::LignesMax) +
                   noms(Stat.coupes),
               ui::vbExclamation);
}

// Fills filters and pickers in one pass over the same values, so that entry i of a picker is entry
// i + 1 of its filter. Choisit and the article description in Selection count on this shift;
// sorting or skipping entries in one list alone would break it.
void FrmStat::Listes() {
  cmbClients.Clear();
  cmbClients.AddItem(QStringLiteral("Tous"));
  lstClients.Clear();
  cmbVendeurs.Clear();
  cmbVendeurs.AddItem(QStringLiteral("Tous"));
  cmbArticles.Clear();
  cmbArticles.AddItem(QStringLiteral("Tous"));
  lstArticles.Clear();
  // Kept in the window, since each selection hands these values to st::Selection again.
  Valeurs = st::ListesStat(Stat);
  for (const QString& c : Valeurs.clients) {
    cmbClients.AddItem(c);
    lstClients.AddItem(c);
  }
  for (const QString& v : Valeurs.vendeurs) cmbVendeurs.AddItem(v);
  for (const QString& a : Valeurs.articles) {
    cmbArticles.AddItem(a);
    lstArticles.AddItem(a + kTiret + st::NomArticle(a, Module1::TabArticles, Module1::NbArticles));
  }
}

// Position counts in lstArticles, from 0. For "A12  -  Vis" the separator is found at 3 and is 5
// long, so the text from 8 on, "Vis", is returned; an entry without separator gives an empty text.
QString FrmStat::DescrArticle(int Position) const {
  const QString e = lstArticles.list(Position);
  const qsizetype p = e.indexOf(kTiret);
  return p < 0 ? QString() : e.mid(p + kTiret.size());
}

// ---- Selection -------------------------------------------------------------------------------

void FrmStat::Selection() {
  // Every change of filter, period or grouping ends here. While bInit is set the call does
  // nothing, and whoever set it must call Selection afterwards for the change to show.
  if (bInit) return;
  st::Filtres f;
  f.groupe = cmbGroup.listIndex();
  // No grouping is chosen yet: there is nothing to compute.
  if (f.groupe < 0) return;
  f.dMin = dtMin.value();
  f.dMax = dtMax.value();
  // Index 0 is "Tous": the filter's field then keeps its default, and the word "Tous" is never
  // passed on as a name.
  if (cmbClients.listIndex() > 0) f.client = cmbClients.text();
  if (cmbVendeurs.listIndex() > 0) f.vendeur = cmbVendeurs.text();
  if (cmbArticles.listIndex() > 0) {
    f.article = cmbArticles.text();
    lblDescr.setCaption(DescrArticle(cmbArticles.listIndex() - 1));
  } else {
    lblDescr.setCaption({});
  }
  Dernier = st::Selection(Stat, Valeurs, f);
  // The bounds are kept for the two "Tout" boxes, which put them into the date pickers.
  DebutPeriode = Dernier.DebutPeriode;
  FinPeriode = Dernier.FinPeriode;

  flexResult.setRedraw(false);
  // Cut back to the title row first, so that the rows added next are new ones and not those of the
  // last selection.
  flexResult.setRows(1);
  flexResult.setRows(static_cast<int>(Dernier.flexResult.size()) + 1);
  flexResult.setTextMatrix(0, 0, Dernier.titre);
  flexResult.setTextMatrix(0, 1, QStringLiteral("Nb d'articles"));
  flexResult.setTextMatrix(0, 2, QStringLiteral("Montant"));
  // The amounts are shown as their total under the grid is.
  const rg::NumberFormat montant(Module1::FormatMontant);
  for (int r = 0; r < static_cast<int>(Dernier.flexResult.size()); ++r)
    for (int c = 0; c < 3; ++c) {
      QString t = Dernier.flexResult[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // A text that does not read as a number is shown as it came.
      if (c == 2)
        if (const std::optional<double> v = rg::toDouble(t)) t = montant(*v);
      flexResult.setTextMatrix(r + 1, c, t);
    }
  flexResult.setRedraw(true);
  // New rows are shown from the top, title row first, wherever the last ones were scrolled to.
  flexResult.setTopRow(0);
  // Totals and chart come after the rows are filled, because both are worked out from the texts in
  // the grid and not from Dernier.
  for (int c = 1; c <= 2; ++c) {
    lblTot[c].setCaption(TotalCol(c));
    Ajuste(lblTot[c]);
  }
  DessineGraph();
}

// Starts at row 1 to leave out the title; a grid without results hands on an empty list.
QString FrmStat::TotalCol(int Col) {
  QStringList cellules;
  for (int r = 1; r < flexResult.rows(); ++r) cellules << flexResult.textMatrix(r, Col);
  // The articles' column counts articles: no amount format there.
  return Col == 1 ? st::TotalArticles(cellules) : st::TotalCol(cellules, Module1::FormatMontant);
}

// ---- Grouping, filters, period ---------------------------------------------------------------

void FrmStat::cmbGroup_Click() {
  // Resetting the three filters could run a selection each; the flag holds them back for the
  // single one at the end. The flag is cleared there whatever it was before, so this must not be
  // called from code that still needs it set.
  bInit = true;
  const bool chrono = cmbGroup.listIndex() < 3;
  for (ui::ComboBox* c : {&cmbClients, &cmbVendeurs, &cmbArticles}) {
    // The totals by client, seller or article take no filter. Going back to a chronological
    // grouping enables the lists again, but they stay on "Tous": the former choices are not
    // restored.
    if (!chrono) c->setListIndex(0);
    c->setEnabled(chrono);
  }
  cmdListArticles.setEnabled(chrono);
  cmdListClients.setEnabled(chrono);
  if (!chrono) lblDescr.setCaption({});
  bInit = false;
  Selection();
}

void FrmStat::cmbFiltre_Click() {
  if (!bInit) Selection();
}

void FrmStat::chkDebutTout_Click() {
  // Ticking replaces the date by the start kept from the last selection, with bInit set so that
  // the date's Change does not add a second selection. Unticking leaves the date as it is.
  if (chkDebutTout.value() == ui::vbChecked) {
    bInit = true;
    dtMin.setValue(DebutPeriode);
    bInit = false;
  }
  Selection();
}

void FrmStat::chkFinTout_Click() {
  if (chkFinTout.value() == ui::vbChecked) {
    bInit = true;
    // The end bound, set under the same guard as the start in chkDebutTout_Click.
    dtMax.setValue(FinPeriode);
    bInit = false;
  }
  Selection();
}

// ---- Pickers ---------------------------------------------------------------------------------

void FrmStat::cmdListClients_Click() {
  fraListClients.setVisible(true);
  // Both pickers can be open together and they overlap: the clients' one reaches from 5780 to
  // 9395, the articles' one begins at 8880. The one just asked for comes to the front.
  fraListClients.ZOrder(0);
  txtSearchClient.SetFocus();
}

void FrmStat::txtSearchClient_Change() {
  listes::ChercheDansListe(txtSearchClient.text(), lstClients, lstResultClient);
}

void FrmStat::lstClients_DblClick() {
  const int i = lstClients.listIndex();
  // With no entry selected the index is -1: the picker stays open and the filter unchanged.
  if (i >= 0) Choisit(cmbClients, i, lstClients.list(i), fraListClients);
}

void FrmStat::lstResultClient_DblClick() {
  // A choice among the search results goes back through the full list, because the position that
  // Choisit expects counts there and not in the shortened list.
  if (listes::ChoisitResultat(lstResultClient, lstClients)) lstClients_DblClick();
}

void FrmStat::cmdOkClient_Click() {
  if (lstResultClient.visible())
    lstResultClient_DblClick();
  else
    lstClients_DblClick();
}

void FrmStat::cmdListArticles_Click() {
  fraListArticles.setVisible(true);
  fraListArticles.ZOrder(0);
  txtSearchArticle.SetFocus();
}

void FrmStat::txtSearchArticle_Change() {
  listes::ChercheDansListe(txtSearchArticle.text(), lstArticles, lstResultArticle);
}

void FrmStat::lstArticles_DblClick() {
  const int i = lstArticles.listIndex();
  if (i < 0) return;
  const QString e = lstArticles.list(i);
  // The filter holds the bare number, so the name is cut off: "A12  -  Vis" chooses "A12". Listes
  // writes the separator into every entry, so the cut always finds it.
  Choisit(cmbArticles, i, e.left(e.indexOf(kTiret)), fraListArticles);
}

void FrmStat::lstResultArticle_DblClick() {
  if (listes::ChoisitResultat(lstResultArticle, lstArticles)) lstArticles_DblClick();
}

void FrmStat::cmdOkArticle_Click() {
  if (lstResultArticle.visible())
    lstResultArticle_DblClick();
  else
    lstArticles_DblClick();
}

// ---- Sorting by a column title ---------------------------------------------------------------

void FrmStat::flexResult_MouseUp(int Button) {
  ui::Screen::setMousePointer(ui::vbHourglass);
  const int col = flexResult.mouseCol();
  // Only a click on the title row sorts.
  if (flexResult.mouseRow() == 0 && col >= 0) {
    // The current column and the selected one are set alike, so that the grid's own sort takes
    // this column alone as its key.
    flexResult.setCol(col);
    flexResult.setColSel(col);
    flexResult.setVisible(false);
    // The left button sorts upwards, another one downwards. The labels of column 0 use the grid's
    // generic sort, while the count and amount columns go to TriGrille with the button.
    if (col == 0)
      flexResult.setSort(Button == 1 ? ui::flexSortGenericAscending : ui::flexSortGenericDescending);
    else
      Module1::TriGrille(flexResult, Button);
    // Shows the sorted rows from the first; a grid with only its title row has no row 1 to scroll
    // to.
    if (flexResult.rows() > 1) flexResult.setTopRow(1);
    flexResult.setVisible(true);
    flexResult.setRow(0);
  }
  // The chart takes its categories from the grid row by row, so it must be drawn again to follow
  // the new order.
  DessineGraph();
  ui::Screen::setMousePointer(ui::vbDefault);
}

// ---- The main window's way in ----------------------------------------------------------------

void AfficheStat() { frmStat->Show(ui::vbModal); }
