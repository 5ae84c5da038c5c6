// The end of a write by another process or thread, as the test needs it: a folder is watched from
// before the writer starts, and the test waits, with a deadline, until a file of the folder was
// closed after writing (the writer is done with it), never for a fixed time.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstring>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace testenv {

class FinEcriture {
 public:
  // Watches Dossier (it must exist) from now on.
  explicit FinEcriture(const QString& Dossier) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(Dossier).constData(), IN_CLOSE_WRITE) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FinEcriture() {
    if (fd_ >= 0) ::close(fd_);
  }
  FinEcriture(const FinEcriture&) = delete;
  FinEcriture& operator=(const FinEcriture&) = delete;

  // True once the file Nom of the folder has been closed after a write one more time than the
  // earlier calls for Nom took (each call takes one close); false when Ms passed first or the
  // folder could not be watched.
  bool attend(const QString& Nom, int Ms = 20000) {
    if (fd_ < 0) return false;
    QElapsedTimer t;
    t.start();
    while (fermetures_.value(Nom) == 0) {
      const qint64 reste = Ms - t.elapsed();
      if (reste <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(reste)) < 0 && errno != EINTR) return false;
      lit();
    }
    --fermetures_[Nom];
    return true;
  }

 private:
  // Counts the closes that arrived, by name.
  void lit() {
    alignas(inotify_event) char tampon[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
      const ssize_t n = ::read(fd_, tampon, sizeof tampon);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
        if (e->len > 0 && (e->mask & IN_CLOSE_WRITE)) ++fermetures_[QFile::decodeName(e->name)];
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

  int fd_;
  QHash<QString, int> fermetures_;
};

}  // namespace testenv
