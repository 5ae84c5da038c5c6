// Shared set-up of the composer tests: the totals' data folder and main window (rates 20, 5,5 and
// 10), a printer "Bureau" of our own that records what it is given (A4, 600 dpi), and helpers that
// read the job's page objects back with the page they fall on.
#pragma once

#include <vector>

#include "editor/modFiles_param.h"
#include "docprint/modPrintCode_devis.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "print/surface.h"
#include "tests/editor/test_totals_env.h"

namespace docprinttest {

class Enregistreuse : public modPrint::Imprimante {
 public:
  QString DeviceName() const override { return QStringLiteral("Bureau"); }
  int Orientation() const override { return 1; }
  int PaperSize() const override { return 9; }
  bool SetOrientation(int) override { return true; }
  bool SetPaperSize(int) override { return true; }
  int Copies() const override { return 1; }
  void SetCopies(int) override {}
  void SetDuplex(int) override {}
  QSizeF PageMm() const override { return {210, 297}; }
  QSizeF PrintableMm() const override { return {200, 287}; }
  double DpiX() const override { return 600; }
  double DpiY() const override { return 600; }
  modPrint::DrawSurface& Surface() override { return surface; }
  void NewPage() override { ++pages; }
  void EndDoc() override { ++documents; }
  void KillDoc() override {}
  modPrint::RecordingSurface surface{600, 600};
  int pages = 1;
  int documents = 0;
};

class Liste : public modPrint::Imprimantes {
 public:
  QStringList noms{QStringLiteral("Bureau")};
  QStringList Noms() const override { return noms; }
  QString NomDefaut() const override { return QStringLiteral("Bureau"); }
  bool Reseau(const QString&) const override { return false; }
  bool DuplexPossible(const QString&) const override { return false; }
  int DuplexDefaut(const QString&) const override { return 1; }
  std::unique_ptr<modPrint::Imprimante> Ouvre(const QString& nom) const override {
    if (nom != QLatin1String("Bureau")) return nullptr;
    return std::make_unique<Enregistreuse>();
  }
};

// A text box of the job with the page it falls on (1 for the first).
struct Boite {
  modPrint::clsLabelAttributes b;
  int page = 1;
};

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
  // Prints at once on the recording printer.
  void imprime(bool Ttc = false) { modPrintCode::ImprimeDevisFacture(false, true, Ttc); }

  // The text boxes of the job in the order they were queued, each with its page.
  std::vector<Boite> boites() const {
    std::vector<Boite> out;
    if (!modPrint::JobQueue) return out;
    int page = 1;
    const modPrint::clsQueue& q = *modPrint::JobQueue;
    for (int k = 1; k <= q.Count(); ++k) {
      const QStringList t = q.Item(k).split(u'/');
      if (t[0] == QLatin1String("0")) ++page;
      if (t[0] == QLatin1String("5"))
        out.push_back({modPrint::PrintJob->Labels.Item(t[1].toInt()), page});
    }
    return out;
  }
  // The first box with this caption at or below Haut mm (a failure when there is none).
  Boite boite(const QString& caption, double Haut = 0) const {
    for (const Boite& b : boites())
      if (b.b.Caption == caption && b.b.Top >= Haut) return b;
    ADD_FAILURE() << "no box " << caption.toStdString();
    return {};
  }
  int compte(const QString& caption) const {
    int n = 0;
    for (const Boite& b : boites()) n += b.b.Caption == caption;
    return n;
  }

  Liste liste_;
  modPrint::Imprimantes* ancienne_ = nullptr;
};

}  // namespace docprinttest
