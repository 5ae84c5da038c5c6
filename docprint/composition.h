// Small helpers the quote and invoice composer shares between its stages: a box of the page value
// (its text, horizontal edges, font and colours), the cell style, rules, the statement-skipping
// mode of the totals stage, and the fonts of the page value as the window toolkit's fonts.
#pragma once

#include <QString>

#include <functional>

#include "document/mise_en_page.h"
#include "print/attributes.h"
#include "ui/fonts.h"

namespace docprint {

using document::Cadre;
using document::MiseEnPage;

// The text a box shows.
inline const QString& Texte(const Cadre& c) { return c.texte; }

// Left and right edge of a box in millimetres.
inline double Gauche(const Cadre& c) { return c.left / 55.0; }
inline double Droite(const Cadre& c) { return (c.left + c.width) / 55.0; }
// Its bottom edge in millimetres.
inline double Bas(const Cadre& c) { return (c.top + c.height) / 55.0; }

// A page object of the current job, placed absolutely.
modPrint::clsLabelAttributes& Boite(const QString& Caption, double Left, double Top, double Right,
                                    double Bottom);
// A horizontal rule (an empty box of zero height with a border).
modPrint::clsLabelAttributes& Trait(double Left, double Right, double Y, int BorderWidth = 1);
// The cell style of a box: its colour and font (not underlined), 0.5 mm cell spacing, a solid
// fill in its background colour.
void StyleCellule(modPrint::clsLabelAttributes& b, const Cadre& c);

// The system colour of button text, the border of the table's header and frames.
constexpr int kCouleurCadre = static_cast<int>(0x80000012u);

// Runs one step of the totals stage: once the footer picture is placed, a failing step is skipped
// and the next one runs; otherwise the failure goes on to the print entry.
void Etape(bool Ignorer, const std::function<void()>& f);

// A font of the page value as the toolkit's font, and back.
ui::Font Police(const document::Police& p);
document::Police Police(const ui::Font& f);

}  // namespace docprint
