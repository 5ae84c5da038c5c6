// Fuzzing harnesses: each fuzz_*.cpp gives one target, written once and used two ways. Built with
// clang's libFuzzer (fuzz/run.sh), the target is the fuzzer's entry point; built into the tests,
// it registers itself under its name so that the corpus replay runs every found input again.
// A harness checks what must hold for every input and stops the process (abort) when it fails.
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace brixfuzz {

using Target = int (*)(const uint8_t* data, size_t size);

inline std::map<std::string, Target>& targets() {
  static std::map<std::string, Target> t;
  return t;
}
inline bool enregistre(const char* name, Target t) {
  targets()[name] = t;
  return true;
}

// The application object some targets need (event loop, child processes), made once.
inline void application() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "brix-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// A private folder for the files a target writes, kept for the process.
inline QString folder() {
  static QTemporaryDir dir;
  return dir.path();
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the process on a broken property: a finding for the fuzzer, a crash for the replay.
#define BRIX_FUZZ_CHECK(cond)                                                            \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);        \
      abort();                                                                           \
    }                                                                                    \
  } while (0)

}  // namespace brixfuzz

#ifdef BRIX_FUZZ_LIBFUZZER
#define BRIX_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define BRIX_FUZZ_TARGET(name)                                                              \
  static int fuzz_##name(const uint8_t* data, size_t size);                                 \
  [[maybe_unused]] static const bool registered_##name = brixfuzz::enregistre(#name, fuzz_##name); \
  static int fuzz_##name(const uint8_t* data, size_t size)
#endif
