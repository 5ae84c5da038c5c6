// The arithmetic and the texts of the document's amounts, free of any window: amount formats and
// the currency symbol, amounts in whole minor units, the quantity reader and a line's amount, the
// totals with the VAT detail of the three rates and the sub-totals, the other tax, the payments of
// an invoice and its balance, the credit note's VAT, the due date and the places of the totals
// column. The main window's procedures read their controls, call these and write the results back.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace montants {

// ---- Formats ------------------------------------------------------------------------------------
// The decimals code of [Monnaie] NbDec: 0 no decimals, 1 two, 2 three, any other number no format.
// A missing or non-numeric value gives 1.
int CodeDecimales(const QString& NbDec);
// Decimals of a code: 0, 2 or 3; -1 for a code that gives no format.
int Decimales(int Code);
// The grouped pattern of a code ("#,##0.00", for shown amounts) or the plain one ("0.00", for
// stored amounts); "" for a code that gives no format.
QString FormatDuCode(int Code, bool Plain);
// An amount text formatted under the decimals code: returned unchanged when it is not a number;
// with FormatFlag the pattern itself; otherwise the amount written with it (grouped or plain).
QString FormatDecimal(const QString& Amount, bool FormatFlag, bool PlainFlag, int Code);
// A total with its currency: Symbole then blank then the amount (Place 0), or the amount then
// blank then Symbole (any other Place). A text that is not a number comes back unchanged.
QString FormateMonnaie(const QString& Amount, const QString& Symbole, int Place, int Code);

// The rate text of VAT code 0 (no VAT) where the lines show their rate: "0,00 %" in the
// regional number format.
QString TauxCodeZero();

// ---- Whole minor units --------------------------------------------------------------------------
// Amounts are compared and subtracted in whole minor units (cents at two decimals), each amount
// first rounded half away from zero on its decimal value; Decimales < 0 (no format) counts three.
long long UnitesMineures(double Amount, int Decimales);
double DepuisUnites(long long Units, int Decimales);
// a − b, exact in minor units.
double Difference(double a, double b, int Decimales);
// −1, 0 or 1 as a is below, equal to or above b in minor units.
int CompareMontants(double a, double b, int Decimales);
// True when Text is empty, not a number, or a number of 0 minor units.
bool MontantNul(const QString& Text, int Decimales);

// ---- A document line ----------------------------------------------------------------------------
// The quantity a text stands for: "3 x 4" 12, "2 pièces" 2, "12 m2" 12; 0 when no number can be
// read. Separators "x", then "X", then "*"; when the product is 0 the leading number is taken.
double ExtraitNum(const QString& Text);
// The raw quantity (the quantity box's tag) of a quantity text: the text itself when it is empty
// or a number, else the number ExtraitNum reads in it.
QString QuantiteBrute(const QString& Text);
// The raw amount of a line from its unit price text, raw quantity and raw discount:
// (100 − discount) × (quantity × price) / 100, or quantity × price when the discount is not a
// number; none when the price or the quantity is not a number.
std::optional<double> MontantLigne(const QString& Prix, const QString& Quantite,
                                   const QString& Rabais);

// ---- The document's totals ----------------------------------------------------------------------
struct LigneDoc {
  QString montant;    // raw amount (tag of the amount box)
  int code = -1;      // VAT code: -1 none, 0 for 0 %, 1 to 3
  QString sousTotal;  // "" for an ordinary or title line, n for a sub-total over the n lines above
  QString achat;      // purchase price of one unit (tag of the description)
  QString quantite;   // raw quantity (tag of the quantity box)
};

struct Totaux {
  std::vector<std::optional<double>> sousTotaux;  // per line: the sum shown by a sub-total line
  double brut = 0;                                // gross total, rounded to the plain format
  double achat = 0;                               // purchase total, not rounded
  std::array<double, 4> base{};                   // per rate 1 to 3: base excl. VAT
  std::array<double, 4> tva{};                    // per rate 1 to 3: VAT, not rounded
  double totalTVA = 0;                            // rounded to the grouped format
  double net = 0;                                 // gross + total VAT, rounded
};

// The sub-total over lines First to Last of the numeric raw amounts (lines outside the list are
// skipped).
double SommeLignes(const std::vector<LigneDoc>& Lignes, int First, int Last);
// Whole-document totals. Taux: the raw rates of rows 1 to 3 (element 0 unused), FormatNombre and
// FormatMontant the plain and grouped formats the totals are rounded through. Without VAT the
// bases, VATs and total VAT are 0 and the total to pay is the gross total. A sub-total count
// outside 0 to its line's index (a damaged document) is held within those bounds.
Totaux CalculeTotaux(const std::vector<LigneDoc>& Lignes, const std::array<QString, 4>& Taux,
                     bool SansTVA, const QString& FormatNombre, const QString& FormatMontant);

// ---- Other tax ----------------------------------------------------------------------------------
// Param.ini [AutreTaxe], as stored.
struct ParamAutreTaxe {
  bool actif = false;    // Choix not 0
  QString description;   // Description
  int base = -1;         // Base: 0 fixed, 1 to 6 the totals below; anything else no base
  QString taux;          // Taux as stored
  bool afficheTaux = false;  // AffiTX "1"
  int rangTVA = 0;       // AvTVA "1", "2", "3": the rate the tax bears; 0 none
  int place = -1;        // Place: 0 after the total excl. VAT, 1 after the VAT, else not moved
};
// Reads the section; when the tax is off the other keys are not read and keep their defaults.
ParamAutreTaxe LitAutreTaxe(const QString& FichierParam);

struct AutreTaxeCalcul {
  QString legende;   // caption of the tax row
  double taxe = 0;   // the tax, not rounded
  int rang = 0;      // VAT row the tax's own VAT goes to, 0 when it bears none
  double tva = 0;    // that VAT (tax × rate / 100)
};
// The tax from the totals of the recomputation. TVARangs: raw VAT of rates 1 to 3; Taux: raw
// rates. A base code outside 0 to 6 gives a tax of 0; a document without VAT gives the tax no VAT.
AutreTaxeCalcul CalculeAutreTaxe(const ParamAutreTaxe& P, double Brut, double TotalTVA,
                                 const std::array<double, 4>& TVARangs,
                                 const std::array<double, 4>& Taux, bool SansTVA);

// ---- Payments of an invoice ---------------------------------------------------------------------
struct Paiement {
  QString texte;   // date, and the payment mode after two blanks
  double montant = 0;
};
// The payments of invoice Numero in journal rows 1 to Nb, in journal order: rows whose field 2 is
// Numero and whose field 11 is a number other than 0. The mode (field 5) is shown unless it is one
// of the state words MotF3 and MotF4 (read only when a payment is found, through MotsEtats).
std::vector<Paiement> PaiementsFacture(
    const QStringList& Journal, int Nb, const QString& Numero,
    const std::function<std::pair<QString, QString>()>& MotsEtats);
// The same over the journal rows Rangs of that number, already found.
std::vector<Paiement> PaiementsFacture(
    const QStringList& Journal, const std::vector<int>& Rangs,
    const std::function<std::pair<QString, QString>()>& MotsEtats);
// Total less the payments, in minor units.
double Solde(double Total, const std::vector<Paiement>& Paiements, int Decimales);

// ---- Credit note --------------------------------------------------------------------------------
// VAT and total of a credit note from its amount excl. VAT and a rate entry ("20%"): none when the
// entry is empty or the amount or the rate is 0 or not a number (the boxes then stay as typed).
// The VAT is rounded through FormatNombre.
struct TVAAvoir {
  double tva = 0;
  double total = 0;
};
std::optional<TVAAvoir> CalculeAvoir(const QString& MontantHT, const QString& EntreeTaux,
                                     const QString& FormatNombre);

// ---- Due date -----------------------------------------------------------------------------------
struct Echeance {
  QDate date;
  QString legende;
};
// The due date of an invoice (Genre 1) or the validity date of a quote (Genre 0): the document
// date plus the days, with its caption; none for any other kind or when the days are 0 or less.
std::optional<Echeance> CalculeEcheance(const QDate& DateDoc, int Genre, int JoursEcheance,
                                        const QString& TexteEcheance, int JoursValidite,
                                        const QString& TexteValidite);

// ---- Places of the totals column (tops in twips; -1 leaves a row where it is) -------------------
struct PlacesTotaux {
  int brut = -1, tva = -1, autre = -1, avoir = -1, net = -1;
};
// As the payments step places the column: with a credit note 300 / 575 / 850 / 1125, without it
// 435 / 710 / 985.
PlacesTotaux PlacesPaiements(bool Avoir);
// As the other tax places it: from 200 (side menu of the deliveries shown) or 240, a row of 275
// twips each for the gross total, the tax (Place 0), the VAT (unless without VAT), the tax
// (Place 1), the credit note (when there is one) and the total to pay.
PlacesTotaux PlacesAutreTaxe(bool MenuLivraison, int Place, bool SansTVA, bool Avoir);

}  // namespace montants
