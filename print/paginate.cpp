// Pagination: lays the job's queue out on pages for the device of the last SetDeviceScale. The
// queued objects are never changed; every laid-out object is a new one, with horizontal positions
// from the printable area's left edge, vertical positions on its page, and widths in device dots.
#include <cmath>

#include "print/clsPrint.h"

using namespace modPrint;

namespace {

// A width in tenths of a millimetre as whole device dots, rounded up (0 stays 0).
int dots(double tenths) {
  if (tenths == 0) return 0;
  // The small subtraction keeps a product that is whole but for floating-point noise from being
  // rounded up a dot: 5 tenths at 12 dots per millimetre stay 6, while 3 tenths give 3.6 and so 4.
  return int(std::ceil(tenths / 10.0 * PointsParMM - 1e-9));
}

}  // namespace

void clsPrint::AddPage() {
  // Does nothing while the flow position lies above the top margin, as after an absolute object
  // with a negative offset. A page just begun stands at the margin itself, so a second call there
  // does add another page.
  if (curY_ < topMargin_) return;
  ++pageCount_;
  curY_ = topMargin_;
  if (ProgressionPagination.Page) ProgressionPagination.Page(pageCount_);
  Pages.emplace_back();
}

void clsPrint::Paginate() {
  if (!JobQueue || JobQueue->Count() == 0)
    throw ui::RuntimeError(18,
                           QStringLiteral("There is no job for print, before you must create a job."));
  Pages.clear();
  pageCount_ = 0;
  // Any value from the top margin down lets the first AddPage below pass its test.
  curY_ = topMargin_ + 1;
  // Ties the end notice to the scope: once Debut has returned, Fin is called even when a placement
  // throws.
  struct Suivi {
    const Progression& p;
    explicit Suivi(const Progression& v) : p(v) {
      if (p.Debut) p.Debut();
    }
    ~Suivi() {
      if (p.Fin) p.Fin();
    }
  } suivi(ProgressionPagination);
  // The place methods append to Pages.back(), so a page must exist before the first item.
  AddPage();
  for (int i = 1; i <= JobQueue->Count(); ++i) {
    const QString& item = JobQueue->Item(i);
    // An item reads "type/index": "5/3" is type 5, item 3 of Labels.
    const int slash = int(item.indexOf(QLatin1Char('/')));
    const int type = item.left(slash).toInt();
    const int index = item.mid(slash + 1).toInt();
    switch (type) {
      case 0: AddPage(); break;
      case 1: placePoints(Points.Item(index)); break;
      case 2: case 3: case 5: case 6: placeShape(type, index); break;
      case 4: placeImage(Images.Item(index)); break;
      case 7: placeTable(Tables.Item(index)); break;
      default: break;
    }
  }
}

// Lines, rectangles, labels and rotated labels: a relative object continues the page flow; one
// that starts past the bottom limit goes to the next page as far below the top margin as it lay
// past the limit, one that crosses the limit moves whole to the top of the next page.
void clsPrint::placeShape(int type, int index) {
  double qt = 0, qb = 0, left = 0, right = 0;
  bool absolute = false;
  switch (type) {
    case 2: {
      const auto& o = Lines.Item(index);
      qt = o.y1, qb = o.y2, left = o.x1, right = o.x2, absolute = o.PositionIsAbsolute;
      break;
    }
    case 3: {
      const auto& o = Rectangles.Item(index);
      qt = o.Top, qb = o.Bottom, left = o.Left, right = o.Right, absolute = o.PositionIsAbsolute;
      break;
    }
    case 5: {
      const auto& o = Labels.Item(index);
      qt = o.Top, qb = o.Bottom, left = o.Left, right = o.Right, absolute = o.PositionIsAbsolute;
      break;
    }
    default: {
      const auto& o = LabelsEx.Item(index);
      qt = o.Top, qb = o.Bottom, left = o.Left, right = o.Right, absolute = o.PositionIsAbsolute;
      break;
    }
  }
  left += leftMargin_;
  right += leftMargin_;
  double t = qt, b = qb;
  // Absolute positions count from the top margin and are not tested against the page's bottom.
  if (absolute) {
    t += topMargin_;
    b += topMargin_;
  } else {
    const double limit = printableHeight_ - bottomMargin_;
    if (t < b) {
      // With a top margin of 20, a limit of 280 and curY_ at 270, a shape from 15 to 25 would
      // start at 285, 5 past the limit; it lands at 25 to 35 on the next page. The overshoot has
      // to be taken before AddPage, which resets curY_.
      if (t + curY_ > limit) {
        t = t + curY_ - limit;
        b = qb - qt + t;
        AddPage();
      }
      // Tested against the curY_ of the page now current, so a shape moved by the step above can
      // move once more.
      if (b + curY_ > limit) {
        t = 0;
        b = qb - qt;
        AddPage();
      }
    } else {
      // Here the second edge is at or above the first, as in a level or rising line, so b is the
      // upper edge and the two tests swap roles.
      if (b + curY_ > limit) {
        b = b + curY_ - limit;
        t = qt - qb + b;
        AddPage();
      }
      if (t + curY_ > limit) {
        b = 0;
        t = qt - qb;
        AddPage();
      }
    }
    t += curY_;
    b += curY_;
  }
  switch (type) {
    case 2: {
      const auto& o = Lines.Item(index);
      clsLineAttributes l;
      l.Color = o.Color;
      l.Size = dots(o.Size);
      l.x1 = left, l.x2 = right, l.y1 = t, l.y2 = b;
      Pages.back().emplace_back(std::move(l));
      break;
    }
    case 3: {
      const auto& o = Rectangles.Item(index);
      clsRectangleAttributes r;
      r.BorderColor = o.BorderColor, r.FillColor = o.FillColor, r.FillStyle = o.FillStyle;
      r.BorderWidth = dots(o.BorderWidth);
      r.Left = left, r.Right = right, r.Top = t, r.Bottom = b;
      Pages.back().emplace_back(std::move(r));
      break;
    }
    case 5: {
      const auto& o = Labels.Item(index);
      clsLabelAttributes l;
      l.BorderColor = o.BorderColor, l.Caption = o.Caption, l.CellSpacing = o.CellSpacing;
      l.FillColor = o.FillColor, l.FillStyle = o.FillStyle, l.FontBold = o.FontBold;
      l.FontItalic = o.FontItalic, l.FontName = o.FontName, l.FontSize = o.FontSize;
      l.FontStrikethru = o.FontStrikethru, l.FontUnderline = o.FontUnderline;
      l.ForeColor = o.ForeColor;
      l.Align = o.Align + (o.WordWrap ? DT_WORDBREAK : 0);
      l.BorderWidth = dots(o.BorderWidth);
      l.Left = left, l.Right = right, l.Top = t, l.Bottom = b;
      Pages.back().emplace_back(std::move(l));
      break;
    }
    default: {
      const auto& o = LabelsEx.Item(index);
      clsLabelExAttributes l;
      l.Angle = o.Angle, l.BorderColor = o.BorderColor, l.Caption = o.Caption;
      l.CellSpacing = o.CellSpacing, l.CharWeight = o.CharWeight, l.FillColor = o.FillColor;
      l.FillStyle = o.FillStyle, l.FontItalic = o.FontItalic, l.FontName = o.FontName;
      l.FontStrikeOut = o.FontStrikeOut, l.FontUnderline = o.FontUnderline;
      l.ForeColor = o.ForeColor;
      l.Align = o.Align + (o.WordWrap ? DT_WORDBREAK : 0);
      l.BorderWidth = dots(o.BorderWidth);
      l.CharHeight = o.CharHeight * PointsParPoint;
      l.CharWidth = o.CharWidth * PointsParPoint;
      l.Left = left, l.Right = right, l.Top = t, l.Bottom = b;
      Pages.back().emplace_back(std::move(l));
      break;
    }
  }
  // The lower edge becomes the new flow position, for absolute objects too, so a relative object
  // that follows continues below them.
  curY_ = std::max(t, b);
}

void clsPrint::placeImage(const clsImageAttributes& q) {
  // Without a given height the picture's own is used, in hundredths of a millimetre: 5000 gives 50
  // mm.
  const double h = q.Height ? *q.Height : HauteurHimetric(q.Image) / 100.0;
  double top = 0;
  if (q.PositionIsAbsolute) {
    top = q.Top + topMargin_;
  } else {
    const double limit = printableHeight_ - bottomMargin_;
    double t = q.Top;
    if (t + curY_ > limit) {
      t = t + curY_ - limit;
      AddPage();
    }
    if (h + t + curY_ > limit) {
      t = 0;
      AddPage();
    }
    top = t + curY_;
  }
  clsImageAttributes l;
  l.Image = q.Image;
  l.Left = q.Left + leftMargin_;
  l.Top = top;
  l.Width = q.Width;
  l.Height = q.Height;
  Pages.back().emplace_back(std::move(l));
  curY_ = top + h;
}

void clsPrint::placePoints(const clsPointAttributes& q) {
  const PointArray& a = q.PointArray_;
  // The first point alone decides the page and the later flow position; the array must hold at
  // least one point.
  const double firstY = a(2, 1);
  double base = 0;
  if (q.PositionIsAbsolute) {
    base = topMargin_;
  } else {
    const double limit = printableHeight_ - bottomMargin_;
    base = curY_;
    if (firstY + curY_ > limit) {
      // With curY_ at 270, a limit of 280 and a top margin of 20 the base is 10, so a first point
      // at 15 lands at 25, as far below the margin as it lay past the limit.
      base = curY_ - limit + topMargin_;
      AddPage();
    }
  }
  clsPointAttributes l;
  l.Color = q.Color;
  l.Size = dots(q.Size);
  l.PointArray_ = a;
  for (int k = 1; k <= a.rows(); ++k) {
    l.PointArray_(1, k) = a(1, k) + leftMargin_;
    l.PointArray_(2, k) = a(2, k) + base;
  }
  Pages.back().emplace_back(std::move(l));
  curY_ = base + firstY;
}

// A table is cut into one chunk a page; each chunk repeats the title row, and its rows are shared
// out over TotalColumns blocks set side by side.
void clsPrint::placeTable(const clsTableAttributes& q) {
  // BodyHeight divides the room below, so zero must not get through.
  if (q.BodyHeight <= 0)
    throw ui::RuntimeError(5, QStringLiteral("BodyHeight must be greater than 0"));
  const int n = q.Columns.Count();
  const bool title = q.FirstRowIsTitle;
  const double titleH = title ? q.TitleHeight : 0;
  const int rows = q.TextArray_.rows();
  const int bodyCount = std::max(0, rows - (title ? 1 : 0));
  const int firstBody = title ? 2 : 1;
  const int columnsWanted = std::max(1, q.TotalColumns);
  double chunkTop = q.PositionIsAbsolute ? q.Top + topMargin_ : q.Top + curY_;
  double room = printableHeight_ - chunkTop - bottomMargin_ - titleH;
  const double usable = printableHeight_ - topMargin_ - bottomMargin_;
  // Without body rows no chunk is made and the title is not laid out; the flow still moves on by
  // the title's height.
  if (bodyCount == 0) {
    curY_ = chunkTop + titleH;
    return;
  }
  int placed = 0;
  int rowsPerBlock = 0;
  while (placed < bodyCount) {
    // The small addition guards whole quotients: 0.3 / 0.1 comes out just below 3 and would lose a
    // row.
    rowsPerBlock = int(std::floor(room / q.BodyHeight + 1e-9));
    if (rowsPerBlock < 1) {
      AddPage();
      room = usable - titleH;
      chunkTop = topMargin_;
      // At least one row is placed even when it is higher than the page, otherwise the loop would
      // never end.
      rowsPerBlock = std::max(1, int(std::floor(room / q.BodyHeight + 1e-9)));
    }
    const int left = bodyCount - placed;
    int groups = columnsWanted;
    // The last chunk is spread evenly and drops empty blocks: 10 rows left over 3 blocks give 4, 4
    // and 2; 4 rows give 2 and 2, and the third block goes.
    if (rowsPerBlock * groups >= left) {
      rowsPerBlock = (left + groups - 1) / groups;
      while ((groups - 1) * rowsPerBlock >= left) --groups;
    }
    const int take = std::min(rowsPerBlock * groups, left);
    const int chunkRows = take + (title ? 1 : 0);
    clsTableAttributes c;
    c.TextArray_ = TextArray(n, chunkRows);
    int r = 1;
    if (title) {
      for (int col = 1; col <= n; ++col) c.TextArray_(col, 1) = q.TextArray_(col, 1);
      r = 2;
    }
    for (int k = 0; k < take; ++k, ++r)
      for (int col = 1; col <= n; ++col)
        c.TextArray_(col, r) = q.TextArray_(col, firstBody + placed + k);
    placed += take;
    c.FirstRowIsTitle = title;
    // Only the chunk that holds the table's last row may show it as a total.
    c.TotalLastRow = placed == bodyCount ? q.TotalLastRow : false;
    c.Left = q.Left + leftMargin_;
    c.TitleHeight = q.TitleHeight, c.TitleForeColor = q.TitleForeColor;
    c.TitleFontName = q.TitleFontName, c.TitleFontSize = q.TitleFontSize;
    c.TitleFontBold = q.TitleFontBold, c.TitleFontItalic = q.TitleFontItalic;
    c.TitleFontUnderline = q.TitleFontUnderline, c.TitleFontStrikethru = q.TitleFontStrikethru;
    c.TitleWordWrap = q.TitleWordWrap;
    c.BodyHeight = q.BodyHeight, c.BodyForeColor = q.BodyForeColor;
    c.BodyFontName = q.BodyFontName, c.BodyFontSize = q.BodyFontSize;
    c.BodyFontBold = q.BodyFontBold, c.BodyFontItalic = q.BodyFontItalic;
    c.BodyFontUnderline = q.BodyFontUnderline, c.BodyFontStrikethru = q.BodyFontStrikethru;
    c.BodyWordWrap = q.BodyWordWrap;
    c.TotalColumns = groups;
    c.ColumnSpacing = q.ColumnSpacing, c.CellSpacing = q.CellSpacing;
    c.BorderColor = q.BorderColor;
    c.BorderWidth = dots(q.BorderWidth);
    for (int col = 1; col < n; ++col) {
      const clsColumnAttributes& a = q.Columns.Item(col);
      c.Columns.Add(a.ColumnWidth, a.TitleAlign, a.BodyAlign);
    }
    // The last column keeps its texts in the chunk but gets no width, whatever the queued table
    // gave it.
    c.Columns.Add(0, 0, 0);
    c.Top = chunkTop;
    Pages.back().emplace_back(std::move(c));
    // No room left forces a new page on the next round.
    room = 0;
  }
  // The first block is the tallest, so its row count gives the height of the last chunk.
  curY_ = chunkTop + q.BodyHeight * rowsPerBlock + titleH;
}
