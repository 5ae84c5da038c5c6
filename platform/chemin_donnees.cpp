// Paths compared with the data folder on the disk (see platform/chemin_donnees.h).
#include "platform/chemin_donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QHash>
#include <QSet>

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

#include "platform/lien.h"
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
      const std::optional<QByteArray> cible = LitLien(AT_FDCWD, lu.constData());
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

std::optional<SousDossier> SousDossierEnUsage(const QString& Path) {
  const FournisseurDossier f = g_fournisseur;
  if (!f) return std::nullopt;
  const QString dossier = f();
  const QString natif = paths::toNative(Path);
  if (dossier.trimmed().isEmpty() || Remonte(dossier) || !natif.startsWith(u'/')) return std::nullopt;
  const QString d = QDir::cleanPath(Absolu(dossier));
  QStringList noms = natif.split(u'/', Qt::SkipEmptyParts);
  noms.removeAll(QStringLiteral("."));
  const QStringList racine = d.split(u'/', Qt::SkipEmptyParts);
  if (noms.size() <= racine.size() || noms.contains(QStringLiteral("..")) || noms.mid(0, racine.size()) != racine)
    return std::nullopt;
  return SousDossier{d, noms.mid(racine.size())};
}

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
std::optional<Arrivee> ParLeNoyau(int racine, const QByteArray& relatif) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (g_sansOpenat2) return std::nullopt;
  const qsizetype slash = relatif.lastIndexOf('/');
  const QByteArray haut = slash <= 0 ? QByteArray(".") : relatif.left(slash);
  const QByteArray nom = relatif.mid(slash + 1);
  open_how how {};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const int d = Openat2Repris(racine, haut, how);
  if (d < 0) {
    const int cause = errno;
    // Any other cause is what the walk by names would find.
    if (NoyauIndisponible(cause) || cause == EXDEV) return std::nullopt;
    return Echec(cause);
  }
  if (!nom.isEmpty() && nom != "." && nom != "..") {
    const int o = ::openat(d, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (o >= 0 && ::fstat(o, &st) == 0 && !S_ISLNK(st.st_mode)) return Arrivee{0, o, d, nom, false};
    // Where the missing last name would be made.
    if (o < 0 && errno == ENOENT) return Arrivee{ENOENT, -1, d, nom, false};
    if (o >= 0) ::close(o);
  }
  ::close(d);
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
  std::optional<Arrivee> arrivee = ParLeNoyau(racine, relatif);
  if (!arrivee) arrivee = MarcheParNoms(racine).Parcourt(relatif);
  ::close(racine);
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

int DossierSansLien(const QByteArray& Dossier, const QByteArray& Relatif, QByteArray& Nom) {
  QList<QByteArray> noms;
  for (const QByteArray& n : Relatif.split('/'))
    if (!n.isEmpty() && n != ".") noms << n;
  if (noms.contains("..")) {
    errno = EXDEV;
    return -1;
  }
  const int fd = ::open(Dossier.isEmpty() ? "." : Dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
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
