// The field catalogue of custom documents on a fixture page: an invoice with one payment, its
// head, references, VAT detail, totals and four lines, in French settings. Every field's printed
// value and designer caption, the column cells, the prices including VAT, the article look-up,
// the tag reader's edge cases and the menu check over a layout.
#include <gtest/gtest.h>

#include "core/Module1_etat.h"
#include "document/champs_doc.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

// Global for the same lookup reason as any PrintTo on a Qt type: it must sit in QString's own
// namespace to be found.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace rg = platform::regional;
using document::Cadre;
using document::LigneImprimee;
using document::MiseEnPage;

// A frame that carries only its text, read as UTF-8 for the accents; its other members keep their
// defaults.
Cadre T(const char* texte) {
  Cadre c;
  c.texte = QString::fromUtf8(texte);
  return c;
}

LigneImprimee Ligne(const char* n, const char* d, const char* u, const char* q, const char* m,
                    int code, const char* brut) {
  LigneImprimee l;
  l.txtN = T(n);
  l.txtD = T(d);
  l.txtU = T(u);
  l.txtR = T("");
  l.txtQ = T(q);
  l.txtM = T(m);
  l.montantBrut = QString::fromUtf8(brut);
  l.prixBrut = QString::fromUtf8(u).isEmpty() ? QStringLiteral("0") : QString::fromUtf8(brut);
  l.codeTVA = code;
  l.cmbTVA = T(code == 1 ? "20,00 %" : code == 2 ? "5,50 %" : code == 0 ? "0,00 %" : "");
  return l;
}

// An invoice with one payment of 100: the payment list holds the payment and the balance.
MiseEnPage PageFacture() {
  MiseEnPage p;
  const char* soc[] = {"Brix SARL", "12 rue des Lilas", "75011 Paris", "Tél 01 02 03 04 05"};
  for (int i = 0; i < 4; ++i) p.lblSociete[i] = T(soc[i]);
  for (int i = 0; i < 6; ++i) p.lblInfo[i] = T(QStringLiteral("info %1").arg(i).toUtf8().constData());
  const char* cli[] = {"Durand SA", "Service achats", "3 avenue Foch", "69001 Lyon",
                       "FR123", "France"};
  for (int i = 0; i < 6; ++i) p.lblClient[i] = T(cli[i]);
  p.ucNFact1 = T("Facture n° F0042");
  p.lblDate = T("le");
  p.dateDocument = QDate(2024, 3, 15);
  p.Label9 = T("Échéance le");
  p.dateEcheance = QDate(2024, 4, 14);
  const char* titres[] = {"Commande", "Livraison", "Contrat", "N° client"};
  const char* refs[] = {"C-77", "L-12", "K-3", "CL0009"};
  for (int i = 0; i < 4; ++i) {
    p.lblRefTitre[i] = T(titres[i]);
    p.txtRef[i] = T(refs[i]);
  }
  p.lblRemarque = T("Merci de votre confiance");
  p.lblSlogan = T("La qualité d'abord");
  p.lblNoteBas = T("Pénalités de retard : 3 fois le taux légal");
  const char* cols[] = {"n° article", "description", "prix unit. HT", "rabais",
                        "quantité", "Montant", "TVA"};
  for (int i = 0; i < 7; ++i) p.txtCol[i] = T(cols[i]);
  p.txtBrut = T("300,00");
  p.txtTotTVA = T("45,50");
  p.txtAutre = T("1,20");
  p.txtNet = T("345,50");
  p.lblChL = T("trois cent quarante-cinq euros");
  // The VAT grid is four cells wide, and row 0 and column 0 stay empty. Row r is the rate's
  // number; columns 1, 2 and 3 hold base, rate and VAT amount. <BaseTVA2> thus reads cell 4*2+1 =
  // 9, "r2c1".
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      p.lblTVA[4 * r + c] = T(QStringLiteral("r%1c%2").arg(r).arg(c).toUtf8().constData());
  // Indexed by a line's codeTVA. Code 0 has no rate, and the "x" of code 3 is there to test a rate
  // that does not read as a number.
  p.taux = {QString(), QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("x")};
  p.codeDecimales = 1;
  p.symbole = QStringLiteral("€");
  p.placeSymbole = 1;
  // The three payment lists run in parallel, one entry per row, and the last row is the balance,
  // not a payment. lblPaiement holds the printed text, montantsPaiements the bare amounts that are
  // added up.
  p.lblTPaiement = {T("01/04/2024  Chèque"), T("Solde")};
  p.lblPaiement = {T("100,00 €"), T("245,50 €")};
  p.montantsPaiements = {QStringLiteral("100,00"), QStringLiteral("245,50")};
  p.lignes = {Ligne("A1", "Vis", "10,00", "10", "100,00", 1, "100"),
              Ligne("B2", "Écrou", "sur devis", "4", "200,00", 2, "200"),
              Ligne("C3", "Port", "50,00", "1", "50,00", 0, "50"),
              Ligne("", "Sous-total", "", "", "350,00", -1, "")};
  // 200 for a quantity of 4 makes 50 each. This raw price is the one used, because the printed
  // unit price "sur devis" is no number.
  p.lignes[1].prixBrut = QStringLiteral("50");
  p.lignes[3].sousTotal = QStringLiteral("3");
  return p;
}

class ChampsPage : public ::testing::Test {
 protected:
  // A day other than the document and due dates, so that <DateJour> cannot pass by printing one of
  // those. TearDown puts back the common test date, because the setting outlives the test.
  void SetUp() override { rg::setToday(QDate(2024, 5, 2)); }
  void TearDown() override { rg::setToday(testenv::fixedToday()); }
  // Built again for each test, so a test may change the page freely.
  MiseEnPage page = PageFacture();
};

// The reader drops the angle brackets, then tries the last two characters as a number, then the
// last one, and gives 0 when neither reads. A space or a minus sign counts as part of the number:
// "<Ref 1>" gives Ref and 1, "<Info-1>" gives Info and -1. At most two digits are taken, so
// "<Client123>" splits into Client1 and 23.
TEST(ChampsBalise, ReaderTakesTheLastOneOrTwoCharactersAsTheNumber) {
  struct Cas {
    const char* tag;
    const char* nom;
    int numero;
  } const cas[] = {
      {"<Client2>", "Client", 2},   {"<Ref 1>", "Ref", 1},     {"<Art10>", "Art", 10},
      {"<Col5>", "Col", 5},         {"<TauxTVA1>", "TauxTVA", 1}, {"<nFacture>", "nFacture", 0},
      {"<Société3>", "Société", 3}, {"<Client123>", "Client1", 23},  // only two digits count
      {"<Info-1>", "Info", -1},     {"<5>", "", 5},            {"<>", "", 0},
      {"<", "", 0},                 {"", "", 0},               {"<Texte>", "Texte", 0},
  };
  // The parentheses around BaliseLue are needed: the macro would otherwise split its arguments at
  // the comma inside the braces.
  for (const auto& c : cas)
    EXPECT_EQ(champs::LitBalise(QString::fromUtf8(c.tag)),
              (champs::BaliseLue{QString::fromUtf8(c.nom), c.numero}))
        << c.tag;
}

// Numbers follow each field's own base: <Société0> is the first company line, while <Ref1> is
// lblRefTitre[0] and <txtRef4> is txtRef[3]. A tag that matches no field prints itself, so a
// mistyped tag stays visible on the paper.
TEST_F(ChampsPage, EveryTextZoneFieldPrintsItsValue) {
  struct Cas {
    const char* tag;
    const char* valeur;
  } const cas[] = {
      {"<Société0>", "Brix SARL"},
      {"<Société3>", "Tél 01 02 03 04 05"},
      {"<Info5>", "info 5"},
      {"<Client2>", "3 avenue Foch"},
      {"<nFacture>", "Facture n° F0042"},
      {"<Date>", "le 15/03/2024"},
      {"<Echeance>", "Échéance le 14/04/2024"},
      {"<DateJour>", "le 02 mai 2024"},
      {"<Ref1>", "Commande"},
      {"<Ref 1>", "Commande"},
      {"<Ref4>", "N° client"},
      {"<txtRef4>", "CL0009"},
      {"<Remarque>", "Merci de votre confiance"},
      {"<Slogan>", "La qualité d'abord"},
      {"<NoteBas>", "Pénalités de retard : 3 fois le taux légal"},
      {"<Brut>", "300,00"},
      {"<TVA>", "45,50"},
      {"<BaseTVA2>", "r2c1"},
      {"<TauxTVA3>", "r3c2"},
      {"<TotTVA1>", "r1c3"},
      {"<AutreT>", "1,20"},
      {"<Net>", "345,50"},
      {"<ChL>", "trois cent quarante-cinq euros"},
      {"<Acompte>", "100,00 €"},
      {"<Paye>", "245,50 €"},
      {"<DateAcompte1>", "01/04/2024  Chèque"},
      {"<MontantAcompte1>", "100,00 €"},
      {"<DateAcompte2>", "Solde"},        // with one payment row 2 is the balance
      {"<MontantAcompte2>", "245,50 €"},
      {"<DateAcompte3>", ""},
      {"<MontantAcompte4>", ""},
      {"<Col4>", "quantité"},
      {"<Art7>", "Prix d'achat"},
      {"<Art11>", "Montant TTC"},
      {"<Inconnu>", "<Inconnu>"},
      {"<société0>", "<société0>"},      // names are compared with their letter case
  };
  for (const auto& c : cas)
    EXPECT_EQ(champs::RemplaceBalise(QString::fromUtf8(c.tag), page), QString::fromUtf8(c.valeur))
        << c.tag;
}

TEST_F(ChampsPage, DateOfTheDayFollowsTheShortDateChoice) {
  page.dateCourte = true;
  EXPECT_EQ(champs::RemplaceBalise(QStringLiteral("<DateJour>"), page), QStringLiteral("le 02/05/2024"));
}

// The only row counts as the balance, so <Acompte> adds nothing and still prints a formatted zero,
// while the other payment fields print nothing.
TEST_F(ChampsPage, PaymentFieldsOfAQuote) {
  // A quote: the payment list has one empty row and nothing is paid.
  page.lblTPaiement = {T("")};
  page.lblPaiement = {T("")};
  page.montantsPaiements = {QString()};
  EXPECT_EQ(champs::RemplaceBalise(QStringLiteral("<Acompte>"), page), QStringLiteral("0,00 €"));
  for (const char* t : {"<Paye>", "<DateAcompte1>", "<DateAcompte2>", "<MontantAcompte1>",
                        "<MontantAcompte4>"})
    EXPECT_EQ(champs::RemplaceBalise(QString::fromUtf8(t), page), QString()) << t;
  // A page without any payment row (a batch page) prints nothing either.
  page.lblTPaiement.clear();
  // The three lists are emptied together to stay parallel; <Paye> then has no last row to read and
  // must still give an empty text.
  page.lblPaiement.clear();
  page.montantsPaiements.clear();
  EXPECT_EQ(champs::RemplaceBalise(QStringLiteral("<Paye>"), page), QString());
  EXPECT_EQ(champs::RemplaceBalise(QStringLiteral("<DateAcompte1>"), page), QString());
}

// The sum is 1000.50 + 20 = 1020.50: "n/a" counts nothing and the 999 of the last row is the
// balance. The texts x, y, z and w show that the amounts come from montantsPaiements and not from
// the printed cells.
TEST_F(ChampsPage, AmountPaidAddsEveryPaymentRowThatReadsAsANumber) {
  page.lblTPaiement = {T("a"), T("b"), T("c"), T("Solde")};
  page.lblPaiement = {T("x"), T("y"), T("z"), T("w")};
  page.montantsPaiements = {QStringLiteral("1 000,50"), QStringLiteral("n/a"),
                            QStringLiteral("20"), QStringLiteral("999")};
  // Puts the symbol before the amount, where the fixture's 1 puts it after.
  page.placeSymbole = 0;
  const QString s = champs::RemplaceBalise(QStringLiteral("<Acompte>"), page);
  EXPECT_TRUE(s.startsWith(QStringLiteral("€"))) << s.toStdString();
  // Only the end is compared, so the test does not fix which thousands separator follows the 1.
  EXPECT_TRUE(s.endsWith(QStringLiteral("020,50"))) << s.toStdString();  // the balance row is left out
}

// In the designer, the company, info, reference title and column fields show the page's own text,
// while the others show a placeholder. Hence <Ref2> shows "Livraison" but <txtRef4> shows
// "<Référence 4>" and not "CL0009". <Art7> also differs between the two uses: "Prix achat" here,
// "Prix d'achat" in print.
TEST_F(ChampsPage, EveryFieldShowsItsDesignerCaption) {
  struct Cas {
    const char* tag;
    const char* libelle;
  } const cas[] = {
      {"<Société1>", "12 rue des Lilas"},
      {"<Info0>", "info 0"},
      {"<Client2>", "<Rue et n°.client>"},
      {"<Client5>", "<Pays.client>"},
      {"<nFacture>", "<Type et n°>"},
      {"<Date>", "<Date>"},
      {"<Echeance>", "<Echeance>"},
      {"<DateJour>", "<DateJour>"},
      {"<Ref2>", "Livraison"},
      {"<txtRef4>", "<Référence 4>"},
      {"<Remarque>", "<Remarque>"},
      {"<Slogan>", "<Slogan>"},
      {"<NoteBas>", "<NoteBas>"},
      {"<Brut>", "<Total HT>"},
      {"<TVA>", "<Total TVA>"},
      {"<BaseTVA2>", "<Base TVA2>"},
      {"<TauxTVA1>", "<Taux1>"},
      {"<TotTVA3>", "<TVA3>"},
      {"<AutreT>", "<Autre Taxe>"},
      {"<Net>", "<Total TTC>"},
      {"<ChL>", "<Total en lettres>"},
      {"<Acompte>", "<Acomptes>"},
      {"<Paye>", "<Payé>"},
      {"<DateAcompte1>", "<DateAcompte1>"},
      {"<MontantAcompte3>", "<MontantAcompte3>"},
      {"<Col1>", "description"},
      {"<Art7>", "Prix achat"},
      {"<Art10>", "Prix unit. TTC"},
      {"<Art11>", "Montant TTC"},
      {"<Inconnu>", "<Inconnu>"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(champs::LibelleBalise(QString::fromUtf8(c.tag), page), QString::fromUtf8(c.libelle))
        << c.tag;
}

// A number outside its field's list prints nothing and shows the tag; nothing fails.
TEST_F(ChampsPage, NumberOutOfRangePrintsEmptyAndShowsTheTag) {
  // The two column families share one numbering: <Col> runs from 0 to 6 and <Art> from 7 to 11, so
  // <Col7> and <Art6> are out of range even though the number exists in the other family.
  for (const char* t : {"<Société4>", "<Société-1>", "<Info6>", "<Client9>", "<Client99>",
                        "<Ref0>", "<Ref5>", "<txtRef0>", "<txtRef5>", "<BaseTVA4>", "<BaseTVA0>",
                        "<TauxTVA4>", "<TotTVA9>", "<DateAcompte5>", "<DateAcompte0>",
                        "<MontantAcompte5>", "<Col7>", "<Col99>", "<Art6>", "<Art12>", "<Art99>"}) {
    const QString tag = QString::fromUtf8(t);
    EXPECT_EQ(champs::RemplaceBalise(tag, page), QString()) << t;
    // The payment date and amount fields are left out of the caption check; for them only the
    // empty print is required.
    const bool propre = tag.startsWith(QLatin1String("<DateAcompte")) ||
                        tag.startsWith(QLatin1String("<MontantAcompte"));
    if (!propre) { EXPECT_EQ(champs::LibelleBalise(tag, page), tag) << t; }
  }
  EXPECT_EQ(champs::TexteColonne(0, QStringLiteral("<Col12>"), page), QString());
  // A tag without a readable number gives an empty cell and does not fall back to column 0, which
  // would print "A1".
  EXPECT_EQ(champs::TexteColonne(0, QStringLiteral("<Colx>"), page), QString());
  EXPECT_EQ(champs::TexteColonne(9, QStringLiteral("<Col1>"), page), QString());   // no line 9
  EXPECT_EQ(champs::TexteColonne(-1, QStringLiteral("<Col1>"), page), QString());
}

TEST_F(ChampsPage, ColumnCellsOfALine) {
  // The table's records start at index 1, index 0 being a filler, and NbArticles is the last index
  // used. <Art7> and <Art8> are the sixth and seventh parts of the record found by the line's
  // article number.
  Module1::TabArticles = {QString(), QStringLiteral("A1;Vis;0,5;1;2;0,25;140")};
  Module1::NbArticles = 1;
  struct Cas {
    int ligne;
    const char* tag;
    const char* cellule;
  } const cas[] = {
      {0, "<Col0>", "A1"},         {0, "<Col1>", "Vis"},     {0, "<Col2>", "10,00"},
      {0, "<Col3>", ""},           {0, "<Col4>", "10"},      {0, "<Col5>", "100,00"},
      {0, "<Col6>", "20,00 %"},    {0, "<Art7>", "0,25"},    {0, "<Art8>", "140"},
      {0, "<Art9>", "1"},          {0, "<Art10>", "12,00"},  {0, "<Art11>", "120,00"},
      {1, "<Art10>", "52,75"},     // no number typed: the unit price kept in the line
      {1, "<Art11>", "211,00"},    {1, "<Art7>", ""},        // B2 is not in the table
      {2, "<Art10>", "50,00"},     // VAT code 0: the prices excluding VAT
      {2, "<Art11>", "50,00"},     {3, "<Art9>", ""},        // no code
      {3, "<Art11>", "0,00"},      {0, "<Art 5>", "100,00"},  // the number alone chooses
  };
  for (const auto& c : cas)
    EXPECT_EQ(champs::TexteColonne(c.ligne, QString::fromUtf8(c.tag), page),
              QString::fromUtf8(c.cellule))
        << c.ligne << " " << c.tag;
  // The article table is global, so it is emptied for the tests that follow; the EXPECT checks
  // above do not leave the test early, so this is reached even after a failure.
  Module1::TabArticles.clear();
  Module1::NbArticles = 0;
}

TEST_F(ChampsPage, PricesIncludingVat) {
  // With the second argument true the line's amount is taken, 100 * 1.20 = 120, and with false the
  // unit price. With the third argument true the result comes without padded decimals, "120" and
  // not "120,00".
  EXPECT_EQ(champs::PrixTTC(0, true, true, page), QStringLiteral("120"));
  EXPECT_EQ(champs::PrixTTC(1, false, true, page), QStringLiteral("52,75"));
  // The printed unit price of this line is "sur devis", so with the raw price unreadable as well
  // the result falls to zero.
  page.lignes[1].prixBrut = QStringLiteral("rien");  // neither reads as a number
  EXPECT_EQ(champs::PrixTTC(1, false, false, page), QStringLiteral("0,00"));
  page.lignes[0].codeTVA = 3;  // a rate that is no number counts 0
  EXPECT_EQ(champs::PrixTTC(0, true, true, page), QStringLiteral("100"));
  // The sub-total adds the three lines above, each at its own rate: 120 + 211 + 50.
  page.lignes[0].codeTVA = 1;
  EXPECT_EQ(champs::SousTotalTTC(3, page), QStringLiteral("381,00"));
  page.lignes[3].sousTotal = QString();
  // An empty count covers no line, so the sum is zero.
  EXPECT_EQ(champs::SousTotalTTC(3, page), QStringLiteral("0,00"));
  page.lignes[3].sousTotal = QStringLiteral("40");  // beyond the first line: held there
  EXPECT_EQ(champs::SousTotalTTC(3, page), QStringLiteral("381,00"));
}

TEST(ChampsArticles, FirstRecordWinsAndAnEmptyRecordEndsTheSearch) {
  // Two records share A1 to show that the first is taken, and the empty record at index 3 hides Z9
  // at index 4 although a count of 4 includes it.
  const QStringList tab = {QString(), QStringLiteral("A1;Vis;;;;1,10;5"),
                           QStringLiteral("A1;Vis bis;;;;9,90;7"), QString(),
                           QStringLiteral("Z9;Clou;;;;0,02;1000")};
  // champ 1 and 2 choose the two article values, and another number gives an empty text. The
  // article number is compared with its letter case. nb limits the search, so 0 finds nothing, and
  // a count beyond the list stops at its end.
  struct Cas {
    const char* numero;
    int champ;
    int nb;
    const char* valeur;
  } const cas[] = {
      {"A1", 1, 4, "1,10"}, {"A1", 2, 4, "5"}, {"Z9", 1, 4, ""},  // after the empty record
      {"a1", 1, 4, ""},     {"A1", 3, 4, ""}, {"A1", 1, 99, "1,10"},  // Nb beyond the list
      {"A1", 1, 0, ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(champs::InfoArticle(QString::fromUtf8(c.numero), c.champ, tab, c.nb),
              QString::fromUtf8(c.valeur))
        << c.numero << " " << c.champ << " " << c.nb;
}

// Starts from the template of its kind, so the element is complete and only the tag differs from
// one case to the next.
modele_doc::Element Zone(const char* tag) {
  modele_doc::Element e = modele_doc::Gabarit(modele_doc::Genre::Zone);
  e.Tag = QString::fromUtf8(tag);
  return e;
}

modele_doc::Element Entete(const char* tag) {
  modele_doc::Element e = modele_doc::Gabarit(modele_doc::Genre::Entete);
  e.Tag = QString::fromUtf8(tag);
  return e;
}

// Each tag on the page must switch off exactly its own entry, and the whole state is compared, so
// an entry switched off by mistake fails too. <Texte> has no entry to switch off.
TEST(ChampsMenus, FieldsOnThePageDisableTheirEntries) {
  modele_doc::Disposition d;
  for (const char* t : {"<Société2>", "<Info0>", "<Client5>", "<Ref4>", "<Ref 1>", "<nFacture>",
                        "<Brut>", "<TauxTVA2>", "<Paye>", "<Texte>", "<DateJour>", "<NoteBas>",
                        "<DateAcompte1>",
                        // out of range or unreadable numbers are passed over
                        "<Société9>", "<Client-1>", "<Ref0>", "<Info>", "<InfoX>"})
    d.zones.push_back(Zone(t));
  // Both column families lead to mnuCol by number: <Art10> is mnuCol[10] and <Col1> is mnuCol[1].
  // If <ColX> were read as 0, it would wrongly switch off mnuCol[0].
  for (const char* t : {"<Art10>", "<Col1>", "<Col99>", "<ColX>"}) d.entetes.push_back(Entete(t));
  // The logo is not a tagged zone; its entry follows whether the layout holds a logo.
  d.logo = modele_doc::Gabarit(modele_doc::Genre::Logo);

  champs::EtatMenus avant;
  avant[champs::mnuDateJ] = false;  // used in this window: stays so
  avant[champs::mnuSlogan] = false; // no slogan on the page: enabled again
  // Set in avant only: attendu keeps the border and alignment marks as constructed, so they are
  // not expected to carry over.
  avant.mnuBorder = true;
  avant.mnuAlignment[1] = true;
  const champs::EtatMenus e = champs::ChekMenus(d, avant);

  // <NoteBas> and <DateAcompte1> are on the page, yet their entries stay enabled here: the
  // single-use entries take their state from avant and not from the layout. mnuDateJ is off
  // because avant had it off.
  champs::EtatMenus attendu;
  attendu.mnuSoc[2] = false;
  attendu.mnuInfo[0] = false;
  attendu.mnuClient[5] = false;
  attendu.mnuRef[3] = false;
  attendu.mnuRef[0] = false;
  for (auto x : {champs::mnuNFact, champs::mnuBrut, champs::mnuTxTVA2, champs::mnuSolde,
                 champs::mnuDateJ, champs::mnuLogo})
    attendu[x] = false;
  attendu.mnuCol[10] = false;
  attendu.mnuCol[1] = false;
  EXPECT_EQ(e, attendu);
}

TEST(ChampsMenus, EmptyLayoutEnablesAllButTheSingleUseEntries) {
  champs::EtatMenus avant;
  // Everything simple starts switched off, so each entry found enabled afterwards was switched on
  // by ChekMenus, and the three that stay off can only have kept their earlier state.
  for (size_t k = 0; k < avant.simples.size(); ++k) avant.simples[k] = false;
  avant.mnuCol.fill(false);
  const champs::EtatMenus e = champs::ChekMenus(modele_doc::Disposition{}, avant);
  champs::EtatMenus attendu;
  for (auto x : {champs::mnuDateJ, champs::mnuNoteBas, champs::mnuDetailAcomptes}) attendu[x] = false;
  EXPECT_EQ(e, attendu);
}

}  // namespace
