// The chart module: the statistics window's chart drawn on Qt Charts. Built as a shared module
// of its own and loaded at the window's first opening (stats/graphique.cpp), so that only a user
// who opens the statistics pays for Qt Charts.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "platform/module.h"
#include "stats/graphique_vue.h"

namespace {

const QColor kCouleur1(40, 110, 200), kCouleur2(220, 120, 40);

class VueQtCharts : public stats::VueGraphique {
 public:
  explicit VueQtCharts(QWidget* parent) {
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    view_ = new QChartView(chart_, parent);
    view_->setRenderHint(QPainter::Antialiasing, false);
    // The room of each category is known once the chart is laid out: the labels are spaced
    // again whenever it changes.
    QObject::connect(chart_, &QChart::plotAreaChanged, chart_, [this] { Espace(false); });
  }
  // The view belongs to its parent widget (the control that shows it).
  QWidget* widget() override { return view_; }

  void Dessine(const stats::DessinGraphique& d) override {
    axeX_ = nullptr;
    chart_->removeAllSeries();
    for (QAbstractAxis* a : chart_->axes()) {
      chart_->removeAxis(a);
      delete a;
    }
    barres_ = 0;
    categories_ = d.categories;
    // The categories along a value axis, category i at i: only the labels shown exist (Espace),
    // so that however many categories there are, no label is made only to stay unseen.
    auto* axeX = new QCategoryAxis;
    axeX_ = axeX;
    axeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axeX->setStartValue(-0.5);
    axeX->setRange(-0.5, std::max<qsizetype>(categories_.size(), 1) - 0.5);
    axeX->setGridLineVisible(false);
    // Upright labels: a period or a name each under its bars, cut by Espace alone (with "…",
    // where a label is longer than the room under the plot area), never by the axis.
    axeX->setLabelsAngle(-90);
    axeX->setTruncateLabels(false);
    chart_->addAxis(axeX, Qt::AlignBottom);
    Espace(true);

    // Each series shown has a bar set of its own. Alone, it stands in the middle of its category;
    // on one axis both sets share one series and stand side by side; on two axes each series also
    // holds an empty set, so that they still stand side by side. A bar narrower than a pixel is
    // drawn one pixel wide by its outline.
    auto jeu = [&](const std::vector<double>& v, const QString& nom, const QColor& couleur) {
      auto* b = new QBarSet(nom);
      b->append(QList<qreal>(v.begin(), v.end()));
      b->setColor(couleur);
      b->setPen(couleur.alpha() == 0 ? QPen(Qt::NoPen) : QPen(couleur, 0));
      for (double x : v)
        if (x != 0) {
          ++barres_;
          break;
        }
      return b;
    };
    const std::vector<double> zeros(d.v1.size(), 0.0);
    auto serie = [&](std::initializer_list<QBarSet*> jeux) {
      auto* s = new QBarSeries;
      s->setBarWidth(0.9);
      for (QBarSet* b : jeux) s->append(b);
      chart_->addSeries(s);
      for (QLegendMarker* m : chart_->legend()->markers(s))
        if (m->label().isEmpty()) m->setVisible(false);
      s->attachAxis(axeX);
      return s;
    };
    auto quantite = [&] { return jeu(d.v1, d.nom1, kCouleur1); };
    auto montant = [&] { return jeu(d.v2, d.nom2, kCouleur2); };
    auto vide = [&] { return jeu(zeros, {}, Qt::transparent); };
    QBarSeries *s1 = nullptr, *s2 = nullptr;
    if (d.montre1 && d.montre2 && d.secondaire) {
      s1 = serie({quantite(), vide()});
      s2 = serie({vide(), montant()});
    } else if (d.montre1 && d.montre2) {
      s1 = serie({quantite(), montant()});
    } else if (d.montre1 || d.montre2) {
      s1 = serie({d.montre1 ? quantite() : montant()});
    }

    auto axe = [&](const stats::AxeDessine& a, Qt::Alignment cote) {
      auto* y = new QCategoryAxis;
      y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
      y->setStartValue(a.debut);
      for (qsizetype k = 0; k < a.labels.size() && k < a.valeurs.size(); ++k)
        y->append(a.labels[k], a.valeurs[k]);
      y->setRange(a.debut, a.fin);
      y->setTitleText(a.titre);
      y->setTitleBrush(a.couleur);
      chart_->addAxis(y, cote);
      return y;
    };
    QCategoryAxis* gauche = axe(d.primaire, Qt::AlignLeft);
    QCategoryAxis* droite = d.secondaire ? axe(d.secondaire_, Qt::AlignRight) : nullptr;
    if (s1) s1->attachAxis(gauche);
    if (s2) s2->attachAxis(droite);
  }

  QStringList labelsAxe(bool Secondaire) const override {
    for (QAbstractAxis* a : chart_->axes(Qt::Vertical))
      if (auto* c = qobject_cast<QCategoryAxis*>(a))
        if ((c->alignment() == Qt::AlignRight) == Secondaire) return c->categoriesLabels();
    return {};
  }

  int barres() const override { return barres_; }

  QStringList categoriesMontrees() const override {
    QStringList l;
    for (qsizetype i = 0; i < categories_.size(); ++i) l << Montre(i);
    return l;
  }
  double largeurCategorie() const override {
    return categories_.isEmpty() ? 0 : LargeurTrace() / static_cast<double>(categories_.size());
  }
  double hauteurLabel() const override {
    return axeX_ ? QFontMetricsF(axeX_->labelsFont()).height() : 0;
  }

  std::vector<stats::BarreDessinee> barresDessinees() const override {
    std::vector<stats::BarreDessinee> barres;
    const QRectF trace = chart_->mapToScene(chart_->plotArea()).boundingRect();
    for (QGraphicsItem* item : view_->scene()->items(Qt::AscendingOrder)) {
      auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(item);
      if (!r || !r->isVisible()) continue;
      const QColor c = r->brush().color();
      const int serie = c == kCouleur1 ? 1 : c == kCouleur2 ? 2 : 0;
      // The legend's markers have the colours too, outside the plot area.
      const QRectF scene = r->mapToScene(r->rect()).boundingRect();
      if (serie == 0 || scene.height() <= 0 || !trace.adjusted(-1, -1, 1, 1).contains(scene)) continue;
      const QPen pen = r->pen();
      const double trait = pen.style() == Qt::NoPen ? 0 : pen.widthF() == 0 ? 1 : pen.widthF();
      const QRectF vue = view_->mapFromScene(scene).boundingRect();
      barres.push_back({serie, vue, std::max(scene.width(), trait)});
    }
    return barres;
  }

  QRectF zoneTrace() const override {
    return view_->mapFromScene(chart_->mapToScene(chart_->plotArea())).boundingRect();
  }

  std::vector<QRectF> labelsDessines() const override {
    std::vector<QRectF> labels;
    if (!axeX_) return labels;
    QSet<QString> montres(montres_.begin(), montres_.end());
    montres.remove(QString());  // the categories left out
    const double bas = chart_->mapToScene(chart_->plotArea()).boundingRect().bottom();
    for (QGraphicsItem* item : view_->scene()->items(Qt::AscendingOrder)) {
      auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item);
      if (!t || !t->isVisible() || !montres.contains(t->toPlainText())) continue;
      const QRectF scene = t->sceneBoundingRect();
      if (scene.top() < bas) continue;  // a value label or the legend's, not a category's
      labels.push_back(view_->mapFromScene(scene).boundingRect());
    }
    return labels;
  }

  QStringList legende() const override {
    QStringList noms;
    for (QLegendMarker* m : chart_->legend()->markers())
      if (m->isVisible()) noms << m->label();
    return noms;
  }

 private:
  // The width the categories share: the plot area's once the chart is laid out, until then the
  // view's less the room of the value axes.
  double LargeurTrace() const {
    const double trace = chart_->plotArea().width();
    return trace > 0 ? trace : view_->width() * 0.8;
  }

  // The length an upright label may take under the plot area: a share of the chart's height
  // without its legend, so that the chart keeps room for its bars and the labels all the room
  // they are given (a longer label would run under the legend or off the view, losing its first
  // letters).
  double LongueurLabel() const {
    const double legende = chart_->legend()->isVisible() ? chart_->legend()->geometry().height() : 0;
    return std::max(20.0, (view_->height() - legende) * 0.3);
  }
  // Category i's label as shown ("" for one left out).
  QString Montre(qsizetype i) const { return montres_.value(i); }

  // Shows one label in every so many categories (1, 2, 3, 4, 6, 12, then a multiple of 12, so
  // that months keep the same places from year to year), the fewest that keep upright labels
  // apart by a line and a little more; the others get labels of their own that show nothing.
  void Espace(bool Toujours) {
    if (!axeX_) return;
    const qsizetype n = categories_.size();
    const double largeur = n > 0 ? LargeurTrace() / static_cast<double>(n) : 0;
    const double besoin = hauteurLabel() + 2;
    int pas = 1;
    if (largeur > 0 && largeur < besoin) {
      const int minimum = static_cast<int>(std::ceil(besoin / largeur));
      pas = 12 * ((minimum + 11) / 12);
      for (int p : {2, 3, 4, 6, 12})
        if (p >= minimum) {
          pas = p;
          break;
        }
    }
    const double longueur = LongueurLabel();
    if (!Toujours && pas == pas_ && longueur == longueur_) return;
    pas_ = pas;
    longueur_ = longueur;
    for (const QString& l : axeX_->categoriesLabels()) axeX_->remove(l);
    // Each shown whole, or ended with "…" where it is longer than the room; two labels cut
    // alike are kept apart by invisible blanks, as the axis needs distinct labels.
    const QFontMetricsF mesure(axeX_->labelsFont());
    montres_ = QStringList(n, QString());
    QSet<QString> vus;
    for (qsizetype i = 0; i < n; i += pas) {
      QString l = mesure.elidedText(categories_[i], Qt::ElideRight, longueur);
      while (vus.contains(l)) l += QChar(0x200B);
      vus.insert(l);
      montres_[i] = l;
      axeX_->append(l, static_cast<qreal>(i));
    }
  }

  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QCategoryAxis* axeX_ = nullptr;
  QStringList categories_;  // the labels of the categories, all of them
  int pas_ = 1;             // one label shown in pas_ categories
  double longueur_ = 0;     // the longest a label is shown, in pixels
  QStringList montres_;     // each category's label as shown, "" for one left out
  int barres_ = 0;
};

}  // namespace

// The version the program checks before it uses the module.
BRIX_MODULE_VERSION;

extern "C" Q_DECL_EXPORT stats::VueGraphique* brix_graphique_cree(QWidget* Parent) {
  return new VueQtCharts(Parent);
}
