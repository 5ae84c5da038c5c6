// The reminder alert window: its construction (each part sets up its own controls).
#include "editor/frmAlerte.h"

FrmAlerte::FrmAlerte() : ui::Form(QStringLiteral("frmAlerte")) {
  designMenusLignes();
  designRappel();
}
