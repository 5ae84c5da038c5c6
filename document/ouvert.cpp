// The door to the open document.
#include "document/ouvert.h"

namespace document {

namespace {
DocumentOuvert* (*acces)(bool) = nullptr;
}

DocumentOuvert::~DocumentOuvert() = default;

DocumentOuvert* Ouvert(bool Charge) { return acces ? acces(Charge) : nullptr; }

void setAcces(DocumentOuvert* (*Acces)(bool Charge)) { acces = Acces; }

}  // namespace document
