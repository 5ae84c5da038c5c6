// The chart of the statistics window, drawn from the result grid in its current order.
#include "core/modFiles.h"
#include "platform/regional.h"
#include "stats/frmStat.h"

namespace rg = platform::regional;

namespace {
constexpr int kVert = 0x00FF00;   // red in the low byte
constexpr int kRouge = 0x0000FF;
}  // namespace

void FrmStat::DessineGraph() {
  const int n = flexResult.rows() - 1;
  Graph.setRowCount(n);
  const bool C = chkGraph[0].value() == ui::vbChecked;
  const bool M = chkGraph[1].value() == ui::vbChecked;
  // Only what is ticked is drawn and named in the legend.
  Graph.setSeriesMontrees(C, M);
  if (C != M) {
    // One series: the amount (series 2) on the primary axis, or the count alone.
    Graph.setSerie2Secondaire(false);
    Graph.secondaire.titre.clear();
    Graph.primaire.titre = C ? chkGraph[0].caption() : chkGraph[1].caption();
    Graph.primaire.couleur = C ? kVert : kRouge;
  } else {
    Graph.setSerie2Secondaire(true);
    Graph.secondaire.titre = chkGraph[1].caption();
    Graph.primaire.titre = chkGraph[0].caption();
    Graph.primaire.couleur = kVert;
    Graph.secondaire.couleur = kRouge;
  }
  for (int i = 1; i <= n; ++i) {
    const double nb = C ? rg::toDouble(flexResult.textMatrix(i, 1)).value_or(0) : 0;
    double montant = 0;
    if (M) {
      const QString m = modFiles::NormaliseNombre(flexResult.textMatrix(i, 2));
      montant = rg::roundHalfEven(rg::toDouble(m).value_or(0));
    }
    Graph.setRow(i - 1, flexResult.textMatrix(i, 0), nb, montant);
  }
  if (FormatAxes.isEmpty()) FormatAxes = statistiques::FormatMilliers();
  Graph.formatLabels = FormatAxes;
  Graph.Actualise();
}
