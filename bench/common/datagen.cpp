// Generator of large data folders for the benchmarks (see datagen.h). The rows are made from a
// seeded random generator, so every run writes the same folder.
#include "common/datagen.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QRandomGenerator>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "platform/regional.h"

namespace bench {

namespace {

// The literals are UTF-8, decoded by Choix. Rows are joined with ';' and without quoting, so an
// entry added to these lists must not contain one, or it would shift the fields after it.
const char* const kNoms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard",
                             "Petit", "Durand", "Leroy", "Moreau", "Simon", "Laurent",
                             "Lefèvre", "Michel", "García", "Müller", "Janssens", "Peeters"};
const char* const kPrenoms[] = {"Jean", "Marie", "Pierre", "Sophie", "Luc", "Anne", "François",
                                "Élodie", "Thérèse", "Jérôme", "Chloé", "Noël"};
const char* const kRues[] = {"rue de la Paix", "avenue Foch", "boulevard Haussmann",
                             "chemin des Écoliers", "place du Marché", "rue Émile Zola",
                             "allée des Tilleuls", "quai de l'Œuvre"};
const char* const kVilles[] = {"75008 Paris", "69002 Lyon", "13001 Marseille", "59000 Lille",
                               "1000 Bruxelles", "4000 Liège", "33000 Bordeaux",
                               "67000 Strasbourg", "1204 Genève", "L-1111 Luxembourg"};
const char* const kPays[] = {"France", "Belgique", "Suisse", "Luxembourg", ""};
const char* const kObjets[] = {"Vis à bois", "Écrou hexagonal", "Rondelle plate", "Cheville",
                               "Boulon", "Tige filetée", "Équerre", "Charnière", "Serrure",
                               "Câble électrique", "Gaine", "Interrupteur", "Prise murale",
                               "Tuyau cuivre", "Raccord laiton", "Peinture acrylique",
                               "Pinceau", "Rouleau", "Bâche", "Cœur de serrure"};
const char* const kQualites[] = {"inox", "zingué", "acier brut", "laiton", "blanc", "noir",
                                 "qualité pro", "lot économique"};
// Units are words: a unit holding "x" and a number ("x 24") would multiply the quantity picked.
const char* const kUnites[] = {"pce", "kg", "m", "m²", "l", "lot", "boîte", ""};
// GenereDossier repeats these names, and the payment modes below, in Vendeurs.csv and ModesP.csv:
// change both places together, or the journal would name entries those tables lack.
const char* const kVendeurs[] = {"Alice", "Bruno", "Claire", ""};
const char* const kModes[] = {"Virement", "Chèque", "Espèces", "Carte bancaire"};

template <size_t N>
QString Choix(QRandomGenerator& g, const char* const (&liste)[N]) {
  return QString::fromUtf8(liste[g.bounded(static_cast<quint32>(N))]);
}

// An amount as the program stores it with two decimals in the French format ("1234,50"),
// whatever the regional settings of the machine that runs the generator.
QString Montant(long long centimes) {
  // The sign is added last, because -50 / 100 is 0 and would lose it: -50 gives "-0,50". The cents
  // are padded to two digits, so 1205 gives "12,05".
  const QString s = QString::number(std::llabs(centimes) / 100) + u',' +
                    QStringLiteral("%1").arg(std::llabs(centimes) % 100, 2, 10, QLatin1Char('0'));
  return centimes < 0 ? u'-' + s : s;
}
// Rounds to the nearest cent. With both overloads present a plain int argument would be ambiguous,
// hence Montant(0LL) in the journal.
QString Montant(double v) { return Montant(std::llround(v * 100)); }

}  // namespace

// The rows share one random sequence, so an added or removed draw changes the rows after it. The
// draws do not depend on n: a smaller table is the beginning of a larger one with the same seed.
QStringList GenereClients(int n, quint32 graine) {
  QRandomGenerator g(graine);
  QStringList t;
  t.reserve(n + 1);
  t << QString();
  for (int i = 1; i <= n; ++i) {
    const bool societe = g.bounded(3) == 0;
    const QString nom = societe ? Choix(g, kNoms) + QStringLiteral(" et Fils SARL")
                                : Choix(g, kPrenoms) + ' ' + Choix(g, kNoms);
    // A company skips this draw. The result decides two fields together, the title in complement
    // and the closing "X"; without it complement is empty or, one time in four, a two-line address
    // part.
    const bool civilite = !societe && g.bounded(2) == 0;
    const QString complement =
        civilite ? (g.bounded(2) ? QStringLiteral("Monsieur") : QStringLiteral("Madame"))
                 : (g.bounded(4) == 0 ? QStringLiteral("Bâtiment B\r\n2e étage") : QString());
    QString tva;
    if (societe) tva = QStringLiteral("FR%1").arg(g.bounded(100000000, 999999999));
    const QString mail = QStringLiteral("client%1@exemple.fr").arg(i);
    const QString tel = QStringLiteral("0%1 %2 %3 %4 %5")
                            .arg(g.bounded(1, 10))
                            .arg(g.bounded(10, 100))
                            .arg(g.bounded(10, 100))
                            .arg(g.bounded(10, 100))
                            .arg(g.bounded(10, 100));
    t << QStringList{QString::number(i), nom, complement,
                     QString::number(g.bounded(1, 200)) + ' ' + Choix(g, kRues),
                     Choix(g, kVilles), tva, mail, tel, Choix(g, kPays),
                     civilite ? QStringLiteral("X") : QString()}
             .join(';');
  }
  return t;
}

QStringList GenereArticles(int n, quint32 graine) {
  // A seed of its own (the journal takes graine + 2) keeps the articles unchanged when the number
  // of clients or their draws change.
  QRandomGenerator g(graine + 1);
  QStringList t;
  t.reserve(n + 1);
  t << QString();
  for (int i = 1; i <= n; ++i) {
    const double prix = g.bounded(1, 200000) / 100.0;
    QString description = Choix(g, kObjets) + ' ' + Choix(g, kQualites);
    if (g.bounded(5) == 0) description += QStringLiteral("\r\nRéf. fournisseur %1").arg(i * 7);
    t << QStringList{QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')), description,
                     Montant(prix), QString::number(g.bounded(4)),
                     g.bounded(10) == 0 ? QStringLiteral("promo") : QString(),
                     Montant(prix * 0.6), QString::number(g.bounded(0, 5000)),
                     Choix(g, kUnites)}
             .join(';');
  }
  return t;
}

QStringList GenereJournal(int n, int annees, int finAnnee, quint32 graine) {
  QRandomGenerator g(graine + 2);
  // Taken from the clock, the year moves the dates and invoice numbers but not the random draws; a
  // fixed finAnnee keeps the rows identical from one year to the next.
  if (finAnnee <= 0) finAnnee = platform::regional::today().year();
  const QDate debut(finAnnee - annees + 1, 1, 1);
  // Both end days count: 2013 to 2024 gives 4383. An invoice at row 30000 of 60000 then falls 4383
  // * 30000 / 60000 = 2191 days after the first day, on 1 January 2019. As rows stays below n, no
  // invoice passes the last day.
  const qint64 jours = debut.daysTo(QDate(finAnnee, 12, 31)) + 1;
  const auto jour = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
  QStringList t;
  t.reserve(n + 1);
  t << QString();
  int numero = 0;
  int rows = 0;
  while (rows < n) {
    // Invoices spread evenly over the years, in date order, as the editor's save writes them:
    // waiting for payment, or paid by one to three payments that add up to the total (the
    // invoice row of a paid invoice then books no more, "0,00").
    const QDate date = debut.addDays(jours * rows / n);
    // One counter runs through all the years without restarting in January; GenereDossier relies
    // on this when it takes the number of invoices plus one as the next number.
    ++numero;
    const QString no = QStringLiteral("F-%1-%2").arg(date.year()).arg(numero, 5, 10, QLatin1Char('0'));
    const QString client = QString::number(g.bounded(1, 32768));
    // Whole cents make the total exact: 83,33 carries 16,67 of tax at 20 %, which gives 100,00.
    const long long ht = g.bounded(1000, 500000);
    const long long tva1 = std::llround(ht * 0.2);
    const long long ttc = ht + tva1;
    const int reste = n - rows - 1;
    // reste is the room left after the invoice row, and it caps the payments so that the journal
    // ends at exactly n rows. With one row left the invoice gets at most one payment; with none
    // left it stays unpaid, and bounded is not called with 0.
    const int paiements = reste <= 0 || g.bounded(3) == 0 ? 0 : 1 + g.bounded(std::min(reste, 3));
    t << QStringList{jour(date), no, client, Choix(g, kVendeurs),
                     paiements ? QStringLiteral("Payées") : QStringLiteral("En attente"),
                     Montant(ht), Montant(tva1), Montant(0LL), Montant(0LL), Montant(ttc),
                     paiements ? Montant(0LL) : QString(), Montant(0LL), jour(date.addDays(30)),
                     Montant(std::llround(ht * 0.6)),
                     g.bounded(8) == 0 ? QStringLiteral("X") : QString()}
             .join(';');
    ++rows;
    long long paye = 0;
    for (int k = 1; k <= paiements; ++k) {
      // The last payment takes what the division left over, so the sum is exact: 100,00 in three
      // gives 33,33, 33,33 and 33,34.
      const long long montant = k == paiements ? ttc - paye : ttc / paiements;
      paye += montant;
      // Payment k falls 15k + 1 to 15k + 14 days after the invoice (16 to 29 for the first), so
      // the payments of one invoice stay in order. The empty fields keep the total and the amount
      // in the same columns as in the invoice row.
      t << QStringList{jour(date.addDays(15 * k + g.bounded(1, 15))), no, client,
                       QStringLiteral("Facture"), Choix(g, kModes), QString(), QString(), QString(),
                       QString(), Montant(ttc), Montant(montant)}
               .join(';');
      ++rows;
    }
  }
  return t;
}

bool GenereDossier(const QString& dossier, const OptionsDonnees& options, QString* erreur) {
  auto echec = [erreur](const QString& texte) {
    if (erreur) *erreur = texte;
    return false;
  };
  const QString data = dossier + QStringLiteral("/Data");
  if (!QDir().mkpath(data)) return echec(QStringLiteral("Impossible de créer ") + data);

  // The shipped interface-language file and document texts, when the server folder has them.
  const QString serveur = QStringLiteral(BRIX_RESOURCES_DIR "/server/");
  for (const char* nom : {"LangueF.ini", "Language.csv"}) {
    const QString source = serveur + QLatin1String(nom);
    const QString cible = dossier + '/' + QLatin1String(nom);
    // QFile::copy does not overwrite, so a file from an earlier run has to go first. A missing
    // source is no error: the folder is then left without that file.
    QFile::remove(cible);
    if (QFile::exists(source)) QFile::copy(source, cible);
  }

  const QString param = Module1::FichierParam(dossier);
  modFiles::EcritIni(QStringLiteral("XlPath"), QStringLiteral("InstallPath"), dossier, param);
  modFiles::EcritIni(QStringLiteral("XlPath"), QStringLiteral("Langue"),
                     dossier + QStringLiteral("/LangueF.ini"), param);
  modFiles::EcritIni(QStringLiteral("Optimise"), QStringLiteral("Journal"), QStringLiteral("1"),
                     param);
  // The company's own address: the first start then asks nothing (as for a company in use).
  const char* adresse[] = {"Menuiserie Dupuis", "12 rue des Artisans", "67000 Strasbourg",
                           "03 88 00 00 00"};
  for (int i = 0; i < 4; ++i)
    modFiles::EcritIni(QStringLiteral("Societe"), QStringLiteral("Adr%1").arg(i),
                       QString::fromUtf8(adresse[i]), param);

  // The table headers of articles and clients come from the interface-language file.
  const QString ancienneLangue = Module1::FichierLangue;
  Module1::FichierLangue = dossier + QStringLiteral("/LangueF.ini");
  struct Table {
    const char* nom;
    int kind;
    QStringList rows;
  };
  // The order matters: the invoice count below reads tables[2], the journal. The short lists begin
  // with an empty string because element 0 is unused.
  const Table tables[] = {
      {"Clients.csv", 2, GenereClients(options.clients, options.graine)},
      {"Articles.csv", 1, GenereArticles(options.articles, options.graine)},
      {"Journal.csv", 4,
       GenereJournal(options.lignesJournal, options.annees, options.finAnnee, options.graine)},
      {"Vendeurs.csv", 5, {"", "Alice", "Bruno", "Claire"}},
      {"ModesP.csv", 7, {"", "Virement", "Chèque", "Espèces", "Carte bancaire"}},
      {"Civilite.csv", 8, {"", "Monsieur", "Madame", "Maître", "Docteur"}},
      {"References.csv", 9, {"", "1;Commande 12;;Livraison\r\nquai 3", "2;;Projet Lyon;"}},
      {"Rappels.csv", 6, {"", "15/03/2099;1;Relancer le devis"}},  // not due: no alert at start
  };
  // The next invoice number follows the journal's invoices (one row each besides the payments,
  // which name "Facture" as their salesperson); quotes start at 1.
  int factures = 0;
  // The empty element 0 is skipped and the fourth field tells the two kinds of row apart: 3
  // invoices with 5 payments give 3, so the next number is 4.
  for (const QString& r : tables[2].rows)
    factures += !r.isEmpty() && r.section(u';', 3, 3) != QLatin1String("Facture");
  modFiles::EcritIni(QStringLiteral("Numero"), QStringLiteral("Facture"),
                     QString::number(factures + 1), param);
  modFiles::EcritIni(QStringLiteral("Numero"), QStringLiteral("Devis"), QStringLiteral("1"), param);
  bool ok = true;
  for (const Table& t : tables) {
    if (!modCSV::SaveCSV(t.rows, data + '/' + QLatin1String(t.nom), t.kind)) {
      // The first failure stops the writing; tables already written stay in the folder.
      ok = echec(QStringLiteral("Impossible d'écrire ") + QLatin1String(t.nom));
      break;
    }
  }
  Module1::FichierLangue = ancienneLangue;
  return ok;
}

}  // namespace bench
