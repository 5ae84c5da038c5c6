// The payment rows of Journal.csv and what is read from them, free of any window: amounts in
// whole minor units, the rows that book, change, clear and settle payments, the grouping of the
// rows by invoice number with what was paid and the payment state letter, the detail lines of the
// journal window, and the whole-journal save that keeps memory and file in step.
//
// The invoice row that a document save writes is not here (it belongs to the document files).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace journal {

// ---- Amounts ------------------------------------------------------------------------------------
// Decimals of the amount format (Module1::FormatMontant): 0, 2 or 3.
int Decimales();
// The number a text holds (display, stored or plain form); none when it holds no number.
std::optional<double> Nombre(const QString& Text);
// A number rounded to the amount format's decimals, exact in minor units.
double Arrondi(double Value, int Decimales);
// Plain text of an amount already rounded in minor units: system decimal separator, no grouping,
// as many decimals as needed, never "-0" and never more than 15 significant digits.
QString TextePlain(double Value, int Decimales);
// Fixed-decimals text of an amount (Module1::FormatNombre), never "-0,00".
QString TexteFixe(double Value);
// A typed or displayed amount as the editor's payment row stores it: fixed decimals, "0" when it
// is not a number.
QString MontantStocke(const QString& Text);

// ---- Rows ---------------------------------------------------------------------------------------
// The 11-field payment row that the journal window books: date, number, client, "Facture", mode,
// four empty fields, the invoice total, the amount.
QString LignePaiementJournal(const QString& Date, const QString& Numero, const QString& Client,
                             const QString& Mode, const QString& Total, const QString& Montant);
// The 11-field payment row of the editor's payment dialog; the amounts are the raw totals of the
// document (tags) and the typed amount, each in fixed decimals.
struct PaiementEditeur {
  QString date, numero, client, vendeur, mode;
  QString brut, tva1, tva2, tva3, net, montant;
};
QString LignePaiementEditeur(const PaiementEditeur& P);
// A changed payment: fields 1, 11 and 5 replaced, in that order (the row comes back with 15
// fields).
QString LigneModifiee(const QString& Row, const QString& Date, const QString& Montant,
                      const QString& Mode);
// Every row of Numero removed from rows 1 to Nb of Table and one 15-field row appended: fields
// of the first row of the number, field 5 the state word MotEtat2 and field 11 "0". False, with
// the table unchanged, when no row holds the number.
bool EffacePaiements(QStringList& Table, int& Nb, const QString& Numero, const QString& MotEtat2);
// Row Index (1 to Nb) removed; the rows after it move up.
bool SupprimeLigne(QStringList& Table, int& Nb, int Index);
// Appends a row after row Nb (the table grows as needed).
void AjouteLigne(QStringList& Table, int& Nb, const QString& Row);

// ---- What the rows say ----------------------------------------------------------------------------
// A row is a payment when its field 11 is a number other than 0.
bool EstPaiement(const QString& Row);
// Sum of the numeric field-11 values and count of the rows of Numero whose field 11 is a number
// above 0, over rows 1 to Nb; the sum rounded in minor units.
struct Paye {
  double somme = 0;
  int positifs = 0;
  double sommePositifs = 0;  // sum of the rows above 0 only
};
Paye PayeFacture(const QStringList& Table, int Nb, const QString& Numero);

// One invoice of the journal: its first row (index in the table) and what its rows paid.
struct Facture {
  QString numero;
  int premiere = 0;
  double paye = 0;
};
// A row that holds nothing but ";" and blanks (the placeholder row of a journal made by older
// versions, an empty line): it is no invoice and no payment.
bool RangVide(const QString& Row);
// The invoices in order of first appearance among the rows that Affiche keeps (all rows when
// Affiche is empty), empty rows left out; what was paid comes from every row of the number, shown
// or not.
std::vector<Facture> GroupeFactures(const QStringList& Table, int Nb,
                                    const std::vector<bool>& Affiche = {});
// The year filter of the journal: characters 7 to 10 read as a year not before AnneeMin, or do
// not read as a number.
bool DansAnnees(const QString& Row, int AnneeMin);
// "V" paid (nothing due), "X" partly paid, "O" nothing paid; compared in minor units.
QString Lettre(double Total, double Paye, int Decimales);

// ---- Detail lines of the journal window ---------------------------------------------------------
// Parts separated by "¦", each number formatted with the amount format and right-aligned, each
// part cut or padded to 15 characters.
QString FormateLigne(const QString& Text);
// The rows of Numero whose field 11 is a number other than 0, as detail lines (date, amount,
// journal index).
QStringList LignesDetail(const QStringList& Table, int Nb, const QString& Numero);
// The journal index a detail line carries (its last 15 characters); 0 when none.
int IndexDetail(const QString& Line);

// ---- The journal in memory and on disk ----------------------------------------------------------
// Loads the whole journal file (every year) into Module1::TabJournal; false when it is missing.
bool ChargeComplet();
// Saves Table as the journal. On success the journal in memory is Table reloaded from the file
// (every year); on failure the journal is read again from the file and false is returned, so a
// row that was not saved is never in memory.
bool Enregistre(const QStringList& Table, int Nb);

}  // namespace journal
