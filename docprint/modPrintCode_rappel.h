// The reminder letter of the open invoice: a layout composed afresh each time, never stored. It
// carries the invoice's header over (logo, company, information and client lines, slogan, today's
// date), then places the title, greeting, main text, unpaid balance, the fee lines when the
// settings apply a fee, and the closing text, the texts taken from the reminder settings with
// their nine codes replaced by the invoice's values. The letter is then printed as any layout.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "document/mise_en_page.h"
#include "document/modele_doc.h"

namespace ui {
class Form;
}

namespace modPrintCode {

// What the letter reads of the open invoice beyond its printed page: raw numbers and the title.
struct ValeursRappel {
  QString net;            // the total including VAT, a plain number
  QStringList paiements;  // the amounts of the payment rows, the balance last; one "" without payment
  QString titreClient;    // the client's title when the client is addressed with one, else ""
};

// The reminder settings as the letter uses them: the texts plain, with their field codes.
struct TextesRappel {
  QString Civilite;  // the form of address when the client's address has none
  QString Montant;   // caption of the unpaid balance
  QString Frais;     // the fee as stored
  QString Total;     // caption of the total due with the fee
  QString Texte1;    // the main text
  QString Texte2;    // the closing text
  bool CocheFrais = false;  // the letter adds the fee and the total due
};
// The settings of the data folder (Param.ini [Rappel]), the design texts where a key is missing.
TextesRappel LitTextesRappel(const QString& DataPath);

// The figures of a letter.
struct ChiffresRappel {
  double solde = 0;    // the unpaid balance
  double recus = 0;    // the payments received
  double frais = 0;    // the fee, a whole number (halves to the even neighbour), 0 when no number
};
ChiffresRappel CalculeRappel(const ValeursRappel& V, const TextesRappel& P);
// True when nothing is left to pay on the invoice: its balance is 0 or below in the minor units of
// the decimals code CodeDecimales.
bool FactureAcquittee(const ChiffresRappel& C, int CodeDecimales);

// Texte with each of the nine codes replaced by the invoice's value, in one pass from left to
// right: a value that holds a code's text stays as it is. Codes match exactly (case and accents).
QString RemplaceCodesRappel(const QString& Texte, const document::MiseEnPage& Page,
                            const ValeursRappel& V, const TextesRappel& P);

// The letter as a layout.
modele_doc::Disposition RappelFacture(const document::MiseEnPage& Page, const ValeursRappel& V,
                                      const TextesRappel& P);

// The letter of the open invoice printed (with the print dialog) or previewed, with the reminder
// settings of the data folder. For an invoice with nothing left to pay, the user is warned first
// and the letter is made only on Yes.
void ImprimeRappel(const document::MiseEnPage& Page, const ValeursRappel& V, bool Preview,
                   ui::Form* Proprietaire = nullptr);

}  // namespace modPrintCode
