// Atomic whole-file write: temporary file in the target's folder, flushed to disk, renamed over
// the target. The old file is untouched until the rename, which either happens whole or not.
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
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
    default: return QStringLiteral("erreur système %1").arg(err);
  }
}

void setError(QString* error, const QString& path, const QString& reason) {
  if (error)
    *error = QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.")
                 .arg(QDir::toNativeSeparators(path), reason);
}

bool writeAll(int fd, const char* data, qsizetype size) {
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

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error) {
  QFileInfo info(path);
  // A link is followed: the file it names is replaced, the link stays.
  if (info.isSymLink() && !info.symLinkTarget().isEmpty()) info = QFileInfo(info.symLinkTarget());
  if (path.isEmpty()) {
    setError(error, path, QStringLiteral("aucun nom de fichier"));
    return false;
  }
  if (info.isDir()) {
    setError(error, path, reasonOf(EISDIR));
    return false;
  }
  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  const QByteArray dir = QFile::encodeName(info.absolutePath());

  // Keep the permissions of the file being replaced; a new file gets the usual ones (umask).
  struct stat st {};
  const bool hadFile = ::stat(target.constData(), &st) == 0;

  static std::atomic<unsigned> counter{0};
  QByteArray tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "/." + QFile::encodeName(info.fileName()) + ".tmp" +
          QByteArray::number(qint64(::getpid())) + "-" + QByteArray::number(counter++);
    fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setError(error, path, reasonOf(errno));
    return false;
  }

  int err = 0;
  if (!writeAll(fd, data.constData(), data.size())) err = errno;
  if (!err && hadFile) (void)::fchmod(fd, st.st_mode & 07777);  // best effort
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.constData(), target.constData()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.constData());
    setError(error, path, reasonOf(err));
    return false;
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace platform
