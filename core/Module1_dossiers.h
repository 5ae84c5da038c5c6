// Start-up internals shared by the company windows and the tests: the switch of the running
// program to another data folder.
#pragma once
#include <QString>

namespace Module1 {

// Switches the running program to the data folder Dossier: DataPath and TablesPath, the year's
// folders, the table paths, the in-memory tables emptied (their counts 0). Refused with a message
// when Dossier or its "Data" folder does not exist, or when the year's folders cannot be made;
// nothing is changed then. With Principal, Dossier also becomes the first company folder.
bool ChangeDossier(const QString& Dossier, bool Principal);

// The settings file of a folder ("" for no folder).
QString FichierParam(const QString& Dossier);

// The numbering a new data folder starts with: its next quote and invoice numbers ([Numero] Devis
// and Facture) both 1. False when its settings file cannot be written.
bool NumerotationNeuve(const QString& Dossier);

// The settings a new data folder starts with, ready to invoice: the numbering above, the VAT rates
// of the French preset ([TVA] Taux1 to Taux3, as its flag button writes them) and "€" after the
// amounts ([Monnaie] Symbole and Place). A rate or currency key the folder already holds is kept.
// False when its settings file cannot be written.
bool ReglagesNeufs(const QString& Dossier);

}  // namespace Module1
