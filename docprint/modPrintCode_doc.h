// The custom document composer: a layout (document/modele_doc.h) filled with the values of the
// open quote or invoice's page, laid out on A4 pages of the print engine's current job with its
// table of lines, then previewed or printed.
//
// Every page repeats the zones, pictures and logo that lie above the table, the column headings,
// the column rules (standard borders) and the footer text; the rows of the lines are page objects
// with their page changes, and what lies below the table follows the last row once. Twips become
// millimetres by dividing by 55. Page objects are measured from the top margin and repeated
// objects from the top of the printable page: the table's start, its page limit and the elements
// below it are shifted by the top margin, so that they keep their place on the page whatever
// margin the settings hold.
#pragma once

#include <QString>

#include "document/mise_en_page.h"
#include "document/modele_doc.h"

namespace ui {
class Form;
}

namespace modPrintCode {

// Prints (or previews) the layout Doc filled from Page. NoDialog: no print dialog. Every failure
// (no printer, a picture that cannot be read, the print engine) is shown in one message box and
// nothing is printed.
void ImprimeDocument(const modele_doc::Disposition& Doc, const document::MiseEnPage& Page,
                     bool Preview, bool NoDialog, ui::Form* Proprietaire = nullptr);

// ---- The table of lines, public for the tests ----
// Queues the rows of lines Debut to the last from Y mm (page-object coordinates) with their page
// changes, then, once, the zones, pictures and logo below the table. A layout without a table
// walks no line: a long document then adds no page.
void ImprimeLignesDoc(const modele_doc::Disposition& Doc, const document::MiseEnPage& Page,
                      int Debut, int Y);
// The leftmost edge of the columns in twips, 5000 when none lies further left.
int GaucheColonnes(const modele_doc::Disposition& Doc);
// The width of the columns in twips, from GaucheColonnes to the rightmost edge (0 without column).
int LargeurTableau(const modele_doc::Disposition& Doc);
// The column number of a tag: the two characters before its last one when they are digits
// ("<Art11>": 11), else the one before its last one ("<Col5>": 5); -1 when there is none.
int NumeroColonne(const QString& Balise);
// The width in twips of the main window's box of line Ligne behind the tag's column: 0 number,
// 1 description, 2 unit price, 3 discount, 4 quantity, 5 amount; 0 for any other tag.
int LargeurColonne(const document::MiseEnPage& Page, int Ligne, const QString& Balise);

}  // namespace modPrintCode
