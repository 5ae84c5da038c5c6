// The PDF commands of the main window: the "Fichiers PDF" popup, the PDF of the open quote or
// invoice (its page made on the PDF printers by docprint/modPrintCode_pdf.h, then opened, or
// handed to the e-mail program), and the opening of a PDF file in the viewer.
#include <QFileInfo>

#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/modPDF24.h"
#include "print/printer.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

QString DossierPDF() {
  QString d = Module1::DossiersFactures[4];
  return platform::paths::resolve(d);
}

}  // namespace

void FrmMain::designPDF() {
  mnuPDF.setCaption(QStringLiteral("PDF"));
  mnuPDF.setVisible(false);
  mnuPDFCreate.setCaption(QStringLiteral("Créer un PDF"));
  mnuPDFsave.setName(QStringLiteral("mnuPDFsave"));
  mnuPDFmail.setName(QStringLiteral("mnuPDFmail"));
  for (auto* a : {&mnuPDFsave, &mnuPDFmail}) {
    (*a)[0].setCaption(QStringLiteral("Ce Devis/Facture"));
    (*a)[1].setCaption(QStringLiteral("Ce Devis/Facture en TTC"));
  }
  mnuPDFSend.setCaption(QStringLiteral("Création et Envoi du PDF par mail"));
  mnuOpenPDF.setCaption(QStringLiteral("Ouvrir un PDF..."));
  mnuPDFInstall.setCaption(QStringLiteral("Installer une imprimante PDF"));
  mnuPDFInstall.setVisible(false);
  mnuPDF.Click = [this] { mnuPDF_Click(); };
  mnuPDFsave.Click = [this](int Index) { mnuPDFsave_Click(Index); };
  mnuPDFmail.Click = [this](int Index) { mnuPDFmail_Click(Index); };
  mnuOpenPDF.Click = [this] { mnuOpenPDF_Click(); };
}

void FrmMain::AfficheMenuPDF() {
  const bool imprimante = IsPdf24() || IsPdfCreator();
  for (ui::Menu* m : {&mnuPDFCreate, &mnuPDFSend, &mnuOpenPDF}) m->setEnabled(imprimante);
  // No installer is ever downloaded or started: the entry only shows when no PDF printer exists,
  // which the program's own "PDF24" printer rules out.
  mnuPDFInstall.setVisible(!imprimante);
  mnuPDFInstall.setEnabled(false);
  PopupMenu(mnuPDF);
}

void FrmMain::mnuPDF_Click() { Montant(0); }

void FrmMain::mnuPDFsave_Click(int Index) { CreatePDFFile(0, Index, QString(), 0, 0); }
void FrmMain::mnuPDFmail_Click(int Index) { CreatePDFFile(1, Index, QString(), 0, 0); }

QString FrmMain::NomPDF() {
  return modPrintCode::NomPDF(ucNFact1.FD, ucNFact1.Numero, DTPicker1.value());
}

QString FrmMain::CreatePDFFile(int Mail, int Doc, const QString& info, int File, int NoOpen) {
  const QString fichier =
      modPrintCode::CreePDF(MiseEnPageImprimee(), NomPDF(), Mail, Doc, info, File, NoOpen, this);
  if (fichier.isEmpty()) return fichier;
  if (Mail != 0) {
    const QString mail = lanceur::Cherche(QStringLiteral("xdg-email"));
    if (mail.isEmpty() || !lanceur::Lance(mail, {QStringLiteral("--attach"), fichier}))
      lanceur::Lance(lanceur::Cherche(QStringLiteral("xdg-open")),
                     {QFileInfo(fichier).absolutePath()});
  } else if (NoOpen == 0) {
    OpenPDF(fichier);
  }
  return fichier;
}

void FrmMain::mnuOpenPDF_Click() {
  CommonDialog1.dialogTitle = QStringLiteral("Ouvrir un PDF");
  CommonDialog1.initDir = DossierPDF();
  CommonDialog1.filter = QStringLiteral("Fichiers PDF | *.pdf");
  CommonDialog1.fileName.clear();
  if (!CommonDialog1.ShowOpen()) return;
  if (!CommonDialog1.fileName.isEmpty()) OpenPDF(CommonDialog1.fileName);
}

void FrmMain::OpenPDF(const QString& PDFFile) {
  if (ExeLecteurPDF.isEmpty()) ExeLecteurPDF = lanceur::Cherche(QStringLiteral("xdg-open")).trimmed();
  if (ExeLecteurPDF.isEmpty()) {
    ui::MsgBox(QStringLiteral("Could not find Adobe Acrobat or other progr for open PDF file"),
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Not Found"));
    return;
  }
  if (!lanceur::Lance(ExeLecteurPDF, {PDFFile}))
    ui::MsgBox(QStringLiteral("Le fichier « %1 » n'a pas pu être ouvert par « %2 ».")
                   .arg(PDFFile, ExeLecteurPDF),
               ui::vbOKOnly);
}
