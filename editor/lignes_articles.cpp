// The widths that lay out an article's pick line: the stock window's number, description and
// stock boxes (document/stock.h), or the main window's first document line, whose design widths
// stand while that window is not loaded.
#include "core/Module1.h"
#include "document/stock.h"
#include "editor/frmMain.h"

namespace Module1 {

LargeursLigne LargeursLigneArticle(bool ForStock) {
  if (ForStock) return stock::kLargeurs;
  if (FrmMain* m = frmMain.loaded())
    return {m->txtN[0].width(), m->txtD[0].width(), m->txtU[0].width(), m->txtR[0].width()};
  return {1100, 3100, 1120, 1100};
}

QString LigneArticle(const QString& Line, bool ForStock) {
  return LigneArticle(Line, ForStock, LargeursLigneArticle(ForStock));
}

}  // namespace Module1
