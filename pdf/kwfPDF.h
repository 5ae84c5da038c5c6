// kwfPDF: a self-contained writer of PDF 1.3 files. The caller opens a file (PDFFileName), begins
// the document, draws text, cells, lines, shapes and JPEG pictures on pages, sets bookmarks and
// links, and ends the document; the whole file (objects, cross-reference table, trailer) is then
// written at once, atomically. Fonts are the 14 standard PDF fonts, measured with AFM files.
//
// Coordinates are in the unit set by PDFSetUnit (centimetres by default), x from the left edge
// and y downwards from the top edge of the page. Setters that reject a value show a message box
// (see setMessageHandler) and apply a fallback; errors of files, tables and fonts are thrown to
// the caller as PDFError.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "pdf/afm.h"

namespace pdfnum {
class Line;
}

// An error of the PDF writer thrown to its caller (file, table bound, font metrics).
class PDFError : public std::runtime_error {
 public:
  explicit PDFError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

class kwfPDF {
 public:
  // A message box of the writer: title, text (parts separated by CR LF), and whether it carries
  // the error icon. Every box has an OK button only.
  using MessageHandler =
      std::function<void(const QString& title, const QString& text, bool errorIcon)>;
  // Replaces how messages are shown (by default a warning in the log: the writer shows no window;
  // a program with windows installs a handler that shows a message box); an empty handler
  // restores the default.
  static void setMessageHandler(MessageHandler handler);

  kwfPDF();
  ~kwfPDF();
  kwfPDF(const kwfPDF&) = delete;
  kwfPDF& operator=(const kwfPDF&) = delete;

  // ---- Document life cycle ----------------------------------------------------------------------
  void PDFInit();
  void PDFBeginDoc();
  void PDFNewPage();
  void PDFEndPage();
  void PDFEndDoc();

  // ---- Page setup and document properties ---------------------------------------------------------
  void PDFPathConfiguration(const QString& folder);
  void PDFSetUnit(int unit);
  QString PDFGetUnit() const;
  // A 32-bit number (0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal) or a list of two Doubles (width, height
  // in points).
  void PDFFormatPage(const QVariant& format);
  void PDFOrientation(int orientation);
  void PDFPageWidth(double width);
  double PDFGetPageWidth();
  void PDFPageHeight(double height);
  double PDFGetPageHeight();
  void PDFSetLeftMargin(double value);
  void PDFSetTopMargin(double value);
  void PDFSetRightMargin(double value);
  void PDFSetBottomMargin(double value);
  void PDFSetCellMargin(double value);
  double PDFGetLeftMargin() const { return LeftMargin; }
  double PDFGetTopMargin() const { return TopMargin; }
  double PDFGetRightMargin() const { return RightMargin; }
  double PDFGetBottomMargin() const { return BottomMargin; }
  double PDFGetCellMargin() const { return CellMargin; }
  void PDFSetMargins(int left, int top, int right, int bottom);
  int PDFGetX() const;
  int PDFGetY() const;
  int PDFPageNumber() const { return PageNum; }
  int PDFNbPage() const { return PageObjUpperBound; }
  void PDFTitle(const QString& value) { Title = value; }
  void PDFAuthor(const QString& value) { Author = value; }
  void PDFCreator(const QString& value) { Creator = value; }
  void PDFKeywords(const QString& value) { Keywords = value; }
  void PDFSubject(const QString& value) { Subject = value; }
  void PDFProducer(const QString& value) { Producer = value; }
  void PDFFileName(const QString& name);
  QString PDFGetFileName() const { return FileName; }
  void PDFConfirm(bool value) { bConfirm = value; }
  void PDFView(bool value) { bView = value; }
  void PDFUseThumbs(bool value) { bUseThumbs = value; }
  void PDFUseOutlines(bool value) { bUseOutlines = value; }
  void PDFSetZoomMode(int value) { ZoomMode = value; }
  QVariant PDFGetZoomMode() const { return ZoomMode; }
  void PDFSetLayoutMode(int value);
  QVariant PDFGetLayoutMode() const { return LayoutMode; }
  void PDFSetViewerPreferences(int value);
  void PDFWatermark(const QString& text);
  void PDFSetLineStyle(int style);
  void PDFSetLineWidth(double width);
  void PDFSetDrawMode(int mode);

  // ---- Graphics and colours ------------------------------------------------------------------
  // A colour: "#rrggbb", a colour number (red in the lowest byte) or a list of three components.
  void PDFSetTextColor(const QVariant& colour);
  void PDFSetLineColor(const QVariant& colour);
  void PDFSetDrawColor(const QVariant& colour);
  // The colour operators in use ("0 g", "1.000 0.000 0.000 RG" ...).
  QString PDFGetTextColor() const { return QString::fromLatin1(TextColor); }
  QString PDFGetLineColor() const { return QString::fromLatin1(LineColor); }
  QString PDFGetDrawColor() const { return QString::fromLatin1(DrawColor); }
  void PDFDrawLineHor(double X, double Y, double Width);
  void PDFDrawLineVer(double X, double Y, double Height);
  void PDFDrawLine(double X1, double Y1, double X2, double Y2);
  void PDFDrawRectangle(double X, double Y, double Width, double Height,
                        const QString& Link = QString());
  void PDFDrawEllipse(double X, double Y, double Width, double Height,
                      const QString& Link = QString());
  // Points x1, y1, x2, y2 ... of a closed polygon.
  void PDFDrawPolygon(const QList<double>& Points);
  void PDFSetAlignement(int value);
  QString PDFGetAlignement() const;

  // ---- Text, cells and links -------------------------------------------------------------------
  // Font 0 Helvetica, 1 Courier, 2 Times, 3 Symbol, 4 ZapfDingbats; style digits 1 italic,
  // 2 bold, 3 underline the next text.
  void PDFSetFont(int FontNumber, int Size, int Style);
  void PDFTextOut(const QString& Text, double X, double Y);
  void PDFSetRotation(double degrees) { Rotation = -degrees; }
  double PDFTextHeight() const { return FontSize * ScaleFactor; }
  void PDFSetBorder(int value);
  void PDFSetFill(bool value) { bFill = value; }
  void PDFCell(const QString& Text, double X, double Y, double Width, double Height,
               const QString& Link = QString());
  void PDFLink(double X, double Y, const QString& Text, const QString& Link);

  // ---- Font metrics --------------------------------------------------------------------------
  void PDFLoadAfm(const QString& sPathAFM);
  // Width in points of text in the named font at size in_FSize; an empty name is replaced by the
  // current font's name in the caller's variable.
  double PDFGetStringWidth(const QString& text, QString& fontName, int in_FSize);

  // ---- JPEG pictures -------------------------------------------------------------------------
  // Places a JPEG picture with its top left corner at (X, y); a size of 0 is computed from the
  // picture and returned in the caller's variable.
  void PDFImage(const QString& pFileName, double X, double y, double& w, double& h,
                const QString& URLLink = QString());
  double PDFImageWidth(const QString& pFileName);
  double PDFImageHeight(const QString& pFileName);

  // ---- Bookmarks -----------------------------------------------------------------------------
  // A bookmark at height y (user units from the top; -1 for the current position) of the page
  // being drawn. Levels start at 0 and go at most one level deeper than the bookmark before.
  void PDFSetBookmark(const QString& title, int iLevel, double y);

 private:
  struct PageEntry {
    double width = 0;
    double height = 0;
    char orientation = 'p';
    bool set = false;
  };
  struct Link {
    double x = 0, y = 0, w = 0, h = 0;
    QByteArray target;  // Windows-1252
  };
  struct PDFImageInfo {
    int Width = 0;
    int Height = 0;
    QByteArray ColorSpace;
    int BitsPerComponent = 8;
    QByteArray Data;
    QString ResolutionUnit;
    qint64 FileSize = 0;
    bool Adobe = false;  // an Adobe marker: CMYK samples are stored inverted
  };
  struct PDFBookmark {
    QString Title;
    int Level = 0;
    double Y = 0;
    int Page = 0;
    bool bPrev = false, bNext = false, bFirst = false, bLast = false;
    int First = 0, Next = 0, Prev = 0, Last = 0, Parent = 0;
  };
  enum class ColourKind { Text, Line, Draw };

  // Checks. Drawing is only possible inside a document; numbers must be finite and lie within
  // what a page can hold (kMaxNumber user units) before they are used or made whole. Each
  // failure is a PDFError naming the call or the value.
  static constexpr double kMaxNumber = 1e6;
  void requireDocument(const char* call) const;
  static double checkedNumber(double value, const char* what);
  static void checkNumbers(std::initializer_list<double> values, const char* call);
  static int wholeNumber(double value, const char* what);  // nearest whole number
  static int wholeFloor(double value, const char* what);   // whole part towards minus infinity
  // A text string of the information dictionary or of a bookmark: "(...)" with its Windows-1252
  // bytes when every character is ASCII or Latin-1, else "<FEFF...>" in UTF-16 so that viewers
  // show every character as typed.
  static QByteArray textString(const QString& text);

  // Output and byte accounting.
  void PDFOutLine(QByteArray& buffer, const QByteArray& text);
  void appendToFile(const QByteArray& bytes);
  void writeObject(const QByteArray& text);  // one line write of the object: text + CR LF
  // Starts object N = NbObjects + 1 anew in ObjBuffer ("%DEBUT_OBJ/%" first if marked); returns N.
  int beginObject(bool marked = false);
  // Ends ObjBuffer's object with "endobj" ("%FIN_OBJ/%" if marked) and writes it (writeObject).
  void endObject(bool marked = false);
  void PDFNewObj(qsizetype length);
  void openPage(bool markers);
  void endPage(bool markers);
  void writeFonts();
  void writePageTree();
  void writeResources();
  void writePages();
  void writeOutlines();
  void writeCatalog();
  void writeXref();
  void startViewer();
  static QByteArray PDFPadOffset(long long offset);

  // Settings helpers.
  PageEntry& currentEntry();
  void ensureEntries(int count);
  double pageHeight();
  double pageWidth();
  void PDFDrawWatermark();
  void PDFRotatedText(double X, double Y, const QString& Text, int Angle);
  static void message(const QString& topic, const QString& body, bool errorIcon = true);

  // Graphics helpers.
  void setColour(ColourKind kind, const QVariant& colour);
  static QByteArray PDFColorOp(int r, int g, int b, ColourKind kind);
  void appendPoint(pdfnum::Line& out, double x, double y);
  void PDFMoveTo(pdfnum::Line& out, double X, double Y);
  void PDFLineTo(pdfnum::Line& out, double X, double Y);
  void shapeColourLines(pdfnum::Line& out);
  void widthLine(pdfnum::Line& out, const char* paint);
  const char* paintOperator(bool rectangle) const;
  void strokeSegment(const char* begin, const char* end, double X1, double Y1, double X2,
                     double Y2);
  void fillFromLineColour();

  // Text helpers.
  int fontResource() const;  // throws when no declared font is chosen
  int effectiveSize() const { return FontSize == 0 ? 10 : FontSize; }
  const afm::Widths& widthsOf(const QString& fontName);
  double bytesWidth(const QByteArray& bytes, const QString& fontName, int size);
  double currentWidth(const QByteArray& bytes);
  static void appendEscaped(pdfnum::Line& out, const QByteArray& bytes);
  static QByteArray escapeText(const QByteArray& bytes);
  void textOut(const QByteArray& text, double X, double Y);
  void PDFCellLine(const QByteArray& Text, double X, double Y, double Width, double Height,
                   const QString& Link);
  void checkLinkRoom();  // throws when the page or its link table is full
  void PDFAddLink(double X, double Y, int Width, int Height, const QByteArray& Target);
  void PDFLinkArea(const QString& Link, const QString& Kind, double X, double Y);
  QByteArray PDFUnderline(bool bCell, const QByteArray& text, double x, double y);
  void PDFRotateText(pdfnum::Line& out, double X, double Y);

  // Pictures.
  bool acceptImageName(const QString& name);
  bool PDFReadJpeg(const QString& fileName, PDFImageInfo& info);
  void PDFPutImage(int c);

  // ---- State -----------------------------------------------------------------------------------
  // Output.
  QString FilePath, FileName;
  bool bOutputOpen = false;
  QByteArray OutFile;  // the whole file, written to disk by PDFEndDoc
  QByteArray ObjBuffer, PageBuffer;
  int NbObjects = 0;
  std::vector<long long> TabOffsets;  // index k-1: offset of object k; then that of "xref"
  bool bDocOpen = false;

  // Pages.
  int PageNum = 0;
  int PageIndex = 1;
  std::vector<PageEntry> TabPages;  // page-size entries 1..n at index 0..n-1
  std::vector<int> TabPageObj, TabPageRefs;
  std::vector<double> TabMediaW, TabMediaH;
  int PageObjUpperBound = -1;
  double PosX = 0, PosY = 0;

  // Objects written at the end.
  int PagesObj = 0, ResourcesObj = 0, CatalogObj = 0;
  QStringList TabAfmFonts;
  std::vector<int> TabFontObjs;
  std::vector<PDFImageInfo> TabImages;
  int NbImages = 0;
  std::vector<std::vector<Link>> TabLinks;  // by page number - 1
  int NbPageLinks = 0;
  std::vector<PDFBookmark> TabBookmarks;
  int OutlineRootObj = 0;
  double LastImageWidth = 0, LastImageHeight = 0;
  QString ViewerPath;
  bool bViewerFound = false;
  int DefaultMargin = 1;

  // Settings.
  QString PathConfig;
  double ScaleFactor = 72.0 / 2.54;
  int LeftMargin = 1, TopMargin = 1, RightMargin = 1, BottomMargin = 1;
  int CellMargin = 3;
  double LineWidth = 0.0567;
  QByteArray LineStyle;
  QByteArray DrawMode;
  QVariant ZoomMode, LayoutMode;
  int ViewerPref = 0;
  bool bViewerPref = false;
  bool bUseThumbs = false, bUseOutlines = false, bConfirm = false, bView = false;
  bool bWatermark = false;
  QString WatermarkText;
  QString Title, Author, Creator, Keywords, Subject, Producer;

  // Text and drawing state.
  QString FontName, FontFamily;
  int FontSize = 0;
  bool bItalic = false, bBold = false, bUnderline = false;
  QByteArray TextColor = "0 g", LineColor = "0 G", DrawColor = "0 g";
  QByteArray FillSource, FillOfLine;  // the fill form of a line colour, kept for the next line
  QByteArray Alignment;
  QByteArray Border;
  bool bFill = false;
  double Rotation = 0;
  double WordSpacing = 0;
  double CellX = 0, CellY = 0;
  QByteArray LinkText;
  QString LinkKind;
  int LinkWidth = 0;
  bool bLinkImage = false;

  // Parsed AFM widths by file path (a file is read once per folder choice).
  QHash<QString, std::shared_ptr<afm::Widths>> WidthCache;
};
