// Page objects: the Add operations of the collections, the queue and the repeated objects.
#include "print/attributes.h"

#include <cmath>

#include "print/clsPrint.h"

namespace modPrint {

// Builds the objects of a printed page and records their order. A queued Add fills an attributes
// object and hands it to append, which stores it in the collection of its kind and then writes the
// kind and position into JobQueue, so that objects of different kinds share one sequence. Columns
// and repeated objects are stored without a queue entry. Positions count from 1 throughout, and
// Item raises runtime error 9 outside that range. The default font and JobQueue are module state
// read at the moment of each call, so they must be set before the objects are added.
QString PoliceDefautCourante() { return PoliceDefaut; }
double TaillePoliceDefautCourante() { return TaillePoliceDefaut; }

namespace {

// One inch is 2540 HIMETRIC units (hundredths of a millimetre), so a pixel at 96 dpi is about
// 26.46 units.
constexpr double kHimetricPar96Dpi = 2540.0 / 96.0;

// An image with no usable density is taken as 96 dpi: 96 pixels then give 2540. Otherwise a metre
// is 100000 units: 300 pixels at 10000 dots per metre give 3000, that is 30 mm.
double himetric(int pixels, int dotsPerMeter) {
  if (dotsPerMeter <= 0) return pixels * kHimetricPar96Dpi;
  return pixels * 100000.0 / dotsPerMeter;
}

// Appends to the current job's queue (no job: nothing to append to).
void enQueue(int type, int index) {
  if (JobQueue) JobQueue->Add(type, index);
}

// The 2 mm / 4 mm shift that made up for a foreign PDF driver's offset.
void decale(double& left, double& top, double* right, double* bottom) {
  // Changes the caller's own variables, so it must run before they are copied into the attributes.
  // Right and bottom move with left and top, which keeps the size; an image passes null for both
  // because it carries a width and height instead. Only clsLabels::Add and the AddLabel,
  // AddLabelEx and AddImage of clsRepeats call it; the other objects keep their coordinates as
  // given.
  if (!DecalagePDF()) return;
  left += 2;
  top += 4;
  if (right) *right += 2;
  if (bottom) *bottom += 4;
}

}  // namespace

// Reads the number at the start of a text and ignores what follows it: "12abc" gives 12, and a
// text that starts with no number gives 0. Spaces and tabs are dropped first, wherever they stand,
// so "1 234" gives 1234.
double Val(const QString& text) {
  QString s;
  for (QChar c : text)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) s += c;
  if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
      s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
    const int base = s.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
    long long v = 0;
    for (int i = 2; i < s.size(); ++i) {
      // A character that is no digit of either base becomes -1, which ends the loop below. A digit
      // too large for the base ends it as well: "&O18" stops at the 8 and gives 1.
      const int d = s.at(i).isDigit() ? s.at(i).digitValue()
                    : base == 16 && s.at(i).toUpper() >= QLatin1Char('A') &&
                            s.at(i).toUpper() <= QLatin1Char('F')
                        ? s.at(i).toUpper().unicode() - 'A' + 10
                        : -1;
      if (d < 0 || d >= base) break;
      v = v * base + d;
    }
    // Four hexadecimal digits or fewer read as a signed 16-bit number, as the runtime does.
    if (base == 16 && s.size() - 2 <= 4 && v >= 0x8000) v -= 0x10000;
    return double(v);
  }
  int i = 0;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
  while (i < s.size() && s[i].isDigit()) ++i;
  if (i < s.size() && s[i] == QLatin1Char('.')) {
    ++i;
    while (i < s.size() && s[i].isDigit()) ++i;
  }
  // The exponent is taken only when at least one digit follows it; j looks ahead and i moves only
  // then. "12E+" therefore keeps "12" and gives 12 instead of failing the conversion.
  if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
    int j = i + 1;
    if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
    if (j < s.size() && s[j].isDigit()) {
      while (j < s.size() && s[j].isDigit()) ++j;
      i = j;
    }
  }
  // The conversion fails on an empty prefix, a lone sign or a lone point, and the result is then
  // 0.
  bool ok = false;
  const double v = s.left(i).toDouble(&ok);
  return ok ? v : 0;
}

double LargeurHimetric(const QImage& image) {
  return himetric(image.width(), image.dotsPerMeterX());
}
double HauteurHimetric(const QImage& image) {
  return himetric(image.height(), image.dotsPerMeterY());
}

// ---- Columns ----------------------------------------------------------------------------------

clsColumnAttributes& clsColumns::Add(double ColumnWidth, int TitleAlign, int BodyAlign) {
  // The column is not queued. The reference returned lets the caller set the remaining attributes
  // on the stored column itself.
  items_.push_back({ColumnWidth, TitleAlign, BodyAlign, {}});
  return items_.back();
}

clsColumnAttributes& clsColumns::Item(int Index) {
  if (Index < 1 || Index > Count())
    throw ui::RuntimeError(9, QStringLiteral("Subscript out of range"));
  return items_[size_t(Index - 1)];
}
const clsColumnAttributes& clsColumns::Item(int Index) const {
  // The cast only shares the range check and lookup; the other overload modifies nothing.
  return const_cast<clsColumns*>(this)->Item(Index);
}

// ---- Queue -----------------------------------------------------------------------------------

void clsQueue::Add(int objType, int objIndex) {
  // count_ is the number of entries in use, while items_ grows by 20 slots at a time and may hold
  // empty ones past it. An entry is "type/index": the third label, of type 5, is stored as "5/3".
  ++count_;
  if (count_ > Capacity()) items_.resize(items_.size() + 20);
  items_[size_t(count_ - 1)] = QString::number(objType) + QLatin1Char('/') +
                               QString::number(objIndex);
}

const QString& clsQueue::Item(int Index) const {
  // Checked against count_ and not the size of items_, so the spare slots cannot be read.
  if (Index < 1 || Index > count_)
    throw ui::RuntimeError(9, QStringLiteral("Subscript out of range"));
  return items_[size_t(Index - 1)];
}

// ---- Queued collections ------------------------------------------------------------------------

template <class T, int Type>
T& clsCollection<T, Type>::append(T&& obj) {
  // The limit is the largest signed 16-bit number. It is tested before anything is stored, so a
  // refused object leaves both the collection and the queue unchanged.
  if (Count() >= 32767) throw ui::RuntimeError(6, QStringLiteral("Overflow"));
  items_.push_back(std::move(obj));
  // Must follow the push: Count() is then the position, from 1, of the object just added, the same
  // number Item takes.
  enQueue(Type, Count());
  return items_.back();
}

clsLabelAttributes& clsLabels::Add(const QString& Caption, double Left, double Top, double Right,
                                   double Bottom, bool PositionIsAbsolute) {
  clsLabelAttributes a;
  decale(Left, Top, &Right, &Bottom);
  a.Caption = Caption;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsLabelExAttributes& clsLabelsEx::Add(const QString& Caption, double Left, double Top,
                                       double Right, double Bottom, bool PositionIsAbsolute) {
  clsLabelExAttributes a;
  a.Caption = Caption;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsImageAttributes& clsImages::Add(const QImage& Image, double Left, double Top,
                                   std::optional<double> Width, std::optional<double> Height,
                                   bool PositionIsAbsolute) {
  clsImageAttributes a;
  a.Image = Image;
  // An absent width or height is stored as absent, with no size worked out here from the image.
  a.Left = Left, a.Top = Top, a.Width = Width, a.Height = Height;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsTableAttributes& clsTables::Add(const TextArray& TextArray, double Left, double Top,
                                   int BorderWidth, double CellSpacing, bool PositionIsAbsolute) {
  clsTableAttributes a;
  a.TextArray_ = TextArray;
  a.Left = Left, a.Top = Top, a.BorderWidth = BorderWidth, a.CellSpacing = CellSpacing;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsRectangleAttributes& clsRectangles::Add(double Left, double Top, double Right, double Bottom,
                                           bool PositionIsAbsolute) {
  clsRectangleAttributes a;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsLineAttributes& clsLines::Add(double x1, double y1, double x2, double y2,
                                 bool PositionIsAbsolute) {
  clsLineAttributes a;
  a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

clsPointAttributes& clsPoints::Add(const PointArray& PointArray, bool PositionIsAbsolute) {
  clsPointAttributes a;
  a.PointArray_ = PointArray;
  a.PositionIsAbsolute = PositionIsAbsolute;
  return append(std::move(a));
}

// A page break has no attributes, so a counter stands in for the collection; its queue entry has
// type 0, which no collection below uses.
void clsPageBreaks::Add() {
  if (count_ >= 32767) throw ui::RuntimeError(6, QStringLiteral("Overflow"));
  ++count_;
  enQueue(0, count_);
}

// ---- Repeated objects ----------------------------------------------------------------------------

void clsRepeats::AddLabel(const QString& Caption, double Left, double Top, double Right,
                          double Bottom, bool WordWrap, int Align, int ForeColor,
                          const QString& FontName, double FontSize, bool FontBold,
                          bool FontItalic, bool FontUnderline, bool FontStrikethru,
                          int BorderWidth, double CellSpacing, int BorderColor, int FillColor,
                          int FillStyle) {
  clsLabelAttributes a;
  decale(Left, Top, &Right, &Bottom);
  a.Caption = Caption;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.WordWrap = WordWrap, a.Align = Align, a.ForeColor = ForeColor;
  // The defaults are resolved now and stored in the label, so a later change of the default font
  // does not reach labels already added. A size of zero or less counts as not given.
  a.FontName = FontName.isEmpty() ? PoliceDefaut : FontName;
  a.FontSize = FontSize > 0 ? FontSize : TaillePoliceDefaut;
  a.FontBold = FontBold, a.FontItalic = FontItalic, a.FontUnderline = FontUnderline;
  a.FontStrikethru = FontStrikethru;
  a.BorderWidth = BorderWidth, a.CellSpacing = CellSpacing, a.BorderColor = BorderColor;
  a.FillColor = FillColor, a.FillStyle = FillStyle;
  items_.emplace_back(std::move(a));
}

void clsRepeats::AddLabelEx(const QString& Caption, double Left, double Top, double Right,
                            double Bottom, bool WordWrap, int Align, int ForeColor, int Angle,
                            const QString& FontName, int CharHeight, int CharWidth,
                            int CharWeight, bool FontItalic, bool FontUnderline,
                            bool FontStrikeOut, int BorderWidth, double CellSpacing,
                            int BorderColor, int FillColor, int FillStyle) {
  clsLabelExAttributes a;
  decale(Left, Top, &Right, &Bottom);
  a.Caption = Caption;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.WordWrap = WordWrap, a.Align = Align, a.ForeColor = ForeColor, a.Angle = Angle;
  // Only the font name has a default here; the character height, width and weight are stored as
  // given, zero included.
  a.FontName = FontName.isEmpty() ? PoliceDefaut : FontName;
  a.CharHeight = CharHeight, a.CharWidth = CharWidth, a.CharWeight = CharWeight;
  a.FontItalic = FontItalic, a.FontUnderline = FontUnderline, a.FontStrikeOut = FontStrikeOut;
  a.BorderWidth = BorderWidth, a.CellSpacing = CellSpacing, a.BorderColor = BorderColor;
  a.FillColor = FillColor, a.FillStyle = FillStyle;
  items_.emplace_back(std::move(a));
}

void clsRepeats::AddImage(const QImage& Image, double Left, double Top,
                          std::optional<double> Width, std::optional<double> Height) {
  clsImageAttributes a;
  decale(Left, Top, nullptr, nullptr);
  a.Image = Image;
  a.Left = Left, a.Top = Top, a.Width = Width, a.Height = Height;
  items_.emplace_back(std::move(a));
}

void clsRepeats::AddRectangle(int BorderColor, int BorderWidth, double Left, double Top,
                              double Right, double Bottom, int FillColor, int FillStyle) {
  clsRectangleAttributes a;
  a.BorderColor = BorderColor;
  // A width of 0 is stored as 1; a negative one passes unchanged. AddLine and AddPoint treat Size
  // the same way.
  a.BorderWidth = BorderWidth == 0 ? 1 : BorderWidth;
  a.Left = Left, a.Top = Top, a.Right = Right, a.Bottom = Bottom;
  a.FillColor = FillColor, a.FillStyle = FillStyle;
  items_.emplace_back(std::move(a));
}

void clsRepeats::AddLine(double x1, double y1, double x2, double y2, int Size, int Color) {
  clsLineAttributes a;
  a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
  a.Size = Size == 0 ? 1 : Size;
  a.Color = Color;
  items_.emplace_back(std::move(a));
}

void clsRepeats::AddPoint(const PointArray& PointArray, int Size, int Color) {
  clsPointAttributes a;
  a.PointArray_ = PointArray;
  a.Size = Size == 0 ? 1 : Size;
  a.Color = Color;
  items_.emplace_back(std::move(a));
}

const PageObject& clsRepeats::Item(int Index) const {
  if (Index < 1 || Index > Count())
    throw ui::RuntimeError(9, QStringLiteral("Subscript out of range"));
  return items_[size_t(Index - 1)];
}

// append is defined in this source file alone, so its code is generated here for each kind of
// object. The number is the type written in the queue entries: changing one changes how every
// queued object of that kind is labelled, and two kinds with the same number could not be told
// apart there.
template class clsCollection<clsLabelAttributes, 5>;
template class clsCollection<clsLabelExAttributes, 6>;
template class clsCollection<clsImageAttributes, 4>;
template class clsCollection<clsTableAttributes, 7>;
template class clsCollection<clsRectangleAttributes, 3>;
template class clsCollection<clsLineAttributes, 2>;
template class clsCollection<clsPointAttributes, 1>;

}  // namespace modPrint
