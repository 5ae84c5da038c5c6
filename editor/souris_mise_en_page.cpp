// The steps of a drag in the page-layout mode and the keep-proportions step of the pictures.
#include "editor/souris_mise_en_page.h"

#include "editor/frmMain.h"

namespace {

// Turns pointer moves over the page's zones into new control rectangles. PresseZone records the
// grab point in the zone's Glisse, and the Glisse methods then compute a rectangle with the zones
// functions and apply it. For sizable zones, the moves made before the press matter too: they
// choose the grab zone that the drag will use.
zones::Rect Cadre(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

}  // namespace

void SourisMiseEnPage::PresseZone(Glisse& g, int Button, double X, double Y) {
  if (Button != ui::vbLeftButton) return;
  if (f_.bMiseEnPage) g.bDeplace = true;
  g.X = zones::Twips(X);
  g.Y = zones::Twips(Y);
}

void SourisMiseEnPage::GlisseBloc(Glisse& g, ui::Control& Bloc, zones::Limite Limite, double X,
                                  double Y) {
  if (!g.bDeplace) return;
  // X is relative to the control, which follows the pointer, so the difference is the step still
  // to make: grabbed at 100 and read at 130, the block moves by 30 and the next reading is near
  // 100 again.
  const zones::Rect r = zones::Deplace(Cadre(Bloc), X - g.X, Y - g.Y, f_.fraHeader.width(),
                                       f_.fraHeader.height(), Limite);
  Bloc.Move(r.left, r.top);
}

void SourisMiseEnPage::GlisseZone(Glisse& g, ui::Control& Cible, int w, int h,
                                  ui::Control& Recepteur, ui::Control& Conteneur, double X,
                                  double Y) {
  // The grab zone is fixed once the drag starts; testing it again while the size changes could
  // switch edges midway.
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
  // The logo fills its frame from the frame's own origin, so it takes the new size but not the
  // position.
  if (&Cible == &f_.fraImg) f_.imgLogo.Move(0, 0, r.width, r.height);
}

void SourisMiseEnPage::GlissePied(Glisse& g, ui::Label& Bloc, bool Remarque, double X, double Y) {
  if (!f_.bMiseEnPage) {
    Bloc.setMousePointer(ui::vbDefault);
    return;
  }
  const zones::Rect avant = Cadre(Bloc);
  if (!g.bDeplace) {
    g.Zone = zones::ZoneSaisie(X, Y, avant.width, avant.height).zone;
    Bloc.setMousePointer(zones::PointeurPied(g.Zone));
    return;
  }
  zones::Rect r = g.Zone == 0 ? zones::Deplace(avant, X - g.X, Y - g.Y, f_.Frame2.width(),
                                               f_.Frame2.height(), zones::Limite::Dedans)
                              : zones::RedimensionnePied(g.Zone, avant, X, Y, g.Y);
  // Applied last, so that the remark's bounds hold after a move and after a resize alike.
  if (Remarque) r = zones::BorneRemarque(r);
  if (r != avant) Bloc.Move(r.left, r.top, r.width, r.height);
}

void SourisMiseEnPage::Proportions(int Index) {
  ui::Image& img = Index == 0 ? f_.imgLogo : f_.imgBas;
  bool& drapeau = Index == 0 ? bPropLogo : bPropImgBas;
  const int largeur = img.width();
  if (f_.chkProportions[Index].value() != ui::vbChecked) {
    drapeau = false;
    return;
  }
  drapeau = true;
  const int lN = img.picture().width(), hN = img.picture().height();
  // Without a picture size there is no ratio, and the division below would fail; the flag stays
  // set.
  if (lN <= 0 || hN <= 0) return;
  // The width is kept and the height follows: 3000 wide with a 400 by 300 picture gives 2250. The
  // product is made in 64 bits so that it cannot overflow an int.
  const int hauteur = static_cast<int>(static_cast<qint64>(largeur) * hN / lN);
  img.Move(img.left(), img.top(), largeur, hauteur);
  if (Index == 0) f_.fraImg.Move(f_.fraImg.left(), f_.fraImg.top(), largeur, hauteur);
}
