// Whole-file read of a regular file: checked before it is opened, opened without blocking (a FIFO
// would wait for a writer), checked again with fstat on the open descriptor, then read to its end.
#include "platform/readfile.h"

#include "platform/chemin_donnees.h"
#include "platform/marche_dossier.h"
#include "platform/memoire.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool readRegularFile(const QString& path, QByteArray& bytes, QString* why) {
  return readRegularFile(path, bytes, -1, why);
}

qint64 maxSize(FileKind kind) {
  constexpr qint64 Mo = qint64(1) << 20;
  switch (kind) {
    case FileKind::Table: return 128 * Mo;
    case FileKind::DocsIni: return 64 * Mo;
    case FileKind::ParamIni: return 16 * Mo;
    case FileKind::WordList: return 32 * Mo;
    case FileKind::Language: return 8 * Mo;
    case FileKind::Picture: return 64 * Mo;
  }
  return 16 * Mo;
}

FileKind iniKind(const QString& path) {
  const QString nom = QFileInfo(path).fileName();
  if (nom.compare(QLatin1String("Docs.ini"), Qt::CaseInsensitive) == 0) return FileKind::DocsIni;
  if (nom.startsWith(QLatin1String("Langue"), Qt::CaseInsensitive)) return FileKind::Language;
  return FileKind::ParamIni;
}

bool readRegularFile(const QString& path, QByteArray& bytes, FileKind kind, QString* why) {
  return readRegularFile(path, bytes, maxSize(kind), why);
}

bool statFile(const chemin_donnees::Jugement& lieu, struct stat& st) {
  return chemin_donnees::Etat(lieu.dossier, lieu.relatif, st);
}

bool statFile(const chemin_donnees::Lieu& lieu, struct stat& st) {
  if (lieu.dedans) return statFile(*lieu.dedans, st);
  return ::stat(paths::onDisk(lieu.texte).constData(), &st) == 0;
}

bool statFile(const QString& path, struct stat& st) {
  std::optional<struct stat> vu;
  const chemin_donnees::Lieu lieu = chemin_donnees::LieuDe(path, vu);
  if (vu) {
    st = *vu;
    return true;
  }
  return statFile(lieu, st);
}

bool isRegularFile(const QString& path) {
  struct stat st {};
  return statFile(path, st) && S_ISREG(st.st_mode);
}

namespace {

// A refusal: -1, with errno and its reason set.
int refus(QString& raison, int err, const QString& texte) {
  raison = texte;
  errno = err;
  return -1;
}
// A failure told by its cause.
int selon(QString& raison, int err) {
  if (const QString r = chemin_donnees::RaisonRefus(err); !r.isEmpty()) return refus(raison, err, r);
  if (err == ENOENT || err == ENOTDIR) return refus(raison, err, QStringLiteral("le fichier n'existe pas"));
  if (err == EACCES || err == EPERM) return refus(raison, err, QStringLiteral("accès refusé"));
  return refus(raison, err, QString::fromLocal8Bit(std::strerror(err)));
}

// Opens a regular file for reading, as the rule above says: what is not a regular file refused
// before anything is opened that could block or act on a device. A place below the data folder is
// reached from the data folder's handle, so that nothing swapped in since is read; so is a path
// judged inside it (chemin_donnees::JugementDe). -1 with errno and *raison set on failure.
int ouvre(const chemin_donnees::Jugement& lieu, QString& raison) {
  const chemin_donnees::Ouverture o(lieu.dossier, lieu.relatif);
  if (o.objet() < 0) return selon(raison, o.erreur());
  struct stat st {};
  if (::fstat(o.objet(), &st) != 0) return selon(raison, errno);
  if (!S_ISREG(st.st_mode)) return refus(raison, EINVAL, QStringLiteral("ce n'est pas un fichier ordinaire"));
  // The very file reached, opened for reading through its own handle.
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", o.objet());
  int fd = ::open(lien, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) {
    // Without /proc: its name in the folder reached, checked to be the same file.
    fd = ::openat(o.dossierFd(), o.nom().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    struct stat ouvert {};
    if (fd >= 0 && (::fstat(fd, &ouvert) != 0 || ouvert.st_dev != st.st_dev || ouvert.st_ino != st.st_ino)) {
      ::close(fd);
      return refus(raison, EINVAL, QStringLiteral("ce n'est pas un fichier ordinaire"));
    }
  }
  if (fd < 0) return selon(raison, errno);
  return fd;
}

int ouvre(const chemin_donnees::Lieu& lieu, QString& raison) {
  if (lieu.dedans) return ouvre(*lieu.dedans, raison);
  // The name as it stands on disk, whatever its case, accents' form or encoding.
  const QByteArray nom = paths::onDisk(lieu.texte);
  // What is not a regular file is refused before it is opened: opening a device may act on it,
  // and a FIFO must never be waited on. The check on the open descriptor covers a file swapped in
  // between.
  struct stat avant {};
  if (::stat(nom.constData(), &avant) == 0 && !S_ISREG(avant.st_mode))
    return refus(raison, EINVAL, QStringLiteral("ce n'est pas un fichier ordinaire"));
  const int fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return selon(raison, errno);
  return fd;
}

int ouvre(const QString& path, QString& raison) { return ouvre(chemin_donnees::LieuDe(path), raison); }

}  // namespace

int openRegularFile(const QString& path, QString* why) {
  QString raison;
  const int fd = ouvre(path, raison);
  const int cause = errno;
  if (fd < 0 && why) *why = raison;
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    if (why) *why = QStringLiteral("ce n'est pas un fichier ordinaire");
    errno = EINVAL;
    return -1;
  }
  errno = cause;
  return fd;
}

namespace {

// Reads the whole regular file opened as fd (closed here) into bytes, within maxSize (-1: none).
bool litTout(int fd, QByteArray& bytes, qint64 maxSize, QString* why) {
  // Keeps errno as the failing call left it, for callers that tell causes apart by it.
  const auto fail = [&](const QString& reason) {
    const int cause = errno;
    if (why) *why = reason;
    errno = cause;
    return false;
  };
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    ::close(fd);
    errno = EINVAL;
    return fail(QStringLiteral("ce n'est pas un fichier ordinaire"));
  }
  if (maxSize >= 0 && st.st_size > maxSize) {
    ::close(fd);
    errno = EFBIG;
    return fail(QStringLiteral("le fichier est trop gros"));
  }
  bytes.reserve(qsizetype(st.st_size));
  PagesLarges(bytes.data(), std::size_t(bytes.capacity()));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, qsizetype(n));
    // A file that grows while it is read is refused as well.
    if (maxSize >= 0 && bytes.size() > maxSize) {
      ::close(fd);
      bytes.clear();
      errno = EFBIG;
      return fail(QStringLiteral("le fichier est trop gros"));
    }
  }
  const int saved = errno;
  ::close(fd);
  if (!ok) {
    bytes.clear();
    errno = saved;
    return fail(QStringLiteral("erreur de lecture"));
  }
  return true;
}

// The whole read of a place or a path, opened by ouvre().
template <typename Lieu>
bool litFichier(const Lieu& lieu, QByteArray& bytes, qint64 maxSize, QString* why) {
  bytes.clear();
  QString raison;
  const int fd = ouvre(lieu, raison);
  if (fd < 0) {
    const int cause = errno;
    if (why) *why = raison;
    errno = cause;
    return false;
  }
  return litTout(fd, bytes, maxSize, why);
}

}  // namespace

bool readRegularFile(const QString& path, QByteArray& bytes, qint64 maxSize, QString* why) {
  return litFichier(path, bytes, maxSize, why);
}

bool readRegularFile(const chemin_donnees::Lieu& lieu, QByteArray& bytes, qint64 maxSize, QString* why) {
  return litFichier(lieu, bytes, maxSize, why);
}

bool readRegularFile(const chemin_donnees::Jugement& lieu, QByteArray& bytes, qint64 maxSize, QString* why) {
  return litFichier(lieu, bytes, maxSize, why);
}

}  // namespace platform
