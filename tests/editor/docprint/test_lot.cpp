// Batch printing: documents read with the rates of their own file and every line recomputed, laid
// out on the main window's page without the window: the open document stays as it was, and a
// saved document prints as it prints once opened in the window; the question for a changed
// document, five invoices made into five PDFs, then into one collected PDF.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "docprint/modPrintCode_pdf.h"
#include "docprint/ouverture_lot.h"
#include "docprint_env.h"
#include "tests/docprint/documents_env.h"
#include "document/vur.h"
#include "docprint/frmPrintMult.h"
#include "platform/atomicfile.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "print/printer.h"
#include "tests/common/limite_fichier.h"
#include "ui/event.h"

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
         },
         // The desktop's answer to which program opens a type: the file manager for folders.
         [this](const QString& p, const QStringList& a) {
           questions << p + u' ' + a.join(u' ');
           return associe;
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
  QStringList questions;  // the type queries made to the desktop
  QByteArray associe = "org.example.Fichiers.desktop\n";
  lanceur::Systeme ancienLanceur_;
  QString dossier_;
};

}  // namespace

namespace {

// The page of a saved document, as a batch run makes it from the window's page.
document::MiseEnPage PageLot(FrmMain& m, const QString& Fichier) {
  docprint::MesureDescriptions mesure;
  return docprint::OuvreDocumentLot(m.MiseEnPageImprimee(), Fichier, recalcul::ReglagesCourants(),
                                    mesure);
}

}  // namespace

TEST_F(Lot, ADocumentPrintsWithTheRatesOfItsFileEveryLineRecomputed) {
  const document::MiseEnPage p = PageLot(*m, ecrit(Facture(1, 3, QStringLiteral("19,6"))));
  EXPECT_EQ(p.taux[1], QStringLiteral("19,6"));
  EXPECT_EQ(p.lblTVA[6].texte, QStringLiteral("19,6%"));
  // Lines 20, 22 and 24: 66 before VAT, 12,94 of VAT at 19,6 %.
  ASSERT_EQ(p.lignes.size(), 3u);
  EXPECT_EQ(p.lignes[2].montantBrut, QStringLiteral("24"));
  EXPECT_EQ(p.txtBrut.texte, g("66,00 €"));
  EXPECT_EQ(p.txtNet.texte, g("78,94 €"));
  // The window keeps the rates in force.
  EXPECT_EQ(m->lblTVA[6].tag(), QStringLiteral("20"));
}

// The open document of the window: an invoice with a payment, typed and not changed since.
TEST_F(Lot, LeavesTheOpenDocumentAsItWas) {
  for (int k = 1; k <= 3; ++k) ecrit(Facture(k, 2 + k, QStringLiteral("19,6")));
  m->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
  ligne(0, QStringLiteral("100"), QStringLiteral("2"), 1, QStringLiteral("10%"));
  ligne(1, QStringLiteral("7,5"), QStringLiteral("4"), 2);
  facture(QStringLiteral("F-0007"));
  m->Montant(0);
  Module1::bModifie = false;
  const QByteArray valeurs = vur::Ecrit(m->DocumentFenetre());
  const document::MiseEnPage page = m->MiseEnPageImprimee();
  const QString annee = Module1::AnneeDossiers;
  fenetre(false).cmdPrint_Click(0);
  EXPECT_EQ(vur::Ecrit(m->DocumentFenetre()), valeurs);
  EXPECT_TRUE(m->MiseEnPageImprimee() == page);
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_EQ(Module1::AnneeDossiers, annee);
  EXPECT_EQ(m->txtN.Count(), 2);
}

namespace {

// A small invoice: a discount, two VAT rates, a title, a sub-total; number F-0007, whose payments
// the journal holds.
vur::Document FactureMelangee() {
  vur::Document d = Facture(7, 0, QStringLiteral("20"));
  d.NFacture = QStringLiteral("F-0007");
  d.Info = {QStringLiteral("Atelier Nord"), QStringLiteral("Service achats"),
            QStringLiteral("3 rue des Lilas"), QStringLiteral("67000 Strasbourg"),
            QStringLiteral("FR12345678901"), QStringLiteral("France")};
  d.Info6 = d.Info[0];
  d.Ref[0] = QStringLiteral("CMD-12");
  auto ligne = [&d](auto... champs) { d.Lignes.push_back(docprinttest::Ligne(champs...)); };
  ligne("", "Travaux de peinture du séjour et de la cuisine, reprise des plafonds et des "
        "boiseries, selon le descriptif joint au devis", "", "", "-1");
  ligne("P-1",
        "Peinture murale, deux couches sur enduit existant, fournitures comprises, protection "
        "des sols et des menuiseries, nettoyage du chantier en fin de travaux",
        "12,5", "40 m2", "1", "10%");
  ligne("P-2", "Lessivage", "3", "40", "1");
  ligne("", "Sous-total", "", "", "-1", "", "2");
  ligne("L-1", "Livre de coloris", "24", "1", "2");
  return d;
}

// A variant of the small invoice, and of the window's options; Images: the window shows the
// article pictures.
struct CasPage {
  const char* nom;
  void (*change)(vur::Document&);
  bool images = false;
  void (*options)(FrmMain&, const QString& Dossier) = nullptr;
};
void PrintTo(const CasPage& c, std::ostream* os) { *os << c.nom; }

// The window shows another document before the run: Modifier changes the small invoice into it.
void OuvreAutre(FrmMain& f, const QString& Dossier, void (*Modifier)(vur::Document&)) {
  vur::Document autre = FactureMelangee();
  autre.Lignes.erase(autre.Lignes.begin() + 1, autre.Lignes.end());
  autre.Lignes.push_back(docprinttest::Ligne("X", "Autre", "5", "1", "3"));
  Modifier(autre);
  const QString fichier = Dossier + QStringLiteral("/autre.vur");
  ASSERT_TRUE(testenv::writeAll(fichier, vur::Ecrit(autre)));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QStringLiteral("taux de TVA")), ui::vbOK);
  ASSERT_TRUE(f.OuvreFichier(fichier, false));
}

}  // namespace

class PageDuLot : public Lot, public ::testing::WithParamInterface<CasPage> {};

TEST_P(PageDuLot, IsThePageTheWindowPrintsOnceTheFileIsOpened) {
  vur::Document d = FactureMelangee();
  GetParam().change(d);
  if (GetParam().images) {
    // A picture twice as wide as high, and one twice as high as wide.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(dir_.path() + QStringLiteral("/P-1.png")));
    ASSERT_TRUE(image.transformed(QTransform().rotate(90))
                    .save(dir_.path() + QStringLiteral("/P-2.png")));
    d.Lignes[1].Img = dir_.path() + QStringLiteral("/P-1.png");
    d.Lignes[2].Img = dir_.path() + QStringLiteral("/P-2.png");
    m->chkImages.setValue(ui::vbChecked);
  }
  if (GetParam().options) GetParam().options(*m, dir_.path());
  Module1::bModifie = false;
  const QString f = ecrit(d);
  fenetre(false).cmdPrint_Click(0);
  const QStringList lot = docprinttest::description();
  ASSERT_GT(lot.size(), 40);
  if (GetParam().images) { EXPECT_EQ(lot.filter(QStringLiteral("p1 image")).size(), 2); }
  ASSERT_TRUE(m->OuvreFichier(f, false));
  m->mnuPrintDoc_Click();  // the print popup recomputes the document
  imprime();
  EXPECT_EQ(lot, docprinttest::description());
}

INSTANTIATE_TEST_SUITE_P(
    Factures, PageDuLot,
    ::testing::Values(
        CasPage{"DiscountTwoRatesSubTotalPayments", [](vur::Document&) {}},
        CasPage{"DiscountColumnHidden", [](vur::Document& d) { d.ColRab = QStringLiteral("1"); }},
        CasPage{"WithoutVat", [](vur::Document& d) { d.TVA = QStringLiteral("1"); }},
        CasPage{"CreditNoteAndOwnRemark",
                [](vur::Document& d) {
                  d.av[1] = QStringLiteral("50");
                  d.Remarque = QStringLiteral("Chantier à terminer avant le 30 avril.");
                  d.Echeance = QStringLiteral("09/04/2024");
                }},
        CasPage{"Quote",
                [](vur::Document& d) {
                  d.Type = QStringLiteral("0");
                  d.NFacture = QStringLiteral("D-0003");
                }},
        CasPage{"InAnotherLanguage", [](vur::Document& d) { d.Langue = QStringLiteral("1"); }},
        CasPage{"ArticlePictures", [](vur::Document&) {}, true},
        CasPage{"WithoutAutomaticTitles", [](vur::Document&) {}, false,
                [](FrmMain& f, const QString&) { f.chkTitres.setValue(ui::vbUnchecked); }},
        CasPage{"TitlesWithoutFrame", [](vur::Document&) {}, false,
                [](FrmMain& f, const QString&) { f.chkCadreTitre.setValue(ui::vbUnchecked); }},
        CasPage{"FirstColumnHidden", [](vur::Document&) {}, false,
                [](FrmMain& f, const QString&) { f.chkMasqueCol1.setValue(ui::vbChecked); }},
        CasPage{"WindowShowsAnotherDocument", [](vur::Document&) {}, false,
                [](FrmMain& f, const QString& Dossier) {
                  OuvreAutre(f, Dossier, [](vur::Document& a) {
                    a.TVA = QStringLiteral("1");
                    a.ColRab = QStringLiteral("1");
                    a.Langue = QStringLiteral("2");
                    a.Taux[0] = QStringLiteral("19,6");
                    a.av[1] = QStringLiteral("3");
                    a.Type = QStringLiteral("0");
                  });
                }}),
    [](const auto& i) { return std::string(i.param.nom); });

struct CasModifie {
  const char* nom;
  int reponse;
  bool imprime;
};
void PrintTo(const CasModifie& c, std::ostream* os) { *os << c.nom; }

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
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Les 5 documents ont été enregistrés en PDF dans le dossier « %1 ».")
                         .arg(Module1::DossiersFactures[4]),
                     ui::vbOK);
    fenetre(false).cmdPrint_Click(1);
  }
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
      QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
    GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  vur::Document d = Facture(40, 40, QStringLiteral("20"));
  for (int k = 0; k < 40; ++k) {
    d.Lignes[k].Art = QStringLiteral("ART-%1").arg(k + 1, 3, 10, QLatin1Char('0'));
    d.Lignes[k].Tva = QString::number(1 + k % 3);
  }
  const document::MiseEnPage page = PageLot(*m, ecrit(d));
  QString pdf;
  {
    uitest::Dialogs dlg;
    // A page of totals alone may be asked for; the user agrees.
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La dernière page")), ui::vbYes);
    const QString nom = modPrintCode::NomPDF(page.genre, page.numero, page.dateDocument);
    pdf = modPrintCode::CreePDF(page, nom, 0, 0, QString(), 0, 1, nullptr);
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
  const QString enLettres = page.lblChL.texte.simplified();
  ASSERT_GE(enLettres.size(), 20) << "no amount in words on the page";
  EXPECT_TRUE(texte.simplified().contains(enLettres.left(20))) << enLettres.toStdString();
}

// The PDF of an invoice goes to a temporary file of the PDF folder and replaces the earlier PDF
// only once written whole: a full disk while the PDF is written, or a failure at the last step,
// leaves the earlier PDF as it was and no temporary file, names the file and the reason, and the
// command hands on no file. The name goes to the printer directly: when the settings write of the
// automatic-saving name fails, the PDF still gets its own name and another invoice's PDF stays.
TEST_F(Lot, APdfReplacesTheEarlierOneOnlyWhenWrittenWhole) {
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  const document::MiseEnPage une = PageLot(*m, ecrit(Facture(1, 3, QStringLiteral("20"))));
  const document::MiseEnPage deux = PageLot(*m, ecrit(Facture(2, 4, QStringLiteral("20"))));
  const auto cree = [](const document::MiseEnPage& p) {
    return modPrintCode::CreePDF(p, modPrintCode::NomPDF(p.genre, p.numero, p.dateDocument), 0, 0,
                                 QString(), 0, 1, nullptr);
  };
  const QString dossier = platform::paths::resolve(Module1::DossiersFactures[4]);
  const QString pdf1 = dossier + QStringLiteral("/Facture_F-2024-0001.pdf");
  const QString pdf2 = dossier + QStringLiteral("/Facture_F-2024-0002.pdf");
  ASSERT_EQ(cree(deux), pdf2);
  ASSERT_EQ(cree(une), pdf1);
  const QByteArray avant1 = testenv::readAll(pdf1);
  ASSERT_TRUE(avant1.startsWith("%PDF") && avant1.trimmed().endsWith("%%EOF"));

  const QString echec = QStringLiteral("Le PDF n'a pas été enregistré. Impossible d'écrire le fichier « ") +
                        pdf1 + QStringLiteral(" » : ");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(echec + QStringLiteral("le PDF n'a pas pu être écrit en entier (disque plein ?). "
                                            "Un ancien fichier de ce nom reste tel qu'il était."),
                     ui::vbOK);
    testenv::FileSizeLimit disque(avant1.size() / 2);
    EXPECT_TRUE(cree(une).isEmpty());
  }
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(echec + QStringLiteral("erreur d'entrée-sortie.")), ui::vbOK);
    const auto ancien = platform::setAvantRemplacement([](const QString&) { return EIO; });
    EXPECT_TRUE(cree(une).isEmpty());
    platform::setAvantRemplacement(ancien);
  }
  EXPECT_EQ(testenv::readAll(pdf1), avant1);
  EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({QStringLiteral("Facture_F-2024-0001.pdf"), QStringLiteral("Facture_F-2024-0002.pdf")}));

  // The automatic-saving values can no longer be written: they still name invoice 2's PDF.
  ASSERT_EQ(cree(deux), pdf2);
  const QByteArray refait2 = testenv::readAll(pdf2);
  const QString store = platform::registry::storePath();
  ASSERT_TRUE(QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadUser));
  EXPECT_EQ(cree(une), pdf1);
  QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(modPrint::FichierPDFAuto(), pdf2);
  EXPECT_EQ(testenv::readAll(pdf2), refait2);
  EXPECT_TRUE(testenv::readAll(pdf1).trimmed().endsWith("%%EOF"));
}

// Among the files chosen, one that holds no document is left out and named at the end; a FIFO
// named like a document is not even listed. The others are printed.
TEST_F(Lot, AFileThatHoldsNoDocumentIsLeftOutAndNamed) {
  modPrint::setImprimantes(nullptr);
  ecrit(Facture(1, 3, QStringLiteral("20")));
  const QString vide = dossier_ + QStringLiteral("/Vide_F-2024-0009_20240310.vur");
  ASSERT_TRUE(testenv::writeAll(vide, QByteArray()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dossier_ + QStringLiteral("/Tube_F-2024-0008_20240310.vur")), 0600), 0);
  FrmPrintMult& w = fenetre(false);
  EXPECT_EQ(w.File1.listCount(), 2);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Ces fichiers n'ont pas été imprimés :\r\nLe fichier « ") + vide +
                         QStringLiteral(" » ne contient pas de devis ni de facture (fichier vide, "
                                        "binaire ou d'un autre codage) : il n'a pas été ouvert."),
                     ui::vbOK);
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Le document a été enregistré en PDF")),
                     ui::vbOK);
    w.cmdPrint_Click(1);
  }
  EXPECT_EQ(pdfs(), QStringList{QStringLiteral("Facture_F-2024-0001.pdf")});
}

// A run whose PDF files were made earlier asks once, before it makes any, naming those files:
// "Non" keeps each of them byte for byte and makes the others, "Annuler" makes none and leaves the
// window open with its selection, "Oui" replaces them. No other file is ever replaced unasked.
struct CasExistant {
  const char* nom;
  int reponse;
  bool remplace;     // the earlier PDF is replaced
  bool autreCree;    // the invoice without a PDF gets its own
  const char* fin;   // the start of the end message ("" when none)
};
void PrintTo(const CasExistant& c, std::ostream* os) { *os << c.nom; }

class PDFExistant : public Lot, public ::testing::WithParamInterface<CasExistant> {};

TEST_P(PDFExistant, IsNeverReplacedWithoutAQuestion) {
  modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
  ecrit(Facture(1, 3, QStringLiteral("20")));
  ecrit(Facture(2, 3, QStringLiteral("20")));
  const QString dossier = platform::paths::resolve(Module1::DataPath + QStringLiteral("/2024/PDF"));
  ASSERT_TRUE(QDir().mkpath(dossier));
  const QString ancien = dossier + QStringLiteral("/Facture_F-2024-0001.pdf");
  const QByteArray octets = "%PDF-1.4 fait plus tôt\n%%EOF\n";
  ASSERT_TRUE(testenv::writeAll(ancien, octets));
  const QString autre = dossier + QStringLiteral("/Facture_F-2024-0002.pdf");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Le fichier PDF « %1 » existe déjà. Le remplacer ?\r\n\r\n(Oui : il "
                                    "est remplacé ; Non : il est gardé tel quel et les autres PDF "
                                    "sont créés ; Annuler : aucun PDF n'est créé.)")
                         .arg(ancien),
                     GetParam().reponse);
    if (*GetParam().fin)
      dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(GetParam().fin)), ui::vbOK);
    fenetre(false).cmdPrint_Click(1);
    dlg.verify();
  }
  EXPECT_EQ(testenv::readAll(ancien) == octets, !GetParam().remplace);
  if (GetParam().remplace) { EXPECT_TRUE(testenv::readAll(ancien).trimmed().endsWith("%%EOF")); }
  EXPECT_EQ(QFile::exists(autre), GetParam().autreCree);
  EXPECT_EQ(frmPrintMult.isLoaded(), GetParam().reponse == ui::vbCancel);
  if (GetParam().reponse == ui::vbCancel) {
    EXPECT_EQ(frmPrintMult->File1.listCount(), 2);
    EXPECT_TRUE(frmPrintMult->File1.selected(0) && frmPrintMult->File1.selected(1));
    EXPECT_TRUE(lances.isEmpty());
  }
  EXPECT_FALSE(modFiles::bImpressionLot);
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, PDFExistant,
    ::testing::Values(
        CasExistant{"NonLeGarde", ui::vbNo, false, true,
                    "Le document a été enregistré en PDF dans le dossier"},
        CasExistant{"AnnulerNeCreeRien", ui::vbCancel, false, false, ""},
        CasExistant{"OuiLeRemplace", ui::vbYes, true, true,
                    "Les 2 documents ont été enregistrés en PDF"}),
    [](const auto& i) { return std::string(i.param.nom); });

// "Non" says how many earlier files were kept; several are named in one question.
TEST_F(Lot, SeveralEarlierPdfsAreNamedInOneQuestionAndTheKeptOnesCounted) {
  modPrint::setImprimantes(nullptr);
  for (int k = 1; k <= 3; ++k) ecrit(Facture(k, 2, QStringLiteral("20")));
  const QString dossier = platform::paths::resolve(Module1::DataPath + QStringLiteral("/2024/PDF"));
  ASSERT_TRUE(QDir().mkpath(dossier));
  for (int k : {1, 3})
    ASSERT_TRUE(testenv::writeAll(dossier + QStringLiteral("/Facture_F-2024-000%1.pdf").arg(k), "ancien"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(
                       QStringLiteral("Ces 2 fichiers PDF existent déjà :\r\n« %1/Facture_F-2024-0001.pdf »"
                                      "\r\n« %1/Facture_F-2024-0003.pdf »\r\n\r\nLes remplacer ?")
                           .arg(dossier)),
                   ui::vbNo);
  dlg.expectMsgBox(QStringLiteral("Le document a été enregistré en PDF dans le dossier « %1 ».\r\r2 "
                                  "fichiers PDF qui existaient déjà ont été gardés tels quels.")
                       .arg(dossier),
                   ui::vbOK);
  fenetre(false).cmdPrint_Click(1);
  dlg.verify();
  for (int k : {1, 3})
    EXPECT_EQ(testenv::readAll(dossier + QStringLiteral("/Facture_F-2024-000%1.pdf").arg(k)), "ancien");
}

// The PDF folder opens as a PDF opens: only through the program the desktop names for folders,
// never through a bare opener that would try every program it knows. Without one the end message
// says that the folder could not be opened, and nothing is started.
TEST_F(Lot, ThePdfFolderOpensOnlyThroughTheProgramTheDesktopNames) {
  modPrint::setImprimantes(nullptr);
  ecrit(Facture(1, 2, QStringLiteral("20")));
  associe.clear();
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("\r\rAucun programme n'est associé aux "
                                                          "dossiers : le dossier « ")),
                     ui::vbOK);
    fenetre(false).cmdPrint_Click(1);
    dlg.verify();
  }
  EXPECT_TRUE(lances.isEmpty()) << lances.join(u'|').toStdString();
  ASSERT_FALSE(questions.isEmpty());
  EXPECT_TRUE(questions.last().endsWith(QStringLiteral("query default inode/directory")))
      << questions.last().toStdString();
}

// A run that makes no PDF (the only one kept as it was) says so and leaves the folder closed:
// nothing new is there to see, whether the desktop names a program for folders or not.
TEST_F(Lot, ARunThatMakesNoPdfOpensNoFolder) {
  modPrint::setImprimantes(nullptr);
  ecrit(Facture(1, 2, QStringLiteral("20")));
  const QString dossier = platform::paths::resolve(Module1::DataPath + QStringLiteral("/2024/PDF"));
  ASSERT_TRUE(QDir().mkpath(dossier));
  ASSERT_TRUE(testenv::writeAll(dossier + QStringLiteral("/Facture_F-2024-0001.pdf"), "ancien"));
  for (const QByteArray& programme : {QByteArray("org.example.Fichiers.desktop\n"), QByteArray()}) {
    SCOPED_TRACE(programme.isEmpty() ? "no program for folders" : "a file manager");
    associe = programme;
    lances.clear();
    questions.clear();
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("existe déjà")), ui::vbNo);
    dlg.expectMsgBox(QStringLiteral("Aucun fichier PDF n'a été créé.\r\rUn fichier PDF qui existait "
                                    "déjà a été gardé tel quel."),
                     ui::vbOK);
    fenetre(false).cmdPrint_Click(1);
    dlg.verify();
    EXPECT_TRUE(lances.isEmpty()) << lances.join(u'|').toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
  }
}

namespace {

// The window shows its folder in one place, whole (or cut in its middle with its whole path in the
// tooltip), and no other text of it shows a piece of the path (the first two characters of
// "/tmp/…" read as a stray "/t" above the folder).
TEST_F(Lot, TheWindowShowsItsFolderOnceAndNoPieceOfItsPath) {
  FrmPrintMult& w = *frmPrintMult;
  w.Show();
  w.setDossier(dossier_);
  ui::DoEvents();
  QStringList textes;
  for (const ui::ControlBase* b : w.controls())
    if (auto* l = dynamic_cast<const ui::Label*>(b); l && l->visible() && !l->caption().isEmpty())
      textes << l->caption();
  EXPECT_EQ(textes, QStringList({QStringLiteral("Impression directe sur l'imprimante par défaut ou en PDF"),
                                 w.Dossier()}));
  EXPECT_TRUE(w.lblDossier.visible());
}

}  // namespace
