// The PDF commands of the main window: the "Fichiers PDF" popup, the PDF of the open quote or
// invoice made on the program's PDF printer "PDF24" into the year's PDF folder (then opened, or
// handed to the e-mail program), and the opening of a PDF file in the viewer. The PDFCreator
// branch writes its option file and starts the program; it is only reached when no "PDF24"
// printer exists.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/modPDF24.h"
#include "print/printer.h"
#include "editor/frmMain.h"
#include "platform/lanceur.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

QString DossierPDF() {
  QString d = Module1::DossiersFactures[4];
  return platform::paths::resolve(d);
}

// When a file was last written (an invalid time when it does not exist).
QDateTime Ecrit(const QString& f) {
  const QFileInfo i(f);
  return i.exists() ? i.lastModified() : QDateTime();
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
  if (ucNFact1.FD.isEmpty() && ucNFact1.Numero.isEmpty())
    return rg::formatDate(DTPicker1.value(), QStringLiteral("yyyymmdd"));
  QString n = TestCar(ucNFact1.FD) + u'_' + TestCar(ucNFact1.Numero);
  // No control character and no leading dot: the name stays one plain file of the PDF folder.
  for (QChar& c : n)
    if (c.unicode() < 32 || c == u'|') c = u'_';
  while (n.startsWith(u'.')) n[0] = u'_';
  return n;
}

QString FrmMain::CreatePDFFile(int Mail, int Doc, const QString& info, int File, int NoOpen) {
  const bool ttc = Doc == 1;
  const QStringList noms = modPrint::imprimantes().Noms();
  const bool pdf24 = noms.contains(modPrint::kPDF24);
  const bool creator = noms.contains(QStringLiteral("PDFCreator"));
  if (!pdf24 && !creator) return QString();
  const QString dossier = DossierPDF();
  const QString nom = NomPDF();
  QString options;  // the PDFCreator option file this command wrote
  if (pdf24) {
    modPrint::ChoisitPrinter(modPrint::kPDF24);
    if (File == 0) modRegistre::AutoSavePDF(nom, dossier);
  } else {
    modPrint::ChoisitPrinter(QStringLiteral("PDFCreator"));
    const QString programme = modRegistre::CheminPDFCreator();
    if (programme.isEmpty()) return QString();
    if (mofInfoFile::VersionFichier(programme) <= 1) {
      options = info.isEmpty() ? platform::paths::join(Module1::DataPath, nom + QStringLiteral(".tmp"))
                               : info;
      modPDFCreator::EcritOptions(options, modPDFCreator::OptionsCommande(nom, dossier, Mail != 0,
                                                                          NoOpen != 0));
      lanceur::Lance(programme, File != 0 ? QStringList{QStringLiteral("/NoProcessingAtStartup=1")}
                                          : QStringList{QStringLiteral("/OptionsFile"), options,
                                                        QStringLiteral("/NoAbortIfRunning")});
    }
  }

  const QString fichier = pdf24 ? modPrint::FichierPDFAuto() : QString();
  const QDateTime avant = Ecrit(fichier);
  Module1::bCreationPDF = true;
  if (Doc < 2) modPrintCode::ImprimeDevisFacture(false, true, ttc);
  Module1::bCreationPDF = false;
  if (!options.isEmpty()) QFile::remove(options);
  if (!pdf24 || File != 0) return QString();

  // Nothing is handed on when no file was written (a declined totals page, a printer failure).
  const QDateTime apres = Ecrit(fichier);
  if (!apres.isValid() || (avant.isValid() && apres <= avant)) return QString();
  if (Mail != 0) {
    const QString mail = lanceur::Cherche(QStringLiteral("xdg-email"));
    if (mail.isEmpty() || !lanceur::Lance(mail, {QStringLiteral("--attach"), fichier}))
      lanceur::Lance(lanceur::Cherche(QStringLiteral("xdg-open")), {QFileInfo(fichier).absolutePath()});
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
