// The quote and invoice composer: a page value (document/mise_en_page.h: the open document as the
// main window shows it, or a saved document made into one by batch printing) laid out on A4 pages
// as page objects of the print engine's current job (header repeated on every page, reference
// boxes of the first page, the line table with its page changes and carried totals, then the
// totals, VAT detail, notes and payments of the last page), then previewed or printed. It reads
// only the value it is given. See docprint/README.md.
#pragma once

#include <QString>

#include "document/mise_en_page.h"

namespace ui {
class Form;
}

namespace modPrintCode {

using document::MiseEnPage;

// The document is printed without VAT (set from the page's "Sans TVA" box at each run).
inline bool bSansTVA = false;
// The user declined the page that would carry the totals alone (cleared at each run).
inline bool bAnnuleImpression = false;

// The one road of a quote or invoice to the printer, the preview or the PDF printer.
// Preview: show the preview; NoDialog: print without the print dialog; Ttc: prices with VAT;
// Proprietaire: the window the print dialog and the preview belong to (disabled meanwhile).
// Every failure is shown in one message box; nothing is returned.
void ImprimeDevisFacture(const MiseEnPage& Page, bool Preview, bool NoDialog, bool Ttc,
                         ui::Form* Proprietaire = nullptr);

// The four reference titles, then the four values, as page objects of the first page.
void ImprimeReferences(const MiseEnPage& Page);

// The body: the line table from line PremiereLigne with its header row at HautTableau mm, then
// the totals stage. Sets bAnnuleImpression when the user declines a page of totals alone.
void ImprimeCorps(const MiseEnPage& Page, int PremiereLigne, int HautTableau, bool Ttc);

// ---- Steps of the body, public for the composers of the other documents and the tests ----
// The height in millimetres the print gives row i: its description box's height on screen, or
// more when its text, printed by the print's rule (print/texte_imprime.h), needs more.
double HauteurRangee(const MiseEnPage& Page, int i);
// Sum of the rows' heights (HauteurRangee) of every line, twips.
long HauteurLignes(const MiseEnPage& Page);
// 1 or 2: the first page's estimate from the total description height (twips).
int NbPages(long HauteurTotale);
// The lines from PremiereLigne to the last fit below Decalage mm with room for the totals.
bool TestPlaceLignes(const MiseEnPage& Page, int PremiereLigne, int Decalage);
// The header row of column titles at Haut and the empty column frames down to Bas (mm).
void ImprimeEnTeteTableau(const MiseEnPage& Page, int Haut, int Bas);
// "Sous-Total" and "(suite page suivante)" with the carried total around Bas (mm).
void ImprimeSousTotal(const MiseEnPage& Page, int Bas, double Montant);
// "Report de la page précédente" with the carried total from Haut (mm).
void ImprimeReport(const MiseEnPage& Page, int Haut, double Montant);

// ---- Prices with VAT ----
// Line I's unit price (Amount false) or amount (Amount true) with its VAT added: plain number text
// when Raw, else formatted for display.
QString PrixTTC(const MiseEnPage& Page, int I, bool Amount, bool Raw);
// The unit-price column's title on a print with prices including VAT: its last word "HT" reads
// "TTC" ("prix unit. HT" prints "prix unit. TTC"); a title without that word prints as typed.
QString TitrePrixTTC(const QString& Titre);
// The sub-total of sub-total line I with VAT added, in the amount format.
QString SousTotalTTC(const MiseEnPage& Page, int I);

// ---- Page geometry shared by the composers ----
// A length in twips as millimetres (55 twips a millimetre).
inline double Mm(double Twips) { return Twips / 55.0; }
// A whole millimetre: nearest, halves to the even neighbour.
int Proche(double Mm);
// A screen alignment (0 left, 1 right, 2 centre) as the print alignment (0 left, 2 right, 1 centre).
int AlignImpression(int Alignement);

}  // namespace modPrintCode
