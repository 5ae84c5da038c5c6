// Checking and loading of the program's modules: the file is checked from one open descriptor,
// then handed to the system's loader by its name. (Not by "/proc/self/fd/N": the loader takes a
// name it has loaded before for the same library, and descriptor numbers come back.)
#include "platform/module.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::module {

namespace {

// The machine this program was built for, as ELF names it.
constexpr int MachineDuProgramme() {
#if defined(__x86_64__)
  return EM_X86_64;
#elif defined(__aarch64__)
  return EM_AARCH64;
#elif defined(__riscv)
  return EM_RISCV;
#elif defined(__powerpc64__)
  return EM_PPC64;
#elif defined(__s390x__)
  return EM_S390;
#else
  return EM_NONE;  // not checked
#endif
}

// Reads Taille bytes at Position: false when the file holds fewer.
bool LitA(int Fd, qint64 Position, void* Tampon, size_t Taille) {
  size_t lu = 0;
  while (lu < Taille) {
    const ssize_t n = ::pread(Fd, static_cast<char*>(Tampon) + lu, Taille - lu,
                              static_cast<off_t>(Position) + static_cast<off_t>(lu));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    lu += static_cast<size_t>(n);
  }
  return true;
}

QString PasUnModule(const QString& Pourquoi) {
  return QStringLiteral("n'est pas un module de ce programme (%1)").arg(Pourquoi);
}

// The checks of VerifieFichier on an open regular file.
QString VerifieElf(int Fd) {
  struct stat st;
  if (::fstat(Fd, &st) != 0) return QStringLiteral("ne peut pas être lu");
  const quint64 taille = static_cast<quint64>(st.st_size);
  Elf64_Ehdr e;
  if (taille == 0) return PasUnModule(QStringLiteral("fichier vide"));
  // The mark of a library first (what the file holds), then its header whole.
  const size_t debut = static_cast<size_t>(std::min<quint64>(taille, SELFMAG));
  if (!LitA(Fd, 0, &e, debut) || std::memcmp(e.e_ident, ELFMAG, debut) != 0)
    return PasUnModule(QStringLiteral("ce n'est pas une bibliothèque"));
  if (taille < sizeof e || !LitA(Fd, 0, &e, sizeof e))
    return PasUnModule(QStringLiteral("fichier trop court"));
  if (e.e_ident[EI_CLASS] != ELFCLASS64 || e.e_ident[EI_DATA] != ELFDATA2LSB ||
      e.e_ident[EI_VERSION] != EV_CURRENT || e.e_type != ET_DYN)
    return PasUnModule(QStringLiteral("bibliothèque d'un autre format"));
  if (MachineDuProgramme() != EM_NONE && e.e_machine != MachineDuProgramme())
    return PasUnModule(QStringLiteral("bibliothèque pour un autre processeur"));
  if (e.e_phentsize != sizeof(Elf64_Phdr) || e.e_phnum == 0 || e.e_phnum > 4096 ||
      e.e_phoff > taille || taille - e.e_phoff < quint64(e.e_phnum) * sizeof(Elf64_Phdr))
    return QStringLiteral("est incomplet (%1 octets, il en faut au moins %2)")
        .arg(taille)
        .arg(quint64(e.e_phoff) + quint64(e.e_phnum) * sizeof(Elf64_Phdr));
  for (int i = 0; i < e.e_phnum; ++i) {
    Elf64_Phdr p;
    if (!LitA(Fd, static_cast<qint64>(e.e_phoff + quint64(i) * sizeof p), &p, sizeof p))
      return QStringLiteral("ne peut pas être lu");
    if (p.p_type != PT_LOAD) continue;
    if (p.p_offset > taille || taille - p.p_offset < p.p_filesz)
      return QStringLiteral("est incomplet (%1 octets, il en faut au moins %2)")
          .arg(taille)
          .arg(quint64(p.p_offset) + quint64(p.p_filesz));
  }
  return {};
}

// The open file Chemin, when it is a regular file (a FIFO or a device is refused without
// waiting on it); -1 with Erreur otherwise.
int Ouvre(const QString& Chemin, QString& Erreur) {
  const QByteArray nom = QFile::encodeName(Chemin);
  struct stat st;
  if (::stat(nom.constData(), &st) != 0) {
    Erreur = errno == ENOENT || errno == ENOTDIR ? QStringLiteral("est absent")
                                                 : QStringLiteral("ne peut pas être lu");
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Erreur = PasUnModule(QStringLiteral("ce n'est pas un fichier"));
    return -1;
  }
  const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Erreur = QStringLiteral("ne peut pas être lu");
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Erreur = PasUnModule(QStringLiteral("ce n'est pas un fichier"));
    return -1;
  }
  return fd;
}

struct Charge {
  void* bibliotheque = nullptr;
  QString erreur;
};

Charge ChargeModule(const QString& Chemin) {
  Charge c;
  const int fd = Ouvre(Chemin, c.erreur);
  if (fd < 0) return c;
  c.erreur = VerifieElf(fd);
  if (c.erreur.isEmpty()) {
    void* b = ::dlopen(QFile::encodeName(Chemin).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!b) {
      const char* pourquoi = ::dlerror();
      c.erreur = QStringLiteral("ne peut pas être chargé (%1)")
                     .arg(QString::fromLocal8Bit(pourquoi ? pourquoi : ""));
    } else {
      const auto* version = static_cast<const char*>(::dlsym(b, kSymboleVersion));
      const QByteArray attendue = QByteArrayLiteral("brix-module " BRIX_VERSION);
      if (!version || !QByteArray(version).startsWith("brix-module "))
        c.erreur = PasUnModule(QStringLiteral("sans version"));
      else if (attendue != version)
        c.erreur = QStringLiteral("est d'une autre version (%1 ; ce programme : %2)")
                       .arg(QString::fromUtf8(version + 12).left(40),
                            QStringLiteral(BRIX_VERSION));
      else
        c.bibliotheque = b;
      // A module of another version stays loaded but unused: its code may already be referred
      // to by what its loading set up.
    }
  }
  ::close(fd);
  return c;
}

}  // namespace

QString VerifieFichier(const QString& Chemin) {
  QString erreur;
  const int fd = Ouvre(Chemin, erreur);
  if (fd < 0) return erreur;
  erreur = VerifieElf(fd);
  ::close(fd);
  return erreur;
}

void* Entree(const QString& Chemin, const char* Nom, QString* Erreur) {
  static QMutex verrou;
  static QHash<QString, Charge> charges;
  Charge c;
  {
    QMutexLocker l(&verrou);
    auto it = charges.find(Chemin);
    if (it == charges.end()) it = charges.insert(Chemin, ChargeModule(Chemin));
    c = *it;
  }
  void* entree = nullptr;
  if (c.bibliotheque && !(entree = ::dlsym(c.bibliotheque, Nom)))
    c.erreur = QStringLiteral("n'est pas celui de ce programme");
  if (Erreur) *Erreur = c.erreur;
  return entree;
}

}  // namespace platform::module
