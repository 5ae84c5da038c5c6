// The chart control on Qt Charts.
#include "stats/graphique.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "platform/regional.h"
#include "ui/colors.h"

namespace stats {

namespace {

// Graduation of a value axis: from Min to Max (0 always inside) in about five round steps.
struct Graduation {
  double debut = 0, fin = 1, pas = 1;
};

Graduation Gradue(double Min, double Max) {
  Min = std::min(Min, 0.0);
  Max = std::max(Max, 0.0);
  if (Max - Min <= 0) return {};
  const double brut = (Max - Min) / 5;
  const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  double pas = puissance;
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (f * puissance >= brut) {
      pas = f * puissance;
      break;
    }
  return {std::floor(Min / pas) * pas, std::ceil(Max / pas) * pas, pas};
}

// A value label under the pattern "#", separator, "##0": the number grouped as the regional
// settings group it, with the pattern's separator in place of theirs.
QString Label(double Valeur, const QString& Format) {
  namespace rg = platform::regional;
  if (Format.size() != 5 || Format.at(1) == u',') return rg::format(Valeur, Format);
  QString t = rg::format(Valeur, QStringLiteral("#,##0"));
  const QChar groupe = rg::current().grouping;
  if (!groupe.isNull()) t.replace(groupe, Format.at(1));
  return t;
}

}  // namespace

Graphique::Graphique(ui::Parent parent) : ui::Control(parent, this, 0xFFFFFF, 0) {
  chart_ = new QChart;
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  view_ = new QChartView(chart_, hostWidget());
  view_->setRenderHint(QPainter::Antialiasing, false);
  attachWidget(view_);
}

void Graphique::setRowCount(int n) {
  n = std::max(n, 0);
  labels_.resize(n);
  v1_.resize(static_cast<size_t>(n));
  v2_.resize(static_cast<size_t>(n));
}

void Graphique::setRow(int i, const QString& label, double serie1, double serie2) {
  if (i < 0 || i >= rowCount()) return;
  labels_[i] = label;
  v1_[static_cast<size_t>(i)] = serie1;
  v2_[static_cast<size_t>(i)] = serie2;
}

double Graphique::value(int serie, int i) const {
  if (i < 0 || i >= rowCount()) return 0;
  return (serie == 1 ? v1_ : v2_)[static_cast<size_t>(i)];
}

void Graphique::setSeriesNames(const QString& s1, const QString& s2) {
  nom1_ = s1;
  nom2_ = s2;
}

void Graphique::Actualise() {
  chart_->removeAllSeries();
  for (QAbstractAxis* a : chart_->axes()) {
    chart_->removeAxis(a);
    delete a;
  }
  // Categories must differ from each other: an empty or repeated label gets invisible blanks.
  QStringList categories;
  QSet<QString> vues;
  for (QString l : labels_) {
    if (l.isEmpty()) l = QStringLiteral(" ");
    while (vues.contains(l)) l += QChar(0x200B);
    vues.insert(l);
    categories << l;
  }
  auto* axeX = new QBarCategoryAxis;
  axeX->append(categories);
  // Upright labels: a period or a name each under its bars, without being cut short.
  axeX->setLabelsAngle(-90);
  axeX->setTruncateLabels(false);
  chart_->addAxis(axeX, Qt::AlignBottom);

  // Each series has a bar set of its own. On one axis both sets share one series and stand side
  // by side; on two axes each series also holds an empty set, so that they still stand side by side.
  auto jeu = [&](const std::vector<double>& v, const QString& nom, const QColor& couleur) {
    auto* b = new QBarSet(nom);
    b->append(QList<qreal>(v.begin(), v.end()));
    b->setColor(couleur);
    return b;
  };
  const std::vector<double> zeros(v1_.size(), 0.0);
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
  QBarSet* quantite = jeu(v1_, nom1_, QColor(40, 110, 200));
  QBarSet* montant = jeu(v2_, nom2_, QColor(220, 120, 40));
  QBarSeries* s1 = secondaire_ ? serie({quantite, jeu(zeros, {}, Qt::transparent)})
                               : serie({quantite, montant});
  QBarSeries* s2 = secondaire_ ? serie({jeu(zeros, {}, Qt::transparent), montant}) : nullptr;

  auto axe = [&](const Axe& a, Qt::Alignment cote, const std::vector<double>& v1,
                 const std::vector<double>* v2) {
    double mn = 0, mx = 0;
    for (double x : v1) mn = std::min(mn, x), mx = std::max(mx, x);
    if (v2)
      for (double x : *v2) mn = std::min(mn, x), mx = std::max(mx, x);
    const Graduation g = Gradue(mn, mx);
    auto* y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setStartValue(g.debut);
    for (int k = 0; g.debut + k * g.pas <= g.fin + g.pas / 2; ++k) {
      const double x = g.debut + k * g.pas;
      y->append(Label(x, formatLabels), x);
    }
    y->setRange(g.debut, g.fin);
    y->setTitleText(a.titre);
    y->setTitleBrush(ui::toQColor(a.couleur));
    chart_->addAxis(y, cote);
    return y;
  };
  s1->attachAxis(axe(primaire, Qt::AlignLeft, v1_, secondaire_ ? nullptr : &v2_));
  if (s2) s2->attachAxis(axe(secondaire, Qt::AlignRight, v2_, nullptr));
}

QImage Graphique::Image() const { return view_->grab().toImage(); }

QStringList Graphique::labelsAxe(bool Secondaire) const {
  for (QAbstractAxis* a : chart_->axes(Qt::Vertical))
    if (auto* c = qobject_cast<QCategoryAxis*>(a))
      if ((c->alignment() == Qt::AlignRight) == Secondaire) return c->categoriesLabels();
  return {};
}

void Graphique::sizeChanged() {}

}  // namespace stats
