// The due-date settings of Module1 and the fitting of the main window's page head: the address and
// information lines stacked by their font size, the blocks kept clear of one another, the state
// line placed where it covers no block.
#include <QFontMetrics>

#include <algorithm>
#include <vector>

#include "core/Module1.h"
#include "editor/modFiles_param.h"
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

struct Rect {
  int l, t, w, h;
  int droite() const { return l + w; }
  int bas() const { return t + h; }
};

Rect De(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// Two places overlap when they share more than the 20 twips of a border line.
bool Chevauche(const Rect& a, const Rect& b) {
  constexpr int kBord = 20;
  return std::min(a.droite(), b.droite()) - std::max(a.l, b.l) > kBord &&
         std::min(a.bas(), b.bas()) - std::max(a.t, b.t) > kBord;
}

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
std::vector<const ui::Control*> Obstacles(FrmMain& f) {
  std::vector<const ui::Control*> v{&f.fraSociete, &f.fraInfos,    &f.fraClient, &f.ucNFact1,
                                    &f.fraDate,    &f.fraEcheance, &f.fraRef[0], &f.fraRef[1],
                                    &f.fraRef[2],  &f.fraRef[3]};
  if (f.fraImg.visible()) v.push_back(&f.fraImg);
  if (!f.lblSlogan.caption().trimmed().isEmpty()) v.push_back(&f.lblSlogan);
  return v;
}

// Each block as wide as designed, but ending where a block standing in its band to its right
// begins, as long as what it shows still fits: a layout made where blocks were narrower (a data
// folder from Windows, blocks moved by the user) shows each block whole, none under another.
// The blocks keep their places; only their widths follow the room.
void Degage(FrmMain& f) {
  const Bloc blocs[] = {
      {&f.fraSociete, LargeurTextes(f.lblSociete, 4), &f.lblSociete, 4},
      {&f.fraInfos, LargeurTextes(f.lblInfo, 6), &f.lblInfo, 6},
      {&f.fraDate, f.DTPicker1.left() + f.DTPicker1.width()},
      {&f.fraEcheance, f.DTPicker2.left() + f.DTPicker2.width()},
  };
  const std::vector<const ui::Control*> obstacles = Obstacles(f);
  for (const Bloc& b : blocs) {
    Rect r = De(*b.cadre);
    r.w = kLargeurBloc;
    for (const ui::Control* o : obstacles) {
      const Rect x = De(*o);
      if (o == b.cadre || x.l <= r.l || !Chevauche(r, x)) continue;
      r.w = std::max(std::min(b.contenu, kLargeurBloc), std::min(r.w, x.l - r.l));
    }
    b.cadre->setWidth(r.w);
    for (int n = 0; n < b.nombre; ++n) (*b.lignes)[n].setWidth(r.w);
  }
}

// The state line under the date, as designed; where that covers a block, the free place of the
// page head nearest to it, as wide as its label and list need.
void PlaceEtat(FrmMain& f) {
  const std::vector<const ui::Control*> obstacles = Obstacles(f);
  const ui::Control& tete = f.fraHeader;
  const auto libre = [&](const Rect& r) {
    if (r.l < 0 || r.t < 0 || r.droite() > tete.width() || r.bas() > tete.height()) return false;
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&](const ui::Control* o) { return Chevauche(r, De(*o)); });
  };
  const int h = f.fraEtat.height();
  const Rect voulu{f.fraDate.left(), f.fraDate.top() + f.fraDate.height(), kLargeurBloc, h};
  if (libre(voulu)) {
    f.fraEtat.Move(voulu.l, voulu.t, voulu.w, voulu.h);
    return;
  }
  const int w = f.cmbEtat.left() + f.cmbEtat.width();
  constexpr int kPas = 60;
  long long meilleure = -1;
  Rect choisi{voulu.l, voulu.t, w, h};
  for (int t = 0; t + h <= tete.height(); t += kPas)
    for (int l = 0; l + w <= tete.width(); l += kPas) {
      const Rect r{l, t, w, h};
      const long long dx = l - voulu.l, dy = t - voulu.t, d = dx * dx + dy * dy;
      if ((meilleure < 0 || d < meilleure) && libre(r)) {
        meilleure = d;
        choisi = r;
      }
    }
  f.fraEtat.Move(choisi.l, choisi.t, choisi.w, choisi.h);
}

}  // namespace

void AjusteBlocs() { AjusteBlocs(*frmMain); }

void AjusteBlocs(FrmMain& f) {
  Empile(f.fraSociete, f.lblSociete, 4);
  Empile(f.fraInfos, f.lblInfo, 6);
  Degage(f);
  PlaceEtat(f);
}

}  // namespace Module1
