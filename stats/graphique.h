// The chart control of the statistics window: labelled rows (the categories) and two
// series, a primary value axis at the left and a secondary one at the right, each with a title,
// a title colour and a label format of the program's own (numbers written by
// platform::regional::format, so that the thousands separator is the user's). Series 1 is drawn
// against the primary axis; series 2 against the primary or the secondary axis. Only the series
// shown are drawn: both stand side by side in each category, one alone in its middle.
//
// The drawing is done by the chart module (stats/graphique_vue.h), loaded when the first chart is
// made. When the module is missing or cannot be loaded, the control shows in the chart's place
// why, in French, and everything else of the window works.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "stats/graphique_vue.h"
#include "ui/control.h"

namespace stats {


class Graphique : public ui::CommonEvents, public ui::Control {
 public:
  using Events = ui::CommonEvents;
  explicit Graphique(ui::Parent parent);
  ~Graphique() override;

  // The data grid: one label and two values per row.
  int rowCount() const { return static_cast<int>(labels_.size()); }
  void setRowCount(int n);
  void setRow(int i, const QString& label, double serie1, double serie2);
  const QStringList& labels() const { return labels_; }
  double value(int serie, int i) const;
  // Names of the two series (the legend).
  void setSeriesNames(const QString& s1, const QString& s2);
  // The series drawn: a series not shown has no bar and no name in the legend; shown alone, its
  // bars stand in the middle of their categories.
  void setSeriesMontrees(bool s1, bool s2) {
    montre1_ = s1;
    montre2_ = s2;
  }
  bool serieMontree(int serie) const { return serie == 1 ? montre1_ : montre2_; }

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
  // The chart is drawn (the module was loaded), and how many of its bar sets hold a value other
  // than 0.
  bool dessine() const { return vue_ != nullptr; }
  int barres() const;
  // The category labels as the chart shows them ("" where one is left out so that they do not
  // overlap), the width of a category and the height of a label, in pixels (0 without a chart).
  QStringList labelsMontres() const;
  double largeurCategorie() const;
  double hauteurLabel() const;
  // What the chart draws (empty without a chart): the bars of a value other than 0, the plot area
  // and the category labels in the chart's pixels, and the names the legend shows.
  std::vector<BarreDessinee> barresDessinees() const;
  QRectF zoneTrace() const;
  std::vector<QRectF> labelsDessines() const;
  QStringList legende() const;
  // Why the chart cannot be drawn, in French ("" when it is).
  const QString& erreur() const { return erreur_; }

  // Where the chart module is looked for: the program's modules folder (platform/ressources.h),
  // unless Module names another file (tests).
  static QString CheminModule();
  inline static QString Module;

 protected:
  void sizeChanged() override;

 private:
  std::unique_ptr<VueGraphique> vue_;
  QString erreur_;
  QStringList axes_[2];  // the value labels computed, left and right
  QStringList labels_;
  std::vector<double> v1_, v2_;
  QString nom1_, nom2_;
  bool secondaire_ = false;
  bool montre1_ = true, montre2_ = true;
};

}  // namespace stats
