// Small helpers the quote and invoice composer shares between its stages: a box copied from a
// screen control (its text, horizontal edges, font and colours), the cell style, rules, and the
// statement-skipping mode of the totals stage. No GUI code: the controls are only read.
#pragma once

#include <QString>

#include <functional>

#include "print/attributes.h"
#include "ui/control.h"
#include "ui/controls.h"

namespace docprint {

// The text a control shows: a label's caption, a text box's text.
inline QString Texte(const ui::Label& c) { return c.caption(); }
inline QString Texte(const ui::TextBox& c) { return c.text(); }

// Left and right edge of a control in millimetres.
inline double Gauche(const ui::Control& c) { return c.left() / 55.0; }
inline double Droite(const ui::Control& c) { return (c.left() + c.width()) / 55.0; }

// A page object of the current job, placed absolutely.
modPrint::clsLabelAttributes& Boite(const QString& Caption, double Left, double Top, double Right,
                                    double Bottom);
// A horizontal rule (an empty box of zero height with a border).
modPrint::clsLabelAttributes& Trait(double Left, double Right, double Y, int BorderWidth = 1);
// The cell style of a control: its colour and font (not underlined), 0.5 mm cell spacing, a solid
// fill in its background colour.
void StyleCellule(modPrint::clsLabelAttributes& b, const ui::Control& c);

// The system colour of button text, the border of the table's header and frames.
constexpr int kCouleurCadre = static_cast<int>(0x80000012u);

// Runs one step of the totals stage: once the footer picture is placed, a failing step is skipped
// and the next one runs; otherwise the failure goes on to the print entry.
void Etape(bool Ignorer, const std::function<void()>& f);

}  // namespace docprint
