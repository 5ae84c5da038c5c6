#include "platform/ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef BRIX_DONNEES_REL_DIR
#define BRIX_DONNEES_REL_DIR "../share/brix"
#endif
#ifndef BRIX_MODULES_REL_DIR
#define BRIX_MODULES_REL_DIR "../lib/brix/modules"
#endif

namespace platform::ressources {

namespace {

// The installed place (relative to the program's folder) when it is a folder, else the build
// folder's place when that one is, else the installed place.
QString Premier(const QString& DossierProgramme, const QString& Installe, const QString& Construit) {
  QString programme = DossierProgramme;
  if (programme.isEmpty())
    programme = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                             : QDir::currentPath();
  const QString installe = QDir::cleanPath(programme + QLatin1Char('/') + Installe);
  const QString construit = QDir::cleanPath(programme + QLatin1Char('/') + Construit);
  for (const QString& d : {installe, construit})
    if (QFileInfo(d).isDir()) return d;
  return installe;
}

}  // namespace

QString Dossier(const QString& nom, const QString& DossierProgramme) {
  return Premier(DossierProgramme, QStringLiteral(BRIX_DONNEES_REL_DIR "/") + nom,
                 QStringLiteral("resources/") + nom);
}

QString DossierModules(const QString& DossierProgramme) {
  return Premier(DossierProgramme, QStringLiteral(BRIX_MODULES_REL_DIR),
                 QStringLiteral("resources/modules"));
}

}  // namespace platform::ressources
