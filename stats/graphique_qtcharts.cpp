// The chart module: the statistics window's chart drawn on Qt Charts. Built as a shared module
// of its own and loaded at the window's first opening (stats/graphique.cpp), so that only a user
// who opens the statistics pays for Qt Charts.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLegendMarker>

#include <algorithm>
#include <cmath>

#include "platform/module.h"
#include "stats/graphique_vue.h"

namespace {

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
    auto* axeX = new QBarCategoryAxis;
    axeX_ = axeX;
    categories_ = d.categories;
    // Upright labels: a period or a name each under its bars, without being cut short.
    axeX->setLabelsAngle(-90);
    axeX->setTruncateLabels(false);
    chart_->addAxis(axeX, Qt::AlignBottom);
    Espace(true);

    // Each series has a bar set of its own. On one axis both sets share one series and stand
    // side by side; on two axes each series also holds an empty set, so that they still stand
    // side by side.
    auto jeu = [&](const std::vector<double>& v, const QString& nom, const QColor& couleur) {
      auto* b = new QBarSet(nom);
      b->append(QList<qreal>(v.begin(), v.end()));
      b->setColor(couleur);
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
    QBarSet* quantite = jeu(d.v1, d.nom1, QColor(40, 110, 200));
    QBarSet* montant = jeu(d.v2, d.nom2, QColor(220, 120, 40));
    QBarSeries* s1 = d.secondaire ? serie({quantite, jeu(zeros, {}, Qt::transparent)})
                                  : serie({quantite, montant});
    QBarSeries* s2 = d.secondaire ? serie({jeu(zeros, {}, Qt::transparent), montant}) : nullptr;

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
    s1->attachAxis(axe(d.primaire, Qt::AlignLeft));
    if (s2) s2->attachAxis(axe(d.secondaire_, Qt::AlignRight));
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
    for (qsizetype i = 0; i < categories_.size(); ++i) l << (i % pas_ == 0 ? categories_[i] : QString());
    return l;
  }
  double largeurCategorie() const override {
    return categories_.isEmpty() ? 0 : LargeurTrace() / static_cast<double>(categories_.size());
  }
  double hauteurLabel() const override {
    return axeX_ ? QFontMetricsF(axeX_->labelsFont()).height() : 0;
  }

 private:
  // The width the categories share: the plot area's once the chart is laid out, until then the
  // view's less the room of the value axes.
  double LargeurTrace() const {
    const double trace = chart_->plotArea().width();
    return trace > 0 ? trace : view_->width() * 0.8;
  }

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
    if (!Toujours && pas == pas_) return;
    pas_ = pas;
    QStringList montres;
    for (qsizetype i = 0; i < n; ++i)
      montres << (i % pas == 0 ? categories_[i] : QString(i + 1, QChar(0x200B)));
    axeX_->setCategories(montres);
  }

  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QBarCategoryAxis* axeX_ = nullptr;
  QStringList categories_;  // the labels of the categories, all of them
  int pas_ = 1;             // one label shown in pas_ categories
  int barres_ = 0;
};

}  // namespace

// The version the program checks before it uses the module.
BRIX_MODULE_VERSION;

extern "C" Q_DECL_EXPORT stats::VueGraphique* brix_graphique_cree(QWidget* Parent) {
  return new VueQtCharts(Parent);
}
