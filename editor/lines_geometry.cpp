// The rules of the line table's geometry that do not depend on controls.
#include "editor/lines_geometry.h"

#include "platform/regional.h"

namespace lines {

int Arrondi(double v) { return static_cast<int>(platform::regional::roundHalfEven(v)); }

int EchelleDefilement(int H) {
  if (H <= 10000) return 10;
  if (H <= 32500) return 50;
  return 100;
}

Defilement PlageDefilement(int H, int HauteurFenetre) {
  const int c = EchelleDefilement(H);
  const double reste = static_cast<float>(H - HauteurFenetre / 2.0);
  Defilement d;
  // H 12000 in a window of 6000 gives c 50 and reste 9000, so Max is 180 and LargeChange 180 / 50
  // + 1 = 4.6, rounded to 5.
  d.Max = reste <= 0 ? 1000 : Arrondi(reste / c);
  d.LargeChange = Arrondi(static_cast<double>(d.Max) / c + 1);
  return d;
}

std::vector<int> SautsDePage(const std::vector<int>& Hauteurs) {
  std::vector<int> sauts;
  int h = 82;
  bool arme = false;
  for (size_t i = 0; i < Hauteurs.size(); ++i) {
    h = Arrondi(h + Hauteurs[i] / 55.0);
    // Arming follows this test, so a line's own height never opens a page before it: heights 6600
    // and 2750 give 202, which arms, then 252, which puts a break at index 1.
    if (arme && h > 240) {
      sauts.push_back(static_cast<int>(i));
      arme = false;
      h = 82;
    }
    if (h > 195) arme = true;
  }
  if (arme) sauts.push_back(static_cast<int>(Hauteurs.size()));
  return sauts;
}

}  // namespace lines
