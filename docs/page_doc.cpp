/*
 * Paints the layout held by the designer and passes it the mouse, converted from widget pixels to
 * page twips. The page keeps no copy of the layout: it asks concepteur_ each time, so that
 * designer must stay alive until setConcepteur gives another. When the designer reports a change,
 * apres repaints the area the selection covered before and covers now, then tells the window
 * through SurChangement; selection_ carries that area from one repaint to the next. Picture files
 * are read at the first paint that needs them and kept in images_ until oublieImages.
 */
#include "docs/page_doc.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/Module1.h"
#include "core/chemins.h"
#include "platform/readfile.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/units.h"

using modele_doc::Disposition;
using modele_doc::Element;
using modele_doc::Genre;
using modele_doc::Rect;

namespace {

QRectF Pixels(const Rect& r) {
  return QRectF(ui::toPixelsF(r.Left), ui::toPixelsF(r.Top), ui::toPixelsF(r.Width),
                ui::toPixelsF(r.Height));
}

// Fonts are looked up in the name table once per face and style.
const QFont& Police(const Element& e) {
  // The key holds each property the font is built from, so Arial 10 in bold gives "Arial/10b--".
  // The reference returned is good only until the next insertion in the hash; setFont copies the
  // font at once.
  static QHash<QString, QFont> polices;
  const QString cle = e.FontName + QLatin1Char('/') + QString::number(e.FontSize) +
                      QLatin1Char(e.FontBold ? 'b' : '-') + QLatin1Char(e.FontItalic ? 'i' : '-') +
                      QLatin1Char(e.FontUnderline ? 'u' : '-');
  auto it = polices.find(cle);
  if (it == polices.end()) {
    ui::Font f;
    f.name = e.FontName;
    f.size = e.FontSize > 0 ? e.FontSize : 10;
    f.bold = e.FontBold;
    f.italic = e.FontItalic;
    f.underline = e.FontUnderline;
    it = polices.insert(cle, ui::toQFont(f));
  }
  return *it;
}

int Alignement(int a) {
  switch (a) {
    case modele_doc::ADroite: return Qt::AlignRight;
    case modele_doc::Centre: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// A label of the layout: background, text and border.
void Etiquette(QPainter& p, const Element& e, const QRectF& r) {
  // A label in the window's background colour is left unfilled, so what lies behind it shows
  // through.
  if (e.BackColor != modele_doc::CouleurFondFenetre) p.fillRect(r, ui::toQColor(e.BackColor));
  p.setFont(Police(e));
  p.setPen(ui::toQColor(e.ForeColor));
  p.save();
  // The clip keeps long text inside the label; it is undone before the border is drawn.
  p.setClipRect(r);
  p.drawText(r, Alignement(e.Alignment) | Qt::AlignTop | Qt::TextWordWrap, e.Caption);
  p.restore();
  if (e.BorderStyle == 1) {
    p.setPen(Qt::black);
    // A one-pixel outline falls one pixel past the right and bottom of its rectangle, so a label
    // 100 pixels wide is outlined at 99 to stay within its own area.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

}  // namespace

PageDoc::PageDoc(QWidget* parent, modele_doc::Concepteur& concepteur)
    : QWidget(parent), concepteur_(&concepteur) {
  // Qt no longer clears the widget before a paint, so paintEvent must cover the whole exposed area
  // itself, which its white fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
}

void PageDoc::setLogo(const QString& fichier) {
  if (fichier == logo_) return;
  logo_ = fichier;
  update();
}

void PageDoc::oublieImages() { images_.clear(); }

const QImage& PageDoc::image(const QString& fichier) {
  auto it = images_.find(fichier);
  if (it == images_.end()) {
    QImage img;
    QByteArray octets;
    if (!fichier.isEmpty() && platform::readRegularFile(fichier, octets, platform::FileKind::Picture, nullptr))
      img.loadFromData(octets);
    // A failed read is kept too, as a null image, so that a missing file is not tried again at
    // each paint; it gets another chance after oublieImages.
    it = images_.insert(fichier, img);
  }
  return *it;
}

Rect PageDoc::SurPage(const Disposition& d, const Element& e) {
  Rect r{e.Left, e.Top, e.Width, e.Height};
  // These elements are stored relative to the table: a heading at Left 1200 in a table at Left 300
  // lies at 1500 on the page.
  if (e.genre == Genre::Entete || e.genre == Genre::Donnee || e.genre == Genre::ImageArticle) {
    r.Left += d.tableau.Left;
    r.Top += d.tableau.Top;
  }
  return r;
}

void PageDoc::paintEvent(QPaintEvent* ev) {
  QPainter p(this);
  p.fillRect(ev->rect(), Qt::white);
  const Disposition& d = concepteur_->disposition();
  const QRectF vue = QRectF(ev->rect()).adjusted(-2, -2, 2, 2);
  const auto image = [&](const QString& fichier, const QRectF& r, int bordure) {
    const QImage& img = this->image(fichier);
    if (img.isNull()) {
      // The placeholder of a picture whose file cannot be read.
      p.fillRect(r, QColor(235, 235, 235));
      p.setPen(QColor(160, 160, 160));
      p.drawLine(r.topLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomLeft());
    } else {
      p.drawImage(r, img);
    }
    if (bordure == 1 || img.isNull()) {
      p.setPen(bordure == 1 ? Qt::black : QColor(160, 160, 160));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  };

  // Back to front in the designer's order, so that the element a click selects is the one seen
  // on top.
  for (const int id : concepteur_->OrdreAffichage()) {
    const Element* e = d.Trouve(id);
    if (!e) continue;
    const QRectF r = Pixels(SurPage(d, *e));
    if (!r.intersects(vue)) continue;
    switch (e->genre) {
      case Genre::Tableau:
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
      case Genre::ImageArticle: image(QString(), r, 1); break;
      // A picture named the Windows way is the data folder's file it means; one whose path
      // leads out of the data folder shows as unreadable (the print says why).
      case Genre::Image:
        image(chemins::LocaliseDedans(e->Picture, Module1::DataPath, QString()), r, e->BorderStyle);
        break;
      case Genre::Logo: image(logo_, r, 0); break;
      default: Etiquette(p, *e, r); break;
    }
  }

  // The designer's handles: small filled squares.
  p.setPen(Qt::NoPen);
  for (const Rect& h : concepteur_->Poignees()) p.fillRect(Pixels(h), Qt::black);
}

Qt::CursorShape PageDoc::Curseur(int Pointeur) {
  switch (Pointeur) {
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
  }
}

QRegion PageDoc::ZoneElement(int id) const {
  QRegion zone;
  const Disposition& d = concepteur_->disposition();
  const Element* e = d.Trouve(id);
  if (!e) return zone;
  // Two pixels more on each side: the rounding of twips and the frame lines.
  const auto ajoute = [&](const Element& x) {
    zone += Pixels(SurPage(d, x)).toAlignedRect().adjusted(-2, -2, 2, 2);
  };
  ajoute(*e);
  if (e->genre == Genre::Tableau) {
    for (const auto* v : {&d.entetes, &d.donnees})
      for (const Element& x : *v) ajoute(x);
    if (d.imageArticle) ajoute(*d.imageArticle);
  } else if (e->genre == Genre::Entete) {
    // A heading and the data cell of its column share the same index; the shorter list ends the
    // walk.
    for (size_t k = 0; k < d.entetes.size() && k < d.donnees.size(); ++k)
      if (d.entetes[k].id == id) ajoute(d.donnees[k]);
  }
  return zone;
}

QRegion PageDoc::ZoneSelection() const {
  QRegion zone = ZoneElement(concepteur_->ElementCourant());
  for (const Rect& h : concepteur_->Poignees())
    zone += Pixels(h).toAlignedRect().adjusted(-1, -1, 1, 1);
  return zone;
}

void PageDoc::MiseAJourSelection() {
  const QRegion maintenant = ZoneSelection();
  // The former area is repainted as well, to wipe the handles from where the element was.
  update(selection_ + maintenant);
  selection_ = maintenant;
}

void PageDoc::ToutRepeindre() {
  // Kept up to date although everything is repainted: otherwise the next MiseAJourSelection would
  // start from an old area and could leave the present handles on screen.
  selection_ = ZoneSelection();
  update();
}

void PageDoc::apres(bool change) {
  MiseAJourSelection();
  if (SurChangement) SurChangement(change);
}

void PageDoc::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const int x = qRound(ui::toTwipsF(e->position().x()));
  const int y = qRound(ui::toTwipsF(e->position().y()));
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool droit = e->button() == Qt::RightButton;
  if (e->button() == Qt::LeftButton || droit) {
    // Read before SourisBas, which may select another element: a press that only moves the
    // selection must still repaint.
    const int avant = concepteur_->ElementCourant();
    // A right press selects without starting a drag.
    const bool change = concepteur_->SourisBas(x, y, shift,
                                               droit ? modele_doc::BoutonDroit : modele_doc::BoutonGauche);
    if (change || avant != concepteur_->ElementCourant()) apres(false);
  }
  // The element menu opens on the elements that have one (not on the logo or the table frame).
  if (droit && SurMenu && concepteur_->MenuElement()) SurMenu();
}

void PageDoc::mouseMoveEvent(QMouseEvent* e) {
  const int x = qRound(ui::toTwipsF(e->position().x()));
  const int y = qRound(ui::toTwipsF(e->position().y()));
  // Mouse tracking also brings moves with no button down, so the designer is told whether the left
  // one is held.
  if (concepteur_->SourisBouge(x, y, e->buttons() & Qt::LeftButton)) apres(true);
  const Qt::CursorShape forme = Curseur(concepteur_->Pointeur());
  if (cursor().shape() != forme) setCursor(forme);
}

void PageDoc::mouseReleaseEvent(QMouseEvent* e) {
  const int x = qRound(ui::toTwipsF(e->position().x()));
  const int y = qRound(ui::toTwipsF(e->position().y()));
  if (concepteur_->SourisHaut(x, y)) apres(true);
}

// Qt sends this event in place of the second press of a double click; without the call, that press
// would never reach the designer.
void PageDoc::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void PageDoc::wheelEvent(QWheelEvent* e) {
  // Fine wheels send parts of a notch, which add up here: three turns of 50 make 150, hence one
  // notch with 30 left over. The division truncates toward zero, so -150 gives -1 and leaves -30.
  resteMolette_ += e->angleDelta().y();
  const int crans = resteMolette_ / 120;
  resteMolette_ -= crans * 120;
  if (crans != 0 && SurMolette) SurMolette(crans);
  e->accept();
}
