// The measure of a text box's words on screen: the font's metrics, in twips.
#pragma once

#include <QFont>
#include <QFontMetrics>

#include "spelling/modOrthographe_dico.h"

namespace modOrthographe {

// Widths and line height of texts in one font, measured in pixels and turned into twips at
// twipsParPixel, each rounded to a whole number.
class MesureurPolice : public Mesureur {
 public:
  MesureurPolice(const QFont& police, double twipsParPixel)
      : metriques_(police), twipsParPixel_(twipsParPixel) {}
  Taille LargeurTexte(const QString& texte) const override;

 private:
  QFontMetrics metriques_;
  double twipsParPixel_;
};

}  // namespace modOrthographe
