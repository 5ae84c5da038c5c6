// The colour themes of the main window's command bar and the background colour of its panels:
// a theme gives the bar's pictures and captions their colours and the window its background; the
// user's own background colour is applied over it.
#include "core/Module1.h"
#include "document/zones_page.h"
#include "ui/colors.h"
#include "editor/frmMain.h"

namespace {

struct Theme {
  const char16_t* nom;
  qint32 images;   // the bar's pictures: white drawings on this colour
  qint32 legende;  // the captions
  qint32 fond;     // the window's background
  bool bandeau;    // the captions sit on a band of the pictures' colour
};
// Colours are red in the lowest byte. The light captions of four themes would not read on their
// light backgrounds: they sit on a band of the pictures' colour.
constexpr Theme kThemes[] = {
    {u"Cyan", 0xA08000, 0x5F5F5F, 0xFFFFC0, false},
    {u"Green", 0x308030, 0xFFFFFF, 0xC0FFC0, true},
    {u"Prune", 0x602060, 0x80FFFF, 0xFFC0FF, true},
    {u"Marine", 0x803000, 0x80FFFF, 0xFFC0C0, true},
    {u"Gray", 0x606060, 0x80FFFF, 0xE0E0E0, true},
};

struct Fond {
  const char* nom;
  qint32 couleur;
  bool visible;
};
constexpr Fond kFonds[] = {
    {"Vert", 0xC0FFC0, true},   {"Gris", 0xE0E0E0, true},
    {"Bleu", static_cast<qint32>(0x80000002u), true},  // the active title bar's colour
    {"Rose", 0xFDCDFE, true},   {"Jaune", 0x80FFFF, true},   {"Brun", 0x51A8FF, true},
    {"Violet", 0xC600C6, false}, {"Orange", 0x246BFF, false}, {"Autre couleur...", 0, true},
};

}  // namespace

void FrmMain::designCouleurs() {
  cmdBackColor.setName(QStringLiteral("cmdBackColor"));
  cmdBackColor.setCaption(QStringLiteral("Couleurs"));
  cmdBackColor.setToolTipText(QStringLiteral("Couleur de l'interface"));
  cmdBackColor.Move(16260, 180, 1215, 360);
  cmdBackColor.Click = [this] { cmdBackColor_Click(); };
  mnuLayout.setName(QStringLiteral("mnuLayout"));
  mnuLayout.setCaption(QStringLiteral("Layout"));
  mnuLayout.setVisible(false);
  mnuTheme.setName(QStringLiteral("mnuButtons"));
  mnuTheme.setCaption(QStringLiteral("Thème"));
  mnuButton.setName(QStringLiteral("mnuButton"));
  for (int i = 0; i < 5; ++i) mnuButton[i].setCaption(QString::fromUtf16(kThemes[i].nom));
  mnuButton.Click = [this](int Index) { mnuButton_Click(Index); };
  mnuFondEcran.setName(QStringLiteral("mnuFondEcran"));
  mnuFondEcran.setCaption(QStringLiteral("Couleurs de fond"));
  mnuVirer.setName(QStringLiteral("mnuVirer"));
  for (int i = 0; i < 9; ++i) {
    mnuVirer[i].setCaption(QString::fromUtf8(kFonds[i].nom));
    mnuVirer[i].setVisible(kFonds[i].visible);
  }
  mnuVirer.Click = [this](int Index) { mnuVirer_Click(Index); };
}

void FrmMain::cmdBackColor_Click() {
  for (int i = 0; i < 5; ++i) mnuButton[i].setChecked(i == Module1::StyleBouton);
  PopupMenu(mnuLayout);
}

void FrmMain::mnuVirer_Click(int Index) {
  if (Index < 0 || Index > 8) return;
  // "Autre couleur..." then Cancel keeps the colour the window had.
  const qint32 avant = Module1::CouleurFond;
  Module1::CouleurFond = kFonds[Index].couleur;
  AppliqueCouleurFond(Module1::CouleurFond);
  if (Module1::CouleurFond == 0) Module1::CouleurFond = avant;
}

void FrmMain::mnuButton_Click(int Index) {
  // A stored theme out of the table changes neither the pictures nor the theme colours.
  if (Index >= 0 && Index <= 4) {
    const Theme& t = kThemes[Index];
    CouleurImages(t.images, t.bandeau ? t.images : -1);
    Module1::CouleurMenu = t.legende;
    Module1::CouleurFond = t.fond;
  }
  CouleurMenus();
  AppliqueCouleurFond(Module1::CouleurFond);
  Module1::StyleBouton = Index;
}

void FrmMain::AppliqueCouleurFond(qint32& Colour) {
  if (Colour == 0) {
    CommonDialog1.color = backColor();
    if (!CommonDialog1.ShowColor()) return;
    // Black would read as "ask" at the next activation: it is kept as the next value.
    Colour = zones::CouleurRetenue(CommonDialog1.color);
  }
  setBackColor(Colour);
  // The panels around the page, their frames and check boxes, and the state line; the page
  // itself, the text boxes and lists, and the client list, comment, remark and sub-total panels
  // keep their own colour.
  ui::Control* const peints[] = {
      &fraMenus,      &fraLogo,    &fraAutres,     &fraColonnes, &fraGauche,  &fraCols,
      &fraOptions,    &fraDroite,  &fraMarges,     &fraFormatDate, &fraAchat, &fraEtat,
      &fraMisePage,   &chkMasqueCol1, &chkMasqueR, &chkSansTVA,  &chkImages,  &chkDetTVA,
      &chkChL,        &chkTitres,  &chkCadreTitre, &chkOrtho};
  for (ui::Control* c : peints) c->setBackColor(Colour);
  for (auto* tableau : {&chkLogo, &chkProportions, &chkRef})
    for (int i : tableau->indices()) (*tableau)[i].setBackColor(Colour);
  // The buttons a darker shade of it; a system colour is first resolved to the colour it shows,
  // which has no red, green and blue parts of its own to scale.
  const qint32 bouton = Module1::EchelleCouleur(ui::resolveColor(Colour), 0.75f);
  for (ui::ControlBase* b : controls())
    if (dynamic_cast<ui::CommandButton*>(b) || dynamic_cast<ui::OptionButton*>(b))
      static_cast<ui::Control*>(dynamic_cast<ui::Control*>(b))->setBackColor(bouton);
}
