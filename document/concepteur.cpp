/*
 * Edits the layout of a custom document: it finds the element under the pointer, drags, inserts,
 * formats and deletes elements, and takes changes back. The selection and the pressed element are
 * held as ids and looked up in d_ for each operation, since the lists move their elements when
 * they grow or shrink. A press picks the element and its grab point, moves apply the drag, and the
 * release ends it. Table headers and data cells are two lists paired by index, which removals and
 * moves must keep in step. Undo works from copies of element states held in historique_.
 */
#include "document/concepteur.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>

#include "core/messages.h"

namespace modele_doc {

namespace {

Rect RectDe(const Element& e) { return {e.Left, e.Top, e.Width, e.Height}; }

// The right and bottom edges are outside: Left 10 with Width 5 covers x from 10 to 14, so two
// elements that merely touch never both hold a point.
bool Contient(const Rect& r, int x, int y) {
  return x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
}

bool DansTableau(Genre g) {
  return g == Genre::Entete || g == Genre::Donnee || g == Genre::ImageArticle;
}

std::vector<Element>* Famille(Disposition& d, Genre g) {
  switch (g) {
    case Genre::Zone: return &d.zones;
    case Genre::Entete: return &d.entetes;
    case Genre::Donnee: return &d.donnees;
    case Genre::Image: return &d.images;
    default: return nullptr;
  }
}

// Also gives the place of a header's data cell, since both lists share their indexes. A result of
// -1 means not found and must not be used as an index.
int IndexDans(const std::vector<Element>& v, int id) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].id == id) return static_cast<int>(i);
  return -1;
}

bool Contient(const std::vector<int>& v, int id) {
  return std::find(v.begin(), v.end(), id) != v.end();
}

// Rectangles that do not meet give a width or height of zero or less: 0 to 10 against 15 to 20
// gives 10 - 15 = -5. Poignees relies on this to drop handles that fall outside their frame.
Rect Intersection(const Rect& a, const Rect& b) {
  const int l = std::max(a.Left, b.Left), t = std::max(a.Top, b.Top);
  const int r = std::min(a.Left + a.Width, b.Left + b.Width);
  const int bas = std::min(a.Top + a.Height, b.Top + b.Height);
  return {l, t, r - l, bas - t};
}

int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---- Selection ----

Element* Concepteur::Courant() { return courant_ ? d_.Trouve(courant_) : nullptr; }
const Element* Concepteur::Courant() const { return courant_ ? d_.Trouve(courant_) : nullptr; }

// Elements of the table store their place relative to it, so the table's corner is added here:
// Left 20 in a table at Left 100 is 120 on the page.
std::optional<Rect> Concepteur::RectPage(int id) const {
  const Element* e = d_.Trouve(id);
  if (!e) return std::nullopt;
  Rect r = RectDe(*e);
  if (DansTableau(e->genre)) {
    r.Left += d_.tableau.Left;
    r.Top += d_.tableau.Top;
  }
  return r;
}

// Among overlapping elements of a group the highest id wins, which is the one OrdreAffichage puts
// last. 0 means nothing was hit, so no element may have id 0.
int Concepteur::ElementSous(int x, int y) const {
  int meilleur = 0;
  auto essaie = [&](const Element& e) {
    if (e.id > meilleur && Contient(*RectPage(e.id), x, y)) meilleur = e.id;
  };
  for (const auto* v : {&d_.zones, &d_.images})
    for (const auto& e : *v) essaie(e);
  if (d_.logo) essaie(*d_.logo);
  // Page elements win over the table, whatever their ids. Past this line the point is inside the
  // table, so the part of a header or cell that sticks out of the table cannot be hit.
  if (meilleur || !d_.TableauVisible() || !Contient(RectDe(d_.tableau), x, y)) return meilleur;
  for (const auto* v : {&d_.entetes, &d_.donnees})
    for (const auto& e : *v) essaie(e);
  if (d_.imageArticle) essaie(*d_.imageArticle);
  return meilleur ? meilleur : d_.tableau.id;
}

// The table and its contents come first, then the page elements, each group by rising id. This
// order must agree with ElementSous, or a click would select another element than the one last in
// this order.
std::vector<int> Concepteur::OrdreAffichage() const {
  std::vector<int> tableau, page;
  if (d_.TableauVisible()) {
    tableau.push_back(d_.tableau.id);
    std::vector<int> dedans;
    for (const auto* v : {&d_.entetes, &d_.donnees})
      for (const auto& e : *v) dedans.push_back(e.id);
    if (d_.imageArticle) dedans.push_back(d_.imageArticle->id);
    std::sort(dedans.begin(), dedans.end());
    tableau.insert(tableau.end(), dedans.begin(), dedans.end());
  }
  for (const auto* v : {&d_.zones, &d_.images})
    for (const auto& e : *v) page.push_back(e.id);
  if (d_.logo) page.push_back(d_.logo->id);
  std::sort(page.begin(), page.end());
  tableau.insert(tableau.end(), page.begin(), page.end());
  return tableau;
}

std::vector<Rect> Concepteur::Poignees() const {
  const Element* e = Courant();
  if (!e) return {};
  const bool tableau = e->genre == Genre::Tableau || DansTableau(e->genre);
  if (tableau && !d_.TableauVisible()) return {};
  // The handles are placed in the element's container: the page, the logo frame or the table.
  Rect local = RectDe(*e);
  Rect conteneur{0, 0, LargeurPage, HauteurPage};
  bool coupe = false;
  // The logo and the table carry their handles inside their own frame, so the local rectangle
  // starts at 0, 0. The frame's place is added back below, where the handles are also cut to the
  // frame.
  if (e->genre == Genre::Logo || e->genre == Genre::Tableau) {
    conteneur = RectDe(*e);
    local = {0, 0, e->Width, e->Height};
    coupe = true;
  } else if (DansTableau(e->genre)) {
    conteneur = RectDe(d_.tableau);
    coupe = true;
  }
  std::vector<Rect> p;
  for (const Point& pt : PositionsPoignees(local)) {
    Rect r{pt.x, pt.y, TaillePoignee, TaillePoignee};
    if (coupe) {
      r.Left += conteneur.Left;
      r.Top += conteneur.Top;
      r = Intersection(r, conteneur);
      if (!GeometrieValide(r)) continue;
    }
    p.push_back(r);
  }
  return p;
}

std::optional<int> Concepteur::DefilementSelection(int Valeur, int HauteurFenetre) const {
  const Element* e = Courant();
  if (!e || e->genre == Genre::Tableau) return std::nullopt;
  const Rect r = *RectPage(e->id);
  return Defilement(r.Top, r.Top + r.Height, Valeur, HauteurFenetre);
}

EtatBarre Concepteur::LitSelection() const {
  EtatBarre b;
  const Element* e = Courant();
  if (!e) return b;
  switch (e->genre) {
    case Genre::Logo:
      return b;
    case Genre::Image:
      b.Cadre = e->BorderStyle == 1;
      return b;
    case Genre::ImageArticle:
      b.Cadre = e->BorderStyle == 1;
      b.Alignement = 0;
      return b;
    default:
      break;
  }
  if (!e->FontName.isEmpty()) b.Police = e->FontName;
  b.Taille = Arrondi(e->FontSize);
  b.Gras = e->FontBold;
  b.Italique = e->FontItalic;
  b.Souligne = e->FontUnderline;
  b.Cadre = e->BorderStyle == 1;
  b.Fore = e->ForeColor;
  b.Back = e->BackColor;
  b.Alignement = e->genre == Genre::Tableau ? 0
                 : e->Alignment == Centre   ? 1
                 : e->Alignment == ADroite  ? 2
                                            : 0;
  b.Saisie = e->Caption;
  b.SaisieModifiable = e->genre == Genre::Zone && e->TexteLibre();
  return b;
}

bool Concepteur::ChekBordure() const {
  const Element* e = Courant();
  return e && e->BorderStyle == 1;
}

bool Concepteur::MenuElement() const {
  const Element* e = Courant();
  return e && (e->genre == Genre::Zone || e->genre == Genre::Entete || e->genre == Genre::Image ||
               e->genre == Genre::ImageArticle);
}

// ---- Mouse and keyboard ----

EtatDeplacement* Concepteur::Deplacement(Genre g) {
  // The drag state belongs to the kind of element, not to the element: zones and headers share
  // one, so its Mode is worked out again at each hover and each left press. A data cell has none,
  // and callers must test for null.
  switch (g) {
    case Genre::Zone:
    case Genre::Entete: return &DepZone;
    case Genre::Tableau: return &DepTableau;
    case Genre::Image: return &DepImage;
    case Genre::ImageArticle: return &DepArt;
    case Genre::Logo: return &DepLogo;
    case Genre::Donnee: return nullptr;
  }
  return nullptr;
}

bool Concepteur::SourisBas(int x, int y, bool shift) {
  return SourisBas(x, y, shift, BoutonGauche);
}

bool Concepteur::SourisBas(int x, int y, bool, int bouton) {
  const int id = ElementSous(x, y);
  courant_ = id;
  presse_ = 0;
  bouge_ = false;
  if (!id) return true;
  const Element& e = *d_.Trouve(id);
  EtatDeplacement* dep = Deplacement(e.genre);
  if (!dep) return true;  // a data cell is selected, never dragged
  presse_ = id;
  if (bouton == BoutonGauche) {
    const Rect r = *RectPage(id);
    dep->bActif = true;
    // X0 and Y0 keep where in the element it was grabbed: a press at x 130 on an element at 100
    // gives 30. Glisse gets them back with each move.
    dep->X0 = x - r.Left;
    dep->Y0 = y - r.Top;
    // The press comes where the pointer last hovered: its grab zone is the drag's.
    dep->Mode = ZoneSaisie(e.genre, dep->X0, dep->Y0, e.Width, e.Height).zone;
  }
  return true;
}

bool Concepteur::SourisBouge(int x, int y, bool boutonEnfonce) {
  if (presse_) {
    Element* e = d_.Trouve(presse_);
    EtatDeplacement* dep = e ? Deplacement(e->genre) : nullptr;
    // A release the page never saw (a popup menu opened on the press took it) ends the drag
    // here: the element never follows a pointer whose button is up.
    if (dep && dep->bActif && !boutonEnfonce) return SourisHaut(x, y);
    if (dep && dep->bActif) {
      // The pointer is measured from the element's place on the page, while Glisse and
      // PoseGeometrie work on the stored rectangle, which is relative to the table for a header.
      // Mixing the two would shift headers by the table's position.
      const Rect r = *RectPage(presse_);
      const auto g = Glisse(e->genre, RectDe(*e), dep->Mode, x - r.Left, y - r.Top, dep->X0,
                            dep->Y0);
      if (!g || *g == RectDe(*e)) return false;
      // PoseGeometrie stands on the left of the || so that it runs at every move; the other way
      // round it would stop being called once bouge_ is true.
      bouge_ = PoseGeometrie(*e, *g) || bouge_;
      return true;
    }
  }
  pointeur_ = 0;
  const int id = ElementSous(x, y);
  const Element* e = id ? d_.Trouve(id) : nullptr;
  EtatDeplacement* dep = e ? Deplacement(e->genre) : nullptr;
  if (!dep) return false;
  const Rect r = *RectPage(id);
  const zones::Saisie s = ZoneSaisie(e->genre, x - r.Left, y - r.Top, e->Width, e->Height);
  dep->Mode = s.zone;
  pointeur_ = s.pointeur;
  return false;
}

bool Concepteur::SourisHaut(int, int) {
  const int id = presse_;
  presse_ = 0;
  const Element* e = id ? d_.Trouve(id) : nullptr;
  if (!e) return false;
  // No null test is needed: SourisBas sets presse_ only for kinds that have a drag state.
  Deplacement(e->genre)->bActif = false;
  switch (e->genre) {
    case Genre::Zone:
      EnregistreAction(id, false, QStringLiteral("Position"));
      break;
    case Genre::Entete: {
      const int k = IndexDans(d_.entetes, id);
      const int donnee = k < static_cast<int>(d_.donnees.size()) ? d_.donnees[k].id : 0;
      EnregistreAction(id, false, QStringLiteral("Position"), donnee, 2);
      break;
    }
    case Genre::ImageArticle:
      // Its place is stored with the layout but takes no undo record: the move still counts
      // as a change to save.
      if (bouge_) Modifie();
      break;
    default:
      EnregistreAction(id, false, QStringLiteral("Position image"));
      break;
  }
  return true;
}

bool Concepteur::Touche(int key, bool shift) {
  const int pas = PasUnite(Unite);
  Element* e = Courant();
  if (!e) return false;
  if (key == Qt::Key_Delete) {
    DemandeSuppression();
    return true;
  }
  const bool fleche =
      key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!fleche) return false;
  const auto g = PasClavier(e->genre, RectDe(*e), key, shift, pas);
  // A keyboard step takes no undo record, but the layout has a change to save: the close asks
  // for it, so that a layout moved with the keyboard alone is never lost.
  if (g && PoseGeometrie(*e, *g)) Modifie();
  return true;
}

bool Concepteur::PoseGeometrie(Element& e, const Rect& g) {
  // A refused rectangle leaves the element wholly untouched, and the false result keeps callers
  // from noting a change.
  if (!GeometrieValide(g)) return false;
  e.Left = g.Left;
  e.Top = g.Top;
  e.Width = g.Width;
  e.Height = g.Height;
  if (e.genre == Genre::Entete) PlaceDonnee(IndexDans(d_.entetes, e.id));
  return true;
}

void Concepteur::PlaceDonnee(int k) {
  // A header without a cell is skipped, as is the -1 of IndexDans. The cell takes the header's
  // left edge and width but a fixed height, so each move or resize of a header sets its cell anew.
  if (k < 0 || k >= static_cast<int>(d_.entetes.size()) ||
      k >= static_cast<int>(d_.donnees.size()))
    return;
  const Element& t = d_.entetes[k];
  Element& c = d_.donnees[k];
  c.Left = t.Left;
  c.Top = t.Top + t.Height + EcartDonnee;
  c.Width = t.Width;
  c.Height = HauteurDonnee;
}

void Concepteur::Modifie() {
  if (SurModification) SurModification();
}

// ---- Insertions and undo ----

int Concepteur::Place(Element e) {
  // An id of 0 or one already in use is replaced by a fresh one. The counter is then pushed past
  // the id used: with idSuivant 12, an element that brings a free id 20 leaves it at 21.
  if (e.id == 0 || d_.Trouve(e.id)) e.id = d_.idSuivant++;
  d_.idSuivant = std::max(d_.idSuivant, e.id + 1);
  // Copied now because e is moved from just below.
  const int id = e.id;
  if (auto* v = Famille(d_, e.genre)) {
    v->push_back(std::move(e));
  } else if (e.genre == Genre::Logo) {
    d_.logo = std::move(e);
  } else if (e.genre == Genre::ImageArticle) {
    d_.imageArticle = std::move(e);
  } else {
    d_.tableau = std::move(e);
  }
  // EnregistreAction reads this list to know what was added since the last record and then empties
  // it, so companions must be placed before the element that Ajoute records.
  ajoutes_.push_back(id);
  return id;
}

int Concepteur::Ajoute(Element e, const QString& description, int second, int groupe) {
  const int id = Place(std::move(e));
  courant_ = id;
  EnregistreAction(id, true, description, second, groupe);
  return id;
}

// Takes a copy of the element as it stands at the call: after the change for an edit, but before
// the removal for a deletion, since a removed element can no longer be found.
void Concepteur::EnregistreAction(int id, bool creation, const QString& description, int second,
                                  int groupe) {
  ActionDoc a;
  a.Obj = id;
  a.Creation = creation && Contient(ajoutes_, id);
  const Element* e = d_.Trouve(id);
  if (e) a.Etat = *e;
  a.Description = description;
  a.Obj2 = second;
  a.n = groupe;
  // A deletion is recognised by the first 11 letters of its description, so a deletion text must
  // start with that word or Annule cannot restore the element. TypeObjet tells Restaure where the
  // element goes back.
  if (description.left(11) == QLatin1String("Suppression") && e) {
    a.Suppression = true;
    switch (e->genre) {
      case Genre::Zone: a.TypeObjet = 1; break;
      case Genre::Entete: {
        a.TypeObjet = 2;
        const int k = IndexDans(d_.entetes, id);
        if (k < static_cast<int>(d_.donnees.size())) a.Compagnon = d_.donnees[k];
        break;
      }
      case Genre::Image: a.TypeObjet = 3; break;
      case Genre::Logo: a.TypeObjet = 0; break;
      default: a.TypeObjet = 4; break;
    }
  }
  if (a.Creation) {
    // Only the companions added with the element go with it when its creation is undone.
    if (groupe == 1) {
      for (int j = 1; j <= 8; ++j)
        if (ZonesAcomptes[j] && ZonesAcomptes[j] != id && Contient(ajoutes_, ZonesAcomptes[j]))
          a.Groupe.push_back(ZonesAcomptes[j]);
    } else if (second && Contient(ajoutes_, second)) {
      a.Groupe.push_back(second);
    }
  }
  // Annule applies the record before the last one. After an insertion and a change to bold, the
  // history is creation, Base, bold: the first undo writes back Base, the second meets the
  // creation and removes the element.
  const bool paire = a.Creation || a.Suppression;
  historique_.Ajoute(a);
  if (paire) {
    ActionDoc base;
    base.Obj = id;
    base.Etat = a.Etat;
    base.Description = QStringLiteral("Base");
    base.Obj2 = second;
    base.n = groupe;
    historique_.Ajoute(std::move(base));
  }
  ajoutes_.clear();
  Modifie();
}

bool Concepteur::PeutAnnuler() const { return historique_.Nombre() >= 2 && !bAnnulation; }

bool Concepteur::Annule() {
  if (!PeutAnnuler()) return false;
  // Set until the step has ended, also while the window shows what changed: a Ctrl+Z coming in
  // meanwhile finds it set and does nothing.
  bAnnulation = true;
  const ActionDoc a = historique_.Actions()[historique_.Nombre() - 2];
  courant_ = d_.Trouve(a.Obj) ? a.Obj : 0;
  if (a.Creation) {
    for (auto it = a.Groupe.rbegin(); it != a.Groupe.rend(); ++it) Retire(*it);
    Retire(a.Obj);
    courant_ = 0;
  } else if (a.Suppression) {
    Restaure(a);
  } else if (Element* e = d_.Trouve(a.Obj); e && e->genre == a.Etat.genre) {
    *e = a.Etat;
    if (e->genre == Genre::Entete) PlaceDonnee(IndexDans(d_.entetes, e->id));
  }
  historique_.RetireDernier();
  // A creation or a deletion wrote two records, itself and its "Base": both go, so that the
  // history is as it was before that command and the next step takes back the command before
  // it (not a "Base" that only writes back the state the element has already).
  if (a.Creation || a.Suppression) historique_.RetireDernier();
  Modifie();
  bAnnulation = false;
  return true;
}

void Concepteur::Restaure(const ActionDoc& a) {
  if (a.TypeObjet == 4 || d_.Trouve(a.Obj)) return;
  Element e = a.Etat;
  switch (a.TypeObjet) {
    case 1: d_.zones.push_back(e); break;
    case 3: d_.images.push_back(e); break;
    case 0:
      if (e.genre != Genre::Logo) return;
      d_.logo = e;
      break;
    case 2: {
      // The header comes back at the end of its list, not at its old index. Its cell is added at
      // the end too, which keeps the pair on one index as long as both lists have the same length.
      d_.entetes.push_back(e);
      Element c = a.Compagnon ? *a.Compagnon : Gabarit(Genre::Donnee);
      // The old cell is used only if its id is free; otherwise a new one is made from the
      // template, with the table's border setting and a fresh id.
      if (c.id == 0 || d_.Trouve(c.id)) {
        c = Gabarit(Genre::Donnee);
        c.BorderStyle = d_.Tabl_Cadre == 1 ? 1 : 0;
        c.id = d_.idSuivant++;
      }
      d_.donnees.push_back(c);
      PlaceDonnee(static_cast<int>(d_.entetes.size()) - 1);
      break;
    }
    default: return;
  }
  courant_ = a.Obj;
}

bool Concepteur::Retire(int id) {
  Element* e = d_.Trouve(id);
  if (!e) return false;
  switch (e->genre) {
    case Genre::Zone:
    case Genre::Image: {
      auto& v = *Famille(d_, e->genre);
      v.erase(v.begin() + IndexDans(v, id));
      break;
    }
    case Genre::Entete: {
      const int k = IndexDans(d_.entetes, id);
      // Both lists lose the same index, or each header after k would be paired with the cell of
      // its neighbour.
      d_.entetes.erase(d_.entetes.begin() + k);
      if (k < static_cast<int>(d_.donnees.size())) d_.donnees.erase(d_.donnees.begin() + k);
      break;
    }
    case Genre::Logo: d_.logo.reset(); break;
    default: return false;  // data cells, the table and the article picture stay
  }
  if (courant_ == id) courant_ = 0;
  return true;
}

// Forgets the history, the pending additions and the drags; the layout and the selection stay as
// they are.
void Concepteur::Reinitialise() {
  historique_.Vide();
  ajoutes_.clear();
  ZonesAcomptes = {};
  presse_ = 0;
  DepZone = DepTableau = DepImage = DepArt = DepLogo = EtatDeplacement{};
}

// ---- Deleting ----

QString Concepteur::QuestionSuppression() const {
  // An empty text means the kind cannot be deleted, or that nothing is selected, and
  // DemandeSuppression stops on it without asking.
  const Element* e = Courant();
  if (!e) return {};
  switch (e->genre) {
    case Genre::Zone:
    case Genre::Entete:
      return QStringLiteral("Supprimer ") + e->Caption + QStringLiteral(" ?");
    case Genre::Image: return QStringLiteral("Supprimer cette image ?");
    case Genre::Logo: return QStringLiteral("Supprimer le logo ?");
    default: return {};
  }
}

bool Concepteur::Supprime() {
  const Element* e = Courant();
  if (!e) return false;
  QString description;
  switch (e->genre) {
    case Genre::Zone:
    case Genre::Entete: description = QStringLiteral("Suppression ") + e->Caption; break;
    case Genre::Image: description = QStringLiteral("Suppression image"); break;
    case Genre::Logo: description = QStringLiteral("Suppression Logo"); break;
    default: return false;
  }
  const int id = e->id;
  // The record must come before Retire, which destroys the element whose state it copies. The id
  // was copied above for the same reason: e is no longer usable afterwards.
  if (!bAnnulation) EnregistreAction(id, false, description);
  Retire(id);
  courant_ = 0;
  Modifie();
  return true;
}

bool Concepteur::DemandeSuppression() {
  const QString q = QuestionSuppression();
  if (q.isEmpty()) return false;
  if (core::MsgBox(q, core::vbYesNo | core::vbQuestion, core::NomProgramme) != core::vbYes)
    return false;
  return Supprime();
}

// ---- Formatting ----

bool Concepteur::SelectionTexte() const {
  const Element* e = Courant();
  return e && (e->genre == Genre::Zone || e->genre == Genre::Entete || e->genre == Genre::Donnee);
}

// Common path of the commands that format the selection: the caller says whether the selection
// accepts the change, f applies it, and only then is the record written, so that it holds the new
// state. An empty description means no undo record, just a change to save.
template <class F>
bool Concepteur::Formate(bool accepte, const QString& description, F&& f) {
  Element* e = Courant();
  if (!e || !accepte) return false;
  f(*e);
  if (description.isEmpty())
    Modifie();
  else
    EnregistreAction(e->id, false, description);
  return true;
}

bool Concepteur::ChangeTaille(int points) {
  return Formate(SelectionTexte(), QStringLiteral("Taille police"),
                 [&](Element& e) { e.FontSize = points; });
}
bool Concepteur::ChangePolice(const QString& nom) {
  return Formate(SelectionTexte() && !nom.isEmpty(), QStringLiteral("Police"),
                 [&](Element& e) { e.FontName = nom; });
}
bool Concepteur::ChangeGras(bool v) {
  return Formate(SelectionTexte(), QStringLiteral("Gras"), [&](Element& e) { e.FontBold = v; });
}
bool Concepteur::ChangeItalique(bool v) {
  return Formate(SelectionTexte(), QStringLiteral("Italique"), [&](Element& e) { e.FontItalic = v; });
}
bool Concepteur::ChangeSouligne(bool v) {
  return Formate(SelectionTexte(), QStringLiteral("Soulignement"),
                 [&](Element& e) { e.FontUnderline = v; });
}
bool Concepteur::ChangeCadre(bool v) {
  const Element* e = Courant();
  return Formate(SelectionTexte() || (e && e->genre == Genre::Image), QStringLiteral("Encadrement"),
                 [&](Element& e) { e.BorderStyle = v ? 1 : 0; });
}
bool Concepteur::ChangeAlignement(int bouton) {
  // Maps the toolbar button to the stored alignment; LitSelection maps it back. The range test is
  // settled before Formate calls the function, so the index is in range whenever it is used.
  static constexpr int valeurs[] = {AGauche, Centre, ADroite};
  return Formate(SelectionTexte() && bouton >= 0 && bouton <= 2, QStringLiteral("Change alignement"),
                 [&](Element& e) { e.Alignment = valeurs[bouton]; });
}
bool Concepteur::ChangeCouleur(bool police, std::int32_t couleur) {
  return Formate(SelectionTexte(),
                 QStringLiteral("Change couleur ") +
                     (police ? QStringLiteral("police") : QStringLiteral("fond")),
                 [&](Element& e) { (police ? e.ForeColor : e.BackColor) = couleur; });
}
bool Concepteur::ChangeTexte(const QString& texte) {
  const Element* e = Courant();
  return Formate(e && e->genre == Genre::Zone && e->TexteLibre(),
                 QStringLiteral("Modification texte"), [&](Element& e) { e.Caption = texte; });
}
// The popup entry, the font dialog and the colour dialog take no undo record; their change still
// counts as a change to save.
bool Concepteur::BasculeCadre() {
  const Element* e = Courant();
  return Formate(SelectionTexte() || (e && e->genre == Genre::Image), QString(),
                 [](Element& e) { e.BorderStyle = e.BorderStyle == 0 ? 1 : 0; });
}
bool Concepteur::AppliquePolice(const Police& p) {
  return Formate(SelectionTexte() && !p.Nom.isEmpty(), QString(), [&](Element& e) {
    e.FontName = p.Nom;
    e.FontSize = p.Taille;
    e.FontBold = p.Gras;
    e.FontItalic = p.Italique;
    e.FontUnderline = p.Souligne;
    e.ForeColor = p.Couleur;
  });
}

bool Concepteur::AppliqueCouleur(bool police, std::int32_t couleur) {
  return Formate(SelectionTexte(), QString(),
                 [&](Element& e) { (police ? e.ForeColor : e.BackColor) = couleur; });
}

void Concepteur::ChangeCadreTableau(int style) {
  const int bord = style == 1 ? 1 : 0;
  // Compared before the assignment, or the difference would be lost. The cells are checked as
  // well, since a cell's border may differ from the table's setting even when the style stays the
  // same.
  bool change = d_.Tabl_Cadre != style;
  d_.Tabl_Cadre = style;
  for (auto& c : d_.donnees) {
    change = change || c.BorderStyle != bord;
    c.BorderStyle = bord;
  }
  if (change) Modifie();
}

}  // namespace modele_doc
