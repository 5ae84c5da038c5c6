#include "platform/ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef BRIX_DONNEES_REL_DIR
#define BRIX_DONNEES_REL_DIR "../share/brix"
#endif

namespace platform::ressources {

QString Dossier(const QString& nom, const QString& DossierProgramme) {
  QString programme = DossierProgramme;
  if (programme.isEmpty())
    programme = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                             : QDir::currentPath();
  const QString installe = QDir::cleanPath(programme + QStringLiteral("/") +
                                           QStringLiteral(BRIX_DONNEES_REL_DIR "/") + nom);
  const QString construit = QDir::cleanPath(programme + QStringLiteral("/resources/") + nom);
  for (const QString& d : {installe, construit})
    if (QFileInfo(d).isDir()) return d;
  return installe;
}

}  // namespace platform::ressources
