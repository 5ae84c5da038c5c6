// The line-breaking rule shared by the editor, its measuring labels and the print.
#include "ui/retour_ligne.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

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

// The width of each character of a text, read once a character from the font's metrics.
class Largeurs {
 public:
  explicit Largeurs(const QFontMetricsF& Metrics) : metrics_(Metrics) { ascii_.fill(-1); }
  double operator()(QChar c) {
    if (c.unicode() < 128) {
      double& w = ascii_[c.unicode()];
      if (w < 0) w = metrics_.horizontalAdvance(c);
      return w;
    }
    auto it = autres_.constFind(c.unicode());
    if (it == autres_.cend()) it = autres_.insert(c.unicode(), metrics_.horizontalAdvance(c));
    return *it;
  }

 private:
  const QFontMetricsF& metrics_;
  std::array<double, 128> ascii_;
  QHash<char16_t, double> autres_;
};

// LineCount for a long text: a greedy fill of each line, word after word (characters one by one
// for a word wider than the line, or throughout when the text is broken anywhere), the blanks
// after a word hanging past the line's end as the toolkit lets them.
int LignesComptees(const QString& Text, const QFont& Font, double Width) {
  // The toolkit's tab stops: every 80 pixels unless the option names a distance.
  const double kTab = QTextOption().tabStopDistance() > 0 ? QTextOption().tabStopDistance() : 80;
  const QFontMetricsF metrics(Font);
  Largeurs largeur(metrics);
  const bool partout = WrapModeOf(Text) == QTextOption::WrapAnywhere;
  int lignes = 1;
  double x = 0;     // the width taken on the current line, blanks included
  double mots = 0;  // the same without the blanks that end it
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = Text[i];
    if (c == u'\n') {
      ++lignes;
      x = mots = 0;
      ++i;
      continue;
    }
    if (c == u'\r') {
      ++i;
      continue;
    }
    if (c.isSpace()) {
      // A blank that does not fit starts the next line (the word after it would); a tab goes
      // to the next stop of the toolkit's default distance.
      const double w = c == u'\t' ? (std::floor(x / kTab) + 1) * kTab - x : largeur(c);
      if (x + w > Width) {
        ++lignes;
        x = mots = 0;
      } else {
        x += w;
      }
      ++i;
      continue;
    }
    qsizetype fin = i;
    double w = 0;
    while (fin < n && !Text[fin].isSpace()) w += largeur(Text[fin++]);
    if (!partout && x > 0 && x + w > Width) {
      ++lignes;
      x = mots = 0;
    }
    if (x + w <= Width) {
      x += w;
      mots = x;
    } else {
      // Broken anywhere: each character on the current line while it fits.
      for (; i < fin; ++i) {
        const double wc = largeur(Text[i]);
        if (mots > 0 && x + wc > Width) {
          ++lignes;
          x = mots = 0;
        }
        x += wc;
        mots = x;
      }
    }
    i = fin;
  }
  return lignes;
}

}  // namespace

int LineCount(const QString& Text, const QFont& Font, double Width) {
  if (Text.size() > kLongText) return LignesComptees(Text, Font, std::max(1.0, Width));
  return std::max<int>(1, static_cast<int>(BrokenLines(Text, Font, Width).size()));
}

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

QStringList BrokenLines(const QString& Text, const QFont& Font, double Width,
                        const QPaintDevice* Device) {
  QTextOption option;
  option.setWrapMode(WrapModeOf(Text));
  QStringList lignes;
  for (const QString& p : Text.split(QLatin1Char('\n'))) {
    if (Width <= 0 || p.isEmpty()) {
      lignes << p;
      continue;
    }
    QTextLayout layout(p, Font, Device);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(Width);
      lignes << p.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
  }
  return lignes;
}

QString BreakLongWords(const QString& Text, const QFont& Font, double Width,
                       const QPaintDevice* Device) {
  if (Width <= 0 || Text.isEmpty()) return Text;
  const QFontMetricsF metrics(Font, Device);
  if (!MotTropLarge(Text, metrics, Width)) return Text;
  return BrokenLines(Text, Font, Width, Device).join(QLatin1Char('\n'));
}

}  // namespace ui
