// Helpers of the quote and invoice composer: boxes copied from the main window's controls, rules,
// the cell style, and the statement-skipping mode.
#include "docprint/composition.h"

#include <cmath>

#include "docprint/modPrintCode_devis.h"
#include "print/clsPrint.h"

namespace docprint {

modPrint::clsLabelAttributes& Boite(const QString& Caption, double Left, double Top, double Right,
                                    double Bottom) {
  return modPrint::PrintJob->Labels.Add(Caption, Left, Top, Right, Bottom, true);
}

modPrint::clsLabelAttributes& Trait(double Left, double Right, double Y, int BorderWidth) {
  modPrint::clsLabelAttributes& t = Boite(QString(), Left, Y, Right, Y);
  t.BorderWidth = BorderWidth;
  return t;
}

void StyleCellule(modPrint::clsLabelAttributes& b, const ui::Control& c) {
  b.ForeColor = c.foreColor();
  b.FontName = c.fontName();
  b.FontSize = c.fontSize();
  b.FontBold = c.fontBold();
  b.FontItalic = c.fontItalic();
  b.CellSpacing = 0.5;
  b.FillColor = c.backColor();
  b.FillStyle = 0;
}

void Etape(bool Ignorer, const std::function<void()>& f) {
  if (!Ignorer) {
    f();
    return;
  }
  try {
    f();
  } catch (const std::exception&) {
    // The step is left out; the stage goes on with the next one.
  }
}

}  // namespace docprint

namespace modPrintCode {

int Proche(double Mm) { return static_cast<int>(std::nearbyint(Mm)); }

int AlignImpression(int Alignement) {
  switch (Alignement) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

}  // namespace modPrintCode
