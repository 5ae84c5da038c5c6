// The pictures of the main window's command bar: one small white drawing per command (a page for
// "Nouveau", a folder for "Ouvrir", a printer for "Imprimer" …) on a transparent ground, drawn
// by the program itself; the bar's theme colour shows around it.
#pragma once

#include "ui/picture.h"

// The picture of the bar's command cmdMenu(Commande), the size of the bar's pictures (480 twips
// square); the empty picture for an index the bar does not have.
ui::Picture ImageCommande(int Commande);
