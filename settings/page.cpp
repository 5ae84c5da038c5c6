#include "settings/page.h"

namespace settings {

namespace {
PagePrincipale* (*acces)(bool Charge) = nullptr;
}  // namespace

PagePrincipale::~PagePrincipale() = default;

PagePrincipale* Page(bool Charge) { return acces ? acces(Charge) : nullptr; }

void setAccesPage(PagePrincipale* (*Acces)(bool Charge)) { acces = Acces; }

}  // namespace settings
