// The reminder letter: its figures (balance, payments received, fee without a 16-bit limit), the
// nine codes of its texts replaced in one pass, its zones with and without the fee lines, and the
// letter printed on the recording printer "Bureau" on one page, however long the invoice.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "docprint/modPrintCode_doc.h"
#include "docprint/modPrintCode_rappel.h"
#include "enregistreuse.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using document::Cadre;
using modPrintCode::ValeursRappel;
using modele_doc::Element;

using docprinttest::cadre;

QStringList liste(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

class Rappel : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::SymboleMonnaie = QStringLiteral("€");
    Module1::PlaceMonnaie = 1;
    p.codeDecimales = 1;
    p.numero = QStringLiteral("F-17");
    p.dateDocument = QDate(2024, 3, 5);
    p.dateEcheance = QDate(2024, 4, 4);
    p.ucNFact1 = cadre("Facture n° F-17", 5280, 240, 4200, 420);
    p.ucNFact1.police.nom = QStringLiteral("Times");
    p.ucNFact1.police.taille = 14;
    p.ucNFact1.police.gras = true;
    p.txtCol[0] = cadre("Article", 120, 5400, 1100, 330);
    p.txtTotalHT = cadre("Montant total HT", 4320, 100, 1920, 300);
    p.txtBrut = cadre("", 6240, 100, 1200, 290);
    p.txtNet = cadre("1 000,00 €", 6240, 700, 1200, 290);
    p.Label9.police.nom = QStringLiteral("Verdana");
    p.lblDate.texte = QStringLiteral("Date :");
    p.dateCourte = true;
    p.fraDate = cadre("", 5280, 900, 3000, 300);
    p.fraImg = cadre("", 120, 120, 1980, 615);
    p.fraImg.visible = false;
    v.net = QStringLiteral("1000");
    v.paiements = QStringList{QString()};
    r.Civilite = QStringLiteral("Madame, Monsieur");
    r.Montant = QStringLiteral("Montant ouvert :");
    r.Frais = QStringLiteral("15");
    r.Total = QStringLiteral("Montant à régler :");
    r.Texte1 = QStringLiteral("Votre facture [NuméroFacture] du [DateFacture] reste due.");
    r.Texte2 = QStringLiteral("Salutations.");
  }
  void TearDown() override { Module1::SymboleMonnaie.clear(); }

  QString remplace(const char* t) {
    return modPrintCode::RemplaceCodesRappel(QString::fromUtf8(t), p, v, r);
  }
  modele_doc::Disposition lettre() {
    return modPrintCode::RappelFacture(p, v, r);
  }
  static const Element* zone(const modele_doc::Disposition& d, const QString& caption) {
    for (const Element& z : d.zones)
      if (z.Caption == caption) return &z;
    ADD_FAILURE() << "no zone " << caption.toStdString();
    return nullptr;
  }

  document::MiseEnPage p;
  ValeursRappel v;
  modPrintCode::TextesRappel r;
};

// The balance is the total without payment, else the last payment row; the fee is rounded to a
// whole number, halves to the even neighbour, with no 16-bit limit; no number counts as 0.
TEST_F(Rappel, Figures) {
  const struct {
    QStringList paiements;
    const char* frais;
    double solde, recus, montantFrais;
  } cas[] = {
      {{""}, "15", 1000, 0, 15},
      {liste({"300", "200", "500"}), "0", 500, 500, 0},
      {{""}, "12,5", 1000, 0, 12},
      {{""}, "13,5", 1000, 0, 14},
      {{""}, "frais", 1000, 0, 0},
      {{""}, "", 1000, 0, 0},
      {{""}, "40000", 1000, 0, 40000},
      {{""}, "-70000", 1000, 0, -70000},
  };
  for (const auto& c : cas) {
    v.paiements = c.paiements;
    r.Frais = QString::fromUtf8(c.frais);
    const modPrintCode::ChiffresRappel f = modPrintCode::CalculeRappel(v, r);
    EXPECT_EQ(f.solde, c.solde) << c.frais;
    EXPECT_EQ(f.recus, c.recus) << c.frais;
    EXPECT_EQ(f.frais, c.montantFrais) << c.frais;
  }
}

// Each code becomes the invoice's value; a code typed otherwise stays as typed; a value that
// holds a code's text is not replaced again.
TEST_F(Rappel, Codes) {
  const struct {
    const char *texte, *attendu;
  } cas[] = {
      {"[NuméroFacture]", "F-17"},
      {"[DateFacture]", "05/03/2024"},
      {"[MontantFacture]", "1 000,00 €"},
      {"[FraisRappel]", "15,00 €"},
      {"[SoldeImpayé]", "1000"},
      {"[Civilité]", "Madame, Monsieur"},
      {"[DateEcheance]", "04/04/2024"},
      {"[AcomptesReçus]", "0,00 €"},
      {"n° [NuméroFacture], encore [NuméroFacture].", "n° F-17, encore F-17."},
      {"[numérofacture] [Civilite] [ Civilité] [NuméroFacture", "[numérofacture] [Civilite] [ Civilité] [NuméroFacture"},
      {"[[Civilité]]", "[Madame, Monsieur]"},
  };
  for (const auto& c : cas) EXPECT_EQ(remplace(c.texte), QString::fromUtf8(c.attendu)) << c.texte;
  EXPECT_EQ(remplace("[Solde+Frais]").remove(QRegularExpression(QStringLiteral("\\D"))),
            QStringLiteral("101500"));

  v.titreClient = QStringLiteral("[NuméroFacture]");
  p.numero = QStringLiteral("[Civilité]");
  EXPECT_EQ(remplace("[Civilité] / [NuméroFacture]"), QStringLiteral("[NuméroFacture] / [Civilité]"));
}

// The letter's zones: the title in the number's font, the greeting, the main text, the balance;
// the fee and the total due only when the fee applies; the closing text 800 twips under the last
// caption. Wide texts stay inside the page.
TEST_F(Rappel, ZonesWithAndWithoutFee) {
  // A zone missing ends its own case only.
  const auto verifie = [&](bool frais) {
    r.CocheFrais = frais;
    const modele_doc::Disposition d = lettre();
    const Element* titre = zone(d, QStringLiteral("Rappel Facture n° F-17"));
    ASSERT_TRUE(titre);
    EXPECT_EQ((std::array{titre->Left, titre->Top, titre->Width, titre->Height}),
              (std::array{5280, 240, 4200, 420}));
    EXPECT_EQ(titre->FontName, QStringLiteral("Times"));
    EXPECT_EQ(titre->FontSize, 14);
    EXPECT_TRUE(titre->FontBold);
    const Element* salut = zone(d, QStringLiteral("Madame, Monsieur,"));
    ASSERT_TRUE(salut);
    EXPECT_EQ(salut->Top, 5400);
    EXPECT_EQ(salut->FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(salut->FontSize, 10);
    const Element* texte = zone(d, QStringLiteral("Votre facture F-17 du 05/03/2024 reste due."));
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->Top, 5700);
    EXPECT_LE(texte->Left + texte->Width, modele_doc::LargeurPage);
    const Element* solde = zone(d, QStringLiteral("Montant ouvert :"));
    ASSERT_TRUE(solde);
    EXPECT_EQ(solde->Top, 7300);
    EXPECT_EQ(solde->Left, 4320 - 1920);
    const Element* montant = zone(d, QStringLiteral("1\u00A0000,00 €"));  // grouped by a no-break space
    ASSERT_TRUE(montant);
    EXPECT_EQ(montant->Alignment, modele_doc::ADroite);
    EXPECT_EQ(montant->Left, 6240 - 1920);
    const Element* fin = zone(d, QStringLiteral("Salutations."));
    ASSERT_TRUE(fin);
    EXPECT_EQ(fin->Left, 120);
    EXPECT_LE(fin->Left + fin->Width, modele_doc::LargeurPage);
    int captionsFrais = 0;
    for (const Element& z : d.zones)
      captionsFrais += z.Caption == QLatin1String("Frais :") || z.Caption == r.Total;
    EXPECT_EQ(captionsFrais, frais ? 2 : 0);
    if (frais) {
      EXPECT_EQ(zone(d, QStringLiteral("Frais :"))->Top, 7800);
      EXPECT_EQ(zone(d, r.Total)->Top, 8400);
      EXPECT_EQ(fin->Top, 8400 + 300 + 800);
    } else {
      EXPECT_EQ(fin->Top, 7300 + 300 + 800);
    }
    for (const Element& z : d.zones) EXPECT_EQ(z.BackColor, modele_doc::CouleurFondFenetre);
  };
  for (bool frais : {false, true}) {
    SCOPED_TRACE(frais ? "with the fee" : "without the fee");
    verifie(frais);
  }
}

// The header comes over: one zone per company, information and client line, the slogan and
// today's date at the date's place; the logo when the invoice shows one; the client's title
// addresses the client.
TEST_F(Rappel, HeaderAndTitle) {
  p.fraClient = cadre("", 5000, 1500, 4000, 1500);
  p.lblClient[2] = cadre("1 rue Haute", 100, 600, 3000, 250);
  v.titreClient = QStringLiteral("Monsieur");
  p.fraImg.visible = true;
  const modele_doc::Disposition d = lettre();
  QStringList tags;
  for (const Element& z : d.zones)
    if (!z.TexteLibre()) tags << z.Tag;
  EXPECT_EQ(tags, liste({"<Société0>", "<Société1>", "<Société2>", "<Société3>", "<Info0>",
                         "<Info1>", "<Info2>", "<Info3>", "<Info4>", "<Info5>", "<Client0>",
                         "<Client1>", "<Client2>", "<Client3>", "<Client4>", "<Client5>",
                         "<Slogan>", "<DateJour>"}));
  const Element* rue = zone(d, QStringLiteral("<Rue et n°.client>"));
  ASSERT_TRUE(rue);
  EXPECT_EQ((std::array{rue->Left, rue->Top, rue->Width}), (std::array{5100, 2100, 3000}));
  const Element* jour =
      zone(d, QStringLiteral("Date : ") + platform::regional::today().toString(QStringLiteral("dd/MM/yyyy")));
  ASSERT_TRUE(jour);
  EXPECT_EQ(jour->Tag, QStringLiteral("<DateJour>"));
  EXPECT_EQ(jour->Left, 5280);
  ASSERT_TRUE(d.logo.has_value());
  EXPECT_EQ(d.logo->Width, 1980);
  EXPECT_TRUE(zone(d, QStringLiteral("Monsieur,")));
  EXPECT_TRUE(d.Nom.isEmpty());
}

// Printed: the title above the table's place on every page, the texts once; one page whatever
// the number of the invoice's lines.
TEST_F(Rappel, PrintedOnOnePage) {
  testenv::TempDir dir;
  docprinttest::BureauSeul bureau;
  Module1::DataPath = dir.path();
  for (int lignes : {1, 60}) {
    SCOPED_TRACE(::testing::Message() << lignes << " lines");
    p.lignes.assign(static_cast<size_t>(lignes), document::LigneImprimee{});
    for (auto& l : p.lignes) l.txtD.height = 550;
    r.CocheFrais = true;
    modPrintCode::ImprimeDocument(lettre(), p, false, true);
    EXPECT_TRUE(modPrint::PrintJob);
    if (!modPrint::PrintJob) continue;
    EXPECT_EQ(modPrint::PrintJob->PageBreaks.Count(), 0) << lignes;
    const QStringList t = docprinttest::description();
    EXPECT_TRUE(t.contains(QStringLiteral(
        "tête [Rappel Facture n° F-17] 96.000,4.364-172.364,12.000 Times 14 G c-2147483640 "
        "f-2147483643/0 b0/0 a0 w1")))
        << t.join(u'\n').toStdString();
    // Below the table's place: once, on the first page, 29 mm up from the layout's place.
    const docprinttest::Boite solde = docprinttest::boite(QStringLiteral("Montant ouvert :"));
    EXPECT_EQ(solde.page, 1);
    EXPECT_EQ(solde.b.Top, 104);  // 7300 / 55 - 29, rounded
    EXPECT_EQ(docprinttest::boite(QStringLiteral("Salutations.")).b.Top, 144);  // 9500 twips
    EXPECT_EQ(docprinttest::compte(QStringLiteral("Montant à régler :")), 1);
  }
  Module1::DataPath.clear();
}

}  // namespace
