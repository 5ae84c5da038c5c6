/*
 * Builds the six boxes in page's container; TxtDate, held by reference, must outlive this object.
 */
#include "editor/frmParam_textes.h"

OngletTextes::OngletTextes(ui::Parent page, ui::TextBox& TxtDate)
    : txtRefTitre(page.container, 6), txtDate_(TxtDate) {}

void OngletTextes::Form_Load() {}

void OngletTextes::TraduitFeuille() {}
