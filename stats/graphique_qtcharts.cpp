// The chart module: the statistics window's chart drawn on Qt Charts. Built as a shared module
// of its own and loaded at the window's first opening (stats/graphique.cpp), so that only a user
// who opens the statistics pays for Qt Charts.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>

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
  }
  // The view belongs to its parent widget (the control that shows it).
  QWidget* widget() override { return view_; }

  void Dessine(const stats::DessinGraphique& d) override {
    chart_->removeAllSeries();
    for (QAbstractAxis* a : chart_->axes()) {
      chart_->removeAxis(a);
      delete a;
    }
    barres_ = 0;
    auto* axeX = new QBarCategoryAxis;
    axeX->append(d.categories);
    // Upright labels: a period or a name each under its bars, without being cut short.
    axeX->setLabelsAngle(-90);
    axeX->setTruncateLabels(false);
    chart_->addAxis(axeX, Qt::AlignBottom);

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

 private:
  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  int barres_ = 0;
};

}  // namespace

// The version the program checks before it uses the module.
BRIX_MODULE_VERSION;

extern "C" Q_DECL_EXPORT stats::VueGraphique* brix_graphique_cree(QWidget* Parent) {
  return new VueQtCharts(Parent);
}
