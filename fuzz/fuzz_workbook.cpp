// Workbooks: any file is read through the reading child process, or refused as unreadable;
// never a crash, a hang or a failure reported as success. The child's answer is decoded as
// untrusted bytes as well: the same input, taken as an answer, decodes or is refused.
#include <QFile>

#include <cstdio>

#include "core/modXL.h"
#include "fuzz/harness.h"

BRIX_FUZZ_TARGET(workbook) {
  brixfuzz::application();
  const QByteArray in = brixfuzz::bytes(data, size);
  QString raison;
  modXL::Feuille decodee;
  if (modXL::DecodeReponse(in, raison, decodee)) {
    for (auto it = decodee.cellules().cbegin(); it != decodee.cellules().cend(); ++it)
      BRIX_FUZZ_CHECK(it.value().isValid());
  }

  const QString path = brixfuzz::folder() + QStringLiteral("/Language.xls");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(in) != in.size()) return 0;
  }
  // BRIX_FUZZ_DIRECT: the reader in this process, to find the workbooks that crash or hang it
  // (the fixtures of the tests); never how the program reads.
  if (qEnvironmentVariableIsSet("BRIX_FUZZ_DIRECT")) {
    modXL::Feuille feuille;
    (void)modXL::LitClasseur(path, feuille);
    return 0;
  }
  // The whole reading, as the program does it: in a child process, under its time limit. The
  // workbooks found unreadable before are forgotten, so that each input is read.
  modXL::DelaiConversionMs = 10000;
  modXL::FichierIllisibles = brixfuzz::folder() + QStringLiteral("/illisibles.txt");
  QFile::remove(modXL::FichierIllisibles);
  const int rc = modXL::OuvreXL(path, true);
  BRIX_FUZZ_CHECK(rc == 0 || rc == 10);
  BRIX_FUZZ_CHECK((rc == 0) == (modXL::XlFeuille != nullptr));
  BRIX_FUZZ_CHECK((rc == 10) == !modXL::DerniereErreur().isEmpty());
  modXL::FermeXL(true);
  return 0;
}
