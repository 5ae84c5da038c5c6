// The state of Module1, every value of it, in groups: each group is one struct with one instance,
// so that a test (or the program) puts a whole group back as at a fresh start in one assignment
// (`Module1::chemins = {};`). The program reads and writes each value by its own name
// (`Module1::DataPath`), a reference to its member of the group.
//
// In-memory tables are QStringLists indexed like the stored arrays: element 0 is the unused empty
// element and row r sits at index r, so the upper bound is size() - 1. A table with no rows at all
// (never loaded, or a load that found no rows) is an EMPTY QStringList.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "platform/chemin_donnees.h"

namespace Module1 {

// ---- Folders and paths ------------------------------------------------------------------------
struct Chemins {
  QString DataPath;       // data folder of the current company
  QString TablesPath;     // DataPath & "\Data"
  QString MainPath;       // first company folder (the one the program started with)
  QString FichierLangue;  // full path of the interface-language file
  QString FichierArticles, FichierClients, FichierJournal, FichierVendeurs, FichierModesP,
      FichierCivilite, FichierReferences;
  QString AnneeDossiers;  // year ("yyyy") whose document folders are current
  // Quote folders of that year by document state 1 to 3 (index 0 unused); invoice folders by
  // state 1 to 3, index 4 the year's "PDF" folder.
  QString DossiersDevis[4];
  QString DossiersFactures[5];
};
inline Chemins chemins;
inline QString& DataPath = chemins.DataPath;
inline QString& TablesPath = chemins.TablesPath;
inline QString& MainPath = chemins.MainPath;
inline QString& FichierLangue = chemins.FichierLangue;
inline QString& FichierArticles = chemins.FichierArticles;
inline QString& FichierClients = chemins.FichierClients;
inline QString& FichierJournal = chemins.FichierJournal;
inline QString& FichierVendeurs = chemins.FichierVendeurs;
inline QString& FichierModesP = chemins.FichierModesP;
inline QString& FichierCivilite = chemins.FichierCivilite;
inline QString& FichierReferences = chemins.FichierReferences;
inline QString& AnneeDossiers = chemins.AnneeDossiers;
inline QString (&DossiersDevis)[4] = chemins.DossiersDevis;
inline QString (&DossiersFactures)[5] = chemins.DossiersFactures;
// Every file below the data folder in use, whatever form its path was written in, is opened by a
// walk from that folder's handle (platform::chemin_donnees::JugementDe).
inline const bool kDossierDonnees =
    (platform::chemin_donnees::setDossierDonnees([]() -> QString { return chemins.DataPath; }), true);

// ---- In-memory tables and their counts -------------------------------------------------------
struct Tables {
  QStringList TabArticles, TabClients, TabJournal, TabVendeurs, TabModesP, TabCivilites,
      TabReferences, TabRappels, TabLangues, TabImport;
  int NbArticles = 0, NbClients = 0, NbJournal = 0, NbVendeurs = 0, NbModesP = 0,
      NbCivilites = 0, NbReferences = 0, NbLangues = 0, NbImport = 0;
  // Set by the article window when it stored an article: the article table is reloaded.
  bool bRecharger = false;
};
inline Tables tables;
inline QStringList& TabArticles = tables.TabArticles;
inline QStringList& TabClients = tables.TabClients;
inline QStringList& TabJournal = tables.TabJournal;
inline QStringList& TabVendeurs = tables.TabVendeurs;
inline QStringList& TabModesP = tables.TabModesP;
inline QStringList& TabCivilites = tables.TabCivilites;
inline QStringList& TabReferences = tables.TabReferences;
inline QStringList& TabRappels = tables.TabRappels;
inline QStringList& TabLangues = tables.TabLangues;
inline QStringList& TabImport = tables.TabImport;
inline int& NbArticles = tables.NbArticles;
inline int& NbClients = tables.NbClients;
inline int& NbJournal = tables.NbJournal;
inline int& NbVendeurs = tables.NbVendeurs;
inline int& NbModesP = tables.NbModesP;
inline int& NbCivilites = tables.NbCivilites;
inline int& NbReferences = tables.NbReferences;
inline int& NbLangues = tables.NbLangues;
inline int& NbImport = tables.NbImport;
inline bool& bRecharger = tables.bRecharger;

// ---- Settings read once a run (start-up, app/Main.cpp; the main window's load) ---------------
struct Reglages {
  bool bNoCaisse = false;        // [XlPath] NoCaisse of the registry folder: payment commands off
  QString MotDePasse;            // opening password in plain text; "" = none
  qint32 CouleurFond = 0xFFD5D5;  // [Virer] bColor: background colour of the windows
  int StyleBouton = 1;           // [Virer] Button: colour theme of the main window's buttons
  qint32 CouleurMenu = 0x404040;  // [Virer] Colstrmenu: colour of the side-menu captions
  bool bReparerLangue = false;   // no interface-language file was found at start
  bool bJournalLimite = true;  // [Optimise] Journal: keep only this and last year's journal rows
  QString ExeNavigateur;       // program that opens web pages, found once a run
  int OngletParam = 0;         // the tab the settings window opens on (0 company, 1 texts)
  // Amount formats of the main window ("#,##0.00"-style patterns); set when the main window loads.
  QString FormatMontant, FormatNombre;
};
inline Reglages reglages;
inline bool& bNoCaisse = reglages.bNoCaisse;
inline QString& MotDePasse = reglages.MotDePasse;
inline qint32& CouleurFond = reglages.CouleurFond;
inline int& StyleBouton = reglages.StyleBouton;
inline qint32& CouleurMenu = reglages.CouleurMenu;
inline bool& bReparerLangue = reglages.bReparerLangue;
inline bool& bJournalLimite = reglages.bJournalLimite;
inline QString& ExeNavigateur = reglages.ExeNavigateur;
inline int& OngletParam = reglages.OngletParam;
inline QString& FormatMontant = reglages.FormatMontant;
inline QString& FormatNombre = reglages.FormatNombre;

// ---- The currency of Param.ini [Monnaie], read on first use ----------------------------------
struct Monnaie {
  // Cache of [Monnaie] Symbole: empty means not read yet (an empty setting is then read again at
  // each use). The settings window and a change of company empty it.
  QString SymboleMonnaie;
  // Cache of [Monnaie] Place (0 symbol before the amount, anything else after); it changes only
  // when the symbol is read again.
  int PlaceMonnaie = 0;
};
inline Monnaie monnaie;
inline QString& SymboleMonnaie = monnaie.SymboleMonnaie;
inline int& PlaceMonnaie = monnaie.PlaceMonnaie;

// ---- What the program is busy with -----------------------------------------------------------
struct Activite {
  bool bChargement = false;  // start-up loading under the splash window is running
  // The program is ending (FinProgramme): code that waits in a modal window must stop.
  bool bFinProgramme = false;
  bool bRecherche = false;    // the journal window is open in its search mode
  bool bCreationPDF = false;  // a document is being composed for the PDF printer
  // A file is fetched through the main window's transfer control: its state events are then not
  // the version reply. bReponseRecue: the running fetch got its answer.
  bool bTelechargement = false;
  bool bReponseRecue = false;
  // A settings write of the start that failed was shown (once a start; core/Module1_demarrage.h).
  bool g_ecritureSignalee = false;
};
inline Activite activite;
inline bool& bChargement = activite.bChargement;
inline bool& bFinProgramme = activite.bFinProgramme;
inline bool& bRecherche = activite.bRecherche;
inline bool& bCreationPDF = activite.bCreationPDF;
inline bool& bTelechargement = activite.bTelechargement;
inline bool& bReponseRecue = activite.bReponseRecue;
namespace demarrage {
inline bool& g_ecritureSignalee = activite.g_ecritureSignalee;
}  // namespace demarrage

// ---- The open document: its flags, its deliveries, the price calculator's line ----------------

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

struct DocOuvert {
  bool bModifie = false;      // the open document has unsaved changes
  bool bDateCode = false;     // the document date is set by code: its change only moves folders
  bool bGardeNumero = false;  // a date change renumbers, keeping the sequence number
  bool bRemarquePerso = false;  // the document has a personalised remark
  int LigneTTC = 0;  // the line whose unit price and VAT code the price calculator fills
  TableLivraisons Livraisons;
};
inline DocOuvert docOuvert;
inline bool& bModifie = docOuvert.bModifie;
inline bool& bDateCode = docOuvert.bDateCode;
inline bool& bGardeNumero = docOuvert.bGardeNumero;
inline bool& bRemarquePerso = docOuvert.bRemarquePerso;
inline int& LigneTTC = docOuvert.LigneTTC;
inline TableLivraisons& Livraisons = docOuvert.Livraisons;

// ---- Due dates (Param.ini [Societe]; editor/AjusteBlocs.cpp) ---------------------------------
struct Echeances {
  int JoursEcheance = 0;  // Echeance: days from an invoice's date to its due date
  int JoursValidite = 0;  // Validite: days a quote stays valid
  QString TexteEcheance;  // strEcheance: label of an invoice's due date
  QString TexteValidite;  // strValidite: label of a quote's validity date
};
inline Echeances echeances;
inline int& JoursEcheance = echeances.JoursEcheance;
inline int& JoursValidite = echeances.JoursValidite;
inline QString& TexteEcheance = echeances.TexteEcheance;
inline QString& TexteValidite = echeances.TexteValidite;

}  // namespace Module1
