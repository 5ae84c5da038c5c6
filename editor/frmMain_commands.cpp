// The main window's command bar: captions lblMenu(m) laid over pictures cmdMenu(n), a column at
// the left (fraMenus), a column of document commands in the right panel, the about box and manual
// pictures at the top right, and the picture of the page-layout mode. A click on a caption or on
// its picture runs the same command: a popup menu, a window, or a document command. A command
// whose window does not exist yet in this program is shown disabled.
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

namespace {

enum class Place { Gauche, Droite, MisePage, Info };

// One command of the bar: its picture and caption indices, caption, column, whether it is shown
// in the window's design, and whether the window it opens exists in this program.
struct CommandeBarre {
  int cmd;
  int lbl;
  const char16_t* legende;
  Place place;
  bool montre;
  bool disponible;
};

constexpr CommandeBarre kCommandes[] = {
    {0, 0, u"Nouveau", Place::Gauche, true, true},
    {1, 1, u"Ouvrir", Place::Gauche, true, true},
    {2, 2, u"Dupliquer", Place::Gauche, false, true},
    {3, 3, u"Enregistrer", Place::Gauche, true, true},
    {4, 4, u"Aperçu", Place::Gauche, true, true},
    {5, 5, u"Imprimer", Place::Gauche, true, true},
    {6, 6, u"Fichiers PDF", Place::Gauche, true, true},
    {7, 7, u"Données", Place::Gauche, true, true},          // frmGestion
    {8, 8, u"Paiements", Place::Gauche, true, true},
    {9, 9, u"Stock", Place::Gauche, true, true},             // frmStock
    {10, 23, u"Statistiques", Place::Gauche, true, true},    // frmStat
    {11, 10, u"Paramètres", Place::Gauche, true, true},      // frmParam
    {12, 11, u"Mise en page", Place::Gauche, true, true},    // page-layout mode, custom documents
    {19, 12, u"Mise à jour disponible", Place::Gauche, false, true},
    {13, 16, u"Clients", Place::Droite, true, true},
    {14, 20, u"Commentaire", Place::Droite, true, true},     // the comment panel
    {15, 17, u"Livraisons", Place::Droite, false, true},     // frmLivraison
    {16, 18, u"Avoir client", Place::Droite, false, true},
    {17, 19, u"Paiement", Place::Droite, false, true},
    {18, 22, u"Rappels", Place::Droite, true, true},         // frmRappels
    {21, 21, u"Quitter le mode mise en page", Place::MisePage, false, true},
};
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
  fraMenus.setName(QStringLiteral("fraMenus"));
  cmdMenu.setName(QStringLiteral("cmdMenu"));
  lblMenu.setName(QStringLiteral("lblMenu"));
  cmdInfo.setName(QStringLiteral("cmdInfo"));
  cmdSwitch.setName(QStringLiteral("cmdSwitch"));
  cmdVendeurs.setName(QStringLiteral("cmdVendeurs"));
  fraMenus.setBorderStyle(ui::vbBSNoBorder);
  fraMenus.Move(0, 240, 2220, 9000);
  setKeyPreview(true);

  int rang[3] = {0, 0, 0};
  for (const CommandeBarre& c : kCommandes) {
    ui::PictureBox& image = cmdMenu[c.cmd];
    ui::Label& legende = lblMenu[c.lbl];
    int top = 0;
    switch (c.place) {
      case Place::Gauche:
        top = 120 + 600 * rang[0]++;
        break;
      case Place::Droite:
        image.setContainer(fraDroite);
        legende.setContainer(fraDroite);
        top = 1920 + 600 * rang[1]++;
        break;
      case Place::MisePage:
        image.setContainer(fraMisePage);
        legende.setContainer(fraMisePage);
        top = 11400 + 600 * rang[2]++;
        break;
      case Place::Info:
        break;
    }
    image.setBorderStyle(0);
    image.Move(60, top, 480, 480);
    image.setPicture(ImageCommande(c.cmd));
    legende.Move(600, top + 120, c.place == Place::Gauche ? 1560 : 1320, 255);
    legende.setCaption(QString::fromUtf16(c.legende));
    legende.setBackStyle(0);
    legende.setFontBold(true);
    image.setVisible(c.montre);
    legende.setVisible(c.montre);
    image.setEnabled(c.disponible);
    legende.setEnabled(c.disponible);
  }
  // "I" and "?" over their pictures at the top right.
  for (int k = 0; k < 2; ++k) {
    cmdInfo[k].setBorderStyle(1);
    cmdInfo[k].Move(15300 + 480 * k, 180, 360, 360);
    ui::Label& l = lblMenu[kLblInfo[k]];
    l.setContainer(*this);
    l.Move(15300 + 480 * k, 240, 360, 255);
    l.setCaption(k == 0 ? QStringLiteral("I") : QStringLiteral("?"));
    l.setAlignment(ui::vbCenter);
    l.setBackStyle(0);
    l.setFontBold(true);
    allowStacking(l, cmdInfo[k]);
  }
  // The comment mark sits under the caption "Commentaire" of the right panel.
  for (ui::Image& marque : imgComment) {
    marque.setContainer(fraDroite);
    marque.Move(lblMenu[20].left(), lblMenu[20].top() + lblMenu[20].height(), 240, 210);
  }
  cmdSwitch.setCaption(QStringLiteral("Changer de société"));
  cmdSwitch.Move(120, 120 + 600 * 14, 1980, 375);
  // "..." beside the salesperson list, which is made narrower for it: the salesperson list.
  cmbVendeurs.setWidth(2040);
  cmdVendeurs.setCaption(QStringLiteral("..."));
  cmdVendeurs.Move(2220, 600, 315, 315);
  cmdVendeurs.Click = [this] { listes::ChoisitVendeur(cmbVendeurs); };

  // ---- The popup menus of the bar ----
  mnuNew.setName(QStringLiteral("mnuNew"));
  mnuOpen.setName(QStringLiteral("mnuOpen"));
  mnuOpen.setCaption(QStringLiteral("Ouvrir"));
  mnuOpen.setVisible(false);
  mnuPayOpen.setName(QStringLiteral("mnuPayOpen"));
  mnuPayOpen.setCaption(QStringLiteral("Recherche"));
  mnuOpenFichier.setName(QStringLiteral("mnuOpenFichier"));
  mnuOpenFichier.setCaption(QStringLiteral("Fichiers..."));
  mnuPage.setName(QStringLiteral("mnuPage"));
  mnuPage.setCaption(QStringLiteral("Mise en page"));
  mnuPage.setVisible(false);
  mnuMiseEnPage.setName(QStringLiteral("mnuMiseEnPage"));
  mnuMiseEnPage.setCaption(QStringLiteral("Mode mise en page"));
  mnuMiseEnPage.setEnabled(false);
  mnuDocPerso.setName(QStringLiteral("mnuDocPerso"));
  mnuDocPerso.setCaption(QStringLiteral("Documents personnalisés"));
  mnuDocPerso.Click = [] { frmDoc->Show(); };

  cmdMenu.Click = [this](int Index) { cmdMenu_Click(Index); };
  lblMenu.Click = [this](int Index) { lblMenu_Click(Index); };
  cmdInfo.Click = [this](int Index) { cmdInfo_Click(Index); };
  lblMenu.MouseMove = [this](int Index, int, int, double, double) { lblMenu_MouseMove(Index); };
  for (ui::Control* panneau : std::initializer_list<ui::Control*>{&fraDroite, &fraGauche, &fraMenus})
    panneau->commonEvents().MouseMove = [this](int, int, double, double) { CouleurMenus(); };
  cmdSwitch.Click = [this] { cmdSwitch_Click(); };
  mnuPayOpen.Click = [this] { mnuPayOpen_Click(); };
  mnuOpenFichier.Click = [this] { OuvrirDoc(); };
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
