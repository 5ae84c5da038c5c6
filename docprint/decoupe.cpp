// The text of a cell too tall for a page, cut at line ends into pieces of one page each.
#include "docprint/decoupe.h"

#include <algorithm>
#include <cmath>

namespace docprint {

Decoupe::Decoupe(const QString& Texte, const document::Police& Police, double Largeur,
                 double CellSpacing, int Alignement)
    : texte_(Texte),
      police_{Police.nom, Police.taille, Police.gras, Police.italique, Police.souligne, Police.barre},
      largeur_(std::max(0.0, Largeur - 2 * CellSpacing)),
      alignement_(Alignement),
      marge_(2 * CellSpacing) {
  texte_.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), u'\n');
  const auto mise = modPrint::MiseEnLignes(texte_, police_, largeur_, alignement_);
  interligne_ = mise->InterligneMm();
  for (int k = 0; k < mise->Lignes(); ++k) debuts_.push_back(mise->Debut(k));
}

size_t Decoupe::LignesPour(double Hauteur) const {
  const double n = std::floor((Hauteur - marge_) / interligne_ + 1e-9);
  return n < 1 ? 1 : static_cast<size_t>(n);
}

double Decoupe::HauteurDe(size_t Lignes) const { return marge_ + double(Lignes) * interligne_; }

QString Decoupe::Lignes(size_t k, size_t n) const {
  const qsizetype debut = debuts_[k];
  const bool fin = k + n >= debuts_.size();
  QString morceau = texte_.mid(debut, (fin ? texte_.size() : debuts_[k + n]) - debut);
  // The line break that ends the piece is the cut itself.
  if (!fin && morceau.endsWith(u'\n')) morceau.chop(1);
  return morceau;
}

QString Decoupe::Suivant(double Hauteur, double& Prise) {
  Prise = 0;
  if (Fini()) return QString();
  size_t n = std::min(LignesPour(Hauteur), debuts_.size() - prochaine_);
  // The piece is drawn as a text of its own: its height is that of its own lines, which a text
  // broken anywhere for a long word it no longer holds may make more. A line less is given to it
  // until it fits, one line always.
  QString morceau = Lignes(prochaine_, n);
  double hauteur = marge_ + modPrint::MiseEnLignes(morceau, police_, largeur_, alignement_)->HauteurMm();
  while (n > 1 && hauteur > Hauteur + 1e-9) {
    --n;
    morceau = Lignes(prochaine_, n);
    hauteur = marge_ + modPrint::MiseEnLignes(morceau, police_, largeur_, alignement_)->HauteurMm();
  }
  prochaine_ += n;
  Prise = hauteur;
  return morceau;
}

double Decoupe::HauteurDuReste() const {
  return Fini() ? 0 : HauteurDe(debuts_.size() - prochaine_);
}

}  // namespace docprint
