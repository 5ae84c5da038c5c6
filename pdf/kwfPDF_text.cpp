// kwfPDF: fonts, text, rotated text, cells (word wrap, borders, fill, alignment, justification)
// and URI links. Texts are Windows-1252 bytes in the file (the fonts use WinAnsiEncoding) and are
// measured with the AFM widths of the current font.
#include <cmath>

#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"
#include "platform/cp1252.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Both limits are enforced by checkLinkRoom, which throws a PDFError past them.
constexpr int kMaxLinkPages = 1000;
constexpr int kMaxLinksPerPage = 1000;

}  // namespace

// ---- Fonts ---------------------------------------------------------------------------------------

void kwfPDF::PDFSetFont(int FontNumber, int Size, int Style) {
  // FontNumber indexes this table, so the order is part of the interface: 0 is Helvetica, 2 is
  // Times.
  static const char* const kFamilies[] = {"Helvetica", "Courier", "Times", "Symbol",
                                          "ZapfDingbats"};
  // Bold and italic start afresh at each call. bUnderline is left alone, so an underline requested
  // but not yet drawn survives a font change; the drawing methods clear it.
  bItalic = bBold = false;
  if (FontNumber < 0 || FontNumber > 4) {
    message(QStringLiteral("Font name - "),
            QStringLiteral("Font name set incorrectly : %1.").arg(FontNumber) + kCrLf +
                QStringLiteral("Font set to Times New Roman."));
    FontName = QStringLiteral("Times-Roman");
    FontSize = Size;
    return;
  }
  FontFamily = QLatin1String(kFamilies[FontNumber]);
  // Style is read as a set of decimal digits, not as a bit mask: 1 is italic, 2 bold, 3 underline.
  // So 12 and 21 both give bold italic, and 13 gives underlined italic.
  const QString digits = QString::number(Style);
  if (digits.contains(QLatin1Char('1'))) bItalic = true;
  if (digits.contains(QLatin1Char('2'))) bBold = true;
  if (digits.contains(QLatin1Char('3'))) bUnderline = true;

  const bool times = FontNumber == 2;
  if (FontNumber >= 3)
    FontName = FontFamily;  // Symbol and ZapfDingbats have no styled faces
  else if (bItalic && bBold)
    FontName = FontFamily + (times ? QStringLiteral("-BoldItalic") : QStringLiteral("-BoldOblique"));
  else if (bItalic)
    FontName = FontFamily + (times ? QStringLiteral("-Italic") : QStringLiteral("-Oblique"));
  else if (bBold)
    FontName = FontFamily + QStringLiteral("-Bold");
  else
    FontName = times ? QStringLiteral("Times-Roman") : FontFamily;
  FontSize = Size;
}

// The "/F" number of the current font. Text needs a chosen font that the file declares.
int kwfPDF::fontResource() const {
  // Callers run this before writing to the page, so a missing or undeclared font throws without
  // leaving half a text object behind.
  if (FontName.isEmpty())
    throw PDFError(QStringLiteral("Aucune police n'est choisie : appelez PDFSetFont avant "
                                  "d'écrire du texte."));
  // The resource number is the font's place in TabAfmFonts counted from 1: index 0 is written as
  // /F1. Reordering that list changes the numbers that text already written refers to.
  const qsizetype index = TabAfmFonts.indexOf(FontName);
  if (index < 0)
    throw PDFError(QStringLiteral("La police « %1 » n'a pas de fichier de métriques dans « %2 » : "
                                  "elle ne peut pas être utilisée.")
                       .arg(FontName, PathConfig));
  return int(index) + 1;
}

// The result is in points, the unit of the font size: textOut divides it by ScaleFactor to get
// back to the caller's units.
double kwfPDF::currentWidth(const QByteArray& bytes) {
  return bytesWidth(bytes, FontName, effectiveSize());
}

// A PDF literal string's text: "\", "(" and ")" get a backslash before them.
void kwfPDF::appendEscaped(pdfnum::Line& out, const QByteArray& bytes) {
  const char* data = bytes.constData();
  const qsizetype len = bytes.size();
  qsizetype from = 0;
  // Bytes are copied in runs. At a special character the run before it and a backslash are
  // written, and the character itself opens the next run: for "a(b" the pieces are "a", "\" and
  // "(b".
  for (qsizetype i = 0; i < len; ++i) {
    const char ch = data[i];
    if (ch == '\\' || ch == '(' || ch == ')') {
      out.put(data + from, i - from) << '\\';
      from = i;
    }
  }
  out.put(data + from, len - from);
}

QByteArray kwfPDF::escapeText(const QByteArray& bytes) {
  QByteArray text;
  {
    // The inner block ends the Line before the return, because the last buffered bytes reach text
    // only when its destructor flushes.
    pdfnum::Line out(text);
    appendEscaped(out, bytes);
  }
  return text;
}

// ---- Free text -----------------------------------------------------------------------------------

void kwfPDF::PDFTextOut(const QString& Text, double X, double Y) {
  requireDocument("PDFTextOut");
  checkNumbers({X, Y}, "PDFTextOut");
  textOut(platform::cp1252::encode(Text), X, Y);
}

void kwfPDF::textOut(const QByteArray& text, double X, double Y) {
  // A zero coordinate means "carry on from the current position", so a text lands at exactly 0
  // only when PosX or PosY is 0 itself.
  if (X == 0) X = PosX;
  if (Y == 0) Y = PosY;
  const int n = fontResource();
  const int size = effectiveSize();
  const double width = currentWidth(text);  // measured first: a bad text changes nothing
  const bool colour = !TextColor.isEmpty();
  const double k = ScaleFactor;
  const QByteArray underline = bUnderline ? PDFUnderline(false, text, X * k, Y * k) : QByteArray();

  pdfnum::Line out(PageBuffer);
  // The q here and the Q below enclose the text, so that its colour doesn't carry over to what is
  // drawn next.
  if (colour) out << "q " << TextColor << " \r\n";
  out << "%DEBUT_TEXT/%\r\nBT\r\n";
  // A rotation serves for one text only and is then reset to 0.
  if (Rotation != 0) {
    PDFRotateText(out, X, Y);
    Rotation = 0;
  } else {
    // PDF measures y upwards from the bottom of the page, hence the subtraction: with a page
    // height of 842, a scale of 2 and Y = 100, the text goes to 642.
    out.num((LeftMargin + X) * k) << ' ';
    out.num(pageHeight() - Y * k) << " Td\r\n";
  }
  out << "/F";
  out.whole(n) << ' ';
  out.num(size) << " Tf\r\n(";
  appendEscaped(out, text);
  out << ") Tj\r\nET\r\n";
  if (bUnderline) (out << underline).eol();
  if (colour) out << "Q\r\n";
  out << "%FIN_TEXT/%\r\n";
  bUnderline = false;
  // The position moves right by the text's width and down by one font size, so a following call
  // with X = 0 continues after this text, and one with Y = 0 goes one font size lower.
  PosX = X + width / k;
  PosY = Y + size / k;
}

// The text matrix of a rotated text (pi taken as 3.1416); no left margin is added.
void kwfPDF::PDFRotateText(pdfnum::Line& out, double X, double Y) {
  // The minus sign makes a positive Rotation turn the text clockwise: 90 gives the matrix 0 -1 1
  // 0, text running down the page. Five decimals are kept because two would visibly distort small
  // angles.
  const double r = -Rotation * 3.1416 / 180;
  out.num(std::cos(r), 5) << ' ';
  out.num(std::sin(r), 5) << ' ';
  out.num(-std::sin(r), 5) << ' ';
  out.num(std::cos(r), 5) << ' ';
  appendPoint(out, X, Y);
  out << " Tm\r\n";
}

// ---- Cells ---------------------------------------------------------------------------------------

void kwfPDF::PDFSetBorder(int value) {
  // Single digits are handled here; a longer value is read below as a set of sides, whatever the
  // digit order. Both 2345 and 5432 give "LRTB", and a value with none of the digits 2 to 5, such
  // as 10, leaves Border empty, which draws no side.
  switch (value) {
    case 0: Border = "0"; return;
    case 1: Border = "1"; return;
    case 2: Border = "T"; return;
    case 3: Border = "B"; return;
    case 4: Border = "L"; return;
    case 5: Border = "R"; return;
    default: break;
  }
  const QByteArray digits = QByteArray::number(value);
  Border.clear();
  if (digits.contains('4')) Border.append('L');
  if (digits.contains('5')) Border.append('R');
  if (digits.contains('2')) Border.append('T');
  if (digits.contains('3')) Border.append('B');
}

void kwfPDF::PDFCell(const QString& Text, double X, double Y, double Width, double Height,
                     const QString& /*Link: a cell makes no link*/) {
  requireDocument("PDFCell");
  checkNumbers({X, Y, Width, Height}, "PDFCell");
  const QByteArray text = platform::cp1252::encode(Text);
  // Called only for its checks: it throws here if no usable font is chosen, before any line is
  // split or written.
  fontResource();
  const int size = effectiveSize();
  const afm::Widths& widths = widthsOf(FontName);
  const double usable = (Width - 2 * CellMargin) * 10.0 / size;

  // Split the text into lines: at CR LF, at the last space of a full line, or before the
  // character that overflows a line without spaces.
  struct CellLine {
    QByteArray text;
    bool atX;  // written at X (breaks and forced breaks), else at X - CellMargin
  };
  std::vector<CellLine> lines;
  const qsizetype len = text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.constData());
  // start is the first byte of the line being built, i the byte being measured, and lastSpace the
  // latest space on that line, or -1.
  qsizetype start = 0, i = 0, lastSpace = -1;
  double sum = 0;
  bool endsWithBreak = false;
  while (i < len) {
    // Only the CR LF pair breaks a line; a lone CR or LF is measured like any other character.
    if (bytes[i] == '\r' && i + 1 < len && bytes[i + 1] == '\n') {
      lines.push_back({text.mid(start, i - start), true});
      start = i = i + 2;
      sum = 0;
      lastSpace = -1;
      // A break that ends the text adds no empty line after it: "A" followed by CR LF gives one
      // line, while two breaks between "A" and "B" give an empty line in the middle.
      endsWithBreak = start == len;
      continue;
    }
    if (bytes[i] == 0)
      throw PDFError(QStringLiteral("Un texte contient le caractère de code 0 : il ne peut pas "
                                    "être mesuré."));
    if (bytes[i] == ' ') lastSpace = i;
    // The running sum is rounded after every character, so it drifts from the exact width. At size
    // 12, characters of width 556 (6.672 each) bring it to 7, 14, 21, and ten of them to 70
    // instead of 66.72.
    sum = std::nearbyint(sum + widths.width[bytes[i]] * size / 1000.0);
    if (sum <= usable) {
      ++i;
      continue;
    }
    // The space at the break is dropped, and measuring restarts just after it, so the characters
    // already read beyond the space are measured again as the start of the next line.
    if (lastSpace >= start) {
      lines.push_back({text.mid(start, lastSpace - start), false});
      start = i = lastSpace + 1;
    } else {
      // Without this minimum, a cell narrower than one character would never advance and the loop
      // would not end.
      const qsizetype end = i > start ? i : i + 1;  // at least one character a line
      lines.push_back({text.mid(start, end - start), true});
      start = i = end;
    }
    sum = 0;
    lastSpace = -1;
  }
  // An empty text also passes here and yields one empty line, so its borders and fill are still
  // drawn.
  if (!endsWithBreak) lines.push_back({text.mid(start), false});

  QByteArray first, others;
  const QByteArray upper = Border.toUpper();
  // The lines are stacked as one cell, so the top goes to the first, the bottom to the last, and
  // no rule is drawn between them. With Border "1", three lines get "LRT", "LR" and "LRB"; a
  // single line gets "LRTB". The sides are worked out before the loop because it overwrites
  // Border.
  if (Border == "1" || Border == "LRTB") {
    first = "LRT";
    others = "LR";
  } else {
    if (upper.contains('L')) others.append('L');
    if (upper.contains('R')) others.append('R');
    first = others;
    if (upper.contains('T')) first.append('T');
  }
  const bool bottom = Border == "1" || upper.contains('B');

  PDFOutLine(PageBuffer, "%DEBUT_CELL/%");
  for (size_t j = 0; j < lines.size(); ++j) {
    Border = j == 0 ? first : others;
    if (j + 1 == lines.size() && bottom) Border.append('B');
    // Height is the height of one line, so a text split into three lines makes a cell three times
    // as tall.
    PDFCellLine(lines[j].text, lines[j].atX ? X : X - CellMargin, Y + double(j) * Height, Width,
                Height, QString());
  }
  bUnderline = false;
  // Word spacing persists in PDF from one text object to the next, so it is put back to 0 or later
  // texts would be stretched too.
  if (Alignment == "FJ") {
    PDFOutLine(PageBuffer, "0 Tw");
    WordSpacing = 0;
  }
  PDFOutLine(PageBuffer, "%FIN_CELL/%");
}

void kwfPDF::PDFCellLine(const QByteArray& Text, double X, double Y, double Width, double Height,
                         const QString& Link) {
  const double k = ScaleFactor;
  const double H = pageHeight();
  const int n = fontResource();
  const int size = effectiveSize();
  const double textWidth = currentWidth(Text);
  pdfnum::Line out(PageBuffer);

  (out << LineColor.trimmed()).eol() << DrawColor;
  out.eol();

  // Box and sides, held to be written as one line after the alignment; each ends with a CR.
  QByteArray held;
  {
    // This second Line fills held and must be closed by the end of the block, before held is read
    // below.
    pdfnum::Line hold(held);
    if (Border == "1" || bFill) {
      appendPoint(hold, X, Y);
      hold << ' ';
      hold.num(Width * k) << ' ';
      // The height is negative because the box extends downwards from Y while PDF's y grows
      // upwards. The operators are B for fill and stroke, f for fill alone and S for stroke alone.
      hold.num(-Height * k) << " re " << (bFill && Border == "1" ? "B" : bFill ? "f" : "S");
      hold << '\r';
    }
    if (Border != "0" && Border != "1") {
      // The width goes straight to out, not to held, so it precedes the strokes that use it.
      out.num(LineWidth * k) << " w\r\n";
      auto segment = [&](double x1, double y1, double x2, double y2, const char* end) {
        appendPoint(hold, x1, y1);
        hold << " m ";
        appendPoint(hold, x2, y2);
        hold << end << '\r';
      };
      if (Border.contains('L')) segment(X, Y, X, Y + Height, " l S");
      if (Border.contains('T')) segment(X, Y, X + Width, Y, " l S ");
      if (Border.contains('R')) segment(X + Width, Y, X + Width, Y + Height, " l S ");
      if (Border.contains('B')) segment(X, Y + Height, X + Width, Y + Height, " l S ");
    }
  }
  // A border serves for one line of a cell; PDFCell sets it again for each line, and PDFSetBorder
  // must be called again for the next cell.
  Border = "0";

  double a = 2 * CellMargin;
  if (Alignment == "C") {
    // a is the text's offset from the cell's left edge. For a cell 200 points wide and a text
    // measuring 80.4, centring gives (200 - 80) / 2 = 60.
    a = std::nearbyint((Width * k - std::nearbyint(textWidth)) / 2);
  } else if (Alignment == "R") {
    a = std::nearbyint(Width * k - CellMargin - std::nearbyint(textWidth));
  } else if (Alignment == "FJ") {
    const int spaces = int(Text.count(' '));
    // The space left over is shared among the gaps; a line without spaces divides by 1 rather than
    // by 0.
    WordSpacing = (Width * k - (spaces + 1) * CellMargin - textWidth) / (spaces ? spaces : 1);
    out.num(WordSpacing * k, 3) << " Tw\r\n";
  }
  if (!held.isEmpty()) (out << held).eol();

  if (!Link.isEmpty()) {
    bUnderline = true;
    PDFAddLink(a + X, Y + Height / 2 - size / 2.0, wholeNumber(textWidth, "PDFCell"), size,
               platform::cp1252::encode(Link));
  }
  // The baseline lies 0.3 x the font size below the middle of the line.
  const double baseline = H - (Height / 2 * k + Y * k + 0.3 * size);
  const bool colour = !TextColor.isEmpty();
  if (colour) out << "q " << TextColor << " \r\n";
  if (bUnderline) (out << PDFUnderline(true, Text, a + X * k, baseline)).eol();

  CellX = X;
  CellY = Y;
  out << "BT\r\n/F";
  out.whole(n) << ' ';
  out.whole(size) << " Tf\r\n";
  out.num(a + X * k) << ' ';
  out.num(baseline) << " Td\r\n(";
  appendEscaped(out, Text);
  out << ") Tj\r\nET\r\n";
  if (colour) out << "Q\r\n";
  // PDFLinkArea below may call PDFLink, which writes to PageBuffer directly. Without this flush
  // its output would land ahead of the cell text still held in the buffer.
  out.flush();

  // LinkText and LinkKind are how PDFLink learns that the area belongs to a cell: it then measures
  // this text and shows none of its own.
  LinkText = Text;
  LinkKind = QStringLiteral("CELL");
  PDFLinkArea(Link, LinkKind, CellX, CellY);
  LinkKind.clear();
  // The position is left at the cell's bottom right corner.
  PosX = X + Width;
  PosY = Y + Height;
}

// ---- Links ---------------------------------------------------------------------------------------

void kwfPDF::PDFLink(double X, double Y, const QString& Text, const QString& Link) {
  requireDocument("PDFLink");
  checkNumbers({X, Y}, "PDFLink");
  fontResource();
  checkLinkRoom();  // before anything is written

  const QByteArray text = platform::cp1252::encode(Text);
  const int size = effectiveSize();
  PDFOutLine(PageBuffer, "%DEBUT_LINK/%");
  bUnderline = true;
  int w = 0, h = size;
  QByteArray shown;
  // Each kind decides the size of the clickable area. Only the last case, a plain link, sets
  // shown; the others go over something already drawn, so textOut gets an empty text.
  if (bLinkImage) {
    TextColor = PDFColorOp(0, 0, 255, ColourKind::Text);
    w = wholeFloor(LastImageWidth, "PDFLink");
    h = wholeFloor(LastImageHeight, "PDFLink");
  } else if (LinkKind == QLatin1String("ELLIPSE") || LinkKind == QLatin1String("CELL")) {
    w = wholeFloor(currentWidth(LinkText), "PDFLink");
  } else if (LinkKind == QLatin1String("RECTANGLE")) {
    w = LinkWidth;
  } else {
    w = wholeFloor(currentWidth(text), "PDFLink");
    shown = text;
  }
  textOut(shown, X, Y);
  bLinkImage = false;
  bUnderline = false;
  LinkKind.clear();
  // With no Link given, the text is itself the target. PDFLinkArea relies on this, passing its
  // address as Text and an empty Link.
  PDFAddLink(X, Y, w, h, Link.isEmpty() ? text : platform::cp1252::encode(Link));
  PDFOutLine(PageBuffer, "%FIN_LINK/%");
}

void kwfPDF::checkLinkRoom() {
  if (PageNum < 1 || PageNum > kMaxLinkPages)
    throw PDFError(QStringLiteral("Lien impossible sur la page %1 : les liens sont limités aux "
                                  "pages 1 à %2.")
                       .arg(PageNum)
                       .arg(kMaxLinkPages));
  // Page n uses slot n - 1. The list grows up to the current page, with empty entries for pages
  // that have no link, so after this check callers can index the current page directly.
  if (int(TabLinks.size()) < PageNum) TabLinks.resize(size_t(PageNum));
  if (TabLinks[size_t(PageNum - 1)].size() >= size_t(kMaxLinksPerPage))
    throw PDFError(QStringLiteral("Trop de liens sur la page %1 (%2 au plus).")
                       .arg(PageNum)
                       .arg(kMaxLinksPerPage));
}

void kwfPDF::PDFAddLink(double X, double Y, int Width, int Height, const QByteArray& Target) {
  checkLinkRoom();
  std::vector<Link>& links = TabLinks[size_t(PageNum - 1)];
  // Counted only after the check has passed, so a refused link leaves the count unchanged.
  ++NbPageLinks;
  const double k = ScaleFactor;
  links.push_back({X * k, pageHeight() - Y * k, Width * k, Height * k, Target});
}

void kwfPDF::PDFLinkArea(const QString& Link, const QString& Kind, double X, double Y) {
  if (Kind == QLatin1String("IMAGE")) bLinkImage = true;
  if (!Link.isEmpty()) PDFLink(X, Y, Link, QString());
  // Cleared after PDFLink has measured it, and also when there was no link, so that a later link
  // can't pick up this text or the image flag.
  LinkText.clear();
  bLinkImage = false;
}
