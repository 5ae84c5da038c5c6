// The network module, checked and loaded at the first session and kept for the life of the
// program (the sessions and requests it made use its code until they are gone).
#include "platform/reseau.h"

#include <QDir>

#include "platform/module.h"
#include "platform/remise.h"
#include "platform/ressources.h"

namespace platform::reseau {

namespace {
// The module looked for where the program keeps it, as at a fresh start (platform/remise.h).
const bool kRemiseModule = remise::Enregistre(remise::Rang::Base, [] { Module.clear(); });
}  // namespace

QString CheminModule() {
  if (!Module.isEmpty()) return Module;
  return ressources::DossierModules() +
         QStringLiteral("/lib%1.so").arg(QLatin1String(kModuleReseau));
}

std::unique_ptr<Session> NouvelleSession(QString* Erreur) {
  const QString chemin = CheminModule();
  QString pourquoi;
  const auto entree = reinterpret_cast<CreeSession>(
      module::Entree(kModuleReseau, chemin, kEntreeReseau, &pourquoi));
  std::unique_ptr<Session> session(entree ? entree() : nullptr);
  if (entree && !session) pourquoi = QStringLiteral("n'a pas ouvert de session");
  if (Erreur)
    *Erreur = session ? QString()
                      : QStringLiteral("Le module réseau %1 %2.")
                            .arg(QDir::toNativeSeparators(chemin), pourquoi);
  return session;
}

}  // namespace platform::reseau
