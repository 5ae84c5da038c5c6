// Generator of large data folders for the benchmarks: the largest tables the program allows
// (32,767 clients and articles) and a journal of 60,000 rows over twelve years, with plausible
// fields, written as the program writes them.
#pragma once
#include <QString>
#include <QStringList>

namespace bench {

struct OptionsDonnees {
  int clients = 32767;
  int articles = 32767;
  int lignesJournal = 60000;
  int annees = 12;       // the journal spans this many years ...
  int finAnnee = 0;      // ... ending with this one (0: the current year)
  quint32 graine = 20240315;
};

// In-memory tables as the program holds them (element 0 unused, row r at index r).
QStringList GenereClients(int n, quint32 graine);
QStringList GenereArticles(int n, quint32 graine);
// Invoice rows (15 fields) and their payment rows (11 fields), in date order.
QStringList GenereJournal(int n, int annees, int finAnnee, quint32 graine);

// Writes a whole data folder into dossier (created as needed): Param.ini naming the folder as its
// own company folder, the interface-language file and Language.csv of the shipped server folder,
// and the "Data" folder with every table. False, with a description in erreur, on failure.
bool GenereDossier(const QString& dossier, const OptionsDonnees& options = {},
                   QString* erreur = nullptr);

}  // namespace bench
