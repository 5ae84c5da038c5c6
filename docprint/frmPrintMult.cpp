// Batch printing: the folder and file lists, and the run that reads each selected document once,
// lays it out on the main window's page (taken once) and prints it or makes its PDF; the main
// window and its open document are left as they were.
#include "docprint/frmPrintMult.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "docprint/ouverture_lot.h"
#include "document/vur.h"
#include "document/ouvert.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/modPDF24.h"
#include "print/printer.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

FrmPrintMult::FrmPrintMult() : ui::Form(QStringLiteral("frmPrintMult")) {
  setCaption(QStringLiteral("Impression multiple"));
  setControlBox(false);
  Move(0, 0, 10380, 3870);
  lblFiles.setName(QStringLiteral("lblFiles"));
  lblFiles.setCaption(QStringLiteral("Impression directe sur l'imprimante par défaut ou en PDF"));
  ui::Font gras;
  gras.name = QStringLiteral("MS Sans Serif");
  gras.size = 8.25;
  gras.bold = true;
  lblFiles.setFont(gras);
  lblFiles.setAlignment(ui::vbCenter);
  lblFiles.Move(120, 120, 10020, 255);
  // The folder whose documents are listed, above its sub-folders: a long path is cut in its
  // middle, whole in the tooltip. (A drive has no meaning here: the path names the whole place.)
  lblDossier.setElidesPath(true);
  lblDossier.Move(120, 480, 3255, 255);
  Dir1.setName(QStringLiteral("Dir1"));
  Dir1.Move(120, 780, 3255, 2355);
  File1.setName(QStringLiteral("File1"));
  File1.setMultiSelect(2);
  File1.Move(3480, 480, 4455, 2655);
  cmdPrint.setName(QStringLiteral("cmdPrint"));
  cmdPrint[0].setCaption(QStringLiteral("Imprimer"));
  cmdPrint[0].Move(8160, 480, 1935, 495);
  cmdPrint[1].setCaption(QStringLiteral("Créer des PDF"));
  cmdPrint[1].Move(8160, 1080, 1935, 495);
  chkFusion.setName(QStringLiteral("chkFusion"));
  chkFusion.setCaption(QStringLiteral("1 seul PDF"));
  chkFusion.Move(8160, 1680, 1935, 255);
  cmdUndo.setName(QStringLiteral("cmdUndo"));
  cmdUndo.setCaption(QStringLiteral("Annuler"));
  cmdUndo.setCancel(true);
  cmdUndo.Move(8160, 2640, 1935, 495);
  Dir1.DblClick = [this] { Dir1_DblClick(); };
  chkFusion.Click = [this] { chkFusion_Click(); };
  cmdPrint.Click = [this](int Index) { cmdPrint_Click(Index); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

void FrmPrintMult::Form_Load() {
  setDossier(platform::paths::join(Module1::DataPath,
                                   rg::formatDate(rg::today(), QStringLiteral("yyyy"))));
}

void FrmPrintMult::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmPrintMult::setDossier(const QString& Chemin) {
  dossier_ = platform::paths::resolve(Chemin);
  Dir1_Change();
}

void FrmPrintMult::Dir1_Change() {
  lblDossier.setCaption(dossier_);
  // Listed by their bytes on disk: a folder copied from Windows may name its folders in
  // Windows-1252.
  namespace paths = platform::paths;
  Dir1.Clear();
  Dir1.AddItem(QStringLiteral(".."));
  for (const QString& s : paths::list(dossier_, QStringLiteral("*"), paths::Kind::Folders)) Dir1.AddItem(s);
  File1.Clear();
  for (const QString& f : paths::list(dossier_, QStringLiteral("*.vur"), paths::Kind::Regular))
    File1.AddItem(f);
}

void FrmPrintMult::Dir1_DblClick() {
  if (Dir1.listIndex() < 0) return;
  const QString choix = Dir1.text();
  setDossier(choix == QLatin1String("..") ? QFileInfo(dossier_).absolutePath()
                                          : platform::paths::join(dossier_, choix));
}

void FrmPrintMult::chkFusion_Click() {
  cmdPrint[0].setEnabled(chkFusion.value() != ui::vbChecked);
}

void FrmPrintMult::cmdUndo_Click() { Unload(); }

bool FrmPrintMult::SauveDocumentOuvert() {
  document::DocumentOuvert* ouvert = document::Ouvert();
  if (!Module1::bModifie || !ouvert) return true;
  const int r = ui::MsgBox(
      QStringLiteral("Le document ouvert a été modifié. L'enregistrer avant l'impression "
                     "multiple ?\r(Non : l'impression multiple n'a pas lieu.)"),
      ui::vbYesNo | ui::vbQuestion);
  return r == ui::vbYes && ouvert->EnregistrerDoc();
}

void FrmPrintMult::cmdPrint_Click(int Index) {
  if (File1.listCount() == 0) {
    ui::MsgBox(QStringLiteral("Sélectionnez le(s) fichier(s) à imprimer"),
               ui::vbOKOnly | ui::vbInformation);
    return;
  }
  if (!SauveDocumentOuvert()) return;
  const bool pdf = Index == 1;
  // Cancelled at the question about the PDF files that exist already: the window stays, with its
  // selection.
  if (!Lot(pdf, pdf && chkFusion.value() == ui::vbChecked)) return;
  Unload();
}

namespace {

// The year folders of a document's year (its PDF folder among them) made current, as the main
// window does for the date of a document it opens.
void DossiersDeLAnnee(const QDate& Date) {
  QString annee = rg::formatDate(Date, QStringLiteral("yyyy"));
  if (annee == Module1::AnneeDossiers) return;
  QString pourquoi;
  if (!Module1::CreeRepAnnee(annee, &pourquoi))
    ui::MsgBox(QStringLiteral("Les dossiers de l'année %1 n'ont pas pu être créés : %2")
                   .arg(annee, pourquoi),
               ui::vbExclamation);
}

// The PDF file a document of the run is made into: its name in the PDF folder of its year, the
// folder Module1::CreeRepAnnee makes current for that year (DossiersFactures(4)).
QString FichierPDFDuDocument(const document::MiseEnPage& Page) {
  namespace paths = platform::paths;
  const QString annee = rg::formatDate(Page.dateDocument, QStringLiteral("yyyy"));
  const QString dossier = paths::join(paths::join(Module1::DataPath, annee), QStringLiteral("PDF"));
  return paths::join(paths::resolve(dossier),
                     modPrintCode::NomPDF(Page.genre, Page.numero, Page.dateDocument) +
                         QStringLiteral(".pdf"));
}

// The question before a run whose PDF files exist already (Existants, at least one): replace them
// (Yes), keep them and make the others (No), or make none (Cancel).
int QuestionPDFExistants(const QStringList& Existants) {
  constexpr int kMax = 10;
  QStringList noms;
  for (qsizetype i = 0; i < std::min<qsizetype>(Existants.size(), kMax); ++i)
    noms << QStringLiteral("« %1 »").arg(Existants[i]);
  if (Existants.size() > kMax) noms << QStringLiteral("... et %1 autres").arg(Existants.size() - kMax);
  const QString texte =
      Existants.size() == 1
          ? modPrintCode::TexteRemplacePDF(Existants[0]) +
                QStringLiteral("\r\n\r\n(Oui : il est remplacé ; Non : il est gardé tel quel et les "
                               "autres PDF sont créés ; Annuler : aucun PDF n'est créé.)")
          : QStringLiteral("Ces %1 fichiers PDF existent déjà :\r\n%2\r\n\r\nLes remplacer ?\r\n\r\n"
                           "(Oui : ils sont remplacés ; Non : ils sont gardés tels quels et les "
                           "autres PDF sont créés ; Annuler : aucun PDF n'est créé.)")
                .arg(QString::number(Existants.size()), noms.join(QStringLiteral("\r\n")));
  return ui::MsgBox(texte, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2,
                    QStringLiteral("Créer des PDF"));
}

// The message after the PDF files of a run: how many were written and in which folders, how many
// were kept as they were, and why the folder could not be opened (Ouverture, "" when it was).
void MessageFichiersPDF(int Nombre, const QStringList& Dossiers, int Gardes, const QString& Ouverture) {
  QString texte;
  if (Nombre == 0) {
    texte = QStringLiteral("Aucun fichier PDF n'a été créé.");
  } else {
    QStringList noms;
    for (const QString& d : Dossiers) noms << QStringLiteral("« %1 »").arg(d);
    const QString ou = (Dossiers.size() == 1 ? QStringLiteral("le dossier ")
                                             : QStringLiteral("les dossiers ")) +
                       noms.join(QStringLiteral(", "));
    texte = Nombre == 1 ? QStringLiteral("Le document a été enregistré en PDF dans %1.").arg(ou)
                        : QStringLiteral("Les %1 documents ont été enregistrés en PDF dans %2.")
                              .arg(QString::number(Nombre), ou);
  }
  if (Gardes == 1)
    texte += QStringLiteral("\r\rUn fichier PDF qui existait déjà a été gardé tel quel.");
  else if (Gardes > 1)
    texte += QStringLiteral("\r\r%1 fichiers PDF qui existaient déjà ont été gardés tels quels.").arg(Gardes);
  if (!Ouverture.isEmpty()) texte += QStringLiteral("\r\r") + Ouverture;
  ui::MsgBox(texte, ui::vbOKOnly | (Nombre == 0 || !Ouverture.isEmpty() ? ui::vbExclamation
                                                                        : ui::vbInformation));
}

// Opens the PDF folder in the desktop's file manager, as a PDF opens in its viewer: only when the
// desktop names a program for folders. The reason it was not opened, "" when it was.
QString OuvreDossierPDF(const QString& Dossier) {
  const QString ouvreur =
      lanceur::ProgrammeAssocie(QStringLiteral("xdg-open"), QStringLiteral("inode/directory"));
  if (ouvreur.isEmpty())
    return QStringLiteral("Aucun programme n'est associé aux dossiers : le dossier « %1 » n'a pas "
                          "pu être ouvert.")
        .arg(Dossier);
  if (lanceur::Lance(ouvreur, {Dossier})) return {};
  return QStringLiteral("Le programme « %1 » n'a pas pu être lancé : le dossier « %2 » n'a pas pu "
                        "être ouvert.")
      .arg(ouvreur, Dossier);
}

}  // namespace

bool FrmPrintMult::Lot(bool PDF, bool Fusion) {
  FichierRecueil.clear();
  // The main window's page, taken once: every document is laid out on it.
  document::DocumentOuvert* ouvert = document::Ouvert(true);
  const document::MiseEnPage fenetre =
      ouvert ? ouvert->MiseEnPageImprimee() : document::MiseEnPage{};
  const recalcul::Reglages reglages = recalcul::ReglagesCourants();
  docprint::MesureDescriptions mesure;
  // A PDF file made earlier under the name of a document of the run is never replaced unasked:
  // the question comes once, before the run, which then asks nothing more.
  QStringList existants;
  if (PDF && !Fusion)
    for (int i = 0; i < File1.listCount(); ++i) {
      if (!File1.selected(i)) continue;
      const vur::Lecture lecture = vur::Charge(platform::paths::join(dossier_, File1.list(i)));
      if (!lecture.lu()) continue;
      const QString f = FichierPDFDuDocument(
          docprint::MiseEnPageDocument(fenetre, lecture.doc, reglages, mesure));
      if (platform::paths::exists(f) && !existants.contains(f)) existants << f;
    }
  bool garde = false;  // the PDF files that exist are kept as they are
  if (!existants.isEmpty()) {
    const int r = QuestionPDFExistants(existants);
    if (r != ui::vbYes && r != ui::vbNo) return false;
    garde = r == ui::vbNo;
  }
  int gardes = 0;
  modFiles::bImpressionLot = true;
  modFiles::NbDocsLot = 0;
  const QString annee = Module1::AnneeDossiers;
  if (Fusion && IsPdf24()) {
    // One job per document, all into one file of the PDF folder.
    modPrint::ChoisitPrinter(modPrint::kPDF24);
    const QString nom = QStringLiteral("Lot_") +
                        rg::formatDate(rg::today(), QStringLiteral("yyyymmdd")) +
                        QDateTime::currentDateTime().toString(QStringLiteral("_HHmmss"));
    const QString dossierPDF = platform::paths::resolve(Module1::DossiersFactures[4]);
    modRegistre::AutoSavePDF(nom, dossierPDF);
    FichierRecueil = platform::paths::join(dossierPDF, nom + QStringLiteral(".pdf"));
    modPrint::FichierPDFSuivant(FichierRecueil);
    modPrint::bRecueil = true;
    modPrint::PagesRecueil = 0;
  }
  QStringList dossiersPDF;  // the folders of the PDF files written, in order
  int fichiersPDF = 0;
  QStringList refuses;  // the files that hold no document the program can open
  for (int i = 0; i < File1.listCount(); ++i) {
    if (!File1.selected(i)) continue;
    const QString chemin = platform::paths::join(dossier_, File1.list(i));
    const vur::Lecture lecture = vur::Charge(chemin);
    if (!lecture.lu()) {
      refuses << vur::MessageRefus(chemin, lecture);
      continue;
    }
    const document::MiseEnPage page =
        docprint::MiseEnPageDocument(fenetre, lecture.doc, reglages, mesure);
    DossiersDeLAnnee(page.dateDocument);
    ++modFiles::NbDocsLot;
    if (PDF && garde && !Fusion && existants.contains(FichierPDFDuDocument(page))) {
      ++gardes;
    } else if (PDF) {
      const QString f = modPrintCode::CreePDF(
          page, modPrintCode::NomPDF(page.genre, page.numero, page.dateDocument), 0, 0, QString(),
          Fusion ? 1 : 0, 1, this);
      if (!f.isEmpty()) {
        ++fichiersPDF;
        const QString d = QFileInfo(f).absolutePath();
        if (!dossiersPDF.contains(d)) dossiersPDF << d;
      }
    } else
      modPrintCode::ImprimeDevisFacture(page, false, false, false, this);
    ui::DoEvents();
  }
  // The PDF folder of the last document, then the open document's year folders again.
  const QString dossierPDF = platform::paths::resolve(Module1::DossiersFactures[4]);
  if (Module1::AnneeDossiers != annee && !annee.isEmpty()) {
    QString a = annee;
    Module1::CreeRepAnnee(a);
  }
  bool pages = modPrint::PagesRecueil > 0;
  if (modPrint::bRecueil) {
    try {
      modPrint::FermeRecueil();
    } catch (const ui::RuntimeError& e) {
      ui::MsgBox(e.description(), ui::vbOKOnly | ui::vbCritical);
      pages = false;
    }
  }
  modPrint::FichierPDFSuivant(QString());
  modFiles::bImpressionLot = false;
  modFiles::NbDocsLot = 0;
  if (!refuses.isEmpty())
    ui::MsgBox(QStringLiteral("Ces fichiers n'ont pas été imprimés :\r\n") +
                   refuses.join(QStringLiteral("\r\n")),
               ui::vbOKOnly | ui::vbExclamation);
  if (!PDF) return true;
  if (Fusion) {
    if (pages && modPrint::DernierPDF() == FichierRecueil) {
      ui::MsgBox(QStringLiteral("Les documents ont été réunis dans le fichier PDF « %1 ».")
                     .arg(FichierRecueil),
                 ui::vbOKOnly | ui::vbInformation);
    } else {
      FichierRecueil.clear();
      ui::MsgBox(QStringLiteral("Aucun document n'a été réuni : aucun fichier PDF n'a été créé."),
                 ui::vbOKOnly | ui::vbExclamation);
    }
    return true;
  }
  // With no PDF made there is nothing new to see in the folder.
  MessageFichiersPDF(fichiersPDF, dossiersPDF, gardes,
                     fichiersPDF > 0 ? OuvreDossierPDF(dossierPDF) : QString());
  return true;
}
