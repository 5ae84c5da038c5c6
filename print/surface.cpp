// The drawing surfaces: QPainter (printer, preview picture, PDF) and recording (tests).
#include "print/surface.h"

#include "ui/colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

#include "print/attributes.h"
#include "print/texte_imprime.h"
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

// The widths of the first 128 characters of a font on a device, read once each, for a quick
// bound of a line's width: a line whose bound fits its box is drawn without being measured.
class Avances {
 public:
  // An upper bound of Line's width in Metrics: the sum of its characters' advances (kerning and
  // ligatures only narrow a line; a little is added for the rare kerning that widens), any
  // character past the first 128 counted as the font's widest.
  double Borne(const QString& Line, const QFont& Font, const QFontMetricsF& Metrics, int Dpi) {
    std::array<double, 128>& a = table(Font, Dpi);
    double w = 0;
    for (const QChar c : Line) {
      if (c.unicode() >= 128) {
        w += Metrics.maxWidth();
        continue;
      }
      double& v = a[c.unicode()];
      if (v < 0) v = Metrics.horizontalAdvance(c);
      w += v;
    }
    return w * 1.02 + 1;
  }

 private:
  struct Police {
    QString famille;
    int pixels, poids, dpi;
    bool italique;
    std::array<double, 128> avances;
  };
  std::array<double, 128>& table(const QFont& Font, int Dpi) {
    const auto meme = [&](const Police& p) {
      return p.pixels == Font.pixelSize() && p.poids == Font.weight() && p.dpi == Dpi &&
             p.italique == Font.italic() && p.famille == Font.family();
    };
    if (derniere_ < polices_.size() && meme(polices_[derniere_])) return polices_[derniere_].avances;
    for (size_t k = 0; k < polices_.size(); ++k)
      if (meme(polices_[k])) {
        derniere_ = k;
        return polices_[k].avances;
      }
    if (polices_.size() >= 64) polices_.clear();
    Police p{Font.family(), Font.pixelSize(), Font.weight(), Dpi, Font.italic(), {}};
    p.avances.fill(-1);
    polices_.push_back(p);
    derniere_ = polices_.size() - 1;
    return polices_.back().avances;
  }
  std::vector<Police> polices_;
  size_t derniere_ = 0;
};

// A text that does not wrap in a box of Size pixels, in Font on Device: as it is when every line
// fits the width; when one does not, its lines broken by the print's rule if the box has the
// height for them all, otherwise each line too wide ended with "…" inside the width. Tient tells
// whether the text is sure to lie inside the box as it is given (no clip is needed then).
QString TexteSansRetour(const QString& Text, const QFont& Font, const QSizeF& Size,
                        QPaintDevice* Device, bool& Tient) {
  thread_local Avances avances;
  const QFontMetricsF fm(Font, Device);
  const qreal largeur = Size.width() + 0.5;
  const int dpi = Device ? Device->logicalDpiY() : 0;
  const QStringList lignes = Text.split(u'\n');
  std::vector<bool> larges(size_t(lignes.size()), false);
  bool deborde = false, sur = true;
  for (qsizetype k = 0; k < lignes.size(); ++k) {
    if (avances.Borne(lignes[k], Font, fm, dpi) <= largeur) continue;
    sur = false;
    if (fm.horizontalAdvance(lignes[k]) > largeur) larges[size_t(k)] = deborde = true;
  }
  Tient = sur && lignes.size() * fm.lineSpacing() <= Size.height();
  if (!deborde) return Text;
  QStringList enLignes;
  for (qsizetype k = 0; k < lignes.size(); ++k)
    enLignes << (larges[size_t(k)] ? ui::BrokenLines(lignes[k], Font, Size.width(), Device)
                                   : QStringList{lignes[k]});
  // Empty lines at the end take no room that shows.
  qsizetype utiles = enLignes.size();
  while (utiles > 1 && enLignes[utiles - 1].trimmed().isEmpty()) --utiles;
  const double tiennent = std::floor((Size.height() + 1) / std::max(1.0, fm.lineSpacing()));
  if (utiles <= std::max(1.0, tiennent)) return enLignes.join(u'\n');
  QStringList coupees = lignes;
  for (qsizetype k = 0; k < lignes.size(); ++k)
    if (larges[size_t(k)]) coupees[k] = fm.elidedText(lignes[k], Qt::ElideRight, Size.width());
  return coupees.join(u'\n');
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
    if ((format & DT_WORDBREAK) && !lf) {
      DrawWrapped(text, px, format);
    } else {
      bool tient = false;
      if (format & DT_WORDBREAK) t = ui::BreakLongWords(t, p_.font(), px.width(), p_.device());
      else t = TexteSansRetour(t, p_.font(), px.size(), p_.device(), tient);
      // A text sure to lie inside its box needs no clip.
      if (!tient) p_.setClipRect(px, Qt::IntersectClip);
      p_.drawText(px, qtFlagsOf(format) & ~Qt::TextWordWrap, t);
    }
  }
  p_.restore();
}

void QPainterSurface::DrawWrapped(const QString& text, const QRect& px, int format) {
  const double zoom = Zoom > 0 ? Zoom : 1;
  const PoliceTexte police{FontName,      FontSize / zoom, FontBold,
                           FontItalic,    FontUnderline,   FontStrikethru};
  const double largeur = LargeurTexteMm > 0 ? LargeurTexteMm : px.width() * 25.4 / dpiX() / zoom;
  const double pas = InterligneMm(police) * dpiY() / 25.4 * zoom;
  if (TientSurUneLigne(text, police, largeur)) {
    // One line with room to spare: drawn as it stands, clipped only when the box is lower than
    // the line.
    if (px.height() < pas + 1) p_.setClipRect(px, Qt::IntersectClip);
    p_.drawText(px, qtFlagsOf(format) & ~Qt::TextWordWrap, text);
    return;
  }
  p_.setClipRect(px, Qt::IntersectClip);
  const int alignement = (format & DT_RIGHT) ? 2 : (format & DT_CENTER) ? 1 : 0;
  const auto mise = MiseEnLignes(text, police, largeur, alignement);
  // The box's height in pixels is rounded on the device: a pixel more is allowed for it.
  int lignes = mise->Lignes();
  if (lignes * pas > px.height() + 1.0)
    lignes = std::max(1, int(std::floor((px.height() + 1.0) / pas)));
  mise->Dessine(p_, px.left(), px.top(), dpiX(), dpiY(), zoom, lignes, lignes < mise->Lignes());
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
