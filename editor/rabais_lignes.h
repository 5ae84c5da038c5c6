// Whether the open document's lines carry discounts: a discount box that is not empty (the
// line's recomputation empties the box of a zero discount).
#pragma once

#include "editor/frmMain.h"

namespace lignes {

inline bool RabaisSaisis(FrmMain& f) {
  for (int i : f.txtR.indices())
    if (!f.txtR[i].text().isEmpty()) return true;
  return false;
}

}  // namespace lignes
