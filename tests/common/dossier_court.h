// A folder of the test's own for local sockets, whose names hold at most 107 bytes, and for
// servers whose helpers run as another user: made under the temporary folder (TMPDIR) when its
// path leaves room for what the test puts in it (and, as root, every user may cross the folders
// above it), else made by mkdtemp under /tmp. Made for the user alone (0700); removed with
// everything in it at the end. Two copies of a test binary never share one.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"

namespace testenv {

class DossierCourt {
 public:
  // Place: the bytes the test adds after the folder's path (its sub-folders and socket names).
  explicit DossierCourt(qsizetype Place = 48) {
    constexpr qsizetype kCheminSocketMax = 107;
    const QByteArray gabarit = QByteArrayLiteral("/brix-XXXXXX");
    QByteArray base = QFile::encodeName(QDir::tempPath());
    if (base.size() + gabarit.size() + Place > kCheminSocketMax ||
        (::geteuid() == 0 && !Parcourable(base)))
      base = "/tmp";
    QByteArray chemin = base + gabarit;
    if (::mkdtemp(chemin.data())) chemin_ = QFile::decodeName(chemin);
  }
  ~DossierCourt() {
    if (!chemin_.isEmpty()) nettoyage::SupprimeTemporaire(chemin_);
  }
  DossierCourt(const DossierCourt&) = delete;
  DossierCourt& operator=(const DossierCourt&) = delete;

  bool isValid() const { return !chemin_.isEmpty(); }
  QString path() const { return chemin_; }
  QString file(const QString& Nom) const { return chemin_ + QLatin1Char('/') + Nom; }

 private:
  // Every folder of Chemin may be crossed by every user: as root, a test gives its socket to
  // another user's process, so a TMPDIR inside a home of mode 0700 is passed over for /tmp.
  static bool Parcourable(const QByteArray& Chemin) {
    QByteArray c = Chemin;
    while (!c.isEmpty() && c != "/") {
      struct stat st;
      if (::stat(c.constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
      c.truncate(c.lastIndexOf('/'));
    }
    return true;
  }
  QString chemin_;
};

}  // namespace testenv
