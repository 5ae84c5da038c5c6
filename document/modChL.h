// The total to pay written out in French words ("Total en lettres"): the currency words and options
// of Param.ini [Monnaie], and the number words with the France or Belgium/Switzerland tens.
// Pure functions: the main window puts the result on its label.
#pragma once
#include <QString>
#include <QStringList>

namespace modChL {

// The eight amount-in-words settings of Param.ini [Monnaie], read afresh at every call:
// 0 "ChL0" currency singular ("euro"), 1 "ChL1" currency plural ("euros"), 2 "ChL2" sub-unit
// singular ("centime"), 3 "ChL3" sub-unit plural ("centimes"), 4 "ChL4" connector ("et"),
// 5 "ChL5" determiner before the plural currency after whole millions ("d'"), 6 "oChL0" Belgian
// tens and 7 "oChL1" thousandths, these two as "True" or "False" (default "False").
// A missing or empty key gives the default.
QStringList ParamChL();

// Amount in words, e.g. "Mille deux cent trente-quatre euros et vingt-neuf centimes". The sub-units
// are hundredths, or thousandths when Thousandths is set; BelgianTens writes 70 and 90 as
// septante and nonante. Callers pass the items of ParamChL in the order 0, 1, 2, 3, 5, 4, 6, 7.
QString MontantEnLettres(double Amount, const QString& Currency, const QString& Currencies,
                         const QString& SubUnit, const QString& SubUnits,
                         const QString& Determiner, const QString& Connector, bool BelgianTens,
                         bool Thousandths);

// Variant of the tens 70 to 99 for the functions below: 0 France, 1 Belgium and Switzerland.
// A whole number in words; "zéro" below 1.
QString NombreEnLettres(double Value, int Variant);
// A whole number from 1 to 999 999 999 999 in words; the empty text for 0, for negative numbers
// and from 10^12 up. A fractional part is ignored.
QString EntierEnLettres(double N, int Variant);
// 70 to 99 in words: soixante-dix … quatre-vingt-dix-neuf, or septante … nonante-neuf.
// The empty text outside 70..99.
QString DizainesFrance(int N);
QString DizainesBelgique(int N);

}  // namespace modChL
