// Start-up preparation of the main heap (see memoire.h).
#include "platform/memoire.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform::memoire {

namespace {
constexpr std::size_t kMo = std::size_t{1} << 20;
// Room reserved at the top of the heap: address space only; a page becomes memory when touched.
constexpr std::size_t kReserve = 256 * kMo;
constexpr std::size_t kGrandePage = 2 * kMo;
}  // namespace

void PrepareTas() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // Large blocks (a whole file read at once, the array of a table's rows) come from the heap too,
  // rather than from a separate mapping faulted in page by page (32 MB is the largest threshold
  // the allocator takes), and room freed at the top of the heap stays there.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(32 * kMo));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
  // One growth of the heap by the whole reserve, then the default growth again.
  mallopt(M_TOP_PAD, static_cast<int>(kReserve));
  void* p = std::malloc(kMo);
  mallopt(M_TOP_PAD, 128 * 1024);
  if (!p) return;
  const auto debut = (reinterpret_cast<std::uintptr_t>(p) + kGrandePage - 1) & ~(kGrandePage - 1);
  const auto fin = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kGrandePage - 1);
  if (fin > debut) madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
  std::free(p);
#endif
}

}  // namespace platform::memoire
