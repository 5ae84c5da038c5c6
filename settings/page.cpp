/*
 * Hands out the main window through one registered function, and fills empty caption lines with
 * placeholders.
 */
#include "settings/page.h"

namespace settings {

namespace {
PagePrincipale* (*acces)(bool Charge) = nullptr;
}  // namespace

PagePrincipale::~PagePrincipale() = default;

// Null until setAccesPage has run, even with Charge true.
PagePrincipale* Page(bool Charge) { return acces ? acces(Charge) : nullptr; }

void setAccesPage(PagePrincipale* (*Acces)(bool Charge)) { acces = Acces; }

bool MontreIndicatifs(ui::ControlArray<ui::Label>& Societe, ui::ControlArray<ui::Label>& Info,
                      const std::function<QString(bool Info, int n)>& Indicatif) {
  if (!Societe[0].caption().isEmpty()) return false;
  for (int i = 0; i <= 3; ++i)
    if (Societe[i].caption().isEmpty()) Societe[i].setCaption(Indicatif(false, i));
  for (int i = 0; i <= 2; ++i)
    if (Info[i].caption().isEmpty()) Info[i].setCaption(Indicatif(true, i));
  return true;
}

}  // namespace settings
