// The system's own openat2, for the tests' stand-ins of the kernel's walk of the data folder (the
// call set with platform::chemin_donnees::setOpenat2) that do something of their own before a
// walk and leave the walk itself to the system.
#pragma once

#include <cerrno>
#include <cstddef>

#include <sys/syscall.h>
#include <unistd.h>

namespace testenv {

// The system call's answer, errno as it sets it; -1 with ENOSYS where this system's headers do
// not know the call.
inline long Openat2DuSysteme(int dirfd, const char* path, void* how, std::size_t size) {
#if defined(SYS_openat2)
  return ::syscall(SYS_openat2, dirfd, path, how, size);
#else
  (void)dirfd, (void)path, (void)how, (void)size;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace testenv
