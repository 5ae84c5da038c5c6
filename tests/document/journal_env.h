// What the journal tests share: the journal's header line, and a count of the writes of one file
// (every write of a table renames a new file over it, a plain write closes it), read from the
// system's notifications on its folder, whatever code made them.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace journaltest {

inline const QByteArray kEnTete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"\r\n";

class Ecritures {
 public:
  explicit Ecritures(const QString& Fichier)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        nom_(QFile::encodeName(QFileInfo(Fichier).fileName())) {
    inotify_add_watch(fd_, QFile::encodeName(QFileInfo(Fichier).absolutePath()).constData(),
                      IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~Ecritures() { ::close(fd_); }
  Ecritures(const Ecritures&) = delete;
  Ecritures& operator=(const Ecritures&) = delete;
  // The writes of the file since the count began.
  int nombre() {
    alignas(inotify_event) char tampon[8192];
    for (ssize_t n; (n = ::read(fd_, tampon, sizeof tampon)) > 0;) {
      for (ssize_t k = 0; k < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(tampon + k);
        if (e->len > 0 && QByteArray(e->name) == nom_) ++ecritures_;
        k += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return ecritures_;
  }

 private:
  int fd_;
  QByteArray nom_;
  int ecritures_ = 0;
};

}  // namespace journaltest
