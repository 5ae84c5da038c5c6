// The network module, checked and loaded at the first session and kept for the life of the
// program (the sessions and requests it made use its code until they are gone).
#include "platform/reseau.h"

#include <QDir>

#include "platform/module.h"
#include "platform/ressources.h"

namespace platform::reseau {

QString CheminModule() {
  if (!Module.isEmpty()) return Module;
  return ressources::DossierModules() + QStringLiteral("/libbrix_reseau.so");
}

std::unique_ptr<Session> NouvelleSession(QString* Erreur) {
  const QString chemin = CheminModule();
  QString pourquoi;
  const auto entree = reinterpret_cast<CreeSession>(module::Entree(chemin, kEntreeReseau, &pourquoi));
  if (Erreur)
    *Erreur = entree ? QString()
                     : QStringLiteral("Le module réseau %1 %2.")
                           .arg(QDir::toNativeSeparators(chemin), pourquoi);
  return std::unique_ptr<Session>(entree ? entree() : nullptr);
}

}  // namespace platform::reseau
