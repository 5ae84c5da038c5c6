// A path cut in its middle to a width, its end kept.
#include "ui/elision.h"

#include <QFontMetrics>
#include <QList>

namespace ui {

namespace {

bool separateur(QChar c) { return c == u'/' || c == u'\\'; }

// The longest beginning of Head, "…" and Tail whole, within Room pixels; "" when Tail and "…"
// alone need more.
QString coupe(const QString& Head, const QString& Tail, const QFontMetrics& fm, int Room) {
  for (qsizetype n = Head.size(); n >= 0; --n) {
    if (n > 0 && n < Head.size() && Head[n].isLowSurrogate()) continue;  // a character whole
    const QString t = Head.left(n) + QStringLiteral("…") + Tail;
    if (fm.horizontalAdvance(t) <= Room) return t;
  }
  return {};
}

}  // namespace

QString elidePath(const QString& Path, const QFontMetrics& Metrics, int Width) {
  if (Metrics.horizontalAdvance(Path) <= Width) return Path;
  // The separators after the first name: the path's own beginning ("/home", "C:") is what the
  // cut part keeps first.
  int debut = 0;
  while (debut < Path.size() && separateur(Path[debut])) ++debut;
  QList<int> separateurs;
  for (int i = debut; i < Path.size(); ++i)
    if (separateur(Path[i])) separateurs << i;
  // The longest end of whole names that leaves room for the first name, else the last name.
  const int premier = separateurs.isEmpty() ? Path.size() : separateurs.first();
  const QString tete = Path.left(premier);
  for (int k = 0; k < separateurs.size(); ++k) {
    const QString queue = Path.mid(separateurs[k]);
    const bool dernier = k == separateurs.size() - 1;
    const int place = Metrics.horizontalAdvance(tete + QStringLiteral("…") + queue);
    if (place > Width && !dernier) continue;
    const QString t = coupe(Path.left(separateurs[k]), queue, Metrics, Width);
    if (!t.isEmpty()) return t;
  }
  return Metrics.elidedText(Path, Qt::ElideLeft, Width);
}

}  // namespace ui
