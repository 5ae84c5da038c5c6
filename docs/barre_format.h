// The document window's format bar: font list, size list, bold / italic / underline, border,
// alignment, the colour palette and the entry box of the current element's text. It acts on the
// designer's current element and reads its state back when the selection changes.
#pragma once

#include "document/concepteur.h"
#include "ui/controls.h"

class BarreFormat {
 public:
  // Parent: the frame of the window's tool bar that holds the format controls.
  BarreFormat(ui::Parent Parent, modele_doc::Concepteur& Concepteur);

  // Sets every control to the current element's state without acting on it.
  void AfficheSelection();

 private:
  modele_doc::Concepteur& concepteur_;
};
