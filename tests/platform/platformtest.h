// Helpers of the platform tests: a scoped regional profile and a scoped file size limit.
#pragma once
#include <QString>

#include <csignal>
#include <ostream>
#include <sys/resource.h>

#include "platform/regional.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace platformtest {

// Sets a regional profile for one test and puts the French profile back afterwards.
class ProfileScope {
 public:
  explicit ProfileScope(const platform::regional::Profile& p) { platform::regional::setProfile(p); }
  ~ProfileScope() { platform::regional::setProfile(platform::regional::french()); }
};

// Lets the process write files of at most `bytes` bytes while it lives: longer writes fail, even
// for root, whom folder permissions do not stop.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace platformtest
