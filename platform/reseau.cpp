// The network module, loaded at the first session and kept for the life of the program (the
// sessions and requests it made use its code until they are gone).
#include "platform/reseau.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include "platform/ressources.h"

namespace platform::reseau {

QString CheminModule() {
  if (!Module.isEmpty()) return Module;
  return ressources::DossierModules() + QStringLiteral("/libbrix_reseau.so");
}

std::unique_ptr<Session> NouvelleSession(QString* Erreur) {
  struct Charge {
    CreeSession entree = nullptr;
    QString erreur;
  };
  static QMutex verrou;
  static QHash<QString, Charge> charges;
  Charge c;
  {
    const QString chemin = CheminModule();
    QMutexLocker l(&verrou);
    auto it = charges.find(chemin);
    if (it == charges.end()) {
      auto* module = new QLibrary(chemin);
      const QString nom = QDir::toNativeSeparators(chemin);
      Charge n;
      if (!QFileInfo(chemin).isFile())
        n.erreur = QStringLiteral("Le module réseau %1 est absent.").arg(nom);
      else if (!module->load())
        n.erreur = QStringLiteral("Le module réseau %1 ne peut pas être chargé (%2).")
                       .arg(nom, module->errorString());
      else if (!(n.entree = reinterpret_cast<CreeSession>(module->resolve(kEntreeReseau))))
        n.erreur = QStringLiteral("Le module réseau %1 n'est pas celui de ce programme.").arg(nom);
      it = charges.insert(chemin, n);
    }
    c = *it;
  }
  if (Erreur) *Erreur = c.erreur;
  return std::unique_ptr<Session>(c.entree ? c.entree() : nullptr);
}

}  // namespace platform::reseau
