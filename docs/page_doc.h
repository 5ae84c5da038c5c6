// The page of the document window: one widget that paints a whole layout (zones, table with its
// headings and data cells, article picture, pictures, logo) from the model and the selection
// handles the designer gives, and hands the mouse to the designer in page twips.
// One widget for the page, not one per element, so that a layout of hundreds of elements is
// shown, scrolled and repainted at once.
#pragma once

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

#include "document/concepteur.h"
#include "document/modele_doc.h"

class PageDoc : public QWidget {
 public:
  PageDoc(QWidget* parent, modele_doc::Concepteur& concepteur);

  // The designer that answers the page (after the window made a new one).
  void setConcepteur(modele_doc::Concepteur& c) { concepteur_ = &c; }
  // The company logo's picture file (shown stretched in the logo frame).
  void setLogo(const QString& fichier);
  // Pictures read again from their files at the next paint.
  void oublieImages();
  // Paints again only what the selection covered at the last call and what it covers now (the
  // element, the data cell under a column heading, the whole table for the table frame, and the
  // handles): the page after a selection change or a mouse move of a drag.
  void MiseAJourSelection();
  // Paints the whole page again (after a change that may touch any element).
  void ToutRepeindre();

  // What the window does with the page's events: after a change of the layout or of the
  // selection; on the right button (popup menu). The keys go on to the window.
  std::function<void(bool layoutChanged)> SurChangement;
  std::function<void()> SurMenu;
  // The wheel turned by Crans notches (positive away from the user).
  std::function<void(int Crans)> SurMolette;

  // Where an element of the layout lies on the page, in twips (headings, data cells and the
  // article picture are placed in the table).
  static modele_doc::Rect SurPage(const modele_doc::Disposition& d, const modele_doc::Element& e);
  // The mouse pointer for the designer's pointer code (Concepteur::Pointeur).
  static Qt::CursorShape Curseur(int Pointeur);
  // The page pixels that the element of that id (with what moves with it) and, for the current
  // element, its handles cover.
  QRegion ZoneElement(int id) const;
  QRegion ZoneSelection() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  const QImage& image(const QString& fichier);
  void apres(bool change);
  modele_doc::Concepteur* concepteur_;
  QHash<QString, QImage> images_;
  QString logo_;
  QRegion selection_;  // what the selection covered when the page was last asked to paint it
  int resteMolette_ = 0;  // eighths of a degree not yet a whole notch
};
