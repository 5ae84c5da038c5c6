// The network module, loaded at the first session and kept for the life of the program.
#include "platform/reseau.h"

#include <QDir>
#include <QLibrary>
#include <QMutex>

#include "platform/ressources.h"

namespace platform::reseau {

QString CheminModule() {
  return ressources::Dossier(QStringLiteral("modules")) + QStringLiteral("/libbrix_reseau.so");
}

std::unique_ptr<Session> NouvelleSession(QString* Erreur) {
  static QMutex verrou;
  static QLibrary* module = nullptr;
  static CreeSession entree = nullptr;
  static QString erreur;
  {
    QMutexLocker l(&verrou);
    if (!module) {
      module = new QLibrary(CheminModule());
      const QString nom = QDir::toNativeSeparators(module->fileName());
      if (!module->load())
        erreur = QStringLiteral("Le module réseau %1 est absent ou ne peut pas être chargé (%2).")
                     .arg(nom, module->errorString());
      else if (!(entree = reinterpret_cast<CreeSession>(module->resolve(kEntreeReseau))))
        erreur = QStringLiteral("Le module réseau %1 n'est pas celui de ce programme.").arg(nom);
    }
  }
  if (Erreur) *Erreur = erreur;
  return std::unique_ptr<Session>(entree ? entree() : nullptr);
}

}  // namespace platform::reseau
