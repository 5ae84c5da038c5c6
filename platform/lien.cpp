// Links read whole, their target grown into a larger buffer as needed (see platform/lien.h).
#include "platform/lien.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::optional<QByteArray> LitLien(int Dossier, const char* Nom) {
  QByteArray cible(qsizetype(kLienTailleDepart), Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::readlinkat(Dossier, Nom, cible.data(), size_t(cible.size()));
    if (n < 0) return std::nullopt;
    // readlinkat cuts a target that fills the buffer without saying so: only a shorter answer is
    // known to be whole.
    if (n < cible.size()) {
      cible.truncate(n);
      return cible;
    }
    // A target as long as PATH_MAX names no path the system would open.
    if (cible.size() >= PATH_MAX) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    cible.resize(cible.size() * 2);
  }
}

}  // namespace platform
