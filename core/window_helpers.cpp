// Helpers that windows share: grid sort, default print font, web pages, waiting.
#include "core/window_helpers.h"

#include <QCollator>
#include <QEventLoop>
#include <QFontDatabase>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/Module1.h"
#include "core/messages.h"
#include "platform/lanceur.h"
#include "ui/flexgrid.h"

namespace Module1 {

// ---- Grid sort ---------------------------------------------------------------------------------

bool CompareCellules(ui::FlexGrid& Grid, int RowA, int RowB, int Order) {
  return CompareCellules(Grid.textMatrix(RowA, Grid.col()), Grid.textMatrix(RowB, Grid.col()),
                         Order);
}

void EchangeLignes(ui::FlexGrid& Grid, int RowA, int RowB) {
  for (int c = 0; c < Grid.cols(); ++c) {
    const QString a = Grid.textMatrix(RowA, c);
    Grid.setTextMatrix(RowA, c, Grid.textMatrix(RowB, c));
    Grid.setTextMatrix(RowB, c, a);
  }
}

void TriGrille(ui::FlexGrid& Grid, int Order) {
  // The rows are ordered by insertion: a row moves up past the rows above it as long as it must
  // stand above each of them. Two rows are exchanged only when both hold numbers or both hold
  // dates, so the kind of value at each position never changes and rows never cross a row of
  // another kind: the result is a stable sort of each run of rows of one kind, computed here on
  // values read once per row.
  const int n = Grid.rows();
  if (n < 3) return;
  const int col = Grid.col();
  enum Genre { Aucun, Nombre, Date };
  std::vector<ValeurCellule> valeurs(static_cast<size_t>(n));
  std::vector<Genre> genres(static_cast<size_t>(n), Aucun);
  for (int r = 1; r < n; ++r) {
    valeurs[r] = LitCellule(Grid.textMatrix(r, col));
    genres[r] = valeurs[r].nombre ? Nombre : valeurs[r].date ? Date : Aucun;
  }
  std::vector<int> ordre(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) ordre[r] = r;
  bool change = false;
  for (int debut = 1; debut < n;) {
    int fin = debut + 1;
    while (fin < n && genres[fin] == genres[debut]) ++fin;
    if (genres[debut] != Aucun && fin - debut > 1) {
      std::stable_sort(ordre.begin() + debut, ordre.begin() + fin, [&](int a, int b) {
        return CompareValeurs(valeurs[a], valeurs[b], Order);
      });
    }
    debut = fin;
  }
  for (int r = 1; r < n; ++r) change = change || ordre[r] != r;
  if (!change) return;

  // The rows' texts are put back in their new order, cell by cell over all columns.
  const int cols = Grid.cols();
  std::vector<QStringList> textes(static_cast<size_t>(n));
  for (int r = 1; r < n; ++r)
    for (int c = 0; c < cols; ++c) textes[r] << Grid.textMatrix(r, c);
  const bool redraw = Grid.redraw();
  Grid.setRedraw(false);
  for (int r = 1; r < n; ++r) {
    if (ordre[r] == r) continue;
    for (int c = 0; c < cols; ++c) Grid.setTextMatrix(r, c, textes[ordre[r]].at(c));
  }
  Grid.setRedraw(redraw);
}

// ---- Default print font ------------------------------------------------------------------------

Police PoliceEcran(const QStringList& Polices) {
  for (int i = 1; i < Polices.size(); ++i) {
    if (Polices.at(i) == QLatin1String("MS Sans Serif")) return {Polices.at(i), 8.25f};
    if (Polices.at(i) == QLatin1String("Arial")) return {Polices.at(i), 9.0f};
  }
  // A list too short to have a second entry: "Arial", which the font table maps to an installed
  // face, rather than no font at all.
  return {Polices.size() > 1 ? Polices.at(1) : QStringLiteral("Arial"), 9.0f};
}

Police PoliceEcran() {
  QStringList polices = QFontDatabase::families();
  QCollator tri;
  tri.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(polices.begin(), polices.end(),
                   [&](const QString& a, const QString& b) { return tri.compare(a, b) < 0; });
  return PoliceEcran(polices);
}

// ---- Web pages -------------------------------------------------------------------------------

void OuvreURL(const QString& Url, const QString& Query) {
  const QString adresse = Query.isEmpty() ? Url : Url + QLatin1Char('?') + Query;
  if (ExeNavigateur.isEmpty())
    ExeNavigateur = lanceur::Cherche(QStringLiteral("xdg-open"));
  if (ExeNavigateur.isEmpty()) {
    core::MsgBox(QStringLiteral("Could not find associated Browser"), core::vbExclamation,
                 QStringLiteral("Browser Not Found"));
    return;
  }
  // The address is the program's one argument: no shell ever reads it.
  if (!lanceur::Lance(ExeNavigateur, {adresse})) {
    core::MsgBox(QStringLiteral("La page n'a pas pu être ouverte"), core::vbExclamation,
                 QStringLiteral("URL erreur"));
  }
}

// ---- Waiting -----------------------------------------------------------------------------------

void Attente(double Duration) {
  if (!(Duration > 0)) return;
  // Duration / 100000 of a day, in milliseconds.
  const qint64 ms = static_cast<qint64>(Duration * 864.0 + 0.5);
  QEventLoop boucle;
  QTimer::singleShot(std::chrono::milliseconds(ms), &boucle, &QEventLoop::quit);
  boucle.exec();
}

}  // namespace Module1
