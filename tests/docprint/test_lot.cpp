// Batch printing: documents read with the rates of their own file and every line recomputed, the
// question for a changed document, five invoices made into five PDFs, then into one collected PDF.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "docprint/ouverture_lot.h"
#include "docprint_env.h"
#include "editor/vur.h"
#include "platform/lanceur.h"
#include "print/frmPrintMult.h"

using docprinttest::DocPrintTest;
using totalstest::g;

namespace {

// An invoice of n lines (price 10 + k, quantity 2, VAT code 1) saved with rate Taux1 for code 1.
vur::Document Facture(int numero, int n, const QString& Taux1) {
  vur::Document d;
  d.Info[0] = QStringLiteral("Client %1").arg(numero);
  d.Info6 = d.Info[0];
  d.Type = QStringLiteral("1");
  d.NFacture = QStringLiteral("F-2024-%1").arg(numero, 4, 10, QLatin1Char('0'));
  d.Date = QStringLiteral("10/03/2024");
  d.Etat = QStringLiteral("1");
  d.Taux = {Taux1, QStringLiteral("5,5"), QStringLiteral("10")};
  for (int k = 0; k < n; ++k) {
    vur::LigneDocument l;
    l.Descr = QStringLiteral("Article %1 de la facture %2").arg(k).arg(numero);
    l.Unit = QString::number(10 + k);
    l.Quant = QStringLiteral("2");
    l.Tva = QStringLiteral("1");
    d.Lignes.push_back(l);
  }
  return d;
}

class Lot : public DocPrintTest {
 protected:
  void SetUp() override {
    DocPrintTest::SetUp();
    if (HasFatalFailure()) return;
    ancienLanceur_ = lanceur::installe(
        {[](const QString& p) { return QStringLiteral("/usr/bin/") + p; },
         [this](const QString& p, const QStringList& a) {
           lances << p + u' ' + a.join(u' ');
           return true;
         }});
    dossier_ = dir_.path() + QStringLiteral("/lot");
    QDir().mkpath(dossier_);
  }
  void TearDown() override {
    frmPrintMult.reset();
    lanceur::installe(ancienLanceur_);
    modFiles::bImpressionLot = false;
    DocPrintTest::TearDown();
  }
  QString ecrit(const vur::Document& d) {
    const QString f = dossier_ + QStringLiteral("/%1_%2_20240310.vur").arg(d.Info6, d.NFacture);
    EXPECT_TRUE(testenv::writeAll(f, vur::Ecrit(d)));
    return f;
  }
  // The window on the folder, every file selected.
  FrmPrintMult& fenetre(bool fusion) {
    FrmPrintMult& w = *frmPrintMult;
    w.setDossier(dossier_);
    for (int i = 0; i < w.File1.listCount(); ++i) w.File1.setSelected(i, true);
    if (fusion) w.chkFusion.setValue(ui::vbChecked);
    return w;
  }
  QStringList pdfs() const {
    return QDir(Module1::DossiersFactures[4]).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  }
  static int pages(const QString& f) {
    const QByteArray b = testenv::readAll(f);
    return int(b.count("/Type /Page\n") + b.count("/Type /Page\r") + b.count("/Type /Page>") +
               b.count("/Type /Page "));
  }

  QStringList lances;
  lanceur::Systeme ancienLanceur_;
  QString dossier_;
};

}  // namespace

TEST_F(Lot, ADocumentPrintsWithTheRatesOfItsFileEveryLineRecomputed) {
  const QString f = ecrit(Facture(1, 3, QStringLiteral("19,6")));
  modFiles::bImpressionLot = true;
  m->NewFD(0);
  docprint::OuvreDocumentLot(f);
  EXPECT_EQ(m->lblTVA[6].tag(), QStringLiteral("19,6"));
  EXPECT_EQ(m->lblTVA[1].tag(), QStringLiteral("1"));
  // Lines 20, 22 and 24: 66 before VAT, 12,94 of VAT at 19,6 %.
  EXPECT_EQ(m->txtM[2].tag(), QStringLiteral("24"));
  EXPECT_EQ(m->txtBrut.tag(), QStringLiteral("66"));
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("78,94"));
  // The next document with today's rates gets them back.
  m->NewFD(0);
  docprint::OuvreDocumentLot(ecrit(Facture(2, 1, QStringLiteral("20"))));
  EXPECT_EQ(m->lblTVA[6].tag(), QStringLiteral("20"));
  EXPECT_EQ(m->lblTVA[1].tag(), QString());
}

struct CasModifie {
  const char* nom;
  int reponse;
  bool imprime;
};

class DocumentModifie : public Lot, public ::testing::WithParamInterface<CasModifie> {};

TEST_P(DocumentModifie, IsOfferedForSavingOnceAndNoStopsTheRun) {
  ecrit(Facture(1, 2, QStringLiteral("20")));
  m->NewFD(2);
  ligne(0, QStringLiteral("100"), QStringLiteral("1"), 1);
  m->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
  m->cmbEtat.setListIndex(0);
  Module1::bModifie = true;
  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("impression multiple")), GetParam().reponse);
    if (GetParam().reponse == ui::vbYes) dlg.expectMsgBox(ui::testing::anyText(), ui::vbOK);
    fenetre(false).cmdPrint_Click(0);
  }
  EXPECT_EQ(imprimante.documents, GetParam().imprime ? 1 : 0);
  EXPECT_FALSE(modFiles::bImpressionLot);
}

INSTANTIATE_TEST_SUITE_P(Reponses, DocumentModifie,
                         ::testing::Values(CasModifie{"Non", ui::vbNo, false},
                                           CasModifie{"OuiEtEnregistre", ui::vbYes, true}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST_F(Lot, FiveInvoicesMakeFivePdfsThenOneCollectedPdf) {
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  for (int k = 1; k <= 5; ++k) ecrit(Facture(k, 3 + k, QStringLiteral("20")));
  fenetre(false).cmdPrint_Click(1);
  const QStringList cinq = pdfs();
  ASSERT_EQ(cinq.size(), 5) << cinq.join(u',').toStdString();
  for (const QString& f : cinq) {
    EXPECT_TRUE(f.startsWith(QStringLiteral("Facture_F-2024-000"))) << f.toStdString();
    EXPECT_TRUE(testenv::readAll(Module1::DossiersFactures[4] + u'/' + f).startsWith("%PDF"));
  }
  ASSERT_FALSE(lances.isEmpty());
  EXPECT_TRUE(lances.last().endsWith(QStringLiteral("/PDF"))) << lances.last().toStdString();
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("réunis dans le fichier PDF")), ui::vbOK);
    fenetre(true).cmdPrint_Click(1);
  }
  QStringList lots = pdfs().filter(QStringLiteral("Lot_"));
  ASSERT_EQ(lots.size(), 1);
  EXPECT_EQ(pages(Module1::DossiersFactures[4] + u'/' + lots[0]), 5);
  EXPECT_EQ(pdfs().size(), 6);
}

namespace {

// What a command prints on its standard output (empty when it could not run).
QString sortie(const QString& programme, const QStringList& arguments) {
  QProcess p;
  p.start(programme, arguments);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return QString();
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

}  // namespace

// An open invoice of 40 lines made into a PDF on the program's own PDF printer, read back as a
// reader of the file sees it: every line in order, the sub-total carried to the next page, the
// totals, the VAT table and the amount in words; the file passes a structural check.
TEST_F(Lot, FortyLineInvoiceMakesAReadablePdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
    GTEST_SKIP() << "pdftotext or qpdf is not installed";
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  vur::Document d = Facture(40, 40, QStringLiteral("20"));
  for (int k = 0; k < 40; ++k) {
    d.Lignes[k].Art = QStringLiteral("ART-%1").arg(k + 1, 3, 10, QLatin1Char('0'));
    d.Lignes[k].Tva = QString::number(1 + k % 3);
  }
  modFiles::bImpressionLot = true;
  m->NewFD(0);
  docprint::OuvreDocumentLot(ecrit(d));
  modFiles::bImpressionLot = false;
  m->chkChL.setValue(ui::vbChecked);
  QString pdf;
  {
    uitest::Dialogs dlg;
    // A page of totals alone may be asked for; the user agrees.
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    pdf = m->CreatePDFFile(0, 0, QString(), 0, 1);
  }
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(sortie(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf})
                  .contains(QStringLiteral("No syntax or stream encoding errors")));
  const QString texte = sortie(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  qsizetype depuis = 0;
  for (int k = 1; k <= 40; ++k) {
    const qsizetype ici = texte.indexOf(QStringLiteral("ART-%1").arg(k, 3, 10, QLatin1Char('0')), depuis);
    ASSERT_GE(ici, depuis) << "line " << k << " missing or out of order";
    depuis = ici;
  }
  for (const char* attendu : {"Sous-Total", "(suite page suivante)", "Report de la page précédente",
                              "Montant total HT", "Montant total TTC", "Détail TVA", "5,5%", "10%"})
    EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
  const QString enLettres = m->lblChL.caption().simplified();
  ASSERT_GE(enLettres.size(), 20) << "no amount in words on the window";
  EXPECT_TRUE(texte.simplified().contains(enLettres.left(20))) << enLettres.toStdString();
}
