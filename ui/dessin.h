// A window's design as rows of data: each row names a control, its caption, its place in twips
// and the few properties that the design sets, and one walk applies them in order. The
// properties a row cannot say (colours, fonts by name, handlers) stay as statements after the
// walk.
#pragma once

#include <memory>
#include <span>
#include <vector>

namespace ui {

class Container;
class Control;
class Menu;

// What a row sets beside the caption and the place, as flags.
namespace dessin {
enum Option : unsigned {
  Cache = 1u << 0,         // not visible
  Inactif = 1u << 1,       // disabled
  Gras = 1u << 2,          // bold font
  Italique = 1u << 3,      // italic font
  Souligne = 1u << 4,      // underlined font
  Retour = 1u << 5,        // a label that wraps its caption
  MultiLigne = 1u << 6,    // a text box of several lines
  Droite = 1u << 7,        // right-justified (label, text box, check or option box)
  Centre = 1u << 8,        // centred
  Liste = 1u << 9,         // a drop-down list that takes no typed text
  SansBord = 1u << 10,     // border style 0
  Bord = 1u << 11,         // border style 1 (fixed single)
  Transparent = 1u << 12,  // a label without its own background
  Defaut = 1u << 13,       // the button that Return presses
  Annule = 1u << 14,       // the button that Escape presses
  Coche = 1u << 15,        // a check box checked, an option button chosen
  Etire = 1u << 16,        // a picture stretched to its control
  Taille = 1u << 17,       // a label or picture sized to its content
  Chemin = 1u << 18,       // a label showing a path: cut in its middle to its width, whole in
                           // its tooltip
};
}  // namespace dessin

// One row of a design. A row whose control is null makes a label in `dans`, kept by the window.
struct Place {
  Control* c;                       // the control, or null: a label made by the walk
  const char* nom;                  // its name, or null: it keeps its own (array elements)
  const char* texte;                // caption or text, UTF-8, or null: none
  int l, t, w, h;                   // place in twips in its container; w or h < 0 keeps it
  unsigned options = 0;             // dessin::Option flags
  Container* dans = nullptr;        // its container, or null: the one it was made in
  const char* bulle = nullptr;      // tooltip, UTF-8
  const char* elements = nullptr;   // a list's items, UTF-8, separated by '\n'
};

// Applies the rows in order: container, name, place, caption, options, tooltip, items, then
// visibility and state. Labels made from rows without a control go to `faits`.
void Dessine(std::span<const Place> places, std::vector<std::unique_ptr<Control>>* faits = nullptr);

// One menu entry of a design: its name, its caption, hidden or disabled.
struct PlaceMenu {
  Menu* m;
  const char* nom;        // its name, or null: it keeps its own (array elements)
  const char* texte;      // caption, UTF-8, or null: none
  unsigned options = 0;   // of the dessin::Option flags, Cache and Inactif
};

// Applies the menu rows in order: name, caption, then visibility and state.
void Dessine(std::span<const PlaceMenu> menus);

}  // namespace ui
