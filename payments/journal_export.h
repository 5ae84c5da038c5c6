// What the journal window's print and export hand over, free of any window: the printed table
// (cells, column widths and alignments, title, orientation), the ";" lines of the export file and
// the names the export refuses. The table goes to the print engine through EnvoieImpression.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "print/modPrintCode.h"

namespace journalexport {

// The table the print engine prints: Lignes[0] the titles, then the visible rows, then the totals.
struct Tableau {
  QString titre;
  std::vector<QStringList> lignes;
  std::vector<int> largeurs;    // whole millimetres, one per column
  std::vector<int> alignements; // 0 left, 2 right
  bool paysage = false;         // the widths add up to more than 178 mm
};

// A grid as the print and the export read it.
struct Grille {
  std::vector<QStringList> lignes;  // row 0 the titles, then every data row (hidden ones too)
  std::vector<bool> visibles;       // per row: its height is above 0
  std::vector<int> largeurs;        // twips per column
};

// The printed table of Colonnes columns of G with the totals row Totaux.
Tableau TableauImpression(const Grille& G, int Colonnes, const QStringList& Totaux,
                          const QString& Titre);
// The title: invoices grid ("Factures", CR LF, "(période: …)") or payments grid.
QString TitreImpression(bool Paiements, const QDate& Debut, const QDate& Fin, const QString& Etat);

// One export line: the fields joined by ";", a field holding ";", a line break or '"' between
// double quotes with its quotes doubled.
QString LigneCSV(const QStringList& Champs);
// True for the columns of amounts: the payments grid's column 3, the invoices grid's 5 to 13
// but 8. They have a total and are exported as plain numbers.
bool ColonneMontant(bool Paiements, int Colonne);
// The export lines of the visible rows over the columns among the first N whose width is above
// 0: every line has the same number of fields. An amount (ColonneMontant) is written without
// its thousands separator ("1000,00"), which spreadsheets would take for text.
QStringList LignesExport(const Grille& G, int N, bool Paiements);
// True when Chemin names one of the program's own tables (or any "journal.csv"): never written by
// an export.
bool CheminRefuse(const QString& Chemin);

// The table as the print engine's table printer takes it: cells (column, row) from 1 and the
// engine's empty style column last, widths and alignments, the column count with that column.
modPrintCode::TableauGrille DonneesImpression(const Tableau& T);
// Hands the table to the print engine's table printer, preview on; the engine reports its own
// failures (no printer, printer errors) to the user.
bool EnvoieImpression(const Tableau& T);

}  // namespace journalexport
