/*
 * Works out element geometry without touching any element: callers pass a rectangle with a pointer
 * position or a key, and get back a new rectangle, or nothing when the change is refused. Mouse
 * and keyboard changes to ordinary elements end in the same check, GeometrieValide. Handle and
 * scroll positions are derived from the same page twips.
 */
#include "document/concepteur_regles.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

namespace modele_doc {

namespace {
constexpr int HauteurMinTableau = 1000;

// Half of an odd number of twips goes to the even neighbour: Double2 is twice the value.
int DemiPair(long long Double2) {
  long long q = Double2 / 2, r = Double2 % 2;
  if (r < 0) {  // floor division for negative values
    q -= 1;
    r += 2;
  }
  // With the remainder now 0 or 1, an odd quotient moves up to the even one: 5 gives 2, 7 gives 4,
  // and -3 (that is -1.5) gives -2.
  if (r == 1 && (q % 2) != 0) q += 1;
  return static_cast<int>(q);
}
}  // namespace

bool GeometrieValide(const Rect& r) { return r.Width > 0 && r.Height > 0; }

int BordureSaisie(Genre g) {
  switch (g) {
    case Genre::Image:
    case Genre::ImageArticle:
    case Genre::Logo:
      return 120;
    default:
      return 80;
  }
}

zones::Saisie ZoneSaisie(Genre g, int x, int y, int w, int h) {
  if (g == Genre::Tableau) {
    const int b = BordureSaisie(g);
    // The top edge is tested first, so it wins where the two strips overlap, in a frame less than
    // 160 twips high.
    if (y < b) return {5, 7};
    if (y > h - b) return {6, 7};
    return {0, 5};
  }
  return zones::ZoneSaisie(x, y, w, h, BordureSaisie(g));
}

std::optional<Rect> Glisse(Genre g, const Rect& r, int Mode, int x, int y, int X0, int Y0) {
  const int dx = x - X0, dy = y - Y0;
  Rect n = r;
  if (g == Genre::Tableau) {
    switch (Mode) {
      case 0: n.Top = r.Top + dy; break;
      case 5:
        n.Height = std::max(r.Height - dy, HauteurMinTableau);
        n.Top = r.Top + dy;
        break;
      // y counts from the frame's own top, so the pointer position is itself the new height.
      case 6: n.Height = std::max(y, HauteurMinTableau); break;
      default: return std::nullopt;
    }
    return n;
  }
  switch (Mode) {
    case 0: n = {r.Left + dx, r.Top + dy, r.Width, r.Height}; break;
    // Place and size change by opposite amounts so that the far corner stays put: pressed at 50
    // and dragged to x = 80, Left gains 30 and Width loses 30.
    case 1: n = {r.Left + dx, r.Top + dy, r.Width - dx, r.Height - dy}; break;
    case 2: {
      const int h = r.Height - dy;
      n = {r.Left, r.Top + dy, x < 0 ? 10 : x, h < 0 ? 10 : h};
      break;
    }
    case 3: n = {r.Left, r.Top, x, y}; break;
    case 4: n = {r.Left + dx, r.Top, r.Width - dx, y}; break;
    case 5: n = {r.Left, r.Top + dy, r.Width, r.Height - dy}; break;
    case 6: n = {r.Left, r.Top, r.Width, y}; break;
    case 7: n = {r.Left + dx, r.Top, r.Width - dx, r.Height}; break;
    case 8: n = {r.Left, r.Top, x, r.Height}; break;
    default: return std::nullopt;
  }
  if (!GeometrieValide(n)) return std::nullopt;
  return n;
}

int PasUnite(int ListIndex) {
  switch (ListIndex) {
    case 0: return 20;
    case 2: return 2000;
    default: return 200;
  }
}

std::optional<Rect> PasClavier(Genre g, const Rect& r, int key, bool shiftSeul, int Pas) {
  Rect n = r;
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  if (horizontal && g == Genre::Tableau) return std::nullopt;
  const int signe = (key == Qt::Key_Left || key == Qt::Key_Up) ? -1 : 1;
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
    return std::nullopt;
  // The reference picks the one field this key changes. A height of 200 shrunk by a step of 200
  // would reach 0, so the check below refuses the step.
  int& v = horizontal ? (shiftSeul ? n.Width : n.Left) : (shiftSeul ? n.Height : n.Top);
  v += signe * Pas;
  if (!GeometrieValide(n)) return std::nullopt;
  return n;
}

std::vector<Point> PositionsPoignees(const Rect& r) {
  // Doubling before halving keeps the half twip for DemiPair to round. The far handles start 100
  // twips before the edge: for Left 0 and Width 1000, x3 is 900 and the handle ends at 980.
  const int x1 = r.Left, x2 = DemiPair(2LL * r.Left + r.Width), x3 = r.Left + r.Width - 100;
  const int y1 = r.Top, y2 = DemiPair(2LL * r.Top + r.Height - 100),
            y3 = r.Top + r.Height - 100;
  return {{x1, y1}, {x2, y1}, {x3, y1}, {x1, y2}, {x3, y2}, {x1, y3}, {x2, y3}, {x3, y3}};
}

std::optional<int> Defilement(int Haut, int Bas, int Valeur, int HauteurFenetre) {
  // With Valeur 0 and a window of 8000, a bottom past 6000 or a top before 1000 scrolls. A top at
  // 7000 then gives 5560, and one at 10000 gives 8560, cut to 5000.
  if (Bas > Valeur + HauteurFenetre - 2000 || Haut < Valeur + 1000)
    return std::clamp(Haut - 1440, DefilementMin, DefilementMax);
  return std::nullopt;
}

}  // namespace modele_doc
