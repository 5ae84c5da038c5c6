// Stored paths mapped to the data folder (see core/chemins.h).
#include "core/chemins.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/paths.h"

namespace chemins {

namespace paths = platform::paths;

namespace {

bool Lecteur(const QString& s) {
  return s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter();
}

}  // namespace

bool FormeWindows(const QString& Stocke) {
  return Lecteur(Stocke) || Stocke.contains(u'\\');
}

QString Localise(const QString& Stocke, const QString& Dossier) {
  const QString s = Stocke.trimmed();
  if (s.isEmpty()) return {};
  const QString natif = paths::toNative(s);
  const bool absolu = Lecteur(s) || natif.startsWith(u'/');
  // A path written for this computer that names something is taken as it is.
  if (!Lecteur(s) && absolu && paths::exists(natif)) return paths::resolve(natif);
  if (Dossier.isEmpty()) return natif;
  if (!absolu) {
    const QString relatif = paths::join(Dossier, natif);
    if (paths::exists(relatif)) return paths::resolve(relatif);
  }

  const QStringList parties = natif.split(u'/', Qt::SkipEmptyParts);
  if (absolu) {
    // The part below the data folder's own name: C:\...\Brix\Data\logo.jpg is Data/logo.jpg of a
    // data folder named Brix. The last folder of that name first: it is the nearest.
    const QString nom = QFileInfo(QDir::cleanPath(paths::toNative(Dossier))).fileName();
    for (qsizetype i = parties.size() - 1; i >= 0 && !nom.isEmpty(); --i) {
      if (parties[i].compare(nom, Qt::CaseInsensitive) != 0) continue;
      const QString sousChemin = parties.mid(i + 1).join(u'/');
      const QString candidat = sousChemin.isEmpty() ? paths::toNative(Dossier)
                                                    : paths::join(Dossier, sousChemin);
      if (paths::exists(candidat)) return paths::resolve(candidat);
    }
  }
  // Last, a file of that name in the tables folder, where the pictures and tables usually lie.
  if (!parties.isEmpty()) {
    const QString dansData = paths::join(paths::join(Dossier, QStringLiteral("Data")), parties.last());
    if (paths::fileExists(dansData)) return paths::resolve(dansData);
  }
  return absolu ? natif : paths::join(Dossier, natif);
}

}  // namespace chemins
