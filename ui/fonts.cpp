// The font-name substitution table and the conversion of window fonts to Qt fonts.
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace ui {

namespace {

// Font names of the original platform and the families that stand for them here, best first:
// metric-compatible families where they exist (Liberation, Croscore, Carlito, Caladea), then the
// URW base 35 fonts, then DejaVu, which every Debian system has.
struct Substitute {
  const char* name;
  QStringList families;
};

const QStringList kSans = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
const QStringList kSerif = {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"};
const QStringList kMono = {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"};

const QList<Substitute>& table() {
  static const QList<Substitute> t = {
      {"MS Sans Serif", kSans},
      {"Microsoft Sans Serif", kSans},
      {"MS Shell Dlg", kSans},
      {"MS Shell Dlg 2", kSans},
      {"System", kSans},
      {"Arial", kSans},
      {"Helvetica", kSans},
      {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed",
                        "DejaVu Sans"}},
      {"Arial Black", {"Nimbus Sans", "DejaVu Sans"}},
      {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
      {"Segoe UI", {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Trebuchet MS", {"DejaVu Sans"}},
      {"Calibri", {"Carlito", "DejaVu Sans"}},
      {"Comic Sans MS", {"Comic Neue", "URW Gothic", "DejaVu Sans"}},
      {"Century Gothic", {"URW Gothic", "DejaVu Sans"}},
      {"Times New Roman", kSerif},
      {"Times", kSerif},
      {"MS Serif", kSerif},
      {"Cambria", {"Caladea", "DejaVu Serif"}},
      {"Georgia", {"Gelasio", "DejaVu Serif"}},
      {"Century Schoolbook", {"C059", "DejaVu Serif"}},
      {"Book Antiqua", {"P052", "DejaVu Serif"}},
      {"Palatino Linotype", {"P052", "DejaVu Serif"}},
      {"Bookman Old Style", {"URW Bookman", "DejaVu Serif"}},
      {"Monotype Corsiva", {"Z003", "DejaVu Serif"}},
      {"Courier New", kMono},
      {"Courier", kMono},
      {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS"}},
      {"Consolas", {"DejaVu Sans Mono", "Liberation Mono"}},
      {"Symbol", {"Standard Symbols PS", "DejaVu Sans"}},
  };
  return t;
}

// Installed families, lower-cased name -> family as installed.
const QHash<QString, QString>& installed() {
  static QHash<QString, QString> families;
  static bool filled = false;
  if (!filled && QGuiApplication::instance()) {
    for (QString f : QFontDatabase::families()) {
      // A family offered by several foundries is listed as "Nimbus Sans [urw]".
      if (const auto b = f.indexOf(QLatin1String(" [")); b > 0 && f.endsWith(QLatin1Char(']'))) f.truncate(b);
      families.insert(f.toLower(), f);
    }
    filled = true;
  }
  return families;
}

QString installedName(const QString& family) { return installed().value(family.toLower()); }

}  // namespace

QStringList substituteFamilies(const QString& name) {
  // Every control asks for the families of its font: the answer is kept per name once the
  // installed families are known.
  static QHash<QString, QStringList> cache;
  const bool known = !installed().isEmpty();
  if (known) {
    if (const auto it = cache.constFind(name); it != cache.cend()) return it.value();
  }
  QStringList out;
  const QString trimmed = name.trimmed();
  const QString own = installedName(trimmed);
  if (!own.isEmpty()) out << own;
  const QStringList* candidates = nullptr;
  for (const Substitute& s : table()) {
    if (trimmed.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
      candidates = &s.families;
      break;
    }
  }
  if (!candidates) {
    // Unknown and not installed: let the system's own font matching try the name first.
    if (own.isEmpty() && !trimmed.isEmpty()) out << trimmed;
    candidates = &kSans;
  }
  for (const QString& f : *candidates) {
    const QString inst = installedName(f);
    if (!inst.isEmpty() && !out.contains(inst)) out << inst;
  }
  if (out.isEmpty()) out << QStringLiteral("DejaVu Sans");
  if (known) cache.insert(name, out);
  return out;
}

QString substituteFamily(const QString& name) {
  const QStringList all = substituteFamilies(name);
  for (const QString& f : all)
    if (!installedName(f).isEmpty()) return f;
  return all.first();
}

QFont toQFont(const Font& f) {
  QFont q;
  q.setFamilies(substituteFamilies(f.name));
  q.setPointSizeF(f.size > 0 ? f.size : 8.25);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  return q;
}

Font fromQFont(const QFont& q) {
  Font f;
  f.name = q.family();
  f.size = q.pointSizeF() > 0 ? q.pointSizeF() : 8.25;
  f.bold = q.bold();
  f.italic = q.italic();
  f.underline = q.underline();
  f.strikethrough = q.strikeOut();
  return f;
}

QStringList screenFonts() {
  QSet<QString> names;
  for (const QString& f : installed()) names.insert(f);  // one entry a family, foundries merged
  for (const Substitute& s : table())
    for (const QString& f : s.families)
      if (!installedName(f).isEmpty()) {
        names.insert(QLatin1String(s.name));
        break;
      }
  QStringList out(names.begin(), names.end());
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return out;
}

}  // namespace ui
