// A driver that opens the preview window on a three-page table job printed by ImprimeTableau, as
// a user would see it (for trying the preview by hand under a display). Not a benchmark.
#include <QApplication>
#include <QTemporaryDir>

#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/modPrintCode.h"
#include "print/printer.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  QApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  modPrint::ChoisitPrinter(modPrint::kPDF24);
  const int rows = 120;
  modPrint::TextArray data(4, rows + 2);
  data(1, 1) = QStringLiteral("Code client");
  data(2, 1) = QStringLiteral("Nom");
  data(3, 1) = QStringLiteral("Solde");
  for (int r = 2; r <= rows + 1; ++r) {
    data(1, r) = QStringLiteral("CL%1").arg(r - 1, 4, 10, QLatin1Char('0'));
    data(2, r) = QStringLiteral("Dupont & Fils, client n° %1").arg(r - 1);
    data(3, r) = QStringLiteral("%1,00 €").arg((r - 1) * 17);
  }
  data(1, rows + 2) = QStringLiteral("Total");
  data(3, rows + 2) = QStringLiteral("%1,00 €").arg(17 * rows * (rows + 1) / 2);
  modPrint::Array2D<int> layout(4, 2);
  const int widths[] = {30, 80, 40, 0};
  const int aligns[] = {0, 0, 2, 0};
  for (int j = 1; j <= 4; ++j) layout(j, 1) = widths[j - 1], layout(j, 2) = aligns[j - 1];
  modPrintCode::ImprimeTableau(QStringLiteral("Liste des clients"), data, layout, 1, 0, 4, false, 1);
  return 0;
}
