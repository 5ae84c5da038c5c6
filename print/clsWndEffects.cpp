// Window effects through Qt's window masks.
#include "print/clsWndEffects.h"

#include <QPolygon>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdlib>

#include "ui/control.h"
#include "ui/form.h"

namespace {
[[noreturn]] void mauvaisSens() {
  throw ui::RuntimeError(5, QStringLiteral("ShowOrHide argument must be 0 or 1"));
}
void pauseEffet() {
  QThread::msleep(10);
  ui::DoEvents();
}
}  // namespace

// Gives the successive sizes of an effect: 0 counts up from nothing, 1 counts down from cellWidth.
// The sign of step is ignored and a step of 0 becomes 1, so the loops end. With cellWidth 10 and
// step 5, 0 gives 0, 5, 10 and 1 gives 10, 5, 0.
std::vector<int> clsWndEffects::Tailles(int cellWidth, int ShowOrHide, int step) {
  if (ShowOrHide != 0 && ShowOrHide != 1) mauvaisSens();
  std::vector<int> out;
  const int s = std::max(1, std::abs(step));
  if (ShowOrHide == 0)
    for (int v = 0; v <= cellWidth; v += s) out.push_back(v);
  else
    for (int v = cellWidth; v >= 0; v -= s) out.push_back(v);
  return out;
}

void clsWndEffects::setRgn(ui::Form& Window, const QRegion& r) {
  hRgn_ = r;
  if (QWidget* w = Window.widget()) w->setMask(r);
}

void clsWndEffects::HideOrShowRect(ui::Form& Window, int wCount, int hCount, int ShowOrHide,
                                   int step) {
  // Checked before the window, so a wrong direction raises error 5 even when there is no widget.
  if (ShowOrHide != 0 && ShowOrHide != 1) mauvaisSens();
  QWidget* w = Window.widget();
  if (!w || wCount <= 0 || hCount <= 0) return;
  const QSize size = w->frameGeometry().size();
  // The added pixel makes the cells cover the whole window despite integer division: 100 pixels in
  // 3 columns give 34 each, 102 in all.
  const int W = size.width() / wCount + 1;
  const int H = size.height() / hCount + 1;
  const float R = float(W) / float(H);
  for (int s : Tailles(W, ShowOrHide, step)) {
    QRegion r;
    for (int i = 1; i <= hCount; ++i)
      for (int j = 1; j <= wCount; ++j) {
        const int x0 = W * (j - 1), y0 = H * (i - 1);
        const int h = int(std::lround(s / R));
        r += QRegion(QPolygon({QPoint(x0, y0), QPoint(x0 + s, y0), QPoint(x0 + s, y0 + h),
                               QPoint(x0, y0 + h)}));
      }
    QThread::msleep(10);
    setRgn(Window, r);
    ui::DoEvents();
  }
}

void clsWndEffects::HideOrShowRect2(ui::Form& Window, int ShowOrHide, int step) {
  if (ShowOrHide != 0 && ShowOrHide != 1) mauvaisSens();
  QWidget* w = Window.widget();
  if (!w) return;
  const QSize size = w->frameGeometry().size();
  // Keeps the centred rectangle in the window's proportions: at 200 by 100, e = 40 gives eh = 20,
  // hence a region of 80 by 40 at (60, 30).
  const double ratio = size.height() > 0 ? double(size.width()) / size.height() : 1;
  const int half = size.width() / 2;
  for (int e : Tailles(half, ShowOrHide, step)) {
    const int eh = int(std::lround(e / ratio));
    setRgn(Window, QRegion(half - e, size.height() / 2 - eh, 2 * e, 2 * eh));
    pauseEffet();
  }
}

void clsWndEffects::SetWndRgn(ui::Form& Window, const QImage& picSkin) {
  QRegion r;
  if (!picSkin.isNull()) {
    const QRgb fond = picSkin.pixel(0, 0);
    for (int y = 0; y < picSkin.height(); ++y) {
      int start = -1;
      // Runs one step past the last column so that a run touching the right edge is closed too;
      // the bounds test comes first, so no pixel is read there.
      for (int x = 0; x <= picSkin.width(); ++x) {
        const bool in = x < picSkin.width() && picSkin.pixel(x, y) != fond;
        if (in && start < 0) start = x;
        if (!in && start >= 0) {
          r += QRegion(start, y, x - start, 1);
          start = -1;
        }
      }
    }
  }
  setRgn(Window, r);
}

void clsWndEffects::GetWindowOnTop(ui::Form& Window) {
  if (QWidget* w = Window.widget()) {
    // Read before the flag changes, because setWindowFlag hides the widget.
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) w->show();
  }
}

// Empties the stored region only; the window keeps its mask.
int clsWndEffects::DeleteObj() {
  hRgn_ = QRegion();
  return 1;
}

void clsWndEffects::MakeTransparent(ui::Form* Window, int TransparencyLevel) {
  if (!Window || !Window->widget()) return;
  // 0 is invisible and 255 opaque; values outside are clamped.
  Window->widget()->setWindowOpacity(std::clamp(TransparencyLevel, 0, 255) / 255.0);
}
