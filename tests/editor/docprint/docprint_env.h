// Shared set-up of the composer tests on the main window: the totals' data folder and main window
// (rates 20, 5,5 and 10), the recording printer "Bureau" (tests/docprint/enregistreuse.h), and the
// print of the open document's page, and that page as the preview draws it.
#pragma once

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "editor/param_ini.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "print/surface.h"
#include "tests/docprint/enregistreuse.h"
#include "tests/editor/test_totals_env.h"

namespace docprinttest {

class DocPrintTest : public totalstest::TotalsTest {
 protected:
  void SetUp() override {
    TotalsTest::SetUp();
    if (HasFatalFailure()) return;
    // This test's own year folders (a former test's stay named otherwise).
    QString annee;
    ASSERT_TRUE(Module1::CreeRepAnnee(annee));
    ancienne_ = modPrint::setImprimantes(&liste_);
    modFiles::MargeGauche = 10;
    modFiles::MargeDroite = 10;
    modFiles::MargeHaut = 30;
    modFiles::MargeBas = 30;
    modFiles::MargePied = 11;
  }
  void TearDown() override {
    modPrint::PrintJob.reset();
    modPrint::setImprimantes(ancienne_);
    TotalsTest::TearDown();
  }

  // n ordinary lines of 10 mm (550 twips) at 10 each, VAT code 1.
  void lignes(int n, int hauteur = 550) {
    for (int i = 0; i < n; ++i) ligne(i, QStringLiteral("10"), QStringLiteral("1"), 1);
    for (int i = 0; i < n; ++i) m->txtD[i].setHeight(hauteur);
  }
  // Prints the open document's page at once on the recording printer.
  void imprime(bool Ttc = false) {
    modPrintCode::ImprimeDevisFacture(m->MiseEnPageImprimee(), false, true, Ttc, m);
  }

  std::vector<Boite> boites() const { return docprinttest::boites(); }
  Boite boite(const QString& caption, double Haut = 0) const {
    return docprinttest::boite(caption, Haut);
  }
  int compte(const QString& caption) const { return docprinttest::compte(caption); }

  Liste liste_;
  modPrint::Imprimantes* ancienne_ = nullptr;
};

// The PDF of Page made as "Créer un PDF" makes it on the program's own PDF printer, through
// Modele when given: its path (empty when none was made).
inline QString PdfDe(const document::MiseEnPage& Page, const modele_doc::Disposition* Modele = nullptr) {
  modPrint::setImprimantes(nullptr);
  return Modele ? modPrintCode::CreePDF(Page, Modele->Nom + QStringLiteral("_1"), 0, 2, QString(), 0, 1,
                                        nullptr, Modele)
                : modPrintCode::CreePDF(Page, modPrintCode::NomPDF(Page.genre, Page.numero, Page.dateDocument),
                                        0, 0, QString(), 0, 1, nullptr);
}

// The page Page (from 1) of the last print laid out, as the preview draws it at Dpi dots per inch
// (a screen's resolution, zoomed in or out): the renderer's ink on a white A4 picture.
inline QImage PageDessinee(int Page, double Dpi) {
  const auto px = [&](double mm) { return int(std::lround(mm * Dpi / 25.4)); };
  QImage rendu(px(210), px(297), QImage::Format_RGB32);
  rendu.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
  rendu.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
  rendu.fill(Qt::white);
  {
    QPainter p(&rendu);
    modPrint::QPainterSurface s(p, Dpi, Dpi);
    modPrint::DrawPage(s, Page, 1, 0, 0);
  }
  return rendu;
}

}  // namespace docprinttest
