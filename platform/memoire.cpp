// Memory given back to the system when the program is idle (see memoire.h).
#include "platform/memoire.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <cstdint>
#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

void Rend() {
#if defined(__GLIBC__)
  // Every free page of malloc's heaps, not only the top of the main heap.
  ::malloc_trim(0);
#endif
}

}  // namespace

void RendMemoireAuRepos() {
  static bool prevu = false;
  if (prevu) return;
  QAbstractEventDispatcher* repartiteur =
      QCoreApplication::instance() ? QCoreApplication::instance()->thread()->eventDispatcher()
                                   : nullptr;
  if (!repartiteur) return Rend();
  prevu = true;
  // Idle: the events of the closing, the repaints and the destruction of what was unloaded are
  // done, and the user waits for nothing; giving back takes a few milliseconds.
  QObject::connect(
      repartiteur, &QAbstractEventDispatcher::aboutToBlock, repartiteur,
      [] {
        prevu = false;
        Rend();
      },
      Qt::SingleShotConnection);
}

void PagesLarges(void* debut, std::size_t taille) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // The large page's size, as the system gives it (2 MB on x86-64), read once.
  static const std::uintptr_t grande = [] {
    std::uintptr_t n = 0;
    std::ifstream("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size") >> n;
    return n;
  }();
  if (grande == 0 || (grande & (grande - 1)) != 0) return;
  const auto d = reinterpret_cast<std::uintptr_t>(debut);
  const std::uintptr_t a = (d + grande - 1) & ~(grande - 1);
  const std::uintptr_t e = (d + taille) & ~(grande - 1);
  if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
  (void)debut;
  (void)taille;
#endif
}

}  // namespace platform
