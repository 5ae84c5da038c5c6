// The delivery-note and credit-note jobs as recorded on the printer "Bureau": the header's number
// and date lines, the shifted columns and their frames, the rows of a short and of a two-page
// note (title and sub-total boxes, ordered and delivered cells, "suite page suivante", the bottom
// note and remark on the last page only), and the credit note's line and three negated totals.
#include <gtest/gtest.h>

#include <QDir>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "docprint/modPrintCode_livraison.h"
#include "enregistreuse.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using document::Cadre;
using document::MiseEnPage;
using docprinttest::Boite;

using docprinttest::cadre;

// Columns at 120 (number, 1100 wide), 1220 (description, 3100), 4320 (unit price, 1120),
// 5440 (quantity, 800), 6240 (amount, 1200); titles from 1650 to 1980 twips: H = 36, Y0 = 8.
class Impression : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienne_ = modPrint::setImprimantes(&liste_);
    modFiles::MargeGauche = 10;
    modFiles::MargeDroite = 10;
    modFiles::MargeHaut = 30;
    modFiles::MargeBas = 30;
    modFiles::MargePied = 11;
    Module1::DataPath = dir_.path();
    ASSERT_TRUE(testenv::writeAll(Module1::FichierParam(dir_.path()),
                                  "[TexteBas]\r\nPied=Pied de page\r\nRemBulLiv=Marchandise v\xE9rifi\xE9" "e\r\n"));
    Module1::SymboleMonnaie = QStringLiteral("€");
    Module1::PlaceMonnaie = 1;
    Module1::FormatMontant = QStringLiteral("#,##0.00");

    p.txtCol[0] = cadre("n° article", 120, 1650, 1100, 330);
    p.txtCol[1] = cadre("description", 1220, 1650, 3100, 330);
    p.txtCol[2] = cadre("P.U.", 4320, 1650, 1120, 330);
    p.txtCol[4] = cadre("Qté", 5440, 1650, 800, 330);
    p.txtCol[5] = cadre("Montant", 6240, 1650, 1200, 330);
    p.txtCol[5].alignement = 1;
    // The discount column hidden, as a delivery note lays the page out.
    p.chkMasqueR = true;
    p.txtCol[3].visible = false;
    p.ucNFact1 = cadre("Facture n° 2024-17", 6000, 200, 3000, 400);
    p.numero = QStringLiteral("2024-17");
    p.lblDate.texte = QStringLiteral("Date :");
    p.dateCourte = true;
    for (int k = 0; k < 6; ++k) p.lblClient[static_cast<size_t>(k)].texte = QStringLiteral("C%1").arg(k);
    p.lblNoteBas = cadre("Merci", 120, 2000, 5000, 550);
    p.lblNoteBas.bordure = 1;
    p.lblRemarque = cadre("", 120, 0, 5000, 550);
    p.lblRemarque.bordure = 1;
    p.txtTotalHT = cadre("Montant total HT", 4320, 100, 1920, 300);
    p.txtBrut = cadre("", 6240, 100, 1200, 300);
    p.txtTVA = cadre("TVA", 4320, 400, 1920, 300);
    p.txtTotTVA = cadre("", 6240, 400, 1200, 300);
    p.txtTotalTTC = cadre("Montant total TTC", 4320, 700, 1920, 300);
    p.txtNet = cadre("", 6240, 700, 1200, 300);
    p.txtMontantAvoir = cadre("-120,00 €", 6240, 1000, 1200, 300);
  }
  void TearDown() override {
    modPrint::PrintJob.reset();
    modPrint::setImprimantes(ancienne_);
    Module1::DataPath.clear();
    Module1::SymboleMonnaie.clear();
  }

  // A line of 10 mm (550 twips) at the top of row i; Descr wider than its title for titles.
  void ligne(const char* numero, const char* descr, const char* quantite, int largeur = 3100,
             const char* sousTotal = "") {
    document::LigneImprimee l;
    const int y = 2000 + 550 * static_cast<int>(p.lignes.size());
    l.txtN = cadre(numero, 120, y, 1100, 550);
    l.txtD = cadre(descr, 1220, y, largeur, 550);
    l.txtU = cadre("12,00", 4320, y, 1120, 550);
    l.txtQ = cadre(quantite, 5440, y, 800, 550);
    l.txtM = cadre("", 6240, y, 1200, 550);
    l.sousTotal = QString::fromUtf8(sousTotal);
    p.lignes.push_back(l);
  }

  void bon(int K) { modPrintCode::ImprimeBonLivraison(p, t, false, true, K, false); }

  static const modPrint::clsLabelAttributes* repete(const QString& caption) {
    static std::vector<modPrint::clsLabelAttributes> r;
    r = docprinttest::repetes();
    for (const auto& l : r)
      if (l.Caption == caption) return &l;
    return nullptr;
  }
  // The page objects on row top y (mm), as "caption@left-right".
  static QStringList rangee(double y, int page = 1) {
    QStringList out;
    for (const Boite& b : docprinttest::boites())
      if (b.page == page && qAbs(b.b.Top - y) < 1e-9)
        out << QStringLiteral("%1@%2-%3").arg(b.b.Caption).arg(b.b.Left, 0, 'f', 2).arg(b.b.Right, 0, 'f', 2);
    return out;
  }

  testenv::TempDir dir_;
  docprinttest::Liste liste_;
  modPrint::Imprimantes* ancienne_ = nullptr;
  MiseEnPage p;
  Module1::TableLivraisons t;
};

TEST_F(Impression, DeliveryNoteHeaderTitlesAndFrames) {
  ligne("A1", "Vis", "5 kg");
  t.set(3, 1, QStringLiteral("03/03/2024"));
  bon(3);
  ASSERT_TRUE(modPrint::PrintJob);
  EXPECT_TRUE(repete(QStringLiteral("Bon de livraison n° 2024-17-3")));
  EXPECT_TRUE(repete(QStringLiteral("Date : 03/03/2024")));
  EXPECT_TRUE(repete(QStringLiteral("C0\nC1\nC2\nC3\nC5\n\nC4\n")));
  EXPECT_TRUE(repete(QStringLiteral("Pied de page")));
  // Titles 20 mm right of the screen's, "Commande" over the unit price, "Livraison" over the
  // quantity; the amount is not printed.
  const struct {
    const char* titre;
    double gauche, droite;
  } titres[] = {{"n° article", 22.182, 42.182}, {"description", 42.182, 98.545},
                {"Commande", 98.545, 118.909}, {"Livraison", 118.909, 133.455}};
  for (const auto& c : titres) {
    SCOPED_TRACE(c.titre);
    const auto* l = repete(QString::fromUtf8(c.titre));
    EXPECT_TRUE(l);
    if (!l) continue;
    EXPECT_NEAR(l->Left, c.gauche, 1e-3) << c.titre;
    EXPECT_NEAR(l->Right, c.droite, 1e-3) << c.titre;
    EXPECT_NEAR(l->Top, 30, 1e-9);
    EXPECT_EQ(l->Bottom, 36);
    EXPECT_EQ(l->BorderWidth, 1);
    EXPECT_EQ(l->Align, 36);
  }
  EXPECT_FALSE(repete(QStringLiteral("Montant")));
  QStringList cadres;
  for (const auto& l : docprinttest::repetes())
    if (l.Caption.isEmpty() && l.Bottom == 225)
      cadres << QStringLiteral("%1-%2").arg(l.Left, 0, 'f', 2).arg(l.Right, 0, 'f', 2);
  EXPECT_EQ(cadres, (QStringList{"22.18-42.18", "42.18-98.55", "98.55-118.91", "118.91-133.45"}));
}

// Rows: delivered cells from delivery K only, a title line's one bordered box, a sub-total's empty
// box from the number column, a blank line's empty row; then the note and the remark.
TEST_F(Impression, DeliveryNoteRows) {
  ligne("A1", "Vis", "5 kg");
  ligne("B2", "Clous", "3");
  ligne("", "Chapitre", "", 5000);
  ligne("", "", "", 5000, "2");
  ligne("", "", "");
  t.set(1, 1, QStringLiteral("01/03/2024"));
  t.set(2, 1, QStringLiteral("02/03/2024"));
  t.set(2, 2, QStringLiteral("2"));
  t.set(1, 3, QStringLiteral("3"));
  bon(2);
  EXPECT_EQ(rangee(8), (QStringList{"A1@22.18-42.18", "Vis@42.18-98.55", "5 kg@98.55-118.91",
                                   "2@118.91-133.45"}));
  EXPECT_EQ(rangee(18), (QStringList{"B2@22.18-42.18", "Clous@42.18-98.55", "3@98.55-118.91",
                                    "@118.91-133.45"}));
  EXPECT_EQ(rangee(28), (QStringList{"@22.18-42.18", "Chapitre@42.18-133.45"}));
  EXPECT_EQ(rangee(38), (QStringList{"@22.18-42.18", "@22.18-133.45"}));
  EXPECT_EQ(rangee(48), (QStringList{"@22.18-42.18", "@42.18-98.55"}));
  const Boite titre = docprinttest::boite(QStringLiteral("Chapitre"));
  EXPECT_EQ(titre.b.BorderWidth, 1);
  EXPECT_TRUE(titre.b.WordWrap);
  const Boite livre = docprinttest::boite(QStringLiteral("2"));
  EXPECT_EQ(livre.b.Align, 2);
  // The note at its screen x, 197 mm below its screen top; the remark lined up with the table.
  const Boite note = docprinttest::boite(QStringLiteral("Merci"));
  EXPECT_EQ(note.b.Top, 233);
  EXPECT_EQ(note.b.Bottom, 243);
  EXPECT_NEAR(note.b.Left, 120 / 55.0, 1e-9);
  EXPECT_EQ(note.b.BorderWidth, 1);
  const Boite remarque = docprinttest::boite(QStringLiteral("Marchandise vérifiée"));
  EXPECT_EQ(remarque.b.Top, 243);
  EXPECT_EQ(remarque.b.Bottom, 253);
  EXPECT_NEAR(remarque.b.Left, 1220 / 55.0, 1e-9);
  EXPECT_EQ(remarque.b.Right, 133);
}

// 25 rows of 10 mm: 19 on the first page, "suite page suivante" under the last delivered cell at
// its screen x, the rest from Y0 on page 2 with the note and remark; the references not again.
TEST_F(Impression, DeliveryNoteOnTwoPages) {
  for (int i = 0; i < 25; ++i) ligne("A1", "Vis", "5");
  for (int i = 0; i < 25; ++i) t.set(1, i + 2, QString::number(i));
  t.set(1, 1, QStringLiteral("01/03/2024"));
  p.txtRef[0] = cadre("Réf. chantier", 0, 0, 1000, 300);
  p.fraRef[0] = cadre("", 6000, 2000, 1500, 600);
  bon(1);
  int page1 = 0, page2 = 0;
  for (const Boite& b : docprinttest::boites()) {
    if (b.b.Caption == QLatin1String("Vis")) (b.page == 1 ? page1 : page2)++;
    EXPECT_LE(b.page, 2);
  }
  EXPECT_EQ(page1, 19);
  EXPECT_EQ(page2, 6);
  const Boite suite = docprinttest::boite(QStringLiteral("suite page suivante"));
  EXPECT_EQ(suite.page, 1);
  EXPECT_EQ(suite.b.Top, 210);
  EXPECT_EQ(suite.b.Bottom, 216);
  EXPECT_NEAR(suite.b.Left, 5440 / 55.0, 1e-9);
  EXPECT_EQ(docprinttest::compte(QStringLiteral("suite page suivante")), 1);
  EXPECT_EQ(rangee(8, 2).first(), "A1@22.18-42.18");
  EXPECT_EQ(docprinttest::boite(QStringLiteral("19")).page, 2);
  EXPECT_EQ(docprinttest::boite(QStringLiteral("Merci")).page, 2);
  EXPECT_EQ(docprinttest::boite(QStringLiteral("Marchandise vérifiée")).page, 2);
  EXPECT_EQ(docprinttest::boite(QStringLiteral("Réf. chantier")).page, 1);
}

TEST_F(Impression, DeliveryNoteWithoutNumberColumn) {
  ligne("A1", "Vis", "5");
  p.txtCol[0].visible = false;
  t.set(1, 1, QStringLiteral("01/03/2024"));
  bon(1);
  EXPECT_FALSE(repete(QStringLiteral("n° article")));
  EXPECT_EQ(docprinttest::compte(QStringLiteral("A1")), 0);
  QStringList cadres;
  for (const auto& l : docprinttest::repetes())
    if (l.Caption.isEmpty() && l.Bottom == 225)
      cadres << QStringLiteral("%1-%2").arg(l.Left, 0, 'f', 2).arg(l.Right, 0, 'f', 2);
  EXPECT_EQ(cadres, (QStringList{"22.18-98.55", "98.55-98.55", "98.55-118.91", "118.91-133.45"}));
}

TEST_F(Impression, CreditNoteLinesAndNegatedTotals) {
  ligne("A1", "Vis", "5");
  const struct {
    const char *tva, *ht;
    QStringList attendu;  // the total rows: caption and value per line printed
    const char* montant;  // the table line's amount
  } cas[] = {
      {"20", "100", {"Montant total HT", "-100,00 €", "TVA", "-20,00 €", "Montant total TTC", "-120,00 €"}, "-100,00"},
      {"", "100", {"Montant total HT", "-100,00 €"}, "-100,00"},
      {"vingt", "", {"Montant total HT", "€ -"}, ""},
      {"-20", "-100", {"Montant total HT", "--100,00", "TVA", "--20,00", "Montant total TTC", "-120,00 €"}, "--100,00"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << "TVA " << c.tva << ", HT " << c.ht);
    modPrint::PrintJob.reset();
    const QStringList captions{QString(), QString::fromUtf8(c.tva), QStringLiteral("120"),
                               QStringLiteral("01/03/2024"), QString::fromUtf8(c.ht),
                               QStringLiteral("Remise commerciale")};
    modPrintCode::ImprimeAvoir(p, false, true, captions);
    EXPECT_TRUE(modPrint::PrintJob);
    if (!modPrint::PrintJob) continue;
    QStringList totaux;
    double haut = 203;
    for (const Boite& b : docprinttest::boites()) {
      EXPECT_EQ(b.page, 1);
      EXPECT_LE(b.b.Bottom, 222);
      if (b.b.Top >= 203) {
        totaux << b.b.Caption;
        EXPECT_GE(b.b.Top, haut);
        haut = b.b.Top;
      }
    }
    EXPECT_EQ(totaux, c.attendu) << c.tva << " " << c.ht;
    const Boite ligne = docprinttest::boite(QStringLiteral("Remise commerciale"));
    EXPECT_NEAR(ligne.b.Right, 6240 / 55.0, 1e-9);
    EXPECT_EQ(rangee(ligne.b.Top), (QStringList{"Remise commerciale@2.18-113.45",
                                                QString::fromUtf8(c.montant) + "@113.45-135.27"}));
    EXPECT_TRUE(repete(QStringLiteral("Avoir sur Facture n° 2024-17")));
    EXPECT_TRUE(repete(QStringLiteral("Date : 01/03/2024")));
    EXPECT_TRUE(repete(QStringLiteral("C0\nC1\nC2\nC3\nC5\n\nC4")));
  }
  const Boite trois = docprinttest::boite(QStringLiteral("Montant total TTC"));
  EXPECT_EQ(trois.b.Top, 215);
  EXPECT_EQ(trois.b.Bottom, 222);
  // Captions without their five values: nothing at all.
  modPrint::PrintJob.reset();
  modPrintCode::ImprimeAvoir(p, false, true, {QString(), QStringLiteral("20")});
  EXPECT_FALSE(modPrint::PrintJob);
}

}  // namespace
