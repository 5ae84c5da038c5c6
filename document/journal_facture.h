// The invoice's rows of the journal (Journal.csv) that a document save keeps: every row of the
// number takes the invoice's total, client, salesperson (and date, for the rows that are not
// payments); in the second and third states the invoice row is written, one per number. Pure rules
// on the rows (MajJournalFacture) and the file round trip (EnregistreJournalFacture). No GUI code
// here beyond the table layer's own messages.
#pragma once

#include <QString>
#include <QStringList>

namespace vur {
struct Document;
}

namespace payments {

// What the save knows of the invoice, as the window shows it.
struct ValeursFacture {
  QString Date;        // document date, short date text
  QString Numero;      // field 2: compared exactly
  QString Client;      // client key
  QString Vendeur;     // salesperson
  QString MotEtat;     // state word
  QString Brut, TVA1, TVA2, TVA3, Net, Autre;  // raw amounts (numbers or anything)
  QString Echeance;    // due date text or ""
  QString Achat;       // purchase total as shown
  bool Commentaire = false;
};

// The values of the rows of an invoice document in the state Etat (1 to 3), as the window shows
// them once it is opened: its date, number, client, salesperson, the state's word, the totals
// recomputed with the current settings, due date, purchase total. The one rule of the save and of
// the completion of a stopped save, both from the document as its file reads back.
ValeursFacture ValeursDuDocument(const vur::Document& d, int Etat);

// The 15-field invoice row. Paiement is field 11 as given. Amounts as the payment rows store them
// (journal::MontantStocke: Module1::FormatNombre's fixed decimals, "0" when not a number).
QString LigneJournalFacture(const ValeursFacture& v, const QString& Paiement);

// Updates the table (element 0 unused, rows 1 to Nb) for a save in state Etat (1 to 3). The
// invoice row of the number is the first of its rows whose field 12 is filled (the save always
// fills it), else the first whose field 11 is empty; in states 2 and 3 it is replaced (or
// appended, Nb then growing), field 11 booking in state 3 the total less the payments of the
// number's other rows.
void MajJournalFacture(QStringList& Tab, int& Nb, const ValeursFacture& v, int Etat);

// Reads the journal file (every year), applies MajJournalFacture and writes it back whole
// (journal::ModifieRangs: only the rows of the number are decoded and encoded again when the file
// allows it). False when the file could not be read or written (Erreur says why, with the
// system's reason, for the caller's one message; without Erreur the table layer tells the user);
// the journal file is then unchanged and the journal in memory
// holds nothing that it does not. The save's journal step goes through journal::EnregistreFacture,
// which spares the write when a settling payment has just written the same rows.
bool EnregistreJournalFacture(const ValeursFacture& v, int Etat, QString* Erreur = nullptr);

}  // namespace payments
