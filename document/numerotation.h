// Document numbers: prefix, "-", the four-digit year of the document folders, "-", the sequence
// number (the prefix and its "-" left out when there is none). Pure rules on texts, no GUI code:
// the counters' reading, the kept number of an opened document, the sequence part of a number.
#pragma once

#include <QString>

namespace numerotation {

// The largest counter: fifteen digits, which a counter read as a decimal number (a double) holds
// exactly. A number at or past it has no next one.
inline constexpr long long CompteurMax = 999'999'999'999'999;

// A counter of [Numero] (or any sequence text) as a whole number when it reads as a number, else
// nothing.
bool EntierDe(const QString& Texte, long long& n);
// A counter as the kind choice takes it: the next number it holds; 1 when it is missing, is not a
// whole number or is below 1 (numbers run 1, 2, 3 without a gap).
long long Compteur(const QString& Texte);

// The quote (D) and invoice (F) sequence numbers the kind choice offers. TypeDocCharge and
// NumDocCharge are the kept number (1: an invoice's, 2: a quote's; NumDocCharge 0: none).
struct Candidats {
  long long D = 0, F = 0;
};
Candidats CandidatsNumero(float TypeDocCharge, long NumDocCharge, const QString& CompteurDevis,
                          const QString& CompteurFacture);

// The sequence text of a number: the text after its last "-", the whole number when it has none.
QString Sequence(const QString& Numero);
// The sequence number of a number, when its sequence text is a whole number.
bool SequenceDe(const QString& Numero, long long& n);

// Prefix, "-" (only with a prefix), year, "-", n.
QString Compose(const QString& Prefixe, const QString& Annee, long long n);

// The next counter text after a save that found no earlier file: the number the counter gave
// (Compteur) plus 1; "" when that number is CompteurMax or more (the counter cannot be raised).
QString CompteurSuivant(const QString& Texte);

// ---- The one rule by which a saved number moves a counter ----
// The save, the completion of a stopped save and the start's check all go by it, so that a
// number moves the counter the same way whichever of them meets it.
//
// Only a number the program composes moves a counter: Compose(Prefixe, Annee, n), the prefix's
// case aside, with n written as the counter writes it (no sign, no leading zero) and n + 1 below
// CompteurMax, so that the counter brought past it still numbers a new document. A number typed
// or placed otherwise ("F-2024-050", another prefix or year) never moves it: a data folder keeps
// the counter its numbering left, however its documents were numbered. SequenceComposee gives n
// for such a number, 0 for any other.
long long SequenceComposee(const QString& Numero, const QString& Prefixe, const QString& Annee);
// The counter Lu brought past Numero: n + 1 when Numero is composed (SequenceComposee n) and Lu
// holds no whole number or one at or below n; Lu itself otherwise (never lowered).
QString CompteurPasse(const QString& Lu, const QString& Numero, const QString& Prefixe, const QString& Annee);

}  // namespace numerotation
