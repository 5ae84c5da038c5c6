// Memory given back to the system when the program is idle (see memoire.h).
#include "platform/memoire.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#if defined(__GLIBC__)
#include <malloc.h>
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

}  // namespace platform
