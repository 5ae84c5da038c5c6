/*
 * Supplies the default geometry of each kind of layout element and finds elements by id. Nouveau
 * stamps a template from Gabarit with the next id and returns it without storing it, so the caller
 * has to add it to the layout before Trouve or Numero can find it.
 */
#include "document/modele_doc.h"

namespace modele_doc {

namespace {
Element Base(Genre g, int l, int t, int w, int h) {
  Element e;
  e.genre = g;
  e.Left = l;
  e.Top = t;
  e.Width = w;
  e.Height = h;
  e.FontName = QStringLiteral("Arial");
  e.FontSize = 10;
  return e;
}
}  // namespace

Element Gabarit(Genre g) {
  switch (g) {
    case Genre::Zone: {
      Element e = Base(g, 120, 120, 1695, 255);
      e.Tag = TagTexte;
      return e;
    }
    case Genre::Entete: {
      Element e = Base(g, 0, 100, 1215, 255);
      e.BorderStyle = 1;
      e.Alignment = Centre;
      return e;
    }
    case Genre::Donnee:
      // Sits under the header cell of the Entete case: its top 100, its height 255, then the gap;
      // changing those numbers there means changing them here.
      return Base(g, 0, 100 + 255 + EcartDonnee, 1215, HauteurDonnee);
    case Genre::Image:
      return Base(g, 120, 1320, 855, 855);
    case Genre::Logo:
      return Base(g, 120, 480, 1980, 615);
    case Genre::Tableau:
      return Base(g, GaucheTableau, 5175, LargeurTableau, 4000);
    case Genre::ImageArticle:
      return Base(g, 0, 720, 1215, 975);
  }
  return Element{};
}

Element Disposition::Nouveau(Genre g) {
  Element e = Gabarit(g);
  e.id = idSuivant++;
  return e;
}

namespace {
// D is deduced const or not, so one search serves both Trouve overloads.
template <class D, class F>
auto* Parcourt(D& d, F&& f) {
  for (auto* v : {&d.zones, &d.entetes, &d.donnees, &d.images})
    for (auto& e : *v)
      if (f(e)) return &e;
  for (auto* o : {&d.logo, &d.imageArticle})
    if (*o && f(**o)) return &**o;
  return f(d.tableau) ? &d.tableau : static_cast<decltype(&d.tableau)>(nullptr);
}
}  // namespace

Element* Disposition::Trouve(int id) {
  return Parcourt(*this, [id](const Element& e) { return e.id == id; });
}
const Element* Disposition::Trouve(int id) const {
  return Parcourt(*this, [id](const Element& e) { return e.id == id; });
}

int Disposition::Numero(int id) const {
  for (auto* v : {&zones, &entetes, &donnees, &images})
    for (size_t i = 0; i < v->size(); ++i)
      if ((*v)[i].id == id) return static_cast<int>(i) + 1;
  // The logo, article picture and table have no rank, so their ids give 0 like an unknown one.
  return 0;
}

}  // namespace modele_doc
