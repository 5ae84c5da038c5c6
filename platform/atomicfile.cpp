// Atomic whole-file write: temporary file in the target's folder, flushed to disk, renamed over
// the target. The old file is untouched until the rename, which either happens whole or not. A
// name the program composes (NomFichier::Compose) is judged in its folder without following it, so
// that the rename replaces a link found there and never the file it names.
#include "platform/atomicfile.h"
#include "platform/nom_visible.h"

#include "platform/chemin_donnees.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/remise.h"

#include <QDir>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <limits>
#include <optional>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString reasonOf(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("le dossier n'existe pas");
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("le disque est plein");
    case EROFS: return QStringLiteral("le support est en lecture seule");
    case EISDIR: return QStringLiteral("un dossier porte ce nom");
    case ENAMETOOLONG: return QStringLiteral("le nom est trop long");
    case EIO: return QStringLiteral("erreur d'entrée-sortie");
    case EFBIG: return QStringLiteral("le fichier dépasse la taille permise sur ce support");
    case EBUSY: return QStringLiteral("le dossier est occupé par le système (c'est un point de montage, ou il est en usage)");
    case EXDEV: return QStringLiteral("les deux emplacements ne sont pas sur le même support");
    case ENOTEMPTY: return QStringLiteral("le dossier n'est pas vide");
    case EEXIST: return QStringLiteral("un fichier ou un dossier porte déjà ce nom");
    case ELOOP: return QStringLiteral("trop de liens symboliques à suivre");
    case EMLINK: return QStringLiteral("le dossier contient trop d'éléments");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers ouverts");
    case ENOMEM: return QStringLiteral("mémoire insuffisante");
    case ETXTBSY: return QStringLiteral("le fichier est en cours d'utilisation");
    case EINVAL: return QStringLiteral("opération impossible à cet endroit");
    case ENOTSUP: return QStringLiteral("opération non prise en charge par ce support");
    default: return QStringLiteral("erreur système %1").arg(err);
  }
}

void setError(QString* error, const QString& path, const QString& reason) {
  if (error)
    *error = QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.")
                 .arg(NomVisible(QDir::toNativeSeparators(path)), reason);
}

// The temporary files of a target are named ".<name>.tmp<pid>-<n>": the writing process's id
// tells whether the file still belongs to a write under way.
QByteArray tempPrefix(const QByteArray& fileName) { return "." + fileName + ".tmp"; }

// Removes the temporary files that a write of fileName in the folder dirFd (any file when fileName
// is empty) left behind when its process was killed or the machine stopped: those whose process no
// longer runs. Files of a process still running (this one included) may belong to a write under
// way and stay.
void removeStaleTemps(int dirFd, const QByteArray& fileName) {
  const int lu = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lu < 0) return;
  DIR* d = ::fdopendir(lu);
  if (!d) {
    ::close(lu);
    return;
  }
  const QByteArray prefix = tempPrefix(fileName);
  const pid_t self = ::getpid();
  while (const dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    qsizetype debut = prefix.size();
    if (fileName.isEmpty()) {
      // ".<name>.tmp<pid>-<n>" for any name: the last ".tmp" of a hidden file.
      const qsizetype tmp = name.lastIndexOf(".tmp");
      if (!name.startsWith('.') || tmp <= 1) continue;
      debut = tmp + 4;
    } else if (!name.startsWith(prefix)) {
      continue;
    }
    const QByteArray rest = name.mid(debut);
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0) continue;
    bool pidOk = false, counterOk = false;
    const qint64 pid = rest.left(dash).toLongLong(&pidOk);
    rest.mid(dash + 1).toULongLong(&counterOk);
    if (!pidOk || !counterOk || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
    if (pid == self) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    // Only plain files of ours: never a folder or a link planted under such a name.
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(dirFd, name.constData(), 0);
  }
  ::closedir(d);
}

// True when an existing file may be replaced: the user may write it, and it carries at least one
// write permission (a file made read-only stays so, even for the administrator).
bool replaceable(int dirFd, const QByteArray& name, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::faccessat(dirFd, name.constData(), W_OK, 0) == 0;
}

FauteEcriture& fauteEcriture() {
  static FauteEcriture hook;
  return hook;
}

bool writeAll(int fd, const char* data, qsizetype size) {
  if (fauteEcriture())
    if (const int err = fauteEcriture()()) {
      errno = err;
      return false;
    }
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

namespace {
AvantRemplacement& avantRemplacement() {
  static AvantRemplacement hook;
  return hook;
}
// No failure made and nothing run before a replacement, as at a fresh start (platform/remise.h).
const bool kRemiseCrochets = remise::Enregistre(remise::Rang::Base, [] {
  fauteEcriture() = {};
  avantRemplacement() = {};
});
}  // namespace

FauteEcriture setFauteEcriture(FauteEcriture hook) {
  FauteEcriture old = std::move(fauteEcriture());
  fauteEcriture() = std::move(hook);
  return old;
}

bool EcritTout(int fd, const QByteArray& data) { return writeAll(fd, data.constData(), data.size()); }

QString RaisonEcriture(int err) { return reasonOf(err); }

AvantRemplacement setAvantRemplacement(AvantRemplacement hook) {
  AvantRemplacement old = std::move(avantRemplacement());
  avantRemplacement() = std::move(hook);
  return old;
}

FichierTemporaire::FichierTemporaire(const QString& path, NomFichier nom) : target_(path), sorte_(nom) {
  parChemin();
}

FichierTemporaire::FichierTemporaire(const QString& path, NomFichier nom, Essai)
    : target_(path), essai_(true), sorte_(nom) {
  parChemin();
}

QString RefusEcriture(const QString& path, NomFichier nom) {
  return FichierTemporaire(path, nom, FichierTemporaire::Essai{}).erreur();
}

void FichierTemporaire::parChemin() {
  const QString& path = target_;
  if (path.isEmpty()) {
    setError(&error_, path, QStringLiteral("aucun nom de fichier"));
    return;
  }
  // The target as it stands on disk: an existing file is replaced under its own name, whatever
  // the case, the accents' form or the encoding of its name and of its folders' names. Its ".."
  // are left to the system, as the reads leave them: after a link, ".." is the parent of where
  // the link leads, never the folder that holds the link, so the write reaches the file read.
  const QString natif = paths::toNative(path);
  prepare(paths::onDisk(natif.startsWith(u'/') ? natif : QDir::currentPath() + u'/' + natif));
}

FichierTemporaire::FichierTemporaire(const QByteArray& surDisque, const QString& target)
    : target_(target) {
  if (surDisque.isEmpty()) {
    setError(&error_, target, QStringLiteral("aucun nom de fichier"));
    return;
  }
  prepare(surDisque);
}

FichierTemporaire::FichierTemporaire(int dossierFd, const QByteArray& nom, const QString& target)
    : target_(target) {
  if (nom.isEmpty() || nom == "." || nom == ".." || nom.contains('/')) {
    setError(&error_, target, QStringLiteral("aucun nom de fichier"));
    return;
  }
  struct stat st {};
  if (::fstatat(dossierFd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
    setError(&error_, target, reasonOf(EISDIR));
    return;
  }
  dirFd_ = ::fcntl(dossierFd, F_DUPFD_CLOEXEC, 0);
  if (dirFd_ < 0) {
    setError(&error_, target, reasonOf(errno));
    return;
  }
  nom_ = nom;
  parPoignee_ = true;
  cree();
}

void FichierTemporaire::prepare(QByteArray nom) {
  const QString& path = target_;
  // A path judged inside the data folder: its folder is reached from the data folder's handle.
  if (const std::optional<chemin_donnees::Jugement> j = chemin_donnees::JugementDe(path)) {
    if (sorte_ == NomFichier::Compose)
      prepareCompose(*j);
    else
      prepareDedans(*j);
    return;
  }
  if (sorte_ == NomFichier::Compose) {
    // A name the program composes: its folder is reached by its path, and what stands under the
    // name is judged in that folder without following it.
    const qsizetype slash = nom.lastIndexOf('/');
    dir_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : nom.left(slash);
    dirFd_ = ::open(dir_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) {
      setError(&error_, path, reasonOf(errno));
      return;
    }
    parPoignee_ = QFile::encodeName(QFile::decodeName(dir_)) != dir_;
    if (prendNom(nom.mid(slash + 1))) cree();
    return;
  }
  // Only a regular file is ever replaced. A link is followed only to a regular file (that file is
  // replaced, the link stays); a FIFO, a device, or a link to one or to nothing, is refused: the
  // rename would put a regular file in the place of whatever the link names.
  struct stat lst {};
  if (::lstat(nom.constData(), &lst) == 0) {
    struct stat st = lst;
    const bool lien = S_ISLNK(lst.st_mode);
    if (lien && ::stat(nom.constData(), &st) != 0) st.st_mode = 0;
    if (S_ISDIR(st.st_mode)) {
      setError(&error_, path, reasonOf(EISDIR));
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      setError(&error_, path, QStringLiteral("ce n'est pas un fichier ordinaire"));
      return;
    }
    if (lien) {
      if (char* reel = ::realpath(nom.constData(), nullptr)) {
        nom = reel;
        std::free(reel);
      }
    }
  }
  const qsizetype slash = nom.lastIndexOf('/');
  dir_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : nom.left(slash);
  nom_ = nom.mid(slash + 1);
  // Every later step is taken from the folder's handle: the temporary file and the rename land in
  // the one folder found here.
  dirFd_ = ::open(dir_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) {
    setError(&error_, path, reasonOf(errno));
    return;
  }
  // A folder named in other bytes than UTF-8: Qt reaches it through its descriptor.
  parPoignee_ = QFile::encodeName(QFile::decodeName(dir_)) != dir_;
  cree();
}

void FichierTemporaire::prepareDedans(const chemin_donnees::Jugement& j) {
  const QString& path = target_;
  const chemin_donnees::Ouverture o(j.dossier, j.relatif);
  const auto refus = [&](int err) {
    const QString r = chemin_donnees::RaisonRefus(err);
    setError(&error_, path, r.isEmpty() ? reasonOf(err) : r);
  };
  if (o.dossierFd() < 0 || (o.objet() < 0 && o.erreur() != ENOENT)) return refus(o.erreur());
  if (o.objet() >= 0) {
    struct stat st {};
    if (::fstat(o.objet(), &st) != 0) return refus(errno);
    if (S_ISDIR(st.st_mode)) return refus(EISDIR);
    if (!S_ISREG(st.st_mode)) {
      setError(&error_, path, QStringLiteral("ce n'est pas un fichier ordinaire"));
      return;
    }
  } else if (o.parLien()) {
    // A link to nothing: refused as elsewhere.
    setError(&error_, path, QStringLiteral("ce n'est pas un fichier ordinaire"));
    return;
  }
  dirFd_ = ::fcntl(o.dossierFd(), F_DUPFD_CLOEXEC, 0);
  if (dirFd_ < 0) return refus(errno);
  nom_ = o.nom();
  parPoignee_ = true;
  cree();
}

void FichierTemporaire::prepareCompose(const chemin_donnees::Jugement& j) {
  const QString& path = target_;
  // The folder that holds the name is walked from the data folder's handle (links inside
  // followed, a step out refused); the name itself is taken in that folder as it stands.
  const qsizetype slash = j.relatif.lastIndexOf('/');
  const QByteArray haut = slash < 0 ? QByteArray() : j.relatif.left(slash);
  const chemin_donnees::Ouverture o(j.dossier, haut);
  if (o.objet() < 0) {
    const QString r = chemin_donnees::RaisonRefus(o.erreur());
    setError(&error_, path, r.isEmpty() ? reasonOf(o.erreur()) : r);
    return;
  }
  struct stat st {};
  const int err = ::fstat(o.objet(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (err) {
    setError(&error_, path, reasonOf(err));
    return;
  }
  dirFd_ = ::fcntl(o.objet(), F_DUPFD_CLOEXEC, 0);
  if (dirFd_ < 0) {
    setError(&error_, path, reasonOf(errno));
    return;
  }
  parPoignee_ = true;
  if (prendNom(j.relatif.mid(slash + 1))) cree();
}

bool FichierTemporaire::prendNom(const QByteArray& nom) {
  const QString& path = target_;
  if (nom.isEmpty() || nom == "." || nom == "..") {
    setError(&error_, path, QStringLiteral("aucun nom de fichier"));
    return false;
  }
  // Never followed: a link is replaced by the rename itself, a regular file as any other write
  // replaces it; nothing else is ever replaced.
  struct stat st {};
  if (::fstatat(dirFd_, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) {
      setError(&error_, path, reasonOf(EISDIR));
      return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      setError(&error_, path, QStringLiteral("ce n'est pas un fichier ordinaire"));
      return false;
    }
  } else if (errno != ENOENT) {
    setError(&error_, path, reasonOf(errno));
    return false;
  }
  nom_ = nom;
  return true;
}

void FichierTemporaire::cree() {
  const QString& path = target_;
  // The temporary file's name is UTF-8 even when the target's is not, so that Qt's file classes
  // can name it (chemin()).
  const QByteArray fileName = QFile::encodeName(paths::decodeName(nom_));

  // Keep the permissions of the file being replaced; a new file, or one that takes the place of
  // a link, gets the usual ones (umask).
  struct stat st {};
  keepMode_ = ::fstatat(dirFd_, nom_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
  mode_ = st.st_mode & 07777;
  // A read-only file is respected as the system's own file functions respect it: the rename
  // would replace it silently.
  if (keepMode_ && !replaceable(dirFd_, nom_, st)) {
    setError(&error_, path, QStringLiteral("le fichier est en lecture seule"));
    return;
  }
  if (essai_) {
    // The folder must take a new file.
    if (::faccessat(dirFd_, ".", W_OK, 0) != 0) setError(&error_, path, reasonOf(errno));
    return;
  }
  removeStaleTemps(dirFd_, fileName);

  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tmp_ = tempPrefix(fileName) + QByteArray::number(qint64(::getpid())) + "-" +
           QByteArray::number(counter++);
    fd_ = ::openat(dirFd_, tmp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    setError(&error_, path, reasonOf(errno));
    tmp_.clear();
  }
}

FichierTemporaire::~FichierTemporaire() {
  if (fd_ >= 0) ::close(fd_);
  if (!tmp_.isEmpty()) ::unlinkat(dirFd_, tmp_.constData(), 0);
  if (dirFd_ >= 0) ::close(dirFd_);
}

QString FichierTemporaire::chemin() const {
  if (tmp_.isEmpty()) return {};
  if (!parPoignee_) return QFile::decodeName(dir_ == "/" ? "/" + tmp_ : dir_ + "/" + tmp_);
  return QStringLiteral("/proc/self/fd/%1/").arg(dirFd_) + QFile::decodeName(tmp_);
}

void FichierTemporaire::echec(int err) { Abandonne(reasonOf(err)); }

void FichierTemporaire::Abandonne(const QString& raison) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tmp_.isEmpty()) ::unlinkat(dirFd_, tmp_.constData(), 0);
  tmp_.clear();
  setError(&error_, target_, raison);
}

bool FichierTemporaire::Ecrit(const QByteArray& data) {
  if (fd_ < 0) return false;
  if (writeAll(fd_, data.constData(), data.size())) return true;
  echec(errno);
  return false;
}

bool FichierTemporaire::Remplace() {
  if (fd_ < 0) return false;
  if (avantRemplacement())
    if (const int err = avantRemplacement()(chemin())) {
      echec(err);
      return false;
    }
  int err = 0;
  if (keepMode_) (void)::fchmod(fd_, mode_);  // best effort
  if (::fsync(fd_) != 0) err = errno;
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  // Within the folder's handle: neither name can lead anywhere else.
  if (!err && ::renameat(dirFd_, tmp_.constData(), dirFd_, nom_.constData()) != 0) err = errno;
  if (err) {
    echec(err);
    return false;
  }
  tmp_.clear();
  // Make the rename itself durable. The target already holds the new content: a failure here is
  // told as a warning with the system's reason, the write stays done.
  const int dfd = ::openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int errDossier = dfd < 0 ? errno : 0;
  if (dfd >= 0) {
    if (::fsync(dfd) != 0) errDossier = errno;
    ::close(dfd);
  }
  if (errDossier) {
    const QString dossier = QDir::toNativeSeparators(QFileInfo(target_).absolutePath());
    errDossier_ = errDossier;
    avertissement_ = TexteNonConfirme(
        QStringLiteral("Le fichier « %1 » a été écrit").arg(QDir::toNativeSeparators(target_)), dossier, errDossier);
    dossierNonConfirme_ = dossier;
  }
  return true;
}

Avertissements FichierTemporaire::avertissements() const {
  Avertissements a;
  if (errDossier_) a.Ajoute(NonConfirme{avertissement_, dossierNonConfirme_, errDossier_});
  return a;
}

void Avertissements::Ajoute(const NonConfirme& avertissement) {
  for (const NonConfirme& a : std::as_const(liste_))
    if (a.texte == avertissement.texte) return;
  liste_ << avertissement;
}

void Avertissements::Ajoute(const Avertissements& autres) {
  for (const NonConfirme& a : autres.liste_) Ajoute(a);
}

QString Avertissements::Texte() const {
  QStringList textes;
  for (const NonConfirme& a : liste_) textes << a.texte;
  return textes.join(QStringLiteral("\n\n"));
}

void Consigne(const Avertissements& avertissements) {
  for (const NonConfirme& a : avertissements.liste()) qWarning().noquote() << a.texte;
}

QString TexteNonConfirme(const QString& Fait, const QString& Dossier, int Err) {
  return QStringLiteral("%1, mais le système n'a pas confirmé l'écriture du dossier « %2 » : %3. Une coupure de "
                        "courant pourrait encore faire perdre ce changement.")
      .arg(Fait, Dossier, reasonOf(Err));
}

QString DansLaPhrase(QString Raison) {
  while (!Raison.isEmpty() && (Raison.endsWith(u'.') || Raison.back().isSpace())) Raison.chop(1);
  return Raison;
}

void RetireTemporairesAbandonnes(const QString& dossier) {
  if (dossier.isEmpty()) return;
  // Below the data folder the folder is reached from its handle: one that now leads out of it is
  // neither listed nor emptied.
  const int fd = paths::openFolder(dossier);
  if (fd < 0) return;
  removeStaleTemps(fd, QByteArray());
  ::close(fd);
}

ResultatEcriture EcritAtomique(const QString& path, const QByteArray& data, NomFichier nom) {
  FichierTemporaire t(path, nom);
  ResultatEcriture r;
  r.fait = t.valide() && t.Ecrit(data) && t.Remplace();
  if (r.fait)
    r.avertissements = t.avertissements();
  else
    r.erreur = t.erreur();
  return r;
}

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error, NomFichier nom) {
  const ResultatEcriture r = EcritAtomique(path, data, nom);
  if (!r.fait && error) *error = r.erreur;
  Consigne(r.avertissements);
  return r.fait;
}

}  // namespace platform
