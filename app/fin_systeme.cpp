// The close that cannot ask: SIGTERM and SIGHUP, handled on the event loop's thread.
#include "app/fin_systeme.h"

#include <cstdio>

#include <unistd.h>

#include "core/Module1.h"
#include "backup/restauration.h"
#include "editor/frmMain.h"
#include "editor/param_ini.h"
#include "platform/signaux.h"
#include "shell/instance.h"

namespace fin {

QStringList GardeAvantFin() {
  QStringList perdu;
  FrmMain* m = frmMain.loaded();
  if (!m) return perdu;
  // A restore is changing the data folder, or left it in parts: whatever is written there now
  // would be taken for the data, or stop the next start from ending the restore's work.
  if (sauvegarde::DonneesIntouchables())
    return {QStringLiteral("Rien n'a été écrit dans le dossier de données %1 : une restauration le "
                           "modifiait ; la mise en page et le document ouvert n'ont pas été gardés.")
                .arg(Module1::DataPath)};
  QString erreur;
  if (!modFiles::SauveParam(*m, QString(), &erreur)) perdu << erreur;
  if (!m->GardeDocument(&erreur))
    perdu << QStringLiteral("Le document ouvert n'a pas pu être gardé : %1").arg(erreur);
  return perdu;
}

bool InstalleFinParSignal() {
  return platform::signaux::SurFin([](int) {
    // Nobody is there to read a window: what could not be kept goes to the error output.
    for (const QString& p : GardeAvantFin()) std::fprintf(stderr, "%s\n", p.toLocal8Bit().constData());
    instance::Libere();
    std::fflush(stderr);
    // Ends here: no window, no event loop (a modal window's included) may run anything more.
    ::_exit(0);
  });
}

}  // namespace fin
