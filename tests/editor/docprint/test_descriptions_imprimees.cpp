// A line's description prints whole, at every length: the row the print gives it is as tall as
// its text drawn, so the PDF holds every character of it in order and the page as the preview
// draws it, at a screen's resolutions zoomed in and out, keeps each line inside the row. Only a
// box whose size the layout fixes and whose text cannot wrap further shows "…".
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

#include "docprint/composition.h"
#include "document/concepteur.h"
#include "docprint/modPrintCode_pdf.h"
#include "docprint_env.h"
#include "mots_pdf.h"
#include "print/texte_imprime.h"
#include "tests/common/gtest_dialogs.h"

using docprinttest::DocPrintTest;
using motspdf::MotPdf;
using motspdf::MotsDuPdf;
using motspdf::Sortie;

namespace {

const QString kCarrelage = QStringLiteral(
    "Carrelage grand format rectifie finition mate antiderapante R11 pour terrasse et plages de "
    "piscine, lot special chantier");

// The first n words of an ordinary description, words of varied lengths.
QString Mots(int n) {
  static const QStringList mots = QStringLiteral(
      "Pose de carrelage gres cerame dans la salle de bains avec plinthes assorties joints epoxy "
      "et nettoyage du chantier apres travaux finition soignee fourniture des croisillons colle "
      "flexible ragreage fibre primaire d'accrochage sur support ancien demolition evacuation "
      "des gravats protection des sols voisins reprise des angles sortants profiles inox")
                                      .split(u' ');
  QStringList t;
  for (int k = 0; k < n; ++k) t << mots[k % mots.size()];
  return t.join(u' ');
}

QString MotLong(int n) { return motspdf::MotSansRepetition(n, u'r'); }

QString SansBlancs(QString t) {
  static const QRegularExpression blancs(QStringLiteral("\\s+"));
  return t.remove(blancs);
}

struct Cas {
  const char* nom;
  QString texte;
  QString police;  // the description's font ("": the layout's own)
  double taille;   // its size in points (0: the layout's own)
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

std::vector<Cas> LesCas() {
  std::vector<Cas> cas;
  for (int n : {1, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 45})
    cas.push_back({"", Mots(n), QString(), 0});
  cas.push_back({"", kCarrelage, QString(), 0});
  cas.push_back({"", QStringLiteral("Premiere ligne\r\nDeuxieme ligne un peu plus longue\r\n"
                                    "Troisieme\r\nQuatrieme et derniere ligne, finition"),
                 QString(), 0});
  cas.push_back({"", MotLong(400), QString(), 0});
  for (const auto& [police, taille] : {std::pair{"Arial", 8.0}, std::pair{"Arial", 10.0},
                                       std::pair{"Times New Roman", 12.0},
                                       std::pair{"Courier New", 9.0}, std::pair{"Verdana", 11.0}}) {
    cas.push_back({"", kCarrelage, QString::fromLatin1(police), taille});
    cas.push_back({"", Mots(30), QString::fromLatin1(police), taille});
  }
  static std::vector<std::string> noms;
  noms.clear();
  for (size_t k = 0; k < cas.size(); ++k) noms.push_back("Case" + std::to_string(k));
  for (size_t k = 0; k < cas.size(); ++k) cas[k].nom = noms[k].c_str();
  return cas;
}

class DescriptionsImprimees : public DocPrintTest, public ::testing::WithParamInterface<Cas> {
 protected:
  // The open invoice's first line described by the case's text, as the user types it, a second
  // line under it.
  void decrit() {
    const Cas& c = GetParam();
    ligne(0, QStringLiteral("10"), QStringLiteral("1"), 1);
    ligne(1, QStringLiteral("5"), QStringLiteral("2"), 1);
    if (!c.police.isEmpty()) {
      m->txtD[0].setFontName(c.police);
      m->txtD[0].setFontSize(c.taille);
    }
    m->txtD[0].setText(c.texte);
    m->Montant(0);
  }
};

// The PDF made by "Créer un PDF" holds every character of the description, in order, inside the
// description column, above the next line.
TEST_P(DescriptionsImprimees, EveryCharacterIsInThePdfInsideItsRow) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  decrit();
  const document::MiseEnPage page = m->MiseEnPageImprimee();
  const QString pdf = docprinttest::PdfDe(page);
  ASSERT_FALSE(pdf.isEmpty());
  const std::vector<MotPdf> mots = MotsDuPdf(pdf);
  // The column's edges on the paper: the page's objects are placed from its left margin.
  const double gauche = modFiles::MargeGauche + docprint::Gauche(page.lignes[0].txtD);
  const double droite = modFiles::MargeGauche + docprint::Droite(page.lignes[0].txtD);
  // The description's words: those whose box starts in its column, before the next line's.
  const QString attendu = SansBlancs(GetParam().texte);
  QString lu;
  double basDescription = 0;
  for (const MotPdf& w : mots) {
    const double x = w.xMin * 25.4 / 72;
    if (w.page != 1 || x < gauche - 1 || x > droite) continue;
    if (!attendu.mid(lu.size()).startsWith(w.texte)) continue;
    lu += w.texte;
    basDescription = std::max(basDescription, w.yMax);
    EXPECT_LE(w.xMax * 25.4 / 72, droite + 0.3) << w.texte.toStdString() << " crosses the column";
  }
  EXPECT_EQ(lu, attendu) << "the PDF holds " << lu.size() << " of " << attendu.size()
                         << " characters:\n"
                         << Sortie(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).toStdString();
  for (const MotPdf& w : mots)
    if (w.texte.contains(QChar(0x2026))) ADD_FAILURE() << "a cut text in the PDF: " << w.texte.toStdString();
  // The second line's description starts below the last line of the first.
  for (const MotPdf& w : mots) {
    if (w.texte == QStringLiteral("Article")) {
      EXPECT_GT(w.yMin, basDescription);
    }
  }
}

// A custom layout of six columns, the description's 36 mm wide: narrower than the main window's,
// so that the description takes more lines printed than on screen.
modele_doc::Disposition SixColonnes() {
  modele_doc::Disposition d;
  d.Nom = QStringLiteral("Six colonnes");
  const int largeurs[] = {1100, 2000, 1100, 800, 800, 1400};
  int gauche = 0;
  for (int i = 0; i < 6; ++i) {
    modele_doc::Element e = d.Nouveau(modele_doc::Genre::Entete);
    e.Tag = QStringLiteral("<Col%1>").arg(i);
    e.Caption = QStringLiteral("Colonne %1").arg(i);
    e.Left = gauche, e.Width = largeurs[i];
    d.entetes.push_back(e);
    modele_doc::Element c = d.Nouveau(modele_doc::Genre::Donnee);
    c.Left = gauche, c.Width = largeurs[i];
    d.donnees.push_back(c);
    gauche += largeurs[i];
  }
  d.tableau.Left = 0, d.tableau.Top = 2400, d.tableau.Width = gauche, d.tableau.Height = 6000;
  return d;
}

// Printed through a custom layout, the description is whole in the PDF too, none of it cut with
// "…" (the layout's narrow column headings may be).
TEST_P(DescriptionsImprimees, EveryCharacterIsInTheCustomLayoutsPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  decrit();
  const modele_doc::Disposition d = SixColonnes();
  const QString pdf = docprinttest::PdfDe(m->MiseEnPageImprimee(), &d);
  ASSERT_FALSE(pdf.isEmpty());
  const QString attendu = SansBlancs(GetParam().texte);
  QString lu;
  for (const MotPdf& w : MotsDuPdf(pdf)) {
    if (w.texte.endsWith(QChar(0x2026)) && attendu.contains(w.texte.chopped(1)))
      ADD_FAILURE() << "the description cut in the PDF: " << w.texte.toStdString();
    if (lu.size() < attendu.size() && attendu.mid(lu.size()).startsWith(w.texte)) lu += w.texte;
  }
  EXPECT_EQ(lu, attendu) << "the PDF holds " << lu.size() << " of " << attendu.size() << " characters";
}

// The page as the preview draws it at 150, 96 and 72 dpi: each line of the description lies in
// its cell, and the cell's lines are those the print gives the row.
TEST_P(DescriptionsImprimees, EachLineIsInsideItsRowInThePreview) {
  decrit();
  imprime();
  const QString texte = GetParam().texte;
  const modPrint::clsLabelAttributes* cellule = nullptr;
  for (const modPrint::PageObject& o : modPrint::Pages[0])
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&o); l && l->Caption == texte)
      cellule = l;
  ASSERT_NE(cellule, nullptr);
  const modPrint::PoliceTexte police{cellule->FontName, cellule->FontSize, cellule->FontBold,
                                     cellule->FontItalic, cellule->FontUnderline, cellule->FontStrikethru};
  const auto lignes = modPrint::MiseEnLignes(
      texte, police, cellule->Right - cellule->Left - 2 * cellule->CellSpacing, 0);
  EXPECT_LE(lignes->HauteurMm(), cellule->Bottom - cellule->Top - 2 * cellule->CellSpacing + 1e-6)
      << lignes->Lignes() << " lines do not fit the row";
  for (const double dpi : {150.0, 96.0, 72.0}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    [&] {
      const auto px = [&](double mm) { return int(std::lround(mm * dpi / 25.4)); };
      const QImage rendu = docprinttest::PageDessinee(1, dpi);
      // Ink in the description's column: between the cell's top and bottom, never below it down to
      // the next row's text.
      const int x1 = px(cellule->Left + cellule->CellSpacing), x2 = px(cellule->Right - cellule->CellSpacing);
      int bas = -1;
      for (int y = px(cellule->Top) + 1; y < px(cellule->Bottom); ++y)
        for (int x = x1; x < x2; ++x)
          if (qGray(rendu.pixel(x, y)) < 128) bas = y;
      ASSERT_GE(bas, 0) << "nothing drawn in the cell";
      // The last line is drawn: ink reaches down into it.
      const double derniere = cellule->Top + cellule->CellSpacing +
                              (lignes->Lignes() - 1) * lignes->InterligneMm();
      EXPECT_GE(bas, px(derniere)) << "the last of " << lignes->Lignes() << " lines is not drawn";
    }();
  }
}

INSTANTIATE_TEST_SUITE_P(Longueurs, DescriptionsImprimees, ::testing::ValuesIn(LesCas()),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace

namespace {

// A client name too long for the address block's width goes on a second line, which the block
// has room for: the PDF holds the whole name, with no "…".
TEST_F(DocPrintTest, ALongClientNameWrapsInTheAddressBlock) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  ligne(0, QStringLiteral("10"), QStringLiteral("1"), 1);
  const QString nom = QStringLiteral(
      "Societe Cooperative Agricole des Producteurs de Fruits et Legumes du Val de Loire");
  m->lblClient[0].setCaption(nom);
  m->lblClient[1].setCaption(QStringLiteral("12 rue des Vergers"));
  m->lblClient[2].setCaption(QStringLiteral("45000 Orleans"));
  const QString pdf = docprinttest::PdfDe(m->MiseEnPageImprimee());
  ASSERT_FALSE(pdf.isEmpty());
  const QString texte = Sortie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  QString lu;
  for (const MotPdf& w : MotsDuPdf(pdf)) lu += w.texte + u' ';
  EXPECT_FALSE(texte.contains(QChar(0x2026))) << texte.toStdString();
  for (const QString& mot : nom.split(u' ')) EXPECT_TRUE(lu.contains(mot)) << mot.toStdString();
  EXPECT_TRUE(lu.contains(QStringLiteral("Orleans"))) << texte.toStdString();
}

}  // namespace
