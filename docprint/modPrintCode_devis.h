// The quote and invoice composer: the open document of the main window laid out on A4 pages as
// page objects of the print engine's current job (header repeated on every page, reference boxes
// of the first page, the line table with its page changes and carried totals, then the totals,
// VAT detail, notes and payments of the last page), then previewed or printed. It reads the main
// window's controls at the moment of the call and writes nothing. See docprint/README.md.
#pragma once

#include <QString>

namespace modPrintCode {

// The document is printed without VAT (set from the main window's "Sans TVA" box at each run).
inline bool bSansTVA = false;
// The user declined the page that would carry the totals alone (cleared at each run).
inline bool bAnnuleImpression = false;

// The one road of the open quote or invoice to the printer, the preview or the PDF printer.
// Preview: show the preview; NoDialog: print without the print dialog; Ttc: prices with VAT.
// Every failure is shown in one message box; nothing is returned.
void ImprimeDevisFacture(bool Preview, bool NoDialog, bool Ttc);

// The four reference titles, then the four values, as page objects of the first page.
void ImprimeReferences();

// The body: the line table from line PremiereLigne with its header row at HautTableau mm, then
// the totals stage. Sets bAnnuleImpression when the user declines a page of totals alone.
void ImprimeCorps(int PremiereLigne, int HautTableau, bool Ttc);

// ---- Steps of the body, public for the composers of the other documents and the tests ----
// Sum of the description heights of every line, twips.
long HauteurLignes();
// 1 or 2: the first page's estimate from the total description height (twips).
int NbPages(long HauteurTotale);
// The lines from PremiereLigne to the last fit below Decalage mm with room for the totals.
bool TestPlaceLignes(int PremiereLigne, int Decalage);
// The header row of column titles at Haut and the empty column frames down to Bas (mm).
void ImprimeEnTeteTableau(int Haut, int Bas);
// "Sous-Total" and "(suite page suivante)" with the carried total around Bas (mm).
void ImprimeSousTotal(int Bas, double Montant);
// "Report de la page précédente" with the carried total from Haut (mm).
void ImprimeReport(int Haut, double Montant);

// ---- Prices with VAT ----
// Line I's unit price (Amount false) or amount (Amount true) with its VAT added: plain number text
// when Raw, else formatted for display.
QString PrixTTC(int I, bool Amount, bool Raw);
// The sub-total of sub-total line I with VAT added, in the amount format.
QString SousTotalTTC(int I);

// ---- Page geometry shared by the composers ----
// A length in twips as millimetres (55 twips a millimetre).
inline double Mm(double Twips) { return Twips / 55.0; }
// A whole millimetre: nearest, halves to the even neighbour.
int Proche(double Mm);
// A screen alignment (0 left, 1 right, 2 centre) as the print alignment (0 left, 2 right, 1 centre).
int AlignImpression(int Alignement);

}  // namespace modPrintCode
