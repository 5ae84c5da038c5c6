// The command bar's pictures, drawn on a grid of 32 units scaled to the picture's size.
#include "editor/images_barre.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "ui/units.h"

namespace {

constexpr double kGrille = 32;

// A page with its top right corner folded.
void Page(QPainter& p, double g, double h, double d, double b) {
  const double pli = 6;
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
  p.drawPath(c);
}

void Texte(QPainter& p, const QRectF& r, const QString& t, double taille) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(taille))));
  p.save();
  // The font is sized in grid units: the painter's scale applies to it.
  p.setFont(f);
  p.drawText(r, Qt::AlignCenter, t);
  p.restore();
}

void Fleche(QPainter& p, QPointF de, QPointF a, double pointe) {
  p.drawLine(de, a);
  const double angle = std::atan2(a.y() - de.y(), a.x() - de.x());
  for (double cote : {-1.0, 1.0}) {
    const double b = angle + M_PI + cote * M_PI / 4;
    p.drawLine(a, a + QPointF(std::cos(b) * pointe, std::sin(b) * pointe));
  }
}

// Draws command Commande; false for an index the bar does not have.
bool Dessine(QPainter& p, int Commande) {
  switch (Commande) {
    case 0:  // Nouveau: a blank page and a plus
      Page(p, 7, 4, 25, 28);
      p.drawLine(QPointF(16, 14), QPointF(16, 24));
      p.drawLine(QPointF(11, 19), QPointF(21, 19));
      return true;
    case 1: {  // Ouvrir: an open folder
      QPainterPath c;
      c.moveTo(4, 26);
      c.lineTo(4, 8);
      c.lineTo(12, 8);
      c.lineTo(14, 11);
      c.lineTo(25, 11);
      c.lineTo(25, 15);
      p.drawPath(c);
      p.drawPolygon(QPolygonF({{4, 26}, {9, 15}, {29, 15}, {25, 26}}));
      return true;
    }
    case 2:  // Dupliquer: a page behind another
      p.drawPolyline(QPolygonF({{6, 22}, {6, 4}, {19, 4}, {19, 9}}));
      Page(p, 11, 9, 26, 28);
      return true;
    case 3:  // Enregistrer: a diskette
      p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
      p.drawRect(QRectF(10, 5, 11, 7));
      p.drawRect(QRectF(9, 17, 14, 10));
      return true;
    case 4:  // Aperçu: a magnifying glass
      p.drawEllipse(QPointF(13, 13), 8, 8);
      p.save();
      p.setPen(QPen(p.pen().color(), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(19, 19), QPointF(27, 27));
      p.restore();
      return true;
    case 5:  // Imprimer: a printer with its sheet
      p.drawRect(QRectF(9, 4, 14, 8));
      p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
      p.drawRect(QRectF(9, 19, 14, 9));
      return true;
    case 6:  // Fichiers PDF: a page marked PDF
      Page(p, 6, 3, 26, 29);
      Texte(p, QRectF(4, 14, 24, 11), QStringLiteral("PDF"), 8.5);
      return true;
    case 7:  // Données: a table
      p.drawRect(QRectF(4, 6, 24, 20));
      p.drawLine(QPointF(4, 12), QPointF(28, 12));
      p.drawLine(QPointF(4, 19), QPointF(28, 19));
      p.drawLine(QPointF(12, 6), QPointF(12, 26));
      return true;
    case 8:  // Paiements: a coin with the euro sign
      p.drawEllipse(QPointF(16, 16), 12, 12);
      Texte(p, QRectF(6, 6, 20, 20), QStringLiteral("€"), 16);
      return true;
    case 9:  // Stock: stacked boxes
      p.drawRect(QRectF(4, 17, 11, 11));
      p.drawRect(QRectF(17, 17, 11, 11));
      p.drawRect(QRectF(10.5, 5, 11, 11));
      return true;
    case 10:  // Statistiques: a bar chart
      p.drawLine(QPointF(4, 28), QPointF(28, 28));
      p.drawRect(QRectF(6, 18, 5, 10));
      p.drawRect(QRectF(13.5, 8, 5, 20));
      p.drawRect(QRectF(21, 13, 5, 15));
      return true;
    case 11: {  // Paramètres: a gear
      p.drawEllipse(QPointF(16, 16), 4, 4);
      p.drawEllipse(QPointF(16, 16), 9, 9);
      p.save();
      p.setPen(QPen(p.pen().color(), 4, Qt::SolidLine, Qt::FlatCap));
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawLine(QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)),
                   QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
      }
      p.restore();
      return true;
    }
    case 12:  // Mise en page: a page with its blocks
      p.drawRect(QRectF(6, 4, 20, 24));
      p.drawRect(QRectF(9, 7, 7, 6));
      for (double y : {17.0, 21.0, 25.0}) p.drawLine(QPointF(9, y), QPointF(23, y));
      return true;
    case 13:  // Clients: a person
      p.drawEllipse(QPointF(16, 10), 5, 5);
      p.drawArc(QRectF(6, 18, 20, 20), 0, 180 * 16);
      p.drawLine(QPointF(6, 28), QPointF(26, 28));
      return true;
    case 14: {  // Commentaire: a speech bubble
      QPainterPath c;
      c.addRoundedRect(QRectF(4, 5, 24, 16), 4, 4);
      p.drawPath(c);
      p.drawPolyline(QPolygonF({{10, 21}, {9, 28}, {17, 21}}));
      return true;
    }
    case 15:  // Livraisons: a lorry
      p.drawRect(QRectF(3, 9, 16, 13));
      p.drawPolyline(QPolygonF({{19, 13}, {25, 13}, {29, 18}, {29, 22}, {19, 22}}));
      p.drawEllipse(QPointF(9, 25), 3, 3);
      p.drawEllipse(QPointF(24, 25), 3, 3);
      return true;
    case 16:  // Avoir client: a page with a minus
      Page(p, 7, 4, 25, 28);
      p.drawLine(QPointF(11, 19), QPointF(21, 19));
      return true;
    case 17:  // Paiement: a payment card
      p.drawRoundedRect(QRectF(3, 8, 26, 17), 2, 2);
      p.save();
      p.setPen(QPen(p.pen().color(), 4, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(3, 13.5), QPointF(29, 13.5));
      p.restore();
      p.drawLine(QPointF(7, 20), QPointF(14, 20));
      return true;
    case 18: {  // Rappels: a bell
      QPainterPath c;
      c.moveTo(9, 22);
      c.lineTo(9, 14);
      c.arcTo(QRectF(9, 5, 14, 16), 180, -180);
      c.lineTo(23, 22);
      p.drawPath(c);
      p.drawLine(QPointF(6, 22), QPointF(26, 22));
      p.drawEllipse(QPointF(16, 26), 2, 2);
      return true;
    }
    case 19:  // Mise à jour disponible: an arrow down into a tray
      Fleche(p, QPointF(16, 3), QPointF(16, 20), 7);
      p.drawPolyline(QPolygonF({{5, 21}, {5, 28}, {27, 28}, {27, 21}}));
      return true;
    case 21:  // Quitter le mode mise en page: an arrow out of a door
      p.drawPolyline(QPolygonF({{17, 9}, {17, 4}, {5, 4}, {5, 28}, {17, 28}, {17, 23}}));
      Fleche(p, QPointF(11, 16), QPointF(29, 16), 6);
      return true;
    default:
      return false;
  }
}

}  // namespace

ui::Picture ImageCommande(int Commande) {
  const int taille = ui::toPixels(480);
  QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(taille / kGrille, taille / kGrille);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const bool dessine = Dessine(p, Commande);
  p.end();
  return dessine ? ui::Picture(image) : ui::Picture();
}
