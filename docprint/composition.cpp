// Helpers of the quote and invoice composer: boxes of the page value, rules, the cell style, the
// statement-skipping mode and the fonts.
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

void StyleCellule(modPrint::clsLabelAttributes& b, const Cadre& c) {
  b.ForeColor = c.couleur;
  b.FontName = c.police.nom;
  b.FontSize = c.police.taille;
  b.FontBold = c.police.gras;
  b.FontItalic = c.police.italique;
  b.CellSpacing = 0.5;
  b.FillColor = c.fond;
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

ui::Font Police(const document::Police& p) {
  ui::Font f;
  f.name = p.nom;
  f.size = p.taille;
  f.bold = p.gras;
  f.italic = p.italique;
  f.underline = p.souligne;
  f.strikethrough = p.barre;
  return f;
}

document::Police Police(const ui::Font& f) {
  return {f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough};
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
