// Colours as the windows store them: 32-bit values with red in the lowest byte, green in the next
// and blue in the third (RGB(r, g, b) = r + 256 g + 65536 b). A value with the high bit set names a
// system colour (&H8000000F is the button face); those map to the Qt palette.
#pragma once

#include <QColor>
#include <QPalette>

namespace ui {

// RGB(r, g, b): each part taken modulo 256.
constexpr int RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int sysColor(int index) { return static_cast<int>(0x80000000u | static_cast<unsigned>(index)); }

enum : int {
  vbBlack = 0x000000,
  vbRed = 0x0000FF,
  vbGreen = 0x00FF00,
  vbYellow = 0x00FFFF,
  vbBlue = 0xFF0000,
  vbMagenta = 0xFF00FF,
  vbCyan = 0xFFFF00,
  vbWhite = 0xFFFFFF,
};

// System colours.
inline constexpr int vbScrollBars = sysColor(0);
inline constexpr int vbDesktop = sysColor(1);
inline constexpr int vbActiveTitleBar = sysColor(2);
inline constexpr int vbInactiveTitleBar = sysColor(3);
inline constexpr int vbMenuBar = sysColor(4);
inline constexpr int vbWindowBackground = sysColor(5);
inline constexpr int vbWindowFrame = sysColor(6);
inline constexpr int vbMenuText = sysColor(7);
inline constexpr int vbWindowText = sysColor(8);
inline constexpr int vbTitleBarText = sysColor(9);
inline constexpr int vbActiveBorder = sysColor(10);
inline constexpr int vbInactiveBorder = sysColor(11);
inline constexpr int vbApplicationWorkspace = sysColor(12);
inline constexpr int vbHighlight = sysColor(13);
inline constexpr int vbHighlightText = sysColor(14);
inline constexpr int vbButtonFace = sysColor(15);
inline constexpr int vbButtonShadow = sysColor(16);
inline constexpr int vbGrayText = sysColor(17);
inline constexpr int vbButtonText = sysColor(18);
inline constexpr int vbInactiveCaptionText = sysColor(19);
inline constexpr int vb3DHighlight = sysColor(20);
inline constexpr int vb3DDKShadow = sysColor(21);
inline constexpr int vb3DLight = sysColor(22);
inline constexpr int vbInfoText = sysColor(23);
inline constexpr int vbInfoBackground = sysColor(24);

// True when the value names a system colour.
constexpr bool isSystemColor(int value) { return (static_cast<unsigned>(value) & 0x80000000u) != 0; }

// The colour on screen: system colours through the application's palette.
QColor toQColor(int value);
// An RGB value (never a system colour); the alpha channel is dropped.
int fromQColor(const QColor& color);
// The RGB value a colour shows as (system colours resolved), as the original's drawing calls do.
int resolveColor(int value);

// Gives a text role its colour in the enabled states only: a disabled control keeps the greyed
// text of the system's palette, so that it looks disabled whatever its ForeColor (and a control
// inside a container with colours of its own does not inherit the container's text colour there).
void setTextColor(QPalette& Palette, QPalette::ColorRole Role, const QColor& Colour);

}  // namespace ui
