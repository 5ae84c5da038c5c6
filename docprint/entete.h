// The steps every composer of a document of the open invoice shares: the page set-up of a new
// job, the header repeated on every page (logo, slogan, company, information, client, date,
// number), the footer text, and the run that shows any failure in one message box.
#pragma once

#include <QDate>
#include <QImage>
#include <QString>

#include <functional>

#include "document/mise_en_page.h"

namespace ui {
class Form;
}

namespace docprint {

// What differs between the headers of the documents.
struct EnTeteDocument {
  bool logo = true;     // the logo may be printed
  QString client;       // the client block's text
  QString date;         // the date line's date, already formatted
  QString numero;       // the number line
  bool echeance = false;  // the due-date line of quotes and invoices
};

// A new job: portrait A4 with the margins of the settings.
void PreparePage();
// The header's repeated boxes.
void EnTete(const document::MiseEnPage& p, const EnTeteDocument& e);
// A picture of the page read for a print (the logo, the bottom picture, an article picture of a
// line) by the program's one rule for files (ui::ReadImage): a path below the data folder is
// reached from its handle and never followed out of it. Null when it cannot be read; Raison then
// receives the French reason of a path refused because it leads out of the data folder (or its
// links loop), "" for other failures.
QImage ImageImprimee(const QString& Chemin, QString& Raison);
// The logo or the bottom picture (Refus: the start of the message, "Le logo « %1 » n'est pas
// imprimé", %1 its path): null when it cannot be read, and its path refused is told to the user
// with the reason; the print goes on without it.
QImage ImageDeLaPage(const QString& Chemin, const QString& Refus);
// The footer text of Param.ini [TexteBas] Pied on every page; none when it is empty.
void PiedDePage();
// A date as the page prints it: the short date when the date picker shows short dates, else
// "dd mmmm yyyy".
QString DateImprimee(const QDate& d, bool Courte);
// The same for a date held as text; the text itself when it is no date.
QString DateImprimee(const QString& d, bool Courte);
// Runs Compose after checking that a printer exists; any failure is shown in one message box
// (with "Pas d'imprimante par défaut installée" when there is no printer) and ends the print.
void Execute(const std::function<void()>& Compose);
// The current job previewed (Preview) or printed (with the print dialog unless NoDialog).
void Sortie(bool Preview, bool NoDialog, ui::Form* Proprietaire);

}  // namespace docprint
