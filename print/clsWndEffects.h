// Visual effects of top-level windows: a shape taken from a picture, showing or hiding a window
// through a grid of growing or shrinking rectangles (the print dialog hides itself this way), a
// centred rectangle, staying on top and transparency. One object serves one effect.
#pragma once

#include <QImage>
#include <QRegion>

namespace ui {
class Form;
}

class clsWndEffects {
 public:
  // The window shows only the pixels of the picture whose colour differs from its top-left one.
  void SetWndRgn(ui::Form& Window, const QImage& picSkin);
  // wCount × hCount cells, each a rectangle anchored at its top-left corner that grows (0) or
  // shrinks (1) by step pixels; error 5 for another ShowOrHide.
  void HideOrShowRect(ui::Form& Window, int wCount, int hCount, int ShowOrHide, int step);
  void GetWindowOnTop(ui::Form& Window);
  // One rectangle centred in the window; error 5 for another ShowOrHide.
  void HideOrShowRect2(ui::Form& Window, int ShowOrHide, int step);
  // Releases the last region made (the window keeps the shape it was given).
  int DeleteObj();
  // Alpha 0 (invisible) to 255 (opaque); nothing for a missing window.
  void MakeTransparent(ui::Form* Window, int TransparencyLevel);

  // The last region made (pixels of the window), empty once deleted.
  const QRegion& hRgn() const { return hRgn_; }
  // The sizes of the rectangles of a HideOrShowRect run, in order (its steps).
  static std::vector<int> Tailles(int cellWidth, int ShowOrHide, int step);

 private:
  void setRgn(ui::Form& Window, const QRegion& r);
  QRegion hRgn_;
};
