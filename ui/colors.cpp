// Colour values of the windows to and from Qt colours; system colours through the palette.
#include "ui/colors.h"

#include <QApplication>
#include <QGuiApplication>

namespace ui {

namespace {

QColor systemColor(int index) {
  const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  using R = QPalette::ColorRole;
  switch (index) {
    case 0: return pal.color(R::Midlight);              // scroll bars
    case 1: return pal.color(R::Dark);                  // desktop
    case 2: return pal.color(R::Highlight);             // active title bar
    case 3: return pal.color(R::Mid);                   // inactive title bar
    case 4: return pal.color(R::Window);                // menu bar
    case 5: return pal.color(R::Base);                  // window background
    case 6: return pal.color(R::Shadow);                // window frame
    case 7: return pal.color(R::WindowText);            // menu text
    case 8: return pal.color(R::Text);                  // window text
    case 9: return pal.color(R::HighlightedText);       // title bar text
    case 10:
    case 11: return pal.color(R::Button);               // borders
    case 12: return pal.color(R::Dark);                 // application workspace
    case 13: return pal.color(R::Highlight);
    case 14: return pal.color(R::HighlightedText);
    case 15: return pal.color(R::Button);               // button face
    case 16: return pal.color(R::Dark);                 // button shadow
    case 17: return pal.color(QPalette::Disabled, R::Text);  // grey text
    case 18: return pal.color(R::ButtonText);
    case 19: return pal.color(QPalette::Inactive, R::WindowText);
    case 20: return pal.color(R::Light);                // 3D highlight
    case 21: return pal.color(R::Shadow);               // 3D dark shadow
    case 22: return pal.color(R::Midlight);             // 3D light
    case 23: return pal.color(R::ToolTipText);
    case 24: return pal.color(R::ToolTipBase);
    default: return pal.color(R::Window);
  }
}

}  // namespace

QColor toQColor(int value) {
  const unsigned v = static_cast<unsigned>(value);
  if (isSystemColor(value)) return systemColor(static_cast<int>(v & 0xFFu));
  return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                static_cast<int>((v >> 16) & 0xFFu));
}

int fromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

int resolveColor(int value) { return isSystemColor(value) ? fromQColor(toQColor(value)) : value & 0xFFFFFF; }

void setTextColor(QPalette& Palette, QPalette::ColorRole Role, const QColor& Colour) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) Palette.setColor(group, Role, Colour);
}

}  // namespace ui
