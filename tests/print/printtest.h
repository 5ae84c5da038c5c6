// What the print engine's tests share: a printer list of fake printers that record every page
// on a recording surface (documents, copies, duplex, abandon), and a fixture that installs it
// with A4 paper whose printable area is 200 × 287 mm at 600 dpi and starts a fresh job.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "print/clsPrint.h"
#include "platform/registry.h"
#include "print/printer.h"
#include "tests/common/gtest_dialogs.h"

namespace printtest {

// One document a fake printer received.
struct Document {
  int copies = 1;
  int duplex = 0;
  std::vector<std::unique_ptr<modPrint::RecordingSurface>> pages;
  bool ended = false, killed = false;
  // The texts drawn on page k (from 0), in order.
  QStringList texts(size_t k) const {
    QStringList t;
    for (const auto& c : pages[k]->of(QStringLiteral("DrawText"))) t << c.text;
    return t;
  }
};

struct FakeState {
  std::vector<Document> documents;
  int duplex = 0;
  std::function<void(int page)> onPage;  // called when a page opens (1 = first of a document)
  bool failEnd = false;
};

class FakePrinter : public modPrint::Imprimante {
 public:
  FakePrinter(const QString& name, std::shared_ptr<FakeState> st, bool refuseLandscape,
              double dpi, bool pdf)
      : name_(name), st_(std::move(st)), refuseLandscape_(refuseLandscape), dpi_(dpi), pdf_(pdf) {}
  QString DeviceName() const override { return name_; }
  bool EstPDF() const override { return pdf_; }
  int Orientation() const override { return orientation_; }
  int PaperSize() const override { return paper_; }
  bool SetOrientation(int v) override {
    if (v == 2 && refuseLandscape_) return false;
    orientation_ = v;
    return true;
  }
  bool SetPaperSize(int code) override {
    if (modPrint::TaillePapier(code).isEmpty()) return false;
    paper_ = code;
    return true;
  }
  int Copies() const override { return copies_; }
  void SetCopies(int n) override { copies_ = n; }
  void SetDuplex(int s) override { st_->duplex = s; }
  QSizeF PageMm() const override {
    QSizeF s = modPrint::TaillePapier(paper_);
    return orientation_ == 2 ? s.transposed() : s;
  }
  QSizeF PrintableMm() const override { return PageMm() - QSizeF(10, 10); }
  double DpiX() const override { return dpi_; }
  double DpiY() const override { return dpi_; }
  modPrint::DrawSurface& Surface() override {
    if (!open_) {
      st_->documents.emplace_back();
      st_->documents.back().copies = copies_;
      st_->documents.back().duplex = st_->duplex;
      open_ = true;
      newPage();
    }
    return *st_->documents.back().pages.back();
  }
  void NewPage() override {
    if (open_) newPage();
  }
  void EndDoc() override {
    if (st_->failEnd && open_) {
      throw ui::RuntimeError(482, QStringLiteral("Printer error"));
    }
    if (!open_) {  // the end of a document with no page drawn
      st_->documents.emplace_back();
      st_->documents.back().copies = copies_;
    }
    st_->documents.back().ended = true;
    open_ = false;
  }
  void KillDoc() override {
    if (open_) st_->documents.back().killed = true;
    open_ = false;
  }
  int copies_ = 1;

 private:
  void newPage() {
    st_->documents.back().pages.push_back(std::make_unique<modPrint::RecordingSurface>(dpi_, dpi_));
    if (st_->onPage) st_->onPage(int(st_->documents.back().pages.size()));
  }
  QString name_;
  std::shared_ptr<FakeState> st_;
  bool refuseLandscape_;
  double dpi_;
  bool pdf_;
  int orientation_ = 1, paper_ = 9;
  bool open_ = false;
};

// Printers "Laser" (duplex, default one-sided), "Jet" (no duplex), "\\srv\Reseau" and "PDF24".
class FakePrinters : public modPrint::Imprimantes {
 public:
  QStringList noms{QStringLiteral("Laser"), QStringLiteral("Jet"), QStringLiteral("\\\\srv\\Reseau"),
                   QStringLiteral("PDF24")};
  QString defaut = QStringLiteral("Laser");
  std::map<QString, std::shared_ptr<FakeState>> states;
  bool refuseLandscape = false;
  double dpi = 600;
  int startCopies = 1;

  std::shared_ptr<FakeState> state(const QString& n) {
    auto& s = states[n];
    if (!s) s = std::make_shared<FakeState>();
    return s;
  }
  QStringList Noms() const override { return noms; }
  QString NomDefaut() const override { return defaut; }
  bool Reseau(const QString& n) const override { return n.startsWith(QLatin1String("\\\\")); }
  bool DuplexPossible(const QString& n) const override { return n == QLatin1String("Laser"); }
  int DuplexDefaut(const QString&) const override { return 1; }
  std::unique_ptr<modPrint::Imprimante> Ouvre(const QString& n) const override {
    if (!noms.contains(n)) return nullptr;
    auto p = std::make_unique<FakePrinter>(n, const_cast<FakePrinters*>(this)->state(n),
                                           refuseLandscape, dpi, n == QLatin1String("PDF24"));
    p->copies_ = startCopies;
    return p;
  }
};

// Installs the fake printers and starts a job on "Laser" (A4 portrait, printable 200 × 287 mm).
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = modPrint::setImprimantes(&printers);
    modPrint::PoliceDefaut = QStringLiteral("Arial");
    modPrint::TaillePoliceDefaut = 9;
    Module1::bCreationPDF = false;
    modFiles::bImpressionLot = false;
    modFiles::NbDocsLot = 0;
    QFile::remove(settingsFile());
    modPrint::InitJob();
  }
  static QString settingsFile() {
    return QFileInfo(platform::registry::storePath()).absolutePath() +
           QStringLiteral("/Imprimantes.ini");
  }
  void TearDown() override {
    modPrint::PrintJob.reset();
    modPrint::setImprimantes(old_);
    Module1::bCreationPDF = false;
    modFiles::bImpressionLot = false;
  }
  clsPrint& job() { return *modPrint::PrintJob; }
  // A job of n pages whose page k carries the text "Pk".
  void pages(int n) {
    for (int k = 1; k <= n; ++k) {
      if (k > 1) job().PageBreaks.Add();
      job().Labels.Add(QStringLiteral("P%1").arg(k), 0, 0, 20, 10, false);
    }
  }
  FakeState& laser() { return *printers.state(QStringLiteral("Laser")); }

  FakePrinters printers;

 private:
  modPrint::Imprimantes* old_ = nullptr;
};

}  // namespace printtest
