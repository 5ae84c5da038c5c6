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
#include "document/rappel_parametres.h"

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

// The figures of a letter.
struct ChiffresRappel {
  double solde = 0;    // the unpaid balance
  double recus = 0;    // the payments received
  double frais = 0;    // the fee, a whole number (halves to the even neighbour), 0 when no number
};
ChiffresRappel CalculeRappel(const ValeursRappel& V, const rappel::ParametresRappel& P);

// Texte with each of the nine codes replaced by the invoice's value, in one pass from left to
// right: a value that holds a code's text stays as it is. Codes match exactly (case and accents).
QString RemplaceCodesRappel(const QString& Texte, const document::MiseEnPage& Page,
                            const ValeursRappel& V, const rappel::ParametresRappel& P);

// The letter as a layout, with today's date Aujourdhui.
modele_doc::Disposition RappelFacture(const document::MiseEnPage& Page, const ValeursRappel& V,
                                      const rappel::ParametresRappel& P, const QDate& Aujourdhui);

// The letter of the open invoice printed (with the print dialog) or previewed, with the reminder
// settings of the data folder.
void ImprimeRappel(const document::MiseEnPage& Page, const ValeursRappel& V, bool Preview,
                   ui::Form* Proprietaire = nullptr);

}  // namespace modPrintCode
