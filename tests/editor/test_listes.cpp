// The list loaders at the main window's load: tables read from their files, missing tables
// created with their header and one empty row, old workbooks converted once without losing
// anything.
#include <QFileInfo>

#include <functional>
#include <vector>

#include "core/modFiles.h"
#include "document/listes_classeur.h"
#include "tests/core/test_xl_biff.h"
#include "payments/frmNewPaiement.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/editor/listes_env.h"

namespace listestest {
namespace {

// The closing double quote is part of the header text, and the created file is compared whole, so
// dropping it here would fail the Journal case.
const QString kEnteteJournal = QStringLiteral(
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"");

// One created table: what its file must hold, and where the program keeps its rows and count. The
// last two are pointers because the parameter is built before the window loads, and the test must
// read the globals as they stand after the load.
struct TableCreee {
  const char* nom;
  const char* fichier;
  QString contenu;  // the whole file, CR LF lines
  QStringList* table;
  int* nombre;
};

// GoogleTest finds this overload by argument lookup, so a failing case is printed by name instead
// of as a dump of the struct's bytes.
void PrintTo(const TableCreee& t, std::ostream* os) { *os << t.nom; }

class TableAbsente : public ListesTest, public ::testing::WithParamInterface<TableCreee> {};

TEST_P(TableAbsente, EstCreeeAvecSonEnTeteEtUneLigneVide) {
  prepare(false);
  fenetre();
  const TableCreee& t = GetParam();
  EXPECT_EQ(testenv::readAll(table(t.fichier)), cp(t.contenu));
  // The payment modes and the journal get no empty row: a mode without a name is none, and an
  // empty journal row would show as an invoice of nothing.
  const bool sansRang = t.table == &Module1::TabModesP || t.table == &Module1::TabJournal;
  EXPECT_EQ(*t.nombre, sansRang ? 0 : 1);
  // Section 1 is the text between the first and second CR LF: for "Vendeurs\r\n\r\n" it is empty,
  // so row 1 must be empty. value(1) also gives an empty string when there is no row 1, so it is
  // the count checked above that proves the row is there.
  if (!sansRang) { EXPECT_EQ(t.table->value(1), t.contenu.section(QStringLiteral("\r\n"), 1, 1)); }
}

// A data folder made by an earlier version holds a payment-mode table with an empty row: the
// payment dialog's list of modes shows no empty entry.
TEST_F(ListesTest, NoEmptyPaymentMode) {
  prepare(false);
  FrmMain& f = fenetre();
  // The first load has just created the table with its header alone; the next step overwrites it
  // with an empty row before "Chèque", and RempliModeP reads it again.
  EXPECT_EQ(testenv::readAll(table("ModesP.csv")), QByteArray("Modes\r\n"));
  ASSERT_TRUE(testenv::writeAll(table("ModesP.csv"), cp(QStringLiteral("Modes\r\n\r\nChèque\r\n"))));
  f.RempliModeP();
  uitest::Dialogs dlg;
  // The expectation is set before the modal Show, which would otherwise block the test. The steps
  // run while the dialog is open and end with its undo button.
  dlg.expectModal<FrmNewPaiement>([](FrmNewPaiement& d) {
    ASSERT_EQ(d.cmbModeP.listCount(), 1);
    EXPECT_EQ(d.cmbModeP.list(0), QStringLiteral("Chèque"));
    d.cmdUndo.click();
  });
  frmNewPaiement->Show(ui::vbModal);
  dlg.verify();
  frmNewPaiement.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Demarrage, TableAbsente,
    ::testing::Values(
        TableCreee{"Articles", "Articles.csv",
                   QStringLiteral("Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;"
                                  "Stock;Unité\r\n\r\n"),
                   &Module1::TabArticles, &Module1::NbArticles},
        TableCreee{"Clients", "Clients.csv",
                   QStringLiteral("N° de client;Nom;Complément;Rue et n°;Code postal et ville;"
                                  "N° de TVA;Email;Téléphone;Pays\r\n\r\n"),
                   &Module1::TabClients, &Module1::NbClients},
        TableCreee{"Vendeurs", "Vendeurs.csv", QStringLiteral("Vendeurs\r\n\r\n"),
                   &Module1::TabVendeurs, &Module1::NbVendeurs},
        TableCreee{"ModesP", "ModesP.csv", QStringLiteral("Modes\r\n"), &Module1::TabModesP,
                   &Module1::NbModesP},
        TableCreee{"References", "References.csv", QStringLiteral("IdClient;Ref1;Ref2;Ref3\r\n\r\n"),
                   &Module1::TabReferences, &Module1::NbReferences},
        TableCreee{"Journal", "Journal.csv", kEnteteJournal + QStringLiteral("\r\n"),
                   &Module1::TabJournal, &Module1::NbJournal}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ListesTest, VendeursAbsentsDonnentUneEntreeVide) {
  prepare(false);
  FrmMain& f = fenetre();
  // Unlike the payment modes, the empty row of a newly created salesperson table does count, so
  // the combo box holds one blank entry.
  ASSERT_EQ(f.cmbVendeurs.listCount(), 1);
  EXPECT_EQ(f.cmbVendeurs.list(0), QString());
}

TEST_F(ListesTest, ChaqueListeSeChargeDeSaTable) {
  prepare(true);
  // Read before the window is built, because the load is the step that could rewrite the file.
  const QByteArray journal = testenv::readAll(table("Journal.csv"));
  FrmMain& f = fenetre();
  EXPECT_EQ(Module1::NbArticles, 2);
  // Index 0 of a table holds its header, so the first record is at 1 and the count leaves the
  // header out.
  EXPECT_EQ(Module1::TabArticles.value(1), QStringLiteral("A1;Câble;12,50;1;;8;10;pce"));
  EXPECT_EQ(Module1::NbClients, 4);
  EXPECT_EQ(Module1::NbModesP, 2);
  EXPECT_EQ(Module1::TabModesP.value(2), QStringLiteral("Espèces"));
  EXPECT_EQ(Module1::NbVendeurs, 2);
  // The salesperson list sorts itself.
  ASSERT_EQ(f.cmbVendeurs.listCount(), 2);
  EXPECT_EQ(f.cmbVendeurs.list(0), QStringLiteral("Alice"));
  EXPECT_EQ(f.cmbVendeurs.list(1), QStringLiteral("Zoé"));
  // The client grid: one row per client and the title row; an existing journal is left alone.
  EXPECT_EQ(f.grdClients.rows(), 5);
  EXPECT_EQ(f.grdClients.textMatrix(2, 1), QStringLiteral("Martin"));
  EXPECT_EQ(testenv::readAll(table("Journal.csv")), journal);
}

// ---- Conversion of old workbooks ----------------------------------------------------------------

struct Conversion {
  const char* nom;
  const char* classeur;  // the workbook's name in Data, also the [XlPath] key's table
  // Key in the [XlPath] section of Param.ini; the test also uses it to choose which global path to
  // set.
  const char* cle;
  QVector<QStringList> lignes;  // the worksheet, row 1 first
  // Records without the header, which the test drops before comparing. They stop at the
  // worksheet's first empty row.
  QStringList attendus;         // the records of the new table
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.nom; }

class ClasseurAncien : public ListesTest, public ::testing::WithParamInterface<Conversion> {};

// The data folder's name ends in ".xls" too: only the file's own name may change.
TEST_P(ClasseurAncien, EstConvertiUneSeuleFoisSansRienPerdre) {
  const Conversion& c = GetParam();
  prepare(false, QStringLiteral("Bureau.xls"));
  const QString xls = table(c.classeur);
  ASSERT_TRUE(testenv::writeAll(xls, biff::classeurTextes(c.lignes)));
  const QString param = data_ + QStringLiteral("/Param.ini");
  modFiles::EcritIni(QStringLiteral("XlPath"), QString::fromLatin1(c.cle), xls, param);
  // A reference, so the check after the load sees the path the conversion wrote. Every key other
  // than "Articles" falls to the journal, so a case for a third table needs its own branch here.
  QString& chemin = c.cle == QLatin1String("Articles") ? Module1::FichierArticles
                                                       : Module1::FichierJournal;
  chemin = xls;
  fenetre();

  // Cutting the last four characters changes the file's own ending only: "Bureau.xls/Articles.xls"
  // gives "Bureau.xls/Articles.csv". Replacing each ".xls" would point to another folder.
  const QString csv = xls.chopped(4) + QStringLiteral(".csv");
  const QString ancien = xls.chopped(4) + QStringLiteral("_old.xls");
  EXPECT_EQ(chemin, csv);
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("XlPath"), QString::fromLatin1(c.cle), param, {}),
            csv);
  EXPECT_FALSE(QFileInfo::exists(xls));
  // The old workbook is kept byte for byte under its new name, so rows the table leaves out can
  // still be found there.
  EXPECT_EQ(testenv::readAll(ancien), biff::classeurTextes(c.lignes));
  QStringList lues = platform::cp1252::decode(testenv::readAll(csv)).split(QStringLiteral("\r\n"));
  ASSERT_GE(lues.size(), 2);
  // Each line ends in CR LF, so the split leaves one empty piece at the end. Taking it off checks
  // that ending; two pieces, header and tail, are the least that these removals need.
  EXPECT_EQ(lues.takeLast(), QString());
  lues.removeFirst();
  EXPECT_EQ(lues, c.attendus);
}

// A worksheet of twelve rows where i is the row number, so "2024-2" stands in row 2. Row 6 is
// empty, so only rows 2 to 5 are expected as records, and rows 7 to 12 must not appear. Row 3
// alone has a payment, 108; the empty ones are expected as 0.
QVector<QStringList> JournalDouzeLignes() {
  QVector<QStringList> l{{"Date", "No", "Client", "Genre", "Etat", "HT", "T1", "T2", "T3", "TTC",
                          "Paiement"}};
  for (int i = 2; i <= 12; ++i) {
    if (i == 6) {
      l.append(QStringList());
      continue;
    }
    const QString n = QString::number(i);
    l.append({"01/02/2024", "2024-" + n, "Client " + n, "", "2", "100", "8", "0", "0", "108",
              i == 3 ? QStringLiteral("108") : QString()});
  }
  return l;
}

// In the articles case the empty VAT code of A1 becomes 0, and A9, which follows an empty row, is
// not carried into the new table.
INSTANTIATE_TEST_SUITE_P(
    Tables, ClasseurAncien,
    ::testing::Values(
        Conversion{"Articles", "Articles.xls", "Articles",
                   {{"Ref", "Desc", "Prix", "TVA"},
                    {"A1", "Câble", "12,50", ""},
                    {"A2", "Vis", "0,20", "2"},
                    {},
                    {"A9", "après la fin", "1", "1"}},
                   {"A1;Câble;12,50;0", "A2;Vis;0,20;2"}},
        Conversion{"Journal", "Journal.xls", "Journal", JournalDouzeLignes(),
                   {"01/02/2024;2024-2;Client 2;;2;100;8;0;0;108;0",
                    "01/02/2024;2024-3;Client 3;;2;100;8;0;0;108;108",
                    "01/02/2024;2024-4;Client 4;;2;100;8;0;0;108;0",
                    "01/02/2024;2024-5;Client 5;;2;100;8;0;0;108;0"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Outside start-up, a conversion tells its count of records read to the window that shows it
// (the table editor's "Recharger").
TEST_F(ListesTest, ConversionHorsDemarrageDonneSonCompte) {
  prepare(false);
  FrmMain& f = fenetre();
  // Cleared only once the window has loaded, so that the reloads below count as being outside
  // start-up.
  Module1::bChargement = false;
  struct Cas {
    const char* classeur;
    // Refers to the global path itself: the reload reads the workbook's name from it and leaves
    // the new table's name in it.
    QString& chemin;
    std::function<void()> recharge;
    QVector<QStringList> lignes;
  } const cas[] = {
      {"Articles.xls", Module1::FichierArticles, [&] { f.RempliArticles(0); },
       {{"Ref", "Desc", "Prix", "TVA"}, {"A1", "Un", "1", "1"}, {"A2", "Deux", "2", "1"},
        {"A3", "Trois", "3", "1"}}},
      {"Clients.xls", Module1::FichierClients, [&] { f.RempliClients(0); },
       {{"No", "Nom", "Comp", "Rue", "Ville", "TVA"}, {"1", "Un", "", "", "", ""},
        {"2", "Deux", "", "", "", ""}, {"3", "Trois", "", "", "", ""}}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.classeur);
    // The lambda keeps a failed ASSERT from ending the whole test: it leaves this table only, and
    // the next one is still tried.
    [&] {
      const QString xls = table(k.classeur);
      ASSERT_TRUE(testenv::writeAll(xls, biff::classeurTextes(k.lignes)));
      k.chemin = xls;
      std::vector<int> comptes;
      classeur::ProgressionHorsDemarrage = [&comptes](int n) { comptes.push_back(n); };
      k.recharge();
      // The callback holds a reference to the local vector, so it must be removed before the
      // lambda returns and the vector is gone.
      classeur::ProgressionHorsDemarrage = nullptr;
      // Three records below the title row give the counts 1, 2, 3; the title row is not counted.
      EXPECT_EQ(comptes, (std::vector<int>{1, 2, 3}));
      EXPECT_EQ(k.chemin, xls.chopped(4) + QStringLiteral(".csv"));
    }();
  }
}

TEST_F(ListesTest, ClasseurIlliblePasConvertiEtRienNeChange) {
  prepare(false);
  const QString xls = table("Clients.xls");
  ASSERT_TRUE(testenv::writeAll(xls, QByteArrayLiteral("pas un classeur")));
  Module1::FichierClients = xls;
  uitest::Dialogs dlg;
  // Registered before the window is built, since the message appears during the load.
  dlg.expectMsgBox(ui::testing::contains("ne peut pas être lu"), ui::vbOK);
  fenetre();
  EXPECT_EQ(Module1::FichierClients, xls);
  EXPECT_EQ(testenv::readAll(xls), QByteArrayLiteral("pas un classeur"));
  EXPECT_FALSE(QFileInfo::exists(table("Clients.csv")));
  EXPECT_FALSE(QFileInfo::exists(table("Clients_old.xls")));
  // "?" is the default given for a missing key, so getting it back shows that no path was written,
  // not even an empty one.
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("XlPath"), QStringLiteral("Clients"),
                             data_ + QStringLiteral("/Param.ini"), QStringLiteral("?")),
            QStringLiteral("?"));
}

// Only the lower-case ending names a workbook; "CLIENTS.XLS" is a ";" table.
TEST_F(ListesTest, FinEnMajusculesChargeeCommeTable) {
  prepare(false);
  const QString chemin = table("CLIENTS.XLS");
  ASSERT_TRUE(testenv::writeAll(chemin, QByteArrayLiteral("No;Nom\r\n7;Roth\r\n")));
  Module1::FichierClients = chemin;
  fenetre();
  EXPECT_EQ(Module1::FichierClients, chemin);
  // The text has one line under its header, hence one client. The unchanged path above shows that
  // no conversion took place.
  EXPECT_EQ(Module1::NbClients, 1);
  EXPECT_EQ(Module1::TabClients.value(1), QStringLiteral("7;Roth"));
}

}  // namespace
}  // namespace listestest
