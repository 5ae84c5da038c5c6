// The mount points inside the data folder, which a restore must never empty nor replace: read in
// the system's mount table, or, where it cannot be read, from each folder's mount-root mark.
#include "backup/restauration_interne.h"
#include "backup/copie.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;

namespace {

// The fields of the mount table's lines (/proc/self/mountinfo): the mount point is the fifth, its
// blanks and backslashes written as octal escapes ("\040").
QByteArray SansEchappement(const QByteArray& Champ) {
  QByteArray out;
  for (qsizetype i = 0; i < Champ.size(); ++i) {
    if (Champ[i] == '\\' && i + 3 < Champ.size()) {
      bool ok = false;
      const int c = Champ.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += char(c);
        i += 3;
        continue;
      }
    }
    out += Champ[i];
  }
  return out;
}

// The mount points of the system's mount table, as bytes; nullopt when it cannot be read.
std::optional<std::vector<QByteArray>> PointsDeMontage() {
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  std::vector<QByteArray> out;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    const QList<QByteArray> champs = ligne.split(' ');
    if (champs.size() > 4) out.push_back(SansEchappement(champs[4]));
  }
  return out;
}

bool MarqueRacine(const QByteArray& Chemin) {
  struct statx sx {};
  return ::statx(AT_FDCWD, Chemin.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
         (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

}  // namespace

namespace interne {

QString PointDeMontageDans(const QString& Dossier) {
  const QByteArray racine = QFile::encodeName(Dossier);
  const QByteArray prefixe = racine.endsWith('/') ? racine : racine + '/';
  if (const auto points = PointsDeMontage()) {
    for (const QByteArray& p : *points)
      if (p.startsWith(prefixe) && p.size() > prefixe.size()) return QFile::decodeName(p);
    return {};
  }
  // No mount table: each folder's own mark, or another file system than the data folder's.
  struct stat sd {};
  if (::stat(racine.constData(), &sd) != 0) return {};
  for (const Entree& e : Inventaire(racine)) {
    const QByteArray chemin = Joint(racine, e.Relatif);
    struct stat st {};
    if (e.genre == Entree::Dossier && ::lstat(chemin.constData(), &st) == 0 &&
        (st.st_dev != sd.st_dev || MarqueRacine(chemin)))
      return paths::join(Dossier, e.Texte);
  }
  return {};
}

bool EstRacineDeMontage(const QString& Dossier) {
  const QByteArray d = QFile::encodeName(Dossier);
  if (const auto points = PointsDeMontage())
    return std::find(points->begin(), points->end(), d) != points->end();
  return MarqueRacine(d);
}

}  // namespace interne

}  // namespace sauvegarde
