// The invoice rows a document save keeps in Journal.csv, byte for byte, on a journal file.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "document/journal_facture.h"
#include "platform/cp1252.h"
#include "tests/common/testenv.h"

namespace {

// Fifteen columns, closed by a quotation mark that belongs to the expected bytes: each case writes
// this header first and wants it back unchanged.
const char* kEntete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"\r\n";

// Mixes raw and formatted input on purpose: "125" must come out as "125,00", while the "80,00" of
// Achat comes out as it went in.
payments::ValeursFacture facture(const char* net) {
  payments::ValeursFacture v;
  v.Date = QStringLiteral("15/03/2024");
  v.Numero = QStringLiteral("F-2024-17");
  v.Client = QStringLiteral("Atelier");
  v.Vendeur = QStringLiteral("Alice");
  v.MotEtat = QStringLiteral("En attente");
  v.Brut = QStringLiteral("125");
  v.TVA1 = QStringLiteral("25");
  // Text that is no number here and an empty TVA3 below: both are written as a plain "0" in the
  // rows of states 2 and 3.
  v.TVA2 = QStringLiteral("x");
  v.TVA3 = QString();
  v.Net = QString::fromLatin1(net);
  v.Autre = QStringLiteral("0");
  v.Echeance = QStringLiteral("14/04/2024");
  v.Achat = QStringLiteral("80,00");
  // Shows up as the "X" that ends the invoice row.
  v.Commentaire = true;
  return v;
}

struct CasJournal {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* nom;
  // Ends its rows with a bare "\n", which the test turns into "\r\n"; a "\r\n" written here would
  // end up as "\r\r\n".
  const char* avant;   // rows before (after the header)
  int etat;
  const char* net;
  const char* apres;   // rows after
};
// Makes googletest print the case's name in a failure instead of the struct's raw bytes.
void PrintTo(const CasJournal& c, std::ostream* os) { *os << c.nom; }

class JournalFactureTest : public ::testing::TestWithParam<CasJournal> {
 protected:
  void SetUp() override {
    Module1::FichierJournal = dir_.file(QStringLiteral("Journal.csv"));
    Module1::FormatNombre = QStringLiteral("0.00");
    Module1::bJournalLimite = true;
  }
  testenv::TempDir dir_;
};

TEST_P(JournalFactureTest, RowsOfTheNumber) {
  const CasJournal& c = GetParam();
  ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal,
                                QByteArray(kEntete) + QByteArray(c.avant).replace("\n", "\r\n")));
  ASSERT_TRUE(payments::EnregistreJournalFacture(facture(c.net), c.etat));
  // Compares the whole file, so a lost header, an extra row or a changed line end fails too.
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal).toStdString(),
            (QByteArray(kEntete) + QByteArray(c.apres).replace("\n", "\r\n")).toStdString());
  // The save has to leave the flag as SetUp set it, including in the case whose rows date from
  // 2020.
  EXPECT_TRUE(Module1::bJournalLimite);
}

// State 2 leaves the Paiement column, between "150,00" and "0,00", empty.
const char* kLigne2 =
    "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0;0;150,00;;0,00;14/04/2024;80,00;X\n";

// In state 1 the payment row keeps its own date and its 30, takes the new client, seller and
// total, and is padded from 11 to 15 fields. In state 3 the invoice row books what the payments
// leave open: 150 - 100 - 50 gives "0,00".
INSTANTIATE_TEST_SUITE_P(
    Cas, JournalFactureTest,
    ::testing::Values(
        CasJournal{"FirstStateUpdatesRowsAddsNone",
                   "01/03/2024;F-2024-17;Old;Bob;x;1;1;1;1;1;;1;;;\n"
                   "05/03/2024;F-2024-17;Old;Bob;Carte;;;;;;30\n",
                   1, "150",
                   "15/03/2024;F-2024-17;Atelier;Alice;x;1;1;1;1;150;;1;;;\n"
                   "05/03/2024;F-2024-17;Atelier;Alice;Carte;;;;;150;30;;;;\n"},
        CasJournal{"SecondStateAppendsTheInvoiceRow", "", 2, "150", kLigne2},
        CasJournal{"ThirdStateBooksTheBalance",
                   "05/03/2024;F-2024-17;Atelier;;Carte;;;;;;100\n"
                   "06/03/2024;F-2024-17;Atelier;;Carte;;;;;;50\n",
                   3, "150",
                   "05/03/2024;F-2024-17;Atelier;Alice;Carte;;;;;150;100;;;;\n"
                   "06/03/2024;F-2024-17;Atelier;Alice;Carte;;;;;150;50;;;;\n"
                   "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0;0;150,00;0,00;0,00;"
                   "14/04/2024;80,00;X\n"},
        // Saved in state 3 before (balance 150 booked), saved again with a new total of 160:
        // the same row is replaced and books the whole new total.
        CasJournal{"ThirdStateTwiceKeepsOneRow",
                   "15/03/2024;F-2024-17;Atelier;Alice;Payées;125,00;25,00;0;0;150,00;150,00;0,00;"
                   "14/04/2024;80,00;X\n",
                   3, "160",
                   "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0;0;160,00;160,00;"
                   "0,00;14/04/2024;80,00;X\n"},
        // An invoice row of 2020 (kept out of memory by the year filter) is still the one
        // replaced; the row of another number is left alone.
        CasJournal{"RowOfAnOldYearIsFound",
                   "01/02/2020;F-2024-17;Atelier;Alice;En attente;1,00;0;0;0;1,00;;0,00;;;\n"
                   "01/02/2020;F-2020-1;Autre;;En attente;1,00;0;0;0;1,00;;0,00;;;\n",
                   2, "150",
                   "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0;0;150,00;;0,00;"
                   "14/04/2024;80,00;X\n"
                   "01/02/2020;F-2020-1;Autre;;En attente;1,00;0;0;0;1,00;;0,00;;;\n"}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
