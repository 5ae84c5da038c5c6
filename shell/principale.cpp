/*
 * Finds the main window through one registered function, asked afresh at each lookup.
 */
#include "shell/principale.h"

namespace shell {

namespace {
FenetrePrincipale* (*acces)() = nullptr;
}  // namespace

FenetrePrincipale::~FenetrePrincipale() = default;

FenetrePrincipale* Principale() { return acces ? acces() : nullptr; }

// Passing null makes Principale() return null again.
void setAccesPrincipale(FenetrePrincipale* (*Acces)()) { acces = Acces; }

}  // namespace shell
