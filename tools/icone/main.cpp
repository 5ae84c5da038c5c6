// Build-time generator of the program's icon: the command bar's page picture ("Nouveau", a page
// with its top right corner folded) with the lines of a document, drawn in white with the bar's
// pen on the colour of the bar's first theme, on a rounded square. One description of the drawing
// gives both the scalable icon (SVG) and the PNG sizes of the icon theme, so they never differ.
//
// Usage: icone <output folder>   (writes brix.svg and brix-<size>.png)
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <utility>

namespace {

constexpr double kGrille = 32;           // the bar pictures' grid
constexpr double kEchelle = 0.85;        // the drawing inside the square's margin
const QColor kFond(0x00, 0x80, 0xA0);    // the "Cyan" theme's picture colour
constexpr double kTrait = 2.2;           // the bar's pen
constexpr int kTailles[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

QPainterPath Fond() {
  QPainterPath c;
  c.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  return c;
}

// The page of the bar (corner folded by 6 units) and three lines of text on it.
QPainterPath Dessin() {
  const double g = 7, h = 4, d = 25, b = 28, pli = 6;
  QPainterPath c;
  c.moveTo(g, h);
  c.lineTo(d - pli, h);
  c.lineTo(d, h + pli);
  c.lineTo(d, b);
  c.lineTo(g, b);
  c.closeSubpath();
  c.moveTo(d - pli, h);
  c.lineTo(d - pli, h + pli);
  c.lineTo(d, h + pli);
  for (const auto& [y, fin] : {std::pair{15.0, 21.0}, {19.0, 21.0}, {23.0, 17.0}}) {
    c.moveTo(11, y);
    c.lineTo(fin, y);
  }
  QTransform t;
  t.translate(16, 16);
  t.scale(kEchelle, kEchelle);
  t.translate(-16, -16);
  return t.map(c);
}

QString Chemin(const QPainterPath& p) {
  QString d;
  for (int i = 0; i < p.elementCount(); ++i) {
    const QPainterPath::Element e = p.elementAt(i);
    const auto xy = [](const QPainterPath::Element& e) {
      return QString::number(e.x, 'g', 6) + QLatin1Char(' ') + QString::number(e.y, 'g', 6);
    };
    if (e.isMoveTo()) {
      d += QStringLiteral("M") + xy(e);
    } else if (e.isLineTo()) {
      d += QStringLiteral("L") + xy(e);
    } else if (e.isCurveTo()) {
      d += QStringLiteral("C") + xy(e) + QLatin1Char(' ') + xy(p.elementAt(i + 1)) +
           QLatin1Char(' ') + xy(p.elementAt(i + 2));
      i += 2;
    }
  }
  return d;
}

bool Ecrit(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size() &&
         f.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icone <output folder>\n");
    return 2;
  }
  const QString dossier = QString::fromLocal8Bit(argv[1]);

  const QString svg =
      QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                     "viewBox=\"0 0 %1 %1\">\n"
                     "  <path fill=\"%2\" d=\"%3\"/>\n"
                     "  <path fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%4\" "
                     "stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"%5\"/>\n"
                     "</svg>\n")
          .arg(kGrille)
          .arg(kFond.name(), Chemin(Fond()))
          .arg(kTrait * kEchelle)
          .arg(Chemin(Dessin()));
  if (!Ecrit(dossier + QStringLiteral("/brix.svg"), svg.toUtf8())) {
    std::fprintf(stderr, "icone: cannot write %s/brix.svg\n", argv[1]);
    return 1;
  }

  for (const int taille : kTailles) {
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / kGrille, taille / kGrille);
    p.fillPath(Fond(), kFond);
    p.strokePath(Dessin(), QPen(Qt::white, kTrait * kEchelle, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
    p.end();
    const QString png = dossier + QStringLiteral("/brix-%1.png").arg(taille);
    if (!image.save(png, "PNG")) {
      std::fprintf(stderr, "icone: cannot write %s\n", qPrintable(png));
      return 1;
    }
  }
  return 0;
}
