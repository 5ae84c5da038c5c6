// The main window's column layout on a page value: the columns as the discount and first-column
// options place them (FrmMain::ColsWidth) and every line's boxes under their columns
// (FrmMain::PosGrid). A composer that prints the page with other options lays out its own copy of
// the page; the window, its lines and their discounts stay as they are.
#pragma once

#include "document/mise_en_page.h"

namespace docprint {

// The column titles of p as ColsWidth leaves them for p.chkMasqueR and p.chkMasqueCol1: the
// discount column shown or hidden (the unit-price column ending where it ended), the description
// column filling the space up to the unit price. A second run changes nothing.
void Colonnes(document::MiseEnPage& p);

// Every line's boxes moved under their columns, their visibility left alone (PosGrid): the number, picture, price, discount,
// quantity, amount and VAT boxes take their column's left edge and width; a description spans
// up to the amount on a line without quantity, over the whole row on a line without amount.
void PlaceLignes(document::MiseEnPage& p);

// The page with the discount column hidden and the lines laid out again (ColsWidth, then
// PosGrid): what a delivery note prints. The discounts themselves are left in the lines. A page
// that hides the column already is returned as it is.
document::MiseEnPage SansColonneRabais(document::MiseEnPage p);

}  // namespace docprint
