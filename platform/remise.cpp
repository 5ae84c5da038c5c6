#include "platform/remise.h"

#include <utility>
#include <vector>

namespace platform::remise {

namespace {

// Built on first use: the registrations run while the executable's globals are initialised, in
// an order the language leaves open.
std::vector<std::pair<Rang, void (*)()>>& Fonctions() {
  static std::vector<std::pair<Rang, void (*)()>> f;
  return f;
}

}  // namespace

bool Enregistre(Rang rang, void (*Remet)()) {
  Fonctions().emplace_back(rang, Remet);
  return true;
}

void RemetTout() {
  for (const Rang r : {Rang::Fenetres, Rang::Sousysteme, Rang::Base})
    for (const auto& [rang, Remet] : Fonctions())
      if (rang == r) Remet();
}

}  // namespace platform::remise
