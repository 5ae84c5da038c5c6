// The mouse on the page in the page-layout mode: the header blocks dragged inside their frame, the
// free texts and the two pictures moved and sized by their borders and corners, the font dialogs
// of the right button, and the logo and bottom picture chosen, removed and kept in proportion.
#include <QFileInfo>

#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

#include "core/messages.h"
#include "core/modFiles_etat.h"
#include "document/zones_page.h"
#include "editor/frmAlerte.h"
#include "settings/choix_image.h"
#include "editor/frmMain.h"
#include "editor/souris_mise_en_page.h"
#include "platform/paths.h"

namespace {

// What a right press on a zone does, given the place X where it was pressed.
using Droit = std::function<void(double X)>;

// In the mode, the popup Menu; outside it, Hors (nothing when null).
Droit OuvreMenu(FrmMain& f, ui::Menu& Menu, ui::Menu* Hors = nullptr) {
  return [&f, &Menu, Hors](double) {
    if (f.bMiseEnPage)
      f.PopupMenu(Menu);
    else if (Hors)
      f.PopupMenu(*Hors);
  };
}

// In the mode, the font dialog of c.
Droit OuvrePolice(FrmMain& f, ui::Control& c) {
  return [&f, &c](double) {
    if (f.bMiseEnPage) f.ShowFonts(c);
  };
}

// In and out of the mode, the picture popup on the logo or the bottom picture.
Droit OuvreImage(FrmMain& f, bool Logo) {
  return [&f, Logo](double) {
    f.bImageLogo = Logo;
    f.PopupMenu(f.mnuImage);
  };
}

// In the mode, the number's popup, which lives on the menu-host window; both colour captions
// name the kinds.
Droit OuvreMenuNumero(FrmMain& f) {
  return [&f](double) {
    if (!f.bMiseEnPage) return;
    FrmAlerte& h = *frmAlerte;
    h.mnuCouleurD.setCaption(QStringLiteral("Couleur si ") +
                             (modFiles::TitreDevis.isEmpty() ? QStringLiteral("Devis")
                                                             : modFiles::TitreDevis));
    h.mnuCouleurF.setCaption(QStringLiteral("Couleur si ") + modFiles::TextesDoc[2]);
    f.PopupMenu(h.mnuGroupeNF);
  };
}

// In the mode, on reference box n: the values' font right of the value box's left edge, else
// the titles'.
Droit OuvrePoliceReference(FrmMain& f, int n) {
  return [&f, n](double X) {
    if (!f.bMiseEnPage) return;
    if (X >= f.txtRef[n].left())
      f.ShowFonts(f.txtRef);
    else
      f.ShowFonts(f.lblRefTitre);
  };
}

// How a zone of the page follows the pointer while it is pressed in the page-layout mode.
enum class Suivi {
  Bloc,    // dragged inside the header, held by its limit
  Taille,  // moved and sized by its borders and corners inside its container
  Pied,    // the remark or the amount in words: sized by their right, top and bottom edges
};

// One zone of the page and its mouse: the control that receives the events, its drag state, how
// it follows the pointer and what a right press does.
struct ZonePage {
  ui::Control* zone;
  SourisMiseEnPage::Glisse* g;
  Suivi suivi;
  ui::Control* cible;      // Bloc: the block dragged; Taille: the control its grab zones measure
  zones::Limite limite;    // Bloc: how far the block may go
  ui::Control* conteneur;  // Taille: what holds a move
  Droit droit;
  int image = -1;  // the picture (0 logo, 1 bottom) whose proportions a release keeps
};

}  // namespace

void FrmMain::designSouris() {
  using L = zones::Limite;
  using S = Suivi;
  std::vector<ZonePage> zonesPage;
  // The header blocks: their lines carry the events of their frame. The company and information
  // blocks, outside the mode too, offer "Éditer" of the settings window.
  const std::tuple<ui::ControlArray<ui::Label>*, SourisMiseEnPage::Glisse*, ui::Frame*, Droit> blocs[] = {
      {&lblSociete, &souris_->DeplaceSociete, &fraSociete,
       OuvreMenu(*this, mnuMeFSociete.popup, &mnuSociete)},
      {&lblInfo, &souris_->DeplaceInfo, &fraInfos, OuvreMenu(*this, mnuMeFInfo.popup, &mnuSociete)},
      {&lblClient, &souris_->DeplaceClient, &fraClient, OuvreMenu(*this, mnuMeFClient.popup)}};
  for (const auto& [lignes, g, cadre, droit] : blocs)
    for (ui::Label& l : *lignes)
      zonesPage.push_back({&l, g, S::Bloc, cadre, L::DemiDebord, nullptr, droit});
  for (int n = 0; n < 4; ++n)
    zonesPage.push_back({&fraRef[n], &souris_->DeplaceRef[static_cast<size_t>(n)], S::Bloc, &fraRef[n],
                         L::Dedans, nullptr, OuvrePoliceReference(*this, n)});
  const ZonePage autres[] = {
      // The date, due-date and number blocks
      {&fraDate, &souris_->DeplaceDate, S::Bloc, &fraDate, L::DemiDebord, nullptr,
       OuvrePolice(*this, lblDate)},
      {&fraEcheance, &souris_->DeplaceEcheance, S::Bloc, &fraEcheance, L::Aucune, nullptr,
       OuvrePolice(*this, Label9)},
      {&ucNFact1, &souris_->DeplaceNFact, S::Bloc, &ucNFact1, L::Dedans, nullptr, OuvreMenuNumero(*this)},
      // The free texts, then the pictures: the logo's frame receives the logo's events (the
      // picture itself lets them through), its grab zones measured on the picture
      {&lblSlogan, &souris_->DeplaceSlogan, S::Taille, &lblSlogan, L::Dedans, &fraHeader,
       OuvreMenu(*this, mnuMeFSlogan.popup)},
      {&lblNoteBas, &souris_->DeplaceNoteBas, S::Taille, &lblNoteBas, L::Dedans, &Frame2,
       OuvreMenu(*this, mnuMeFnotebas.popup)},
      {&fraImg, &souris_->DeplaceLogo, S::Taille, &imgLogo, L::Dedans, &fraHeader, OuvreImage(*this, true),
       0},
      {&imgBas, &souris_->DeplaceImgBas, S::Taille, &imgBas, L::Dedans, &Frame2, OuvreImage(*this, false),
       1},
      // The remark and the amount in words
      {&lblRemarque, &souris_->DeplaceRemarque, S::Pied, nullptr, L::Dedans, nullptr,
       OuvrePolice(*this, lblRemarque)},
      {&lblChL, &souris_->DeplaceChL, S::Pied, nullptr, L::Dedans, nullptr, OuvreMenu(*this, mnuChl.popup)},
  };
  zonesPage.insert(zonesPage.end(), std::begin(autres), std::end(autres));

  // A press runs the right button's action, then starts a drag on the left one in the mode; a
  // move follows the pointer; a release keeps a picture's proportions and ends the drag.
  for (const ZonePage& z : zonesPage) {
    ui::CommonEvents& e = z.zone->commonEvents();
    e.MouseDown = [this, z](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && z.droit) z.droit(X);
      souris_->PresseZone(*z.g, Button, X, Y);
    };
    e.MouseMove = [this, z](int, int, double X, double Y) {
      if (z.suivi == S::Bloc)
        souris_->GlisseBloc(*z.g, *z.cible, z.limite, X, Y);
      else if (z.suivi == S::Pied)
        souris_->GlissePied(*z.g, static_cast<ui::Label&>(*z.zone), z.zone == &lblRemarque, X, Y);
      else if (bMiseEnPage)
        souris_->GlisseZone(*z.g, *z.zone, z.cible->width(), z.cible->height(), *z.zone, *z.conteneur, X,
                   Y);
    };
    e.MouseUp = [this, z](int, int, double, double) {
      if (z.image == 0 ? souris_->bPropLogo : z.image == 1 && souris_->bPropImgBas) souris_->Proportions(z.image);
      z.g->bDeplace = false;
    };
  }
  // The VAT table: the font of all its labels.
  lblTVA.MouseDown = [this](int, int Button, int, double, double) {
    if (Button == ui::vbRightButton && bMiseEnPage) ShowFonts(lblTVA);
  };
  // A click of the company and info frames' bare area, in and out of the mode, offers "Éditer".
  fraSociete.Click = [this] { PopupMenu(mnuSociete); };
  fraInfos.Click = [this] { PopupMenu(mnuSociete); };
  fraImg.DblClick = [this] {
    bImageLogo = true;
    ChoixImage();
  };

  // The popups "Societe" and "Textes": "Éditer" opens the settings window on the company tab
  // or the texts tab, "Annuler" only closes the menu.
  const std::tuple<ui::Menu*, const char*, const char*> menus[] = {
      {&mnuSociete, "mnuSociete", "Societe"},  {&mnuEditSociete, "mnuEditSociete", "Éditer"},
      {&mnuUndo2, "mnuUndo2", "Annuler"},      {&mnuTextes, "mnuTextes", "Textes"},
      {&mnuEditText, "mnuEditText", "Éditer"}, {&mnuUndo3, "mnuUndo3", "Annuler"}};
  for (const auto& [m, nom, legende] : menus) {
    m->setName(QString::fromUtf8(nom));
    m->setCaption(QString::fromUtf8(legende));
  }
  mnuSociete.setVisible(false);
  mnuTextes.setVisible(false);
  mnuEditSociete.Click = [this] { EditeParam(0); };
  mnuEditText.Click = [this] { EditeParam(1); };
}

// ---- Pictures ---------------------------------------------------------------------------------

void FrmMain::ChoixImage() {
  PrepareChoixImage(CommonDialog1, bImageLogo);
  if (CommonDialog1.ShowOpen() && !CommonDialog1.fileName.isEmpty()) {
    const QString fichier = CommonDialog1.fileName;
    bool ok = false;
    ui::LoadPicture(platform::paths::resolve(fichier), &ok);
    if (!ok) {
      // The picture shown stays, with its file: a print never looks for an unreadable one.
      core::MsgBox(QStringLiteral("L'image « %1 » n'a pas pu être lue ; l'image précédente est "
                                  "conservée.")
                       .arg(QFileInfo(fichier).fileName()),
                   core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    } else if (bImageLogo) {
      ChargeLogo(fichier, 0, 0, 0, 0, 1);
    } else {
      ChargeImgBas(fichier, 0, 0, 0, 0, 1);
    }
  }
  bImageLogo = false;
}

void FrmMain::mnuLogo_Click() { ChoixImage(); }

void FrmMain::mnuKillImage_Click() {
  ui::Image& img = bImageLogo ? imgLogo : imgBas;
  img.setPicture(ui::Picture());
  img.setTag(QString());
  chkLogo[bImageLogo ? 0 : 1].setValue(ui::vbUnchecked);
}

void FrmMain::chkProportions_Click(int Index) { souris_->Proportions(Index); }
