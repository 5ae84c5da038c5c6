// The drawing surface under the page renderer: millimetres as the unit with the origin at the
// surface's top-left corner, line widths in whole device dots, text rectangles in device pixels.
// `QPainterSurface` draws on a printer, a preview picture or a PDF file; `RecordingSurface` keeps
// every call with its exact values for the tests. No window code here.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace modPrint {

// The font of rotated text given by its character metrics, in device units.
struct LogFont {
  int Height = 0;
  int Width = 0;       // 0: the font's own proportions
  int Escapement = 0;  // tenths of a degree, counter-clockwise
  int Weight = 0;      // 0 to 1000; 0 normal
  bool Italic = false, Underline = false, StrikeOut = false;
  QString FaceName;
};

class DrawSurface {
 public:
  DrawSurface(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
  virtual ~DrawSurface();

  // ---- Drawing state, set before each use ----
  int DrawStyle = 0;   // 0 solid lines, 5 invisible
  int DrawWidth = 1;   // dots
  int FillStyle = 1;   // 0 solid, 1 transparent, 2 to 7 hatchings
  int FillColor = 0;
  int ForeColor = 0;   // text colour
  QString FontName;
  double FontSize = 9;  // points
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
  // The zoom the page is drawn at (FontSize and the rectangles are already enlarged by it), and
  // the width in millimetres at zoom 1 of the next text's box (0: taken from its rectangle): a
  // text that wraps is laid out at zoom 1 in that width (print/texte_imprime.h), so that each
  // device and each zoom shows the lines the pagination measured.
  double Zoom = 1;
  double LargeurTexteMm = 0;

  // Resolution of the device, dots per inch.
  double dpiX() const { return dpiX_; }
  double dpiY() const { return dpiY_; }
  // A length in millimetres as device pixels.
  double ScaleX(double mm) const { return mm * dpiX_ / 25.4; }
  double ScaleY(double mm) const { return mm * dpiY_ / 25.4; }
  // The text height in pixels of the current font size on this device (at least 1).
  int FontPixelSize() const;

  // Printing an empty text: on a printer this opens the page.
  virtual void PrintEmpty() {}
  // A line from point to point in a colour.
  virtual void Line(double x1, double y1, double x2, double y2, int color) = 0;
  // A box: outline in color, interior by FillStyle and FillColor.
  virtual void Box(double x1, double y1, double x2, double y2, int color) = 0;
  // A filled box: interior and outline in color.
  virtual void BoxFilled(double x1, double y1, double x2, double y2, int color) = 0;
  // A point as large as the line width.
  virtual void PSet(double x, double y, int color) = 0;
  // A picture stretched into a rectangle (mm).
  virtual void PaintPicture(const QImage& image, double x, double y, double w, double h) = 0;
  // Text drawn into a rectangle of device pixels with the format flags, in the current font and
  // text colour (or in font when given), top-aligned, clipped, on a transparent background. A
  // text that wraps (DT_WORDBREAK) is laid out by the print's one rule (print/texte_imprime.h);
  // one that does not wrap and is wider than its box wraps when the box has room for the lines,
  // and otherwise ends each line too wide for it with "…", as does a wrapped text whose lines go
  // below its box.
  virtual void DrawText(const QString& text, const QRect& px, int format,
                        const LogFont* font = nullptr) = 0;

 private:
  double dpiX_, dpiY_;
};

// Draws with a QPainter whose coordinates are the device's pixels.
class QPainterSurface : public DrawSurface {
 public:
  QPainterSurface(QPainter& painter, double dpiX, double dpiY);
  void Line(double x1, double y1, double x2, double y2, int color) override;
  void Box(double x1, double y1, double x2, double y2, int color) override;
  void BoxFilled(double x1, double y1, double x2, double y2, int color) override;
  void PSet(double x, double y, int color) override;
  void PaintPicture(const QImage& image, double x, double y, double w, double h) override;
  void DrawText(const QString& text, const QRect& px, int format,
                const LogFont* font = nullptr) override;

 protected:
  QPainter& painter() { return p_; }

 private:
  void setPen(int color);
  // A text that wraps, laid out by the print's rule and drawn scaled to the device.
  void DrawWrapped(const QString& text, const QRect& px, int format);
  QRectF pxRect(double x1, double y1, double x2, double y2) const;
  QPainter& p_;
};

// Keeps every call with its values: the rectangle in millimetres (points and lines: the two ends
// as its corners), the text rectangle in pixels, and the state in force.
class RecordingSurface : public DrawSurface {
 public:
  struct Call {
    QString op;  // "Line", "Box", "BoxFilled", "PSet", "PaintPicture", "DrawText", "PrintEmpty"
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int color = 0;
    QRect px;
    QString text;
    int format = 0;
    LogFont logFont;
    bool hasLogFont = false;
    int drawStyle = 0, drawWidth = 0, fillStyle = 0, fillColor = 0, foreColor = 0;
    QString fontName;
    double fontSize = 0;
    int fontPixels = 0;
    bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikethru = false;
  };
  RecordingSurface(double dpiX, double dpiY) : DrawSurface(dpiX, dpiY) {}
  void PrintEmpty() override;
  void Line(double x1, double y1, double x2, double y2, int color) override;
  void Box(double x1, double y1, double x2, double y2, int color) override;
  void BoxFilled(double x1, double y1, double x2, double y2, int color) override;
  void PSet(double x, double y, int color) override;
  void PaintPicture(const QImage& image, double x, double y, double w, double h) override;
  void DrawText(const QString& text, const QRect& px, int format,
                const LogFont* font = nullptr) override;

  std::vector<Call> calls;
  // The calls of one kind, in order.
  std::vector<Call> of(const QString& op) const;

 private:
  Call& record(const QString& op, double x1, double y1, double x2, double y2, int color);
};

// A colour of the program (red in the low byte) as Qt's.
unsigned rgbOf(int color);

}  // namespace modPrint
