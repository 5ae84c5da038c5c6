// The rules of the line table's geometry that do not depend on controls: the scale and range of
// the page scroll bar and the places of the page-break marks.
#pragma once

#include <vector>

namespace lines {

// The add and insert buttons stay usable while the lines run from 0 to this index.
constexpr int kDerniereLigneAjout = 476;

// Twips rounded to a whole number, halves to the even neighbour.
int Arrondi(double v);

// Twips the page moves for one unit of the page scroll bar, by the page height H: 10 up to
// 10000 twips, 50 up to 32500, 100 above. The range is computed with the same scale, so that
// every part of a long page can be scrolled into view.
int EchelleDefilement(int H);

struct Defilement {
  int Max = 0;
  int LargeChange = 0;
};
// Range of the page scroll bar for a page H twips high in a window HauteurFenetre twips high
// (outer height): the page can move until its bottom reaches the middle of the window; 1000
// when the page is no taller than half the window.
Defilement PlageDefilement(int H, int HauteurFenetre);

// The page breaks of a printed document whose descriptions have the given heights (twips), in
// line order: the lines before which a new page begins, and Hauteurs.size() at the end when the
// totals begin on a new page. Heights are counted in units of 55 twips: a page holds 240 units
// (82 taken by the page head); after 195 units a page is full enough that the next line that
// does not fit starts a new one.
std::vector<int> SautsDePage(const std::vector<int>& Hauteurs);

}  // namespace lines
