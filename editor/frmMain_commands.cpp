// The main window's command bar: captions lblMenu(m) laid over pictures cmdMenu(n), a column at
// the left (fraMenus), a column of document commands in the right panel, the about box and manual
// pictures at the top right, and the picture of the page-layout mode. A click on a caption or on
// its picture runs the same command: a popup menu, a window, or a document command. A command
// whose window does not exist yet in this program is shown disabled.
#include <iterator>

#include "core/Module1.h"
#include "shell/frmChoixBase.h"
#include "core/modFiles_textes.h"
#include "core/window_helpers.h"
#include "lists/frmGestion.h"
#include "lists/frmNoms.h"
#include "payments/frmPay.h"
#include "ui/units.h"
#include "shell/frmBeta.h"
#include "stats/frmStat.h"
#include "docs/frmDoc.h"
#include "editor/frmMain.h"
#include "settings/frmConfig.h"
#include "settings/frmParam.h"
#include "editor/images_barre.h"
#include "ui/dessin.h"

namespace {

enum class Place { Gauche, Droite, MisePage, Info };

// One command of the bar: its picture and caption indices, caption, column, whether it is shown
// in the window's design, and whether the window it opens exists in this program.
struct CommandeBarre {
  int cmd;
  int lbl;
  const char* legende;
  Place place;
  bool montre;
  bool disponible;
};

constexpr CommandeBarre kCommandes[] = {
    {0, 0, "Nouveau", Place::Gauche, true, true},
    {1, 1, "Ouvrir", Place::Gauche, true, true},
    {2, 2, "Dupliquer", Place::Gauche, false, true},
    {3, 3, "Enregistrer", Place::Gauche, true, true},
    {4, 4, "Aperçu", Place::Gauche, true, true},
    {5, 5, "Imprimer", Place::Gauche, true, true},
    {6, 6, "Fichiers PDF", Place::Gauche, true, true},
    {7, 7, "Données", Place::Gauche, true, true},            // frmGestion
    {8, 8, "Paiements", Place::Gauche, true, true},
    {9, 9, "Stock", Place::Gauche, true, true},              // frmStock
    {10, 23, "Statistiques", Place::Gauche, true, true},     // frmStat
    {11, 10, "Paramètres", Place::Gauche, true, true},       // frmParam
    {12, 11, "Mise en page", Place::Gauche, true, true},     // page-layout mode, custom documents
    {19, 12, "Mise à jour disponible", Place::Gauche, false, true},
    {13, 16, "Clients", Place::Droite, true, true},
    {14, 20, "Commentaire", Place::Droite, true, true},      // the comment panel
    {15, 17, "Livraisons", Place::Droite, false, true},      // frmLivraison
    {16, 18, "Avoir client", Place::Droite, false, true},
    {17, 19, "Paiement", Place::Droite, false, true},
    {18, 22, "Rappels", Place::Droite, true, true},          // frmRappels
    {21, 21, "Quitter le mode mise en page", Place::MisePage, false, true},
};
// The first row of each column, in twips from the top of its container (the page-layout panel's
// command under its "Marges" frame).
constexpr int kHautColonne[] = {120, 1920, 9480, 0};
// The two pictures at the top right: cmdInfo(0) with "I" (lblMenu(14)), cmdInfo(1) with "?"
// (lblMenu(15)).
constexpr int kLblInfo[2] = {14, 15};
// The caption under the mouse; the caption and picture of a command that cannot run yet.
constexpr int kCouleurSurvol = 33023;
constexpr int kCouleurInactive = 0x909090;
constexpr int kImageInactive = 0xD0D0D0;

const CommandeBarre* ParLegende(int lbl) {
  for (const CommandeBarre& c : kCommandes)
    if (c.lbl == lbl) return &c;
  return nullptr;
}

}  // namespace

void FrmMain::designCommandes() {
  using namespace ui::dessin;
  cmdMenu.setName(QStringLiteral("cmdMenu"));
  lblMenu.setName(QStringLiteral("lblMenu"));
  cmdInfo.setName(QStringLiteral("cmdInfo"));
  setKeyPreview(true);
  // The column of the bar at the left of the window.
  const ui::Place colonne[] = {{&fraMenus, "fraMenus", nullptr, 0, 240, 2220, 9000, SansBord}};
  ui::Dessine(colonne);

  // Each command's picture and caption, a row every 600 twips down its column.
  int rang[std::size(kHautColonne)] = {};
  for (const CommandeBarre& c : kCommandes) {
    const int col = static_cast<int>(c.place);
    const unsigned etat = (c.montre ? 0u : unsigned{Cache}) | (c.disponible ? 0u : unsigned{Inactif});
    const int top = kHautColonne[col] + 600 * rang[col]++;
    ui::Container* dans = c.place == Place::Droite     ? &fraDroite
                          : c.place == Place::MisePage ? &fraMisePage
                                                       : nullptr;
    const ui::Place commande[] = {
        {&cmdMenu[c.cmd], nullptr, nullptr, 60, top, 480, 480, SansBord | etat, dans},
        {&lblMenu[c.lbl], nullptr, c.legende, 600, top + 120,
         c.place == Place::Gauche ? 1560 : 1320, 255, Transparent | Gras | etat, dans},
    };
    ui::Dessine(commande);
    cmdMenu[c.cmd].setPicture(ImageCommande(c.cmd));
  }

  const ui::Place places[] = {
      // "I" and "?" over their pictures at the top right
      {&cmdInfo[0], nullptr, nullptr, 15300, 180, 360, 360, Bord},
      {&lblMenu[kLblInfo[0]], nullptr, "I", 15300, 240, 360, 255, Centre | Transparent | Gras,
       this},
      {&cmdInfo[1], nullptr, nullptr, 15780, 180, 360, 360, Bord},
      {&lblMenu[kLblInfo[1]], nullptr, "?", 15780, 240, 360, 255, Centre | Transparent | Gras,
       this},
      // The company switch, in the last row of the left column
      {&cmdSwitch, "cmdSwitch", "Changer de société", 120, 120 + 600 * 14, 1980, 375},
      // "..." beside the salesperson list, which is made narrower for it
      {&cmdVendeurs, "cmdVendeurs", "...", 2220, 600, 315, 315},
  };
  ui::Dessine(places);
  for (int k = 0; k < 2; ++k) allowStacking(lblMenu[kLblInfo[k]], cmdInfo[k]);
  cmbVendeurs.setWidth(2040);
  // The comment mark sits under the caption "Commentaire" of the right panel.
  for (ui::Image& marque : imgComment) {
    marque.setContainer(fraDroite);
    marque.Move(lblMenu[20].left(), lblMenu[20].top() + lblMenu[20].height(), 240, 210);
  }

  // ---- The popup menus of the bar ----
  const ui::PlaceMenu menus[] = {
      {&mnuNew, "mnuNew", nullptr},
      {&mnuOpen, "mnuOpen", "Ouvrir", Cache},
      {&mnuPayOpen, "mnuPayOpen", "Recherche"},
      {&mnuOpenFichier, "mnuOpenFichier", "Fichiers..."},
      {&mnuPage, "mnuPage", "Mise en page", Cache},
      {&mnuMiseEnPage, "mnuMiseEnPage", "Mode mise en page", Inactif},
      {&mnuDocPerso, "mnuDocPerso", "Documents personnalisés"},
  };
  ui::Dessine(menus);

  cmdMenu.Click = [this](int Index) { cmdMenu_Click(Index); };
  lblMenu.Click = [this](int Index) { lblMenu_Click(Index); };
  cmdInfo.Click = [this](int Index) { cmdInfo_Click(Index); };
  lblMenu.MouseMove = [this](int Index, int, int, double, double) { lblMenu_MouseMove(Index); };
  for (ui::Control* panneau : std::initializer_list<ui::Control*>{&fraDroite, &fraGauche, &fraMenus})
    panneau->commonEvents().MouseMove = [this](int, int, double, double) { CouleurMenus(); };
  cmdSwitch.Click = [this] { cmdSwitch_Click(); };
  cmdVendeurs.Click = [this] { listes::ChoisitVendeur(cmbVendeurs); };
  mnuPayOpen.Click = [this] { mnuPayOpen_Click(); };
  mnuOpenFichier.Click = [this] { OuvrirDoc(); };
  mnuDocPerso.Click = [] { frmDoc->Show(); };
}

// ---- Dispatch ----------------------------------------------------------------------------------

void FrmMain::cmdMenu_Click(int Index) {
  if (!cmdMenu.exists(Index) || !cmdMenu[Index].enabled()) return;
  Commande(Index);
}

void FrmMain::lblMenu_Click(int Index) {
  if (!lblMenu.exists(Index) || !lblMenu[Index].enabled()) return;
  if (Index == kLblInfo[0] || Index == kLblInfo[1]) {
    cmdInfo_Click(Index == kLblInfo[0] ? 0 : 1);
  } else if (const auto* c = ParLegende(Index)) {
    Commande(c->cmd);
  }
  // No caption stays orange after its command, even if the mouse has not moved.
  CouleurMenus();
}

void FrmMain::Commande(int Index) {
  switch (Index) {
    case 0: PopupMenu(mnuNew); break;
    case 1: AfficheMenuOuvrir(); break;
    case 2: DupliquerDoc(); break;
    case 3: EnregistrerDoc(); break;
    case 4: AfficheMenuApercu(); break;
    case 5: AfficheMenuImpression(); break;
    case 6: AfficheMenuPDF(); break;
    case 7: OuvreDonnees(); break;
    case 8: AffichePaiements(); break;
    case 9: AfficheStock(); break;
    case 10: AfficheStat(); break;
    case 11: AfficheParam(); break;
    case 12: AfficheMenuPage(); break;
    case 13: AfficheMenuClient(); break;
    case 14: AfficheCommentaire(); break;
    case 15: AfficheMenuLivraison(); break;
    case 16: AfficheMenuAvoir(); break;
    case 17: NouveauPaiement(); break;
    case 18: AfficheRappels(); break;
    case 19: LanceMiseAJour(); break;
    case 21: QuitterMiseEnPage(); break;
    default: break;
  }
}

void FrmMain::cmdInfo_Click(int Index) {
  if (Index == 0) {
    if (bMiseEnPage) return;
    frmBeta->Show(ui::vbModal);
  } else if (Index == 1) {
    QString base = modFiles::AdresseServeur();
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    Module1::OuvreURL(base + (bMiseEnPage ? QStringLiteral("manuel_brix/miseenpage.html")
                                          : QStringLiteral("manuel_brix/index.html")));
  }
}

// ---- Keyboard ----------------------------------------------------------------------------------

void FrmMain::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == ui::vbKeyF1 && Shift == 0) {
    KeyCode = 0;
    cmdInfo_Click(1);
    return;
  }
  if (Shift != ui::vbCtrlMask) return;
  int commande = -1;
  switch (KeyCode) {
    case 'S': commande = 3; break;
    case 'P': commande = 5; break;
    case 'N': commande = 0; break;
    default: return;
  }
  KeyCode = 0;
  cmdMenu_Click(commande);
}

// ---- Popup openers -----------------------------------------------------------------------------

void FrmMain::AfficheMenuOuvrir() { PopupMenu(mnuOpen); }
void FrmMain::AfficheMenuPage() { PopupMenu(mnuPage); }

void FrmMain::mnuPayOpen_Click() { OuvreJournal(true); }

// ---- Window openers ----------------------------------------------------------------------------
// The stock window's opener is in editor/frmMain_stock.cpp.

// The client and article table editor, modal; when it saved a table on a switch of tables, both
// tables are loaded again afterwards. The open document keeps what was copied into it.
void FrmMain::OuvreDonnees() {
  Module1::bRecharger = false;
  FrmGestion& g = frmGestion.get();
  g.Principale = {[this](int Id) { RempliClients(Id); }, [this](int Id) { RempliArticles(Id); },
                  [this] { RefreshListeClients(); }, [this] { ImprimeListeClients(); }};
  g.Show(ui::vbModal);
  if (!Module1::bRecharger) return;
  ui::Screen::setMousePointer(ui::vbHourglass);
  RempliArticles(0);
  RempliClients(0);
  ui::Screen::setMousePointer(ui::vbDefault);
}
void FrmMain::AffichePaiements() { OuvreJournal(false); }
void FrmMain::AfficheStat() { ::AfficheStat(); }
void FrmMain::AfficheParam() { frmParam->Show(ui::vbModal); }

void FrmMain::EditeParam(int Onglet) {
  Module1::OngletParam = Onglet;
  AfficheParam();
}
void FrmMain::AfficheConfig() { frmConfig->Show(); }

void FrmMain::cmdSwitch_Click() { frmChoixBase->Show(ui::vbModal); }

// ---- Hover colouring ---------------------------------------------------------------------------

void FrmMain::lblMenu_MouseMove(int Index) {
  if (lblMenu.exists(Index) && lblMenu[Index].enabled()) lblMenu[Index].setForeColor(kCouleurSurvol);
}

void FrmMain::CouleurImages(qint32 Couleur, qint32 Bandeau) {
  for (ui::PictureBox& p : cmdMenu) p.setBackColor(p.enabled() ? Couleur : kImageInactive);
  // "I" and "?" are read over a light picture, or over the band when the captions have one.
  BandeauMenus = Bandeau;
  for (ui::PictureBox& p : cmdInfo) p.setBackColor(Bandeau < 0 ? 0xFFFFFF : Bandeau);
}

void FrmMain::Form_MouseMove(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  CouleurMenus();
}

void FrmMain::CouleurMenus() {
  for (ui::Label& l : lblMenu) {
    l.setForeColor(l.enabled() ? Module1::CouleurMenu : kCouleurInactive);
    // A disabled command's grey caption stays on the window's light background.
    const bool bandeau = BandeauMenus >= 0 && l.enabled() && &l != &lblMenu[kLblInfo[0]] &&
                         &l != &lblMenu[kLblInfo[1]];
    if (bandeau) l.setBackColor(BandeauMenus);
    l.setBackStyle(bandeau ? 1 : 0);
  }
}
