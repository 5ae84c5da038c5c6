// Module-level state of the program (folders, table paths, the in-memory tables and their counts,
// start-up flags) and the record helpers that work on table rows: the field readers, the journal
// row editor, the article pick-list line and the colour scaling.
//
// In-memory tables are QStringLists indexed like the stored arrays: element 0 is the unused empty
// element and row r sits at index r, so the upper bound is size() - 1. A table with no rows at all
// (never loaded, or a load that found no rows) is an EMPTY QStringList.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "platform/regional.h"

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
extern bool bRecherche;      // the journal window is open in its search mode
// A file is fetched through the main window's transfer control: its state events are then not
// the version reply. bReponseRecue: the running fetch got its answer.
inline bool bTelechargement = false;
inline bool bReponseRecue = false;

inline bool bDateCode = false;     // the document date is set by code: its change only moves folders
inline bool bGardeNumero = false;  // a date change renumbers, keeping the sequence number

extern bool bCreationPDF;    // a document is being composed for the PDF printer
// Amount formats of the main window ("#,##0.00"-style patterns); set when the main window loads.
extern QString FormatMontant, FormatNombre;

// ---- Start-up: settings read once a run, the year's document folders (core/Main.cpp) -------------
extern bool bNoCaisse;         // [XlPath] NoCaisse of the registry folder: payment commands off
extern QString MotDePasse;     // opening password in plain text; "" = none
extern qint32 CouleurFond;     // [Virer] bColor: background colour of the windows
extern int StyleBouton;        // [Virer] Button: colour theme of the main window's buttons
extern qint32 CouleurMenu;     // [Virer] Colstrmenu: colour of the side-menu captions
extern bool bReparerLangue;    // no interface-language file was found at start
extern QString AnneeDossiers;  // year ("yyyy") whose document folders are current
// Quote folders of that year by document state 1 to 3 (index 0 unused); invoice folders by state
// 1 to 3, index 4 the year's "PDF" folder.
extern QString DossiersDevis[4];
extern QString DossiersFactures[5];
extern QString ExeNavigateur;  // program that opens web pages, found once a run

// Start-up procedure (app/Main.cpp): the program's entry after the QApplication exists. True when the main
// window is shown and the program lives on in the event loop; false when the start ended (second
// instance, wrong password, missing folder, failure), every window of it closed.
bool Main();
// Ends the program at once (the original's End, shell/FinProgramme.cpp): every window is closed and the event loop, when
// it runs, quits. bFinProgramme tells code that waits in a modal window that it must stop.
extern bool bFinProgramme;
void FinProgramme();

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

// ---- Due dates and the header blocks (core/AjusteBlocs.cpp; Param.ini [Societe]) ------------------
inline int JoursEcheance = 0;      // Echeance: days from an invoice's date to its due date
inline int JoursValidite = 0;      // Validite: days a quote stays valid
inline QString TexteEcheance;      // strEcheance: label of an invoice's due date
inline QString TexteValidite;      // strValidite: label of a quote's validity date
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
// These two are the windows' (editor/standins_frmStock.cpp until the stock window exists).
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

// ---- The open document: its deliveries, the price calculator's line, flags ----------------

// The deliveries of the open invoice: element (d, 1) the date of delivery d (1 to 31), element
// (d, i + 2) the quantity of document line i delivered in delivery d; row 0 and column 0 unused.
// The columns grow with the lines: any column can be read (empty beyond the last written) and
// written.
class TableLivraisons {
 public:
  static constexpr int NbLivraisons = 31;
  // Element (d, c); an element beyond the table reads as "".
  QString operator()(int d, int c) const {
    if (d < 0 || d > NbLivraisons || c < 0) return QString();
    const auto& ligne = rangs_[static_cast<size_t>(d)];
    return static_cast<size_t>(c) < ligne.size() ? ligne[static_cast<size_t>(c)] : QString();
  }
  // Writes element (d, c), growing the columns as needed; d outside 0 to 31 or a negative c is
  // ignored.
  void set(int d, int c, const QString& v) {
    if (d < 0 || d > NbLivraisons || c < 0) return;
    auto& ligne = rangs_[static_cast<size_t>(d)];
    if (static_cast<size_t>(c) >= ligne.size()) {
      if (v.isEmpty()) return;
      ligne.resize(static_cast<size_t>(c) + 1);
    }
    ligne[static_cast<size_t>(c)] = v;
  }
  // Empties every element.
  void Efface() {
    for (auto& l : rangs_) l.clear();
  }

 private:
  std::array<std::vector<QString>, NbLivraisons + 1> rangs_;
};

inline TableLivraisons Livraisons;

// The line whose unit price and VAT code the price calculator fills.
inline int LigneTTC = 0;
// Set by the article window when it stored an article: the article table is reloaded.
inline bool bRecharger = false;
// The document has a personalised remark.
inline bool bRemarquePerso = false;

}  // namespace Module1
