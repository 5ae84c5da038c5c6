// The walk from a folder's handle (see platform/marche_dossier.h).
#include "platform/marche_dossier.h"

#include <QList>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "platform/chemin_donnees_resout.h"
#include "platform/lien.h"
#include "platform/remise.h"

namespace platform::chemin_donnees {

namespace {

// The tests' stand-ins for the kernel's walk (setSansOpenat2, setOpenat2). Walks run on any thread.
std::atomic<bool> g_sansOpenat2{false};
std::atomic<Openat2> g_openat2{nullptr};

void RemetNoyau() {
  g_sansOpenat2 = false;
  g_openat2 = nullptr;
}
const bool kRemise = remise::Enregistre(remise::Rang::Base, RemetNoyau);

}  // namespace

bool setSansOpenat2(bool sans) { return g_sansOpenat2.exchange(sans); }

Openat2 setOpenat2(Openat2 appel) { return g_openat2.exchange(appel); }

QString RaisonRefus(int err) {
  switch (err) {
    case EXDEV: return QStringLiteral("le chemin mène hors du dossier de données");
    case ELOOP: return QStringLiteral("trop de liens symboliques à suivre");
    default: return {};
  }
}

namespace {

// The place of the folder opened as fd, as the system names it: an absolute path, else nothing.
std::optional<QByteArray> PlaceDe(int fd) {
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
  std::optional<QByteArray> place = LitLien(AT_FDCWD, lien);
  if (!place || !place->startsWith('/')) return std::nullopt;
  return place;
}

void Ferme(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
// The kernel's walk of Chemin below the folder Dossier (openat2 with How), through the tests'
// stand-in when one is set (setOpenat2). A call a signal interrupted (EINTR) is made again, as
// often as it is interrupted; one the kernel asks to make again (EAGAIN: a rename seen during the
// walk) up to 8 calls in all, after which EAGAIN is given and the caller walks by names. The
// descriptor reached, or -1 with errno.
int Openat2Repris(int Dossier, const QByteArray& Chemin, open_how& How) {
  const Openat2 appel = g_openat2.load();
  int essais = 0;
  for (;;) {
    const int fd = appel ? int(appel(Dossier, Chemin.constData(), &How, sizeof How))
                         : int(::syscall(SYS_openat2, Dossier, Chemin.constData(), &How, sizeof How));
    if (fd >= 0) return fd;
    if (errno != EINTR && (errno != EAGAIN || ++essais >= 8)) return -1;
  }
}

// True when the kernel's walk failed for want of the kernel, not for what it met on the way: no
// openat2 (ENOSYS), a filter that refuses it (EPERM), a kernel that lacks a flag (E2BIG, EINVAL),
// or asked again too often (EAGAIN). The walk by names is then made.
bool NoyauIndisponible(int cause) {
  return cause == ENOSYS || cause == EPERM || cause == E2BIG || cause == EINVAL || cause == EAGAIN;
}
#endif

// What the walk of an Ouverture reached: the cause (0 when the object was reached), the object and
// the folder that holds it (descriptors the Ouverture then owns), the object's name, and whether a
// last link was followed.
struct Arrivee {
  int err = 0;
  int objet = -1;
  int dossier = -1;
  QByteArray nom;
  bool parLien = false;
};

// A walk that ends on the cause err, nothing reached.
Arrivee Echec(int err) {
  Arrivee arrivee;
  arrivee.err = err;
  return arrivee;
}

// The walk made by the kernel (openat2 with RESOLVE_BENEATH): the folder that holds the object,
// every step kept below racine by the kernel, then the object in it without following a link.
// nullopt when the walk by names must be made instead: openat2 is missing, or set aside for the
// tests, or the kernel cannot make the walk (NoyauIndisponible), a step leaves the folder (EXDEV:
// an absolute link or a ".." above it, which the walk by names judges), the last name is a link.
std::optional<Arrivee> ParLeNoyau(int& racine, const QByteArray& relatif) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (g_sansOpenat2) return std::nullopt;
  const qsizetype slash = relatif.lastIndexOf('/');
  const QByteArray nom = relatif.mid(slash + 1);
  // A last name that lies in the starting folder itself is looked for from its handle, which the
  // arrival then holds as the object's folder (racine is then -1).
  const bool ici = slash <= 0;
  int d = racine;
  if (!ici) {
    open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    d = Openat2Repris(racine, relatif.left(slash), how);
  }
  if (d < 0) {
    const int cause = errno;
    // Any other cause is what the walk by names would find.
    if (NoyauIndisponible(cause) || cause == EXDEV) return std::nullopt;
    return Echec(cause);
  }
  const auto arrive = [&](Arrivee a) {
    if (ici) racine = -1;
    return a;
  };
  if (!nom.isEmpty() && nom != "." && nom != "..") {
    const int o = ::openat(d, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (o >= 0 && ::fstat(o, &st) == 0 && !S_ISLNK(st.st_mode)) return arrive(Arrivee{0, o, d, nom, false});
    // Where the missing last name would be made.
    if (o < 0 && errno == ENOENT) return arrive(Arrivee{ENOENT, -1, d, nom, false});
    if (o >= 0) ::close(o);
  }
  if (!ici) ::close(d);
#else
  (void)racine, (void)relatif;
#endif
  return std::nullopt;
}

// The walk by names, from the starting folder's handle: each name opened from the handle of the
// folder before it without following a link, a link read from its own handle and its target walked
// the same way, ".." the folder before in the walk. Its state is the folders walked, the names
// still to walk, the links followed and the restarts made; each step is one method.
class MarcheParNoms {
 public:
  explicit MarcheParNoms(int racine) : racine_(racine) {}
  ~MarcheParNoms() {
    for (int& fd : dossiers_) Ferme(fd);
  }
  MarcheParNoms(const MarcheParNoms&) = delete;
  MarcheParNoms& operator=(const MarcheParNoms&) = delete;

  // Walks relatif below the starting folder, every link followed, the last one too.
  Arrivee Parcourt(const QByteArray& relatif) {
    dossiers_.push_back(::fcntl(racine_, F_DUPFD_CLOEXEC, 0));
    if (dossiers_.back() < 0) return Echec(errno);
    Empile(relatif);
    while (!pile_.empty()) {
      const QByteArray nom = std::move(pile_.back());
      pile_.pop_back();
      const bool fin = pile_.empty();
      if (nom == "..") {
        if (const int err = Remonte()) return Echec(err);
        continue;
      }
      if (std::optional<Arrivee> arrivee = Prend(nom, fin)) return std::move(*arrivee);
    }
    return SurLeDossier();
  }

 private:
  // Puts the names of chemin on the names still to walk, its first name to be walked next.
  void Empile(const QByteArray& chemin) {
    const QList<QByteArray> noms = chemin.split('/');
    for (auto it = noms.rbegin(); it != noms.rend(); ++it)
      if (!it->isEmpty() && *it != ".") pile_.push_back(*it);
  }

  // The names still to walk, as a path ("/a/b"; "" when none is left).
  QByteArray Reste() const {
    QByteArray r;
    for (auto it = pile_.rbegin(); it != pile_.rend(); ++it) r += '/' + *it;
    return r;
  }

  // A step that names a place by more than the folders walked (an absolute link, a ".." above the
  // starting folder): the place its text gives, links resolved, and when it lies inside, the walk
  // starts again from the starting folder's handle with the names below it. Its steps are taken
  // from their handles like any other, so that a change since is found there. 0; EXDEV when the
  // place lies outside; ELOOP when it has none or the walk started again too often.
  int Repart(const QByteArray& absolu) {
    if (++reprises_ > kLiensMax) return ELOOP;
    const std::optional<QByteArray> depart = PlaceDe(racine_);
    const std::optional<QByteArray> place = Resout(absolu);
    if (!depart || !place) return place ? EXDEV : ELOOP;
    const QByteArray prefixe = depart->endsWith('/') ? *depart : *depart + '/';
    if (*place != *depart && !place->startsWith(prefixe)) return EXDEV;
    while (dossiers_.size() > 1) {
      Ferme(dossiers_.back());
      dossiers_.pop_back();
    }
    pile_.clear();
    Empile(*place == *depart ? QByteArray() : place->mid(prefixe.size()));
    return 0;
  }

  // "..": back to the folder before in the walk; from the starting folder, the walk starts again
  // from the place its parent and the names left give. 0, or the cause the walk ends on.
  int Remonte() {
    if (dossiers_.size() > 1) {
      Ferme(dossiers_.back());
      dossiers_.pop_back();
      return 0;
    }
    const std::optional<QByteArray> depart = PlaceDe(racine_);
    if (!depart) return EXDEV;
    return Repart(*depart + "/.." + Reste());
  }

  // One name (fin: the last one), opened from the last folder walked without following a link: a
  // link is followed, a folder walked into, and the last name ends the walk on its object. nullopt
  // while the walk goes on.
  std::optional<Arrivee> Prend(const QByteArray& nom, bool fin) {
    const int ici = dossiers_.back();
    const int fd = ::openat(ici, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      // Where the missing last name would be made.
      if (err == ENOENT && fin) return Arrivee{err, -1, ::fcntl(ici, F_DUPFD_CLOEXEC, 0), nom, suivi_};
      return Echec(err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int err = errno;
      ::close(fd);
      return Echec(err);
    }
    if (S_ISLNK(st.st_mode)) {
      if (const int err = Suit(fd, fin)) return Echec(err);
      return std::nullopt;
    }
    if (fin) return Arrivee{0, fd, ::fcntl(ici, F_DUPFD_CLOEXEC, 0), nom, suivi_};
    if (!S_ISDIR(st.st_mode)) {
      ::close(fd);
      return Echec(ENOTDIR);
    }
    dossiers_.push_back(fd);
    return std::nullopt;
  }

  // The link opened as lien (closed here; fin: it was the last name): its target, read from its own
  // handle, is walked in the place of its name, an absolute one from the starting folder. 0, or the
  // cause the walk ends on.
  int Suit(int lien, bool fin) {
    const std::optional<QByteArray> cible = LitLien(lien, "");
    const int err = errno;
    ::close(lien);
    if (!cible) return err;
    if (++liens_ > kLiensMax) return ELOOP;
    if (cible->isEmpty()) return ENOENT;
    if (fin) suivi_ = true;
    if (cible->startsWith('/')) return Repart(*cible + Reste());
    Empile(*cible);
    return 0;
  }

  // The walk ended on a folder of the walk ("." or ".."): the object is that folder itself.
  Arrivee SurLeDossier() const {
    const int dernier = dossiers_.back();
    return Arrivee{0, ::fcntl(dernier, F_DUPFD_CLOEXEC, 0), ::fcntl(dernier, F_DUPFD_CLOEXEC, 0), ".", suivi_};
  }

  const int racine_;
  std::vector<int> dossiers_;     // the folders walked, the starting one first
  std::vector<QByteArray> pile_;  // the names still to walk, the next one last
  int liens_ = 0;                 // the links followed
  int reprises_ = 0;              // the walks started again from the starting folder
  bool suivi_ = false;            // the last name was reached through a followed link
};

}  // namespace

Ouverture::Ouverture(const QByteArray& dossier, const QByteArray& relatif) {
  const int racine = ::open(dossier.isEmpty() ? "." : dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (racine < 0) {
    err_ = errno;
    return;
  }
  int depart = racine;
  std::optional<Arrivee> arrivee = ParLeNoyau(depart, relatif);
  if (!arrivee) arrivee = MarcheParNoms(racine).Parcourt(relatif);
  // The starting folder's handle, unless the arrival holds it as the object's folder.
  if (depart >= 0) ::close(racine);
  err_ = arrivee->err;
  objet_ = arrivee->objet;
  dossier_ = arrivee->dossier;
  nom_ = std::move(arrivee->nom);
  parLien_ = arrivee->parLien;
}

Ouverture::~Ouverture() {
  Ferme(objet_);
  Ferme(dossier_);
}

namespace {

// The status of the last name of relatif below the folder opened as racine when the kernel's walk
// reaches its folder and the name is no link (what ParLeNoyau would reach), false with ENOENT when
// the name is missing there; nullopt for any other case, which the Ouverture then answers.
std::optional<bool> EtatParLeNoyau(int racine, const QByteArray& relatif, struct stat& st) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (g_sansOpenat2) return std::nullopt;
  const qsizetype slash = relatif.lastIndexOf('/');
  const QByteArray nom = relatif.mid(slash + 1);
  if (nom.isEmpty() || nom == "." || nom == "..") return std::nullopt;
  int d = racine;
  if (slash > 0) {
    open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    d = Openat2Repris(racine, relatif.left(slash), how);
    if (d < 0) return std::nullopt;
  } else if (slash == 0) {
    return std::nullopt;
  }
  const bool lu = ::fstatat(d, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  const int cause = errno;
  if (d != racine) ::close(d);
  // A missing last name in the folder reached is what the Ouverture finds too.
  if (!lu && cause == ENOENT) {
    errno = ENOENT;
    return false;
  }
  if (!lu || S_ISLNK(st.st_mode)) return std::nullopt;
  return true;
#else
  (void)racine, (void)relatif, (void)st;
  return std::nullopt;
#endif
}

}  // namespace

int OuvreDossier(int Racine, const QByteArray& dossier, const QByteArray& relatif) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  // Names alone (no ".", "..", no absolute link): what the kernel reaches below the folder is what
  // the walk by names reaches; any other answer is the Ouverture's.
  if (!g_sansOpenat2 && Racine >= 0 && !relatif.isEmpty() && !relatif.startsWith('/')) {
    bool simples = true;
    for (const QByteArray& n : relatif.split('/'))
      if (n.isEmpty() || n == "." || n == "..") simples = false;
    if (simples) {
      open_how how {};
      how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
      how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
      const int d = Openat2Repris(Racine, relatif, how);
      if (d >= 0) return d;
      const int cause = errno;
      if (cause == ENOENT || cause == ENOTDIR || cause == EACCES) {
        errno = cause;
        return -1;
      }
    }
  }
#else
  (void)Racine;
#endif
  const Ouverture o(dossier, relatif);
  struct stat st {};
  if (o.objet() < 0) {
    errno = o.erreur();
    return -1;
  }
  if (::fstat(o.objet(), &st) != 0) return -1;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  return ::fcntl(o.objet(), F_DUPFD_CLOEXEC, 0);
}

bool Etat(const QByteArray& dossier, const QByteArray& relatif, struct stat& st) {
  const int racine = ::open(dossier.isEmpty() ? "." : dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (racine >= 0) {
    const std::optional<bool> lu = EtatParLeNoyau(racine, relatif, st);
    ::close(racine);
    if (lu) return *lu;
  }
  const Ouverture o(dossier, relatif);
  if (o.objet() < 0) {
    errno = o.erreur();
    return false;
  }
  return ::fstat(o.objet(), &st) == 0;
}

namespace {

// The folders noms below the folder fd (closed here), each opened from the one before without
// following a link: the last one, or -1 with errno (ELOOP for a link, ENOTDIR for another file).
int DossierParNomsSansLien(int fd, const QList<QByteArray>& noms) {
  for (const QByteArray& n : noms) {
    const int suivant = ::openat(fd, n.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(fd);
    if (suivant < 0) {
      errno = err;
      return -1;
    }
    struct stat st {};
    if (::fstat(suivant, &st) != 0 || !S_ISDIR(st.st_mode)) {
      const int cause = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
      ::close(suivant);
      errno = cause;
      return -1;
    }
    fd = suivant;
  }
  return fd;
}

}  // namespace

namespace {

// DossierSansLien from the folder fd, which the walk takes (closes).
int DossierSansLienDe(int fd, const QByteArray& Relatif, QByteArray& Nom) {
  QList<QByteArray> noms;
  for (const QByteArray& n : Relatif.split('/'))
    if (!n.isEmpty() && n != ".") noms << n;
  if (noms.contains("..")) {
    ::close(fd);
    errno = EXDEV;
    return -1;
  }
  Nom = noms.isEmpty() ? QByteArray(".") : noms.takeLast();
  if (noms.isEmpty()) return fd;
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!g_sansOpenat2) {
    open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const int d = Openat2Repris(fd, noms.join('/'), how);
    const int cause = errno;
    if (d >= 0 || !NoyauIndisponible(cause)) {
      ::close(fd);
      errno = cause;
      return d;
    }
  }
#endif
  return DossierParNomsSansLien(fd, noms);
}

}  // namespace

int DossierSansLien(const QByteArray& Dossier, const QByteArray& Relatif, QByteArray& Nom) {
  if (Relatif.split('/').contains("..")) {
    errno = EXDEV;
    return -1;
  }
  const int fd = ::open(Dossier.isEmpty() ? "." : Dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  return DossierSansLienDe(fd, Relatif, Nom);
}

int DossierSansLien(int Dossier, const QByteArray& Relatif, QByteArray& Nom) {
  const int fd = ::fcntl(Dossier, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return -1;
  return DossierSansLienDe(fd, Relatif, Nom);
}

namespace {

// Opens the last name of Relatif in the folder d (closed here), as OuvreSansLien does.
int OuvreDans(int d, const QByteArray& nom, int Flags, unsigned Mode) {
  const int fd = ::openat(d, nom.constData(), Flags | O_NOFOLLOW | O_CLOEXEC, mode_t(Mode));
  const int err = errno;
  ::close(d);
  errno = err;
  return fd;
}

}  // namespace

int OuvreSansLien(const QByteArray& Dossier, const QByteArray& Relatif, int Flags, unsigned Mode) {
  QByteArray nom;
  const int d = DossierSansLien(Dossier, Relatif, nom);
  return d < 0 ? -1 : OuvreDans(d, nom, Flags, Mode);
}

int OuvreSansLien(int Dossier, const QByteArray& Relatif, int Flags, unsigned Mode) {
  QByteArray nom;
  const int d = DossierSansLien(Dossier, Relatif, nom);
  return d < 0 ? -1 : OuvreDans(d, nom, Flags, Mode);
}

std::optional<QByteArray> PlaceDuDescripteur(int fd) { return PlaceDe(fd); }

}  // namespace platform::chemin_donnees
