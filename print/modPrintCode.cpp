// Table printing on the print engine.
#include "print/modPrintCode.h"

#include <cmath>

#include "print/clsPrint.h"
#include "print/printer.h"
#include "ui/form.h"
#include "ui/dialogs.h"
#include "ui/flexgrid.h"

namespace modPrintCode {

// Turns a text array with its column layout into one table of the shared print job, then previews
// or prints it. TableauDeGrille prepares those inputs from a grid and ImprimeTableau consumes
// them; both count columns and rows from 1 and keep an extra style column at the end. InitJob must
// come before the page settings, and those before the title and the table, whose places are worked
// out from the job's widths.
void ImprimeTableau(const QString& Title, const modPrint::TextArray& Data,
                    const modPrint::Array2D<int>& Layout, int Preview, int NoDialog,
                    int ColumnCount, bool Landscape, int TotalLastRow, const QImage& Picture,
                    ui::Form* Owner) {
  // Set before the first printer access so that a failure there is explained; cleared once that
  // access succeeds, so later errors show only their own text.
  QString explication = QStringLiteral("Pas d'imprimante par défaut installée");
  try {
    modPrint::Printer();
    explication.clear();
    modPrint::InitJob();
    clsPrint& job = *modPrint::PrintJob;
    job.setOrientation(Landscape ? 2 : 1);
    job.setPageSize(9);
    job.setBottomMargin(10);
    job.setLeftMargin(5);
    job.setRightMargin(5);
    job.setTopMargin(20);
    job.Repeats.AddLabel(Title, 0, 5, job.PrintableWidth() - 20, 15, true, 65, 0, QString(), 12,
                         true, false, false, false, 0, 0, 0, 0, 1);
    qint16 somme = 0;  // the widths add up in 16-bit arithmetic, style column included
    for (int j = 1; j <= ColumnCount; ++j) {
      const int s = somme + Layout(j, 1);
      if (s > 32767 || s < -32768) throw ui::RuntimeError(6, QStringLiteral("Overflow"));
      somme = qint16(s);
    }
    // Centres the table, then shifts it 11 to the left: with a job width of 210 and widths adding
    // up to 180, 105 - 90 - 11 gives 4.
    const double left = std::nearbyint(job.Width() / 2 - somme / 2.0 - 11);
    auto& t = job.Tables.Add(Data, left, 0, 2, 1, false);
    t.TitleFontBold = true;
    t.BodyForeColor = 16711680;
    t.TitleHeight = 10;
    t.TitleWordWrap = true;
    t.FirstRowIsTitle = true;
    t.TotalLastRow = TotalLastRow != 0;
    t.BodyWordWrap = true;
    t.ColumnSpacing = 2;
    t.BorderColor = 0;
    for (int j = 1; j <= ColumnCount; ++j) t.Columns.Add(Layout(j, 1), 1, Layout(j, 2));
    if (!Picture.isNull()) job.Images.Add(Picture, 0, 10, std::nullopt, std::nullopt, false);
    ui::Form* owner = Owner ? Owner : ui::Form::mainForm();
    if (Preview != 0)
      job.PreviewDoc(owner, true);
    else
      job.PrintDoc(owner, NoDialog == 0);
  } catch (const ui::RuntimeError& e) {
    ui::MsgBox(e.description() + QStringLiteral("\r\n") + explication, ui::vbOKOnly);
  }
}

TableauGrille TableauDeGrille(const ui::FlexGrid& Grid, const QList<int>& Alignments) {
  TableauGrille t;
  QList<int> cols;
  for (int c = 0; c < Grid.cols(); ++c)
    if (Grid.colWidth(c) > 0) cols << c;
  const int n = int(cols.size());
  t.ColumnCount = n + 1;
  t.Data = modPrint::TextArray(n + 1, Grid.rows());
  t.Layout = modPrint::Array2D<int>(n + 1, 2);
  int total = 0;
  for (int j = 1; j <= n; ++j) {
    const int c = cols[j - 1];
    for (int r = 0; r < Grid.rows(); ++r) t.Data(j, r + 1) = Grid.textMatrix(r, c);
    // Grid widths are in twips, 1440 to the inch: 2880 becomes 50.8 mm, stored as 51.
    t.Layout(j, 1) = int(std::lround(Grid.colWidth(c) * 25.4 / 1440.0));
    // Alignments counts the printed columns, so a hidden grid column takes no entry.
    t.Layout(j, 2) = j - 1 < Alignments.size() ? Alignments[j - 1] : 0;
    total += t.Layout(j, 1);
  }
  t.Landscape = total > 178;
  return t;
}

}  // namespace modPrintCode
