// Removals by handle that never cross a mount (see platform/suppression.h).
#include "platform/suppression.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace platform::suppression {

namespace {

std::mutex g_verrou;
SondeMontage& Sonde() {
  static SondeMontage s;
  return s;
}
const bool kRemise = remise::Enregistre(remise::Rang::Base, [] {
  const std::lock_guard<std::mutex> garde(g_verrou);
  Sonde() = {};
});

void Ferme(int fd) {
  if (fd >= 0) ::close(fd);
}

// The names of the folder fd (bytes, without "." and ".."), each with whether it is a folder as
// the listing says (DT_UNKNOWN is asked with fstatat, never following a link). nullopt with errno
// when the folder cannot be read.
struct Nom {
  QByteArray nom;
  bool dossier;
};
std::optional<std::vector<Nom>> Liste(int fd) {
  const int lu = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lu < 0) return std::nullopt;
  DIR* d = ::fdopendir(lu);
  if (!d) {
    const int err = errno;
    ::close(lu);
    errno = err;
    return std::nullopt;
  }
  std::vector<Nom> noms;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n == "." || n == "..") continue;
    bool dossier = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st {};
      dossier = ::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    noms.push_back({n, dossier});
    errno = 0;
  }
  const int err = errno;
  ::closedir(d);
  if (err != 0) {
    errno = err;
    return std::nullopt;
  }
  return noms;
}

// The walk of one removal: the mount it keeps to, and the first thing left.
struct Retrait {
  Montage reference;
  int err = 0;
  QByteArray ou;  // the place of the first thing left
  bool montage = false;

  void Laisse(const QByteArray& place, int cause, bool estMontage = false) {
    if (err != 0) return;
    err = cause;
    ou = place;
    montage = estMontage;
  }

  // Empties the folder fd (the place Place) and everything below it that lies on the mount.
  void Vide(int fd, const QByteArray& Place) {
    const std::optional<std::vector<Nom>> noms = Liste(fd);
    if (!noms) return Laisse(Place, errno);
    for (const Nom& n : *noms) {
      const QByteArray place = Place + '/' + n.nom;
      if (n.dossier && Entre(fd, n.nom, place)) continue;
      if (::unlinkat(fd, n.nom.constData(), 0) == 0 || errno == ENOENT) continue;
      if (errno == EISDIR && Entre(fd, n.nom, place)) continue;
      Laisse(place, errno);
    }
  }

  // Removes the folder Nom of the folder fd with its contents; false when Nom is no folder now
  // (the caller then removes it as a file).
  bool Entre(int fd, const QByteArray& Nom, const QByteArray& Place) {
    const int sous = ::openat(fd, Nom.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sous < 0) {
      if (errno == ENOTDIR || errno == ELOOP) return false;
      if (errno != ENOENT) Laisse(Place, errno);
      return true;
    }
    // The mount is read on the very folder opened: one mounted on its name since is not the one
    // walked, and one mounted before is never entered.
    if (!SurLeMontage(sous, reference)) {
      Ferme(sous);
      Laisse(Place, EXDEV, true);
      return true;
    }
    Vide(sous, Place);
    Ferme(sous);
    if (::unlinkat(fd, Nom.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) Laisse(Place, errno);
    return true;
  }

  QString Raison() const {
    const QString place = paths::decodeName(ou);
    if (montage)
      return place + QStringLiteral(" est un point de montage : ce qui y est monté n'a pas été supprimé");
    return place + QStringLiteral(" : ") + RaisonEcriture(err);
  }
};

}  // namespace

std::optional<Montage> MontageDe(int fd) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0)
    return std::nullopt;
  Montage m;
  m.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  m.idConnu = (sx.stx_mask & STATX_MNT_ID) != 0;
  m.id = m.idConnu ? sx.stx_mnt_id : 0;
  m.racine = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  SondeMontage sonde;
  {
    const std::lock_guard<std::mutex> garde(g_verrou);
    sonde = Sonde();
  }
  if (sonde) {
    m.id = sonde(fd, m.id);
    m.idConnu = true;
  }
  return m;
}

// The mount id decides. The mount-root mark cannot refuse a folder whose mount id passes: every
// folder checked lies below the reference folder (SupprimeArbre's, opened one from another;
// VideFichiers' folders of a year, below the data folder), and a folder below it that is the root
// of a mount has that mount's id, not the reference's. It would refuse only the reference's own
// folder given as the one to check, when that folder is the root of its mount. Both come from
// statx on Linux 5.8 and later (STATX_MNT_ID and STATX_ATTR_MOUNT_ROOT came together, and the
// kernel gives the mark wherever it gives the id): on an older kernel neither is known, only the
// device is compared, and a bind mount of the same file system is not told apart.
bool SurLeMontage(int fd, const Montage& Reference) {
  const std::optional<Montage> m = MontageDe(fd);
  if (!m || m->racine || m->dev != Reference.dev) return false;
  return !(m->idConnu && Reference.idConnu) || m->id == Reference.id;
}

SondeMontage setSondeMontage(SondeMontage hook) {
  const std::lock_guard<std::mutex> garde(g_verrou);
  SondeMontage old = std::move(Sonde());
  Sonde() = std::move(hook);
  return old;
}

bool SupprimeArbre(const QByteArray& Chemin, QString* Raison) {
  Retrait r;
  const auto fin = [&] {
    if (r.err == 0) return true;
    if (Raison) *Raison = r.Raison();
    errno = r.err;
    return false;
  };
  QByteArray chemin = Chemin;
  while (chemin.size() > 1 && chemin.endsWith('/')) chemin.chop(1);
  const qsizetype barre = chemin.lastIndexOf('/');
  const QByteArray haut = barre < 0 ? QByteArray(".") : barre == 0 ? QByteArray("/") : chemin.left(barre);
  const QByteArray nom = chemin.mid(barre + 1);
  if (nom.isEmpty() || nom == "." || nom == "..") {
    r.Laisse(chemin, EINVAL);
    return fin();
  }
  const int parent = ::open(haut.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    if (errno == ENOENT) return true;
    r.Laisse(chemin, errno);
    return fin();
  }
  const bool ok = SupprimeArbre(parent, nom, chemin, Raison);
  const int err = errno;
  ::close(parent);
  errno = err;
  return ok;
}

bool SupprimeArbre(int Parent, const QByteArray& Nom, const QByteArray& Place, QString* Raison) {
  Retrait r;
  if (Nom.isEmpty() || Nom == "." || Nom == ".." || Nom.contains('/')) {
    r.Laisse(Place, EINVAL);
  } else if (const std::optional<Montage> m = MontageDe(Parent)) {
    // The place that holds the tree gives the mount kept to, whether or not it is a mount's root.
    r.reference = *m;
    if (!r.Entre(Parent, Nom, Place) && ::unlinkat(Parent, Nom.constData(), 0) != 0 && errno != ENOENT)
      r.Laisse(Place, errno);
  } else {
    r.Laisse(Place, errno);
  }
  if (r.err == 0) return true;
  if (Raison) *Raison = r.Raison();
  errno = r.err;
  return false;
}

bool VideFichiers(int Dossier, int Reference, const std::function<void(const QByteArray&)>& Enleve,
                  const std::function<void(const QByteArray&, int)>& Echec) {
  const std::optional<Montage> ref = MontageDe(Reference);
  if (!ref || !SurLeMontage(Dossier, *ref)) {
    errno = EXDEV;
    return false;
  }
  const std::optional<std::vector<Nom>> noms = Liste(Dossier);
  if (!noms) return false;
  bool complet = true;
  for (const Nom& n : *noms) {
    if (n.dossier) continue;
    if (::unlinkat(Dossier, n.nom.constData(), 0) == 0) {
      if (Enleve) Enleve(n.nom);
      continue;
    }
    const int err = errno;
    if (err == ENOENT) continue;
    // A folder that took the name since is left, as every folder is.
    if (err == EISDIR) continue;
    complet = false;
    if (Echec) Echec(n.nom, err);
  }
  errno = 0;
  return complet;
}

}  // namespace platform::suppression
