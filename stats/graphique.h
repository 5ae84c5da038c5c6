// The chart control of the statistics window, on Qt Charts: labelled rows (the categories) and two
// series, a primary value axis at the left and a secondary one at the right, each with a title,
// a title colour and a label format of the program's own (numbers written by
// platform::regional::format, so that the thousands separator is the user's). Series 1 is drawn
// against the primary axis; series 2 against the primary or the secondary axis. The two series
// stand side by side in each category.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "ui/control.h"

class QChart;
class QChartView;

namespace stats {

class Graphique : public ui::CommonEvents, public ui::Control {
 public:
  using Events = ui::CommonEvents;
  explicit Graphique(ui::Parent parent);

  // The data grid: one label and two values per row.
  int rowCount() const { return static_cast<int>(labels_.size()); }
  void setRowCount(int n);
  void setRow(int i, const QString& label, double serie1, double serie2);
  const QStringList& labels() const { return labels_; }
  double value(int serie, int i) const;
  // Names of the two series (the legend).
  void setSeriesNames(const QString& s1, const QString& s2);

  // Series 2 against the secondary value axis (true) or the primary one.
  bool serie2Secondaire() const { return secondaire_; }
  void setSerie2Secondaire(bool v) { secondaire_ = v; }
  struct Axe {
    QString titre;
    int couleur = 0;  // title colour, red in the low byte
  };
  Axe primaire, secondaire;
  QString formatLabels;  // pattern of the value labels ("#,##0")

  // Shows the data and the settings on the chart.
  void Actualise();
  // The chart as shown, as a picture.
  QImage Image() const;
  // The labels of the value axis shown at the left (primary) or right (secondary), bottom first.
  QStringList labelsAxe(bool Secondaire) const;

  QChart* chart() const { return chart_; }

 protected:
  void sizeChanged() override;

 private:
  QChartView* view_ = nullptr;
  QChart* chart_ = nullptr;
  QStringList labels_;
  std::vector<double> v1_, v2_;
  QString nom1_, nom2_;
  bool secondaire_ = false;
};

}  // namespace stats
