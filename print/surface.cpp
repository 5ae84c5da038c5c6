// The drawing surfaces: QPainter (printer, preview picture, PDF) and recording (tests).
#include "print/surface.h"

#include "ui/colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "print/attributes.h"
#include "ui/fonts.h"
#include "ui/retour_ligne.h"

namespace modPrint {

DrawSurface::~DrawSurface() = default;

int DrawSurface::FontPixelSize() const {
  return std::max(1, int(std::lround(FontSize * dpiY_ / 72.0)));
}

unsigned rgbOf(int color) {
  // A system colour (high bit set) prints as the colour it shows on screen.
  const unsigned c = unsigned(color < 0 ? ui::resolveColor(color) : color);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

namespace {

QColor colorOf(int color) { return QColor::fromRgba(rgbOf(color)); }

Qt::BrushStyle brushOf(int fillStyle) {
  switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// Qt's text flags for the format flags of the text drawing. Text is never read for access keys.
int qtFlagsOf(int format) {
  int f = Qt::AlignTop;
  if (format & DT_RIGHT)
    f |= Qt::AlignRight;
  else if (format & DT_CENTER)
    f |= Qt::AlignHCenter;
  else
    f |= Qt::AlignLeft;
  if (format & DT_WORDBREAK) f |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) f |= Qt::TextExpandTabs;
  return f;
}

// Text as it is drawn in a box of Size pixels with the flags Flags, in Font on Device: the lines
// that the box holds whole, the last of them ending in "…" when some of the text does not fit (a
// line wider than the box, or lines below its bottom), so that a cut text shows that it is cut.
// A text that fits is returned as it is.
QString TexteDansLaBoite(const QString& Text, const QFont& Font, const QSizeF& Size, int Flags,
                         QPaintDevice* Device) {
  const QFontMetricsF fm(Font, Device);
  const qreal largeur = Size.width();
  const auto finCoupee = [&](const QString& reste) {
    QString ligne = reste;
    ligne.replace(QChar::LineSeparator, u' ').replace(u'\n', u' ');
    return fm.elidedText(ligne, Qt::ElideRight, largeur);
  };
  if (!(Flags & Qt::TextWordWrap)) {
    QStringList lignes = Text.split(u'\n');
    bool coupe = false;
    for (QString& l : lignes)
      if (fm.horizontalAdvance(l) > largeur + 0.5) {
        l = finCoupee(l);
        coupe = true;
      }
    return coupe ? lignes.join(u'\n') : Text;
  }
  // The lines as the painter lays them out: a leading between two, each on a whole pixel.
  QString texte = Text;
  texte.replace(u'\n', QChar::LineSeparator);
  QTextLayout mise(texte, Font, Device);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  mise.setTextOption(option);
  mise.beginLayout();
  QList<int> debuts;  // where each line held whole starts
  bool deborde = false;
  qreal haut = -fm.leading();
  for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
    l.setLineWidth(largeur);
    haut = std::ceil(haut + fm.leading());
    const qreal bas = haut + l.height();
    if (bas > Size.height() + 0.5 && !debuts.isEmpty()) {
      deborde = true;
      break;
    }
    debuts << l.textStart();
    haut = bas;
  }
  mise.endLayout();
  if (!deborde) return Text;
  QString resultat;
  for (qsizetype k = 0; k + 1 < debuts.size(); ++k) {
    QString ligne = texte.mid(debuts[k], debuts[k + 1] - debuts[k]);
    if (ligne.endsWith(QChar::LineSeparator)) ligne.chop(1);
    resultat += ligne + u'\n';
  }
  return resultat + finCoupee(texte.mid(debuts.last()));
}

}  // namespace

// ---- QPainter --------------------------------------------------------------------------------

QPainterSurface::QPainterSurface(QPainter& painter, double dpiX, double dpiY)
    : DrawSurface(dpiX, dpiY), p_(painter) {}

void QPainterSurface::setPen(int color) {
  if (DrawStyle == 5) {
    p_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(colorOf(color));
  pen.setWidth(std::max(1, DrawWidth));
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p_.setPen(pen);
}

QRectF QPainterSurface::pxRect(double x1, double y1, double x2, double y2) const {
  return QRectF(QPointF(ScaleX(x1), ScaleY(y1)), QPointF(ScaleX(x2), ScaleY(y2))).normalized();
}

void QPainterSurface::Line(double x1, double y1, double x2, double y2, int color) {
  if (DrawStyle == 5) return;
  setPen(color);
  p_.drawLine(QPointF(ScaleX(x1), ScaleY(y1)), QPointF(ScaleX(x2), ScaleY(y2)));
}

void QPainterSurface::Box(double x1, double y1, double x2, double y2, int color) {
  setPen(color);
  p_.setBrush(QBrush(colorOf(FillColor), brushOf(FillStyle)));
  p_.drawRect(pxRect(x1, y1, x2, y2));
  p_.setBrush(Qt::NoBrush);
}

void QPainterSurface::BoxFilled(double x1, double y1, double x2, double y2, int color) {
  setPen(color);
  p_.setBrush(colorOf(color));
  p_.drawRect(pxRect(x1, y1, x2, y2));
  p_.setBrush(Qt::NoBrush);
}

void QPainterSurface::PSet(double x, double y, int color) {
  const double w = std::max(1, DrawWidth);
  p_.fillRect(QRectF(ScaleX(x) - w / 2, ScaleY(y) - w / 2, w, w), colorOf(color));
}

void QPainterSurface::PaintPicture(const QImage& image, double x, double y, double w, double h) {
  if (image.isNull()) return;
  p_.drawImage(pxRect(x, y, x + w, y + h), image);
}

void QPainterSurface::DrawText(const QString& text, const QRect& px, int format,
                               const LogFont* lf) {
  QFont f;
  if (lf) {
    f.setFamily(ui::substituteFamily(lf->FaceName));
    f.setPixelSize(std::max(1, std::abs(lf->Height)));
    if (lf->Weight > 0) f.setWeight(QFont::Weight(std::clamp(lf->Weight, 1, 1000)));
    f.setItalic(lf->Italic);
    f.setUnderline(lf->Underline);
    f.setStrikeOut(lf->StrikeOut);
  } else {
    f.setFamily(ui::substituteFamily(FontName));
    f.setPixelSize(FontPixelSize());
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    f.setStrikeOut(FontStrikethru);
  }
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), '\n');
  p_.save();
  p_.setFont(f);
  p_.setPen(colorOf(ForeColor));
  p_.setBrush(Qt::NoBrush);
  p_.setBackgroundMode(Qt::TransparentMode);
  if (lf && lf->Width > 0) {
    const double natural = QFontMetricsF(f).averageCharWidth();
    if (natural > 0) f.setStretch(std::clamp(int(std::lround(lf->Width * 100 / natural)), 1, 4000));
    p_.setFont(f);
  }
  if (lf && lf->Escapement != 0) {
    // Rotated text turns about the rectangle's top-left corner and is not clipped.
    p_.translate(px.topLeft());
    p_.rotate(-lf->Escapement / 10.0);
    p_.drawText(QRectF(0, 0, 100000, 100000), qtFlagsOf(format) & ~Qt::TextWordWrap, t);
  } else {
    // A word longer than the line is broken where the editor breaks it, not cut at the edge.
    if (format & DT_WORDBREAK) t = ui::BreakLongWords(t, p_.font(), px.width(), p_.device());
    t = TexteDansLaBoite(t, p_.font(), px.size(), qtFlagsOf(format), p_.device());
    p_.setClipRect(px, Qt::IntersectClip);
    p_.drawText(px, qtFlagsOf(format), t);
  }
  p_.restore();
}

// ---- Recording --------------------------------------------------------------------------------

RecordingSurface::Call& RecordingSurface::record(const QString& op, double x1, double y1,
                                                 double x2, double y2, int color) {
  Call c;
  c.op = op;
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  c.color = color;
  c.drawStyle = DrawStyle, c.drawWidth = DrawWidth, c.fillStyle = FillStyle;
  c.fillColor = FillColor, c.foreColor = ForeColor;
  c.fontName = FontName, c.fontSize = FontSize, c.fontPixels = FontPixelSize();
  c.fontBold = FontBold, c.fontItalic = FontItalic, c.fontUnderline = FontUnderline;
  c.fontStrikethru = FontStrikethru;
  calls.push_back(c);
  return calls.back();
}

void RecordingSurface::PrintEmpty() { record(QStringLiteral("PrintEmpty"), 0, 0, 0, 0, 0); }
void RecordingSurface::Line(double x1, double y1, double x2, double y2, int color) {
  record(QStringLiteral("Line"), x1, y1, x2, y2, color);
}
void RecordingSurface::Box(double x1, double y1, double x2, double y2, int color) {
  record(QStringLiteral("Box"), x1, y1, x2, y2, color);
}
void RecordingSurface::BoxFilled(double x1, double y1, double x2, double y2, int color) {
  record(QStringLiteral("BoxFilled"), x1, y1, x2, y2, color);
}
void RecordingSurface::PSet(double x, double y, int color) {
  record(QStringLiteral("PSet"), x, y, x, y, color);
}
void RecordingSurface::PaintPicture(const QImage&, double x, double y, double w, double h) {
  record(QStringLiteral("PaintPicture"), x, y, x + w, y + h, 0);
}
void RecordingSurface::DrawText(const QString& text, const QRect& px, int format,
                                const LogFont* font) {
  Call& c = record(QStringLiteral("DrawText"), 0, 0, 0, 0, ForeColor);
  c.text = text;
  c.px = px;
  c.format = format;
  if (font) {
    c.logFont = *font;
    c.hasLogFont = true;
  }
}

std::vector<RecordingSurface::Call> RecordingSurface::of(const QString& op) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace modPrint
