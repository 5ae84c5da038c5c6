// retrait_temporaire PATH...: the removal of the tests and benchmarks (bench/common/
// retrait_temporaire.h) for their shell scripts. Each path is removed with everything in it when
// it lies below the temporary folder and holds neither the home nor the current folder; anything
// else is refused. What is not removed is said on standard error. Exit status 0 when every path
// is gone, 1 otherwise.
#include <QByteArray>

#include <cstdio>

#include "common/retrait_temporaire.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH...\n", argv[0]);
    return 2;
  }
  int code = 0;
  for (int i = 1; i < argc; ++i) {
    if (!nettoyage::SupprimeTemporaireOctets(QByteArray(argv[i]))) code = 1;
  }
  return code;
}
