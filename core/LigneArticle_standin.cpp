// Widths of the text boxes that give the columns of the article pick-list lines. Until the main
// window and the stock window exist, these are the widths the two windows have as designed
// (first document line: number 1100, description 3100, unit price 1120, discount 1100 twips;
// stock window: number 1100, description 4680, stock 1425 twips). The windows' code replaces this
// file and reads the boxes themselves.
#include "core/Module1.h"

namespace Module1 {

LargeursLigne LargeursLigneArticle(bool ForStock) {
  if (ForStock) return {1100, 4680, 1425, 0};
  return {1100, 3100, 1120, 1100};
}

}  // namespace Module1
