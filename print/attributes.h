// Page objects of a print job: the attribute classes (text boxes, rotated text, pictures, tables,
// rectangles, lines, point sets), their collections, the job's queue of objects in the order they
// were added, and the mixed list of objects repeated on every page. No GUI code here.
//
// Units: positions and sizes in millimetres; line, frame and dot widths in tenths of a millimetre
// (device dots once a job is laid out); font sizes and character metrics in points; colours are
// RGB with red in the low byte.
#pragma once

#include <QImage>
#include <QString>

#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "ui/control.h"

namespace modPrint {

// A two-dimensional array indexed (column, row), both from 1, as the tables and point sets hold
// their data. An index outside the bounds raises error 9.
template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int cols, int rows) : cols_(cols), rows_(rows), v_(size_t(cols) * size_t(rows)) {}
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  bool empty() const { return cols_ == 0 || rows_ == 0; }
  T& operator()(int c, int r) { return v_[at(c, r)]; }
  const T& operator()(int c, int r) const { return v_[at(c, r)]; }

 private:
  size_t at(int c, int r) const {
    if (c < 1 || c > cols_ || r < 1 || r > rows_)
      throw ui::RuntimeError(9, QStringLiteral("Subscript out of range"));
    return size_t(r - 1) * size_t(cols_) + size_t(c - 1);
  }
  int cols_ = 0, rows_ = 0;
  std::vector<T> v_;
};
using TextArray = Array2D<QString>;
using PointArray = Array2D<double>;  // (1, i) is the x and (2, i) the y of point i, mm

// Text format flags of the text drawing: 0 left, 1 centred, 2 right; 16 breaks lines at words,
// 64 expands tab characters.
constexpr int DT_CENTER = 1;
constexpr int DT_RIGHT = 2;
constexpr int DT_WORDBREAK = 16;
constexpr int DT_EXPANDTABS = 64;

// The default font of new page objects: set by InitJob (see modPrint.h).
QString PoliceDefautCourante();
double TaillePoliceDefautCourante();

struct clsLabelAttributes {
  QString Caption;
  int ForeColor = 0;
  QString FontName = PoliceDefautCourante();
  double FontSize = TaillePoliceDefautCourante();
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
  bool PositionIsAbsolute = false;
  double Left = 0, Top = 0, Bottom = 0, Right = 0;
  double CellSpacing = 0;
  bool WordWrap = false;
  int FillStyle = 1;
  int FillColor = 0;
  int BorderColor = 0;
  double BorderWidth = 0;  // 0: neither frame nor fill
  int Align = 0;
  QString Tag;
};

struct clsLabelExAttributes {
  QString Caption;
  int ForeColor = 0;
  QString FontName = PoliceDefautCourante();
  double CharHeight = TaillePoliceDefautCourante();
  double CharWidth = 0;  // 0 keeps the font's own proportions
  int Angle = 0;         // tenths of a degree, counter-clockwise
  int CharWeight = 0;    // 0 to 1000; 0 leaves the choice to the system
  bool FontItalic = false, FontUnderline = false, FontStrikeOut = false;
  bool PositionIsAbsolute = false;
  double Left = 0, Top = 0, Bottom = 0, Right = 0;
  double CellSpacing = 0;
  int FillStyle = 1;
  int FillColor = 0;
  int BorderWidth = 0;
  int BorderColor = 0;
  bool WordWrap = false;
  int Align = 0;
  QString Tag;
};

struct clsRectangleAttributes {
  bool PositionIsAbsolute = false;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  int FillStyle = 1;
  int FillColor = 0;
  int BorderColor = 0;
  int BorderWidth = 1;
  QString Tag;
};

struct clsLineAttributes {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int Size = 1;
  int Color = 0;
  bool PositionIsAbsolute = false;
  QString Tag;
};

struct clsPointAttributes {
  PointArray PointArray_;  // named PointArray in the composers' calls
  int Size = 1;
  int Color = 0;
  bool PositionIsAbsolute = false;
  QString Tag;
};

struct clsImageAttributes {
  QImage Image;
  bool PositionIsAbsolute = false;
  double Left = 0, Top = 0;
  std::optional<double> Width, Height;  // missing: the picture's own size
  QString Tag;
};

// The number at the start of a text: blanks skipped, "." as the decimal separator, "&H"
// hexadecimal and "&O" octal; 0 when no number starts the text.
double Val(const QString& text);

// The picture's own size in hundredths of a millimetre (from its resolution; 96 dpi when it
// carries none).
double LargeurHimetric(const QImage& image);
double HauteurHimetric(const QImage& image);

struct clsColumnAttributes {
  double ColumnWidth = 0;
  int TitleAlign = 0;
  int BodyAlign = 0;
  QString Tag;
};

class clsColumns {
 public:
  clsColumnAttributes& Add(double ColumnWidth, int TitleAlign, int BodyAlign);
  int Count() const { return int(items_.size()); }
  // Index from 1; outside the list raises error 9.
  clsColumnAttributes& Item(int Index);
  const clsColumnAttributes& Item(int Index) const;
  void Clear() { items_.clear(); }

 private:
  std::deque<clsColumnAttributes> items_;
};

struct clsTableAttributes {
  TextArray TextArray_;  // (column, row); the column after the last drawn one holds cell formats
  bool FirstRowIsTitle = true;
  bool TotalLastRow = true;
  double Left = 0, Top = 0;
  bool PositionIsAbsolute = false;
  double TitleHeight = 7;
  int TitleForeColor = 0;
  QString TitleFontName = PoliceDefautCourante();
  double TitleFontSize = TaillePoliceDefautCourante();
  bool TitleFontBold = true;
  bool TitleFontItalic = false, TitleFontUnderline = false, TitleFontStrikethru = false;
  bool TitleWordWrap = false;
  double BodyHeight = 5.5;
  int BodyForeColor = 0;
  QString BodyFontName = PoliceDefautCourante();
  double BodyFontSize = TaillePoliceDefautCourante();
  bool BodyFontBold = false, BodyFontItalic = false, BodyFontUnderline = false,
       BodyFontStrikethru = false, BodyWordWrap = false;
  int TotalColumns = 1;
  double ColumnSpacing = 0;
  double CellSpacing = 0;
  int BorderWidth = 0;
  int BorderColor = 0;
  clsColumns Columns;
  QString Tag;
};

// One object of a page or of the repeated list; its kind is the alternative it holds.
using PageObject = std::variant<clsLabelAttributes, clsLabelExAttributes, clsLineAttributes,
                                clsRectangleAttributes, clsPointAttributes, clsImageAttributes,
                                clsTableAttributes>;
using Page = std::vector<PageObject>;

// The job's order of objects: items "type/index" (type 0 page break, 1 point set, 2 line,
// 3 rectangle, 4 picture, 5 label, 6 rotated label, 7 table). Capacity grows by 20.
class clsQueue {
 public:
  void Add(int objType, int objIndex);
  int Count() const { return count_; }
  int Capacity() const { return int(items_.size()); }
  // Index from 1; outside the count raises error 9.
  const QString& Item(int Index) const;

 private:
  std::vector<QString> items_ = std::vector<QString>(20);
  int count_ = 0;
};

// Objects of one kind, numbered from 1; each Add queues "type/n". At most 32767 objects (error 6,
// overflow, beyond).
template <class T, int Type>
class clsCollection {
 public:
  int Count() const { return int(items_.size()); }
  T& Item(int Index) {
    if (Index < 1 || Index > Count())
      throw ui::RuntimeError(9, QStringLiteral("Subscript out of range"));
    return items_[size_t(Index - 1)];
  }
  const T& Item(int Index) const { return const_cast<clsCollection*>(this)->Item(Index); }

 protected:
  T& append(T&& obj);

 private:
  std::deque<T> items_;
};

class clsLabels : public clsCollection<clsLabelAttributes, 5> {
 public:
  clsLabelAttributes& Add(const QString& Caption, double Left, double Top, double Right,
                          double Bottom, bool PositionIsAbsolute);
};
class clsLabelsEx : public clsCollection<clsLabelExAttributes, 6> {
 public:
  clsLabelExAttributes& Add(const QString& Caption, double Left, double Top, double Right,
                            double Bottom, bool PositionIsAbsolute);
};
class clsImages : public clsCollection<clsImageAttributes, 4> {
 public:
  clsImageAttributes& Add(const QImage& Image, double Left, double Top,
                          std::optional<double> Width, std::optional<double> Height,
                          bool PositionIsAbsolute);
};
class clsTables : public clsCollection<clsTableAttributes, 7> {
 public:
  clsTableAttributes& Add(const TextArray& TextArray, double Left, double Top, int BorderWidth,
                          double CellSpacing, bool PositionIsAbsolute);
};
class clsRectangles : public clsCollection<clsRectangleAttributes, 3> {
 public:
  clsRectangleAttributes& Add(double Left, double Top, double Right, double Bottom,
                              bool PositionIsAbsolute);
};
class clsLines : public clsCollection<clsLineAttributes, 2> {
 public:
  clsLineAttributes& Add(double x1, double y1, double x2, double y2, bool PositionIsAbsolute);
};
class clsPoints : public clsCollection<clsPointAttributes, 1> {
 public:
  clsPointAttributes& Add(const PointArray& PointArray, bool PositionIsAbsolute);
};
class clsPageBreaks {
 public:
  void Add();
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

// Objects drawn on every page (heads, feet, page numbers): not queued, not paginated; their y is
// measured from the top of the printable area, their x from the left margin.
class clsRepeats {
 public:
  void AddLabel(const QString& Caption, double Left, double Top, double Right, double Bottom,
                bool WordWrap, int Align, int ForeColor, const QString& FontName, double FontSize,
                bool FontBold, bool FontItalic, bool FontUnderline, bool FontStrikethru,
                int BorderWidth, double CellSpacing, int BorderColor, int FillColor,
                int FillStyle);
  void AddLabelEx(const QString& Caption, double Left, double Top, double Right, double Bottom,
                  bool WordWrap, int Align, int ForeColor, int Angle, const QString& FontName,
                  int CharHeight, int CharWidth, int CharWeight, bool FontItalic,
                  bool FontUnderline, bool FontStrikeOut, int BorderWidth, double CellSpacing,
                  int BorderColor, int FillColor, int FillStyle);
  void AddImage(const QImage& Image, double Left, double Top, std::optional<double> Width = {},
                std::optional<double> Height = {});
  void AddRectangle(int BorderColor, int BorderWidth, double Left, double Top, double Right,
                    double Bottom, int FillColor, int FillStyle);
  void AddLine(double x1, double y1, double x2, double y2, int Size, int Color);
  void AddPoint(const PointArray& PointArray, int Size, int Color);
  int Count() const { return int(items_.size()); }
  // Index from 1; outside the list raises error 9.
  const PageObject& Item(int Index) const;

 private:
  std::vector<PageObject> items_;
};

}  // namespace modPrint
