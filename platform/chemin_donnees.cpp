// Paths compared with the data folder on the disk (see platform/chemin_donnees.h).
#include "platform/chemin_donnees.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/paths.h"

namespace platform::chemin_donnees {

QString Canonique(const QString& Path) {
  const QString p = QDir::cleanPath(QFileInfo(paths::toNative(Path)).absoluteFilePath());
  // The longest part that exists is resolved; what follows is appended as written.
  QString existant = p;
  QStringList reste;
  while (!QFileInfo::exists(existant) && existant != QLatin1String("/") && !existant.isEmpty()) {
    const QFileInfo fi(existant);
    reste.prepend(fi.fileName());
    existant = fi.absolutePath();
  }
  QString c = QFileInfo(existant).canonicalFilePath();
  if (c.isEmpty()) c = existant;
  for (const QString& r : reste) c = paths::join(c, r);
  return QDir::cleanPath(c);
}

bool EstDans(const QString& Path, const QString& Dossier) {
  if (Path.isEmpty() || Dossier.isEmpty()) return false;
  const QString a = Canonique(Path);
  QString b = Canonique(Dossier);
  if (a == b) return true;
  if (!b.endsWith(QLatin1Char('/'))) b += QLatin1Char('/');
  return a.startsWith(b);
}

bool Confine(const QString& Stocke) {
  const QString s = Stocke.trimmed();
  if (s.isEmpty()) return false;
  if (s.contains(u'\\')) return true;
  if (s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter()) return true;
  return !s.startsWith(u'/') || s.startsWith(QLatin1String("//"));
}

}  // namespace platform::chemin_donnees
