// The country presets of the settings window (its flag buttons), the one source of the VAT rates
// a country starts with: a new data folder takes those of France, and the currency written after
// amounts in euros.
#pragma once

#include <QString>

namespace pays {

struct Preset {
  double taux[3];    // VAT rates of codes 1 to 3
  bool uneDecimale;  // the rates written "0.0" (France, Switzerland), else as whole numbers
  bool autreTaxe;
  const char* nom;    // the other tax's name
  int base;           // its base (entry of the base list)
  const char* taux_;  // the other tax's rate text: %1 stands for 9.975 in the user's form
  int place, tva;     // its place and whether VAT applies to it (entries of their lists)
};

// France, Belgium, Switzerland, Canada, Spain: the flag buttons 0 to 4.
inline constexpr int kNombre = 5;
inline constexpr int kFrance = 0;
const Preset& Pays(int Index);

// Rate k (1 to 3) of a preset as its rate box shows it: "20,0" with one decimal, else "21", in
// the user's decimal sign.
QString TexteTaux(const Preset& P, int k);

// The currency of a new data folder: "€" after the amounts ([Monnaie] Symbole and Place).
inline const QString kSymboleEuro = QStringLiteral("€");
inline const QString kPlaceApres = QStringLiteral("1");

}  // namespace pays
