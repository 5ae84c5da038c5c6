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
  qint32 images;   // the bar's pictures
  qint32 legende;  // the captions
  qint32 fond;     // the window's background
};
// Colours are red in the lowest byte.
constexpr Theme kThemes[] = {
    {u"Gris", 0x707070, 0x000000, 0xE0E0E0},
    {u"Bleu", 0xA05028, 0x404040, 0xFFD5D5},
    {u"Vert", 0x308030, 0x004000, 0xC0FFC0},
    {u"Sable", 0x3080C0, 0x003060, 0xC0E8FF},
    {u"Rose", 0x8040C0, 0x400040, 0xE8D0FF},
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
  if (Index < 0 || Index > 4) Index = 1;
  const Theme& t = kThemes[Index];
  CouleurImages(t.images);
  Module1::CouleurMenu = t.legende;
  CouleurMenus();
  Module1::CouleurFond = t.fond;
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
  // The panels, and the frames and check boxes outside the page (the page stays as the settings
  // paint it).
  auto surPage = [this](const ui::Control* c) {
    for (const ui::Control* p = c; p; ) {
      if (p == &Frame1 || p == &Frame2) return true;
      ui::Container* k = p->container();
      p = k ? k->asControl() : nullptr;
    }
    return false;
  };
  for (ui::ControlBase* b : controls()) {
    auto* c = dynamic_cast<ui::Control*>(b);
    if (!c || surPage(c)) continue;
    if (dynamic_cast<ui::Frame*>(c) || dynamic_cast<ui::CheckBox*>(c) ||
        c == &fraGauche || c == &fraDroite || c == &fraMisePage)
      c->setBackColor(Colour);
  }
  // The buttons a darker shade of it; a system colour is first resolved to the colour it shows,
  // which has no red, green and blue parts of its own to scale.
  const qint32 bouton = Module1::EchelleCouleur(ui::resolveColor(Colour), 0.75f);
  for (ui::ControlBase* b : controls())
    if (dynamic_cast<ui::CommandButton*>(b) || dynamic_cast<ui::OptionButton*>(b))
      static_cast<ui::Control*>(dynamic_cast<ui::Control*>(b))->setBackColor(bouton);
}
