// kwfPDF: the fonts of the metrics folder, text widths and the underline rectangle. Every AFM
// file of the folder becomes a declared font of the file; widths come from the file named after
// the font. A file's widths are read once and kept until the folder changes.
#include <QFileInfo>

#include <cmath>

#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

void kwfPDF::PDFLoadAfm(const QString& sPathAFM) {
  const QString folder = platform::paths::resolve(sPathAFM);
  if (!QFileInfo(folder).isDir())
    throw PDFError(QStringLiteral("Le dossier des polices « %1 » n'existe pas.").arg(sPathAFM));
  QStringList fonts;
  for (const QString& name :
       platform::paths::list(folder, QStringLiteral("*"), platform::paths::Kind::Files)) {
    if (platform::paths::join(folder, name).toLower().contains(QLatin1String(".afm")))
      fonts.append(name.left(name.size() - 4));
  }
  if (fonts.isEmpty()) return;
  TabAfmFonts = fonts;
  PathConfig = sPathAFM;
  WidthCache.clear();
}

void kwfPDF::PDFPathConfiguration(const QString& folder) {
  PathConfig = folder;
  WidthCache.clear();
}

const afm::Widths& kwfPDF::widthsOf(const QString& fontName) {
  const auto it = WidthCache.constFind(fontName);
  if (it != WidthCache.constEnd()) return **it;
  const QString path =
      platform::paths::resolve(platform::paths::join(PathConfig, fontName + QStringLiteral(".afm")));
  auto widths = std::make_shared<afm::Widths>(afm::read(path));
  WidthCache.insert(fontName, widths);
  return *widths;
}

double kwfPDF::bytesWidth(const QByteArray& bytes, const QString& fontName, int size) {
  const afm::Widths& widths = widthsOf(fontName);
  long long sum = 0;
  for (const char ch : bytes) {
    const auto code = static_cast<unsigned char>(ch);
    if (code == 0)
      throw PDFError(QStringLiteral("Un texte contient le caractère de code 0 : il ne peut pas "
                                    "être mesuré."));
    sum += widths.width[code];
  }
  return double(sum * size) / 1000;
}

double kwfPDF::PDFGetStringWidth(const QString& text, QString& fontName, int in_FSize) {
  if (fontName.isEmpty()) fontName = FontName;
  return bytesWidth(platform::cp1252::encode(text), fontName, in_FSize);
}

// The filled rectangle under a text: below the baseline of a free text (x and y in points from
// the top left corner, the left margin added), or of a cell line (x, y already page points).
QByteArray kwfPDF::PDFUnderline(bool bCell, const QByteArray& text, double x, double y) {
  const int size = effectiveSize();
  const double up = std::nearbyint(currentWidth("up"));
  const int spaces = int(text.count(' '));
  double w = spaces * currentWidth(" ") + currentWidth(text) + spaces * WordSpacing;
  if (WordSpacing != 0) w -= (spaces + 1) * CellMargin;
  const double thickness = -2.0 / 1000 * w;
  double rx, ry, rw;
  if (!bCell) {
    rx = std::nearbyint(LeftMargin * ScaleFactor + x);
    ry = pageHeight() - (y - up / 1000 * size) - 2;
    rw = w;
  } else {
    rx = x;
    ry = y - 3;
    rw = w - CellMargin;
  }
  QByteArray out;
  for (const double v : {rx, ry, rw, thickness}) {
    pdfnum::append(out, v, 2);
    out.append(' ');
  }
  out.append("re f");
  return out;
}
