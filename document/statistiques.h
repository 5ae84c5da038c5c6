// The sales statistics without any window: the statistic records of the paid invoices of twelve
// years, their selection by period, client, salesperson and article, the grouping by month,
// quarter, year, client, salesperson or article with counts and amounts, the chart's axis label
// format, the lines of the CSV export and the tables of the printed report. Dates and numbers are
// read and written under the current regional settings (platform/regional.h); today is given.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace statistiques {

// One statistic record: one line of a paid invoice, six fields, or the invoice's credit note.
// The date is kept as the file holds it and also read once as a date; the quantity and the amount
// are kept as the numbers the selection sums (the amount rounded to the decimals of the amount
// format, as the formatted text would read back). Texts of a document (date, client, salesperson)
// are shared by its lines. The statistics count what was sold: a line's amount is net of its
// discount, and a credit note is a record of its own, dated by the credit note, without article
// or quantity, of minus its amount excl. VAT.
struct LigneStat {
  QString Date;      // document date; "." turned into "/" when that makes it a date
  QString Art;       // article number of the line
  double Quant = 0;  // quantity (3x4 gives 12, a text without a number 0)
  double Montant = 0;  // quantity x unit price less the discount; 0 when the price is no number
  QString Client;    // the client key (the name), else the first line of the client block
  QString Vendeur;   // salesperson
  QDate jour;        // Date read as a date; invalid when it does not read as one
  bool Avoir = false;  // the record of the invoice's credit note (no article, no quantity)
};

// The years whose folders the statistics read: from ten years before this year to the year after
// it (twelve years). None (0) for a store read from a list of files.
struct Annees {
  int premiere = 0, derniere = 0;
  bool nommees() const { return premiere > 0; }
};
Annees AnneesLues(const QDate& Aujourdhui);

// The record store of one opening of the window, in reading order (year, file, line).
struct Magasin {
  std::vector<LigneStat> TabStat;
  QStringList illisibles;  // document files that could not be read (each once, by full path)
  QStringList coupes;      // documents with lines past vur::LignesMax, of which only those are read
  Annees annees;           // the years read
  int NbStat() const { return static_cast<int>(TabStat.size()); }
};

// The records of one document file's bytes, appended to Sortie. Articles: the article numbers met
// so far, whose texts the records share. True when the document holds described lines past the
// vur::LignesMax lines read, all of those full: it was cut at the limit.
bool RecordsDocument(const QByteArray& Octets, int CodeDecimales, std::vector<LigneStat>& Sortie);
bool RecordsDocument(const QByteArray& Octets, int CodeDecimales, std::vector<LigneStat>& Sortie,
                     QSet<QString>& Articles);

// Reads the paid invoices (invoice family, third state) of the years AnneesLues(Aujourdhui), every
// year's folder built from the data folder, the year and the folder words. Files are read in
// parallel; the store is the one a serial read gives, and names the years read.
// CodeDecimales: the decimals code of [Monnaie] NbDec (montants::CodeDecimales).
Magasin LoadStat(const QDate& Aujourdhui, int CodeDecimales);
// The same over an explicit list of files, in the order given.
Magasin LitFichiers(const QStringList& Fichiers, int CodeDecimales);

// Field n (from 1) of a ";" record; "" beyond the last.
QString Extrait(int n, const QString& Record);
// The list without repeated entries, each kept at the place of its last occurrence
// (A, B, A gives B, A). Exact comparison.
QStringList ListeSansDoublon(const QStringList& Liste);
// The quarter 1 to 4 of a month, 0 for any other number.
int QuelTrimestre(int Mois);

// The distinct clients, salespersons and article numbers of the store (ListeSansDoublon order);
// a credit note has no article number and adds none.
struct Listes {
  QStringList clients, vendeurs, articles;
};
Listes ListesStat(const Magasin& M);

// The description of an article number in the article table rows 1 to Nb ("" when none matches).
QString NomArticle(const QString& Numero, const QStringList& TabArticles, int NbArticles);

// The groupings, by position in the grouping list.
enum Groupe { ParMois = 0, ParTrimestre, ParAnnee, ParClient, ParVendeur, ParArticle };

// What a selection reads of the window.
struct Filtres {
  int groupe = ParMois;  // -1: no grouping chosen
  QDate dMin, dMax;      // the period, both days included
  QString client, vendeur, article;  // "" for "Tous"
};

// One row of the result grid: label, number of articles, amount (plain number texts).
using LigneResultat = std::array<QString, 3>;

struct Resultat {
  std::vector<int> flexStat;    // store positions (from 0) of the admitted records, in order
  QString titre;                // title of the label column
  std::vector<LigneResultat> flexResult;
  // The bounds of the "Tout" boxes: the first day of the first year read and the last day of the
  // last one (01/01/1900 and 01/01/2100 when the store names no years), widened to every dated
  // record.
  QDate DebutPeriode, FinPeriode;
};

// The labels of the rows by article that hold no article: the lines without article number (free
// lines) and the credit notes, each a row of its own so that no row mixes the two.
inline constexpr const char16_t* kLignesLibres = u"Lignes libres";
inline constexpr const char16_t* kAvoirs = u"Avoirs";

// The selection and grouping. L gives the keys of the groupings by client, salesperson, article:
// a row for each key whose count or amount is not 0 (a credit note taken off in a later period
// leaves a client less than nothing), so that the totals are those of every grouping. By article,
// the lines without article number make the row kLignesLibres and the credit notes the row
// kAvoirs, after the articles.
Resultat Selection(const Magasin& M, const Listes& L, const Filtres& F);

// The earliest and the latest date of the admitted records (01/01/2100 and 01/01/1900 for none).
QDate MinDate(const Magasin& M, const std::vector<int>& flexStat);
QDate MaxDate(const Magasin& M, const std::vector<int>& flexStat);

// The total of column cells that read as numbers, in the format FormatMontant.
QString TotalCol(const QStringList& Cellules, const QString& FormatMontant);
// The total of the cells of the articles' column: a count, grouped by thousands, with the
// decimals only a fractional quantity brings ("3 963 407", "5,5").
QString TotalArticles(const QStringList& Cellules);

// The label format of the chart's value axes: "#", the system's thousands separator when it is
// "," or "'", else a blank, and "##0".
QString FormatMilliers();

// A grid as the export and the report read it.
struct Grille {
  std::vector<QStringList> lignes;  // row 0 the titles, then the data rows, in shown order
  std::vector<int> hauteurs;        // twips per row (0 hides it)
  std::vector<int> largeurs;        // twips per column
};

// The export lines: per row of height above 0, the cells of columns 0 to 2 whose width is above 0,
// a ";" put before a cell only when the line is not empty; no quoting. The counts and amounts of
// the data rows are written as plain numbers, whatever their format in the grid.
QStringList LignesExport(const Grille& G);

// The printed report's content.
struct Rapport {
  QString titre;
  std::vector<QStringList> lignes;  // shown rows (titles first), then the totals row
  std::vector<int> largeurs;        // millimetres per column
  std::vector<int> alignements;     // 0 left, 2 right
  bool paysage = false;             // the widths add up to more than 178 mm
};
// Totaux: the captions of the three total labels ("Totaux", count, amount).
Rapport RapportStat(const Grille& G, const QStringList& Totaux, const QDate& Debut,
                    const QDate& Fin, const QString& Client, const QString& Vendeur,
                    const QString& Article, const QString& Description);

}  // namespace statistiques
