// The chart control: the data, the axes and their labels here, the drawing by the chart module.
#include "stats/graphique.h"

#include <QDir>
#include <QLabel>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "platform/module.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "platform/ressources.h"
#include "stats/graphique_vue.h"
#include "ui/colors.h"

namespace stats {

namespace {

// The chart module looked for where the program keeps it, as at a fresh start
// (platform/remise.h).
const bool kRemiseModule = platform::remise::Enregistre(platform::remise::Rang::Base, [] { Graphique::Module.clear(); });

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

// Two value axes side by side get as many steps below 0 and as many above: their 0 stands at the
// same height, so that the bars of both series stand on one zero line.
void AligneZeros(Graduation& A, Graduation& B) {
  const auto sous = [](const Graduation& g) { return std::llround(-g.debut / g.pas); };
  const auto sur = [](const Graduation& g) { return std::llround(g.fin / g.pas); };
  const long long bas = std::max(sous(A), sous(B)), haut = std::max(sur(A), sur(B));
  for (Graduation* g : {&A, &B}) {
    g->debut = bas == 0 ? 0.0 : -static_cast<double>(bas) * g->pas;
    g->fin = static_cast<double>(haut) * g->pas;
  }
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

// Why there is no chart: the module's reason, a clause to follow its name.
QString Refus(const QString& Pourquoi) {
  return QStringLiteral("Le graphique ne peut pas être affiché : le module %1 %2.")
      .arg(QDir::toNativeSeparators(Graphique::CheminModule()), Pourquoi);
}

// The chart module, checked and loaded by the first chart and kept for the life of the program
// (the charts it made use its code until they are gone).
CreeVueGraphique ChargeModule(QString& Erreur) {
  const QString chemin = Graphique::CheminModule();
  QString pourquoi;
  const auto entree = reinterpret_cast<CreeVueGraphique>(
      platform::module::Entree(kModuleGraphique, chemin, kEntreeGraphique, &pourquoi));
  Erreur = entree ? QString() : Refus(pourquoi);
  return entree;
}

}  // namespace

QString Graphique::CheminModule() {
  if (!Module.isEmpty()) return Module;
  return platform::ressources::DossierModules() +
         QStringLiteral("/lib%1.so").arg(QLatin1String(kModuleGraphique));
}

Graphique::Graphique(ui::Parent parent) : ui::Control(parent, this, 0xFFFFFF, 0) {
  if (CreeVueGraphique cree = ChargeModule(erreur_)) {
    vue_.reset(cree(hostWidget()));
    if (!vue_) erreur_ = Refus(QStringLiteral("n'a pas créé de graphique"));
  }
  if (vue_) {
    attachWidget(vue_->widget());
    return;
  }
  // No chart: the reason in its place, where the user looks for the chart.
  qWarning("%s", qPrintable(erreur_));
  auto* texte = new QLabel(erreur_, hostWidget());
  texte->setWordWrap(true);
  texte->setAlignment(Qt::AlignCenter);
  texte->setMargin(12);
  attachWidget(texte);
}

Graphique::~Graphique() = default;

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
  DessinGraphique d;
  // Categories must differ from each other: an empty or repeated label gets invisible blanks.
  QSet<QString> vues;
  for (QString l : labels_) {
    if (l.isEmpty()) l = QStringLiteral(" ");
    while (vues.contains(l)) l += QChar(0x200B);
    vues.insert(l);
    d.categories << l;
  }
  d.v1 = v1_;
  d.v2 = v2_;
  d.nom1 = nom1_;
  d.nom2 = nom2_;
  d.secondaire = secondaire_;
  d.montre1 = montre1_;
  d.montre2 = montre2_;
  auto graduation = [](const std::vector<double>& v1, const std::vector<double>* v2) {
    double mn = 0, mx = 0;
    for (double x : v1) mn = std::min(mn, x), mx = std::max(mx, x);
    if (v2)
      for (double x : *v2) mn = std::min(mn, x), mx = std::max(mx, x);
    return Gradue(mn, mx);
  };
  auto axe = [&](const Axe& a, const Graduation& g) {
    AxeDessine r;
    r.titre = a.titre;
    r.couleur = ui::toQColor(a.couleur);
    r.debut = g.debut;
    r.fin = g.fin;
    for (int k = 0; g.debut + k * g.pas <= g.fin + g.pas / 2; ++k) {
      const double x = g.debut + k * g.pas;
      r.labels << Label(x, formatLabels);
      r.valeurs << x;
    }
    return r;
  };
  Graduation g1 = graduation(v1_, secondaire_ ? nullptr : &v2_);
  if (secondaire_) {
    Graduation g2 = graduation(v2_, nullptr);
    AligneZeros(g1, g2);
    d.secondaire_ = axe(secondaire, g2);
  }
  d.primaire = axe(primaire, g1);
  axes_[0] = d.primaire.labels;
  axes_[1] = d.secondaire_.labels;
  if (vue_) vue_->Dessine(d);
}

QImage Graphique::Image() const { return widget()->grab().toImage(); }

QStringList Graphique::labelsAxe(bool Secondaire) const {
  return vue_ ? vue_->labelsAxe(Secondaire) : axes_[Secondaire ? 1 : 0];
}

int Graphique::barres() const { return vue_ ? vue_->barres() : 0; }

QStringList Graphique::labelsMontres() const { return vue_ ? vue_->categoriesMontrees() : labels_; }

double Graphique::largeurCategorie() const { return vue_ ? vue_->largeurCategorie() : 0; }

double Graphique::hauteurLabel() const { return vue_ ? vue_->hauteurLabel() : 0; }

std::vector<BarreDessinee> Graphique::barresDessinees() const {
  return vue_ ? vue_->barresDessinees() : std::vector<BarreDessinee>{};
}

QRectF Graphique::zoneTrace() const { return vue_ ? vue_->zoneTrace() : QRectF(); }

std::vector<QRectF> Graphique::labelsDessines() const {
  return vue_ ? vue_->labelsDessines() : std::vector<QRectF>{};
}

QStringList Graphique::legende() const { return vue_ ? vue_->legende() : QStringList{}; }

void Graphique::sizeChanged() {}

}  // namespace stats
