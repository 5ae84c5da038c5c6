/*
 * Gives the backup frame and the erase button their separate parents.
 */
#include "editor/frmParam_sauvegarde.h"

CadreSauvegarde::CadreSauvegarde(ui::Parent Onglet, ui::Parent CadreBas)
    : fraBackup(Onglet), cmdReinitialise(CadreBas) {}

void CadreSauvegarde::Form_Load() {}

void CadreSauvegarde::TraduitFeuille() {}
