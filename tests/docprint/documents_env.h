// Saved documents written in a line each for the tests of batch printing and of the
// recomputation.
#pragma once

#include "document/vur.h"

namespace docprinttest {

// A document line: article, description, unit price, quantity, VAT code, discount, sub-total.
inline vur::LigneDocument Ligne(const char* Art, const char* Descr, const char* Prix,
                                const char* Quant, const char* Tva, const char* Rab = "",
                                const char* sTot = "") {
  vur::LigneDocument l;
  l.Art = QString::fromUtf8(Art);
  l.Descr = QString::fromUtf8(Descr);
  l.Unit = QString::fromUtf8(Prix);
  l.Quant = QString::fromUtf8(Quant);
  l.Tva = QString::fromUtf8(Tva);
  l.Rab = QString::fromUtf8(Rab);
  l.sTot = QString::fromUtf8(sTot);
  return l;
}

}  // namespace docprinttest
