// The due-date settings of Module1 and the fitting of the main window's page head: the address and
// information lines stacked by their font size, the blocks kept clear of one another, the state
// line placed where it covers no block.
#include <QFontMetrics>

#include <algorithm>
#include <vector>

#include "core/Module1.h"
#include "document/zones_page.h"
#include "editor/param_ini.h"
#include "editor/frmMain.h"
#include "ui/fonts.h"
#include "ui/units.h"

namespace Module1 {


namespace {

// Lines of h twips from the top; the frame as high as the lines up to the last filled one, plus
// 10 twips.
void Empile(ui::Frame& Cadre, ui::ControlArray<ui::Label>& Lignes, int Nombre) {
  const int h = Lignes[0].fontSize() > 10 ? 375 : 255;
  int compte = 0;
  for (int n = 0; n < Nombre; ++n) {
    Lignes[n].Move(Lignes[n].left(), h * n, -1, h);
    if (!Lignes[n].caption().isEmpty()) compte = n + 1;
  }
  Cadre.setHeight(h * compte + 10);
}

// The width of the header blocks as designed: the company, information and date blocks.
constexpr int kLargeurBloc = 4200;

using zones::Rect;

Rect De(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// The width in twips the widest caption of the lines needs.
int LargeurTextes(ui::ControlArray<ui::Label>& Lignes, int Nombre) {
  int px = 0;
  for (int n = 0; n < Nombre; ++n) {
    const QFontMetrics fm(ui::toQFont(Lignes[n].font()));
    px = std::max(px, fm.horizontalAdvance(Lignes[n].caption()));
  }
  return ui::toTwips(px + 2);
}

// A block of the page head whose frame may be narrower than designed: its frame, the width its
// content needs, and the lines to give the frame's width.
struct Bloc {
  ui::Control* cadre;
  int contenu;
  ui::ControlArray<ui::Label>* lignes = nullptr;
  int nombre = 0;
};

// The blocks of the page head that cover what lies under them: every block, the logo when it
// shows, the slogan when it has a text.
std::vector<ui::Control*> Obstacles(FrmMain& f) {
  std::vector<ui::Control*> v{&f.fraSociete, &f.fraInfos,    &f.fraClient, &f.ucNFact1,
                              &f.fraDate,    &f.fraEcheance, &f.fraRef[0], &f.fraRef[1],
                              &f.fraRef[2],  &f.fraRef[3]};
  if (f.fraImg.visible()) v.push_back(&f.fraImg);
  if (!f.lblSlogan.caption().trimmed().isEmpty()) v.push_back(&f.lblSlogan);
  return v;
}

// Each block as wide as designed, but ending where a block standing in its band to its right
// begins, as long as what it shows still fits: a layout made where blocks were narrower (a data
// folder from Windows, blocks moved by the user) shows each block whole. Only the widths follow
// the room here; the places follow in Degage.
void Retrecit(FrmMain& f) {
  const Bloc blocs[] = {
      {&f.fraSociete, LargeurTextes(f.lblSociete, 4), &f.lblSociete, 4},
      {&f.fraInfos, LargeurTextes(f.lblInfo, 6), &f.lblInfo, 6},
      {&f.fraDate, f.DTPicker1.left() + f.DTPicker1.width()},
      {&f.fraEcheance, f.DTPicker2.left() + f.DTPicker2.width()},
  };
  const std::vector<ui::Control*> obstacles = Obstacles(f);
  for (const Bloc& b : blocs) {
    Rect r = De(*b.cadre);
    r.width = kLargeurBloc;
    for (const ui::Control* o : obstacles) {
      const Rect x = De(*o);
      if (o == b.cadre || x.left <= r.left || !zones::Chevauche(r, x)) continue;
      r.width = std::max(std::min(b.contenu, kLargeurBloc), std::min(r.width, x.left - r.left));
    }
    b.cadre->setWidth(r.width);
    for (int n = 0; n < b.nombre; ++n) (*b.lignes)[n].setWidth(r.width);
  }
}

// Every block of the page head clear of the others, as in a layout as designed: the logo (when it
// shows) and the slogan (when it has a text) stay where they are; each block, in the order of
// Obstacles (the blocks shown first: a hidden one, such as the due date of a quote, never moves a
// block shown), stays where the user put it unless it covers the logo, the slogan or a block
// before it, and then shows at the free place nearest to it. The place the user gave is kept aside for
// Param.ini (FrmMain::PlaceVoulue): a block is shown elsewhere, never moved for good, unless the
// user moves it.
void Degage(FrmMain& f) {
  std::vector<ui::Control*> blocs;
  std::vector<Rect> pris, voulus;
  for (ui::Control* o : Obstacles(f)) {
    if (o == &f.fraImg || o == &f.lblSlogan)
      pris.push_back(De(*o));
    else
      blocs.push_back(o);
  }
  std::stable_partition(blocs.begin(), blocs.end(), [](const ui::Control* c) { return c->visible(); });
  for (const ui::Control* o : blocs) voulus.push_back(De(*o));
  const std::vector<Rect> places =
      zones::PlacesDegagees(voulus, pris, f.fraHeader.width(), f.fraHeader.height());
  for (size_t i = 0; i < blocs.size(); ++i) {
    const Rect& r = places[i];
    if (r == voulus[i]) continue;
    blocs[i]->Move(r.left, r.top);
    f.placesMontrees.push_back({blocs[i], {QPoint(voulus[i].left, voulus[i].top), QPoint(r.left, r.top)}});
  }
}

// Every block back where the user put it, before the page head is fitted again.
void Remet(FrmMain& f) {
  for (ui::Control* o : Obstacles(f)) {
    const QPoint p = f.PlaceVoulue(*o);
    if (p != QPoint(o->left(), o->top())) o->Move(p.x(), p.y());
  }
  f.placesMontrees.clear();
}

// The state line under the date, as designed; where that covers a block, the free place of the
// page head nearest to it, as wide as its label and list need.
void PlaceEtat(FrmMain& f) {
  std::vector<Rect> pris;
  for (const ui::Control* o : Obstacles(f)) pris.push_back(De(*o));
  const int L = f.fraHeader.width(), H = f.fraHeader.height(), h = f.fraEtat.height();
  const Rect voulu{f.fraDate.left(), f.fraDate.top() + f.fraDate.height(), kLargeurBloc, h};
  // Where designed when that is free; else the nearest free place, only as wide as it needs.
  const Rect etroit{voulu.left, voulu.top, f.cmbEtat.left() + f.cmbEtat.width(), h};
  const Rect r = zones::Dedans(voulu, L, H) && zones::Degage(voulu, pris)
                     ? voulu
                     : zones::PlaceLibre(etroit, pris, L, H, true);
  f.fraEtat.Move(r.left, r.top, r.width, r.height);
}

}  // namespace

void AjusteBlocs() { AjusteBlocs(*frmMain); }

void AjusteBlocs(FrmMain& f) {
  Empile(f.fraSociete, f.lblSociete, 4);
  Empile(f.fraInfos, f.lblInfo, 6);
  Remet(f);
  Retrecit(f);
  Degage(f);
  PlaceEtat(f);
}

}  // namespace Module1

QPoint FrmMain::PlaceVoulue(const ui::Control& c) const {
  const QPoint ici(c.left(), c.top());
  for (const auto& [bloc, place] : placesMontrees)
    if (bloc == &c && place.montree == ici) return place.voulue;
  return ici;
}
