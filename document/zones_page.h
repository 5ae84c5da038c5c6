// The rules of the page layout mode, without windows: which part of a movable zone the pointer is
// over, how far a block may move inside its frame, how a corner or edge drag resizes a zone, the
// checks of the margin boxes and the widths of the two date formats. Places and sizes are whole
// twips, pointer positions twips relative to the zone that receives the mouse.
#pragma once

#include <QString>

#include <vector>

namespace zones {

// A zone's place and size in its container.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// The border strips of a sizable zone are this wide.
inline constexpr int kBordure = 120;

// The part of a sizable zone under the pointer: 0 inside (move), 1 top-left, 2 top-right,
// 3 bottom-right, 4 bottom-left corner, 5 top, 6 bottom, 7 left, 8 right edge; and the mouse
// pointer it shows (5 four-way, 6 diagonal NE-SW, 7 vertical, 8 diagonal NW-SE, 9 horizontal).
struct Saisie {
  int zone = 0;
  int pointeur = 5;
  bool operator==(const Saisie&) const = default;
};
// Strict comparisons, in a fixed order: the corners first, then the edges; w and h are the
// zone's size, Bordure the width of its border strips.
Saisie ZoneSaisie(double X, double Y, int w, int h, int Bordure = kBordure);

// How a block is held in its container while it moves.
enum class Limite {
  DemiDebord,  // may stand out past the right edge by half its width (company, info, client, date)
  Dedans,      // stays wholly inside (references, number, free texts, pictures)
  Aucune,      // follows the pointer anywhere (the due date)
};

// A pointer position of a mouse event rounded to whole twips, halves to the even neighbour, and
// held in the 16-bit range of the stored grab points.
int Twips(double v);

// The new place of a block of size w x h at L, T moved by dx, dy inside a container of cw x ch:
// each coordinate first at least 0, then at most its upper limit (which wins when the block is
// larger than the room). With Limite::Aucune the block only keeps within the 16-bit twips range.
Rect Deplace(const Rect& r, double dx, double dy, int cw, int ch, Limite l);

// A corner or edge drag of grab zone Zone (1 to 8) on r; X, Y the pointer relative to the zone,
// dx, dy the pointer's move since the press. A moving left or top edge keeps its distance to the
// pointer, a moving right or bottom edge jumps to it. A width or height below 0 becomes 10 twips.
// Zone 0 (a move) leaves r as it is.
Rect Redimensionne(int Zone, const Rect& r, double X, double Y, double dx, double dy);

// ---- The blocks of the page head kept clear of one another ----
// Two places overlap when they share more than the 20 twips of a border line: blocks side by side
// may share the pixel of their borders.
bool Chevauche(const Rect& a, const Rect& b);
// r covers none of the places Pris.
bool Degage(const Rect& r, const std::vector<Rect>& Pris);
// r lies wholly inside a container of Largeur x Hauteur.
bool Dedans(const Rect& r, int Largeur, int Hauteur);
// The place of a block wanted at Voulu, clear of the places Pris, in a page head of Largeur x
// Hauteur twips: where wanted when it covers none of them (even standing out of the page head, as
// a block moved by the user may, unless SeulementDedans); else the free place wholly inside the page head
// nearest to the wanted one, on a grid of 60 twips; where wanted when the page head has no free
// place its size.
Rect PlaceLibre(const Rect& Voulu, const std::vector<Rect>& Pris, int Largeur, int Hauteur,
                bool SeulementDedans = false);
// The places of the blocks wanted at Voulus, in their order of precedence, around the places
// Fixes (a logo, a slogan): each block through PlaceLibre, clear of the fixed places and of the
// blocks before it. A layout whose blocks cover none of one another keeps every place.
std::vector<Rect> PlacesDegagees(const std::vector<Rect>& Voulus, const std::vector<Rect>& Fixes,
                                 int Largeur, int Hauteur);

// ---- The remark and amount-in-words blocks of the page foot ----
// Their grab zones are found as ZoneSaisie finds them, but the left-hand zones (1, 4, 7) size
// nothing and show the default pointer (0).
int PointeurPied(int Zone);
// A drag of grab zone Zone: the right and bottom edges jump to the pointer, the top edge keeps
// its distance to it (GrabY the press's Y); a width or height below 0 becomes 10. Zones 0, 1, 4
// and 7 leave r as it is.
Rect RedimensionnePied(int Zone, const Rect& r, double X, double Y, int GrabY);
// The fixed bounds of the remark, in this order: top at least 1635, height at most 1200, left at
// least 120 then at most 1920, width at most 6015 then at least 50.
Rect BorneRemarque(Rect r);

// ---- Margins of the page, whole millimetres typed in five boxes ----
// The outcome of the check of a box being left: the message shown ("" none) and the texts the
// boxes then hold.
struct Marges {
  QString message;
  QString a, b;  // left and right, or top and bottom
  bool operator==(const Marges&) const = default;
};
// The number a margin box holds, 0 when its text is no whole number (also beyond 16 bits).
int ValeurMarge(const QString& Texte);
// Left and right together at most 21 mm; QuitteGauche: the left box is being left.
Marges VerifieGaucheDroite(const QString& G, const QString& D, bool QuitteGauche);
// Top and bottom together at most 60 mm; QuitteHaut: the top box is being left.
Marges VerifieHautBas(const QString& H, const QString& B, bool QuitteHaut);
// The footer from 10 to 25 mm: the outcome's a holds the box's text afterwards.
Marges VerifiePied(const QString& P);
// A key typed in a margin box: kept (its code) when a digit, else dropped (0); Tab goes on to
// move the focus.
int FiltreMarge(int KeyAscii);

// ---- Date format of the two date pickers ----
struct FormatDate {
  int largeur = 2600;  // twips
  bool court = false;  // the system's short date; else the pattern "dd MMMM yyyy"
  bool operator==(const FormatDate&) const = default;
};
// Option 0 "Long", 1 "Court".
FormatDate FormatDateOption(int Index);

// ---- Interface colour ----
// The colour a chosen interface colour is stored as: 0 means "ask" to the program, so pure black
// is kept as &H000001, which looks the same.
int CouleurRetenue(int Couleur);

}  // namespace zones
