// The quote and invoice composer on the recording printer: table top and reference boxes, page
// changes with carried totals, the totals-only page, totals rows, VAT detail, notes, payments,
// prices with VAT and a missing article picture.
#include <QRegularExpression>

#include "docprint_env.h"

using docprinttest::Boite;
using docprinttest::DocPrintTest;
using totalstest::g;

namespace {

// The amounts printed beside a carried-total caption (right-aligned boxes of the amount column
// at that top), in order.
QStringList reports(const std::vector<Boite>& bs, double top) {
  QStringList out;
  for (const Boite& b : bs)
    if (b.b.Top == top && b.b.Align == 2 && b.b.Caption.contains(u',')) out << b.b.Caption;
  return out;
}

}  // namespace

TEST_F(DocPrintTest, TableTopAndReferenceBoxesOfTheStandardLayout) {
  lignes(3);
  m->chkRef[1].setValue(ui::vbUnchecked);
  m->txtRef[0].setText(QStringLiteral("CMD-1"));
  m->txtRef[2].setText(QStringLiteral("Quai 4"));
  ui::Font f = m->lblRefTitre[0].font();
  f.underline = true;
  m->lblRefTitre[0].setFont(f);
  imprime();
  const Boite titre = boite(m->txtCol[0].text());
  EXPECT_EQ(titre.b.Top, 75);
  EXPECT_EQ(titre.b.Bottom, 82);
  const std::vector<Boite> bs = boites();
  // Four titles then four values, first on the page.
  ASSERT_GE(bs.size(), 8u);
  EXPECT_EQ(bs[0].b.Caption, m->lblRefTitre[0].caption());
  EXPECT_NEAR(bs[0].b.Left, 0, 1e-9);
  EXPECT_NEAR(bs[0].b.Top, 51.09, 0.005);
  EXPECT_NEAR(bs[0].b.Right, 30.82, 0.005);
  EXPECT_NEAR(bs[0].b.Bottom, 55.73, 0.005);
  EXPECT_TRUE(bs[0].b.FontUnderline);
  EXPECT_EQ(bs[4].b.Caption, QStringLiteral("CMD-1"));
  EXPECT_NEAR(bs[4].b.Left, 32.73, 0.005);
  EXPECT_NEAR(bs[4].b.Top, 50.36, 0.005);
  EXPECT_NEAR(bs[4].b.Right, 94.55, 0.005);  // ends before the client number box
  EXPECT_NEAR(bs[4].b.Bottom, 56.91, 0.005);
  EXPECT_TRUE(bs[4].b.WordWrap);
  // A hidden frame still yields its two boxes, empty; so does a box without a value; the others
  // are shown as designed.
  EXPECT_EQ(bs[1].b.Caption, QString());
  EXPECT_EQ(bs[5].b.Caption, QString());
  EXPECT_EQ(bs[2].b.Caption, m->lblRefTitre[2].caption());
  EXPECT_EQ(bs[6].b.Caption, QStringLiteral("Quai 4"));
  EXPECT_EQ(bs[3].b.Caption, QString());
  EXPECT_EQ(bs[7].b.Caption, QString());
}

// The print queue shows the document under the name of its PDF file: kind word and number.
TEST_F(DocPrintTest, TheJobTakesTheDocumentsNameAsItsTitle) {
  ecrit("Numero", "Facture", QStringLiteral("7"));
  m->NewFD(2);
  lignes(1);
  imprime();
  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  EXPECT_EQ(imprimante.documents, 1);
  EXPECT_EQ(imprimante.docName, QStringLiteral("Facture_2024-7"));
}

// ---- Page changes -------------------------------------------------------------------------------

struct CasPages {
  const char* nom;
  int lignes10;      // lines of 10 mm
  int ligne8Apres;   // a line of 8 mm after this many lines (-1: none)
  int lignesApres;   // lines of 10 mm after it
  int pageTotaux;
  QStringList reportes;  // the carried amounts at the head of each continued page
};
void PrintTo(const CasPages& c, std::ostream* os) { *os << c.nom; }

class Pagination : public DocPrintTest, public ::testing::WithParamInterface<CasPages> {};

TEST_P(Pagination, CarriedTotalsAndPageOfTheTotals) {
  const CasPages& c = GetParam();
  const int n = c.lignes10 + (c.ligne8Apres >= 0 ? 1 + c.lignesApres : 0);
  lignes(n);
  if (c.ligne8Apres >= 0) m->txtD[c.ligne8Apres].setHeight(440);
  imprime();
  const std::vector<Boite> bs = boites();
  EXPECT_EQ(reports(bs, 58), c.reportes);
  EXPECT_EQ(reports(bs, 240), c.reportes);
  EXPECT_EQ(compte(QStringLiteral("Sous-Total")), c.reportes.size());
  const Boite totaux = boite(m->txtTotalHT.text());
  EXPECT_EQ(totaux.page, c.pageTotaux);
  EXPECT_EQ(totaux.b.Top, 200);
  if (c.reportes.isEmpty()) return;
  const Boite st = boite(QStringLiteral("Sous-Total"));
  EXPECT_EQ(st.b.Top, 240);
  EXPECT_EQ(st.b.Bottom, 245);
  const Boite suite = boite(QStringLiteral("(suite page suivante)"));
  EXPECT_EQ(suite.b.Top, 245);
  EXPECT_EQ(suite.b.Bottom, 250);
  EXPECT_FALSE(suite.b.FontBold);
  EXPECT_EQ(suite.page, st.page);
  const Boite report = boite(QStringLiteral("Report de la page précédente"));
  EXPECT_EQ(report.b.Top, 58);
  EXPECT_EQ(report.b.Bottom, 63);
  EXPECT_EQ(report.page, st.page + 1);
  EXPECT_EQ(report.b.FillStyle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, Pagination,
    ::testing::Values(
        CasPages{"ShortDocument", 3, -1, 0, 1, {}},
        // 15 lines end at 232, one of 8 mm at exactly 240 stays, the next opens page 2.
        CasPages{"RowEndingAt240Stays", 15, 15, 2, 2, {QStringLiteral("160,00")}},
        // 40 lines over three pages: the carried total is never reset.
        CasPages{"ThreePagesCumulative", 40, -1, 0, 3,
                 {QStringLiteral("150,00"), QStringLiteral("310,00")}}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(DocPrintTest, ContinuedPageHeaderAndFirstRowUnderIt) {
  lignes(17);
  imprime();
  for (const Boite& b : boites())
    if (b.page == 2 && b.b.Caption == m->txtCol[0].text()) { EXPECT_EQ(b.b.Top, 68); }
  // Line 15 is the first row of page 2, right under the header row.
  for (const Boite& b : boites())
    if (b.page == 2 && b.b.Caption == m->txtD[15].text()) { EXPECT_EQ(b.b.Top, 75); }
}

struct CasTotauxSeuls {
  const char* nom;
  int reponse;
};
void PrintTo(const CasTotauxSeuls& c, std::ostream* os) { *os << c.nom; }

class PageDesTotaux : public DocPrintTest, public ::testing::WithParamInterface<CasTotauxSeuls> {};

TEST_P(PageDesTotaux, TheQuestionAndBothAnswers) {
  lignes(12);  // the last row ends at 202: no room left for the totals
  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("La dernière page est nécessaire pour imprimer les totaux mais "
                                    "ne contient pas d'article\rVous pouvez insérer des lignes "
                                    "supplémentaires pour améliorer la mise en page\rContinuer ?"),
                     GetParam().reponse)
        .buttons(ui::vbYesNo);
    imprime();
  }
  if (GetParam().reponse == ui::vbNo) {
    EXPECT_TRUE(modPrintCode::bAnnuleImpression);
    EXPECT_EQ(imprimante.documents, 0);
    EXPECT_EQ(compte(m->txtTotalHT.text()), 0);
    return;
  }
  EXPECT_EQ(imprimante.documents, 1);
  const Boite totaux = boite(m->txtTotalHT.text());
  EXPECT_EQ(totaux.b.Top, 140);
  EXPECT_EQ(totaux.page, 2);
  EXPECT_EQ(boite(QStringLiteral("Report de la page précédente")).page, 2);
  int epais = 0, fins = 0;
  for (const Boite& b : boites()) {
    if (b.page != 2 || !b.b.Caption.isEmpty() || b.b.Top != b.b.Bottom) continue;
    epais += b.b.Top == 130 && b.b.BorderWidth == 3;
    fins += b.b.Top == 195 && b.b.BorderWidth == 1;
  }
  EXPECT_EQ(epais, 1);
  EXPECT_EQ(fins, 1);
  // The header row of the totals page at 74, its frames down to 86.
  for (const Boite& b : boites())
    if (b.page == 2 && b.b.Caption == m->txtCol[1].text()) { EXPECT_EQ(b.b.Top, 74); }
}

INSTANTIATE_TEST_SUITE_P(Reponses, PageDesTotaux,
                         ::testing::Values(CasTotauxSeuls{"Non", ui::vbNo},
                                           CasTotauxSeuls{"Oui", ui::vbYes}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- Totals, VAT detail, notes, payments ------------------------------------------------------

TEST_F(DocPrintTest, TotalsRowsFollowTheScreenRows) {
  lignes(2);
  imprime();
  EXPECT_EQ(boite(m->txtTotalHT.text()).b.Top, 200);
  EXPECT_EQ(boite(m->txtTVA.text(), 200).b.Top, 205);
  const Boite ttc = boite(m->txtTotalTTC.text());
  EXPECT_EQ(ttc.b.Top, 210);
  EXPECT_EQ(ttc.b.Bottom, 217);
  const Boite net = boite(m->txtNet.text());
  EXPECT_EQ(net.b.Top, 210);
  EXPECT_EQ(net.b.Align, 2);
  EXPECT_EQ(net.b.Caption, m->txtNet.text());
}

TEST_F(DocPrintTest, WithoutVatOneTotalsRowAndNoVatDetail) {
  lignes(2);
  m->chkSansTVA.setValue(ui::vbChecked);
  imprime();
  EXPECT_TRUE(modPrintCode::bSansTVA);
  EXPECT_EQ(compte(m->txtTotalTTC.text()), 0);
  EXPECT_EQ(compte(m->lblTVA[1].caption()), 0);
  EXPECT_EQ(compte(m->Label3.caption()), 0);
  m->chkSansTVA.setValue(ui::vbUnchecked);
  imprime();
  EXPECT_FALSE(modPrintCode::bSansTVA);
}

TEST_F(DocPrintTest, VatDetailHangsFrom197) {
  lignes(2);
  m->chkDetTVA.setValue(ui::vbUnchecked);
  m->chkDetTVA.setValue(ui::vbChecked);
  ASSERT_TRUE(m->Label3.visible());
  imprime();
  const Boite titre = boite(m->Label3.caption());
  EXPECT_EQ(titre.b.Top, 197);
  EXPECT_EQ(titre.b.Bottom, 203);
  const Boite colonne = boite(m->lblTVA[1].caption(), 197);
  EXPECT_EQ(colonne.b.Top, 203);
  EXPECT_EQ(colonne.b.Bottom, 207);
  EXPECT_EQ(colonne.b.Align, 37);
  EXPECT_EQ(colonne.b.BorderWidth, 1);
  const Boite taux = boite(m->lblTVA[6].caption(), 197);
  EXPECT_EQ(taux.b.Top, 208);
  EXPECT_EQ(taux.b.Bottom, 212);
  EXPECT_EQ(taux.b.Align, 38);
}

TEST_F(DocPrintTest, FooterNoteRemarkAndAmountInWords) {
  lignes(1);
  m->lblNoteBas.setCaption(QStringLiteral("Merci de votre confiance"));
  m->lblNoteBas.setAlignment(ui::vbRightJustify);
  imprime();
  const Boite note = boite(QStringLiteral("Merci de votre confiance"));
  EXPECT_EQ(note.b.Top, 225);
  EXPECT_EQ(note.b.Bottom, 232);
  EXPECT_EQ(note.b.Align, 2);
  EXPECT_TRUE(note.b.WordWrap);
  ASSERT_TRUE(m->lblChL.visible());
  ASSERT_FALSE(m->lblChL.caption().isEmpty());
  const Boite mots = boite(m->lblChL.caption());
  EXPECT_EQ(mots.b.Top, modPrintCode::Proche(m->lblChL.top() / 55.0 + 197));
  m->chkChL.setValue(ui::vbUnchecked);
  imprime();
  EXPECT_EQ(compte(m->lblChL.caption()), 0);
}

TEST_F(DocPrintTest, RecordedPaymentsAndTheBalanceLine) {
  facture(QStringLiteral("F-0007"));
  lignes(1);
  m->Montant(0);
  ASSERT_TRUE(m->txtTPaiement.visible());
  imprime();
  const Boite titre = boite(m->txtTPaiement.text());
  EXPECT_EQ(titre.b.Top, 225);
  EXPECT_TRUE(titre.b.FontUnderline);
  const int n = m->lblTPaiement.Count();
  ASSERT_GE(n, 2);
  for (int k : m->lblTPaiement.indices()) {
    const Boite l = boite(m->lblTPaiement[k].caption());
    const Boite a = boite(m->lblPaiement[k].caption());
    EXPECT_EQ(a.b.Top, l.b.Top);
    EXPECT_EQ(a.b.Align, 2);
  }
}

// ---- Prices with VAT, pictures --------------------------------------------------------------------

TEST_F(DocPrintTest, PricesWithVatAndTheirCarriedTotal) {
  ligne(0, QStringLiteral("10"), QStringLiteral("2"), 1);
  ligne(1, QStringLiteral("20"), QStringLiteral("1"), 2);
  sousTotal(2, 2);
  const document::MiseEnPage page = m->MiseEnPageImprimee();
  EXPECT_EQ(modPrintCode::PrixTTC(page, 0, false, false), g("12,00"));
  EXPECT_EQ(modPrintCode::PrixTTC(page, 1, true, true), QStringLiteral("21,1"));
  EXPECT_EQ(modPrintCode::SousTotalTTC(page, 2), g("45,10"));
  imprime(true);
  EXPECT_EQ(compte(g("12,00")), 1);  // unit price of line 0
  EXPECT_EQ(compte(g("24,00")), 1);  // its amount
  EXPECT_GE(compte(g("45,10")), 1);  // the sub-total with VAT
}

TEST_F(DocPrintTest, AMissingArticlePictureStopsThePrint) {
  lignes(2);
  m->imgArt[1].setTag(dir_.path() + QStringLiteral("/Images/parti.jpg"));
  m->imgArt[1].setVisible(true);
  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QStringLiteral("parti.jpg")), ui::vbOK).buttons(ui::vbOKOnly);
  imprime();
  EXPECT_EQ(imprimante.documents, 0);
}
