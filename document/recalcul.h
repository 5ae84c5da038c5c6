// The recomputation of a saved document without the main window: every line's amount, the
// sub-totals, the totals column, the VAT detail, the other tax, the payments with the balance,
// the credit note and the amount in words, as texts and raw values exactly as the window's
// recomputation (FrmMain::Montant with AutreTaxe, Paiements, EmplacementAutreTaxe and
// TotalEnLettres) leaves them in its controls after the document was opened. Batch printing
// composes saved documents from it; the arithmetic itself is document/montants.h and
// document/modChL.h. No GUI code here.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "document/montants.h"
#include "document/vur.h"

namespace recalcul {

// What the recomputation reads besides the document: the settings the window reads at each
// recomputation, the document texts of the document's language, and the two options of the line
// table that change values.
struct Reglages {
  QString FormatNombre, FormatMontant;  // plain and grouped amount formats
  int CodeDecimales = 1;                // [Monnaie] NbDec
  QString Symbole;                      // [Monnaie] Symbole and Place
  int Place = 0;
  montants::ParamAutreTaxe AutreTaxe;   // [AutreTaxe]
  QStringList ChL;                      // the amount-in-words settings (modChL::ParamChL)
  QString GaucheRemarque;               // [References] L: the remark's left edge
  std::array<QString, 27> Textes;       // the document texts (modFiles::TextesDoc)
  int JoursEcheance = 0, JoursValidite = 0;
  QString TexteEcheance, TexteValidite;
  bool TitresAuto = true;               // "Sous-titres automatiques": a title line has no VAT code
  bool RabaisVisible = true;            // the discount column is shown
};
// The settings as the main window reads them now (the currency symbol cached as the window
// caches it); TitresAuto, RabaisVisible and the texts' language are the caller's.
Reglages ReglagesCourants();
// The decimals code of the settings ([Monnaie] NbDec), read at each call.
int CodeDecimales();
// The currency symbol and its place ([Monnaie] Symbole and Place) into Module1::SymboleMonnaie
// and Module1::PlaceMonnaie, read from the settings only while no symbol is kept.
void LitSymboleMonnaie();

// A document line as its controls show it after the recomputation (texts, then the tags).
struct Ligne {
  QString txtN, txtD, txtU, txtR, txtQ, txtM;
  QString sousTotal;                        // n over the lines above ("" none)
  QString achat;                            // purchase price of one unit
  QString prixBrut = QStringLiteral("0");   // the unit price's tag
  QString rabaisBrut;                       // raw discount ("" none)
  QString quantiteBrute;
  QString montantBrut = QStringLiteral("0");
  int code = -1;                            // VAT code
  QString image;                            // the article picture's file
};

// A line's amount (FrmMain::MontantLigne): from its price text, its raw quantity and its raw
// discount. Without a number for the price or the quantity there is no amount: raw "0", no text.
struct MontantDeLigne {
  bool calcule = false;       // price and quantity are numbers
  bool sansRabais = false;    // computed without discount: the discount box is emptied
  QString brut = QStringLiteral("0"), texte;
};
MontantDeLigne MontantLigne(const QString& Prix, const QString& QuantiteBrute,
                            const QString& RabaisBrut, const QString& FormatMontant);

// A total as shown and raw.
struct Valeur {
  QString texte, brut;
};

// A payment row: date and mode, amount; the balance row is bold.
struct RangPaiement {
  QString texte, montant, brut;
  bool gras = false;
};

struct Calcul {
  std::vector<Ligne> lignes;            // empty from Totalise
  std::vector<QString> sousTotaux;      // per line: a sub-total line's amount text ("" others)
  bool sansTVA = false;
  std::array<QString, 4> taux;          // raw rates of rows 1 to 3 (element 0 unused)
  std::array<QString, 4> legendesTaux;  // the rate cells: "20%"
  std::array<Valeur, 4> bases, tvas;    // VAT detail of rows 1 to 3
  std::array<bool, 4> tvaPositive{};    // a row whose VAT is above 0 (shown with the detail)
  Valeur txtBrut, txtTotTVA, txtNet;
  QString achat;                        // purchase total
  bool autreTaxe = false;               // the other tax row is shown
  QString txtAutreT;
  Valeur txtAutre;
  bool avoir = false;                   // the credit-note row is shown
  QString txtTitreAvoir;
  Valeur txtMontantAvoir;
  std::optional<QString> txtTotalTTC;   // the total's caption when a credit note rewrote it
  bool netAffiche = false;              // the total to pay shown whatever the VAT option
  std::vector<RangPaiement> paiements;  // with the balance last; empty without payment
  int gaucheRemarque = 1920;            // the remark's left edge
  montants::PlacesTotaux places;        // tops of the totals rows (-1: where they are)
  QString enLettres;                    // the total to pay in words
};

// The values the totals are made from: what each line keeps of its recomputation (raw amount,
// VAT code, sub-total count, purchase price, raw quantity) and the document's own values.
struct Valeurs {
  std::vector<montants::LigneDoc> lignes;
  std::array<QString, 4> taux;  // raw rates of rows 1 to 3 (element 0 unused)
  bool sansTVA = false;
  int genre = 0;                // 1 an invoice (its payments count), 0 any other
  QString avoir;                // the credit note incl. VAT (av1); not a number: none
  bool menuLivraison = false;   // the other tax's rows start higher (an invoice with a state)
};

// The totals of the lines as they are, from the sub-totals to the amount in words; the lines'
// own amounts are not recomputed (Calcul::lignes stays empty).
Calcul Totalise(const Valeurs& v, const Reglages& r,
                const std::vector<montants::Paiement>& Paiements);

// The steps of Totalise, for a caller that runs one alone on totals it already has: the other
// tax from the gross total, the VAT detail and the rates; the payments and the credit note from
// the total to pay (txtNet.brut); the amount in words of the total to pay.
void AutreTaxe(Calcul& c, const Reglages& r);
void PaiementsEtAvoir(Calcul& c, int Genre, const QString& Avoir, const Reglages& r,
                      const std::vector<montants::Paiement>& Paiements);
QString EnLettres(const Calcul& c, const Reglages& r);

// The recomputation of d with its own VAT rates. Paiements: the invoice's payments as the
// journal holds them (PaiementsJournal), empty for a quote.
Calcul Recalcule(const vur::Document& d, const Reglages& r,
                 const std::vector<montants::Paiement>& Paiements);

// The payments of invoice Numero in the journal file, as the window reads them (none when the
// journal file does not exist).
std::vector<montants::Paiement> PaiementsJournal(const QString& Numero);

// The kind of a document's Type value: 0 quote, 1 invoice, 2 credit note, -1 none.
int Genre(const vur::Document& d);

}  // namespace recalcul
