// Helpers of the platform tests: a scoped regional profile and a scoped file size limit.
#pragma once
#include <QString>

#include <csignal>
#include <ostream>

#include "platform/regional.h"
#include "tests/common/limite_fichier.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace platformtest {

// Sets a regional profile for one test and puts the French profile back afterwards.
class ProfileScope {
 public:
  explicit ProfileScope(const platform::regional::Profile& p) { platform::regional::setProfile(p); }
  ~ProfileScope() { platform::regional::setProfile(platform::regional::french()); }
};

using testenv::FileSizeLimit;

}  // namespace platformtest
