// Where PDF files went: "Créer un PDF" and the PDF by e-mail name the file they wrote and say when
// no program is associated with PDF files or with mail; a batch run names the folder of its PDF
// files and leaves the open document as it was; printed on the PDF printer without a name set,
// a document proposes its own PDF name.
#include <QDir>

#include "core/Module1.h"
#include "docprint/frmPrintMult.h"
#include "docprint_env.h"
#include "document/vur.h"
#include "platform/lanceur.h"
#include "print/frmPrint.h"
#include "print/modPDF24.h"

using docprinttest::DocPrintTest;

namespace {

// The desktop as a case sees it: which tools exist and which MIME types have a program.
struct Bureau {
  bool outils = true;        // xdg-open, xdg-email and xdg-mime are installed
  bool lecteurPDF = true;    // a program is associated with application/pdf
  bool messagerie = true;    // a program is associated with mailto:
};

class MessagesPDF : public DocPrintTest {
 protected:
  void SetUp() override {
    DocPrintTest::SetUp();
    if (HasFatalFailure()) return;
    modPrint::setImprimantes(nullptr);  // the system's printers and the program's "PDF24"
    ancien_ = lanceur::installe({});
  }
  void TearDown() override {
    lanceur::installe(ancien_);
    frmPrintMult.reset();
    DocPrintTest::TearDown();
  }
  // Installs the desktop b; what is started is noted in lances.
  void bureau(Bureau b) {
    lanceur::installe(
        {[b](const QString& p) { return b.outils ? QStringLiteral("/usr/bin/") + p : QString(); },
         [this](const QString& p, const QStringList& a) {
           lances << p + u' ' + a.join(u' ');
           return true;
         },
         [b](const QString&, const QStringList& a) -> QByteArray {
           if (a.value(2) == QLatin1String("application/pdf"))
             return b.lecteurPDF ? "org.exemple.Lecteur.desktop\n" : "";
           if (a.value(2) == QLatin1String("x-scheme-handler/mailto"))
             return b.messagerie ? "org.exemple.Courrier.desktop\n" : "";
           return "";
         }});
  }
  // The open invoice F-0007 of two lines.
  void factureOuverte() {
    ligne(0, QStringLiteral("100"), QStringLiteral("2"), 1);
    ligne(1, QStringLiteral("7,5"), QStringLiteral("4"), 2);
    facture(QStringLiteral("F-0007"));
    m->Montant(0);
  }
  // The PDF of the open document: its kind word, "_" and its number, in the year's PDF folder.
  QString pdfAttendu() const {
    return QDir(Module1::DossiersFactures[4]).filePath(m->NomPDF() + QStringLiteral(".pdf"));
  }

  QStringList lances;
  lanceur::Systeme ancien_;
};

struct CasCommande {
  const char* nom;
  int mail;
  Bureau bureau;
  const char* message;  // what the message says besides the file's name
  int icone;
  const char* lance;    // what is started ("" nothing), FICHIER and DOSSIER standing for them
};
void PrintTo(const CasCommande& c, std::ostream* os) { *os << c.nom; }

class CommandePDF : public MessagesPDF, public ::testing::WithParamInterface<CasCommande> {};

TEST_P(CommandePDF, NamesTheFileItWroteAndWhatBecameOfIt) {
  const CasCommande& c = GetParam();
  factureOuverte();
  bureau(c.bureau);
  const QString fichier = pdfAttendu();
  QString message;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.message)), ui::vbOK)
        .buttons(ui::vbOKOnly | c.icone);
    const QString ecrit = m->CreatePDFFile(c.mail, 0, QString(), 0, 0);
    EXPECT_EQ(ecrit, fichier);
    ASSERT_EQ(dlg.log().size(), 1);
    message = dlg.log().first();
  }
  EXPECT_TRUE(testenv::readAll(fichier).startsWith("%PDF"));
  EXPECT_TRUE(message.contains(QStringLiteral("« %1 »").arg(fichier))) << message.toStdString();
  QString lance = QString::fromUtf8(c.lance);
  lance.replace(QStringLiteral("FICHIER"), fichier)
      .replace(QStringLiteral("DOSSIER"), QFileInfo(fichier).absolutePath());
  EXPECT_EQ(lances, lance.isEmpty() ? QStringList() : QStringList{lance});
}

INSTANTIATE_TEST_SUITE_P(
    Bureaux, CommandePDF,
    ::testing::Values(
        CasCommande{"OuvertDansLeLecteur", 0, {}, "Le PDF a été enregistré dans le fichier",
                    ui::vbInformation, "/usr/bin/xdg-open FICHIER"},
        CasCommande{"SansLecteurPDF", 0, {true, false, true},
                    "Aucun programme n'est associé aux fichiers PDF", ui::vbExclamation, ""},
        CasCommande{"SansOutilsDuBureau", 0, {false, false, false},
                    "Aucun programme n'est associé aux fichiers PDF", ui::vbExclamation, ""},
        CasCommande{"JointAUnMessage", 1, {}, "et joint à un nouveau message", ui::vbInformation,
                    "/usr/bin/xdg-email --attach FICHIER"},
        CasCommande{"SansMessagerie", 1, {true, true, false},
                    "aucun programme de messagerie n'est associé", ui::vbExclamation,
                    "/usr/bin/xdg-open DOSSIER"}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(MessagesPDF, OpeningAPdfWithoutAViewerSaysSo) {
  bureau({true, false, true});
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Aucun programme n'est associé aux fichiers PDF : le fichier « /tmp/a.pdf » "
                   "n'a pas pu être ouvert.",
                   ui::vbOK);
  m->OpenPDF(QStringLiteral("/tmp/a.pdf"));
  EXPECT_TRUE(lances.isEmpty());
}

// Printed on the PDF printer with no automatic name set, the save dialog proposes the document's
// PDF name in the year's PDF folder; a table printed afterwards proposes none.
TEST_F(MessagesPDF, ThePdfPrinterProposesTheDocumentsName) {
  factureOuverte();
  modRegistre::AutoSavePDF(QString(), QString());
  ASSERT_TRUE(modPrint::FichierPDFAuto().isEmpty());
  ASSERT_TRUE(modPrint::ChoisitPrinter(modPrint::kPDF24));
  const QString choisi = dir_.path() + QStringLiteral("/choisi.pdf");
  {
    uitest::Dialogs dlg;
    dlg.expectSaveFile(choisi).from(pdfAttendu());
    modPrintCode::ImprimeDevisFacture(m->MiseEnPageImprimee(), false, true, false, m);
  }
  EXPECT_TRUE(testenv::readAll(choisi).startsWith("%PDF"));
  EXPECT_TRUE(modPrint::FichierPDFPropose().isEmpty());
}

// After "Créer un PDF" of one invoice, another invoice printed on "PDF24" through the print dialog
// proposes its own PDF name, never the former one's (whether that file is still there or not),
// and the print says which file it wrote.
TEST_F(MessagesPDF, ThePrintDialogsPdfProposesTheOpenDocumentsNameAndSaysWhereItWent) {
  bureau({});
  for (const bool precedentPresent : {true, false}) {
    SCOPED_TRACE(precedentPresent ? "PDF précédent présent" : "PDF précédent effacé");
    [&] {
      factureOuverte();
      const QString precedent = pdfAttendu();
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(ui::testing::contains("Le PDF a été enregistré"), ui::vbOK);
        ASSERT_EQ(m->CreatePDFFile(0, 0, QString(), 0, 0), precedent);
      }
      if (!precedentPresent) { ASSERT_TRUE(QFile::remove(precedent)); }
      const QByteArray avant = testenv::readAll(precedent);

      facture(QStringLiteral("F-0008"));
      m->Montant(0);
      const QString propre = pdfAttendu();
      ASSERT_NE(propre, precedent);
      const QString choisi = dir_.path() + QStringLiteral("/choisi.pdf");
      QFile::remove(choisi);
      {
        uitest::Dialogs dlg;
        dlg.expectModal<FrmPrint>([](FrmPrint& f) {
          for (int i = 0; i < f.cboPrinters.listCount(); ++i)
            if (f.cboPrinters.list(i) == modPrint::kPDF24) f.cboPrinters.setListIndex(i);
          ASSERT_EQ(f.cboPrinters.text(), modPrint::kPDF24);
          f.cmdPrint.click();
        });
        dlg.expectSaveFile(choisi).from(propre);
        dlg.expectMsgBox(QStringLiteral("Le PDF a été enregistré dans le fichier « %1 ».").arg(choisi),
                         ui::vbOK)
            .buttons(ui::vbOKOnly | ui::vbInformation);
        modPrintCode::ImprimeDevisFacture(m->MiseEnPageImprimee(), false, false, false, m);
      }
      EXPECT_TRUE(testenv::readAll(choisi).startsWith("%PDF"));
      // The former document's PDF is left as it was.
      EXPECT_EQ(testenv::readAll(precedent), avant);
      EXPECT_EQ(QFile::exists(precedent), precedentPresent);
    }();
  }
}

namespace {

vur::Document Facture(int numero, const QString& date) {
  vur::Document d;
  d.Info[0] = QStringLiteral("Client %1").arg(numero);
  d.Info6 = d.Info[0];
  d.Type = QStringLiteral("1");
  d.NFacture = QStringLiteral("F-%1").arg(numero);
  d.Date = date;
  d.Etat = QStringLiteral("1");
  d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
  vur::LigneDocument l;
  l.Descr = QStringLiteral("Article");
  l.Unit = QStringLiteral("10");
  l.Quant = QStringLiteral("2");
  l.Tva = QStringLiteral("1");
  d.Lignes.push_back(l);
  return d;
}

struct CasLot {
  const char* nom;
  int bouton;   // 0 print, 1 PDF
  bool fusion;  // "1 seul PDF"
  const char* message;  // "" none
};
void PrintTo(const CasLot& c, std::ostream* os) { *os << c.nom; }

}  // namespace

class LotPDF : public MessagesPDF, public ::testing::WithParamInterface<CasLot> {};

// Two invoices of this year and one of the year before, from a batch run: the message names the
// folders written; the open document, its page and the year folders stay as they were.
TEST_P(LotPDF, NamesWhereItsFilesWentAndLeavesTheOpenDocument) {
  const CasLot& c = GetParam();
  bureau({});
  const QString dossier = dir_.path() + QStringLiteral("/lot");
  QDir().mkpath(dossier);
  const QString annee = Module1::AnneeDossiers;
  const QString avant = QString::number(annee.toInt() - 1);
  int k = 0;
  for (const QString& date : {"10/03/" + annee, "11/03/" + annee, "12/03/" + avant}) {
    const vur::Document d = Facture(++k, date);
    ASSERT_TRUE(testenv::writeAll(QStringLiteral("%1/%2_%3.vur").arg(dossier, d.Info6, d.NFacture),
                                  vur::Ecrit(d)));
  }
  factureOuverte();
  Module1::bModifie = false;
  const QByteArray valeurs = vur::Ecrit(m->DocumentFenetre());
  const document::MiseEnPage page = m->MiseEnPageImprimee();
  const QString pdfAnnee = Module1::DossiersFactures[4];

  // Printed on the recording printer; PDF files on the program's PDF printer.
  if (c.bouton == 0) modPrint::setImprimantes(&liste_);
  FrmPrintMult& w = *frmPrintMult;
  w.setDossier(dossier);
  for (int i = 0; i < w.File1.listCount(); ++i) w.File1.setSelected(i, true);
  if (c.fusion) w.chkFusion.setValue(ui::vbChecked);
  QString message;
  {
    uitest::Dialogs dlg;
    if (*c.message) dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.message)), ui::vbOK);
    w.cmdPrint_Click(c.bouton);
    if (*c.message) message = dlg.log().value(0);
  }
  if (c.bouton == 1 && !c.fusion) {
    EXPECT_TRUE(message.contains(QStringLiteral("« %1 »").arg(pdfAnnee))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString(pdfAnnee).replace(annee, avant))) << message.toStdString();
  } else if (c.fusion) {
    EXPECT_TRUE(message.contains(pdfAnnee + QStringLiteral("/Lot_"))) << message.toStdString();
  }
  EXPECT_EQ(vur::Ecrit(m->DocumentFenetre()), valeurs);
  EXPECT_TRUE(m->MiseEnPageImprimee() == page);
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_EQ(Module1::AnneeDossiers, annee);
  EXPECT_EQ(Module1::DossiersFactures[4], pdfAnnee);
}

INSTANTIATE_TEST_SUITE_P(
    Sorties, LotPDF,
    ::testing::Values(CasLot{"Impression", 0, false, ""},
                      CasLot{"PDF", 1, false, "Les 3 documents ont été enregistrés en PDF dans les dossiers"},
                      CasLot{"UnSeulPDF", 1, true, "réunis dans le fichier PDF"}),
    [](const auto& i) { return std::string(i.param.nom); });

namespace {

// What stands under the name of the PDF to come, in the year's PDF folder of a shared data folder.
struct CasNomPDF {
  const char* nom;
  // "" nothing; "pdf" an earlier PDF of that name; "dossier" a folder; else a link to that file of
  // the data folder, "FACTURE" standing for another invoice's document file.
  const char* lien;
  const char* refus;  // what the refusal says besides the file's name; "" the PDF is written
};
void PrintTo(const CasNomPDF& c, std::ostream* os) { *os << c.nom; }

}  // namespace

class NomDuPDF : public MessagesPDF, public ::testing::WithParamInterface<CasNomPDF> {};

// "Créer un PDF" writes the PDF under its own name: a link found there, to the settings, the
// journal, another invoice or a table, is replaced by the PDF and the file it named keeps its bytes;
// a folder there is refused, the message naming the file and why.
TEST_P(NomDuPDF, CreatingAPdfNeverWritesThroughALinkAtItsName) {
  const CasNomPDF& c = GetParam();
  bureau({});
  factureOuverte();
  const QString fichier = pdfAttendu();
  const QString lien = QString::fromUtf8(c.lien);
  QString cible;
  if (lien == QLatin1String("pdf")) {
    ASSERT_TRUE(testenv::writeAll(fichier, "%PDF-1.4 ancien"));
  } else if (lien == QLatin1String("dossier")) {
    ASSERT_TRUE(testenv::writeAll(fichier + QStringLiteral("/garde.txt"), "garde"));
  } else if (lien == QLatin1String("FACTURE")) {
    cible = QDir(Module1::DossiersFactures[1]).filePath(QStringLiteral("Client 6_F-6.vur"));
    ASSERT_TRUE(testenv::writeAll(cible, vur::Ecrit(Facture(6, QStringLiteral("01/03/2024")))));
  } else if (!lien.isEmpty()) {
    cible = dir_.path() + u'/' + lien;
  }
  QByteArray avant;
  if (!cible.isEmpty()) {
    avant = testenv::readAll(cible);
    ASSERT_FALSE(avant.isEmpty()) << cible.toStdString();
    ASSERT_TRUE(QFile::link(QFileInfo(fichier).dir().relativeFilePath(cible), fichier));
  }
  const QString refus = QString::fromUtf8(c.refus);
  {
    uitest::Dialogs dlg;
    // Whatever stands at the name, a file or a link, is replaced on the user's "Oui" only.
    if (!lien.isEmpty() && refus.isEmpty())
      dlg.expectMsgBox(QStringLiteral("Le fichier PDF « %1 » existe déjà. Le remplacer ?").arg(fichier), ui::vbYes)
          .buttons(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    if (refus.isEmpty())
      dlg.expectMsgBox(QStringLiteral("Le PDF a été enregistré dans le fichier « %1 ».").arg(fichier), ui::vbOK);
    else
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("« %1 » : %2").arg(fichier, refus)), ui::vbOK);
    // "Fichiers PDF", "Créer un PDF", "Ce Devis / Facture".
    m->mnuPDFsave[0].click();
  }
  if (!refus.isEmpty()) {
    EXPECT_TRUE(lances.isEmpty());
    EXPECT_EQ(testenv::readAll(fichier + QStringLiteral("/garde.txt")), "garde");
    return;
  }
  EXPECT_EQ(lances, QStringList{QStringLiteral("/usr/bin/xdg-open ") + fichier});
  if (!cible.isEmpty()) { EXPECT_TRUE(testenv::readAll(cible) == avant) << "written through the link: " << cible.toStdString(); }
  const QFileInfo pdf(fichier);
  EXPECT_FALSE(pdf.isSymLink());
  EXPECT_TRUE(pdf.isFile());
  const QByteArray ecrit = testenv::readAll(fichier);
  EXPECT_TRUE(ecrit.startsWith("%PDF")) << ecrit.left(20).toStdString();
  EXPECT_TRUE(ecrit.trimmed().endsWith("%%EOF")) << "not the new PDF";
  EXPECT_EQ(QDir(pdf.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{pdf.fileName()});
}

INSTANTIATE_TEST_SUITE_P(
    Places, NomDuPDF,
    ::testing::Values(CasNomPDF{"NothingThere", "", ""}, CasNomPDF{"AnEarlierPdf", "pdf", ""},
                      CasNomPDF{"LinkToTheSettings", "Param.ini", ""},
                      CasNomPDF{"LinkToTheJournal", "Data/Journal.csv", ""},
                      CasNomPDF{"LinkToAnotherInvoice", "FACTURE", ""},
                      CasNomPDF{"LinkToATable", "Data/Articles.csv", ""},
                      CasNomPDF{"AFolderThere", "dossier", "un dossier porte ce nom."}),
    [](const auto& i) { return std::string(i.param.nom); });

// "Créer un PDF" of a document whose PDF exists asks before replacing it; "Non" keeps the earlier
// PDF, or the link standing there and the file it names, as they were and makes nothing.
TEST_F(MessagesPDF, CreatingAPdfOverAnEarlierOneIsAskedAndNoKeepsIt) {
  bureau({});
  factureOuverte();
  const QString fichier = pdfAttendu();
  for (const bool lien : {false, true}) {
    SCOPED_TRACE(lien ? "link to the settings" : "earlier PDF");
    [&] {
      lances.clear();
      QFile::remove(fichier);
      QByteArray avant = "%PDF-1.4 ancien";
      if (lien) {
        avant = testenv::readAll(param());
        ASSERT_TRUE(QFile::link(QFileInfo(fichier).dir().relativeFilePath(param()), fichier));
      } else {
        ASSERT_TRUE(testenv::writeAll(fichier, avant));
      }
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(QStringLiteral("Le fichier PDF « %1 » existe déjà. Le remplacer ?").arg(fichier), ui::vbNo)
            .buttons(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        m->mnuPDFsave[0].click();
      }
      EXPECT_EQ(testenv::readAll(fichier), avant);
      EXPECT_EQ(QFileInfo(fichier).isSymLink(), lien);
      if (lien) { EXPECT_EQ(testenv::readAll(param()), avant); }
      EXPECT_TRUE(lances.isEmpty());
      const QFileInfo pdf(fichier);
      EXPECT_EQ(QDir(pdf.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{pdf.fileName()});
    }();
  }
}

// A batch run's PDF of an invoice, under a name where a link to the settings stands: the run asks
// whether to replace the PDF that seems to be there, and on "Oui" the PDF takes the link's place;
// the settings keep their bytes.
TEST_F(MessagesPDF, ABatchRunNeverWritesAPdfThroughALinkAtItsName) {
  bureau({});
  const QString dossier = dir_.path() + QStringLiteral("/lot");
  ASSERT_TRUE(QDir().mkpath(dossier));
  const vur::Document d = Facture(1, QStringLiteral("10/03/") + Module1::AnneeDossiers);
  ASSERT_TRUE(testenv::writeAll(QStringLiteral("%1/%2_%3.vur").arg(dossier, d.Info6, d.NFacture), vur::Ecrit(d)));
  factureOuverte();
  Module1::bModifie = false;
  const QString pdf = Module1::DossiersFactures[4] + QStringLiteral("/Facture_F-1.pdf");
  const QByteArray reglages = testenv::readAll(param());
  ASSERT_TRUE(QFile::link(QFileInfo(pdf).dir().relativeFilePath(param()), pdf));

  FrmPrintMult& w = *frmPrintMult;
  w.setDossier(dossier);
  ASSERT_EQ(w.File1.listCount(), 1);
  w.File1.setSelected(0, true);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Le fichier PDF « %1 » existe déjà.").arg(pdf)), ui::vbYes);
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("enregistré")), ui::vbOK);
    w.cmdPrint_Click(1);
  }
  EXPECT_TRUE(testenv::readAll(param()) == reglages) << "the settings were written through the link";
  EXPECT_FALSE(QFileInfo(pdf).isSymLink());
  EXPECT_TRUE(testenv::readAll(pdf).startsWith("%PDF"));
}

}  // namespace
