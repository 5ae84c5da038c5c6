// Module-level state of the program: folders, table paths, the in-memory tables and their
// counts, and the flags that start-up and the settings leave behind.
#include "core/Module1.h"

namespace Module1 {

QString DataPath, TablesPath, MainPath, FichierLangue;
QString FichierArticles, FichierClients, FichierJournal, FichierVendeurs, FichierModesP,
    FichierCivilite, FichierReferences;

QStringList TabArticles, TabClients, TabJournal, TabVendeurs, TabModesP, TabCivilites,
    TabReferences, TabRappels, TabLangues, TabImport;
int NbArticles = 0, NbClients = 0, NbJournal = 0, NbVendeurs = 0, NbModesP = 0, NbCivilites = 0,
    NbReferences = 0, NbLangues = 0, NbImport = 0;

bool bJournalLimite = true;
bool bModifie = false;
bool bRecherche = false;
bool bChargement = false;
bool bCreationPDF = false;
QString FormatMontant, FormatNombre;

}  // namespace Module1
