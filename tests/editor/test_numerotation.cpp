// Document numbers: the kind choice, the date change, a reopened and a copied document, as the
// user meets them in the window.
#include <gtest/gtest.h>

#include "document_env.h"
#include "document/numerotation.h"

namespace {

using documenttest::DocumentTest;

struct CasNumero {
  const char* nom;
  const char* prefixeF;   // invoice prefix
  const char* compteurF;  // [Numero] Facture
  int genre;              // NewFD kind
  QDate nouvelleDate;     // then the date changes to this day (null: no change)
  const char* numero;     // Numero expected
  const char* texte;      // text of the control
};
void PrintTo(const CasNumero& c, std::ostream* os) { *os << c.nom; }

class NumeroTest : public DocumentTest, public ::testing::WithParamInterface<CasNumero> {};

TEST_P(NumeroTest, KindAndDate) {
  const CasNumero& c = GetParam();
  modFiles::SuffixeNF = QString::fromUtf8(c.prefixeF);
  ecrit("Numero", "Facture", QString::fromUtf8(c.compteurF));
  if (c.genre == 2) m->mnuNewFacture_Click();
  else if (c.genre == 1) m->mnuNewDevis_Click();
  else m->NewFD(0);
  if (c.nouvelleDate.isValid()) m->DTPicker1.setValue(c.nouvelleDate);
  EXPECT_EQ(m->ucNFact1.Numero, QString::fromUtf8(c.numero));
  EXPECT_EQ(m->ucNFact1.text(), QString::fromUtf8(c.texte));
  EXPECT_EQ(compteur("Facture"), QString::fromUtf8(c.compteurF));  // only a save raises it
}

INSTANTIATE_TEST_SUITE_P(
    Cas, NumeroTest,
    ::testing::Values(
        CasNumero{"InvoiceWithPrefix", "F", "17", 2, {}, "F-2024-17", "Facture n° F-2024-17"},
        CasNumero{"InvoiceWithoutPrefix", "", "17", 2, {}, "2024-17", "Facture n° 2024-17"},
        CasNumero{"QuoteFromItsCounter", "F", "17", 1, {}, "2024-4", "Devis n° 2024-4"},
        CasNumero{"MissingCounterCountsAsOne", "F", "", 2, {}, "F-2024-1", "Facture n° F-2024-1"},
        CasNumero{"CounterWordCountsAsOne", "F", "dix", 2, {}, "F-2024-1", "Facture n° F-2024-1"},
        CasNumero{"ZeroCounterCountsAsOne", "F", "0", 2, {}, "F-2024-1", "Facture n° F-2024-1"},
        CasNumero{"StoredOneIsOne", "", "1", 2, {}, "2024-1", "Facture n° 2024-1"},
        CasNumero{"DateIntoNextYear", "F", "17", 2, QDate(2025, 1, 2), "F-2025-17",
                  "Facture n° F-2025-17"},
        CasNumero{"PrefixWithDashesKeepsSequence", "F-A", "17", 2, QDate(2025, 1, 2),
                  "F-A-2025-17", "Facture n° F-A-2025-17"},
        CasNumero{"NoKindNoNumber", "F", "17", 0, QDate(2025, 1, 2), "", ""}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(NumerotationTest, SequenceIsTheTextAfterTheLastDash) {
  long long n = 0;
  EXPECT_TRUE(numerotation::SequenceDe(QStringLiteral("A-B-2024-12"), n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(numerotation::SequenceDe(QStringLiteral("2024-x"), n));
}

// A counter holds the next number: the number it gives, and the counter written after a save.
TEST(NumerotationTest, CounterGivesTheNextNumberAndIsRaisedByOne) {
  struct Cas {
    const char* stocke;
    long long numero;
    const char* suivant;
  };
  for (const Cas& c : {Cas{"9", 9, "10"}, Cas{"1", 1, "2"}, Cas{"", 1, "2"}, Cas{"dix", 1, "2"},
                       Cas{"0", 1, "2"}, Cas{"-3", 1, "2"}, Cas{"12,0", 12, "13"},
                       // At the end of what a counter holds: no next number, never one that wraps.
                       Cas{"999999999999998", 999999999999998, "999999999999999"},
                       Cas{"999999999999999", 999999999999999, ""},
                       Cas{"9223372036854775807", 9223372036854775807LL, ""}}) {
    const QString t = QString::fromUtf8(c.stocke);
    EXPECT_EQ(numerotation::Compteur(t), c.numero) << c.stocke;
    EXPECT_EQ(numerotation::CompteurSuivant(t), QString::fromUtf8(c.suivant)) << c.stocke;
  }
}

// A data folder whose counters are missing numbers its invoices and its quotes 1, 2, 3: each
// saved number is the one shown, and the counter then holds the next.
TEST_F(DocumentTest, NumbersRunFromOneWithoutAGap) {
  ecrit("Numero", "Facture", QString());
  ecrit("Numero", "Devis", QStringLiteral("dix"));
  for (int FD : {2, 1}) {
    const QString prefixe = FD == 2 ? QStringLiteral("F-") : QString();
    const char* cle = FD == 2 ? "Facture" : "Devis";
    for (int n = 1; n <= 3; ++n) {
      const QString numero = prefixe + QStringLiteral("2024-%1").arg(n);
      SCOPED_TRACE(numero.toStdString());
      [&] {
        nouveau(FD, QStringLiteral("Client %1").arg(n));
        EXPECT_EQ(m->ucNFact1.Numero, numero);
        ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
        EXPECT_EQ(compteur(cle), QString::number(n + 1));
        EXPECT_EQ(fichiers(FD == 2 ? 2 : 1, 1).filter(u'_' + numero + u'_').size(), 1) << numero.toStdString();
      }();
    }
  }
}

TEST_F(DocumentTest, ReopenedAndCopiedDocumentsKeepTheNumberTheyShow) {
  // A quote saved as 2024-4 (counter then 5), reopened: clicking its kind keeps its number.
  nouveau(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString fichier = modFiles::DossierEtat(QStringLiteral("2024"), 1, 1) + u'/' + fichiers(1, 1)[0];
  EXPECT_EQ(compteur("Devis"), QStringLiteral("5"));
  {
    uitest::Dialogs dlg;
    EXPECT_TRUE(m->OuvreFichier(fichier, false));
  }
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("2024-4"));
  m->ucNFact1.Command(1);
  int ouvre = 0;
  m->ucNFact1.OuvreCombo(ouvre);
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("2024-4"));
  // A copy is numbered at once from the counter of its kind, and saved under that number.
  {
    uitest::Dialogs dlg;
    EXPECT_TRUE(m->OuvreFichier(fichier, true));
  }
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("2024-5"));
  EXPECT_EQ(m->ucNFact1.text(), QStringLiteral("Devis n° 2024-5"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(1, 1).size(), 2);
}

}  // namespace

// The numbers that move a counter: those the program composes for the prefix and the year, whose
// next number a counter still holds below its end.
TEST(NumerotationTest, OnlyAComposedNumberMovesTheCounter) {
  struct Cas {
    const char* prefixe;
    const char* numero;
    long long sequence;
    const char* lu;      // the counter before
    const char* passe;   // CompteurPasse
  };
  const Cas cas[] = {
      {"F", "F-2024-50", 50, "18", "51"},
      {"F", "f-2024-50", 50, "18", "51"},
      {"F", "F-2024-50", 50, "60", "60"},
      {"F", "F-2024-50", 50, "50", "51"},
      {"F", "F-2024-50", 50, "dix", "51"},
      {"", "2024-7", 7, "", "8"},
      {"F-A", "F-A-2024-7", 7, "3", "8"},
      {"F", "F-2024-050", 0, "18", "18"},
      {"F", "F-2024-+50", 0, "18", "18"},
      {"F", "F-2024- 50", 0, "18", "18"},
      {"F", "F-2024-0", 0, "18", "18"},
      {"F", "F-2024-", 0, "18", "18"},
      {"F", "F-2023-50", 0, "18", "18"},
      {"F", "G-2024-50", 0, "18", "18"},
      {"", "F-2024-50", 0, "18", "18"},
      {"F", "F-2024-50x", 0, "18", "18"},
      {"F", "F-2024-999999999999997", 999999999999997, "18", "999999999999998"},
      {"F", "F-2024-999999999999998", 0, "18", "18"},
      {"F", "F-2024-999999999999999", 0, "18", "18"},
      {"F", "F-2024-99999999999999999999", 0, "18", "18"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.prefixe) + " " + c.numero + " " + c.lu);
    const QString prefixe = QString::fromLatin1(c.prefixe), numero = QString::fromLatin1(c.numero);
    EXPECT_EQ(numerotation::SequenceComposee(numero, prefixe, QStringLiteral("2024")), c.sequence);
    EXPECT_EQ(numerotation::CompteurPasse(QString::fromLatin1(c.lu), numero, prefixe, QStringLiteral("2024")),
              QString::fromLatin1(c.passe));
  }
}
