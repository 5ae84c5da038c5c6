// The page-layout mode of the main window: entering and leaving it, the layout panel and its
// buttons, the default places of the movable zones, the margin boxes and the date format.
#include <tuple>

#include "core/Module1.h"
#include "editor/param_ini.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "document/zones_page.h"
#include "editor/frmMain.h"
#include "ui/colors.h"
#include "ui/dessin.h"

namespace {

constexpr int kFondBouton = static_cast<int>(0x8000000Fu);  // the system button-face colour
constexpr int kBlanc = 0xFFFFFF;
constexpr int kFondClient = 0xC0FFFF;

}  // namespace

void FrmMain::designModeEdition() {
  using namespace ui::dessin;
  const ui::Place places[] = {
      // "Logo et image de bas": each picture's button over its two boxes
      {&fraLogo, "fraLogo", "Logo et image de bas", 120, 120, 4215, 1935},
      {&cmdMiseenPage[0], nullptr, "Image Logo", 120, 240, 1935, 375, 0, &fraLogo},
      {&cmdMiseenPage[3], nullptr, "Image bas de page", 2160, 240, 1935, 375, 0, &fraLogo},
      {&chkLogo[0], nullptr, "Afficher l'image", 120, 660, 1935, 255, 0, &fraLogo},
      {&chkProportions[0], nullptr, nullptr, 120, 960, 1935, 255, 0, &fraLogo},
      {&chkLogo[1], nullptr, "Afficher l'image", 2160, 660, 1935, 255, 0, &fraLogo},
      {&chkProportions[1], nullptr, nullptr, 2160, 960, 1935, 255, 0, &fraLogo},
      {&Label15[3], nullptr, "Redimensionner et déplacer avec la souris", 120, 1320, 3975, 495,
       Retour | Transparent, &fraLogo},
      // "Zones déplaçables"
      {&fraAutres, "fraAutres", "Zones déplaçables", 120, 2160, 4215, 1815},
      {&Label15[4], nullptr, "Positionnez les éléments à l'aide de la souris", 120, 240, 3975,
       435, Retour | Transparent, &fraAutres},
      {&cmdMiseenPage[1], nullptr, "Rétablir les positions par défaut", 120, 720, 3975, 375, 0,
       &fraAutres},
      {&Label15[5], nullptr,
       "Modification des caractères avec click-droit sur la zone à modifier", 120, 1200, 3975,
       495, Retour | Transparent, &fraAutres},
      // Out of sight outside the mode; beside the page, clear of the window's scroll bar
      {&cmdCloseMP, "cmdCloseMP", "Fermer le mode Mise en Page", 15180, 6120, 2400, 735, Cache},
  };
  Label15.setName(QStringLiteral("Label15"));
  ui::Dessine(places);
  fraColonnes.setTop(4080);
  fraFormatDate.setTop(6840);
  fraMarges.setTop(7560);

  // The zones lie on the white page; the mode shades them while it is on.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraSociete, &fraInfos, &fraDate,
                                                            &fraEcheance, &ucNFact1})
    c->setBackColor(kBlanc);
  for (ui::Frame& f : fraRef) f.setBackColor(kBlanc);
  // The caption of the panel's last command in full.
  lblMenu[21].setWidth(3720);

  // The picture popup: "Image" with its three entries.
  const std::tuple<ui::Menu*, const char*, const char*> menus[] = {
      {&mnuImage, "mnuImage", "Image"},
      {&mnuLogo, "mnuLogo", "Ajouter une image"},
      {&mnuKillImage, "mnuKillImage", "Supprimer l'image"},
      {&mnuUndo0, "mnuUndo0", "Annuler"}};
  for (const auto& [menu, nom, legende] : menus) {
    menu->setName(QString::fromUtf8(nom));
    menu->setCaption(QString::fromUtf8(legende));
  }
  mnuImage.setVisible(false);
  mnuMiseEnPage.setEnabled(true);

  cmdCloseMP.Click = [this] { QuitterMiseEnPage(); };
  cmdMiseenPage.Click = [this](int Index) { cmdMiseenPage_Click(Index); };
  mnuLogo.Click = [this] { mnuLogo_Click(); };
  mnuKillImage.Click = [this] { mnuKillImage_Click(); };
  chkProportions.Click = [this](int Index) { chkProportions_Click(Index); };
  optDate.Click = [this](int Index) { optDate_Click(Index); };
  for (ui::TextBox* t : {&txtMargeG, &txtMargeD, &txtMargeH, &txtMargeB, &txtMargeP})
    t->KeyPress = [](int& KeyAscii) { KeyAscii = zones::FiltreMarge(KeyAscii); };
  txtMargeG.LostFocus = [this] { txtMargeG_LostFocus(); };
  txtMargeD.LostFocus = [this] { txtMargeD_LostFocus(); };
  txtMargeH.LostFocus = [this] { txtMargeH_LostFocus(); };
  txtMargeB.LostFocus = [this] { txtMargeB_LostFocus(); };
  txtMargeP.LostFocus = [this] { txtMargeP_LostFocus(); };
  mnuMiseEnPage.Click = [this] { ModeEdition(true); };
}

// ---- Entering and leaving ------------------------------------------------------------------

void FrmMain::ModeEdition(bool Activer) {
  const bool E = !Activer;
  const int P = Activer ? ui::vbSizePointer : ui::vbDefault;
  const int B = Activer ? kFondBouton : kBlanc;
  const int C = Activer ? kFondBouton : kFondClient;
  bMiseEnPage = Activer;

  if (Activer) {
    // Right presses on the column titles are swallowed (their menu opens on a left click).
    modHook::HookTitres(txtCol);
    fraComment.setVisible(false);
    fraRemarque.setVisible(false);
    Module1::AjusteBlocs(*this);
  } else {
    if (modHook::bColsHook) modHook::UnhookTitres();
    // The blocks as the user left them: kept clear of one another, the state line placed anew.
    Module1::AjusteBlocs(*this);
  }

  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraMenus, &cmdInfo[0], &lblMenu[14],
                                                            &fraDroite, &fraOptions, &fraGauche})
    c->setVisible(E);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &fraMisePage, &cmdMenu[21], &lblMenu[21], &fraFormatDate, &fraMarges, &cmdCloseMP})
    c->setVisible(Activer);
  cmdSwitch.setEnabled(E);

  auto zone = [P](ui::Control& c, int Fond) {
    c.setMousePointer(P);
    c.setBackColor(Fond);
  };
  for (ui::Label* l : {&lblSlogan, &lblNoteBas, &lblChL}) zone(*l, B);
  for (ui::Label& l : lblSociete) zone(l, B);
  for (ui::Label& l : lblInfo) zone(l, B);
  for (ui::Label& l : lblClient) zone(l, C);
  zone(fraDate, B);
  zone(fraEcheance, B);
  for (ui::Frame& f : fraRef) zone(f, B);
  ucNFact1.setEnabled(E);
  zone(ucNFact1, B);
  lblDate.setBackColor(B);
  for (int n = 0; n < 4; ++n) {
    lblRefTitre[n].setEnabled(E);
    txtRef[n].setEnabled(E);
  }
  txtRef[3].setEnabled(false);  // the client number is never typed
  DTPicker1.setEnabled(E);

  for (int i : txtN.indices())
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtN[i], &txtD[i], &txtU[i],
                                                              &txtR[i], &txtQ[i], &cmbTVA[i]})
      c->setEnabled(E);

  fraImg.setEnabled(Activer);
  imgBas.setEnabled(Activer);
  for (int k = 0; k < 6; ++k)
    if (txtCol[k].visible()) scrollGrid[k].setVisible(Activer);

  if (Activer) {
    lstArticles.setVisible(false);
    fraListClients.setVisible(false);
  }
  if (lblRemarque.caption().isEmpty()) lblRemarque.setBorderStyle(Activer ? 1 : 0);
}

void FrmMain::QuitterMiseEnPage() { ModeEdition(false); }

void FrmMain::PositionsDefaut() {
  fraSociete.Move(0, 0);
  fraInfos.Move(0, 1560);
  fraClient.Move(5160, 1560);
  ucNFact1.Move(0, 3240);
  fraDate.Move(5160, 3300);
  fraEcheance.Move(0, 3700);
  fraRef[0].Move(0, 4420);
  fraRef[1].Move(0, 4800);
  fraRef[2].Move(5760, 3960);
  fraRef[3].Move(0, 4040);
  lblSlogan.Move(6660, 120);
  fraImg.Move(4200, 60);
  lblNoteBas.Move(135, 1560);
  lblChL.Move(3120, 1440);
  lblRemarque.Move(1920, 1995, 6015, 720);
}

void FrmMain::cmdMiseenPage_Click(int Index) {
  switch (Index) {
    case 0:
    case 3:
      bImageLogo = Index == 0;
      ChoixImage();
      break;
    case 1: PositionsDefaut(); break;
    case 2: LargeursDefaut(); break;
    default: break;
  }
}

// ---- Margins ---------------------------------------------------------------------------------

namespace {

// The margin check's outcome on its two boxes, its message first.
void Applique(const zones::Marges& m, ui::TextBox& a, ui::TextBox* b) {
  if (!m.message.isEmpty())
    core::MsgBox(m.message, core::vbCritical | core::vbOKOnly, core::NomProgramme);
  a.setText(m.a);
  if (b) b->setText(m.b);
}

// A box whose text is a number sets its margin; any other text leaves the margin as it was.
void Retient(const ui::TextBox& t, int& Marge) {
  bool ok = false;
  t.text().trimmed().toInt(&ok);
  if (ok) Marge = zones::ValeurMarge(t.text());
}

}  // namespace

void FrmMain::txtMargeG_LostFocus() { MargesQuittees(true, true); }
void FrmMain::txtMargeD_LostFocus() { MargesQuittees(true, false); }
void FrmMain::txtMargeH_LostFocus() { MargesQuittees(false, true); }
void FrmMain::txtMargeB_LostFocus() { MargesQuittees(false, false); }

void FrmMain::MargesQuittees(bool Largeur, bool Premiere) {
  ui::TextBox& a = Largeur ? txtMargeG : txtMargeH;
  ui::TextBox& b = Largeur ? txtMargeD : txtMargeB;
  Applique(Largeur ? zones::VerifieGaucheDroite(a.text(), b.text(), Premiere)
                   : zones::VerifieHautBas(a.text(), b.text(), Premiere),
           a, &b);
  Retient(a, Largeur ? modFiles::MargeGauche : modFiles::MargeHaut);
  Retient(b, Largeur ? modFiles::MargeDroite : modFiles::MargeBas);
}

void FrmMain::txtMargeP_LostFocus() {
  Applique(zones::VerifiePied(txtMargeP.text()), txtMargeP, nullptr);
  Retient(txtMargeP, modFiles::MargePied);
}

// ---- Date format -----------------------------------------------------------------------------

void FrmMain::optDate_Click(int Index) {
  const zones::FormatDate f = zones::FormatDateOption(Index);
  DTPicker1.setWidth(f.largeur);
  if (f.court) {
    DTPicker1.setFormat(ui::dtpShortDate);
  } else {
    DTPicker1.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
    DTPicker1.setFormat(ui::dtpCustom);
  }
  DTPicker2.setWidth(DTPicker1.width());
  DTPicker2.setCustomFormat(DTPicker1.customFormat());
  DTPicker2.setFormat(DTPicker1.format());
}
