// The layout designer without its window: the current element, the mouse and keyboard moves and
// sizes, the selection handles, formatting, the undo history and deletion, over a Disposition.
// The document window forwards its page's mouse and key events here (page twips) and paints the
// handles this gives; insertions add elements through Place and Ajoute so that they can be undone.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/concepteur_historique.h"
#include "document/concepteur_regles.h"
#include "document/modele_doc.h"

namespace modele_doc {

// The drag state of one kind of element: from the left-button press to the release.
struct EtatDeplacement {
  bool bActif = false;
  int X0 = 0, Y0 = 0;  // the press point within the element
  int Mode = 0;        // the grab zone (0 body, 1 to 8 corners and edges) found at the last hover
};

// Mouse buttons as the page gives them.
enum Bouton { BoutonGauche = 1, BoutonDroit = 2, BoutonMilieu = 4 };

// What the format bar shows of the current element.
struct EtatBarre {
  std::optional<QString> Police;  // font name
  std::optional<int> Taille;      // font size in whole points, halves to even
  bool Gras = false, Italique = false, Souligne = false, Cadre = false;
  std::int32_t Fore = 0x000000, Back = 0xFFFFFF;  // the two swatches
  int Alignement = -1;  // the pressed alignment button: 0 left, 1 centre, 2 right; -1 none
  bool SaisieModifiable = false;  // the editing box takes the free text
  QString Saisie;                 // the editing box's text
  bool operator==(const EtatBarre&) const = default;
};

class Concepteur {
 public:
  explicit Concepteur(Disposition& d) : d_(d) {}
  Disposition& disposition() { return d_; }
  const Disposition& disposition() const { return d_; }

  // ---- Selection ----
  // The current element's id, 0 for none.
  int ElementCourant() const { return courant_; }
  // Makes id the current element (0 clears the selection).
  void Selectionne(int id) { courant_ = id; }
  // The element under the page point (x, y), front-most first: the zones, pictures and logo by
  // order of creation, then what lies inside the table frame, then the table frame; 0 for none.
  int ElementSous(int x, int y) const;
  // The ids of the elements shown, back to front, in the order ElementSous finds them (front
  // last): the table frame and what lies inside it, then the page's zones, pictures and logo by
  // order of creation. The window paints them in this order.
  std::vector<int> OrdreAffichage() const;
  // The element's place and size in page twips (table elements moved by the table's place).
  std::optional<Rect> RectPage(int id) const;
  // The selection handles of the current element, in page twips (none without a selection);
  // those of the logo and of the table's elements are cut to the frame that holds them.
  std::vector<Rect> Poignees() const;
  // The scroll bar value that brings the selection into view (the table frame never scrolls).
  std::optional<int> DefilementSelection(int Valeur, int HauteurFenetre) const;
  // The format bar's state for the selection.
  EtatBarre LitSelection() const;
  // The "Encadrer" check mark of the element menu: the selection has a single-line border.
  bool ChekBordure() const;
  // Whether a right press on the selection opens the element menu.
  bool MenuElement() const;
  // Whether the selection is a text: a zone, a column heading or a data cell.
  bool SelectionTexte() const;

  // ---- Mouse and keyboard ----
  // Mouse events on the page, at (x, y) in page twips; true when the layout or the selection
  // changed and the page must be painted again. SourisBas is a left press.
  bool SourisBas(int x, int y, bool shift);
  bool SourisBas(int x, int y, bool shift, int bouton);
  bool SourisBouge(int x, int y, bool boutonEnfonce);
  bool SourisHaut(int x, int y);
  // The mouse pointer to show after the last move: 5 four-way (move), 6 north-east/south-west,
  // 7 north/south, 8 north-west/south-east, 9 west/east; 0 the ordinary pointer.
  int Pointeur() const { return pointeur_; }
  // The step list cmbUnite: 0 "Fin", 1 "Moyen", 2 "Grand".
  int Unite = 1;
  // A key on the page (Qt key code), shift true for Shift alone; true when handled. The arrows
  // move (size with Shift) the selection by the step of Unite; Delete runs DemandeSuppression.
  bool Touche(int key, bool shift);

  // The drag states of the text zones and column headings, the table frame, the pictures, the
  // article picture and the logo.
  EtatDeplacement DepZone, DepTableau, DepImage, DepArt, DepLogo;

  // ---- Insertions and undo ----
  // Adds an element to its family without recording it (the insertion records it afterwards
  // with EnregistreAction, its companions with it); returns its id.
  int Place(Element e);
  // Adds an element to its family, records its creation for undo and makes it current; returns
  // its id. Second and groupe record a companion element (a column's data cell, the deposit
  // zones) removed with it by undo.
  int Ajoute(Element e, const QString& description, int second = 0, int groupe = 0);
  // Records the state of the element id after a change (or right after its creation) for undo.
  // A creation is recorded as such only for an element added by Place or Ajoute since the last
  // record: a zone that an insertion re-uses is recorded as a change, so undoing it never removes
  // it. With groupe 1 the record keeps the zones of ZonesAcomptes.
  void EnregistreAction(int id, bool creation, const QString& description, int second = 0,
                        int groupe = 0);
  // The eight zones of the last deposit detail insertion, in slots 1 to 8.
  std::array<int, 9> ZonesAcomptes{};
  bool PeutAnnuler() const;
  // Takes back the last recorded action by replaying the record before it; true when something
  // changed. Undoing a creation or a deletion drops its pair of records whole, so one step takes
  // back one command. Does nothing while an undo step runs already.
  bool Annule();
  // The history and the lines of the hidden undo list.
  const Historique& historique() const { return historique_; }
  // Back to an empty history. The records name the elements of the layout they were written on:
  // the window calls it whenever it shows another layout (opened, new).
  void Reinitialise();

  // ---- Deleting ----
  // The question asked before deleting the selection; empty when it cannot be deleted.
  QString QuestionSuppression() const;
  // Deletes the current element (after the window's confirmation); true when done.
  bool Supprime();
  // Asks QuestionSuppression and deletes on Yes: the Delete key and the menu entry.
  bool DemandeSuppression();

  // ---- Formatting the selection ----
  // Each changes the selection when its kind has the property and records the change; false
  // (and nothing recorded) otherwise.
  bool ChangeTaille(int points);
  bool ChangePolice(const QString& nom);
  bool ChangeGras(bool v);
  bool ChangeItalique(bool v);
  bool ChangeSouligne(bool v);
  bool ChangeCadre(bool v);
  // Alignment buttons 0 "Aligner à gauche", 1 "Centrer", 2 "Aligner à droite".
  bool ChangeAlignement(int bouton);
  // A colour of the palette: the text colour (police) or the background.
  bool ChangeCouleur(bool police, std::int32_t couleur);
  // The text of a free-text zone, typed in the editing box.
  bool ChangeTexte(const QString& texte);
  // The popup entry "Encadrer": turns the border on or off.
  bool BasculeCadre();
  // The font dialog's or the colour dialog's choice for the selection.
  struct Police {
    QString Nom;
    double Taille = 10;
    bool Gras = false, Italique = false, Souligne = false;
    std::int32_t Couleur = 0;
  };
  bool AppliquePolice(const Police& p);
  bool AppliqueCouleur(bool police, std::int32_t couleur);
  // The data cells' border from the table's frame style (0 standard, 1 lines and columns, 2 none).
  void ChangeCadreTableau(int style);

  // Called after every change of the layout (the window clears its saved flag and repaints).
  std::function<void()> SurModification;

 private:
  EtatDeplacement* Deplacement(Genre g);
  void Modifie();
  // Writes g as the geometry of the element (refused without width or height); keeps a column
  // heading's data cell under it.
  bool PoseGeometrie(Element& e, const Rect& g);
  void PlaceDonnee(int indexEntete);
  // Removes the element of that id from its family, without asking or recording.
  bool Retire(int id);
  // Puts back a deleted element, with its id.
  void Restaure(const ActionDoc& a);
  Element* Courant();
  const Element* Courant() const;
  template <class F>
  bool Formate(bool accepte, const QString& description, F&& f);

  Disposition& d_;
  int courant_ = 0;
  int presse_ = 0;  // the element that received the press, until the release
  int pointeur_ = 0;
  bool bouge_ = false;  // the pressed element moved
  bool bAnnulation = false;  // an undo step runs
  std::vector<int> ajoutes_;  // ids placed since the last record
  Historique historique_;
};

}  // namespace modele_doc
