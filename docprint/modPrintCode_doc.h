// The custom document composer: a layout (document/modele_doc.h) filled with the values of the
// open quote or invoice's page, laid out on A4 pages of the print engine's current job with its
// table of lines, then previewed or printed.
#pragma once

#include "document/mise_en_page.h"
#include "document/modele_doc.h"

namespace ui {
class Form;
}

namespace modPrintCode {

// Prints (or previews) the layout Doc filled from Page. NoDialog: no print dialog.
void ImprimeDocument(const modele_doc::Disposition& Doc, const document::MiseEnPage& Page,
                     bool Preview, bool NoDialog, ui::Form* Proprietaire = nullptr);

}  // namespace modPrintCode
