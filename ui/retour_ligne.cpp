// The line-breaking rule shared by the editor, its measuring labels and the print.
#include "ui/retour_ligne.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

namespace ui {

namespace {

constexpr qsizetype kMotLong = 1000;

// True when a run of non-blanks of Text is wider than Width on the metrics.
bool MotTropLarge(const QString& Text, const QFontMetricsF& Metrics, double Width) {
  qsizetype debut = -1;
  for (qsizetype i = 0; i <= Text.size(); ++i) {
    if (i < Text.size() && !Text[i].isSpace()) {
      if (debut < 0) debut = i;
      continue;
    }
    if (debut >= 0 && Metrics.horizontalAdvance(Text.mid(debut, i - debut)) > Width) return true;
    debut = -1;
  }
  return false;
}

}  // namespace

bool HasLongWord(const QString& Text) {
  qsizetype mot = 0;
  for (const QChar c : Text) {
    mot = c.isSpace() ? 0 : mot + 1;
    if (mot > kMotLong) return true;
  }
  return false;
}

QTextOption::WrapMode WrapModeOf(const QString& Text) {
  return HasLongWord(Text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QString BreakLongWords(const QString& Text, const QFont& Font, double Width,
                       const QPaintDevice* Device) {
  if (Width <= 0 || Text.isEmpty()) return Text;
  const QFontMetricsF metrics(Font, Device);
  if (!MotTropLarge(Text, metrics, Width)) return Text;
  QTextOption option;
  option.setWrapMode(WrapModeOf(Text));
  QStringList paragraphes;
  for (const QString& p : Text.split(QLatin1Char('\n'))) {
    QTextLayout layout(p, Font, Device);
    layout.setTextOption(option);
    QStringList lignes;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(Width);
      lignes << p.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    paragraphes << lignes.join(QLatin1Char('\n'));
  }
  return paragraphes.join(QLatin1Char('\n'));
}

}  // namespace ui
