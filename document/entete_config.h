// The rules of the header wizard "Configuration", without windows: its eight steps, the moves
// between them, the scroll values that follow the element being placed, the eight handles around
// it, the colour palette and the mouse drag of the logo. Places and sizes are whole twips.
#pragma once

#include <QString>

#include <array>

#include "document/zones_page.h"

namespace entete {

inline constexpr int kEtapes = 8;

// The elements of the header preview, in the order of the first four steps.
enum class Element { Logo, Societe, Infos, Slogan, Inchange };

struct Etape {
  const char16_t* titre;
  Element element;  // Inchange: the element of the step before stays current
  int cadre;        // the edit frame shown (0 to 3), -1 none
};
// Step 1 to 8; any other number gives step 1.
const Etape& EtapeConfig(int Etape);

// "Suivant" goes on up to step 8, "Précédent" back down to step 1.
int EtapeSuivante(int Etape);
int EtapePrecedente(int Etape);
// The caption of the "next" button: "Terminer" at the last step.
QString LegendeSuivant(int Etape);

// The scroll bars that place the current preview frame inside the preview area: the vertical
// value is the frame's top below the area's top, its maximum the room left below the frame; the
// horizontal value the frame's left past the area's left, its maximum leaving half the frame out
// on the right. A frame dragged out of the area gives values held within 0 and the maximum, a
// maximum never below 0.
struct Defilement {
  int vValeur = 0, vMax = 0, hValeur = 0, hMax = 0;
  bool operator==(const Defilement&) const = default;
};
Defilement DefilementCadre(const zones::Rect& Zone, const zones::Rect& Cadre);

// The top-left corners of the eight handles around a frame: 0, 1, 2 above (left, middle, right),
// 3 and 4 at mid-height (left, right), 5, 6, 7 below.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
std::array<Point, 8> Poignees(const zones::Rect& Cadre);

// The 48 swatches of the colour palette, six rows of eight (&HBBGGRR); -1 outside.
int CouleurPalette(int Index);

// A drag of the logo frame from grab zone Zone (zones::ZoneSaisie), with the pointer at X, Y and
// the press at GrabX, GrabY (twips relative to the logo). Inside the frame moves; the corners and
// edges size it, a left or top edge following the pointer. Nothing bounds the logo, except that
// a width or height below 0 becomes 10.
zones::Rect GlisseLogo(int Zone, const zones::Rect& Logo, double X, double Y, int GrabX, int GrabY);

}  // namespace entete
