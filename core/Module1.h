// The procedures of Module1: start-up and end, the year's document folders, the companies, the
// record helpers that work on table rows (the field readers, the journal row editor, the article
// pick-list line), the colour scaling and the grid comparison rules. Every value of the module
// (folders, in-memory tables, settings, flags, the open document's deliveries) is declared in
// core/Module1_etat.h.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/Module1_etat.h"
#include "platform/regional.h"

namespace Module1 {

// ---- Start-up and end ------------------------------------------------------------------------
// Start-up procedure (app/Main.cpp): the program's entry after the QApplication exists. True when the main
// window is shown and the program lives on in the event loop; false when the start ended (second
// instance, wrong password, missing folder, failure), every window of it closed.
bool Main();
// Called before the QApplication exists (app/Main.cpp): the system's font configuration is read
// on a thread of its own while the toolkit connects to the display, so that the splash's first
// text does not wait for it.
void PrepareDemarrage();
// Ends the program at once (the original's End, shell/FinProgramme.cpp): every window is closed and the event loop, when
// it runs, quits. bFinProgramme tells code that waits in a modal window that it must stop.
void FinProgramme();
// Ends the process at once without writing anything (shell/FinProgramme.cpp): no window is asked
// or closed, nothing is saved, the running-program socket is let go, and the exit status is
// kFinSansEcrire. For a data folder that must not be written until the next start has ended what
// a failed restore left in it.
inline constexpr int kFinSansEcrire = 3;
[[noreturn]] void FinSansEcrire();

// The document folders of year Annee ("" = the current year, then written back as "yyyy") in the
// current data folder: creates what is missing, sets AnneeDossiers, DossiersDevis and
// DossiersFactures. False when a folder cannot be created (Erreur then says which and why).
bool CreeRepAnnee(QString& Annee, QString* Erreur = nullptr);
// TablesPath & "/Images" when it is missing.
bool CreeRepImages(QString* Erreur = nullptr);
// The folder or state word of [Path] Key ("D1" to "D4", "F1" to "F4") of the interface-language
// file; a word that cannot name a folder gives the shipped French word.
QString TexteDossier(const QString& Key);

// ---- Companies (core/Main.cpp) -----------------------------------------------------------------
// Name of the company of section "XlPath" (N = 0) or "XlPath" & N: [Societe] Adr0 of its folder.
QString NomBase(int N);
// Folder of company N: InstallPath of [XlPath] for N = 1, of [XlPath & N] otherwise.
QString CheminBase(int N);
// The seven table paths of the data folder Folder (TablesPath must already be Folder & "/Data").
void CheminsTables(const QString& Folder);

// ---- The header blocks -----------------------------------------------------------------------
// Stacks (editor/AjusteBlocs.cpp) the address and information lines of the main window by their font size and gives their
// frames the matching height.
void AjusteBlocs();

// ---- Record fields ---------------------------------------------------------------------------
// Field N (from 1) of a ";" record, "" beyond the last field.
QString ChampArt(int N, const QString& Line);
QString ChampClient(int N, const QString& Line);
QString ChampRef(int N, const QString& Line);
QString ChampLangue(int N, const QString& Line);
QString ChampJournal(int N, const QString& Line);
// Field N (from 1) of a ";" record as a view of it; empty beyond the last field.
QStringView ChampVue(int N, QStringView Line);
// The journal row Line with field N (1 to 15) set to Value, always as a row of 15 fields.
QString ModifLigneJournal(int N, const QString& Line, const QString& Value);
// Rows 1 to Nb of the journal table Journal whose number (field 2) is Numero, in order.
std::vector<int> RangsDuNumero(const QStringList& Journal, int Nb, const QString& Numero);

// ---- Pick-list line of an article --------------------------------------------------------------
// Widths in twips of the text boxes that give the columns of LigneArticle: number, description,
// price (or stock) and discount boxes of the first document line (ForStock false) or of the stock
// window (ForStock true; R unused).
struct LargeursLigne {
  int N = 0, D = 0, U = 0, R = 0;
};
// These two are the windows' (editor/lignes_articles.cpp).
LargeursLigne LargeursLigneArticle(bool ForStock);
// The line that shows an article row in the document pick list (ForStock false) or in the stock
// window's list (ForStock true).
QString LigneArticle(const QString& Line, bool ForStock);
// The same with the widths given.
QString LigneArticle(const QString& Line, bool ForStock, const LargeursLigne& Largeurs);
// The same with the amount format read once (for many lines).
QString LigneArticle(const QString& Line, bool ForStock, const LargeursLigne& Largeurs,
                     const platform::regional::NumberFormat& Montant);

// ---- Colours ---------------------------------------------------------------------------------
// Colour (red in the lowest byte) with its three parts multiplied by Factor, each kept in 0..255.
qint32 EchelleCouleur(qint32 Colour, float Factor);

// ---- Grid comparison rules (pure functions over cell texts) ----------------------------------
// True when the row whose cell reads a must move above the row whose cell reads b under Order
// (1 ascending, anything else descending).
bool CompareCellules(const QString& a, const QString& b, int Order);
// A cell's value for sorting: a date, a number, or neither (such a cell never moves); and the
// comparison above on values read once.
struct ValeurCellule {
  std::optional<QDate> date;
  std::optional<double> nombre;
};
ValeurCellule LitCellule(const QString& Text);
bool CompareValeurs(const ValeurCellule& a, const ValeurCellule& b, int Order);
// Text without what stands before the year of a document number ("F-2023-0012" -> "2023-0012").
QString SansPrefixe(const QString& Text);

}  // namespace Module1
