// The mouse state of the page-layout mode, which only editor/frmMain_mode_souris.cpp uses: the
// drag of each movable zone of the page, the keep-proportions flags of the two pictures, and the
// steps of a drag (press, move, release) on the main window's controls.
#pragma once

#include <array>

#include "document/zones_page.h"

class FrmMain;

namespace ui {
class Control;
class Label;
}  // namespace ui

class SourisMiseEnPage {
 public:
  explicit SourisMiseEnPage(FrmMain& Fenetre) : f_(Fenetre) {}

  // The drag state of one movable zone: a drag runs from a left press in the mode to the next
  // release; the grab point (whole twips, relative to the control pressed) and, for the sizable
  // zones, the grab zone 0 to 8 chosen while no drag runs.
  struct Glisse {
    bool bDeplace = false;
    int X = 0, Y = 0;
    int Zone = 0;
  };
  Glisse DeplaceSociete, DeplaceInfo, DeplaceClient, DeplaceSlogan, DeplaceNoteBas,
      DeplaceNFact, DeplaceDate, DeplaceEcheance, DeplaceLogo, DeplaceImgBas, DeplaceRemarque,
      DeplaceChL;
  std::array<Glisse, 4> DeplaceRef;
  bool bPropLogo = false;    // keep the logo's proportions
  bool bPropImgBas = false;  // keep the bottom picture's proportions

  // A left press starts a drag in the mode and keeps the grab point; a release ends it.
  void PresseZone(Glisse& g, int Button, double X, double Y);
  // A block dragged by the pointer (X, Y relative to the control pressed), held in fraHeader.
  void GlisseBloc(Glisse& g, ui::Control& Bloc, zones::Limite Limite, double X, double Y);
  // A sizable zone: Cible moves and sizes; w and h are those its grab zones are tested on;
  // Recepteur shows the pointer; Conteneur limits a move.
  void GlisseZone(Glisse& g, ui::Control& Cible, int w, int h, ui::Control& Recepteur,
                  ui::Control& Conteneur, double X, double Y);
  // The remark (held in its fixed bounds) or the amount in words, dragged inside Frame2.
  void GlissePied(Glisse& g, ui::Label& Bloc, bool Remarque, double X, double Y);
  // The keep-proportions step of picture Index (0 logo, 1 bottom picture).
  void Proportions(int Index);

 private:
  FrmMain& f_;
};
