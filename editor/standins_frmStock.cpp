// The least the article pick lines need of the stock window: the widths of its number,
// description and stock boxes as designed (1100, 4680, 1425 twips). The document pick list takes
// the widths of the main window's first line, or their design widths while that window is not
// loaded.
#include "core/Module1.h"
#include "editor/frmMain.h"

namespace Module1 {

LargeursLigne LargeursLigneArticle(bool ForStock) {
  if (ForStock) return {1100, 4680, 1425, 0};
  if (FrmMain* m = frmMain.loaded())
    return {m->txtN[0].width(), m->txtD[0].width(), m->txtU[0].width(), m->txtR[0].width()};
  return {1100, 3100, 1120, 1100};
}

}  // namespace Module1

namespace Module1 {

QString LigneArticle(const QString& Line, bool ForStock) {
  return LigneArticle(Line, ForStock, LargeursLigneArticle(ForStock));
}

}  // namespace Module1
