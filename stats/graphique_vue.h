// What the statistics window hands to the chart module (libbrix_graphique.so, made of
// graphique_qtcharts.cpp): the module draws on Qt Charts, which the program itself does not link,
// so that a start that shows no chart loads neither Qt Charts nor the OpenGL libraries it pulls.
// Everything the window decides (categories, graduations, labels, colours) is computed on this
// side; the module only draws it. The module is built with the program, from the same headers:
// only types of Qt and of the standard library cross between them.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace stats {

// A value axis as drawn: its title, the title's colour, its range and its labels (text at value,
// bottom first).
struct AxeDessine {
  QString titre;
  QColor couleur;
  double debut = 0, fin = 1;
  QStringList labels;
  QList<double> valeurs;
};

struct DessinGraphique {
  QStringList categories;        // distinct, in order (blank or repeated labels already made so)
  std::vector<double> v1, v2;    // one value per category
  QString nom1, nom2;            // the legend
  bool montre1 = true, montre2 = true;  // the series drawn (a series not shown has no bar and
                                        // no name in the legend)
  bool secondaire = false;       // series 2 against the right-hand axis
  AxeDessine primaire, secondaire_;
};

// A bar as the chart draws it: its series (1 or 2), its rectangle in the view's pixels and the
// width it covers on the screen (its outline makes a bar narrower than a pixel one pixel wide).
struct BarreDessinee {
  int serie = 0;
  QRectF rect;
  double largeur = 0;
};

// The chart drawn by the module, in a widget of its own.
class VueGraphique {
 public:
  virtual ~VueGraphique() = default;
  virtual QWidget* widget() = 0;
  virtual void Dessine(const DessinGraphique& d) = 0;
  // The labels the value axis at the left (false) or right (true) shows, bottom first.
  virtual QStringList labelsAxe(bool Secondaire) const = 0;
  // The number of bar sets drawn with at least one value other than 0.
  virtual int barres() const = 0;
  // The label shown under each category, "" where it is left out so that the upright labels do
  // not overlap (one in every so many categories, where they are too narrow for one each).
  virtual QStringList categoriesMontrees() const = 0;
  // The width of a category and the height of a label line, in pixels: two labels shown k
  // categories apart do not overlap while k times the first is at least the second.
  virtual double largeurCategorie() const = 0;
  virtual double hauteurLabel() const = 0;
  // What the chart shows, read back from the drawing: the bars of a value other than 0 as they
  // are drawn, the plot area and the category labels' rectangles (in the view's pixels), and the
  // names the legend shows.
  virtual std::vector<BarreDessinee> barresDessinees() const = 0;
  virtual QRectF zoneTrace() const = 0;
  virtual std::vector<QRectF> labelsDessines() const = 0;
  virtual QStringList legende() const = 0;
};

// The module's one entry point: a new chart in a widget whose parent is Parent.
using CreeVueGraphique = VueGraphique* (*)(QWidget* Parent);
inline constexpr const char* kModuleGraphique = "brix_graphique";
inline constexpr const char* kEntreeGraphique = "brix_graphique_cree";

}  // namespace stats
