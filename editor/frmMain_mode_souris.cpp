// The mouse on the page in the page-layout mode: the header blocks dragged inside their frame, the
// free texts and the two pictures moved and sized by their borders and corners, the font dialogs
// of the right button, and the logo and bottom picture chosen, removed and kept in proportion.
#include <QFileInfo>

#include "core/messages.h"
#include "core/modFiles_etat.h"
#include "document/zones_page.h"
#include "editor/frmAlerte.h"
#include "editor/choix_image.h"
#include "editor/frmMain.h"
#include "editor/souris_mise_en_page.h"
#include "platform/paths.h"

// The drag state of a zone, kept by the mode's mouse state.
using Glisse = SourisMiseEnPage::Glisse;

void FrmMain::designSouris() {
  using L = zones::Limite;
  // A block: a left press starts its drag, a move drags it, any release ends it.
  auto bloc = [this](auto& Evenements, Glisse& g, ui::Control& Bloc, L Limite,
                     std::function<void()> Droit) {
    Evenements.MouseDown = [this, &g, Droit](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && bMiseEnPage && Droit) Droit();
      souris_->PresseZone(g, Button, X, Y);
    };
    Evenements.MouseMove = [this, &g, &Bloc, Limite](int, int, double X, double Y) {
      souris_->GlisseBloc(g, Bloc, Limite, X, Y);
    };
    Evenements.MouseUp = [&g](int, int, double, double) { g.bDeplace = false; };
  };
  // The label arrays carry the events of their frame; Hors runs on a right press outside the mode.
  auto lignes = [this](ui::ControlArray<ui::Label>& Lignes, Glisse& g, ui::Frame& Bloc,
                       std::function<void()> Droit, std::function<void()> Hors = nullptr) {
    Lignes.MouseDown = [this, &g, Droit, Hors](int, int Button, int, double X, double Y) {
      const std::function<void()>& Menu = bMiseEnPage ? Droit : Hors;
      if (Button == ui::vbRightButton && Menu) Menu();
      souris_->PresseZone(g, Button, X, Y);
    };
    Lignes.MouseMove = [this, &g, &Bloc](int, int, int, double X, double Y) {
      souris_->GlisseBloc(g, Bloc, L::DemiDebord, X, Y);
    };
    Lignes.MouseUp = [&g](int, int, int, double, double) { g.bDeplace = false; };
  };
  // Outside the mode, and on a click of the frames' bare area in and out of it, the company and
  // info blocks offer "Editer" of the settings window.
  const auto societe = [this] { PopupMenu(mnuSociete); };
  lignes(lblSociete, souris_->DeplaceSociete, fraSociete,
         [this] { PopupMenu(mnuMeFSociete.popup); }, societe);
  lignes(lblInfo, souris_->DeplaceInfo, fraInfos, [this] { PopupMenu(mnuMeFInfo.popup); }, societe);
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
  lignes(lblClient, souris_->DeplaceClient, fraClient, [this] { PopupMenu(mnuMeFClient.popup); });
  bloc(fraDate, souris_->DeplaceDate, fraDate, L::DemiDebord, [this] { ShowFonts(lblDate); });
  bloc(fraEcheance, souris_->DeplaceEcheance, fraEcheance, L::Aucune,
       [this] { ShowFonts(Label9); });
  // The number's popup lives on the menu-host window; both colour captions name the kinds.
  bloc(ucNFact1, souris_->DeplaceNFact, ucNFact1, L::Dedans, [this] {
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
    souris_->PresseZone(souris_->DeplaceRef[static_cast<size_t>(Index)], Button, X, Y);
  };
  fraRef.MouseMove = [this](int Index, int, int, double X, double Y) {
    souris_->GlisseBloc(souris_->DeplaceRef[static_cast<size_t>(Index)], fraRef[Index], L::Dedans,
                        X, Y);
  };
  fraRef.MouseUp = [this](int Index, int, int, double, double) {
    souris_->DeplaceRef[static_cast<size_t>(Index)].bDeplace = false;
  };

  // ---- The sizable zones: the free texts, then the pictures ----
  // Recepteur receives the events and shows the pointer; Cible moves and sizes, its grab zones
  // tested on the size of Mesure; Droit runs on a right press; Relache on every release.
  auto sizable = [this](ui::CommonEvents& Evenements, ui::Control& Recepteur, ui::Control& Cible,
                        const ui::Control& Mesure, ui::Control& Conteneur, Glisse& g,
                        std::function<void()> Droit, std::function<void()> Relache) {
    Evenements.MouseDown = [this, &g, Droit](int Button, int, double X, double Y) {
      if (Button == ui::vbRightButton && Droit) Droit();
      souris_->PresseZone(g, Button, X, Y);
    };
    Evenements.MouseMove = [this, &g, &Recepteur, &Cible, &Mesure, &Conteneur](int, int, double X,
                                                                              double Y) {
      if (bMiseEnPage)
        souris_->GlisseZone(g, Cible, Mesure.width(), Mesure.height(), Recepteur, Conteneur, X, Y);
    };
    Evenements.MouseUp = [&g, Relache](int, int, double, double) {
      if (Relache) Relache();
      g.bDeplace = false;
    };
  };
  sizable(lblSlogan, lblSlogan, lblSlogan, lblSlogan, fraHeader, souris_->DeplaceSlogan, [this] {
    if (bMiseEnPage) PopupMenu(mnuMeFSlogan.popup);
  }, nullptr);
  sizable(lblNoteBas, lblNoteBas, lblNoteBas, lblNoteBas, Frame2, souris_->DeplaceNoteBas, [this] {
    if (bMiseEnPage) PopupMenu(mnuMeFnotebas.popup);
  }, nullptr);
  // The logo's frame receives the logo's events (the picture itself lets them through).
  sizable(fraImg, fraImg, fraImg, imgLogo, fraHeader, souris_->DeplaceLogo, [this] {
    bImageLogo = true;
    PopupMenu(mnuImage);
  }, [this] {
    if (souris_->bPropLogo) souris_->Proportions(0);
  });
  sizable(imgBas, imgBas, imgBas, imgBas, Frame2, souris_->DeplaceImgBas, [this] {
    bImageLogo = false;
    PopupMenu(mnuImage);
  }, [this] {
    if (souris_->bPropImgBas) souris_->Proportions(1);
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
      souris_->PresseZone(g, Button, X, Y);
    };
    Bloc.MouseMove = [this, &Bloc, &g, Remarque](int, int, double X, double Y) {
      souris_->GlissePied(g, Bloc, Remarque, X, Y);
    };
    Bloc.MouseUp = [&g](int, int, double, double) { g.bDeplace = false; };
  };
  pied(lblRemarque, souris_->DeplaceRemarque, true);
  pied(lblChL, souris_->DeplaceChL, false);

  // The VAT table: the font of all its labels.
  lblTVA.MouseDown = [this](int, int Button, int, double, double) {
    if (Button == ui::vbRightButton && bMiseEnPage) ShowFonts(lblTVA);
  };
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
