// The designer's geometry rules as pure functions: the grab zone under the pointer for each kind
// of element, the new place and size at each mouse move of a drag, the keyboard steps, the eight
// selection handles and the scroll that brings a selection into view. All values are whole twips.
#pragma once

#include <optional>
#include <vector>

#include "document/modele_doc.h"
#include "document/zones_page.h"

namespace modele_doc {

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};

// A place and size an element can take: a width and a height of at least one twip.
bool GeometrieValide(const Rect& r);

// The width of the border strips that size an element of kind g (80 for text zones, column
// headings and the table frame, 120 for pictures, the article picture and the logo).
int BordureSaisie(Genre g);

// The grab zone (Mode 0 to 8) and the mouse pointer under the pointer at (x, y) within an element
// of kind g and size w x h. The table frame has only its top edge (5), its bottom edge (6) and
// its body (0), told by y alone.
zones::Saisie ZoneSaisie(Genre g, int x, int y, int w, int h);

// The new geometry of an element of kind g at r, dragged in Mode from the press point (X0, Y0)
// to the pointer (x, y), both within the element as it stands before this step. The left and top
// edges keep the point grabbed under the pointer, the right and bottom edges jump to it. The table
// frame moves and sizes only vertically and keeps a height of at least 1000 twips. Nothing (the
// element keeps its geometry) when the result would have no width or no height.
std::optional<Rect> Glisse(Genre g, const Rect& r, int Mode, int x, int y, int X0, int Y0);

// The keyboard step of the choices of cmbUnite: 0 "Fin" 20, 1 "Moyen" 200, 2 "Grand" 2000 twips.
int PasUnite(int ListIndex);
// The geometry after an arrow key (Qt key code): the arrows move by Pas, with Shift alone they
// size the width or height by Pas. The table frame ignores left and right. Nothing for another
// key, or when the size would leave no width or height.
std::optional<Rect> PasClavier(Genre g, const Rect& r, int key, bool shiftSeul, int Pas);

// The top-left corners of the eight handles (80 x 80 twips) of an element at L, T of size W x H,
// in the order top-left, top-middle, top-right, middle-left, middle-right, bottom-left,
// bottom-middle, bottom-right; halves of a twip go to the even neighbour.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
inline constexpr int TaillePoignee = 80;
std::vector<Point> PositionsPoignees(const Rect& r);

// The scroll bar value that brings an element whose top is at Haut and bottom at Bas (page twips)
// into view of a window HauteurFenetre high showing the page from Valeur; nothing when it lies
// between the lines Valeur + 1000 and Valeur + HauteurFenetre - 2000 already.
inline constexpr int DefilementMin = -1440;
inline constexpr int DefilementMax = 5000;
std::optional<int> Defilement(int Haut, int Bas, int Valeur, int HauteurFenetre);

}  // namespace modele_doc
