// A description made of one word longer than its line (a reference, a web address) is shown whole
// by the editor, which breaks such a word anywhere; the print breaks it the same way: the PDF holds
// every character of it, in order, over several lines inside the description column, and the
// page drawn for the preview shows as many lines. A word that makes its row taller than the room
// of a table page goes on from page to page: the row's description is cut at a line's end and
// continued under the next page's header, the PDF and the preview still show every character.
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

#include "docprint/composition.h"
#include "docprint/modPrintCode_pdf.h"
#include "docprint_env.h"
#include "mots_pdf.h"
#include "print/texte_imprime.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/fonts.h"
#include "ui/retour_ligne.h"

using docprinttest::Boite;
using docprinttest::DocPrintTest;
using motspdf::MotPdf;
using motspdf::MotsDuPdf;

namespace {

QString Mot(int n) { return motspdf::MotSansRepetition(n, u'q'); }

struct Cas {
  int longueur;
  bool pageDesTotaux;  // the row leaves no room for the totals under the table
};
void PrintTo(const Cas& c, std::ostream* os) {
  *os << c.longueur << " letters" << (c.pageDesTotaux ? ", totals on a page of their own" : "");
}

class MotsLongs : public DocPrintTest, public ::testing::WithParamInterface<Cas> {
 protected:
  // The open invoice's first line described by the word, as the user types it into the box.
  void decrit(const QString& mot) {
    ligne(0, QStringLiteral("10"), QStringLiteral("1"), 1);
    m->txtD[0].setText(mot);
    m->Montant(0);
  }
};

struct CelluleDuMot;
std::vector<CelluleDuMot> CellulesDuMot(const QString& mot, QString& lu);
QStringList LignesDesCellules(const std::vector<CelluleDuMot>& cellules);

// The PDF of the open invoice holds the whole word, in order, over several lines that all start
// at the description column's left edge and end inside it, broken where the print's rule breaks
// it, the rule the preview draws by.
TEST_P(MotsLongs, TheWholeWordIsInThePdfInsideItsColumn) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  const QString mot = Mot(GetParam().longueur);
  decrit(mot);
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  const document::MiseEnPage page = m->MiseEnPageImprimee();
  QString pdf;
  {
    uitest::Dialogs dlg;
    if (GetParam().pageDesTotaux)
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    pdf = modPrintCode::CreePDF(page, modPrintCode::NomPDF(page.genre, page.numero, page.dateDocument),
                                0, 0, QString(), 0, 1, nullptr);
  }
  ASSERT_FALSE(pdf.isEmpty());

  // The pieces of the word: the PDF's words from the one that starts it, those at its left edge
  // (the description column's) that go on with it; the page's other texts between them (the
  // next page's column titles) are passed over.
  const std::vector<MotPdf> mots = MotsDuPdf(pdf);
  std::vector<MotPdf> morceaux;
  QString lu;
  for (const MotPdf& w : mots) {
    if (morceaux.empty() && !(w.texte.size() >= 5 && mot.startsWith(w.texte))) continue;
    if (!morceaux.empty() && std::abs(w.xMin - morceaux[0].xMin) > 1.0) continue;
    if (!morceaux.empty() && !mot.mid(lu.size()).startsWith(w.texte)) continue;
    morceaux.push_back(w);
    lu += w.texte;
  }
  EXPECT_EQ(lu.size(), mot.size()) << "the PDF holds " << lu.size() << " characters of the word";
  EXPECT_EQ(lu, mot.left(lu.size()));
  EXPECT_GE(morceaux.size(), 2u);
  QString enCellules;
  QStringList lignes = LignesDesCellules(CellulesDuMot(mot, enCellules));
  QStringList lus;
  for (const MotPdf& w : morceaux) lus << w.texte;
  EXPECT_EQ(lus, lignes) << "the PDF breaks the word elsewhere than the rule";

  const double largeur = (docprint::Droite(page.lignes[0].txtD) - docprint::Gauche(page.lignes[0].txtD)) * 72 / 25.4;
  for (size_t k = 0; k < morceaux.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "line " << k + 1 << " of the word: " << morceaux[k].texte.toStdString());
    EXPECT_NEAR(morceaux[k].xMin, morceaux[0].xMin, 1.0);
    EXPECT_LE(morceaux[k].xMax - morceaux[0].xMin, largeur);
    if (k == 0) continue;
    EXPECT_GE(morceaux[k].page, morceaux[k - 1].page);
    if (morceaux[k].page == morceaux[k - 1].page) {
      EXPECT_GT(morceaux[k].yMin, morceaux[k - 1].yMin);
    }
  }
}

// The description cells of the laid-out pages that show the word, in order, with their pages:
// each goes on with the word where the one before stopped.
struct CelluleDuMot {
  modPrint::clsLabelAttributes l;
  int page;
};
std::vector<CelluleDuMot> CellulesDuMot(const QString& mot, QString& lu) {
  std::vector<CelluleDuMot> cellules;
  lu.clear();
  for (size_t p = 0; p < modPrint::Pages.size(); ++p)
    for (const modPrint::PageObject& o : modPrint::Pages[p])
      if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&o);
          l && (l->Align & modPrint::DT_WORDBREAK) && !l->Caption.isEmpty() &&
          mot.mid(lu.size()).startsWith(l->Caption)) {
        cellules.push_back({*l, int(p) + 1});
        lu += l->Caption;
      }
  return cellules;
}

// The lines of the cells' texts as the print's rule breaks them, in order.
QStringList LignesDesCellules(const std::vector<CelluleDuMot>& cellules) {
  QStringList lignes;
  for (const CelluleDuMot& c : cellules) {
    const modPrint::clsLabelAttributes& l = c.l;
    const modPrint::PoliceTexte police{l.FontName, l.FontSize, l.FontBold,
                                       l.FontItalic, l.FontUnderline, l.FontStrikethru};
    const auto mise = modPrint::MiseEnLignes(l.Caption, police, l.Right - l.Left - 2 * l.CellSpacing, l.Align & 3);
    for (int k = 0; k < mise->Lignes(); ++k) lignes << l.Caption.mid(mise->Debut(k), mise->Longueur(k)).trimmed();
  }
  return lignes;
}

// Each page as the preview draws it (the renderer on a picture, at the resolutions of a screen
// zoomed in and out) shows every piece of the word whole in its cell: the lines the piece breaks
// into at that size fit the cell, and ink covers them.
TEST_P(MotsLongs, ThePreviewDrawsTheWordOverSeveralLines) {
  const QString mot = Mot(GetParam().longueur);
  decrit(mot);
  {
    uitest::Dialogs dlg;
    if (GetParam().pageDesTotaux)
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    imprime();
  }
  QString lu;
  const std::vector<CelluleDuMot> cellules = CellulesDuMot(mot, lu);
  ASSERT_EQ(lu, mot) << "the cells show " << lu.size() << " characters of the word";

  for (const double dpi : {150.0, 96.0, 72.0}) {
    const auto px = [&](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    for (const CelluleDuMot& c : cellules) {
      const modPrint::clsLabelAttributes& cellule = c.l;
      SCOPED_TRACE(testing::Message() << dpi << " dpi, page " << c.page << ", cell from "
                                      << cellule.Top << " to " << cellule.Bottom << " mm");
      [&] {
        const QImage rendu = docprinttest::PageDessinee(c.page, dpi);
        // The text's box as the renderer insets it.
        const int x1 = px(cellule.Left + cellule.CellSpacing), x2 = px(cellule.Right - cellule.CellSpacing);
        // The lines of the piece as every device draws them: the print's one rule.
        const modPrint::PoliceTexte police{cellule.FontName, cellule.FontSize, cellule.FontBold,
                                           cellule.FontItalic, cellule.FontUnderline, cellule.FontStrikethru};
        const auto mise = modPrint::MiseEnLignes(
            cellule.Caption, police, cellule.Right - cellule.Left - 2 * cellule.CellSpacing, cellule.Align & 3);
        const int lignes = mise->Lignes();
        EXPECT_LE(mise->HauteurMm(), cellule.Bottom - cellule.Top - 2 * cellule.CellSpacing + 1e-6)
            << lignes << " lines of " << mise->InterligneMm() << " mm do not fit the cell";
        const double hauteurLigne = mise->InterligneMm() * dpi / 25.4;

        // The rows with ink inside the cell: from the first line's top to the last line's foot.
        int haut = -1, bas = -1;
        for (int y = px(cellule.Top) + 1; y < std::min(px(cellule.Bottom) - 1, rendu.height()); ++y) {
          bool encre = false;
          for (int x = x1; x < x2 && !encre; ++x) encre = qGray(rendu.pixel(x, y)) < 128;
          if (!encre) continue;
          if (haut < 0) haut = y;
          bas = y;
        }
        ASSERT_GE(haut, 0) << "nothing drawn in the cell";
        // No letter crosses the column's rule: the 3 mm right of it, in the cell's rows, are blank
        // but for the rules across the table (the price beside stands at its column's right).
        int encreADroite = 0;
        const int x0 = px(cellule.Right) + 2, x3 = px(cellule.Right + 3);
        for (int y = px(cellule.Top) + 1; y < std::min(px(cellule.Bottom), rendu.height()); ++y) {
          int encre = 0;
          for (int x = x0; x < x3; ++x) encre += qGray(rendu.pixel(x, y)) < 128;
          if (encre < x3 - x0) encreADroite += encre;
        }
        EXPECT_EQ(encreADroite, 0) << "ink right of the column's rule";
        EXPECT_GE(bas - haut, (double(lignes) - 1) * hauteurLigne) << "the piece fills " << lignes << " lines";
      }();
    }
  }
}

const auto kNom = [](const auto& i) { return "Of" + std::to_string(i.param.longueur); };

INSTANTIATE_TEST_SUITE_P(Longueurs, MotsLongs, ::testing::Values(Cas{300, false}), kNom);

// A word of 2,000 characters in the description column makes a row taller than the room of the
// table on a page: the row's description goes on over the next pages.
INSTANTIATE_TEST_SUITE_P(PlusHautQueLaPage, MotsLongs, ::testing::Values(Cas{2000, false}), kNom);

// ---- The boxes of a row carried over ------------------------------------------------------------

struct CasReport {
  const char* nom;
  int longueur;
  double taille;     // the description's font size in points (0: as the layout has it)
  int premierePage;  // where the row starts: 2 when not one line fits under the line before it
  bool pageDesTotaux;
};
void PrintTo(const CasReport& c, std::ostream* os) { *os << c.nom; }

class LigneReportee : public DocPrintTest, public ::testing::WithParamInterface<CasReport> {};

// Between two ordinary lines, the word's row starts where it stands on the first page, its
// amount once beside its first piece; each further piece sits alone under the header of the next
// page, after the carried total, down to the page's lowest row foot at the most; the next line
// follows the last piece. Each page takes some of the word, so the print ends, also when not even
// one line of the font fits the room of a page.
TEST_P(LigneReportee, TheRowGoesOnUnderEachNewPageHeader) {
  const CasReport& c = GetParam();
  const QString mot = Mot(c.longueur);
  lignes(3);
  if (c.taille > 0) m->txtD[1].setFontSize(c.taille);
  m->txtD[1].setText(mot);
  m->Montant(1);
  {
    uitest::Dialogs dlg;
    if (c.pageDesTotaux)
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    imprime();
  }
  const double gaucheD = m->txtD[1].left() / 55.0, gaucheM = m->txtM[1].left() / 55.0;
  std::vector<Boite> morceaux;
  QString lu;
  for (const Boite& b : boites())
    if (b.b.WordWrap && b.b.Left == gaucheD && !b.b.Caption.isEmpty() &&
        mot.mid(lu.size()).startsWith(b.b.Caption)) {
      morceaux.push_back(b);
      lu += b.b.Caption;
    }
  ASSERT_EQ(lu, mot) << "the boxes hold " << lu.size() << " characters of the word";
  ASSERT_GE(morceaux.size(), 2u);
  const Boite avant = boite(m->txtD[0].text());
  if (c.premierePage == 1) {
    EXPECT_EQ(morceaux[0].b.Top, avant.b.Bottom) << "the row starts where it stands";
  }
  for (size_t k = 0; k < morceaux.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "piece " << k + 1 << " of " << morceaux.size());
    EXPECT_EQ(morceaux[k].page, c.premierePage + int(k));
    EXPECT_LE(morceaux[k].b.Bottom, 240);
    if (morceaux[k].page > 1) {
      EXPECT_EQ(morceaux[k].b.Top, 75);
    }
  }
  const Boite apres = boite(m->txtD[2].text());
  EXPECT_EQ(apres.page, morceaux.back().page);
  EXPECT_EQ(apres.b.Top, morceaux.back().b.Bottom);

  int montants = 0;
  for (const Boite& b : boites()) montants += b.b.Left == gaucheM && b.b.Caption == QStringLiteral("10,00");
  EXPECT_EQ(montants, 3) << "one amount a line";
  // The carried total at the head of each page: the line before the row, then the row's amount.
  QStringList reports, attendus;
  for (const Boite& b : boites())
    if (b.b.Top == 58 && b.b.Align == 2 && b.b.Caption.contains(u',')) reports << b.b.Caption;
  for (int page = 2; page <= morceaux.back().page; ++page)
    attendus << (page <= c.premierePage ? QStringLiteral("10,00") : QStringLiteral("20,00"));
  if (c.pageDesTotaux) attendus << QStringLiteral("30,00");
  EXPECT_EQ(reports, attendus);
}

INSTANTIATE_TEST_SUITE_P(
    Rangees, LigneReportee,
    ::testing::Values(CasReport{"WordOf2000Letters", 2000, 0, 1, false}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace

namespace {

// Letters taller than the room of a table page (a font of 450 points): each page takes one line
// of the row, whose piece ends at the page's lowest row foot and not below it, and the print ends
// with every letter printed.
TEST_F(DocPrintTest, ALineTallerThanThePageEndsAtThePagesLowestFoot) {
  lignes(3);
  m->txtD[1].setFontSize(450);
  const QString texte = QStringLiteral("ab cd ef");
  m->txtD[1].setText(texte);
  m->Montant(1);
  imprime();
  const double gaucheD = m->txtD[1].left() / 55.0;
  QString lu;
  int morceaux = 0;
  for (const Boite& b : boites()) {
    if (!b.b.WordWrap || b.b.Left != gaucheD || b.b.Caption.isEmpty() || !texte.contains(b.b.Caption))
      continue;
    SCOPED_TRACE(testing::Message() << "piece " << b.b.Caption.toStdString() << " on page " << b.page);
    ++morceaux;
    lu += b.b.Caption;
    EXPECT_LE(b.b.Bottom, 240);
    EXPECT_GT(b.b.Bottom, b.b.Top);
  }
  EXPECT_EQ(lu.remove(u' '), QString(texte).remove(u' '));
  EXPECT_GE(morceaux, 3);
}

}  // namespace
