// The removal of a tree a test made (see retrait_temporaire.h).
#include "common/retrait_temporaire.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace nettoyage {

namespace {

// The path the disk gives for Chemin, its links resolved; empty when it cannot be resolved.
QByteArray Resolu(const QByteArray& Chemin) {
  if (Chemin.isEmpty()) return {};
  char resolu[PATH_MAX];
  if (!::realpath(Chemin.constData(), resolu)) return {};
  return QByteArray(resolu);
}

// True when Haut is Bas or a folder above it (both resolved).
bool Contient(const QByteArray& Haut, const QByteArray& Bas) {
  if (Bas.isEmpty()) return false;
  return Bas == Haut || Bas.startsWith(Haut + '/');
}

// The places a test makes its folders in: the temporary folder and /tmp, resolved. The root is
// never one of them, whatever TMPDIR says.
std::vector<QByteArray> Racines() {
  std::vector<QByteArray> r;
  for (const QByteArray& c : {QFile::encodeName(QDir::tempPath()), QByteArray("/tmp")}) {
    const QByteArray resolu = Resolu(c);
    if (!resolu.isEmpty() && resolu != "/") r.push_back(resolu);
  }
  return r;
}

// Chemin resolved, or as it is written when it cannot be.
QByteArray ResoluOuTel(const QByteArray& Chemin) {
  const QByteArray r = Resolu(Chemin);
  return r.isEmpty() ? Chemin : r;
}

// The places no removal may hold: the home folder as HOME gives it and as the user's entry gives
// it, and the current folder.
std::vector<QByteArray> Gardes() {
  std::vector<QByteArray> g;
  if (const char* home = std::getenv("HOME")) g.push_back(ResoluOuTel(home));
  static const QByteArray compte = [] {
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? ResoluOuTel(pw->pw_dir) : QByteArray();
  }();
  g.push_back(compte);
  char courant[PATH_MAX];
  if (::getcwd(courant, sizeof courant)) g.push_back(ResoluOuTel(courant));
  return g;
}

// The mount an opened file lies on.
struct Montage {
  dev_t dev = 0;
  std::uint64_t id = 0;
  bool idConnu = false;
  bool operator==(const Montage& o) const {
    return dev == o.dev && (!idConnu || !o.idConnu || id == o.id);
  }
};
bool MontageDe(int fd, Montage& m) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0)
    return false;
  m.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  m.idConnu = (sx.stx_mask & STATX_MNT_ID) != 0;
  m.id = m.idConnu ? sx.stx_mnt_id : 0;
  return true;
}

// One removal: the mount it keeps to and the first thing left.
struct Retrait {
  Montage montage;
  QByteArray laisse;
  int err = 0;

  void Laisse(const QByteArray& Place, int Err) {
    if (!laisse.isEmpty()) return;
    laisse = Place;
    err = Err;
  }

  // Opens the folder Nom of the folder fd, without following a link; a folder the user may not
  // read or write (a test may leave one so) is given its owner's rights first. -1 when Nom is no
  // folder (errno ENOTDIR or ELOOP) or cannot be opened.
  static int Ouvre(int fd, const QByteArray& Nom) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int sous = ::openat(fd, Nom.constData(), flags);
    if (sous < 0 && errno == EACCES && ::fchmodat(fd, Nom.constData(), S_IRWXU, 0) == 0)
      sous = ::openat(fd, Nom.constData(), flags);
    if (sous >= 0) {
      struct stat st {};
      if (::fstat(sous, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU)
        (void)::fchmod(sous, st.st_mode | S_IRWXU);
    }
    return sous;
  }

  // The names in the folder fd, without "." and "..".
  static bool Noms(int fd, std::vector<QByteArray>& Noms) {
    const int lu = ::dup(fd);
    if (lu < 0) return false;
    DIR* d = ::fdopendir(lu);
    if (!d) {
      const int e = errno;
      ::close(lu);
      errno = e;
      return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
      const QByteArray n(e->d_name);
      if (n != "." && n != "..") Noms.push_back(n);
      errno = 0;
    }
    const int e = errno;
    ::closedir(d);
    errno = e;
    return e == 0;
  }

  // Removes the entry Nom of the folder fd (at the place Place) with everything in it.
  void Retire(int fd, const QByteArray& Nom, const QByteArray& Place) {
    if (::unlinkat(fd, Nom.constData(), 0) == 0 || errno == ENOENT) return;
    if (errno != EISDIR && errno != EPERM) return Laisse(Place, errno);
    const int sous = Ouvre(fd, Nom);
    if (sous < 0) {
      if (errno != ENOENT) Laisse(Place, errno);
      return;
    }
    Montage m;
    if (!MontageDe(sous, m) || !(m == montage)) {
      ::close(sous);
      return Laisse(Place, EXDEV);
    }
    std::vector<QByteArray> noms;
    if (!Noms(sous, noms)) Laisse(Place, errno);
    for (const QByteArray& n : noms) Retire(sous, n, Place + '/' + n);
    ::close(sous);
    if (::unlinkat(fd, Nom.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) Laisse(Place, errno);
  }
};

// Says on standard error why Chemin is not gone, and gives it to the caller.
bool Echec(const QString& Texte, QString* Raison) {
  std::fprintf(stderr, "%s\n", Texte.toLocal8Bit().constData());
  if (Raison) *Raison = Texte;
  return false;
}

bool Refus(const QByteArray& Chemin, const char* Pourquoi, QString* Raison) {
  return Echec(QStringLiteral("refused to remove \"%1\": %2")
                   .arg(QFile::decodeName(Chemin), QString::fromLatin1(Pourquoi)),
               Raison);
}

}  // namespace

bool SupprimeTemporaireOctets(const QByteArray& Chemin, QString* Raison) {
  if (Chemin.isEmpty()) return Refus(Chemin, "empty path", Raison);
  if (!Chemin.startsWith('/')) return Refus(Chemin, "relative path", Raison);
  QByteArray chemin = Chemin;
  while (chemin.size() > 1 && chemin.endsWith('/')) chemin.chop(1);
  for (const QByteArray& partie : chemin.split('/'))
    if (partie == "." || partie == "..") return Refus(Chemin, "\".\" or \"..\" in the path", Raison);
  const qsizetype barre = chemin.lastIndexOf('/');
  const QByteArray nom = chemin.mid(barre + 1);
  if (nom.isEmpty()) return Refus(Chemin, "the root", Raison);
  const QByteArray haut = barre == 0 ? QByteArray("/") : chemin.left(barre);

  const int parent = ::open(haut.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0 && (errno == ENOENT || errno == ENOTDIR)) return true;
  if (parent < 0) return Refus(Chemin, "its folder cannot be opened", Raison);
  // The folder that holds it, as the disk gives it from the handle opened.
  const QByteArray resolu = Resolu("/proc/self/fd/" + QByteArray::number(parent));
  const QByteArray place = (resolu == "/" ? QByteArray() : resolu) + '/' + nom;
  const auto fin = [parent](bool r) {
    ::close(parent);
    return r;
  };
  if (resolu.isEmpty()) return fin(Refus(Chemin, "its folder cannot be resolved", Raison));
  bool dessous = false;
  for (const QByteArray& r : Racines()) dessous = dessous || place.startsWith(r + '/');
  if (!dessous) return fin(Refus(Chemin, "not below the temporary folder", Raison));
  for (const QByteArray& g : Gardes())
    if (Contient(place, g)) return fin(Refus(Chemin, "it holds the home or the current folder", Raison));

  Retrait r;
  if (!MontageDe(parent, r.montage)) return fin(Refus(Chemin, "its mount cannot be read", Raison));
  r.Retire(parent, nom, place);
  if (r.laisse.isEmpty()) return fin(true);
  Echec(QStringLiteral("\"%1\" not removed whole, \"%2\" left: %3")
            .arg(QFile::decodeName(Chemin), QFile::decodeName(r.laisse),
                 r.err == EXDEV ? QStringLiteral("another mount") : QString::fromLocal8Bit(std::strerror(r.err))),
        Raison);
  errno = r.err;
  return fin(false);
}

bool SupprimeTemporaire(const QString& Chemin, QString* Raison) {
  return SupprimeTemporaireOctets(QFile::encodeName(Chemin), Raison);
}

}  // namespace nettoyage
