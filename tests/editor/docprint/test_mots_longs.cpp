// A description made of one word longer than its line (a reference, a web address) is shown whole
// by the editor, which breaks such a word anywhere; the print breaks it the same way: the PDF holds
// every character of it, in order, over several lines inside the description column, and the
// page drawn for the preview shows as many lines.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

#include "docprint/composition.h"
#include "docprint/modPrintCode_pdf.h"
#include "docprint_env.h"
#include "print/surface.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/fonts.h"

using docprinttest::DocPrintTest;

namespace {

// One word of n characters with no repeated stretch: "q0000q0001q0002…", cut to n.
QString Mot(int n) {
  QString m;
  for (int k = 0; m.size() < n; ++k) m += QStringLiteral("q%1").arg(k, 4, 10, QLatin1Char('0'));
  return m.left(n);
}

// What a command prints on its standard output (empty when it could not run).
QString Sortie(const QString& programme, const QStringList& arguments) {
  QProcess p;
  p.start(programme, arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of the PDF as pdftotext places it, in points from the page's top-left corner.
struct MotPdf {
  QString texte;
  double xMin, yMin, xMax, yMax;
  int page;
};

std::vector<MotPdf> MotsDuPdf(const QString& pdf) {
  const QString html = Sortie(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression re(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<MotPdf> mots;
  int page = 0;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    mots.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble(), page});
  }
  return mots;
}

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

// The PDF of the open invoice holds the whole word, in order, over several lines that all start
// at the description column's left edge and end inside it.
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

  // The pieces of the word: the PDF's words from the one that starts it, as long as they go on
  // with it.
  const std::vector<MotPdf> mots = MotsDuPdf(pdf);
  std::vector<MotPdf> morceaux;
  QString lu;
  for (const MotPdf& w : mots) {
    if (morceaux.empty() && !(w.texte.size() >= 5 && mot.startsWith(w.texte))) continue;
    if (!morceaux.empty() && !mot.mid(lu.size()).startsWith(w.texte)) break;
    morceaux.push_back(w);
    lu += w.texte;
  }
  EXPECT_EQ(lu.size(), mot.size()) << "the PDF holds " << lu.size() << " characters of the word";
  EXPECT_EQ(lu, mot.left(lu.size()));
  EXPECT_GE(morceaux.size(), 2u);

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

// The page as the preview draws it (the renderer on a picture) shows the word over as many lines
// as its width fills in the description cell.
TEST_P(MotsLongs, ThePreviewDrawsTheWordOverSeveralLines) {
  const QString mot = Mot(GetParam().longueur);
  decrit(mot);
  {
    uitest::Dialogs dlg;
    if (GetParam().pageDesTotaux)
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    imprime();
  }
  // The cell of the word on its page, as the renderer places it.
  int numero = 0;
  const modPrint::clsLabelAttributes* cellule = nullptr;
  for (size_t p = 0; p < modPrint::Pages.size() && !cellule; ++p)
    for (const modPrint::PageObject& o : modPrint::Pages[p])
      if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&o); l && l->Caption == mot) {
        cellule = l;
        numero = int(p) + 1;
      }
  ASSERT_NE(cellule, nullptr);

  const double dpi = 150;
  const auto px = [&](double mm) { return int(std::lround(mm * dpi / 25.4)); };
  QImage rendu(px(210), px(297), QImage::Format_RGB32);
  rendu.fill(Qt::white);
  {
    QPainter p(&rendu);
    modPrint::QPainterSurface s(p, dpi, dpi);
    modPrint::DrawPage(s, numero, 1, 0, 0);
  }
  // The rows with ink inside the cell: from the first line's top to the last line's foot.
  const int x1 = px(cellule->Left) + 1, x2 = px(cellule->Right) - 1;
  int haut = -1, bas = -1;
  for (int y = px(cellule->Top) + 1; y < std::min(px(cellule->Bottom) - 1, rendu.height()); ++y) {
    bool encre = false;
    for (int x = x1; x < x2 && !encre; ++x) encre = qGray(rendu.pixel(x, y)) < 128;
    if (!encre) continue;
    if (haut < 0) haut = y;
    bas = y;
  }
  ASSERT_GE(haut, 0) << "nothing drawn in the cell";
  QFont police(ui::substituteFamily(cellule->FontName));
  police.setPixelSize(std::max(1, int(std::lround(cellule->FontSize * dpi / 72.0))));
  const QFontMetricsF fm(police, &rendu);
  const double lignes = std::floor(fm.horizontalAdvance(mot) / (x2 - x1));
  EXPECT_GE(bas - haut, (lignes - 1) * fm.height()) << "the word would fill " << lignes << " lines";
}

const auto kNom = [](const auto& i) { return "Of" + std::to_string(i.param.longueur); };

INSTANTIATE_TEST_SUITE_P(Longueurs, MotsLongs, ::testing::Values(Cas{300, false}), kNom);

// A word of 2,000 characters in the description column makes a row taller than the room of the
// table on a page: the row moves to a page of its own and its last lines still fall below the
// page's foot (1,939 characters printed). Disabled until a row is carried over to the next page.
INSTANTIATE_TEST_SUITE_P(DISABLED_PlusHautQueLaPage, MotsLongs, ::testing::Values(Cas{2000, true}), kNom);

}  // namespace
