// Run from an installed tree's bin folder (tests/install/installed_tree.sh copies it there): opens
// the statistics window as the program does, on an empty data folder, and draws a chart with
// one bar in it. Exit status 0 when the chart module was found from the installed program's
// folder and drew the bar; otherwise 1, with the reason on the error output.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include "core/Module1.h"
#include "stats/frmStat.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dossier;
  if (!dossier.isValid() || !QDir().mkpath(dossier.filePath(QStringLiteral("Data")))) return 1;
  Module1::DataPath = dossier.path();
  Module1::TablesPath = dossier.filePath(QStringLiteral("Data"));
  frmStat->Show();
  stats::Graphique& g = frmStat->Graph;
  g.setRowCount(1);
  g.setRow(0, QStringLiteral("2024"), 3, 120);
  g.Actualise();
  app.processEvents();
  const bool ok = frmStat->visible() && g.dessine() && g.barres() >= 1 &&
                  g.widget()->isVisible() && g.labelsAxe(false).size() > 1;
  if (!ok)
    std::fprintf(stderr, "statistics window: chart %s (%s), %d bar sets\n",
                 g.dessine() ? "drawn" : "not drawn", qPrintable(g.erreur()), g.barres());
  frmStat.reset();
  return ok ? 0 : 1;
}
