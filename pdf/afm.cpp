// AFM width reader of the PDF writer (see afm.h).
#include "pdf/afm.h"

#include <cmath>

#include "pdf/kwfPDF.h"
#include "platform/readfile.h"

namespace afm {
namespace {

constexpr double kMaxWidth = 100000;

// The second blank-separated word of a trimmed piece ("C 32" -> "32").
QByteArray secondWord(const QByteArray& piece) {
  const QList<QByteArray> words = piece.trimmed().split(' ');
  int seen = 0;
  for (const QByteArray& w : words) {
    if (w.isEmpty()) continue;
    if (++seen == 2) return w;
  }
  return {};
}

[[noreturn]] void malformed(const QString& path, const QByteArray& line) {
  throw PDFError(QStringLiteral("Ligne de métriques illisible dans « %1 » : %2")
                     .arg(path, QString::fromLatin1(line.trimmed())));
}

}  // namespace

Widths read(const QString& path) {
  // Only a regular file is read: a FIFO under the name would block the writer.
  QByteArray content;
  QString why;
  if (!platform::readRegularFile(path, content, &why))
    throw PDFError(
        QStringLiteral("Impossible de lire le fichier de métriques « %1 » : %2").arg(path, why));

  Widths out;
  std::array<int, 256> raw{};
  int lower = -1, upper = -1;
  bool inSection = false;
  qsizetype pos = 0;
  const qsizetype size = content.size();
  while (pos < size) {
    qsizetype end = content.indexOf('\n', pos);
    if (end < 0) end = size;
    QByteArray line = content.mid(pos, end - pos);
    pos = end + 1;
    if (line.endsWith('\r')) line.chop(1);

    if (line.contains("EndCharMetrics") || line.contains("-1 ;")) break;
    if (!inSection) {
      // The line after "StartCharMetrics" is the first of the section.
      if (line.contains("StartCharMetrics")) inSection = true;
      continue;
    }
    if (line.trimmed().isEmpty()) continue;
    const QList<QByteArray> pieces = line.split(';');
    if (pieces.size() < 2) malformed(path, line);
    bool okCode = false, okWidth = false;
    const int code = secondWord(pieces[0]).toInt(&okCode);
    const double width = secondWord(pieces[1]).toDouble(&okWidth);
    if (!okCode || !okWidth) malformed(path, line);
    if (code < 1 || code > 255)
      throw PDFError(QStringLiteral("Code de caractère %1 hors des limites (1 à 255) dans « %2 »")
                         .arg(code)
                         .arg(path));
    // A width is a few thousandths of the font size: anything beyond kMaxWidth (or not a
    // number) is a damaged file, refused before it is made whole.
    if (!(std::fabs(width) <= kMaxWidth))
      throw PDFError(QStringLiteral("Largeur de caractère hors des limites (%1) dans « %2 »")
                         .arg(QString::fromLatin1(secondWord(pieces[1])), path));
    raw[size_t(code)] = int(width);  // whole part
    if (lower < 0) lower = code;
    upper = code;
  }
  if (lower > 0)
    for (int c = lower; c <= upper; ++c) out.width[size_t(c)] = raw[size_t(c)];
  return out;
}

}  // namespace afm
