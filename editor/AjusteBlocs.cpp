// The due-date settings of Module1 and the stacking of the main window's address and information
// lines by their font size.
#include "core/Module1.h"
#include "editor/modFiles_param.h"
#include "editor/frmMain.h"

namespace Module1 {


namespace {

// Lines of h twips from the top; the frame as high as the lines up to the last filled one, plus
// 10 twips.
void Empile(ui::Frame& Cadre, ui::ControlArray<ui::Label>& Lignes, int Nombre) {
  const int h = Lignes[0].fontSize() > 10 ? 375 : 255;
  int compte = 0;
  for (int n = 0; n < Nombre; ++n) {
    Lignes[n].Move(Lignes[n].left(), h * n, -1, h);
    if (!Lignes[n].caption().isEmpty()) compte = n + 1;
  }
  Cadre.setHeight(h * compte + 10);
}

}  // namespace

void AjusteBlocs() { AjusteBlocs(*frmMain); }

void AjusteBlocs(FrmMain& f) {
  Empile(f.fraSociete, f.lblSociete, 4);
  Empile(f.fraInfos, f.lblInfo, 6);
}

}  // namespace Module1
