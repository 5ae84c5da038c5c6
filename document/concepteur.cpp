#include "document/concepteur.h"

namespace modele_doc {

bool Concepteur::SourisBas(int, int, bool) { return false; }
bool Concepteur::SourisBouge(int, int, bool) { return false; }
bool Concepteur::SourisHaut(int, int) { return false; }
bool Concepteur::Touche(int, bool) { return false; }
std::vector<Rect> Concepteur::Poignees() const { return {}; }

int Concepteur::Ajoute(Element e, const QString&, int, int) {
  if (e.id == 0) e.id = d_.idSuivant++;
  const int id = e.id;
  switch (e.genre) {
    case Genre::Zone: d_.zones.push_back(e); break;
    case Genre::Entete: d_.entetes.push_back(e); break;
    case Genre::Donnee: d_.donnees.push_back(e); break;
    case Genre::Image: d_.images.push_back(e); break;
    case Genre::Logo: d_.logo = e; break;
    case Genre::ImageArticle: d_.imageArticle = e; break;
    case Genre::Tableau: d_.tableau = e; break;
  }
  courant_ = id;
  if (SurModification) SurModification();
  return id;
}

void Concepteur::EnregistreAction(int, bool, const QString&, int, int) {
  if (SurModification) SurModification();
}
bool Concepteur::PeutAnnuler() const { return false; }
bool Concepteur::Annule() { return false; }
bool Concepteur::Supprime() { return false; }

}  // namespace modele_doc
