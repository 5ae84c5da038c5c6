// The page renderer: draws one laid-out page of the current job on a drawing surface at a zoom
// and an offset: the objects repeated on every page, then the page's own objects, then two white
// bands over the left and right margins.
#include <algorithm>
#include <cmath>

#include "print/clsPrint.h"

namespace modPrint {

namespace {

// A length in dots rounded up to a whole number (values a hair above a whole number, from the
// floating-point products, stay on it).
int ceilDots(double v) { return int(std::ceil(v - 1e-9)); }
// Half-to-even rounding to a whole pixel.
int roundEven(double v) { return int(std::nearbyint(v)); }

// What one DrawPage call works with.
struct Render {
  DrawSurface& s;
  int page;
  // Every length here already carries the zoom, as DrawPage multiplies it in once: dx, dy, pw, ph
  // and rm must not be multiplied by Z again. marginEdge also includes dx, which is why xr adds no
  // offset of its own.
  double Z, dx, dy, dpm, dpp, marginEdge, pw, ph, rm;

  // Coordinates of repeated objects (x from the left margin) and of page objects (x from the
  // printable area's edge); y is the same for both.
  double xr(double x) const { return Z * x + marginEdge; }
  double xp(double x) const { return Z * x + dx; }
  double y(double v) const { return Z * v + dy; }
  // Widths: repeated in tenths of a millimetre, page objects in dots of the paginated device.
  int widthRepeated(double tenths) const { return ceilDots(tenths / 10.0 * dpm); }
  // Rounding up keeps a thin line visible when zoomed out: 2 dots at zoom 0.3 give 0.6, drawn as
  // 1.
  int widthPage(double d) const { return ceilDots(Z * d); }

  // The corners and cs arrive already zoomed; cs is taken off on all four sides. With Z = 0.5, x1
  // = 10, x2 = 110 and cs = 5, the box is 90 wide on the surface and 180 at zoom 1.
  void text(const QString& t, double x1, double y1, double x2, double y2, double cs, int format,
            const LogFont* lf = nullptr) {
    // The box's width at zoom 1, exactly as the composer gave it, for the line-breaking rule.
    s.LargeurTexteMm = std::max(0.0, (x2 - x1 - 2 * cs) / Z);
    DrawTextRect(s, t, roundEven(s.ScaleX(x1 + cs)), roundEven(s.ScaleY(y1 + cs)),
                 roundEven(s.ScaleX(x2 - cs)), roundEven(s.ScaleY(y2 - cs)), format, lf);
    // Cleared so that the width holds for this one text only.
    s.LargeurTexteMm = 0;
  }

  template <class L>
  void border(const L& o, int width, bool repeated, double x1, double y1, double x2, double y2) {
    // Leaving here skips the Box call too, so a label without a border gets no fill either,
    // whatever its FillStyle.
    if (repeated ? width <= 0 : o.BorderWidth <= 0) return;
    // A table drawn earlier on the page may have left style 5. Repeated objects need no reset:
    // they are drawn before any table, with the style DrawPage set.
    if (!repeated) s.DrawStyle = 0;
    s.DrawWidth = width;
    s.FillStyle = o.FillStyle;
    s.FillColor = o.FillColor;
    s.Box(x1, y1, x2, y2, o.BorderColor);
  }

  QString caption(const QString& c, bool repeated) const {
    // Only repeated objects have the page number filled in: on page 3, "Page &[Page]" becomes
    // "Page 3". In a page object the mark is drawn as it stands.
    if (!repeated) return c;
    QString t = c;
    return t.replace(QLatin1String("&[Page]"), QString::number(page));
  }

  void label(const clsLabelAttributes& o, bool repeated) {
    const double x1 = repeated ? xr(o.Left) : xp(o.Left), x2 = repeated ? xr(o.Right) : xp(o.Right);
    const double y1 = y(o.Top), y2 = y(o.Bottom);
    border(o, repeated ? widthRepeated(o.BorderWidth) : widthPage(o.BorderWidth), repeated, x1,
           y1, x2, y2);
    s.FontBold = o.FontBold, s.FontItalic = o.FontItalic, s.FontName = o.FontName;
    s.FontStrikethru = o.FontStrikethru, s.FontUnderline = o.FontUnderline;
    s.FontSize = o.FontSize * Z;
    s.ForeColor = o.ForeColor;
    // WordWrap counts for repeated labels only; a page label is drawn with its alignment alone.
    const int format = o.Align + (repeated && o.WordWrap ? DT_WORDBREAK : 0);
    text(caption(o.Caption, repeated), x1, y1, x2, y2, Z * o.CellSpacing, format);
  }

  void labelEx(const clsLabelExAttributes& o, bool repeated) {
    const double x1 = repeated ? xr(o.Left) : xp(o.Left), x2 = repeated ? xr(o.Right) : xp(o.Right);
    const double y1 = y(o.Top), y2 = y(o.Bottom);
    border(o, repeated ? widthRepeated(o.BorderWidth) : widthPage(o.BorderWidth), repeated, x1,
           y1, x2, y2);
    s.ForeColor = o.ForeColor;
    LogFont lf;
    // Repeated objects need the device's PointsParPoint factor as well as the zoom; page objects
    // take the zoom alone.
    const double scale = repeated ? dpp : Z;
    lf.Height = int(std::lround(o.CharHeight * scale));
    lf.Width = int(std::lround(o.CharWidth * scale));
    lf.Escapement = o.Angle;
    lf.Weight = o.CharWeight;
    lf.Italic = o.FontItalic, lf.Underline = o.FontUnderline, lf.StrikeOut = o.FontStrikeOut;
    // A Windows LOGFONT face name holds 31 characters and a terminator.
    lf.FaceName = o.FontName.left(31);
    const int format = o.Align + (repeated && o.WordWrap ? DT_WORDBREAK : 0);
    text(caption(o.Caption, repeated), x1, y1, x2, y2, Z * o.CellSpacing, format, &lf);
  }

  void image(const clsImageAttributes& o, bool repeated) {
    // A missing width or height falls back to the picture's own size, in hundredths of a
    // millimetre: 2540 gives 25.4 mm. Each is replaced separately, so setting just one does not
    // keep the picture's proportions.
    const double w = o.Width ? *o.Width : LargeurHimetric(o.Image) / 100.0;
    const double h = o.Height ? *o.Height : HauteurHimetric(o.Image) / 100.0;
    s.PaintPicture(o.Image, repeated ? xr(o.Left) : xp(o.Left), y(o.Top), Z * w, Z * h);
  }

  void line(const clsLineAttributes& o, bool repeated) {
    if (!repeated) s.DrawStyle = 0;
    s.DrawWidth = repeated ? widthRepeated(o.Size) : widthPage(o.Size);
    s.Line(repeated ? xr(o.x1) : xp(o.x1), y(o.y1), repeated ? xr(o.x2) : xp(o.x2), y(o.y2),
           o.Color);
  }

  void rectangle(const clsRectangleAttributes& o, bool repeated) {
    if (!repeated) s.DrawStyle = 0;
    s.DrawWidth = repeated ? widthRepeated(o.BorderWidth) : widthPage(o.BorderWidth);
    s.FillStyle = o.FillStyle;
    s.FillColor = o.FillColor;
    // Unlike border(), this draws whatever the border width, so a rectangle of width 0 still
    // reaches Box with its fill.
    s.Box(repeated ? xr(o.Left) : xp(o.Left), y(o.Top), repeated ? xr(o.Right) : xp(o.Right),
          y(o.Bottom), o.BorderColor);
  }

  void points(const clsPointAttributes& o, bool repeated) {
    if (!repeated) s.DrawStyle = 0;
    s.DrawWidth = repeated ? widthRepeated(o.Size) : widthPage(o.Size);
    // The first index picks the coordinate (1 for x, 2 for y) and the second the point, both
    // counted from 1.
    const PointArray& a = o.PointArray_;
    if (a.cols() < 2) return;
    for (int k = 1; k <= a.rows(); ++k)
      s.PSet(repeated ? xr(a(1, k)) : xp(a(1, k)), y(a(2, k)), o.Color);
  }

  // The fill and outline of cell column i from the row's format list; a list whose group does
  // not name column i, or that is short or out of range, leaves the cell as it is.
  void cellFormat(const QStringList& v, int i, double x1, double y1, double x2, double y2,
                  int lineColorUnused) {
    (void)lineColorUnused;
    // Each column owns four entries: its number, fill style, fill colour and outline colour.
    // Column 2 reads positions 4 to 7, so the list needs at least 8 entries; in
    // "1,1,0,0,2,0,255,128" it gets fill 0, colour 255 and outline 128.
    if (v.size() < 4 * i - 3 || v.size() < 4 * i) return;
    if (Val(v.at(4 * i - 4)) != i) return;
    const int fill = int(Val(v.at(4 * i - 3)));
    if (fill < 0 || fill > 7) return;
    s.FillStyle = fill;
    s.FillColor = int(Val(v.at(4 * i - 2)));
    s.Box(x1, y1, x2, y2, int(Val(v.at(4 * i - 1))));
  }

  void table(const clsTableAttributes& o) {
    // The last column is not drawn: column n + 1 of the text array holds each row's format list
    // for cellFormat, hence the check on ta.cols() below.
    const int n = o.Columns.Count() - 1;
    const int G = std::max(1, o.TotalColumns);
    const TextArray& ta = o.TextArray_;
    if (n < 1 || ta.cols() < n + 1) return;
    const double cs = Z * o.CellSpacing, gs = Z * o.ColumnSpacing;
    const double th = Z * o.TitleHeight, bh = Z * o.BodyHeight;
    std::vector<double> w(size_t(n) + 1, 0.0);
    double W = 0;
    for (int i = 1; i <= n; ++i) {
      w[size_t(i)] = Z * o.Columns.Item(i).ColumnWidth;
      W += w[size_t(i)];
    }
    const double x0 = Z * o.Left + dx, y0 = Z * o.Top + dy;
    const double t = o.FirstRowIsTitle ? th : 0;
    const int lw = ceilDots(Z * o.BorderWidth);
    if (lw > 0) {
      s.DrawStyle = 0;
      s.DrawWidth = lw;
    } else {
      s.DrawStyle = 5;
    }
    // The table is laid out as G groups side by side, each W wide and gs apart: with W = 80 and gs
    // = 5, group 2 starts 85 to the right of x0.
    auto groupX = [&](int g) { return x0 + (g - 1) * (W + gs); };
    // i may be n + 1, which gives the right edge of the last column.
    auto cellX = [&](int g, int i) {
      double x = groupX(g);
      for (int k = 1; k < i; ++k) x += w[size_t(k)];
      return x;
    };
    if (o.FirstRowIsTitle) {
      // The title is repeated above all G groups, even those that the body rows do not reach.
      for (int g = 1; g <= G; ++g) {
        s.Line(groupX(g), y0, groupX(g) + W, y0, o.BorderColor);
        const QStringList fmt = ta(n + 1, 1).split(QLatin1Char(','));
        for (int i = 1; i <= n; ++i) {
          const int format =
              o.Columns.Item(i).TitleAlign + (o.TitleWordWrap ? DT_WORDBREAK : 0);
          s.FontBold = o.TitleFontBold, s.FontItalic = o.TitleFontItalic;
          s.FontName = o.TitleFontName, s.FontSize = o.TitleFontSize * Z;
          s.FontStrikethru = o.TitleFontStrikethru, s.FontUnderline = o.TitleFontUnderline;
          s.ForeColor = o.TitleForeColor;
          // The fill goes first, or it would cover the text.
          cellFormat(fmt, i, cellX(g, i), y0, cellX(g, i + 1), y0 + th, o.BorderColor);
          text(ta(i, 1), cellX(g, i), y0, cellX(g, i + 1), y0 + th, cs, format);
        }
      }
    }
    const int B = ta.rows() - (o.FirstRowIsTitle ? 1 : 0);
    // Rounded up so that the last groups take the shortfall: 10 body rows in 3 groups give R = 4,
    // split 4, 4 and 2. With 4 rows, R = 2 and the third group stays empty, which the break below
    // catches. Without body rows only the title is drawn.
    const int R = B > 0 ? (B + G - 1) / G : 0;
    for (int g = 1; g <= G; ++g) {
      const int start = (g - 1) * R;
      if (start >= B) break;
      const int count = std::min(R, B - start);
      // Taken from the group's own row count, so the frame of a shorter last group ends under its
      // last row.
      const double bottom = y0 + t + count * bh;
      for (int i = 1; i <= n; ++i) {
        const int format = o.Columns.Item(i).BodyAlign + (o.BodyWordWrap ? DT_WORDBREAK : 0);
        s.FontBold = o.BodyFontBold, s.FontItalic = o.BodyFontItalic;
        s.FontName = o.BodyFontName, s.FontSize = o.BodyFontSize * Z;
        s.FontStrikethru = o.BodyFontStrikethru, s.FontUnderline = o.BodyFontUnderline;
        s.ForeColor = o.BodyForeColor;
        for (int k = 1; k <= count; ++k) {
          const int row = (o.FirstRowIsTitle ? 1 : 0) + start + k;
          // Bold is not switched off here: this is the last row of the last group, and the next
          // column sets its font afresh before its first row.
          if (o.TotalLastRow && row == ta.rows()) s.FontBold = true;
          const double top = y0 + t + (k - 1) * bh;
          // The first body column takes no cell format, even when the row's list names it; in the
          // title row it does.
          if (i != 1)
            cellFormat(ta(n + 1, row).split(QLatin1Char(',')), i, cellX(g, i), top,
                       cellX(g, i + 1), top + bh, o.BorderColor);
          text(ta(i, row), cellX(g, i), top, cellX(g, i + 1), top + bh, cs, format);
          if (i == 1) s.Line(groupX(g), top, groupX(g) + W, top, o.BorderColor);
        }
        if (i == 1) s.Line(groupX(g), bottom, groupX(g) + W, bottom, o.BorderColor);
        // Drawn after the column's cells, so that their fills do not cover the line.
        s.Line(cellX(g, i), y0, cellX(g, i), bottom, o.BorderColor);
        if (i == n) s.Line(cellX(g, n + 1), y0, cellX(g, n + 1), bottom, o.BorderColor);
      }
    }
  }

  void draw(const PageObject& obj, bool repeated) {
    if (auto* l = std::get_if<clsLabelAttributes>(&obj)) return label(*l, repeated);
    if (auto* l = std::get_if<clsLabelExAttributes>(&obj)) return labelEx(*l, repeated);
    if (auto* i = std::get_if<clsImageAttributes>(&obj)) return image(*i, repeated);
    if (auto* l = std::get_if<clsLineAttributes>(&obj)) return line(*l, repeated);
    if (auto* r = std::get_if<clsRectangleAttributes>(&obj)) return rectangle(*r, repeated);
    if (auto* p = std::get_if<clsPointAttributes>(&obj)) return points(*p, repeated);
    if (auto* t = std::get_if<clsTableAttributes>(&obj))
      if (!repeated) table(*t);
  }
};

}  // namespace

void DrawTextRect(DrawSurface& hDC, const QString& Text, int Left, int Top, int Right, int Bottom,
                  int Format, const LogFont* Font) {
  // QRect takes a width and a height, so Right and Bottom lie just outside the box: 10 to 30
  // covers pixels 10 to 29.
  hDC.DrawText(Text, QRect(Left, Top, Right - Left, Bottom - Top), Format, Font);
}

// printPasses calls this at zoom 1 without offset, once Paginate has run for the printer's
// resolution. Without a current job nothing is drawn.
void DrawPage(DrawSurface& Target, int PageNumber, double Zoom, int OffsetX, int OffsetY) {
  if (!PrintJob) return;
  const clsPrint& job = *PrintJob;
  Target.PrintEmpty();
  Render r{Target,
           PageNumber,
           Zoom,
           Zoom * OffsetX,
           Zoom * OffsetY,
           Zoom * PointsParMM,
           Zoom * PointsParPoint,
           Zoom * job.LeftMargin() + Zoom * OffsetX,
           Zoom * job.PrintableWidth(),
           Zoom * job.PrintableHeight(),
           Zoom * job.RightMargin()};
  // The previous call left style 5 behind, and repeated objects rely on the style set here.
  Target.DrawStyle = 0;
  Target.Zoom = Zoom > 0 ? Zoom : 1;
  // Repeated objects come first, so the page's own objects lie over them. A page number out of
  // range still gets these and the white bands.
  for (int i = 1; i <= job.Repeats.Count(); ++i) r.draw(job.Repeats.Item(i), true);
  if (PageNumber >= 1 && PageNumber <= int(Pages.size()))
    for (const PageObject& o : Pages[size_t(PageNumber - 1)]) r.draw(o, false);
  Target.DrawStyle = 5;
  // The bands must come last to hide whatever ran into the margins. At zoom 1 without offset, a
  // printable width of 190 and a right margin of 10 put the right band from 180 to 190.
  Target.BoxFilled(-1, -1, r.marginEdge, r.dy + r.ph, 0xFFFFFF);
  Target.BoxFilled(r.pw - r.rm + r.dx, -1, r.pw + 2 * r.dx, r.dy + r.ph, 0xFFFFFF);
}

}  // namespace modPrint
