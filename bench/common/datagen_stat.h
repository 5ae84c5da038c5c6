// Generator of the paid invoices the sales statistics read: each year the statistics window reads
// (statistiques::AnneesLues), up to a given year (this one by default), gets its invoice family's
// paid folder filled with document files of many lines, written as the program writes them, dated
// from 1 January of the first year to today at the latest: no invoice is dated after today, and
// every invoice written is read.
#pragma once
#include <QString>

namespace bench {

struct OptionsFactures {
  int parAn = 3000;     // paid invoices a year
  int lignes = 20;      // lines an invoice
  int clients = 400;    // distinct client names
  int articles = 600;   // distinct article numbers
  int annee = 0;        // the last year written, taken as this year (0: this year)
  quint32 graine = 20240315;
};

// Writes the documents into the paid folders of the data folder dossier (made by GenereDossier:
// the folder words come from its interface-language file). False, with a description in erreur,
// on failure.
bool GenereFacturesPayees(const QString& dossier, const OptionsFactures& options = {},
                          QString* erreur = nullptr);

}  // namespace bench
