// The file-system calls that fail one at a time (see tests/common/pannes_fs.h). This file defines
// the C library's file functions in the test executable, so that every caller in the process (the
// program, Qt, the C++ library) reaches them; each forwards to the C library's own through
// dlsym(RTLD_NEXT). Only the thread that armed a Panne counts its calls: the state is that
// thread's own, so other threads and a disarmed process go straight to the C library.
#undef _FORTIFY_SOURCE
#include "tests/common/pannes_fs.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Etat {
  int n = 0;        // the call that fails (0: none)
  int m = 0;        // a second call that fails (0: none)
  bool suivants = false;  // every call from the n-th on fails
  bool tue = false;       // the n-th call kills the process instead
  int err = EIO;
  int appels = 0;
  bool donnee = false;
  bool dedans = false;  // inside the interposer's own work: nothing counted
  bool sansEchange = false;
  std::string fonction, motif;  // with a function: its calls whose path holds motif fail
  std::vector<std::string> journal;
  std::map<int, std::function<void()>> avant;  // run before the call of that number
};

thread_local Etat* t_etat = nullptr;

// The path a call names: a path relative to a folder's descriptor is given from that folder's
// own path (read from /proc/self/fd while a Panne is armed), so that a Motif of a whole path
// matches whether the program reaches the file by its path or by its folder's handle.
std::string Nom(int fd, const char* p) {
  std::string s;
  if (fd != AT_FDCWD && fd >= 0) {
    char lien[4096];
    const ssize_t n = t_etat ? ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), lien, sizeof lien - 1) : -1;
    s += n > 0 ? std::string(lien, size_t(n)) + "/" : "[fd " + std::to_string(fd) + "]/";
  }
  return s + (p ? p : "");
}

// The functions a pseudo-name of the targeted form stands for: "lecture", every opening of a file
// or folder for reading; "ecriture", every call that changes the disk (those counted);
// "suppression", every removal of a name; "fsync" stands for the flush of a file or of a folder,
// "fsync_dossier" for the flush of a folder alone.
bool Correspond(const std::string& Voulue, const char* Fonction) {
  const std::string f(Fonction);
  if (Voulue == "lecture") return f == "lecture";
  if (Voulue == "fsync") return f == "fsync" || f == "fsync_dossier";
  if (Voulue == "ecriture") return f != "lecture";
  if (Voulue == "suppression") return f == "unlink" || f == "unlinkat" || f == "rmdir" || f == "remove";
  return Voulue == f;
}

// True when this call is to fail (errno set): counts it when the thread is armed.
bool Echoue(const char* Fonction, const std::string& Quoi) {
  Etat* e = t_etat;
  if (!e || e->dedans) return false;
  if (!e->fonction.empty()) {
    if (!Correspond(e->fonction, Fonction) || Quoi.find(e->motif) == std::string::npos) return false;
    e->donnee = true;
    errno = e->err;
    return true;
  }
  // Readings are failed by the targeted form only: they are not counted.
  if (std::string(Fonction) == "lecture") return false;
  e->dedans = true;
  ++e->appels;
  const bool echec = (e->n > 0 && (e->suivants ? e->appels >= e->n : e->appels == e->n)) ||
                     (e->m > 0 && e->appels == e->m);
  e->journal.push_back(std::to_string(e->appels) + ' ' + Fonction + ' ' + Quoi + (echec ? " ECHEC" : ""));
  if (const auto a = e->avant.find(e->appels); a != e->avant.end()) {
    const int garde = errno;
    a->second();
    errno = garde;
  }
  e->dedans = false;
  if (!echec) return false;
  if (e->tue && e->appels == e->n) {
    const std::string dit = "pannes_fs: tué à l'appel " + std::to_string(e->n) + " (" + Fonction + ' ' + Quoi + ")\n";
    (void)!::write(2, dit.data(), dit.size());
    ::kill(::getpid(), SIGKILL);
  }
  e->donnee = true;
  errno = e->err;
  return true;
}

bool Ecrit(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

// True when this open for reading is to fail (errno set): only with the function "lecture", for
// a path that holds its motif. A file reopened from its handle (/proc/self/fd/N) is judged by
// the name that handle leads to. Opens of a path alone (O_PATH) read nothing and pass.
bool EchoueLecture(int flags, const std::string& Quoi) {
  Etat* e = t_etat;
  if (!e || e->dedans || e->fonction != "lecture" || Ecrit(flags) || (flags & O_PATH) == O_PATH)
    return false;
  std::string nom = Quoi;
  if (nom.rfind("/proc/self/fd/", 0) == 0) {
    char cible[4096];
    const ssize_t n = ::readlink(nom.c_str(), cible, sizeof cible - 1);
    if (n > 0) nom += " -> " + std::string(cible, static_cast<size_t>(n));
  }
  if (nom.find(e->motif) == std::string::npos) return false;
  e->donnee = true;
  errno = e->err;
  return true;
}
bool AvecMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

template <typename F>
F Vrai(const char* nom) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

#define VRAI(nom, type) static const auto vrai = Vrai<type>(nom)

}  // namespace

namespace pannes_fs {


Panne::Panne(int N, int Errno, Duree Quand) {
  auto* e = new Etat;
  e->n = N;
  e->suivants = Quand == Duree::Suivants;
  e->tue = Quand == Duree::Tue;
  e->err = Errno;
  delete t_etat;
  t_etat = e;
}

Panne::Panne(const char* Fonction, const QString& Motif, int Errno) {
  auto* e = new Etat;
  e->fonction = Fonction;
  e->motif = Motif.toLocal8Bit().toStdString();
  e->err = Errno;
  delete t_etat;
  t_etat = e;
}

void Panne::Aussi(int M) {
  if (t_etat) t_etat->m = M;
}

void Panne::Puis(int N, Duree Quand) {
  if (!t_etat) return;
  t_etat->n = N;
  t_etat->suivants = Quand == Duree::Suivants;
  t_etat->tue = Quand == Duree::Tue;
}

void Panne::Avant(int N, std::function<void()> Action) {
  if (t_etat) t_etat->avant[N] = std::move(Action);
}

void Panne::SansEchange() {
  if (t_etat) t_etat->sansEchange = true;
}

Panne::~Panne() {
  Fin();
  delete t_etat;
  t_etat = nullptr;
}

void Panne::Fin() {
  if (!active_) return;
  active_ = false;
  // The counts stay readable until the destructor: the state is kept, no longer counting.
  if (t_etat) t_etat->dedans = true;
}

int Panne::Appels() const { return t_etat ? t_etat->appels : 0; }
bool Panne::Donnee() const { return t_etat && t_etat->donnee; }
QStringList Panne::Journal() const {
  QStringList l;
  if (t_etat)
    for (const std::string& s : t_etat->journal) l << QString::fromLocal8Bit(s.c_str());
  return l;
}

}  // namespace pannes_fs

extern "C" {

int rename(const char* a, const char* b) {
  VRAI("rename", int (*)(const char*, const char*));
  if (Echoue("rename", Nom(AT_FDCWD, a) + " -> " + Nom(AT_FDCWD, b))) return -1;
  return vrai(a, b);
}
int renameat(int fa, const char* a, int fb, const char* b) {
  VRAI("renameat", int (*)(int, const char*, int, const char*));
  if (Echoue("renameat", Nom(fa, a) + " -> " + Nom(fb, b))) return -1;
  return vrai(fa, a, fb, b);
}
int renameat2(int fa, const char* a, int fb, const char* b, unsigned flags) {
  VRAI("renameat2", int (*)(int, const char*, int, const char*, unsigned));
  if (t_etat && t_etat->sansEchange && !t_etat->dedans && (flags & RENAME_EXCHANGE)) {
    errno = EINVAL;
    return -1;
  }
  if (Echoue("renameat2", Nom(fa, a) + " -> " + Nom(fb, b) + " " + std::to_string(flags))) return -1;
  return vrai(fa, a, fb, b, flags);
}
int unlink(const char* p) {
  VRAI("unlink", int (*)(const char*));
  if (Echoue("unlink", Nom(AT_FDCWD, p))) return -1;
  return vrai(p);
}
int unlinkat(int fd, const char* p, int flags) {
  VRAI("unlinkat", int (*)(int, const char*, int));
  if (Echoue("unlinkat", Nom(fd, p))) return -1;
  return vrai(fd, p, flags);
}
int rmdir(const char* p) {
  VRAI("rmdir", int (*)(const char*));
  if (Echoue("rmdir", Nom(AT_FDCWD, p))) return -1;
  return vrai(p);
}
int remove(const char* p) {
  VRAI("remove", int (*)(const char*));
  if (Echoue("remove", Nom(AT_FDCWD, p))) return -1;
  return vrai(p);
}
int mkdir(const char* p, mode_t m) {
  VRAI("mkdir", int (*)(const char*, mode_t));
  if (Echoue("mkdir", Nom(AT_FDCWD, p))) return -1;
  return vrai(p, m);
}
int mkdirat(int fd, const char* p, mode_t m) {
  VRAI("mkdirat", int (*)(int, const char*, mode_t));
  if (Echoue("mkdirat", Nom(fd, p))) return -1;
  return vrai(fd, p, m);
}
int link(const char* a, const char* b) {
  VRAI("link", int (*)(const char*, const char*));
  if (Echoue("link", Nom(AT_FDCWD, a) + " -> " + Nom(AT_FDCWD, b))) return -1;
  return vrai(a, b);
}
int linkat(int fa, const char* a, int fb, const char* b, int flags) {
  VRAI("linkat", int (*)(int, const char*, int, const char*, int));
  if (Echoue("linkat", Nom(fa, a) + " -> " + Nom(fb, b))) return -1;
  return vrai(fa, a, fb, b, flags);
}
int symlink(const char* a, const char* b) {
  VRAI("symlink", int (*)(const char*, const char*));
  if (Echoue("symlink", Nom(AT_FDCWD, b))) return -1;
  return vrai(a, b);
}
int symlinkat(const char* a, int fd, const char* b) {
  VRAI("symlinkat", int (*)(const char*, int, const char*));
  if (Echoue("symlinkat", Nom(fd, b))) return -1;
  return vrai(a, fd, b);
}

// Opens: counted only when they may create or write.
#define OUVRE(nom, ...)                                                   \
  mode_t m = 0;                                                           \
  if (AvecMode(flags)) {                                                  \
    va_list ap;                                                           \
    va_start(ap, flags);                                                  \
    m = mode_t(va_arg(ap, int));                                          \
    va_end(ap);                                                           \
  }                                                                       \
  if (Ecrit(flags) ? Echoue(nom, __VA_ARGS__) : EchoueLecture(flags, __VA_ARGS__)) return -1;

int open(const char* p, int flags, ...) {
  VRAI("open", int (*)(const char*, int, ...));
  OUVRE("open", Nom(AT_FDCWD, p));
  return vrai(p, flags, m);
}
int open64(const char* p, int flags, ...) {
  VRAI("open64", int (*)(const char*, int, ...));
  OUVRE("open64", Nom(AT_FDCWD, p));
  return vrai(p, flags, m);
}
int openat(int fd, const char* p, int flags, ...) {
  VRAI("openat", int (*)(int, const char*, int, ...));
  OUVRE("openat", Nom(fd, p));
  return vrai(fd, p, flags, m);
}
int openat64(int fd, const char* p, int flags, ...) {
  VRAI("openat64", int (*)(int, const char*, int, ...));
  OUVRE("openat64", Nom(fd, p));
  return vrai(fd, p, flags, m);
}
int __open_2(const char* p, int flags) {
  VRAI("__open_2", int (*)(const char*, int));
  if (Ecrit(flags) ? Echoue("open", Nom(AT_FDCWD, p)) : EchoueLecture(flags, Nom(AT_FDCWD, p))) return -1;
  return vrai(p, flags);
}
int __open64_2(const char* p, int flags) {
  VRAI("__open64_2", int (*)(const char*, int));
  if (Ecrit(flags) ? Echoue("open", Nom(AT_FDCWD, p)) : EchoueLecture(flags, Nom(AT_FDCWD, p))) return -1;
  return vrai(p, flags);
}
int __openat_2(int fd, const char* p, int flags) {
  VRAI("__openat_2", int (*)(int, const char*, int));
  if (Ecrit(flags) ? Echoue("openat", Nom(fd, p)) : EchoueLecture(flags, Nom(fd, p))) return -1;
  return vrai(fd, p, flags);
}
int __openat64_2(int fd, const char* p, int flags) {
  VRAI("__openat64_2", int (*)(int, const char*, int));
  if (Ecrit(flags) ? Echoue("openat", Nom(fd, p)) : EchoueLecture(flags, Nom(fd, p))) return -1;
  return vrai(fd, p, flags);
}
int creat(const char* p, mode_t m) {
  VRAI("creat", int (*)(const char*, mode_t));
  if (Echoue("creat", Nom(AT_FDCWD, p))) return -1;
  return vrai(p, m);
}
int creat64(const char* p, mode_t m) {
  VRAI("creat64", int (*)(const char*, mode_t));
  if (Echoue("creat", Nom(AT_FDCWD, p))) return -1;
  return vrai(p, m);
}
FILE* fopen(const char* p, const char* mode) {
  VRAI("fopen", FILE* (*)(const char*, const char*));
  const std::string m(mode ? mode : "");
  if (m.find_first_of("wa+") != std::string::npos ? Echoue("fopen", Nom(AT_FDCWD, p))
                                                  : Echoue("lecture", Nom(AT_FDCWD, p)))
    return nullptr;
  return vrai(p, mode);
}
FILE* fopen64(const char* p, const char* mode) {
  VRAI("fopen64", FILE* (*)(const char*, const char*));
  const std::string m(mode ? mode : "");
  if (m.find_first_of("wa+") != std::string::npos ? Echoue("fopen", Nom(AT_FDCWD, p))
                                                  : Echoue("lecture", Nom(AT_FDCWD, p)))
    return nullptr;
  return vrai(p, mode);
}

// Listings of a folder: failed by the targeted form "lecture" only.
DIR* opendir(const char* p) {
  VRAI("opendir", DIR* (*)(const char*));
  if (Echoue("lecture", Nom(AT_FDCWD, p))) return nullptr;
  return vrai(p);
}

// Writes of data, but not to the standard streams (the test's own output).
ssize_t write(int fd, const void* b, size_t n) {
  VRAI("write", ssize_t (*)(int, const void*, size_t));
  if (fd > 2 && Echoue("write", Nom(fd, ""))) return -1;
  return vrai(fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) {
  VRAI("pwrite", ssize_t (*)(int, const void*, size_t, off_t));
  if (fd > 2 && Echoue("pwrite", Nom(fd, ""))) return -1;
  return vrai(fd, b, n, o);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off64_t o) {
  VRAI("pwrite64", ssize_t (*)(int, const void*, size_t, off64_t));
  if (fd > 2 && Echoue("pwrite", Nom(fd, ""))) return -1;
  return vrai(fd, b, n, o);
}
ssize_t writev(int fd, const struct iovec* v, int n) {
  VRAI("writev", ssize_t (*)(int, const struct iovec*, int));
  if (fd > 2 && Echoue("writev", Nom(fd, ""))) return -1;
  return vrai(fd, v, n);
}
int fsync(int fd) {
  VRAI("fsync", int (*)(int));
  // A folder's flush (the one that makes a rename durable) is told apart, so that it alone can
  // be failed.
  struct stat st {};
  const bool dossier = t_etat && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  if (Echoue(dossier ? "fsync_dossier" : "fsync", Nom(fd, ""))) return -1;
  return vrai(fd);
}
int fdatasync(int fd) {
  VRAI("fdatasync", int (*)(int));
  if (Echoue("fdatasync", Nom(fd, ""))) return -1;
  return vrai(fd);
}
int ftruncate(int fd, off_t l) {
  VRAI("ftruncate", int (*)(int, off_t));
  if (Echoue("ftruncate", Nom(fd, ""))) return -1;
  return vrai(fd, l);
}
int ftruncate64(int fd, off64_t l) {
  VRAI("ftruncate64", int (*)(int, off64_t));
  if (Echoue("ftruncate", Nom(fd, ""))) return -1;
  return vrai(fd, l);
}
int truncate(const char* p, off_t l) {
  VRAI("truncate", int (*)(const char*, off_t));
  if (Echoue("truncate", Nom(AT_FDCWD, p))) return -1;
  return vrai(p, l);
}
ssize_t copy_file_range(int a, off64_t* oa, int b, off64_t* ob, size_t n, unsigned flags) {
  VRAI("copy_file_range", ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned));
  if (Echoue("copy_file_range", Nom(b, ""))) return -1;
  return vrai(a, oa, b, ob, n, flags);
}
ssize_t sendfile(int b, int a, off_t* o, size_t n) {
  VRAI("sendfile", ssize_t (*)(int, int, off_t*, size_t));
  if (Echoue("sendfile", Nom(b, ""))) return -1;
  return vrai(b, a, o, n);
}
ssize_t sendfile64(int b, int a, off64_t* o, size_t n) {
  VRAI("sendfile64", ssize_t (*)(int, int, off64_t*, size_t));
  if (Echoue("sendfile", Nom(b, ""))) return -1;
  return vrai(b, a, o, n);
}

}  // extern "C"
