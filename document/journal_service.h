// The changes of Journal.csv that the editor makes, each as one read of the whole file (every
// year), the change applied to the rows in memory, and one atomic write: a payment booked from the
// editor's payment dialog (with, when it settles the invoice, the invoice's row in its paid state)
// and the invoice rows of a document save. A failure writes nothing and leaves in memory nothing
// that is not in the file.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "document/journal_facture.h"
#include "platform/atomicfile.h"

namespace journal {

// ---- Rows ---------------------------------------------------------------------------------------
// The rows after a payment: Ligne appended after row Nb; with Reglee (the payment settles the
// invoice), the invoice's rows then as the save of the invoice in its third state leaves them
// (payments::MajJournalFacture, Reglee holding what that save writes: its state word too).
void AppliquePaiement(QStringList& Table, int& Nb, const QString& Ligne,
                      const payments::ValeursFacture* Reglee);

// ---- The file -----------------------------------------------------------------------------------
// Loads the whole journal file (every year; an absent file is an empty journal), lets Change
// apply to a copy of its rows (element 0 unused, rows 1 to Nb), and writes them back whole, once,
// atomically. True when written: the journal in memory is then the rows written. False when the
// file could not be read or written: the file is unchanged and so is the journal in memory. A
// write refused or failed is told once: its reason, the file named, goes to Erreur for the
// caller's own message; without Erreur the table layer tells it to the user.
bool ModifieJournal(const std::function<void(QStringList& Table, int& Nb)>& Change,
                    QString* Erreur = nullptr);

// The same for a change that reads and changes only the rows whose number (field 2) is Numero
// ("": no row, the change only appends) and may append rows after the last one. When every line
// of the file reads and writes back unchanged (the table layer's own header and line ends, no
// "œ"), only those rows are decoded and encoded again, the other lines kept as their bytes, and
// the journal in memory is then the file as it is after the write, read with the year limit as
// the program reads it; otherwise this is ModifieJournal. Either way the file comes out the same.
bool ModifieRangs(const QString& Numero,
                  const std::function<void(QStringList& Table, int& Nb)>& Change,
                  QString* Erreur = nullptr);

// Books the payment row Ligne (AppliquePaiement: with Reglee, the invoice's row put in its paid
// state too) in one read and one write of the journal. False when nothing was booked: the user
// has been told why (a journal that could not be read or written) and the file is unchanged.
bool EnregistrePaiement(const QString& Ligne, const payments::ValeursFacture* Reglee,
                        QString* Erreur = nullptr);
// The same, returning to the caller whether the payment was booked, the reason when not (already
// told), and the warnings of the journal's write (a folder the system did not confirm).
platform::ResultatEcriture InscritPaiement(const QString& Ligne, const payments::ValeursFacture* Reglee);

// The journal step of the save of an invoice in state Etat (1 to 3): its rows as
// payments::MajJournalFacture leaves them, in one read and one write. Nothing is read or written
// when the last EnregistrePaiement settled this invoice with the very row this save writes (third
// state) and the journal file is still the one it wrote: the rows are already as the save leaves
// them. False as payments::EnregistreJournalFacture.
bool EnregistreFacture(const payments::ValeursFacture& v, int Etat, QString* Erreur = nullptr);
// The same, returning to the caller whether the rows were written, why not (never told here), and
// the warnings of the journal's write (a folder the system did not confirm).
platform::ResultatEcriture InscritFacture(const payments::ValeursFacture& v, int Etat);

// The rows of an invoice brought to what its save in state Etat writes (payments::MajJournalFacture),
// the file written only when they differ (Ecrit tells whether it was): the completion of a save
// that did not reach its journal step. False, the file unchanged, when it could not be read or
// written (Erreur says why).
bool AccordeFacture(const payments::ValeursFacture& v, int Etat, bool& Ecrit, QString* Erreur = nullptr);
// The same, the warnings of the journal's write (a folder the system did not confirm) added to
// Avertissements for the caller to tell.
bool AccordeFacture(const payments::ValeursFacture& v, int Etat, bool& Ecrit, QString* Erreur,
                    platform::Avertissements& Avertissements);

}  // namespace journal
