// Screen units: twips (1/1440 inch) as the windows store their geometry, pixels as Qt draws them.
// pixels = twips × dpi / 1440, with the logical dpi of the screen (96 under the offscreen platform,
// 15 twips a pixel).
#pragma once

#include <QString>

namespace ui {

// Logical dots per inch of the primary screen (96 when there is no screen).
double dpi();
// Test hook: a fixed dpi (0 restores the screen's).
void setDpiForTesting(double dpi);

// Twips to pixels, rounded to the nearest pixel; pixels to twips (exact for the pixel grid).
int toPixels(int twips);
// The same at a resolution asked once, for a caller converting several values together.
int toPixels(int twips, double dpi);
double toPixelsF(double twips);
int toTwips(int pixels);
double toTwipsF(double pixels);
// Twips per pixel (Screen.TwipsPerPixelX/Y): 15 at 96 dpi.
double twipsPerPixel();

namespace Screen {
// Size of the primary screen's available area, in twips.
int width();
int height();
// The pointer shown over every window of the program (0 default, 11 hourglass …); 0 gives each
// window back its own pointer.
int mousePointer();
void setMousePointer(int pointer);
}  // namespace Screen

// Mouse pointer values.
enum MousePointer {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbIbeam = 3,
  vbSizePointer = 5,
  vbSizeNESW = 6,
  vbSizeNS = 7,
  vbSizeNWSE = 8,
  vbSizeWE = 9,
  vbUpArrow = 10,
  vbHourglass = 11,
  vbNoDrop = 12,
  vbArrowHourglass = 13,
  vbArrowQuestion = 14,
  vbSizeAll = 15,
  vbCustom = 99,
};

}  // namespace ui
