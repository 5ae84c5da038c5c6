// Module-level state of the program (folders, table paths, the in-memory tables and their counts,
// start-up flags) and the record helpers that work on table rows: the field readers, the journal
// row editor, the article pick-list line and the colour scaling.
//
// In-memory tables are QStringLists indexed like the stored arrays: element 0 is the unused empty
// element and row r sits at index r, so the upper bound is size() - 1. A table with no rows at all
// (never loaded, or a load that found no rows) is an EMPTY QStringList.
#pragma once
#include <QString>
#include <QStringList>

namespace Module1 {

// ---- Folders and paths ------------------------------------------------------------------------
extern QString DataPath;       // data folder of the current company
extern QString TablesPath;     // DataPath & "\Data"
extern QString MainPath;       // first company folder (the one the program started with)
extern QString FichierLangue;  // full path of the interface-language file
extern QString FichierArticles, FichierClients, FichierJournal, FichierVendeurs, FichierModesP,
    FichierCivilite, FichierReferences;

// ---- In-memory tables and their counts -------------------------------------------------------
extern QStringList TabArticles, TabClients, TabJournal, TabVendeurs, TabModesP, TabCivilites,
    TabReferences, TabRappels, TabLangues, TabImport;
extern int NbArticles, NbClients, NbJournal, NbVendeurs, NbModesP, NbCivilites, NbReferences,
    NbLangues, NbImport;

// ---- Flags and settings mirrored from Param.ini ----------------------------------------------
extern bool bJournalLimite;  // [Optimise] Journal: keep only this and last year's journal rows
extern bool bModifie;        // the open document has unsaved changes
extern bool bChargement;     // start-up loading under the splash window is running
// Amount formats of the main window ("#,##0.00"-style patterns); set when the main window loads.
extern QString FormatMontant, FormatNombre;

// Start-up procedure: the program's entry after the QApplication exists. Returns the exit code.
int Main();

// ---- Record fields ---------------------------------------------------------------------------
// Field N (from 1) of a ";" record, "" beyond the last field.
QString ChampArt(int N, const QString& Line);
QString ChampClient(int N, const QString& Line);
QString ChampRef(int N, const QString& Line);
QString ChampLangue(int N, const QString& Line);
QString ChampJournal(int N, const QString& Line);
// The journal row Line with field N (1 to 15) set to Value, always as a row of 15 fields.
QString ModifLigneJournal(int N, const QString& Line, const QString& Value);

// ---- Pick-list line of an article --------------------------------------------------------------
// Widths in twips of the text boxes that give the columns of LigneArticle: number, description,
// price (or stock) and discount boxes of the first document line (ForStock false) or of the stock
// window (ForStock true; R unused).
struct LargeursLigne {
  int N = 0, D = 0, U = 0, R = 0;
};
// Defined in core/LigneArticle_standin.cpp until the windows exist: their designed widths.
LargeursLigne LargeursLigneArticle(bool ForStock);
// The line that shows an article row in the document pick list (ForStock false) or in the stock
// window's list (ForStock true).
QString LigneArticle(const QString& Line, bool ForStock);
// The same with the widths given.
QString LigneArticle(const QString& Line, bool ForStock, const LargeursLigne& Largeurs);

// ---- Colours ---------------------------------------------------------------------------------
// Colour (red in the lowest byte) with its three parts multiplied by Factor, each kept in 0..255.
qint32 EchelleCouleur(qint32 Colour, float Factor);

// ---- Grid comparison rules (pure functions over cell texts) ----------------------------------
// True when the row whose cell reads a must move above the row whose cell reads b under Order
// (1 ascending, anything else descending).
bool CompareCellules(const QString& a, const QString& b, int Order);
// Text without what stands before the year of a document number ("F-2023-0012" -> "2023-0012").
QString SansPrefixe(const QString& Text);

}  // namespace Module1
