/*
 * Converts pixel metrics to twips; the height comes from the font alone, so an empty text has it
 * too.
 */
#include "spelling/modOrthographe_mesure.h"

#include <cmath>

namespace modOrthographe {

Taille MesureurPolice::LargeurTexte(const QString& texte) const {
  return {static_cast<int>(std::lround(metriques_.horizontalAdvance(texte) * twipsParPixel_)),
          static_cast<int>(std::lround(metriques_.height() * twipsParPixel_))};
}

}  // namespace modOrthographe
