// JPEG pictures: any file is placed on a page or refused with a message; the document then
// ends as a whole file.
#include <QFile>

#include <cmath>
#include <cstdio>

#include "fuzz/harness.h"
#include "pdf/kwfPDF.h"

BRIX_FUZZ_TARGET(jpeg) {
  static const bool quiet = (kwfPDF::setMessageHandler([](const QString&, const QString&, bool) {}), true);
  (void)quiet;
  const QString picture = brixfuzz::folder() + QStringLiteral("/image.jpg");
  {
    QFile f(picture);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  static kwfPDF pdf;
  try {
    pdf.PDFFileName(brixfuzz::folder() + QStringLiteral("/sortie.pdf"));
    pdf.PDFBeginDoc();
    double w = 0, h = 0;
    pdf.PDFImage(picture, 1, 1, w, h);
    BRIX_FUZZ_CHECK(std::isfinite(w) && std::isfinite(h));
    pdf.PDFEndDoc();
  } catch (const PDFError&) {
    try {
      pdf.PDFEndDoc();
    } catch (const PDFError&) {
    }
  }
  return 0;
}
