// The journal service on a small journal file: a settling payment writes the payment row and the
// invoice row in its paid state in one write, and the save that follows writes nothing more; a
// partial payment leaves the invoice row alone; a failed write leaves the old journal whole and
// books nothing; and whatever the file looks like, the service writes the same bytes as the
// change made through the whole table.
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/journal_paiements.h"
#include "document/journal_service.h"
#include "platform/cp1252.h"
#include "tests/common/testenv.h"
#include "tests/core/core_tables_util.h"
#include "tests/document/journal_env.h"

namespace {

using journaltest::kEnTete;

// Rows (after the header, without line ends): an old invoice of another number, a payment of 50
// on F-2024-17, an invoice whose number starts like it, and F-2024-17's invoice row waiting for
// payment.
const char* const kJournal[] = {
    "01/02/2020;F-2020-1;Autre;;Payées;1,00;0,00;0,00;0,00;1,00;1,00;0,00;;;",
    "02/03/2024;F-2024-17;Atelier;Bob;Virement;;;;;150;50",
    "10/03/2024;F-2024-170;Zed;;En attente;10,00;2,00;0,00;0,00;12,00;;0,00;;;",
    "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0,00;0,00;150,00;;0,00;14/04/2024;80,00;X",
};

// What the save of F-2024-17 writes in state Etat.
payments::ValeursFacture Facture(const char* Etat = "Payées") {
  payments::ValeursFacture v;
  v.Date = QStringLiteral("15/03/2024");
  v.Numero = QStringLiteral("F-2024-17");
  v.Client = QStringLiteral("Atelier");
  v.Vendeur = QStringLiteral("Alice");
  v.MotEtat = QString::fromUtf8(Etat);
  v.Brut = QStringLiteral("125");
  v.TVA1 = QStringLiteral("25");
  v.TVA2 = QStringLiteral("0");
  v.TVA3 = QStringLiteral("0");
  v.Net = QStringLiteral("150");
  v.Autre = QStringLiteral("0");
  v.Echeance = QStringLiteral("14/04/2024");
  v.Achat = QStringLiteral("80,00");
  v.Commentaire = true;
  return v;
}

// The payment row of the editor's dialog for F-2024-17.
QString Paiement(const char* Montant) {
  journal::PaiementEditeur p{QStringLiteral("20/03/2024"), QStringLiteral("F-2024-17"),
                             QStringLiteral("Atelier"),    QStringLiteral("Alice"),
                             QStringLiteral("Chèque"),     QStringLiteral("125"),
                             QStringLiteral("25"),         QStringLiteral("0"),
                             QStringLiteral("0"),          QStringLiteral("150"),
                             QString::fromLatin1(Montant)};
  return journal::LignePaiementEditeur(p);
}

// The journal file: the header, then the rows each ended by Fin.
QByteArray Fichier(std::initializer_list<const char*> Rows, const QByteArray& Fin = "\r\n",
                   const QByteArray& EnTete = kEnTete) {
  QByteArray b = EnTete;
  for (const char* r : Rows) b += platform::cp1252::encode(QString::fromUtf8(r)) + Fin;
  return b;
}
QByteArray Fichier(const char* const (&Rows)[4]) {
  return Fichier({Rows[0], Rows[1], Rows[2], Rows[3]});
}

class JournalService : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::FormatMontant = QStringLiteral("#,##0.00");
    Module1::FormatNombre = QStringLiteral("0.00");
    Module1::bJournalLimite = true;
    Module1::FichierJournal = dir_.file(QStringLiteral("Journal.csv"));
  }
  void TearDown() override {
    Module1::FormatMontant = formats_[0];
    Module1::FormatNombre = formats_[1];
  }
  void ecrit(const QByteArray& b) { ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, b)); }
  std::string octets() const { return testenv::readAll(Module1::FichierJournal).toStdString(); }
  // What the journal in memory says F-2024-17 was paid.
  static double paye() {
    return journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, QStringLiteral("F-2024-17"))
        .somme;
  }
  testenv::TempDir dir_;
  QString formats_[2] = {Module1::FormatMontant, Module1::FormatNombre};
};

// ---- The rows a payment books, in one write ------------------------------------------------------

const char* const kRegle[] = {
    "01/02/2020;F-2020-1;Autre;;Payées;1,00;0,00;0,00;0,00;1,00;1,00;0,00;;;",
    "02/03/2024;F-2024-17;Atelier;Alice;Virement;;;;;150;50;;;;",
    "10/03/2024;F-2024-170;Zed;;En attente;10,00;2,00;0,00;0,00;12,00;;0,00;;;",
    "15/03/2024;F-2024-17;Atelier;Alice;Payées;125,00;25,00;0,00;0,00;150,00;0,00;0,00;14/04/2024;80,00;X",
    "20/03/2024;F-2024-17;Atelier;Alice;Chèque;125,00;25,00;0,00;0,00;150;100,00;;;;"};

TEST_F(JournalService, SettlingPaymentWritesBothRowsOnceAndTheSaveWritesNothingMore) {
  ecrit(Fichier(kJournal));
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  const payments::ValeursFacture v = Facture();
  ASSERT_TRUE(journal::EnregistrePaiement(Paiement("100"), &v));
  EXPECT_EQ(ecritures.nombre(), 1);
  const std::string regle =
      Fichier({kRegle[0], kRegle[1], kRegle[2], kRegle[3], kRegle[4]}).toStdString();
  EXPECT_EQ(octets(), regle);
  EXPECT_EQ(paye(), 150);

  // The save of the invoice in its paid state finds its rows written.
  ASSERT_TRUE(journal::EnregistreFacture(v, 3));
  EXPECT_EQ(ecritures.nombre(), 1);
  // Saved once more, it writes again (the payment's rows serve one save), the same bytes.
  ASSERT_TRUE(journal::EnregistreFacture(v, 3));
  EXPECT_EQ(ecritures.nombre(), 2);
  EXPECT_EQ(octets(), regle);
}

TEST_F(JournalService, PartialPaymentAppendsItsRowAndLeavesTheInvoiceRowAlone) {
  ecrit(Fichier(kJournal));
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  ASSERT_TRUE(journal::EnregistrePaiement(Paiement("30"), nullptr));
  EXPECT_EQ(ecritures.nombre(), 1);
  EXPECT_EQ(octets(),
            Fichier({kJournal[0], kJournal[1], kJournal[2], kJournal[3],
                     "20/03/2024;F-2024-17;Atelier;Alice;Chèque;125,00;25,00;0,00;0,00;150,00;30,00"})
                .toStdString());
  EXPECT_EQ(paye(), 80);
  // A save in the paid state is not spared by a payment that did not settle.
  ASSERT_TRUE(journal::EnregistreFacture(Facture(), 3));
  EXPECT_EQ(ecritures.nombre(), 2);
}

// The save after a settling payment writes again when what it would write is not what the payment
// wrote, or when the journal changed since.
struct CasAutreSauvegarde {
  const char* nom;
  std::function<void(payments::ValeursFacture& v, int& Etat)> change;
  const char* facture;  // the invoice row the save leaves
};
void PrintTo(const CasAutreSauvegarde& c, std::ostream* os) { *os << c.nom; }

class SauvegardeApresPaiement : public JournalService,
                                public ::testing::WithParamInterface<CasAutreSauvegarde> {};

TEST_P(SauvegardeApresPaiement, WritesItsRows) {
  const CasAutreSauvegarde& c = GetParam();
  ecrit(Fichier(kJournal));
  const payments::ValeursFacture regle = Facture();
  ASSERT_TRUE(journal::EnregistrePaiement(Paiement("100"), &regle));
  payments::ValeursFacture v = regle;
  int etat = 3;
  c.change(v, etat);
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  ASSERT_TRUE(journal::EnregistreFacture(v, etat));
  EXPECT_EQ(ecritures.nombre(), 1);
  EXPECT_NE(octets().find(c.facture), std::string::npos) << octets();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SauvegardeApresPaiement,
    ::testing::Values(
        CasAutreSauvegarde{"OtherSalesperson",
                           [](payments::ValeursFacture& v, int&) { v.Vendeur = QStringLiteral("Bob"); },
                           "15/03/2024;F-2024-17;Atelier;Bob;Pay\xE9""es;125,00;25,00;0,00;0,00;150,00;0,00;"},
        CasAutreSauvegarde{"OtherState",
                           [](payments::ValeursFacture& v, int& Etat) {
                             v.MotEtat = QStringLiteral("En attente");
                             Etat = 2;
                           },
                           "15/03/2024;F-2024-17;Atelier;Alice;En attente;125,00;25,00;0,00;0,00;150,00;;"},
        CasAutreSauvegarde{"JournalWrittenSince",
                           [](payments::ValeursFacture& v, int&) {
                             journal::ChargeComplet();
                             journal::Enregistre(Module1::TabJournal, Module1::NbJournal);
                             (void)v;
                           },
                           "15/03/2024;F-2024-17;Atelier;Alice;Pay\xE9""es;125,00;25,00;0,00;0,00;150,00;0,00;"}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- A write that fails -----------------------------------------------------------------------------

class EcritureManquee : public JournalService, public ::testing::WithParamInterface<bool> {};

TEST_P(EcritureManquee, LeavesTheOldJournalWholeAndBooksNothing) {
  const bool solde = GetParam();
  const QByteArray avant = Fichier(kJournal);
  ecrit(avant);
  ASSERT_TRUE(journal::ChargeComplet());
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  const payments::ValeursFacture v = Facture();
  {
    coretest::CaptureMessages messages;
    // No file of this process may grow beyond 100 bytes: the new journal cannot be written.
    coretest::LimiteTailleFichiers limite(100);
    EXPECT_FALSE(journal::EnregistrePaiement(Paiement(solde ? "100" : "30"), solde ? &v : nullptr));
    EXPECT_EQ(messages.texts.size(), 1) << messages.texts.join(u'|').toStdString();
  }
  EXPECT_EQ(ecritures.nombre(), 0);
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), avant);
  EXPECT_EQ(paye(), 50);
  // Nothing was booked: the save that follows writes the invoice's rows itself.
  ASSERT_TRUE(journal::EnregistreFacture(v, 3));
  EXPECT_EQ(ecritures.nombre(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, EcritureManquee, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "Settling" : "Partial"; });

// ---- The same bytes as through the whole table ------------------------------------------------------

// Journal files, some written as the table layer writes them (only the number's rows are read and
// written again), some not (the whole table is).
struct CasFichier {
  const char* nom;
  QByteArray octets;
};

std::vector<CasFichier> Fichiers() {
  return {
      {"AsWritten", Fichier(kJournal)},
      {"NoInvoiceRow", Fichier({kJournal[0], kJournal[1], kJournal[2]})},
      {"InvoiceRowOfAnOldYear",
       Fichier({"15/03/2020;F-2024-17;Atelier;Alice;En attente;1,00;0,00;0,00;0,00;1,00;;0,00;;;",
                kJournal[0], kJournal[1], kJournal[2]})},
      {"EncodedLineBreaks",
       Fichier({kJournal[0], "02/03/2024;F-2024-17;Atelier;Bob;Vire§_ment;;;;;150;50",
                "10/03/2024;F-2024-170;Zed;;En attente;10,00;2,00;0,00;0,00;12,00;;0,00;;;Ligne§_suite",
                kJournal[3]})},
      {"EmptyLine", Fichier({kJournal[0], "", kJournal[1], kJournal[2], kJournal[3]})},
      {"HeaderOnly", Fichier({})},
      {"LineFeedsOnly", Fichier({kJournal[0], kJournal[1], kJournal[2], kJournal[3]}, "\n")},
      {"LoneCarriageReturn",
       Fichier({kJournal[0], "10/03/2024;F-2024-9;Zed;;En\rattente;;;;;;", kJournal[1], kJournal[3]})},
      {"Ligature", Fichier({kJournal[0], "10/03/2024;F-2024-9;Cœur;;En attente;;;;;;", kJournal[1],
                            kJournal[3]})},
      {"OtherHeader", Fichier({kJournal[0], kJournal[1], kJournal[3]}, "\r\n", "Date;No;Client\r\n")},
      {"NoFinalLineEnd", Fichier({kJournal[0], kJournal[1], kJournal[3]}).chopped(2)},
  };
}

// The changes: through the service, and the same change on the rows.
struct CasChange {
  const char* nom;
  std::function<bool()> service;
  std::function<void(QStringList& Table, int& Nb)> rangs;
};

std::vector<CasChange> Changes() {
  static const payments::ValeursFacture regle = Facture();
  std::vector<CasChange> c = {
      {"Settles", [] { return journal::EnregistrePaiement(Paiement("100"), &regle); },
       [](QStringList& t, int& nb) { journal::AppliquePaiement(t, nb, Paiement("100"), &regle); }},
      {"PartPays", [] { return journal::EnregistrePaiement(Paiement("30"), nullptr); },
       [](QStringList& t, int& nb) { journal::AppliquePaiement(t, nb, Paiement("30"), nullptr); }},
  };
  for (int etat : {1, 2, 3}) {
    static const char* const noms[] = {"SavedInState1", "SavedInState2", "SavedInState3"};
    c.push_back({noms[etat - 1],
                 [etat] { return journal::EnregistreFacture(Facture("En attente"), etat); },
                 [etat](QStringList& t, int& nb) {
                   payments::MajJournalFacture(t, nb, Facture("En attente"), etat);
                 }});
  }
  return c;
}

class MemesOctets : public JournalService,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(MemesOctets, AsThroughTheWholeTable) {
  const CasFichier f = Fichiers()[static_cast<size_t>(std::get<0>(GetParam()))];
  const CasChange c = Changes()[static_cast<size_t>(std::get<1>(GetParam()))];
  Module1::FichierJournal = dir_.file(QStringLiteral("Entier.csv"));
  ecrit(f.octets);
  ASSERT_TRUE(journal::ModifieJournal(c.rangs));
  const std::string attendu = octets();

  Module1::FichierJournal = dir_.file(QStringLiteral("Journal.csv"));
  ecrit(f.octets);
  ASSERT_TRUE(c.service());
  EXPECT_EQ(octets(), attendu);
  // The journal in memory holds what the file holds.
  EXPECT_EQ(paye(), journal::PayeFacture(platform::cp1252::decode(QByteArray::fromStdString(attendu))
                                             .split(QStringLiteral("\r\n")),
                                         1000, QStringLiteral("F-2024-17"))
                        .somme);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MemesOctets,
    ::testing::Combine(::testing::Range(0, static_cast<int>(Fichiers().size())),
                       ::testing::Range(0, static_cast<int>(Changes().size()))),
    [](const auto& i) {
      return std::string(Fichiers()[static_cast<size_t>(std::get<0>(i.param))].nom) + "_" +
             Changes()[static_cast<size_t>(std::get<1>(i.param))].nom;
    });

}  // namespace
