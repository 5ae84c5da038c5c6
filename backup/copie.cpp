// The walk and the copies of folders shared by backup, restore and reset (see
// backup/copie.h).
#include "backup/copie.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/lien.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/suppression.h"

namespace sauvegarde::copie {

namespace paths = platform::paths;

namespace {

constexpr qint64 kBloc = 1 << 20;

}  // namespace

QByteArray Racine(const QByteArray& Relatif) {
  const qsizetype barre = Relatif.indexOf('/');
  return barre < 0 ? Relatif : Relatif.left(barre);
}

fs::path CheminFs(const QString& p) { return fs::path(p.toStdU16String()); }
fs::path CheminFs(const QByteArray& p) { return fs::path(p.toStdString()); }

QString TexteErreur(const std::error_code& ec) { return platform::RaisonEcriture(ec.value()); }
QString TexteErrno(int err) { return TexteErreur(std::error_code(err, std::generic_category())); }

QByteArray Joint(const QByteArray& Dossier, const QByteArray& Nom) {
  return Dossier.endsWith('/') ? Dossier + Nom : Dossier + '/' + Nom;
}

bool Existe(const QByteArray& Chemin) {
  struct stat st {};
  return ::lstat(Chemin.constData(), &st) == 0;
}
bool Existe(const QString& Chemin) { return Existe(QFile::encodeName(Chemin)); }

bool RetireFichier(const QByteArray& Chemin) { return ::unlink(Chemin.constData()) == 0 || errno == ENOENT; }
bool RetireFichier(const QString& Chemin) { return RetireFichier(QFile::encodeName(Chemin)); }

Lieu LieuDe(const QString& Texte) {
  const QByteArray octets = paths::onDisk(QFileInfo(paths::toNative(Texte)).absoluteFilePath());
  return {octets, Texte, octets.size()};
}
Lieu LieuNeuf(const QString& Texte) {
  const QFileInfo fi(paths::toNative(Texte));
  const QByteArray octets = Joint(paths::onDisk(fi.absolutePath()), QFile::encodeName(fi.fileName()));
  return {octets, Texte, octets.size()};
}

Poignee::~Poignee() {
  if (fd_ >= 0) ::close(fd_);
}

Lieu Tenu(Lieu l, int Fd) {
  if (l.racine < 0) l.racine = l.octets.size();
  l.dossier = std::make_shared<const Poignee>(Fd);
  return l;
}

Lieu Sous(const Lieu& l, const Entree& e) {
  return {Joint(l.octets, e.Relatif), paths::join(l.texte, e.Texte),
          l.racine < 0 ? l.octets.size() : l.racine, l.dossier};
}

namespace {

// The folder a place is reached from, and the names below it.
std::pair<QByteArray, QByteArray> Depart(const Lieu& l) {
  if (l.racine >= 0 && l.racine < l.octets.size())
    return {l.octets.left(l.racine), l.octets.mid(l.racine + 1)};
  if (l.racine >= l.octets.size()) return {l.octets, "."};
  const qsizetype barre = l.octets.lastIndexOf('/');
  return {barre < 0 ? QByteArray(".") : barre == 0 ? QByteArray("/") : l.octets.left(barre), l.octets.mid(barre + 1)};
}

}  // namespace

int DossierDe(const Lieu& l, QByteArray& Nom) {
  if (l.dossier) {
    // Below the folder held open, reached from its handle alone; the folder itself as ".".
    if (l.racine >= l.octets.size()) {
      Nom = ".";
      return ::fcntl(l.dossier->fd(), F_DUPFD_CLOEXEC, 0);
    }
    return platform::chemin_donnees::DossierSansLien(l.dossier->fd(), l.octets.mid(l.racine + 1), Nom);
  }
  if (l.racine >= l.octets.size()) {
    // The root itself: its folder by its path.
    const qsizetype barre = l.octets.lastIndexOf('/');
    const QByteArray haut = barre < 0 ? QByteArray(".") : barre == 0 ? QByteArray("/") : l.octets.left(barre);
    Nom = l.octets.mid(barre + 1);
    return ::open(haut.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  const auto [dossier, relatif] = Depart(l);
  return platform::chemin_donnees::DossierSansLien(dossier, relatif, Nom);
}

int Ouvre(const Lieu& l, int Flags, unsigned Mode) {
  if (l.dossier)
    return l.racine >= l.octets.size()
               ? ::openat(l.dossier->fd(), ".", Flags | O_CLOEXEC, mode_t(Mode))
               : platform::chemin_donnees::OuvreSansLien(l.dossier->fd(), l.octets.mid(l.racine + 1), Flags, Mode);
  if (l.racine >= l.octets.size()) return ::open(l.octets.constData(), Flags | O_CLOEXEC, mode_t(Mode));
  const auto [dossier, relatif] = Depart(l);
  return platform::chemin_donnees::OuvreSansLien(dossier, relatif, Flags, Mode);
}

bool Etat(const Lieu& l, struct stat& st) {
  QByteArray nom;
  const int d = DossierDe(l, nom);
  if (d < 0) return false;
  const bool ok = ::fstatat(d, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  const int err = errno;
  ::close(d);
  errno = err;
  return ok;
}

bool CreeDossier(const Lieu& l, unsigned Mode) {
  QByteArray nom;
  const int d = DossierDe(l, nom);
  if (d < 0) return false;
  const bool ok = ::mkdirat(d, nom.constData(), mode_t(Mode)) == 0;
  const int err = errno;
  ::close(d);
  errno = err;
  return ok;
}

bool Lie(const Lieu& de, const Lieu& vers) {
  QByteArray a, b;
  const int da = DossierDe(de, a);
  if (da < 0) return false;
  const int db = DossierDe(vers, b);
  const bool ok = db >= 0 && ::linkat(da, a.constData(), db, b.constData(), 0) == 0;
  const int err = errno;
  ::close(da);
  if (db >= 0) ::close(db);
  errno = err;
  return ok;
}

namespace {

// The entries of the folder fd (its text Texte), each folder below it opened from the handle of the
// one before without following a link.
bool ParcourtFd(int fd, const QByteArray& Relatif, const QString& Texte, std::vector<Entree>& out,
                bool Recursif, Echecs* Illisibles) {
  const auto illisible = [&](const QString& quoi, int err) {
    if (Illisibles) Illisibles->push_back({quoi, TexteErrno(err)});
    return false;
  };
  const int lu = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = lu < 0 ? nullptr : ::fdopendir(lu);
  if (!d) {
    const int err = errno;
    if (lu >= 0) ::close(lu);
    return illisible(Texte, err);
  }
  bool complet = true;
  std::vector<QByteArray> noms;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      // The end of the listing, or a failure that leaves it cut short.
      if (errno != 0) complet = illisible(Texte, errno);
      break;
    }
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") noms.push_back(n);
  }
  ::closedir(d);
  for (const QByteArray& n : noms) {
    Entree e{Relatif.isEmpty() ? n : Relatif + '/' + n,
             Relatif.isEmpty() ? paths::decodeName(n) : Texte + u'/' + paths::decodeName(n), Entree::Autre,
             0};
    struct stat st {};
    if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(st.st_mode))
        e.genre = Entree::Lien;
      else if (S_ISDIR(st.st_mode))
        e.genre = Entree::Dossier;
      else if (S_ISREG(st.st_mode)) {
        e.genre = Entree::Fichier;
        e.Taille = st.st_size;
      }
    } else if (errno != ENOENT) {
      // Named in the listing, but what it is cannot be read (a folder that may be listed but not
      // entered): never taken for what is no file.
      complet = illisible(e.Texte, errno);
      continue;
    }
    out.push_back(e);
    if (Recursif && e.genre == Entree::Dossier) {
      const int sous = ::openat(fd, n.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sous < 0)
        complet = illisible(e.Texte, errno);
      else if (!ParcourtFd(sous, e.Relatif, e.Texte, out, true, Illisibles))
        complet = false;
      if (sous >= 0) ::close(sous);
    }
  }
  return complet;
}

}  // namespace

bool Parcourt(const QByteArray& Dossier, const QByteArray& Relatif, const QString& Texte,
              std::vector<Entree>& out, bool Recursif, Echecs* Illisibles) {
  const int fd = ::open(Dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (Illisibles) Illisibles->push_back({Texte, TexteErrno(errno)});
    return false;
  }
  const bool complet = ParcourtFd(fd, Relatif, Texte, out, Recursif, Illisibles);
  ::close(fd);
  return complet;
}

bool Parcourt(int Dossier, const QByteArray& Relatif, const QString& Texte, std::vector<Entree>& out,
              bool Recursif, Echecs* Illisibles) {
  return ParcourtFd(Dossier, Relatif, Texte, out, Recursif, Illisibles);
}

namespace {

// A folder's path is a prefix of its contents' paths, so it sorts before them.
std::vector<Entree> EnOrdre(std::vector<Entree> out) {
  std::sort(out.begin(), out.end(),
            [](const Entree& a, const Entree& b) { return a.Relatif < b.Relatif; });
  return out;
}

}  // namespace

std::vector<Entree> Inventaire(const QByteArray& Source, bool* Complet, Echecs* Illisibles) {
  std::vector<Entree> out;
  const bool complet = Parcourt(Source, {}, {}, out, true, Illisibles);
  if (Complet) *Complet = complet;
  return EnOrdre(std::move(out));
}

std::vector<Entree> Inventaire(int Source, bool* Complet, Echecs* Illisibles) {
  std::vector<Entree> out;
  const bool complet = ParcourtFd(Source, {}, {}, out, true, Illisibles);
  if (Complet) *Complet = complet;
  return EnOrdre(std::move(out));
}

Echecs NonLus(const Echecs& Illisibles, const QString& Racine, const QString& Suite) {
  Echecs out;
  for (const Echec& e : Illisibles)
    out.push_back({e.Chemin.isEmpty() ? Racine : paths::join(Racine, e.Chemin),
                   QStringLiteral("ne peut être lu (") + e.Raison + QStringLiteral(") : ") + Suite});
  return out;
}

bool Compteur::Ajoute(qint64 n) {
  fait_ += n;
  if (!avance_ || arrete_) return !arrete_;
  arrete_ = !avance_(std::min(fait_, total_), total_);
  return !arrete_;
}

qint64 Total(const std::vector<Entree>& entrees, qint64 enPlus) {
  qint64 t = enPlus;
  for (const Entree& e : entrees) t += e.Taille + 1;
  return t;
}

namespace {

// The words of a failed data write: a full disk is said as such.
QString TexteEcriture(int err) {
  return err == ENOSPC || err == EDQUOT
             ? QStringLiteral("Disque plein")
             : QStringLiteral("écriture impossible : ") + platform::RaisonEcriture(err);
}

// Reads the whole of fd by blocks, giving each to Recoit (false stops); false with errno set when
// a read fails.
bool LitBlocs(int fd, const std::function<bool(const QByteArray&)>& Recoit, bool& arret) {
  QByteArray bloc(kBloc, Qt::Uninitialized);
  arret = false;
  for (;;) {
    const ssize_t n = ::read(fd, bloc.data(), size_t(kBloc));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!Recoit(QByteArray::fromRawData(bloc.constData(), n))) {
      arret = true;
      return true;
    }
  }
}

// Opens the source of a copy: reached without following a link, opened without blocking, and
// checked on its handle to be a regular file (an entry swapped for a link, a FIFO or a device
// since it was listed is refused, never read). -1 with the failure in echecs.
int OuvreSource(const Lieu& Source, struct stat& st, Echecs& echecs) {
  const int in = Ouvre(Source, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (in < 0) {
    const int err = errno;
    echecs.push_back({Source.texte, err == ELOOP || err == ENOTDIR
                                        ? QStringLiteral("est devenu un lien depuis le début de la copie : il "
                                                         "n'est pas suivi")
                                        : QStringLiteral("lecture impossible : ") + TexteErrno(err)});
    return -1;
  }
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    echecs.push_back({Source.texte, kPasOrdinaire});
    return -1;
  }
  // The reads wait for the data as usual.
  (void)::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
  return in;
}

// The two ends a copy writes into, each with the same four steps: made (valide), written block by
// block, left as it stands when the read fails (Abandonne), made whole (Termine). erreur() tells
// the last failure.

// A new file, made with O_EXCL, that takes the source's permissions and modification time.
class FichierNeuf {
 public:
  explicit FichierNeuf(const Lieu& Cible) : fd_(Ouvre(Cible, O_WRONLY | O_CREAT | O_EXCL, 0600)) {
    if (fd_ < 0) erreur_ = QStringLiteral("écriture impossible : ") + TexteErrno(errno);
  }
  ~FichierNeuf() {
    if (fd_ >= 0) ::close(fd_);
  }
  FichierNeuf(const FichierNeuf&) = delete;
  FichierNeuf& operator=(const FichierNeuf&) = delete;
  bool valide() const { return fd_ >= 0; }
  const QString& erreur() const { return erreur_; }
  bool Ecrit(const QByteArray& bloc) {
    if (platform::EcritTout(fd_, bloc)) return true;
    // The cause from the system's own code: a full disk is said as such, with the file.
    erreur_ = TexteEcriture(errno);
    return false;
  }
  // What was written stays: the folder it lies in is the copy's own, removed whole on failure.
  void Abandonne(const QString&) {}
  bool Termine(const struct stat& Source) {
    (void)::fchmod(fd_, Source.st_mode & 07777);
    struct timespec temps[2] = {{0, UTIME_OMIT}, Source.st_mtim};
    (void)::futimens(fd_, temps);
    const int r = ::close(fd_);
    fd_ = -1;
    if (r == 0) return true;
    erreur_ = TexteEcriture(errno);
    return false;
  }

 private:
  int fd_;
  QString erreur_;
};

// A temporary file beside the target, renamed over it once whole; removed on failure.
class Remplacement {
 public:
  explicit Remplacement(const Lieu& Cible) {
    QByteArray nom;
    const int dossier = DossierDe(Cible, nom);
    if (dossier < 0) {
      erreur_ = QStringLiteral("écriture impossible : ") + TexteErrno(errno);
      return;
    }
    t_.emplace(dossier, nom, Cible.texte);
    ::close(dossier);
    if (!t_->valide()) erreur_ = t_->erreur();
  }
  bool valide() const { return t_ && t_->valide(); }
  const QString& erreur() const { return erreur_; }
  bool Ecrit(const QByteArray& bloc) { return t_->Ecrit(bloc) || Echoue(); }
  void Abandonne(const QString& Raison) { t_->Abandonne(Raison); }
  bool Termine(const struct stat&) {
    if (!t_->Remplace()) return Echoue();
    platform::Consigne(t_->avertissements());
    return true;
  }

 private:
  bool Echoue() {
    erreur_ = t_->erreur();
    return false;
  }
  std::optional<platform::FichierTemporaire> t_;
  QString erreur_;
};

// Copies the regular file Source into a new end of kind Ecriture made for Cible. With Arretable, a
// stop asked through c's progress ends the copy (false, nothing in echecs); otherwise the copy
// goes on to its end whatever the progress answers.
// The same from the regular file in (status st), named Source in the messages; in stays open.
template <class Ecriture>
bool CopieDe(int in, const struct stat& st, const QString& Source, const Lieu& Cible, bool Arretable, Compteur& c,
             Echecs& echecs) {
  Ecriture out(Cible);
  if (!out.valide()) {
    echecs.push_back({Cible.texte, out.erreur()});
    return false;
  }
  bool ecrit = true, arret = false;
  const bool lu = LitBlocs(
      in,
      [&](const QByteArray& bloc) {
        ecrit = out.Ecrit(bloc);
        return ecrit && (c.Ajoute(bloc.size()) || !Arretable);
      },
      arret);
  const int err = errno;
  if (!ecrit) {
    echecs.push_back({Cible.texte, out.erreur()});
    return false;
  }
  if (!lu) {
    out.Abandonne(TexteErrno(err));
    echecs.push_back({Source, QStringLiteral("lecture impossible : ") + TexteErrno(err)});
    return false;
  }
  if (arret) return false;
  if (!out.Termine(st)) {
    echecs.push_back({Cible.texte, out.erreur()});
    return false;
  }
  return c.Ajoute(1) || !Arretable;
}

template <class Ecriture>
bool Copie(const Lieu& Source, const Lieu& Cible, bool Arretable, Compteur& c, Echecs& echecs) {
  struct stat st {};
  const int in = OuvreSource(Source, st, echecs);
  if (in < 0) return false;
  const bool ok = CopieDe<Ecriture>(in, st, Source.texte, Cible, Arretable, c, echecs);
  ::close(in);
  return ok;
}

}  // namespace

bool CopieNeuve(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  return Copie<FichierNeuf>(Source, Cible, true, c, echecs);
}

bool CopieNeuve(int Source, const QString& Texte, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  struct stat st {};
  if (::fstat(Source, &st) != 0 || !S_ISREG(st.st_mode)) {
    echecs.push_back({Texte, kPasOrdinaire});
    return false;
  }
  return CopieDe<FichierNeuf>(Source, st, Texte, Cible, true, c, echecs);
}

bool RemplaceFichier(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  return Copie<Remplacement>(Source, Cible, false, c, echecs);
}

bool CopieLien(const Lieu& Source, const Lieu& Cible, Echecs& echecs) {
  // The link itself, reached without following any link, and made in the folder reached so.
  const auto echec = [&](int err) {
    echecs.push_back({Source.texte, QStringLiteral("lien non copié : ") + TexteErrno(err)});
    return false;
  };
  QByteArray nom, nomCible;
  const int de = DossierDe(Source, nom);
  if (de < 0) return echec(errno);
  const std::optional<QByteArray> cible = platform::LitLien(de, nom.constData());
  const int errLu = errno;
  ::close(de);
  if (!cible) return echec(errLu);
  const int vers = DossierDe(Cible, nomCible);
  if (vers < 0) return echec(errno);
  const bool ok = ::symlinkat(cible->constData(), vers, nomCible.constData()) == 0;
  const int err = errno;
  ::close(vers);
  return ok || echec(err);
}

bool Supprime(const QByteArray& Dossier, QString* Raison) {
  return platform::suppression::SupprimeArbre(Dossier, Raison);
}
bool Supprime(const QString& Dossier, QString* Raison) { return Supprime(QFile::encodeName(Dossier), Raison); }

bool MemeNom(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace sauvegarde::copie
