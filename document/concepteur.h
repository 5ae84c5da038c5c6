// The layout designer without its window: the current element, the mouse and keyboard moves and
// sizes, the selection handles, formatting, the undo history and deletion, over a Disposition.
// The document window forwards its page's mouse and key events here (page twips) and paints the
// handles this gives; insertions add elements through Ajoute so that they can be undone.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "document/modele_doc.h"

namespace modele_doc {

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Rect&) const = default;
};

class Concepteur {
 public:
  explicit Concepteur(Disposition& d) : d_(d) {}
  Disposition& disposition() { return d_; }
  const Disposition& disposition() const { return d_; }

  // The current element's id, 0 for none.
  int ElementCourant() const { return courant_; }
  // Makes id the current element (0 clears the selection).
  void Selectionne(int id) { courant_ = id; }

  // Mouse events on the page, at (x, y) in page twips; true when the layout or the selection
  // changed and the page must be painted again.
  bool SourisBas(int x, int y, bool shift);
  bool SourisBouge(int x, int y, bool boutonEnfonce);
  bool SourisHaut(int x, int y);
  // A key on the page (Qt key code); true when handled.
  bool Touche(int key, bool shift);

  // The selection handles of the current element, in page twips (none without a selection).
  std::vector<Rect> Poignees() const;

  // Adds an element to its family, records its creation for undo and makes it current; returns
  // its id. Second and groupe record a companion element (a column's data cell, the deposit
  // zones) removed with it by undo.
  int Ajoute(Element e, const QString& description, int second = 0, int groupe = 0);
  // Records a change of the element id, before it is made, for undo.
  void EnregistreAction(int id, bool creation, const QString& description, int second = 0,
                        int groupe = 0);
  bool PeutAnnuler() const;
  // Takes back the last recorded action; true when something changed.
  bool Annule();
  // Deletes the current element (after the window's confirmation); true when done.
  bool Supprime();

  // Called after every change of the layout (the window clears its saved flag and repaints).
  std::function<void()> SurModification;

 private:
  Disposition& d_;
  int courant_ = 0;
};

}  // namespace modele_doc
