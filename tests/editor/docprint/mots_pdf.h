// The words of a PDF as pdftotext reads them, with their boxes: what the print tests check a
// printed text against.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace motspdf {

// What a command prints on its standard output (empty when it could not run).
inline QString Sortie(const QString& programme, const QStringList& arguments) {
  QProcess p;
  p.start(programme, arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of the PDF as pdftotext places it, in points from its page's top-left corner.
struct MotPdf {
  QString texte;
  double xMin, yMin, xMax, yMax;
  int page;
};

// The words of the PDF in reading order, a ligature the font drew ("ﬁ") read as its letters.
inline std::vector<MotPdf> MotsDuPdf(const QString& pdf) {
  const QString html =
      Sortie(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression re(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<MotPdf> mots;
  int page = 0;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    QString t = m.captured(5);
    t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&apos;"), QLatin1String("'"));
    mots.push_back({t.normalized(QString::NormalizationForm_KC), m.captured(1).toDouble(),
                    m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), page});
  }
  return mots;
}

// One word of n characters with no repeated stretch: Lettre then a number of four digits, again
// and again ("q0000q0001…"), cut to n.
inline QString MotSansRepetition(int n, QChar Lettre) {
  QString m;
  for (int k = 0; m.size() < n; ++k) m += Lettre + QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
  return m.left(n);
}

}  // namespace motspdf
