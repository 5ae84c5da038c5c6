// Font metrics: any file gives widths or a PDFError, never a crash or a width out of range.
#include <QFile>

#include <cstdio>

#include "fuzz/harness.h"
#include "pdf/afm.h"
#include "pdf/kwfPDF.h"

BRIX_FUZZ_TARGET(afm) {
  const QString path = brixfuzz::folder() + QStringLiteral("/Font.afm");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  try {
    const afm::Widths w = afm::read(path);
    for (const int v : w.width) BRIX_FUZZ_CHECK(v >= -100000 && v <= 100000);
  } catch (const PDFError&) {
  }
  return 0;
}
