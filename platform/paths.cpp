// Path helper: stored paths with either separator, case-blind lookup of existing names, sorted
// wildcard listings, safe single names, and the XDG base folders.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <map>
#include <memory>
#include <utility>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/casefold.h"
#include "platform/chemin_donnees.h"
#include "platform/cp1252.h"
#include "platform/marche_dossier.h"
#include "platform/regional.h"

namespace platform::paths {

namespace {

// The longest file or folder name the Linux file systems take, in bytes.
constexpr qsizetype kNameMax = 255;

bool listLess(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// A wildcard of file names ("*", "?") as a Like pattern in which every other character stands
// for itself.
QString wildcardToLike(const QString& pattern) {
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString out;
  for (const QChar c : pattern) {
    if (c == u'#' || c == u'[')
      out += u'[' + QString(c) + u']';
    else
      out += c;
  }
  return out;
}

// One entry of a folder as the system lists it: its bytes and their text.
struct Entree {
  QByteArray octets;
  QString nom;
};

// The entries of the folder opened as d (closed here) but "." and "..", read with readdir so that
// no name is lost to a decoding; none when it could not be opened. *Erreur, when given, receives 0
// when the listing was read to its end, else the cause of its failure.
std::vector<Entree> entrees(DIR* d, int* Erreur = nullptr) {
  std::vector<Entree> out;
  if (!d) {
    if (Erreur) *Erreur = errno != 0 ? errno : EIO;
    return out;
  }
  int cause = 0;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      cause = errno;
      break;
    }
    const QByteArray n(e->d_name);
    if (n == "." || n == "..") continue;
    out.push_back({n, decodeName(n)});
  }
  ::closedir(d);
  if (Erreur) *Erreur = cause;
  return out;
}

// The entries of the folder opened for reading as fd (kept open).
std::vector<Entree> entreesDe(int fd, int* Erreur = nullptr) {
  const int copie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copie < 0) {
    if (Erreur) *Erreur = errno;
    return {};
  }
  DIR* d = ::fdopendir(copie);
  if (!d) {
    const int cause = errno;
    ::close(copie);
    errno = cause;
  }
  return entrees(d, Erreur);
}

QByteArray appendBytes(const QByteArray& cur, const QByteArray& name) {
  if (cur.isEmpty()) return name;
  return cur.endsWith('/') ? cur + name : cur + '/' + name;
}

QString appendText(const QString& cur, const QString& name) {
  if (cur.isEmpty()) return name;
  return cur.endsWith(u'/') ? cur + name : cur + u'/' + name;
}

bool present(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

QString cle(const QString& nom) { return nameKey(nom); }

// A path found on disk: its bytes and its text.
struct Chemin {
  QByteArray octets;
  QString texte;
  bool complet = true;
};

// The data folder in use, where a lookup of a path below it starts (chemin_donnees::
// SousDossierEnUsage): its bytes as the lookup of its own name finds them, and the folders below
// it, each reached from its handle by the walk (chemin_donnees::Ouverture) once a lookup. A folder
// that lies out of the data folder (reached through a link, or above it) is never reached, so that
// it is neither listed nor looked into.
class Base {
 public:
  explicit Base(QByteArray racine) : racine_(std::move(racine)), prefixe_(racine_.endsWith('/') ? racine_ : racine_ + '/') {}
  ~Base() {
    for (auto& [rel, d] : dossiers_)
      if (d.fd >= 0 && d.fd != racineFd_) ::close(d.fd);
    if (racineFd_ >= 0) ::close(racineFd_);
  }
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  // True when path (bytes) is the data folder or lies below it by its text; rel receives the names
  // below it ("." for the folder itself).
  bool dessous(const QByteArray& path, QByteArray& rel) const {
    if (path == racine_) {
      rel = ".";
      return true;
    }
    if (!path.startsWith(prefixe_)) return false;
    rel = path.mid(prefixe_.size());
    return true;
  }

  const QByteArray& racine() const { return racine_; }

  // The folder rel below the data folder (O_PATH), reached from its handle: -1 with errno when
  // the walk refused it (EXDEV out of the data folder, ELOOP …) or found no folder.
  int dossier(const QByteArray& rel) {
    auto it = dossiers_.find(rel);
    if (it == dossiers_.end()) {
      // The data folder's handle, opened once a lookup: the folder itself, and where every walk
      // below it starts.
      if (racineFd_ < 0 && racineErr_ == 0) {
        racineFd_ = ::open(racine_.isEmpty() ? "." : racine_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (racineFd_ < 0) racineErr_ = errno;
      }
      Dossier d;
      if (rel == ".") {
        d.fd = racineFd_;
        d.err = racineErr_;
      } else if ((d.fd = chemin_donnees::OuvreDossier(racineFd_, racine_, rel)) < 0) {
        d.err = errno;
      }
      it = dossiers_.emplace(rel, d).first;
    }
    errno = it->second.err;
    return it->second.fd;
  }

 private:
  struct Dossier {
    int fd = -1;
    int err = 0;
  };
  const QByteArray racine_, prefixe_;
  int racineFd_ = -1;
  int racineErr_ = 0;
  std::map<QByteArray, Dossier> dossiers_;
};

// The folder listings and the entries one lookup reads, each listing read once. Below the data
// folder in use (base), every folder is reached from the data folder's handle.
class Lecteur {
 public:
  explicit Lecteur(Base* base) : base_(base) {}

  const std::vector<Entree>& liste(const QByteArray& dir) {
    auto it = vus_.find(dir);
    if (it == vus_.end()) {
      std::vector<Entree> lues;
      if (const int fd = ouvre(dir); fd >= 0) {
        lues = entreesDe(fd);
        ::close(fd);
      }
      it = vus_.emplace(dir, std::move(lues)).first;
    }
    return it->second;
  }

  // The folder dir opened for reading (O_RDONLY | O_DIRECTORY), or -1 with errno.
  int ouvre(const QByteArray& dir) {
    QByteArray rel;
    if (!base_ || !base_->dessous(dir, rel))
      return ::open(dir.isEmpty() ? "." : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int d = base_->dossier(rel);
    return d < 0 ? -1 : ::openat(d, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }

  // The entry path itself, a link not followed (lstat); below the data folder, its name in the
  // folder that holds it, reached from the data folder's handle.
  bool entree(const QByteArray& path, struct stat& st) {
    QByteArray rel;
    if (!base_ || !base_->dessous(path, rel) || rel == ".") return ::lstat(path.constData(), &st) == 0;
    const qsizetype barre = rel.lastIndexOf('/');
    const int d = base_->dossier(barre < 0 ? QByteArray(".") : rel.left(barre));
    return d >= 0 && ::fstatat(d, rel.mid(barre + 1).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  }
  // The entry path with its last link followed; below the data folder reached by the walk from its
  // handle, which refuses a link that leads out of it.
  bool suivie(const QByteArray& path, struct stat& st) {
    QByteArray rel;
    if (!base_ || !base_->dessous(path, rel)) return ::stat(path.constData(), &st) == 0;
    // An entry that is no link is itself, in its folder reached from the data folder's handle.
    if (rel != "." && entree(path, st) && !S_ISLNK(st.st_mode)) return true;
    return chemin_donnees::Etat(base_->racine(), rel, st);
  }
  // The file or folder itself (a link followed, else the link), to tell two names of one entry.
  std::pair<dev_t, ino_t> identite(const QByteArray& path) {
    struct stat st {};
    if (!suivie(path, st) && !entree(path, st)) return {0, 0};
    return {st.st_dev, st.st_ino};
  }
  bool present(const QByteArray& path) {
    struct stat st {};
    return entree(path, st);
  }
  bool estLien(const QByteArray& path) {
    struct stat st {};
    return entree(path, st) && S_ISLNK(st.st_mode);
  }

 private:
  Base* base_;
  std::map<QByteArray, std::vector<Entree>> vus_;
};

// The entries of the folder dir (bytes) that are the same name as part, but the one of its exact
// bytes, in the order a lookup takes them: regular files and folders before links, then in the
// order of list().
std::vector<Chemin> autresFormes(Lecteur& l, const QByteArray& dir, const QString& part,
                                 const QString& texteDir) {
  struct Candidat {
    const Entree* e;
    bool lien;
  };
  const QByteArray exact = QFile::encodeName(part);
  std::vector<Candidat> c;
  for (const Entree& e : l.liste(dir))
    if (e.octets != exact && sameName(e.nom, part)) c.push_back({&e, l.estLien(appendBytes(dir, e.octets))});
  std::sort(c.begin(), c.end(), [](const Candidat& a, const Candidat& b) {
    if (a.lien != b.lien) return b.lien;
    if (a.e->nom != b.e->nom) return listLess(a.e->nom, b.e->nom);
    return a.e->octets < b.e->octets;
  });
  std::vector<Chemin> out;
  for (const Candidat& k : c) out.push_back({appendBytes(dir, k.e->octets), appendText(texteDir, k.e->nom)});
  return out;
}

Chemin parcours(const QString& path);

// The walk of onDisk(), resolve() and twins() over the components of one path: at each component
// the exact name first, then its other forms (autresFormes), going back to the next form of an
// earlier component when a later one has no match below it, so that a file in any of several
// twin folders is found. A path below the data folder in use is walked from the data folder (its
// own name found as any other path's), and the folders below it are read from its handle (Base).
class Parcours {
 public:
  explicit Parcours(const QString& native) : native_(native) {
    if (const std::optional<chemin_donnees::SousDossier> s = chemin_donnees::SousDossierEnUsage(native)) {
      const Chemin dossier = parcours(s->dossier);
      base_ = std::make_unique<Base>(dossier.octets);
      debut_ = Chemin{dossier.octets, dossier.texte};
      parts_ = s->noms;
    } else {
      debut_ = native.startsWith(u'/') ? Chemin{"/", QStringLiteral("/")} : Chemin{};
      for (const QString& p : native.split(u'/'))
        if (!p.isEmpty()) parts_ << p;
    }
    lecteur_ = std::make_unique<Lecteur>(base_.get());
  }

  Chemin racine() const { return debut_; }

  // The first complete match; with exactDernier, the last component only as written.
  bool premier(const Chemin& c, qsizetype i, bool exactDernier, Chemin& out) {
    if (i > profondeur_) {
      profondeur_ = i;
      partiel_ = c;
    }
    if (i == parts_.size()) {
      out = c;
      return true;
    }
    const QString& part = parts_[i];
    const Chemin exact{appendBytes(c.octets, QFile::encodeName(part)), appendText(c.texte, part)};
    const bool special = part == QLatin1String(".") || part == QLatin1String("..");
    if ((special || lecteur_->present(exact.octets)) && premier(exact, i + 1, exactDernier, out)) return true;
    if (special || (exactDernier && i + 1 == parts_.size())) return false;
    for (const Chemin& autre : formes(c, part))
      if (premier(autre, i + 1, exactDernier, out)) return true;
    return false;
  }

  // Every complete match, in the order premier() meets them.
  void tous(const Chemin& c, qsizetype i, std::vector<Chemin>& out) {
    if (i == parts_.size()) {
      out.push_back(c);
      return;
    }
    const QString& part = parts_[i];
    const Chemin exact{appendBytes(c.octets, QFile::encodeName(part)), appendText(c.texte, part)};
    const bool special = part == QLatin1String(".") || part == QLatin1String("..");
    if (special || lecteur_->present(exact.octets)) tous(exact, i + 1, out);
    if (special) return;
    for (const Chemin& autre : formes(c, part)) tous(autre, i + 1, out);
  }

  // The path as onDisk() gives it: the first complete match, a file named exactly before another
  // form of its name in an earlier twin; else the deepest existing folder reached, the rest as
  // written (in UTF-8).
  Chemin trouve() {
    Chemin out;
    if (premier(racine(), 0, true, out) || premier(racine(), 0, false, out)) return out;
    out = partiel_;
    out.complet = false;
    for (qsizetype i = profondeur_; i < parts_.size(); ++i) {
      out.octets = appendBytes(out.octets, QFile::encodeName(parts_[i]));
      out.texte = appendText(out.texte, parts_[i]);
    }
    return out;
  }

  Lecteur& lecteur() { return *lecteur_; }

 private:
  // The other forms of part in the folder c (autresFormes), found once a walk: the lookup that
  // wants the exact last name and the one that takes any form ask for the same ones.
  const std::vector<Chemin>& formes(const Chemin& c, const QString& part) {
    QByteArray cle = c.octets;
    cle += '\0';
    cle += c.texte.toUtf8();
    cle += '\0';
    cle += part.toUtf8();
    auto it = formes_.find(cle);
    if (it == formes_.end()) it = formes_.emplace(cle, autresFormes(*lecteur_, c.octets, part, c.texte)).first;
    return it->second;
  }

  std::map<QByteArray, std::vector<Chemin>> formes_;
  QString native_;
  QStringList parts_;
  std::unique_ptr<Base> base_;
  Chemin debut_;
  std::unique_ptr<Lecteur> lecteur_;
  qsizetype profondeur_ = -1;
  Chemin partiel_;
};

// The path below the data folder s when every name of it stands there as written: the data folder
// by its name, the names below reached whole from its handle (the exact name is the lookup's first
// choice at every level). Nothing otherwise.
std::optional<Chemin> ecritDessous(const chemin_donnees::SousDossier& s) {
  const QByteArray racine = QFile::encodeName(s.dossier);
  const QString noms = s.noms.join(u'/');
  const QByteArray relatif = QFile::encodeName(noms);
  struct stat st {};
  if (!present(racine) || !chemin_donnees::Etat(racine, relatif, st)) return std::nullopt;
  return Chemin{appendBytes(racine, relatif), appendText(s.dossier, noms)};
}

Chemin parcours(const QString& path) {
  const QString native = toNative(path);
  Chemin c{QFile::encodeName(native), native};
  if (native.isEmpty()) return c;
  // Below the data folder in use, even the name as written is looked for from its handle: the
  // lookup never passes through a folder that a link out stands for.
  const std::optional<chemin_donnees::SousDossier> sous = chemin_donnees::SousDossierEnUsage(native);
  if (!sous && present(c.octets)) return c;
  std::optional<Chemin> ecrit;
  if (sous) ecrit = ecritDessous(*sous);
  c = ecrit ? *ecrit : Parcours(native).trouve();
  if (native.endsWith(u'/')) {
    if (!c.octets.endsWith('/')) c.octets += '/';
    if (!c.texte.endsWith(u'/')) c.texte += u'/';
  }
  return c;
}

// Every existing path that is the same name as the path of p, each file or folder once.
std::vector<Chemin> jumeaux(Parcours& p) {
  std::vector<Chemin> tous;
  p.tous(p.racine(), 0, tous);
  std::vector<Chemin> out;
  std::vector<std::pair<dev_t, ino_t>> vus;
  for (Chemin& c : tous) {
    const auto id = p.lecteur().identite(c.octets);
    if (std::find(vus.begin(), vus.end(), id) != vus.end()) continue;
    vus.push_back(id);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<Chemin> jumeaux(const QString& path) {
  const QString native = toNative(path);
  if (native.isEmpty()) return {};
  Parcours p(native);
  return jumeaux(p);
}

// The file or folder path names, its last link followed: below the data folder in use reached by
// the walk from its handle, so that a folder that now leads out of it answers "absent" (EXDEV).
bool statOf(const chemin_donnees::Lieu& lieu, struct stat& st) {
  if (const std::optional<chemin_donnees::Jugement>& j = lieu.dedans) return chemin_donnees::Etat(j->dossier, j->relatif, st);
  return ::stat(onDisk(lieu.texte).constData(), &st) == 0;
}
bool statOf(const QString& path, struct stat& st) {
  std::optional<struct stat> vu;
  const chemin_donnees::Lieu lieu = chemin_donnees::LieuDe(path, vu);
  if (vu) {
    st = *vu;
    return true;
  }
  return statOf(lieu, st);
}

QString baseFolder(const char* variable, const char* fallback) {
  const QString env = qEnvironmentVariable(variable);
  if (!env.isEmpty() && QDir::isAbsolutePath(env)) return QDir::cleanPath(env);
  return QDir::homePath() + QLatin1String(fallback);
}

}  // namespace

QString toNative(const QString& stored) {
  QString s = stored;
  s.replace(u'\\', u'/');
  if (s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter() &&
      (s.size() == 2 || s[2] == u'/')) {
    s.remove(0, 2);
    if (s.isEmpty()) s = QStringLiteral("/");
  }
  if (!s.contains(QLatin1String("//"))) return s;
  QString out;
  out.reserve(s.size());
  for (const QChar c : s)
    if (!(c == u'/' && out.endsWith(u'/'))) out += c;
  return out;
}

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return toNative(name);
  if (name.isEmpty()) return toNative(folder);
  return toNative(folder + u'/' + name);
}

QString decodeName(const QByteArray& name) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(name);
  if (!utf8.hasError()) return text;
  return cp1252::decode(name);
}

bool sameName(const QString& a, const QString& b) {
  if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
  // Names of ASCII letters only have no other form than their case.
  const auto ascii = [](const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
  };
  if (ascii(a) && ascii(b)) return false;
  return caseFolded(a).normalized(QString::NormalizationForm_C) ==
         caseFolded(b).normalized(QString::NormalizationForm_C);
}

QString nameKey(const QString& name) {
  // A name of ASCII characters has no other form than its case.
  if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) return name.toLower();
  return caseFolded(name).normalized(QString::NormalizationForm_C);
}

QByteArray onDisk(const QString& path) { return parcours(path).octets; }

QString resolve(const QString& path) {
  const Chemin c = parcours(path);
  return c.complet ? c.texte : toNative(path);
}

bool exists(const chemin_donnees::Lieu& lieu) {
  struct stat st {};
  return statOf(lieu, st);
}
bool fileExists(const chemin_donnees::Lieu& lieu) {
  struct stat st {};
  return statOf(lieu, st) && !S_ISDIR(st.st_mode);
}
bool dirExists(const chemin_donnees::Lieu& lieu) {
  struct stat st {};
  return statOf(lieu, st) && S_ISDIR(st.st_mode);
}
bool exists(const QString& path) { return exists(chemin_donnees::LieuDe(path)); }
bool fileExists(const QString& path) { return fileExists(chemin_donnees::LieuDe(path)); }
bool dirExists(const QString& path) { return dirExists(chemin_donnees::LieuDe(path)); }

QDateTime lastModified(const QString& path) {
  struct stat st {};
  if (!statOf(path, st)) return {};
  return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

bool sameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool sameEntry(const QString& a, const QString& b) {
  if (exists(a) || exists(b)) return sameFile(a, b);
  // The folder that would hold each, and the name it would have there.
  const auto coupe = [](const QString& path, QString& folder, QString& name) {
    QString p = toNative(path);
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    const qsizetype slash = p.lastIndexOf(u'/');
    name = p.mid(slash + 1);
    folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : p.left(slash);
    return !name.isEmpty() && name != u"." && name != u"..";
  };
  QString folderA, nameA, folderB, nameB;
  return coupe(a, folderA, nameA) && coupe(b, folderB, nameB) && sameName(nameA, nameB) &&
         sameEntry(folderA, folderB);
}

namespace {

// The folder that holds the last name of a path below the data folder (chemin_donnees::JugementDe),
// reached by the walk from the data folder's handle, and that name: the removals, renames and
// folder creations of such a path are made from that handle, so that a folder swapped for a link
// out meanwhile is never followed.
struct Parent {
  int fd = -1;
  int err = 0;
  QByteArray nom;
  Parent() = default;
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;
  ~Parent() {
    if (fd >= 0) ::close(fd);
  }
};
bool ParentDedans(const QString& path, Parent& p) {
  const std::optional<chemin_donnees::Jugement> j = chemin_donnees::JugementDe(path);
  if (!j) return false;
  QByteArray relatif = j->relatif;
  while (relatif.endsWith('/')) relatif.chop(1);
  const qsizetype barre = relatif.lastIndexOf('/');
  p.nom = relatif.mid(barre + 1);
  const chemin_donnees::Ouverture o(j->dossier, barre < 0 ? QByteArray(".") : relatif.left(barre));
  if (o.objet() >= 0) p.fd = ::fcntl(o.objet(), F_DUPFD_CLOEXEC, 0);
  p.err = o.objet() >= 0 ? (p.fd >= 0 ? 0 : errno) : o.erreur();
  if (p.err == 0 && (p.nom.isEmpty() || p.nom == "." || p.nom == "..")) p.err = EINVAL;
  return true;
}

}  // namespace

bool makeDir(const QString& path) {
  errno = 0;
  if (dirExists(path)) return true;
  // Why the walk did not reach a folder there: a link that leads out of the data folder (EXDEV) or
  // loops (ELOOP) is told as such rather than as a name taken.
  const int refus = errno == EXDEV || errno == ELOOP ? errno : EEXIST;
  if (Parent p; ParentDedans(path, p)) {
    if (p.err != 0) {
      errno = p.err;
      return false;
    }
    if (::mkdirat(p.fd, p.nom.constData(), 0777) == 0) return true;
    struct stat st {};
    if (errno != EEXIST) return false;
    if (::fstatat(p.fd, p.nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) return true;
    errno = refus;
    return false;
  }
  if (::mkdir(onDisk(path).constData(), 0777) == 0) return true;
  return errno == EEXIST && dirExists(path);
}

bool absent(const chemin_donnees::Lieu& lieu) {
  errno = 0;
  if (exists(lieu)) return false;
  return errno != EXDEV && errno != ELOOP;
}
bool absent(const QString& path) { return absent(chemin_donnees::LieuDe(path)); }

bool fileMissing(const QString& path) { return absent(path) || dirExists(path); }

bool makePath(const QString& path) {
  const QString native = toNative(path);
  if (native.isEmpty()) return false;
  if (dirExists(native)) return true;
  QString cur = native.startsWith(u'/') ? QStringLiteral("/") : QString();
  for (const QString& part : native.split(u'/', Qt::SkipEmptyParts)) {
    cur = appendText(cur, part);
    if (!makeDir(cur)) return false;
  }
  return true;
}

bool removeFile(const QString& path) {
  if (Parent p; ParentDedans(path, p)) {
    struct stat st {};
    if (p.err != 0) {
      errno = p.err;
      return false;
    }
    if (::fstatat(p.fd, p.nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    return ::unlinkat(p.fd, p.nom.constData(), 0) == 0;
  }
  const QByteArray b = onDisk(path);
  struct stat st {};
  if (::lstat(b.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(b.constData()) == 0;
}

bool renameFile(const QString& from, const QString& to) {
  if (exists(to)) {
    errno = EEXIST;
    return false;
  }
  Parent de, vers;
  const bool deDedans = ParentDedans(from, de), versDedans = ParentDedans(to, vers);
  if (!deDedans && !versDedans) {
    const QByteArray source = onDisk(from);
    if (!present(source)) return false;
    return ::rename(source.constData(), onDisk(to).constData()) == 0;
  }
  // Either side below the data folder: from the handle of its folder, never over an entry.
  if ((deDedans && de.err != 0) || (versDedans && vers.err != 0)) return false;
  const QByteArray source = deDedans ? de.nom : onDisk(from);
  const QByteArray cible = versDedans ? vers.nom : onDisk(to);
  const int a = deDedans ? de.fd : AT_FDCWD, b = versDedans ? vers.fd : AT_FDCWD;
  struct stat st {};
  if (::fstatat(a, source.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (::renameat2(a, source.constData(), b, cible.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (::fstatat(b, cible.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return false;
  return ::renameat(a, source.constData(), b, cible.constData()) == 0;
}

QByteArray nameIn(int folderFd, const QString& name) {
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const QByteArray exact = QFile::encodeName(name);
  struct Candidat {
    Entree e;
    bool lien;
  };
  std::vector<Candidat> c;
  for (Entree& e : entreesDe(fd)) {
    if (e.octets == exact) {
      ::close(fd);
      return exact;
    }
    if (!sameName(e.nom, name)) continue;
    struct stat st {};
    const bool lien = ::fstatat(fd, e.octets.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    c.push_back({std::move(e), lien});
  }
  ::close(fd);
  if (c.empty()) return {};
  std::sort(c.begin(), c.end(), [](const Candidat& a, const Candidat& b) {
    if (a.lien != b.lien) return b.lien;
    if (a.e.nom != b.e.nom) return listLess(a.e.nom, b.e.nom);
    return a.e.octets < b.e.octets;
  });
  return c.front().e.octets;
}

int openFolder(const QString& path) {
  if (const std::optional<chemin_donnees::Jugement> j = chemin_donnees::JugementDe(path)) {
    const chemin_donnees::Ouverture o(j->dossier, j->relatif);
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
  return ::open(onDisk(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int openFolderOf(const QString& path, QByteArray& name) {
  int fd = -1;
  QByteArray nom;
  if (Parent p; ParentDedans(path, p)) {
    if (p.err != 0) {
      errno = p.err;
      return -1;
    }
    std::swap(fd, p.fd);
    nom = p.nom;
  } else {
    QByteArray b = onDisk(path);
    while (b.size() > 1 && b.endsWith('/')) b.chop(1);
    const qsizetype barre = b.lastIndexOf('/');
    nom = b.mid(barre + 1);
    const QByteArray dossier = barre < 0 ? QByteArray(".") : barre == 0 ? QByteArray("/") : b.left(barre);
    if (nom.isEmpty() || nom == "." || nom == "..") {
      errno = EINVAL;
      return -1;
    }
    fd = ::open(dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
  }
  const QByteArray trouve = nameIn(fd, decodeName(nom));
  name = trouve.isEmpty() ? nom : trouve;
  return fd;
}

QStringList list(const QString& folder, const QString& pattern, Kind kind, int* erreur) {
  const QString native = toNative(folder);
  Parcours marche(native);
  const std::vector<Chemin> dossiers = native.isEmpty() ? std::vector<Chemin>() : jumeaux(marche);
  int cause = dossiers.empty() ? ENOENT : 0;
  const QString like = wildcardToLike(pattern);
  // Twin folders list as one: a name of a later twin that is the same name as one of an earlier
  // twin is not listed (the lookup of that name reaches the earlier one's file), and twin folders
  // inside are listed once.
  QSet<QString> avant;
  std::vector<std::pair<QString, bool>> pris;  // name, folder
  for (size_t k = 0; k < dossiers.size(); ++k) {
    const QByteArray& dir = dossiers[k].octets;
    const int dfd = marche.lecteur().ouvre(dir);
    if (dfd < 0) {
      if (cause == 0) cause = errno;
      continue;
    }
    QSet<QString> ici;
    int lecture = 0;
    const std::vector<Entree> lues = entreesDe(dfd, &lecture);
    // A listing cut short is no listing: what it lacks may be the very name looked for.
    if (lecture != 0 && cause == 0) cause = lecture;
    for (const Entree& e : lues) {
      if (dossiers.size() > 1) {
        const QString c = cle(e.nom);
        ici.insert(c);
        if (avant.contains(c)) continue;
      }
      // Hidden entries (a name that starts with ".") are never listed.
      if (e.octets.startsWith('.') || !regional::like(e.nom, like, true)) continue;
      struct stat st {};
      // A link counts as what it names; a link to nothing is a file.
      if (::fstatat(dfd, e.octets.constData(), &st, 0) != 0 &&
          ::fstatat(dfd, e.octets.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        continue;
      const bool dossier = S_ISDIR(st.st_mode);
      if (kind == Kind::Both || (kind == Kind::Folders && dossier) || (kind == Kind::Files && !dossier) ||
          (kind == Kind::Regular && S_ISREG(st.st_mode)))
        pris.emplace_back(e.nom, dossier);
    }
    avant.unite(ici);
    ::close(dfd);
  }
  if (erreur) *erreur = cause;
  std::sort(pris.begin(), pris.end(), [](const auto& a, const auto& b) { return listLess(a.first, b.first); });
  QStringList out;
  QSet<QString> sousDossiers;
  for (const auto& [nom, dossier] : pris) {
    // Twin folders inside are listed once, by the first name.
    if (dossier) {
      const QString c = cle(nom);
      if (sousDossiers.contains(c)) continue;
      sousDossiers.insert(c);
    }
    out << nom;
  }
  return out;
}

QStringList twins(const QString& path) {
  QStringList out;
  for (const Chemin& c : jumeaux(path)) out << c.texte;
  return out;
}

QList<QStringList> twinFolders(const QString& folder, int depth) {
  QList<QStringList> out;
  // At or below the data folder in use, every folder is read from the data folder's handle.
  const QString native = toNative(folder);
  std::unique_ptr<Base> base;
  if (const std::optional<chemin_donnees::SousDossier> s = chemin_donnees::SousDossierEnUsage(native))
    base = std::make_unique<Base>(parcours(s->dossier).octets);
  else if (const std::optional<QString> d = chemin_donnees::DossierEnUsage(); d && QDir::cleanPath(native) == *d)
    base = std::make_unique<Base>(parcours(*d).octets);
  Lecteur lecteur(base.get());
  // One folder as the twins that make it; below it, its entries by name.
  const std::function<void(const std::vector<Chemin>&, int)> descend = [&](const std::vector<Chemin>& dossier,
                                                                          int niveau) {
    if (niveau <= 0) return;
    struct Membre {
      Chemin chemin;
      size_t parent;
      bool lien;
    };
    std::map<QString, std::vector<Membre>> parNom;
    std::vector<QString> ordre;
    for (size_t k = 0; k < dossier.size(); ++k) {
      for (const Entree& e : lecteur.liste(dossier[k].octets)) {
        if (e.octets.startsWith('.')) continue;
        const QByteArray octets = appendBytes(dossier[k].octets, e.octets);
        struct stat st {};
        if (!lecteur.suivie(octets, st) || !S_ISDIR(st.st_mode)) continue;
        const QString c = cle(e.nom);
        auto& g = parNom[c];
        if (g.empty()) ordre.push_back(c);
        g.push_back({{octets, appendText(dossier[k].texte, e.nom)}, k, lecteur.estLien(octets)});
      }
    }
    std::sort(ordre.begin(), ordre.end(), [&](const QString& a, const QString& b) {
      return listLess(parNom[a].front().chemin.texte, parNom[b].front().chemin.texte);
    });
    for (const QString& c : ordre) {
      std::vector<Membre>& g = parNom[c];
      // The lookup's order: twin by twin, then regular folders before links, then by name.
      std::sort(g.begin(), g.end(), [](const Membre& a, const Membre& b) {
        if (a.parent != b.parent) return a.parent < b.parent;
        if (a.lien != b.lien) return b.lien;
        return a.chemin.texte != b.chemin.texte ? listLess(a.chemin.texte, b.chemin.texte)
                                                : a.chemin.octets < b.chemin.octets;
      });
      std::vector<Chemin> distincts;
      std::vector<std::pair<dev_t, ino_t>> ids;
      std::map<size_t, int> parParent;
      for (const Membre& m : g) {
        const auto id = lecteur.identite(m.chemin.octets);
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        distincts.push_back(m.chemin);
        ++parParent[m.parent];
      }
      // Twins made only by their parents' twinning are said once, at their parents.
      const bool ici = std::any_of(parParent.begin(), parParent.end(), [](const auto& p) { return p.second > 1; });
      if (ici) {
        QStringList groupe;
        for (const Chemin& d : distincts) groupe << d.texte;
        out << groupe;
      }
      // Links are not followed further, so that a link to a folder above cannot loop.
      std::vector<Chemin> reels;
      for (const Membre& m : g)
        if (!m.lien) reels.push_back(m.chemin);
      descend(reels, niveau - 1);
    }
  };
  const std::vector<Chemin> racine = jumeaux(folder);
  if (!racine.empty()) descend(racine, depth);
  return out;
}

bool isSafeName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return false;
  return QFile::encodeName(name).size() <= kNameMax;
}

QString dataHome() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }
QString configHome() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

}  // namespace platform::paths
