// The delivery-note and credit-note composers of the open invoice: a page value
// (document/mise_en_page.h) and, for a delivery note, the invoice's deliveries, laid out on A4
// pages of the print engine's current job with the header of quotes and invoices, then previewed
// or printed. They read only the values they are given.
#pragma once

#include <QStringList>

#include "core/Module1_etat.h"
#include "document/mise_en_page.h"

namespace ui {
class Form;
}

namespace modPrintCode {

// Delivery note K (1 to 31) of the invoice: the header with delivery K's date and the number
// "Bon de livraison n° <number>-K", the columns number, description, "Commande" and "Livraison"
// 20 mm right of the screen's as laid out without the discount column (on a copy of Page), the
// first page's reference boxes, the rows with their page changes, the bottom note and the remark
// of [TexteBas] RemBulLiv. Logo: the logo may be printed.
void ImprimeBonLivraison(const document::MiseEnPage& Page, const Module1::TableLivraisons& Livraisons,
                         bool Preview, bool NoDialog, int K, bool Logo,
                         ui::Form* Proprietaire = nullptr);
// The rows of lines FirstLine to the last from FirstTop mm (page objects), a new page whenever a
// row would end below 200 mm, then the bottom note and the remark.
void ImprimeLignesLivraison(const document::MiseEnPage& Page,
                            const Module1::TableLivraisons& Livraisons, int FirstLine, int FirstTop,
                            int K);
// The credit note of the invoice on one page; Captions 1 to 5 are the credit note's VAT, total,
// date, amount excluding VAT and description (index 0 unused). Nothing at all when Captions does
// not hold indexes 1 to 5.
void ImprimeAvoir(const document::MiseEnPage& Page, bool Preview, bool NoDialog,
                  const QStringList& Captions, ui::Form* Proprietaire = nullptr);

}  // namespace modPrintCode
