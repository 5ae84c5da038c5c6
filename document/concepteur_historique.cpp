/*
 * Holds the undo records in a vector, oldest first, and bounds it at MaxActions: once it is full,
 * each addition pushes the oldest record out and shifts the others down by one.
 */
#include "document/concepteur_historique.h"

namespace modele_doc {

void Historique::Ajoute(ActionDoc a) {
  if (a.Description.isEmpty()) a.Description = QStringLiteral("sans description");
  if (Nombre() >= MaxActions) DecaleActions();
  actions_.push_back(std::move(a));
}

void Historique::DecaleActions() {
  if (!actions_.empty()) actions_.erase(actions_.begin());
}

std::vector<QString> Historique::lstUndo() const {
  std::vector<QString> l;
  l.reserve(actions_.size());
  for (const auto& a : actions_) l.push_back(a.Description);
  return l;
}

}  // namespace modele_doc
