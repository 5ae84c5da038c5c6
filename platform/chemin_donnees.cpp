// Paths compared with the data folder on the disk (see platform/chemin_donnees.h).
#include "platform/chemin_donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <atomic>
#include <cstdio>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "platform/paths.h"
#include "platform/remise.h"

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

namespace {

// The judgements kept, by the text of the path judged. Reads run on any thread.
std::mutex g_verrou;
QHash<QString, Jugement> g_jugements;
QSet<QString> g_derniers;  // the keys of the last names judged: most reads are of no such name
std::atomic<bool> g_sansOpenat2{false};
std::atomic<Openat2> g_openat2{nullptr};

void Oublie() {
  const std::lock_guard<std::mutex> garde(g_verrou);
  g_jugements.clear();
  g_derniers.clear();
  g_sansOpenat2 = false;
  g_openat2 = nullptr;
}
const bool kRemise = remise::Enregistre(remise::Rang::Base, Oublie);

// The key of a path's text: absolute, native separators, without "." and repeated separators.
// ".." stays: after a link it means the parent of where the link leads, which the text cannot
// tell, so a path that holds one is never the same key as a path without.
// Each name is taken as the lookup takes it (paths::nameKey): the same path named in another case
// or accents' form, as paths::resolve may give it, is the same key.
QString CleDe(const QString& Path) {
  QStringList noms = Absolu(Path).split(u'/', Qt::SkipEmptyParts);
  noms.removeAll(QStringLiteral("."));
  for (QString& n : noms)
    if (n != QLatin1String("..")) n = paths::nameKey(n);
  return u'/' + noms.join(u'/');
}

bool Remonte(const QString& Path) { return paths::toNative(Path).split(u'/').contains(QStringLiteral("..")); }

// The names of Path below Dossier, as on disk; nullopt when the text of Path does not start with
// that of Dossier.
std::optional<QByteArray> Dessous(const QString& Path, const QString& Dossier) {
  const QString p = QDir::cleanPath(Absolu(Path)), d = QDir::cleanPath(Absolu(Dossier));
  if (p == d) return QByteArray(".");
  const QString prefixe = d.endsWith(u'/') ? d : d + u'/';
  if (!p.startsWith(prefixe)) return std::nullopt;
  const QByteArray octets = paths::onDisk(p), racine = paths::onDisk(d);
  const QByteArray debut = racine.endsWith('/') ? racine : racine + '/';
  // The names as they stand on disk when the lookup found the same folder; else as written.
  if (octets.startsWith(debut)) return octets.mid(debut.size());
  return QFile::encodeName(p.mid(prefixe.size()));
}

}  // namespace

QString JugeDedans(const QString& Path, const QString& Dossier) {
  const QString dedans = DansDossier(Path, Dossier);
  if (dedans.isEmpty()) return dedans;
  // The path is opened as its text names it, below the data folder's text. One that climbs with
  // ".." or does not start with that text is opened as the place the judgement gave (the name its
  // callers are given instead, without "..").
  QString nom = Path;
  std::optional<QByteArray> relatif;
  if (!Remonte(Path) && !Remonte(Dossier)) relatif = Dessous(Path, Dossier);
  if (!relatif && !Remonte(dedans)) relatif = Dessous(nom = dedans, Dossier);
  if (!relatif) return dedans;
  const std::lock_guard<std::mutex> garde(g_verrou);
  const QString cle = CleDe(nom);
  g_jugements.insert(cle, {paths::onDisk(QDir::cleanPath(Absolu(Dossier))), *relatif});
  g_derniers.insert(cle.mid(cle.lastIndexOf(u'/') + 1));
  return dedans;
}

namespace {

std::atomic<FournisseurDossier> g_fournisseur{nullptr};

// Path below the data folder in use, by their texts (neither climbing with ".."): that folder and
// the names below it.
std::optional<Jugement> SousLeDossier(const QString& Path) {
  const FournisseurDossier f = g_fournisseur;
  if (!f) return std::nullopt;
  const QString dossier = f();
  if (dossier.trimmed().isEmpty() || Remonte(Path) || Remonte(dossier)) return std::nullopt;
  const std::optional<QByteArray> relatif = Dessous(Path, dossier);
  // The data folder itself is reached by its path, as the walk's start is.
  if (!relatif || *relatif == "." || relatif->isEmpty()) return std::nullopt;
  return Jugement{paths::onDisk(QDir::cleanPath(Absolu(dossier))), *relatif};
}

}  // namespace

FournisseurDossier setDossierDonnees(FournisseurDossier Fournisseur) { return g_fournisseur.exchange(Fournisseur); }

std::optional<Jugement> JugementDe(const QString& Path) {
  if (Path.isEmpty()) return std::nullopt;
  bool cherche = false;
  {
    const std::lock_guard<std::mutex> garde(g_verrou);
    if (!g_jugements.isEmpty()) {
      QStringList noms = paths::toNative(Path).split(u'/', Qt::SkipEmptyParts);
      noms.removeAll(QStringLiteral("."));
      cherche = !noms.isEmpty() && g_derniers.contains(paths::nameKey(noms.last()));
    }
  }
  if (cherche) {
    const QString cle = CleDe(Path);
    const std::lock_guard<std::mutex> garde(g_verrou);
    const auto it = g_jugements.constFind(cle);
    if (it != g_jugements.cend()) return *it;
  }
  return SousLeDossier(Path);
}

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

// Where the link opened O_PATH (without following it) as fd leads, as written.
std::optional<QByteArray> CibleDe(int fd) {
  QByteArray b(256, Qt::Uninitialized);
  for (int essai = 0; essai < 8; ++essai) {
    const ssize_t n = ::readlinkat(fd, "", b.data(), size_t(b.size()));
    if (n < 0) return std::nullopt;
    if (n < b.size()) return b.left(n);
    b.resize(b.size() * 2);
  }
  errno = ENAMETOOLONG;
  return std::nullopt;
}

// The place of the folder opened as fd, as the system names it.
std::optional<QByteArray> PlaceDe(int fd) {
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
  QByteArray b(4096, Qt::Uninitialized);
  const ssize_t n = ::readlink(lien, b.data(), size_t(b.size()));
  if (n <= 0 || n >= b.size() || b[0] != '/') return std::nullopt;
  return b.left(n);
}

void Ferme(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

Ouverture::Ouverture(const QByteArray& dossier, const QByteArray& relatif) {
  int racine = ::open(dossier.isEmpty() ? "." : dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (racine < 0) {
    err_ = errno;
    return;
  }
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!g_sansOpenat2) {
    // The folder that holds the object, every step kept below the folder by the kernel, then the
    // object in it without following a link (a last link is walked by names).
    const qsizetype slash = relatif.lastIndexOf('/');
    const QByteArray haut = slash <= 0 ? QByteArray(".") : relatif.left(slash);
    const QByteArray nom = relatif.mid(slash + 1);
    open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // A call a signal interrupted (EINTR) is made again, as often as it is interrupted; one the
    // kernel asks to make again (EAGAIN: a rename seen during the walk) up to 8 times, then the
    // walk by names takes over.
    const Openat2 appel = g_openat2.load();
    int d = -1;
    int essais = 0;
    do {
      d = appel ? int(appel(racine, haut.constData(), &how, sizeof how))
                : int(::syscall(SYS_openat2, racine, haut.constData(), &how, sizeof how));
    } while (d < 0 && (errno == EINTR || (errno == EAGAIN && ++essais < 8)));
    const int cause = d < 0 ? errno : 0;
    if (d >= 0 && !nom.isEmpty() && nom != "." && nom != "..") {
      const int o = ::openat(d, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      struct stat st {};
      if (o >= 0 && ::fstat(o, &st) == 0 && !S_ISLNK(st.st_mode)) {
        dossier_ = d;
        objet_ = o;
        nom_ = nom;
        ::close(racine);
        return;
      }
      if (o < 0 && errno == ENOENT) {
        dossier_ = d;
        nom_ = nom;
        err_ = ENOENT;
        ::close(racine);
        return;
      }
      if (o >= 0) ::close(o);
      // A last link: walked by names below.
    } else if (d < 0 && cause != ENOSYS && cause != EXDEV && cause != EAGAIN && cause != EPERM &&
               cause != E2BIG && cause != EINVAL) {
      // The kernel's walk found what the walk by names would find.
      err_ = cause;
      ::close(racine);
      return;
    }
    if (d >= 0) ::close(d);
  }
#endif
  parNoms(racine, relatif);
  ::close(racine);
}

Ouverture::~Ouverture() {
  Ferme(objet_);
  Ferme(dossier_);
}

void Ouverture::parNoms(int racine, const QByteArray& relatif) {
  // The folders walked, the starting one first: ".." takes the one before.
  std::vector<int> dossiers;
  const auto finit = [&](int err) {
    err_ = err;
    for (int& fd : dossiers) Ferme(fd);
  };
  dossiers.push_back(::fcntl(racine, F_DUPFD_CLOEXEC, 0));
  if (dossiers.back() < 0) return finit(errno);
  std::vector<QByteArray> pile;  // the names still to walk, the next one last
  const auto empile = [&](const QByteArray& chemin) {
    const QList<QByteArray> noms = chemin.split('/');
    for (auto it = noms.rbegin(); it != noms.rend(); ++it)
      if (!it->isEmpty() && *it != ".") pile.push_back(*it);
  };
  // A step that names a place by more than the folders walked (an absolute link, a ".." above the
  // starting folder): the place its text gives, links resolved, and when it lies inside, the walk
  // starts again from the starting folder's handle with the names below it. Its steps are taken
  // from their handles like any other, so that a change since is found there.
  int reprises = 0;
  const auto repart = [&](const QByteArray& absolu) {
    if (++reprises > kLiensMax) return ELOOP;
    const std::optional<QByteArray> depart = PlaceDe(racine);
    const std::optional<QByteArray> place = Resout(absolu);
    if (!depart || !place) return place ? EXDEV : ELOOP;
    const QByteArray prefixe = depart->endsWith('/') ? *depart : *depart + '/';
    if (*place != *depart && !place->startsWith(prefixe)) return EXDEV;
    while (dossiers.size() > 1) {
      Ferme(dossiers.back());
      dossiers.pop_back();
    }
    pile.clear();
    empile(*place == *depart ? QByteArray() : place->mid(prefixe.size()));
    return 0;
  };
  // The names still to walk, as a path.
  const auto reste = [&] {
    QByteArray r;
    for (auto it = pile.rbegin(); it != pile.rend(); ++it) r += '/' + *it;
    return r;
  };
  empile(relatif);
  int liens = 0;
  bool suivi = false;  // the last name reached through a followed link
  while (!pile.empty()) {
    const QByteArray nom = std::move(pile.back());
    pile.pop_back();
    const bool fin = pile.empty();
    if (nom == "..") {
      if (dossiers.size() == 1) {
        const std::optional<QByteArray> depart = PlaceDe(racine);
        if (!depart) return finit(EXDEV);
        if (const int err = repart(*depart + "/.." + reste())) return finit(err);
        continue;
      }
      Ferme(dossiers.back());
      dossiers.pop_back();
      continue;
    }
    const int ici = dossiers.back();
    const int fd = ::openat(ici, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      if (err == ENOENT && fin) {
        // Where the missing last name would be made.
        dossier_ = ::fcntl(ici, F_DUPFD_CLOEXEC, 0);
        nom_ = nom;
        parLien_ = suivi;
      }
      return finit(err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int err = errno;
      ::close(fd);
      return finit(err);
    }
    if (S_ISLNK(st.st_mode)) {
      const std::optional<QByteArray> cible = CibleDe(fd);
      const int err = errno;
      ::close(fd);
      if (!cible) return finit(err);
      if (++liens > kLiensMax) return finit(ELOOP);
      if (cible->isEmpty()) return finit(ENOENT);
      if (fin) suivi = true;
      if (cible->startsWith('/')) {
        if (const int e = repart(*cible + reste())) return finit(e);
      } else {
        empile(*cible);
      }
      continue;
    }
    if (fin) {
      dossier_ = ::fcntl(ici, F_DUPFD_CLOEXEC, 0);
      objet_ = fd;
      nom_ = nom;
      parLien_ = suivi;
      for (int& d : dossiers) Ferme(d);
      return;
    }
    if (!S_ISDIR(st.st_mode)) {
      ::close(fd);
      return finit(ENOTDIR);
    }
    dossiers.push_back(fd);
  }
  // Ended on a folder of the walk ("." or ".."): the object is that folder itself.
  objet_ = ::fcntl(dossiers.back(), F_DUPFD_CLOEXEC, 0);
  dossier_ = ::fcntl(dossiers.back(), F_DUPFD_CLOEXEC, 0);
  nom_ = ".";
  parLien_ = suivi;
  for (int& d : dossiers) Ferme(d);
}


int DossierSansLien(const QByteArray& Dossier, const QByteArray& Relatif, QByteArray& Nom) {
  QList<QByteArray> noms;
  for (const QByteArray& n : Relatif.split('/'))
    if (!n.isEmpty() && n != ".") noms << n;
  if (noms.contains("..")) {
    errno = EXDEV;
    return -1;
  }
  int fd = ::open(Dossier.isEmpty() ? "." : Dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  Nom = noms.isEmpty() ? QByteArray(".") : noms.takeLast();
  if (noms.isEmpty()) return fd;
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!g_sansOpenat2) {
    open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const QByteArray haut = noms.join('/');
    int d = -1;
    for (int essai = 0; essai < 8; ++essai) {
      d = int(::syscall(SYS_openat2, fd, haut.constData(), &how, sizeof how));
      if (d >= 0 || errno != EAGAIN) break;
    }
    const int cause = errno;
    if (d >= 0 || (cause != ENOSYS && cause != EPERM && cause != E2BIG && cause != EINVAL && cause != EAGAIN)) {
      ::close(fd);
      errno = cause;
      return d;
    }
  }
#endif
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

int OuvreSansLien(const QByteArray& Dossier, const QByteArray& Relatif, int Flags, unsigned Mode) {
  QByteArray nom;
  const int d = DossierSansLien(Dossier, Relatif, nom);
  if (d < 0) return -1;
  const int fd = ::openat(d, nom.constData(), Flags | O_NOFOLLOW | O_CLOEXEC, mode_t(Mode));
  const int err = errno;
  ::close(d);
  errno = err;
  return fd;
}

}  // namespace platform::chemin_donnees
