// The half of a test that runs in a child process of its own binary (on an X display of the
// test's own, or under another CUPS server): the parent test starts the binary again with
// --gtest_filter naming the child and a variable of its own in the child's environment.
//
//   TEST_ENFANT(Suite, Nom, Fixture, "BRIX_VARIABLE") { ...body, as in TEST_F... }
//
// The child is registered only in a process whose environment holds the variable (non-empty):
// a normal run neither lists, runs nor skips it, and ctest never sees it. A parent whose filter
// names a child that is not registered would see zero tests pass; it checks therefore that
// exactly one test passed (UnSeulTestPasse). Suite may be the fixture's own name (the tests of
// TEST_F(Fixture, ...) and the child then share their suite) or any other; Fixture is
// ::testing::Test for a suite of TEST(Suite, ...).
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>

namespace testenv {

// Registers the test made by Fabrique in Suite under Nom when Variable is set in this process's
// environment (read once, before main). The factory gives the fixture's type, so that the child
// shares the suite of the fixture's other tests.
template <class Fixture, class Test>
bool InscritEnfant(const char* Variable, const char* Suite, const char* Nom, const char* Fichier, int Ligne) {
  const char* v = std::getenv(Variable);
  if (v == nullptr || *v == '\0') return false;
  ::testing::RegisterTest(Suite, Nom, nullptr, nullptr, Fichier, Ligne, []() -> Fixture* { return new Test; });
  return true;
}

// True when the output of a child run says that one test ran and passed (none skipped, none
// filtered away).
inline bool UnSeulTestPasse(const QString& Sortie) {
  return Sortie.contains(QLatin1String("[  PASSED  ] 1 test.")) && !Sortie.contains(QLatin1String("SKIPPED"));
}

}  // namespace testenv

#define TEST_ENFANT(Suite, Nom, Fixture, Variable)                                                 \
  class Suite##_##Nom##_Enfant : public Fixture {                                                  \
   public:                                                                                         \
    void TestBody() override;                                                                      \
  };                                                                                               \
  [[maybe_unused]] const bool Suite##_##Nom##_inscrit =                                            \
      ::testenv::InscritEnfant<Fixture, Suite##_##Nom##_Enfant>(Variable, #Suite, #Nom, __FILE__, __LINE__); \
  void Suite##_##Nom##_Enfant::TestBody()
