// The printers: CUPS printers through Qt PrintSupport, the program's own PDF printer writing
// through Qt's PDF output, the application's printer object, and the duplex setting remembered in
// the program's own settings file.
#include "print/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "core/modFiles.h"
#include "core/modRegistre.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/remise.h"
#include "print/modPDF24.h"
#include "print/surface.h"
#include "ui/control.h"
#include "ui/dialogs.h"

namespace modPrint {

Imprimante::~Imprimante() = default;
Imprimantes::~Imprimantes() = default;

namespace {

// Paper-size codes of the printers and Qt's sizes.
struct Papier {
  int code;
  QPageSize::PageSizeId id;
};
constexpr Papier kPapiers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {7, QPageSize::Executive},
    {8, QPageSize::A3},     {9, QPageSize::A4},    {11, QPageSize::A5},
    {13, QPageSize::B5},    {20, QPageSize::Comm10E}, {27, QPageSize::DLE},
};

int codeOf(QPageSize::PageSizeId id) {
  for (const Papier& p : kPapiers)
    if (p.id == id) return p.code;
  return 256;  // a size of the user's own
}

std::optional<QPageSize::PageSizeId> idOf(int code) {
  for (const Papier& p : kPapiers)
    if (p.code == code) return p.id;
  return std::nullopt;
}

[[noreturn]] void printerError() {
  throw ui::RuntimeError(482, QStringLiteral("Printer error"));
}

QString g_pdfSuivant;  // FichierPDFSuivant
QString g_pdfEcrit;    // DernierPDF

[[noreturn]] void erreurPDF(const QString& erreur) {
  throw ui::RuntimeError(kErrFichierPDF,
                         QStringLiteral("Le PDF n'a pas été enregistré. ") + erreur +
                             QStringLiteral(" Un ancien fichier de ce nom reste tel qu'il était."));
}

// True when the file ends with the end-of-file mark of a PDF: the writer got to the end.
bool PDFEntier(const QString& f) {
  QFile fichier(f);
  if (!fichier.open(QIODevice::ReadOnly) || fichier.size() < 16) return false;
  fichier.seek(fichier.size() - 16);
  return fichier.read(16).trimmed().endsWith("%%EOF");
}

// A printer through Qt: a CUPS queue, or the program's PDF printer (Qt's PDF output).
class ImprimanteQt : public Imprimante {
 public:
  ImprimanteQt(const QString& name, bool pdf) : name_(name), pdf_(pdf) {
    if (pdf_) {
      pr_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      pr_->setOutputFormat(QPrinter::PdfFormat);
      pr_->setPageSize(QPageSize(QPageSize::A4));
      pr_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
      pr_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
  }
  ~ImprimanteQt() override { KillDoc(); }

  QString DeviceName() const override { return name_; }
  QString DriverName() const override { return pdf_ ? QStringLiteral("Qt PDF") : QStringLiteral("CUPS"); }
  bool EstPDF() const override { return pdf_; }
  int Orientation() const override {
    return pr_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  }
  int PaperSize() const override { return codeOf(pr_->pageLayout().pageSize().id()); }
  bool SetOrientation(int v) override {
    return pr_->setPageOrientation(v == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  bool SetPaperSize(int code) override {
    const auto id = idOf(code);
    if (!id) return false;
    return pr_->setPageSize(QPageSize(*id));
  }
  int Copies() const override { return pr_->copyCount(); }
  void SetCopies(int n) override { pr_->setCopyCount(std::max(1, n)); }
  void SetDuplex(int setting) override {
    pr_->setDuplex(setting == 2   ? QPrinter::DuplexLongSide
                   : setting == 3 ? QPrinter::DuplexShortSide
                                  : QPrinter::DuplexNone);
  }
  void SetDocName(const QString& nom) override { pr_->setDocName(nom); }
  void SetColorMode(int v) override {
    Imprimante::SetColorMode(v);
    pr_->setColorMode(v == 1 ? QPrinter::GrayScale : QPrinter::Color);
  }
  QSizeF PageMm() const override {
    return pr_->pageLayout().fullRect(QPageLayout::Millimeter).size();
  }
  QSizeF PrintableMm() const override {
    return pr_->pageLayout().paintRect(QPageLayout::Millimeter).size();
  }
  double DpiX() const override { return pr_->logicalDpiX(); }
  double DpiY() const override { return pr_->logicalDpiY(); }

  DrawSurface& Surface() override {
    if (!surface_) {
      if (pdf_) {
        g_pdfEcrit.clear();
        const QString cible = fichierPDF();
        g_pdfSuivant.clear();
        // A PDF is a file of the program's making: a link under its name is replaced by it, never
        // followed to the file it names.
        temp_ = std::make_unique<platform::FichierTemporaire>(cible, platform::NomFichier::Compose);
        if (!temp_->valide()) {
          const QString erreur = temp_->erreur();
          temp_.reset();
          erreurPDF(erreur);
        }
        pr_->setOutputFileName(temp_->chemin());
      }
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(pr_.get())) {
        painter_.reset();
        echecEcriture();
      }
      painter_->setRenderHint(QPainter::Antialiasing, false);
      painter_->setRenderHint(QPainter::TextAntialiasing, true);
      surface_ = std::make_unique<QPainterSurface>(*painter_, DpiX(), DpiY());
    }
    return *surface_;
  }
  void NewPage() override {
    if (painter_ && !pr_->newPage()) printerError();
  }
  void EndDoc() override {
    if (!painter_) return;
    surface_.reset();
    const bool ok = painter_->end();
    painter_.reset();
    if (!ok) echecEcriture();
    if (temp_) remplacePDF();
  }
  void KillDoc() override {
    if (!painter_) return;
    surface_.reset();
    pr_->abort();
    painter_->end();
    painter_.reset();
    temp_.reset();
  }

  QPrinter& qprinter() { return *pr_; }

 private:
  // The file of the PDF printer: the one the command gave, else the name the user gives. A
  // document printed under its own name (ProposeFichierPDF) has that name proposed: the
  // automatic-saving values stay from the last PDF command and name another document's PDF.
  // Otherwise the automatic-saving values are taken; when their file exists, the save dialog
  // proposes it instead of writing over it unasked.
  QString fichierPDF() {
    QString f = g_pdfSuivant;
    const QString propose = FichierPDFPropose();
    const QString automatique = f.isEmpty() && propose.isEmpty() ? FichierPDFAuto() : QString();
    if (f.isEmpty() && !automatique.isEmpty() && !platform::paths::exists(automatique)) f = automatique;
    if (f.isEmpty()) {
      ui::FileRequest r;
      r.save = true;
      r.title = QStringLiteral("Enregistrer le PDF");
      r.fileName = automatique.isEmpty() ? propose : automatique;
      if (!r.fileName.isEmpty()) r.initDir = QFileInfo(r.fileName).path();
      r.filter = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
      r.defaultExt = QStringLiteral("pdf");
      if (!ui::dialogs().fileDialog(r) || r.fileName.isEmpty())
        throw ui::RuntimeError(kErrAnnule, QStringLiteral("Cancel was selected."));
      f = r.fileName;
    }
    // The folder as it stands on disk, whatever the encoding of its names: never a second one.
    platform::paths::makePath(QFileInfo(f).absolutePath());
    return f;
  }

  // The job could not be written: the PDF printer names its file (the old one stays as it was),
  // a system printer says it failed.
  [[noreturn]] void echecEcriture() {
    const std::unique_ptr<platform::FichierTemporaire> t = std::move(temp_);
    if (!t) printerError();
    t->Abandonne(QStringLiteral("l'écriture du PDF a échoué"));
    renouvelle();
    erreurPDF(t->erreur());
  }

  // The PDF is whole in its temporary file: it replaces the target, or the target stays as it was.
  void remplacePDF() {
    const std::unique_ptr<platform::FichierTemporaire> t = std::move(temp_);
    if (!PDFEntier(t->chemin())) {
      t->Abandonne(QStringLiteral("le PDF n'a pas pu être écrit en entier (disque plein ?)"));
      renouvelle();
    }
    if (!t->valide() || !t->Remplace()) erreurPDF(t->erreur());
    platform::Consigne(t->avertissements());
    g_pdfEcrit = t->cible();
  }
  // Qt's PDF output keeps the error of a write that failed: a fresh one takes over, with the same
  // page and job settings.
  void renouvelle() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageLayout(pr_->pageLayout());
    p->setCopyCount(pr_->copyCount());
    p->setColorMode(pr_->colorMode());
    p->setDuplex(pr_->duplex());
    pr_ = std::move(p);
  }

  QString name_;
  bool pdf_;
  std::unique_ptr<platform::FichierTemporaire> temp_;  // the PDF being written
  std::unique_ptr<QPrinter> pr_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterSurface> surface_;
};

class ImprimantesSysteme : public Imprimantes {
 public:
  QStringList Noms() const override {
    QStringList n = QPrinterInfo::availablePrinterNames();
    n.removeAll(kPDF24);
    n << kPDF24;
    return n;
  }
  QString NomDefaut() const override {
    const QString d = QPrinterInfo::defaultPrinterName();
    if (!d.isEmpty()) return d;
    return Noms().value(0);
  }
  bool Reseau(const QString& nom) const override {
    return nom != kPDF24 && QPrinterInfo::printerInfo(nom).isRemote();
  }
  bool DuplexPossible(const QString& nom) const override {
    if (nom == kPDF24) return false;
    const auto modes = QPrinterInfo::printerInfo(nom).supportedDuplexModes();
    return modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide);
  }
  int DuplexDefaut(const QString& nom) const override {
    switch (QPrinterInfo::printerInfo(nom).defaultDuplexMode()) {
      case QPrinter::DuplexLongSide: return 2;
      case QPrinter::DuplexShortSide: return 3;
      default: return 1;
    }
  }
  std::unique_ptr<Imprimante> Ouvre(const QString& nom) const override {
    if (nom == kPDF24) {
      // The program's PDF printer keeps its automatic-saving values in its own key.
      platform::registry::createKey(platform::registry::Root::CurrentUser, modRegistre::ClePDF24());
      return std::make_unique<ImprimanteQt>(nom, true);
    }
    if (!QPrinterInfo::availablePrinterNames().contains(nom)) return nullptr;
    return std::make_unique<ImprimanteQt>(nom, false);
  }
};

Imprimantes* g_liste = nullptr;
std::unique_ptr<Imprimante> g_printer;

bool dialogueQt(Imprimante& printer, ChoixReglages& choix) {
  auto* qt = dynamic_cast<ImprimanteQt*>(&printer);
  if (!qt) return false;
  QPrintDialog dlg(&qt->qprinter());
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
  dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dlg.exec() != QDialog::Accepted) return false;
  QPrinter& q = qt->qprinter();
  choix.nom = printer.EstPDF() || q.printerName().isEmpty() ? printer.DeviceName() : q.printerName();
  choix.copies = q.copyCount();
  choix.orientation = q.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  choix.colorMode = q.colorMode() == QPrinter::GrayScale ? 1 : 2;
  choix.duplex = q.duplex() == QPrinter::DuplexLongSide    ? 2
                 : q.duplex() == QPrinter::DuplexShortSide ? 3
                                                           : 1;
  choix.quality = q.resolution();
  return true;
}

ReglagesImprimante& reglages() {
  static ReglagesImprimante r = dialogueQt;
  return r;
}

QString& nomPropose();

// The default printer opened again at its next use, with its own settings, no PDF name asked or
// written, the print dialogue of the system, as at a fresh start of the process
// (platform/remise.h). A list of printers a test installed is its own to put back.
const bool kRemiseImprimante = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  g_printer.reset();
  g_pdfSuivant.clear();
  g_pdfEcrit.clear();
  nomPropose().clear();
  reglages() = dialogueQt;
});

}  // namespace

Imprimantes& imprimantes() {
  static ImprimantesSysteme systeme;
  return g_liste ? *g_liste : systeme;
}

Imprimantes* setImprimantes(Imprimantes* liste) {
  Imprimantes* old = g_liste;
  g_liste = liste;
  g_printer.reset();
  return old;
}

Imprimante& Printer() {
  if (!g_printer) {
    const QString nom = imprimantes().NomDefaut();
    if (!nom.isEmpty()) g_printer = imprimantes().Ouvre(nom);
    if (!g_printer)
      throw ui::RuntimeError(484, QStringLiteral("Printer driver unavailable"));
    if (const int d = modPrinterOptions::LitDuplex(nom)) g_printer->SetDuplex(d);
  }
  return *g_printer;
}

bool PrinterExiste() {
  if (g_printer) return true;
  try {
    Printer();
    return true;
  } catch (const ui::RuntimeError&) {
    return false;
  }
}

bool ChoisitPrinter(const QString& nom) {
  if (g_printer && g_printer->DeviceName() == nom) return true;
  if (!imprimantes().Noms().contains(nom)) return false;
  auto p = imprimantes().Ouvre(nom);
  if (!p) return false;
  p->trackDefault = false;
  if (const int d = modPrinterOptions::LitDuplex(nom)) p->SetDuplex(d);
  g_printer = std::move(p);
  return true;
}

void OubliePrinter() { g_printer.reset(); }

QSizeF TaillePapier(int code) {
  const auto id = idOf(code);
  if (!id) return {};
  return QPageSize(*id).size(QPageSize::Millimeter);
}

namespace {
QString& nomPropose() {
  static QString n;
  return n;
}
}  // namespace

void ProposeFichierPDF(const QString& Nom, const QString& Dossier) {
  nomPropose() = Nom.isEmpty() ? QString() : QDir(Dossier).filePath(Nom + QStringLiteral(".pdf"));
}

QString FichierPDFPropose() { return nomPropose(); }

QString FichierPDFAuto() {
  for (const QString& cle : {QStringLiteral("Software\\PDF24\\Services\\PDF"),
                             QStringLiteral("Software\\PDFPrint\\Services\\PDF")}) {
    const QString dir = modRegistre::EnTexte(modRegistre::LitRegUser(cle, QStringLiteral("AutoSaveDir")));
    const QString nom =
        modRegistre::EnTexte(modRegistre::LitRegUser(cle, QStringLiteral("AutoSaveFilename")));
    if (!dir.isEmpty() && !nom.isEmpty()) {
      // Only a plain file name is taken: no folder part, no "..".
      if (nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')) || nom == QLatin1String(".."))
        continue;
      QString d = dir;
      d.replace(QLatin1Char('\\'), QLatin1Char('/'));
      return QDir(d).filePath(nom + QStringLiteral(".pdf"));
    }
  }
  return QString();
}

void FichierPDFSuivant(const QString& Fichier) {
  g_pdfSuivant = Fichier;
  if (!Fichier.isEmpty()) g_pdfEcrit.clear();
}

QString DernierPDF() { return g_pdfEcrit; }

void OublieDernierPDF() { g_pdfEcrit.clear(); }

ReglagesImprimante setReglagesImprimante(ReglagesImprimante dialogue) {
  ReglagesImprimante old = reglages();
  reglages() = dialogue ? std::move(dialogue) : ReglagesImprimante(dialogueQt);
  return old;
}

bool MontreReglagesImprimante(Imprimante& printer, ChoixReglages& choix) {
  return reglages()(printer, choix);
}

}  // namespace modPrint

namespace modPrinterOptions {

namespace {

QString fichierReglages() {
  return QFileInfo(platform::registry::storePath()).absolutePath() +
         QStringLiteral("/Imprimantes.ini");
}

void message(const QString& texte) { ui::MsgBox(texte, ui::vbOKOnly); }

}  // namespace

int LitDuplex(const QString& PrinterName) {
  modPrint::Imprimantes& liste = modPrint::imprimantes();
  if (!liste.Noms().contains(PrinterName) || !liste.DuplexPossible(PrinterName)) return 0;
  const int v = modFiles::LitIni(QStringLiteral("Duplex"), PrinterName, fichierReglages(),
                                 QString())
                    .toInt();
  return v >= 1 && v <= 3 ? v : liste.DuplexDefaut(PrinterName);
}

bool EcritDuplex(const QString& PrinterName, int DuplexSetting) {
  if (DuplexSetting < 1 || DuplexSetting > 3) {
    message(QStringLiteral("Error: dwDuplexSetting is incorrect."));
    return false;
  }
  modPrint::Imprimantes& liste = modPrint::imprimantes();
  if (!liste.Noms().contains(PrinterName)) {
    message(QStringLiteral("Cannot open the printer specified ") +
            QStringLiteral("(make sure the printer name is correct)."));
    return false;
  }
  if (!liste.DuplexPossible(PrinterName)) {
    message(QStringLiteral("You cannot modify the duplex flag for this printer ") +
            QStringLiteral("because it does not support duplex or the driver ") +
            QStringLiteral("does not support setting it from the Windows API."));
    return false;
  }
  QDir().mkpath(QFileInfo(fichierReglages()).absolutePath());
  if (!modFiles::EcritIni(QStringLiteral("Duplex"), PrinterName, QString::number(DuplexSetting),
                          fichierReglages())) {
    message(QStringLiteral("Unable to set duplex setting to this printer."));
    return false;
  }
  if (modPrint::PrinterExiste() && modPrint::Printer().DeviceName() == PrinterName)
    modPrint::Printer().SetDuplex(DuplexSetting);
  return true;
}

}  // namespace modPrinterOptions
