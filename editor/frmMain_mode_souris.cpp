// The mouse on the page in the page-layout mode: the header blocks dragged inside their frame, the
// free texts and the two pictures moved and sized by their borders and corners, the font dialogs
// of the right button, and the logo and bottom picture chosen, removed and kept in proportion.
#include <QFileInfo>

#include "core/messages.h"
#include "core/modFiles_etat.h"
#include "document/zones_page.h"
#include "editor/frmAlerte.h"
#include "settings/choix_image.h"
#include "editor/frmMain.h"
#include "platform/paths.h"

namespace {

zones::Rect Cadre(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

}  // namespace

void FrmMain::designSouris() {
  using L = zones::Limite;
  // A block: a left press starts its drag, a move drags it, any release ends it.
  auto bloc = [this](auto& Evenements, Glisse& g, ui::Control& Bloc, L Limite,
                     std::function<void()> Droit) {
    Evenements.MouseDown = [this, &g, Droit](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && bMiseEnPage && Droit) Droit();
      PresseZone(g, Button, X, Y);
    };
    Evenements.MouseMove = [this, &g, &Bloc, Limite](int, int, double X, double Y) {
      GlisseBloc(g, Bloc, Limite, X, Y);
    };
    Evenements.MouseUp = [&g](int, int, double, double) { g.bDeplace = false; };
  };
  // The label arrays carry the events of their frame; Hors runs on a right press outside the mode.
  auto lignes = [this](ui::ControlArray<ui::Label>& Lignes, Glisse& g, ui::Frame& Bloc,
                       std::function<void()> Droit, std::function<void()> Hors = nullptr) {
    Lignes.MouseDown = [this, &g, Droit, Hors](int, int Button, int, double X, double Y) {
      const std::function<void()>& Menu = bMiseEnPage ? Droit : Hors;
      if (Button == ui::vbRightButton && Menu) Menu();
      PresseZone(g, Button, X, Y);
    };
    Lignes.MouseMove = [this, &g, &Bloc](int, int, int, double X, double Y) {
      GlisseBloc(g, Bloc, L::DemiDebord, X, Y);
    };
    Lignes.MouseUp = [&g](int, int, int, double, double) { g.bDeplace = false; };
  };
  // Outside the mode, and on a click of the frames' bare area in and out of it, the company and
  // info blocks offer "Editer" of the settings window.
  const auto societe = [this] { PopupMenu(mnuSociete); };
  lignes(lblSociete, DeplaceSociete, fraSociete, [this] { PopupMenu(mnuMeFSociete.popup); },
         societe);
  lignes(lblInfo, DeplaceInfo, fraInfos, [this] { PopupMenu(mnuMeFInfo.popup); }, societe);
  fraSociete.Click = societe;
  fraInfos.Click = societe;
  // A popup of two entries: "Editer" opens the settings window on tab Onglet, "Annuler".
  const auto editer = [this](ui::Menu& Popup, const char* Nom, const char* Legende,
                             ui::Menu& Editer, const char* NomEditer, ui::Menu& Annuler,
                             const char* NomAnnuler, int Onglet) {
    Popup.setName(QString::fromUtf8(Nom));
    Popup.setCaption(QString::fromUtf8(Legende));
    Popup.setVisible(false);
    Editer.setName(QString::fromUtf8(NomEditer));
    Editer.setCaption(QStringLiteral("Editer"));
    Editer.Click = [this, Onglet] { EditeParam(Onglet); };
    Annuler.setName(QString::fromUtf8(NomAnnuler));
    Annuler.setCaption(QStringLiteral("Annuler"));
  };
  editer(mnuSociete, "mnuSociete", "Societe", mnuEditSociete, "mnuEditSociete", mnuUndo2,
         "mnuUndo2", 0);
  editer(mnuTextes, "mnuTextes", "Textes", mnuEditText, "mnuEditText", mnuUndo3, "mnuUndo3", 1);
  lignes(lblClient, DeplaceClient, fraClient, [this] { PopupMenu(mnuMeFClient.popup); });
  bloc(fraDate, DeplaceDate, fraDate, L::DemiDebord, [this] { ShowFonts(lblDate); });
  bloc(fraEcheance, DeplaceEcheance, fraEcheance, L::Aucune, [this] { ShowFonts(Label9); });
  // The number's popup lives on the menu-host window; both colour captions name the kinds.
  bloc(ucNFact1, DeplaceNFact, ucNFact1, L::Dedans, [this] {
    FrmAlerte& h = *frmAlerte;
    h.mnuCouleurD.setCaption(QStringLiteral("Couleur si ") +
                             (modFiles::TitreDevis.isEmpty() ? QStringLiteral("Devis")
                                                             : modFiles::TitreDevis));
    h.mnuCouleurF.setCaption(QStringLiteral("Couleur si ") + modFiles::TextesDoc[2]);
    PopupMenu(h.mnuGroupeNF);
  });
  // A reference box: the right button opens the values' font right of the value box's left
  // edge, else the titles'.
  fraRef.MouseDown = [this](int Index, int Button, int, double X, double Y) {
    if (Button == ui::vbRightButton && bMiseEnPage) {
      if (X >= txtRef[Index].left())
        ShowFonts(txtRef);
      else
        ShowFonts(lblRefTitre);
    }
    PresseZone(DeplaceRef[static_cast<size_t>(Index)], Button, X, Y);
  };
  fraRef.MouseMove = [this](int Index, int, int, double X, double Y) {
    GlisseBloc(DeplaceRef[static_cast<size_t>(Index)], fraRef[Index], L::Dedans, X, Y);
  };
  fraRef.MouseUp = [this](int Index, int, int, double, double) {
    DeplaceRef[static_cast<size_t>(Index)].bDeplace = false;
  };

  // ---- The sizable zones: the free texts, then the pictures ----
  // Recepteur receives the events and shows the pointer; Cible moves and sizes, its grab zones
  // tested on the size of Mesure; Droit runs on a right press; Relache on every release.
  auto sizable = [this](ui::CommonEvents& Evenements, ui::Control& Recepteur, ui::Control& Cible,
                        const ui::Control& Mesure, ui::Control& Conteneur, Glisse& g,
                        std::function<void()> Droit, std::function<void()> Relache) {
    Evenements.MouseDown = [this, &g, Droit](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && Droit) Droit();
      PresseZone(g, Button, X, Y);
    };
    Evenements.MouseMove = [this, &g, &Recepteur, &Cible, &Mesure, &Conteneur](int, int, double X,
                                                                              double Y) {
      if (bMiseEnPage)
        GlisseZone(g, Cible, Mesure.width(), Mesure.height(), Recepteur, Conteneur, X, Y);
    };
    Evenements.MouseUp = [&g, Relache](int, int, double, double) {
      if (Relache) Relache();
      g.bDeplace = false;
    };
  };
  sizable(lblSlogan, lblSlogan, lblSlogan, lblSlogan, fraHeader, DeplaceSlogan, [this] {
    if (bMiseEnPage) PopupMenu(mnuMeFSlogan.popup);
  }, nullptr);
  sizable(lblNoteBas, lblNoteBas, lblNoteBas, lblNoteBas, Frame2, DeplaceNoteBas, [this] {
    if (bMiseEnPage) PopupMenu(mnuMeFnotebas.popup);
  }, nullptr);
  // The logo's frame receives the logo's events (the picture itself lets them through).
  sizable(fraImg, fraImg, fraImg, imgLogo, fraHeader, DeplaceLogo, [this] {
    bImageLogo = true;
    PopupMenu(mnuImage);
  }, [this] {
    if (bPropLogo) Proportions(0);
  });
  sizable(imgBas, imgBas, imgBas, imgBas, Frame2, DeplaceImgBas, [this] {
    bImageLogo = false;
    PopupMenu(mnuImage);
  }, [this] {
    if (bPropImgBas) Proportions(1);
  });
  fraImg.DblClick = [this] {
    bImageLogo = true;
    ChoixImage();
  };

  // ---- The remark and the amount in words: sized by their right, top and bottom edges ----
  auto pied = [this](ui::Label& Bloc, Glisse& g, bool Remarque) {
    Bloc.MouseDown = [this, &Bloc, &g, Remarque](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && bMiseEnPage) {
        if (Remarque)
          ShowFonts(Bloc);
        else
          PopupMenu(mnuChl.popup);
      }
      PresseZone(g, Button, X, Y);
    };
    Bloc.MouseMove = [this, &Bloc, &g, Remarque](int, int, double X, double Y) {
      GlissePied(g, Bloc, Remarque, X, Y);
    };
    Bloc.MouseUp = [&g](int, int, double, double) { g.bDeplace = false; };
  };
  pied(lblRemarque, DeplaceRemarque, true);
  pied(lblChL, DeplaceChL, false);

  // The VAT table: the font of all its labels.
  lblTVA.MouseDown = [this](int, int Button, int, double, double) {
    if (Button == ui::vbRightButton && bMiseEnPage) ShowFonts(lblTVA);
  };
}

// ---- Drags ------------------------------------------------------------------------------------

void FrmMain::PresseZone(Glisse& g, int Button, double X, double Y) {
  if (Button != ui::vbLeftButton) return;
  if (bMiseEnPage) g.bDeplace = true;
  g.X = zones::Twips(X);
  g.Y = zones::Twips(Y);
}

void FrmMain::GlisseBloc(Glisse& g, ui::Control& Bloc, zones::Limite Limite, double X,
                         double Y) {
  if (!g.bDeplace) return;
  const zones::Rect r =
      zones::Deplace(Cadre(Bloc), X - g.X, Y - g.Y, fraHeader.width(), fraHeader.height(), Limite);
  Bloc.Move(r.left, r.top);
}

void FrmMain::GlisseZone(Glisse& g, ui::Control& Cible, int w, int h, ui::Control& Recepteur,
                         ui::Control& Conteneur, double X, double Y) {
  if (!g.bDeplace) {
    const zones::Saisie s = zones::ZoneSaisie(X, Y, w, h);
    Recepteur.setMousePointer(s.pointeur);
    g.Zone = s.zone;
    return;
  }
  const double dx = X - g.X, dy = Y - g.Y;
  const zones::Rect avant = Cadre(Cible);
  const zones::Rect r =
      g.Zone == 0 ? zones::Deplace(avant, dx, dy, Conteneur.width(), Conteneur.height(),
                                   zones::Limite::Dedans)
                  : zones::Redimensionne(g.Zone, avant, X, Y, dx, dy);
  if (r == avant) return;
  Cible.Move(r.left, r.top, r.width, r.height);
  if (&Cible == &fraImg) imgLogo.Move(0, 0, r.width, r.height);
}

void FrmMain::GlissePied(Glisse& g, ui::Label& Bloc, bool Remarque, double X, double Y) {
  if (!bMiseEnPage) {
    Bloc.setMousePointer(ui::vbDefault);
    return;
  }
  const zones::Rect avant = Cadre(Bloc);
  if (!g.bDeplace) {
    g.Zone = zones::ZoneSaisie(X, Y, avant.width, avant.height).zone;
    Bloc.setMousePointer(zones::PointeurPied(g.Zone));
    return;
  }
  zones::Rect r = g.Zone == 0 ? zones::Deplace(avant, X - g.X, Y - g.Y, Frame2.width(),
                                               Frame2.height(), zones::Limite::Dedans)
                              : zones::RedimensionnePied(g.Zone, avant, X, Y, g.Y);
  if (Remarque) r = zones::BorneRemarque(r);
  if (r != avant) Bloc.Move(r.left, r.top, r.width, r.height);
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

void FrmMain::chkProportions_Click(int Index) { Proportions(Index); }

void FrmMain::Proportions(int Index) {
  ui::Image& img = Index == 0 ? imgLogo : imgBas;
  bool& drapeau = Index == 0 ? bPropLogo : bPropImgBas;
  const int largeur = img.width();
  if (chkProportions[Index].value() != ui::vbChecked) {
    drapeau = false;
    return;
  }
  drapeau = true;
  const int lN = img.picture().width(), hN = img.picture().height();
  if (lN <= 0 || hN <= 0) return;
  const int hauteur = static_cast<int>(static_cast<qint64>(largeur) * hN / lN);
  img.Move(img.left(), img.top(), largeur, hauteur);
  if (Index == 0) fraImg.Move(fraImg.left(), fraImg.top(), largeur, hauteur);
}
