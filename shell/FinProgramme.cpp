// The end of the program at once (the original's End).
#include "core/Module1.h"
#include "ui/control.h"
#include "ui/form.h"

namespace Module1 {

void FinProgramme() {
  bFinProgramme = true;
  bChargement = false;
  const auto fenetres = ui::Form::loadedForms();
  for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it) {
    ui::Form* f = *it;
    if (f->isLoaded()) f->Unload(ui::vbAppWindows);
  }
  // A running event loop ends now; during start-up, the loop about to run ends at once.
  ui::EndEventLoop(0);
}

}  // namespace Module1
