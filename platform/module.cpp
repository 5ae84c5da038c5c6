// Checking and loading of the program's modules: the file is checked from one open descriptor
// (its headers, then its digest over all its bytes), then handed to the system's loader by its
// name once the name is seen to lead to that same file. (Not by "/proc/self/fd/N": the loader
// takes a name it has loaded before for the same library, and descriptor numbers come back.)
#include "platform/module.h"
#include "platform/remise.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMutex>
#include <QPair>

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

// The most bytes a module may hold (the chart module is well under a megabyte).
constexpr quint64 kTailleMax = quint64(64) << 20;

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
  // A header table of another entry size, or counted beyond what a library holds (0xFFFF means
  // the count is kept elsewhere), is not one this program's build makes.
  if (e.e_phentsize != sizeof(Elf64_Phdr) || e.e_phnum >= PN_XNUM)
    return PasUnModule(QStringLiteral("bibliothèque d'un autre format"));
  if (e.e_phnum == 0) return PasUnModule(QStringLiteral("bibliothèque sans segment"));
  if (e.e_phoff > taille || taille - e.e_phoff < quint64(e.e_phnum) * sizeof(Elf64_Phdr))
    return QStringLiteral("est incomplet (%1 octets, il en faut au moins %2)")
        .arg(taille)
        .arg(quint64(e.e_phoff) + quint64(e.e_phnum) * sizeof(Elf64_Phdr));
  int segments = 0;
  for (int i = 0; i < e.e_phnum; ++i) {
    Elf64_Phdr p;
    if (!LitA(Fd, static_cast<qint64>(e.e_phoff + quint64(i) * sizeof p), &p, sizeof p))
      return QStringLiteral("ne peut pas être lu");
    if (p.p_type != PT_LOAD) continue;
    ++segments;
    if (p.p_offset > taille || taille - p.p_offset < p.p_filesz)
      return QStringLiteral("est incomplet (%1 octets, il en faut au moins %2)")
          .arg(taille)
          .arg(quint64(p.p_offset) + quint64(p.p_filesz));
  }
  if (segments == 0) return PasUnModule(QStringLiteral("bibliothèque sans segment"));
  if (taille > kTailleMax) return PasUnModule(QStringLiteral("fichier trop gros"));
  return {};
}

// The whole file (at most kTailleMax bytes, checked by VerifieElf); false when it cannot be read.
bool LitTout(int Fd, QByteArray& Octets) {
  struct stat st;
  if (::fstat(Fd, &st) != 0 || quint64(st.st_size) > kTailleMax) return false;
  Octets.resize(static_cast<qsizetype>(st.st_size));
  return LitA(Fd, 0, Octets.data(), static_cast<size_t>(Octets.size()));
}

// The digest the module Module was built with, empty for a name the program does not know.
QByteArray EmpreinteAttendue(const QString& Module) {
  const auto test = ModulesDeTest.constFind(Module);
  if (test != ModulesDeTest.constEnd()) return *test;
  for (const ModuleConstruit* m = kModulesConstruits; m->nom; ++m)
    if (Module == QLatin1String(m->nom)) return QByteArray(m->sha256);
  return {};
}

// Why the bytes Octets are not those of the module Module as built ("" when they are): another
// module of the program, a module of another version, a file without version, or any other
// change (a module rebuilt since, or damaged).
QString VerifieOctets(const QString& Module, const QByteArray& Octets) {
  const QByteArray empreinte = QCryptographicHash::hash(Octets, QCryptographicHash::Sha256).toHex();
  const QByteArray attendue = EmpreinteAttendue(Module);
  if (!attendue.isEmpty() && empreinte == attendue) return {};
  for (const ModuleConstruit* m = kModulesConstruits; m->nom; ++m)
    if (empreinte == m->sha256) return QStringLiteral("n'est pas celui de ce programme");
  // The version mark, as BRIX_MODULE_VERSION writes it: the text up to its terminating zero.
  const QByteArray marque = QByteArrayLiteral("brix-module ");
  const qsizetype i = Octets.indexOf(marque);
  if (i < 0) return PasUnModule(QStringLiteral("sans version"));
  const qsizetype fin = Octets.indexOf('\0', i);
  const QByteArray version = Octets.mid(i + marque.size(), fin < 0 ? 40 : fin - i - marque.size());
  if (version != BRIX_VERSION) {
    // Shown as read, but only what can be shown: a damaged mark gives "?" for each other byte.
    QString lue = QString::fromLatin1(version.left(40));
    for (QChar& c : lue)
      if (c.unicode() < 0x20 || c.unicode() > 0x7E) c = u'?';
    return QStringLiteral("est d'une autre version (%1 ; ce programme : %2)")
        .arg(lue, QStringLiteral(BRIX_VERSION));
  }
  return QStringLiteral("n'est pas celui construit avec ce programme (son contenu diffère)");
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

// The checks of VerifieFichier on the open file Fd.
QString Verifie(const QString& Module, int Fd) {
  QString erreur = VerifieElf(Fd);
  if (!erreur.isEmpty()) return erreur;
  QByteArray octets;
  if (!LitTout(Fd, octets)) return QStringLiteral("ne peut pas être lu");
  return VerifieOctets(Module, octets);
}

// The name Chemin still leads to the open file Fd (the file checked is the file loaded).
bool MemeFichier(const QString& Chemin, int Fd) {
  struct stat nom, ouvert;
  return ::stat(QFile::encodeName(Chemin).constData(), &nom) == 0 && ::fstat(Fd, &ouvert) == 0 &&
         nom.st_dev == ouvert.st_dev && nom.st_ino == ouvert.st_ino &&
         nom.st_size == ouvert.st_size && nom.st_mtim.tv_sec == ouvert.st_mtim.tv_sec &&
         nom.st_mtim.tv_nsec == ouvert.st_mtim.tv_nsec;
}

struct Charge {
  void* bibliotheque = nullptr;
  QString erreur;
};

Charge ChargeModule(const QString& Module, const QString& Chemin) {
  Charge c;
  const int fd = Ouvre(Chemin, c.erreur);
  if (fd < 0) return c;
  c.erreur = Verifie(Module, fd);
  if (c.erreur.isEmpty() && !MemeFichier(Chemin, fd))
    c.erreur = QStringLiteral("a été remplacé pendant sa vérification");
  if (c.erreur.isEmpty()) {
    void* b = ::dlopen(QFile::encodeName(Chemin).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!b) {
      const char* pourquoi = ::dlerror();
      c.erreur = QStringLiteral("ne peut pas être chargé (%1)")
                     .arg(QString::fromLocal8Bit(pourquoi ? pourquoi : ""));
    }
    c.bibliotheque = b;
  }
  ::close(fd);
  return c;
}

// Each module file asked for, as its first request left it: loaded (kept for the life of the
// program: its code serves what it made), or refused with the reason.
QMutex g_verrou;
QHash<QPair<QString, QString>, Charge> g_charges;
// The refusals forgotten and the modules of the tests withdrawn, as at a fresh start of the
// process (platform/remise.h); a module loaded stays, as a loaded library does.
void RemetEtat() {
  QMutexLocker l(&g_verrou);
  g_charges.removeIf([](const auto& c) { return !c.value().bibliotheque; });
  ModulesDeTest.clear();
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Base, RemetEtat);

}  // namespace

QString VerifieFichier(const QString& Module, const QString& Chemin) {
  QString erreur;
  const int fd = Ouvre(Chemin, erreur);
  if (fd < 0) return erreur;
  erreur = Verifie(Module, fd);
  ::close(fd);
  return erreur;
}

void* Entree(const QString& Module, const QString& Chemin, const char* Nom, QString* Erreur) {
  Charge c;
  {
    QMutexLocker l(&g_verrou);
    const QPair<QString, QString> cle(Module, Chemin);
    auto it = g_charges.find(cle);
    if (it == g_charges.end()) it = g_charges.insert(cle, ChargeModule(Module, Chemin));
    c = *it;
  }
  void* entree = nullptr;
  if (c.bibliotheque && !(entree = ::dlsym(c.bibliotheque, Nom)))
    c.erreur = QStringLiteral("n'est pas celui de ce programme");
  if (Erreur) *Erreur = c.erreur;
  return entree;
}

}  // namespace platform::module
