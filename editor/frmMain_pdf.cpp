// The PDF commands of the main window: the "Fichiers PDF" popup, the PDF of the open quote or
// invoice (its page made on the PDF printers by docprint/modPrintCode_pdf.h, then opened, or
// handed to the e-mail program, with a message naming the file written), and the opening of a
// PDF file in the viewer.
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

// Opens the PDF file in the viewer, found once a run (Lecteur keeps it): the desktop's opener
// when a program is associated with PDF files. False, with the cause in Pourquoi, when no program
// is associated or the viewer could not be started.
bool LanceLecteur(QString& Lecteur, const QString& Fichier, QString& Pourquoi) {
  if (Lecteur.isEmpty())
    Lecteur = lanceur::ProgrammeAssocie(QStringLiteral("xdg-open"), QStringLiteral("application/pdf"));
  if (Lecteur.isEmpty()) {
    Pourquoi = QStringLiteral("Aucun programme n'est associé aux fichiers PDF");
    return false;
  }
  if (lanceur::Lance(Lecteur, {Fichier})) return true;
  Pourquoi = QStringLiteral("Le lecteur de PDF « %1 » n'a pas pu être lancé").arg(Lecteur);
  return false;
}

// Hands the PDF file to the e-mail program (xdg-email) as the attachment of a new message, and
// says where the file went. Without an e-mail program the PDF folder opens, for the user to
// attach the file by hand.
void EnvoiePDF(const QString& Fichier) {
  const QString mail =
      lanceur::ProgrammeAssocie(QStringLiteral("xdg-email"), QStringLiteral("x-scheme-handler/mailto"));
  if (!mail.isEmpty() && lanceur::Lance(mail, {QStringLiteral("--attach"), Fichier})) {
    ui::MsgBox(QStringLiteral("Le PDF a été enregistré dans le fichier « %1 » et joint à un "
                              "nouveau message.")
                   .arg(Fichier),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("PDF"));
    return;
  }
  const QString dossier = QFileInfo(Fichier).absolutePath();
  ui::MsgBox(QStringLiteral("Le PDF a été enregistré dans le fichier « %1 », mais %2 : joignez-le "
                            "vous-même à votre message. Son dossier « %3 » va s'ouvrir.")
                 .arg(Fichier,
                      mail.isEmpty() ? QStringLiteral("aucun programme de messagerie n'est associé")
                                     : QStringLiteral("le programme de messagerie n'a pas pu être lancé"),
                      dossier),
             ui::vbOKOnly | ui::vbExclamation, QStringLiteral("PDF"));
  lanceur::Lance(lanceur::Cherche(QStringLiteral("xdg-open")), {dossier});
}

}  // namespace

void FrmMain::designPDF() {
  mnuPDF.setCaption(QStringLiteral("PDF"));
  mnuPDF.setVisible(false);
  mnuPDFCreate.setCaption(QStringLiteral("Créer un PDF"));
  mnuPDFsave.setName(QStringLiteral("mnuPDFsave"));
  mnuPDFmail.setName(QStringLiteral("mnuPDFmail"));
  for (auto* a : {&mnuPDFsave, &mnuPDFmail}) {
    (*a)[0].setCaption(QStringLiteral("Ce Devis / Facture"));
    (*a)[1].setCaption(QStringLiteral("Ce Devis / Facture en TTC"));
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

void FrmMain::mnuPDFsave_Click(int Index) { CreatePDFFile(0, Index, QString(), 0, 0, true); }
void FrmMain::mnuPDFmail_Click(int Index) { CreatePDFFile(1, Index, QString(), 0, 0); }

QString FrmMain::NomPDF() {
  return modPrintCode::NomPDF(ucNFact1.FD, ucNFact1.Numero, DTPicker1.value());
}

QString FrmMain::CreatePDFFile(int Mail, int Doc, const QString& info, int File, int NoOpen,
                               bool Remplacement) {
  // From entry 2 on, the layout at position Doc - 1, named after the layout so that it never
  // takes the place of the document's own PDF.
  std::optional<modele_doc::Disposition> modele;
  QString nom = NomPDF();
  if (Doc >= 2) {
    modele = DispositionImprimee(Doc - 1);
    if (!modele) return QString();
    nom = modPrintCode::NomPDF(modele->Nom, ucNFact1.Numero, DTPicker1.value());
  }
  if (Remplacement) {
    // A file or a link at the name is asked about, as the batch asks; a folder there is refused
    // by the writer.
    const QString existant = modPrintCode::FichierPDF(nom);
    const QFileInfo f(existant);
    if ((f.isSymLink() || f.exists()) && !(f.isDir() && !f.isSymLink()) &&
        ui::MsgBox(modPrintCode::TexteRemplacePDF(existant),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Créer un PDF")) != ui::vbYes)
      return QString();
  }
  const QString fichier = modPrintCode::CreePDF(MiseEnPageImprimee(), nom, Mail, Doc, info, File,
                                                NoOpen, this, modele ? &*modele : nullptr);
  if (fichier.isEmpty()) return fichier;
  if (Mail != 0) {
    EnvoiePDF(fichier);
  } else if (NoOpen == 0) {
    // The file opens in the viewer, and the message says where it was written.
    QString pourquoi;
    const bool ouvert = LanceLecteur(ExeLecteurPDF, fichier, pourquoi);
    QString message = QStringLiteral("Le PDF a été enregistré dans le fichier « %1 ».").arg(fichier);
    if (!ouvert) message += QStringLiteral("\r\r") + pourquoi + QStringLiteral(" : il n'a pas pu être ouvert.");
    ui::MsgBox(message, ui::vbOKOnly | (ouvert ? ui::vbInformation : ui::vbExclamation),
               QStringLiteral("PDF"));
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
  QString pourquoi;
  if (!LanceLecteur(ExeLecteurPDF, PDFFile, pourquoi))
    ui::MsgBox(pourquoi + QStringLiteral(" : le fichier « %1 » n'a pas pu être ouvert.").arg(PDFFile),
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("PDF"));
}
