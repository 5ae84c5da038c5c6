/*
 * Reaches the open invoice through one registered function, called afresh on every request.
 */
#include "lists/facture_ouverte.h"

namespace lists {

namespace {
// Null until setAccesFacture runs; until then Facture() returns null.
FactureOuverte* (*acces)() = nullptr;
}  // namespace

FactureOuverte::~FactureOuverte() = default;

FactureOuverte* Facture() { return acces ? acces() : nullptr; }

void setAccesFacture(FactureOuverte* (*Acces)()) { acces = Acces; }

}  // namespace lists
