// The column layout of the main window's line table, on a page value.
#include "docprint/colonnes.h"

#include <algorithm>

namespace docprint {

using document::Cadre;
using document::MiseEnPage;

void Colonnes(MiseEnPage& p) {
  const bool R = !p.chkMasqueR;
  const bool F = !p.chkMasqueCol1;
  Cadre &c0 = p.txtCol[0], &c1 = p.txtCol[1], &c2 = p.txtCol[2], &c3 = p.txtCol[3],
        &c4 = p.txtCol[4];
  // The unit-price column ends where the discount column begins, or where the hidden one ended.
  c3.visible = R;
  c2.left = R ? c3.left - c2.width : c3.left + c3.width - c2.width;
  const int w2 = (R ? c3.left : c4.left) - c2.left;
  if (w2 >= 0) c2.width = w2;
  if (!R) c3.left = c2.left + c2.width - c3.width;
  // The description fills the space up to the unit price.
  c0.visible = F;
  c1.left = F ? c0.left + c0.width : 0;
  const int w1 = c2.left - c1.left;
  if (w1 >= 0) c1.width = w1;
}

void PlaceLignes(MiseEnPage& p) {
  const std::array<Cadre, 7>& c = p.txtCol;
  const auto place = [](Cadre& b, const Cadre& Colonne) {
    b.left = Colonne.left;
    b.width = Colonne.width;
  };
  for (document::LigneImprimee& l : p.lignes) {
    place(l.txtN, c[0]);
    place(l.imgArt, c[0]);
    if (l.txtQ.visible) {
      place(l.txtD, c[1]);
    } else if (l.txtM.visible) {
      l.txtD.left = c[1].left;
      l.txtD.width = std::max(0, c[5].left - c[1].left);
    } else {
      l.txtD.left = c[0].left;
      l.txtD.width = std::max(0, c[5].left + c[5].width - c[0].left);
    }
    place(l.txtU, c[2]);
    place(l.txtR, c[3]);
    place(l.txtQ, c[4]);
    place(l.txtM, c[5]);
    place(l.cmbTVA, c[6]);
  }
}

MiseEnPage SansColonneRabais(MiseEnPage p) {
  // A page whose discount column is hidden already is laid out as it must be.
  if (p.chkMasqueR || !p.txtCol[3].visible) return p;
  p.chkMasqueR = true;
  Colonnes(p);
  for (document::LigneImprimee& l : p.lignes) {
    l.txtR.visible = false;
    l.txtN.visible = p.txtCol[0].visible && l.txtM.visible;
  }
  PlaceLignes(p);
  return p;
}

}  // namespace docprint
