// The spelling word list: any file loads, or is refused with DicoIllisible when it is empty; a
// loaded list holds one entry a line and knows each of them.
#include "core/Module1.h"
#include "core/messages.h"
#include "fuzz/harness.h"
#include "platform/atomicfile.h"
#include "spelling/modOrthographe_dico.h"

BRIX_FUZZ_TARGET(dico) {
  brixfuzz::application();
  static const bool quiet = (core::MsgBox = [](const QString&, int, const QString&) { return 1; }, true);
  (void)quiet;
  Module1::TablesPath = brixfuzz::folder();
  const QByteArray file = brixfuzz::bytes(data, size);
  if (!platform::writeFileAtomic(brixfuzz::folder() + QStringLiteral("/dico.txt"), file)) return 0;
  modOrthographe::dico = {};
  try {
    modOrthographe::ChargeDico();
  } catch (const modOrthographe::DicoIllisible&) {
    BRIX_FUZZ_CHECK(file.isEmpty());
    return 0;
  }
  BRIX_FUZZ_CHECK(!file.isEmpty() && modOrthographe::dico.bListeLue);
  // A line a line end ends, and the last one when no line end ends it.
  const size_t lignes = size_t(file.count('\n')) + (file.endsWith('\n') ? 0 : 1);
  BRIX_FUZZ_CHECK(modOrthographe::dico.MotsDico.size() == lignes);
  for (const QStringView mot : modOrthographe::dico.MotsDico)
    BRIX_FUZZ_CHECK(modOrthographe::MotConnu(mot.toString()));
  modOrthographe::dico = {};
  return 0;
}
