// Screen units: twips and pixels, the screen's size, the program-wide mouse pointer.
#include "ui/units.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "platform/remise.h"

namespace ui {

namespace {
// Zero or a negative value leaves dpi() to ask the screen.
double g_dpiOverride = 0;
int g_screenPointer = 0;
// The screen's own resolution and the default pointer, as at a fresh start of the process
// (platform/remise.h).
const bool kRemiseEcran = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  g_dpiOverride = 0;
  // Going through the setter also takes the override cursor off Qt's stack; zeroing
  // g_screenPointer alone would leave it showing.
  Screen::setMousePointer(0);
});
}  // namespace

Qt::CursorShape cursorShape(int pointer);  // control.cpp

double dpi() {
  if (g_dpiOverride > 0) return g_dpiOverride;
  // Qt has no screen to ask before the application object exists, so early calls get 96.
  if (QGuiApplication::instance()) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      const double d = s->logicalDotsPerInchY();
      if (d > 0) return d;
    }
  }
  return 96.0;
}

void setDpiForTesting(double d) { g_dpiOverride = d; }

double toPixelsF(double twips) { return twips * dpi() / 1440.0; }
int toPixels(int twips) { return toPixels(twips, dpi()); }
// Halves round away from zero: 100 twips at 96 dpi give 6.67, hence 7 pixels, and -100 give -7.
int toPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
double toTwipsF(double pixels) { return pixels * 1440.0 / dpi(); }
int toTwips(int pixels) { return static_cast<int>(std::lround(toTwipsF(pixels))); }
double twipsPerPixel() { return 1440.0 / dpi(); }

namespace Screen {

int width() {
  const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  // Without a screen, 1024 pixels at 96 dpi make 15360 twips.
  return toTwips(s ? s->availableGeometry().width() : 1024);
}

int height() {
  const QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  return toTwips(s ? s->availableGeometry().height() : 768);
}

int mousePointer() { return g_screenPointer; }

void setMousePointer(int pointer) {
  if (pointer == g_screenPointer) return;
  // Qt stacks override cursors, so the previous one is popped before the next is pushed. Going
  // from 11 to 13 leaves one entry, which a later 0 removes.
  if (g_screenPointer != 0 && QGuiApplication::instance()) QApplication::restoreOverrideCursor();
  g_screenPointer = pointer;
  if (pointer != 0 && QGuiApplication::instance())
    QApplication::setOverrideCursor(QCursor(cursorShape(pointer)));
}

}  // namespace Screen
}  // namespace ui
