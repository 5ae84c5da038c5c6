/*
 * Works out the geometry and margin checks of the page layout from numbers and texts alone,
 * keeping no state between calls. A drag starts with ZoneSaisie, whose zone number Redimensionne,
 * or PointeurPied and RedimensionnePied for the foot blocks, then switch on; Deplace handles plain
 * moves. PlacesDegagees settles blocks one after another through PlaceLibre, which relies on
 * Degage and Chevauche to test each candidate. The margin checks read their boxes through
 * ValeurMarge and return the texts to show, so applying a result is left to the caller.
 */
#include "document/zones_page.h"

#include <algorithm>
#include <cmath>

namespace zones {

namespace {

constexpr int kMin16 = -32768, kMax16 = 32767;

// At least 0, then at most Haut: the upper limit is applied last.
int Borne(int v, int Haut) {
  // The order matters when Haut is negative, as for a block larger than its container: v = 5 with
  // Haut = -100 gives -100. std::clamp is undefined for such reversed limits.
  if (v < 0) v = 0;
  if (v > Haut) v = Haut;
  return v;
}

// A new size: below 0 it becomes 10 twips (0 stays 0); held in 32 bits.
int Taille(double v) {
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined. The sign is tested after rounding: -0.4 gives 0, -0.6 gives 10.
  const double r = std::nearbyint(std::clamp(v, -2.0e9, 2.0e9));
  return r < 0 ? 10 : static_cast<int>(r);
}

// Unlike Taille, negative results are kept, since a dragged edge may pass the left or top of the
// container.
int Place(double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9))); }

}  // namespace

Saisie ZoneSaisie(double X, double Y, int w, int h, int Bordure) {
  const double b = Bordure;
  // A point in a corner also meets two of the edge tests below, so the corners must be tested
  // first. With w = 1000 and b = 120, X = 119 is in the left strip, while 120 and 880 are both
  // inside.
  if (X < b && Y < b) return {1, 8};
  if (X > w - b && Y > h - b) return {3, 8};
  if (X > w - b && Y < b) return {2, 6};
  if (X < b && Y > h - b) return {4, 6};
  if (Y < b) return {5, 7};
  if (Y > h - b) return {6, 7};
  if (X < b) return {7, 9};
  if (X > w - b) return {8, 9};
  return {0, 5};
}

int Twips(double v) {
  // NaN passes through std::clamp unchanged, and casting it to int is undefined.
  if (std::isnan(v)) return 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(std::clamp(v, double(kMin16), double(kMax16))));
}

Rect Deplace(const Rect& r, double dx, double dy, int cw, int ch, Limite l) {
  Rect n = r;
  const int x = Place(r.left + dx), y = Place(r.top + dy);
  switch (l) {
    case Limite::DemiDebord:
      // With cw = 10000 and a width of 3000, left may reach 8500, leaving 1500 twips past the
      // right edge.
      n.left = Borne(x, cw - r.width / 2);
      n.top = Borne(y, ch - r.height);
      break;
    case Limite::Dedans:
      n.left = Borne(x, cw - r.width);
      n.top = Borne(y, ch - r.height);
      break;
    case Limite::Aucune:
      n.left = std::clamp(x, kMin16, kMax16);
      n.top = std::clamp(y, kMin16, kMax16);
      break;
  }
  return n;
}

Rect Redimensionne(int Zone, const Rect& r, double X, double Y, double dx, double dy) {
  const int L = r.left, T = r.top, w = r.width, h = r.height;
  switch (Zone) {
    // Moving the left or top edge changes place and size by opposite amounts, so the far edge
    // stays put: left 100, width 300 and dx 50 give left 150, width 250, still ending at 400.
    case 1: return {Place(L + dx), Place(T + dy), Taille(w - dx), Taille(h - dy)};
    case 2: return {L, Place(T + dy), Taille(X), Taille(h - dy)};
    case 3: return {L, T, Taille(X), Taille(Y)};
    case 4: return {Place(L + dx), T, Taille(w - dx), Taille(Y)};
    case 5: return {L, Place(T + dy), w, Taille(h - dy)};
    case 6: return {L, T, w, Taille(Y)};
    case 7: return {Place(L + dx), T, Taille(w - dx), h};
    case 8: return {L, T, Taille(X), h};
    default: return r;
  }
}

bool Chevauche(const Rect& a, const Rect& b) {
  constexpr int kBord = 20;
  // A shared stretch is the smaller end minus the larger start, negative when there is a gap. Both
  // axes must exceed kBord: spans 0 to 1000 and 980 to 2000 share exactly 20 and do not overlap.
  return std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left) > kBord &&
         std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top) > kBord;
}

bool Degage(const Rect& r, const std::vector<Rect>& Pris) {
  return std::none_of(Pris.begin(), Pris.end(), [&](const Rect& p) { return Chevauche(r, p); });
}

bool Dedans(const Rect& r, int Largeur, int Hauteur) {
  return r.left >= 0 && r.top >= 0 && r.left + r.width <= Largeur && r.top + r.height <= Hauteur;
}

Rect PlaceLibre(const Rect& Voulu, const std::vector<Rect>& Pris, int Largeur, int Hauteur,
                bool SeulementDedans) {
  if (Degage(Voulu, Pris) && (!SeulementDedans || Dedans(Voulu, Largeur, Hauteur))) return Voulu;
  constexpr int kPas = 60;
  // -1 means no free place found yet. Squared distances are held in 64 bits, as an offset of 50000
  // twips already squares to 2.5 billion.
  long long meilleure = -1;
  Rect choisi = Voulu;
  for (int t = 0; t + Voulu.height <= Hauteur; t += kPas)
    for (int l = 0; l + Voulu.width <= Largeur; l += kPas) {
      const long long dx = l - Voulu.left, dy = t - Voulu.top, d = dx * dx + dy * dy;
      // The cheap distance test spares the scan of Pris. On equal distances the first place found
      // stays, so the higher one wins, then the one further left.
      if (meilleure >= 0 && d >= meilleure) continue;
      const Rect r{l, t, Voulu.width, Voulu.height};
      if (Degage(r, Pris)) {
        meilleure = d;
        choisi = r;
      }
    }
  return choisi;
}

std::vector<Rect> PlacesDegagees(const std::vector<Rect>& Voulus, const std::vector<Rect>& Fixes,
                                 int Largeur, int Hauteur) {
  std::vector<Rect> pris = Fixes, places;
  for (const Rect& v : Voulus) {
    places.push_back(PlaceLibre(v, pris, Largeur, Hauteur));
    // The place obtained, not the one wanted, is what later blocks must avoid.
    pris.push_back(places.back());
  }
  return places;
}

int PointeurPied(int Zone) {
  // By grab zone 0 to 8.
  static constexpr int kPointeurs[9] = {5, 0, 6, 8, 0, 7, 7, 0, 9};
  return Zone >= 0 && Zone <= 8 ? kPointeurs[Zone] : 0;
}

Rect RedimensionnePied(int Zone, const Rect& r, double X, double Y, int GrabY) {
  Rect n = r;
  switch (Zone) {
    case 2:
      n.width = Taille(X);
      // The bottom edge stays fixed: GrabY 30, Y 10 and height 600 give height 620 and a top 20
      // higher.
      n.height = Taille(GrabY - Y + r.height);
      n.top = Place(r.top + Y - GrabY);
      break;
    case 3:
      n.width = Taille(X);
      n.height = Taille(Y);
      break;
    case 5:
      n.height = Taille(GrabY - Y + r.height);
      n.top = Place(r.top + Y - GrabY);
      break;
    case 6: n.height = Taille(Y); break;
    case 8: n.width = Taille(X); break;
    default: break;
  }
  return n;
}

Rect BorneRemarque(Rect r) {
  r.top = std::max(r.top, 1635);
  r.height = std::min(r.height, 1200);
  r.left = std::min(std::max(r.left, 120), 1920);
  r.width = std::max(std::min(r.width, 6015), 50);
  return r;
}

int ValeurMarge(const QString& Texte) {
  bool ok = false;
  const int v = Texte.trimmed().toInt(&ok);
  // The 16-bit limit also keeps the sums of two margins in the checks below far from int overflow.
  if (!ok || v < kMin16 || v > kMax16) return 0;
  return v;
}

Marges VerifieGaucheDroite(const QString& G, const QString& D, bool QuitteGauche) {
  Marges m{QString(), G, D};
  const int g = ValeurMarge(G), d = ValeurMarge(D);
  if (g + d <= 21) return m;
  m.message = QStringLiteral("La marge totale Gauche + Droite ne doit pas dépasser 21 mm");
  const int autre = QuitteGauche ? d : g;
  if (autre > 21) {
    // The other box alone is past the limit: both go back to a working pair.
    m.a = QuitteGauche ? QStringLiteral("10") : QStringLiteral("11");
    m.b = QuitteGauche ? QStringLiteral("11") : QStringLiteral("10");
  } else if (QuitteGauche) {
    // Only the box being left gives way: 15 and 10, leaving the left one, become 11 and 10.
    m.a = QString::number(21 - d);
  } else {
    m.b = QString::number(21 - g);
  }
  return m;
}

Marges VerifieHautBas(const QString& H, const QString& B, bool QuitteHaut) {
  Marges m{QString(), H, B};
  const int h = ValeurMarge(H), b = ValeurMarge(B);
  if (h + b <= 60) return m;
  m.message = QStringLiteral("La marge totale Haut + Bas ne doit pas dépasser 60 mm");
  const int quitte = QuitteHaut ? h : b, autre = QuitteHaut ? b : h;
  // The box being left at 60 or more, or the other box already past 60 (read from the file),
  // would give a negative margin: both go back to 30.
  if (quitte >= 60 || autre > 60) {
    m.a = m.b = QStringLiteral("30");
  } else if (QuitteHaut) {
    m.a = QString::number(60 - b);
  } else {
    m.b = QString::number(60 - h);
  }
  return m;
}

Marges VerifiePied(const QString& P) {
  Marges m{QString(), P, QString()};
  // An empty or unreadable text counts as 0 here, so it is replaced by 10 with the message.
  const int p = ValeurMarge(P);
  if (p < 10) {
    m.message = QStringLiteral("La marge du pied de page doit être d'au moins 10 mm");
    m.a = QStringLiteral("10");
  } else if (p > 25) {
    m.message = QStringLiteral("La marge du pied de page ne peut être supérieure à 25 mm");
    m.a = QStringLiteral("25");
  }
  return m;
}

int FiltreMarge(int KeyAscii) {
  // Tab moves the focus on; it is no character of the box.
  if (KeyAscii == 9) return KeyAscii;
  // Codes 48 to 57 are the digits 0 to 9; a minus sign (45) is dropped.
  return KeyAscii >= 48 && KeyAscii <= 57 ? KeyAscii : 0;
}

FormatDate FormatDateOption(int Index) {
  return Index == 1 ? FormatDate{1500, true} : FormatDate{2600, false};
}

int CouleurRetenue(int Couleur) { return Couleur == 0 ? 1 : Couleur; }

}  // namespace zones
