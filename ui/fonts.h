// Fonts as the windows describe them (name, size in points, bold, italic, underline, strike-out)
// and the one table that maps the font names of the original platform to fonts installed here.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

struct Font {
  QString name = QStringLiteral("MS Sans Serif");
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const Font&) const = default;
};

// Installed families to try, best first, for a font name of the original platform ("Arial",
// "MS Sans Serif", "Courier New" …). A name installed as such comes first; an unknown name gives
// itself followed by the default sans-serif families.
QStringList substituteFamilies(const QString& name);
// The installed family that stands for name (the first installed of substituteFamilies).
QString substituteFamily(const QString& name);
// The Qt font that shows f on screen.
QFont toQFont(const Font& f);
// The font described by a Qt font (its family as name).
Font fromQFont(const QFont& f);
// Names of the fonts the screen offers, sorted: the installed families followed by the names of
// the substitution table that resolve to an installed family.
QStringList screenFonts();

}  // namespace ui
