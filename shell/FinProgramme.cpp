// The end of the program at once (the original's End).
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

#include "core/Module1.h"
#include "shell/instance.h"
#include "ui/control.h"
#include "ui/form.h"

namespace Module1 {

namespace {

// What is still on the screen once the program's windows are unloaded (a message box, a file or
// print dialog, a popup menu): closed too, its wait ended, so that no window outlives the program
// and no wait keeps its event loop alive.
void FermeFenetresRestantes() {
  const QWidgetList fenetres = QApplication::topLevelWidgets();
  for (QWidget* w : fenetres) {
    if (!w->isVisible() || w->windowType() == Qt::Desktop) continue;
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->hide();
  }
}

}  // namespace

void FinProgramme() {
  bFinProgramme = true;
  bChargement = false;
  const auto fenetres = ui::Form::loadedForms();
  for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it) {
    ui::Form* f = *it;
    if (f->isLoaded()) f->Unload(ui::vbAppWindows);
  }
  if (QApplication::instance()) FermeFenetresRestantes();
  // A later start no longer finds this program answering: it starts instead of being sent
  // here, even if this process were still to linger.
  instance::Libere();
  // A running event loop ends now; during start-up, the loop about to run ends at once.
  ui::EndEventLoop(0);
}

void FinSansEcrire() {
  instance::Libere();
  std::fflush(stderr);
  // Here, not through the windows' closing: each of them would write (the page layout, a
  // question to save the document), and no event loop may run anything more.
  ::_exit(kFinSansEcrire);
}

}  // namespace Module1
