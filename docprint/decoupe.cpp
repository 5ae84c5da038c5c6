// The text of a cell too tall for a page, cut at line ends into pieces of one page each.
#include "docprint/decoupe.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "ui/fonts.h"
#include "ui/retour_ligne.h"

namespace docprint {

namespace {

// The resolution the lines are measured at, in dots per inch: fonts of a hundred pixels and more,
// whose widths and heights follow the point size closely.
constexpr double kResolution = 1200;
// The share of the cell's width the measure fills, and the height it gives each line: a device
// whose rounded font is up to this much wider or taller still draws each piece whole.
constexpr double kLargeurMesuree = 0.95;
constexpr double kInterligneMesure = 1.15;

double Pixels(double Mm) { return Mm * kResolution / 25.4; }
double Millimetres(double Px) { return Px * 25.4 / kResolution; }

}  // namespace

Decoupe::Decoupe(const QString& Texte, const document::Police& Police, double Largeur,
                 double CellSpacing)
    : texte_(Texte), marge_(2 * CellSpacing) {
  texte_.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), u'\n');
  QFont f;
  f.setFamily(ui::substituteFamily(Police.nom));
  f.setPixelSize(std::max(1, int(std::lround(Police.taille * kResolution / 72.0))));
  f.setBold(Police.gras);
  f.setItalic(Police.italique);
  f.setUnderline(Police.souligne);
  f.setStrikeOut(Police.barre);
  interligne_ = Millimetres(QFontMetricsF(f).lineSpacing()) * kInterligneMesure;
  const double largeur = std::max(1.0, Pixels(Largeur - 2 * CellSpacing) * kLargeurMesuree);
  // Each line follows the one before it in the text; a line break ends a line and is skipped.
  qsizetype debut = 0;
  for (const QString& ligne : ui::BrokenLines(texte_, f, largeur)) {
    debuts_.push_back(debut);
    debut += ligne.size();
    if (debut < texte_.size() && texte_[debut] == u'\n') ++debut;
  }
}

size_t Decoupe::LignesPour(double Hauteur) const {
  const double n = std::floor((Hauteur - marge_) / interligne_);
  return n < 1 ? 1 : static_cast<size_t>(n);
}

double Decoupe::HauteurDe(size_t Lignes) const { return marge_ + double(Lignes) * interligne_; }

QString Decoupe::Suivant(double Hauteur, double& Prise) {
  Prise = 0;
  if (Fini()) return QString();
  const size_t n = std::min(LignesPour(Hauteur), debuts_.size() - prochaine_);
  const qsizetype debut = debuts_[prochaine_];
  prochaine_ += n;
  const qsizetype fin = Fini() ? texte_.size() : debuts_[prochaine_];
  QString morceau = texte_.mid(debut, fin - debut);
  // The line break that ends the piece is the cut itself.
  if (!Fini() && morceau.endsWith(u'\n')) morceau.chop(1);
  Prise = HauteurDe(n);
  return morceau;
}

double Decoupe::HauteurDuReste() const {
  return Fini() ? 0 : HauteurDe(debuts_.size() - prochaine_);
}

}  // namespace docprint
