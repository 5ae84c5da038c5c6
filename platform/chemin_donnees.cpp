// Paths compared with the data folder on the disk (see platform/chemin_donnees.h).
#include "platform/chemin_donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/paths.h"

namespace platform::chemin_donnees {

namespace {

// The number of links one path may go through, as the system's own limit.
constexpr int kLiensMax = 40;

QByteArray Parent(const QByteArray& p) {
  const qsizetype i = p.lastIndexOf('/');
  return i <= 0 ? QByteArray("/") : p.left(i);
}

// Where a link leads, as it is written; nullopt when it cannot be read.
std::optional<QByteArray> Cible(const QByteArray& lien, qint64 taille) {
  QByteArray b(qsizetype(std::max<qint64>(taille, 255)) + 1, Qt::Uninitialized);
  for (int essai = 0; essai < 4; ++essai) {
    const ssize_t n = ::readlink(lien.constData(), b.data(), size_t(b.size()));
    if (n < 0) return std::nullopt;
    if (n < b.size()) return b.left(n);
    b.resize(b.size() * 2);
  }
  return std::nullopt;
}

// The place the disk gives for the absolute path p (bytes): from the root, each name added to the
// place reached, a link replaced by its target (walked the same way, from the root or from the
// link's folder), ".." the parent of the place reached, which holds no link. nullopt when the
// links loop or one cannot be read (the system would open nothing through them).
std::optional<QByteArray> Resout(const QByteArray& p,
                                 const std::function<QByteArray(const QByteArray&)>& SurDisque = {}) {
  std::vector<QByteArray> pile;  // the names still to walk, the next one last
  const QList<QByteArray> noms = p.split('/');
  for (auto it = noms.rbegin(); it != noms.rend(); ++it) pile.push_back(*it);
  QByteArray ici("/");
  int liens = 0;
  while (!pile.empty()) {
    const QByteArray nom = std::move(pile.back());
    pile.pop_back();
    if (nom.isEmpty() || nom == ".") continue;
    if (nom == "..") {
      ici = Parent(ici);
      continue;
    }
    const QByteArray suivant = ici.endsWith('/') ? ici + nom : ici + '/' + nom;
    struct stat st {};
    const QByteArray lu = SurDisque ? SurDisque(suivant) : suivant;
    if (::lstat(lu.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
      if (++liens > kLiensMax) return std::nullopt;
      const std::optional<QByteArray> cible = Cible(lu, st.st_size);
      if (!cible || cible->isEmpty()) return std::nullopt;
      if (cible->startsWith('/')) ici = "/";
      const QList<QByteArray> parties = cible->split('/');
      for (auto it = parties.rbegin(); it != parties.rend(); ++it) pile.push_back(*it);
      continue;
    }
    ici = suivant;
  }
  return ici;
}

// The text of a place on disk, each name decoded as the folder listings decode it.
QString Texte(const QByteArray& octets) {
  QStringList noms;
  for (const QByteArray& n : octets.split('/')) noms << paths::decodeName(n);
  const QString t = noms.join(u'/');
  return t.isEmpty() ? QStringLiteral("/") : t;
}

// The absolute form of Path, nothing taken away from its text.
QString Absolu(const QString& Path) {
  const QString natif = paths::toNative(Path);
  return natif.startsWith(u'/') ? natif : QDir::currentPath() + u'/' + natif;
}

std::optional<QString> Place(const QString& Path) {
  if (Path.isEmpty()) return QString();
  const std::optional<QByteArray> p = Resout(paths::onDisk(Absolu(Path)));
  if (!p) return std::nullopt;
  return Texte(*p);
}

}  // namespace

QString Canonique(const QString& Path) {
  if (const std::optional<QString> p = Place(Path)) return *p;
  return QDir::cleanPath(Absolu(Path));
}

QString DansDossier(const QString& Path, const QString& Dossier) {
  if (Path.isEmpty() || Dossier.isEmpty()) return {};
  const std::optional<QString> a = Place(Path), b = Place(Dossier);
  if (!a || !b || a->isEmpty() || b->isEmpty()) return {};
  // The data folder as the caller names it, unless its own text climbs with "..".
  const QString natif = paths::toNative(Dossier);
  const QString dossier = natif.split(u'/').contains(QStringLiteral("..")) ? *b : natif;
  if (*a == *b) return dossier;
  const QString prefixe = b->endsWith(u'/') ? *b : *b + u'/';
  if (!a->startsWith(prefixe)) return {};
  return paths::join(dossier, a->mid(prefixe.size()));
}

bool EstDans(const QString& Path, const QString& Dossier) { return !DansDossier(Path, Dossier).isEmpty(); }

bool Confine(const QString& Stocke) {
  const QString s = Stocke.trimmed();
  if (s.isEmpty()) return false;
  if (s.contains(u'\\')) return true;
  if (s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter()) return true;
  return !s.startsWith(u'/') || s.startsWith(QLatin1String("//"));
}

std::optional<QByteArray> PlaceApresEchange(const QByteArray& Octets, const QByteArray& Dossier,
                                            const QByteArray& Neuf) {
  const QByteArray prefixe = Dossier.endsWith('/') ? Dossier : Dossier + '/';
  return Resout(Octets, [&](const QByteArray& p) {
    if (p == Dossier) return Neuf;
    return p.startsWith(prefixe) ? Neuf + '/' + p.mid(prefixe.size()) : p;
  });
}

}  // namespace platform::chemin_donnees
