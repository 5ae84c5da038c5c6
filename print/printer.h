// The printers: the application's printer object (one current printer for all printing), the
// list of installed printers (the system's CUPS printers, then the program's own PDF printer
// "PDF24"), and the duplex setting that the program remembers per printer in its own settings.
// The system's and the printers' shared settings are never written. No window code here.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace modPrint {

class DrawSurface;

// The program's own PDF printer.
inline const QString kPDF24 = QStringLiteral("PDF24");

// A printer as the engine drives it. Sizes in millimetres; the origin of the drawing surface is
// the corner of the printable area.
class Imprimante {
 public:
  virtual ~Imprimante();
  virtual QString DeviceName() const = 0;
  virtual QString DriverName() const { return QString(); }
  virtual QString Port() const { return DeviceName(); }
  // The program's own PDF printer.
  virtual bool EstPDF() const { return false; }
  virtual int Orientation() const = 0;  // 1 portrait, 2 landscape
  virtual int PaperSize() const = 0;    // paper-size code (9 A4)
  // False when the printer refuses the value (it keeps the former one).
  virtual bool SetOrientation(int value) = 0;
  virtual bool SetPaperSize(int code) = 0;
  virtual int Copies() const = 0;
  virtual void SetCopies(int n) = 0;
  // 1 one-sided, 2 long edge, 3 short edge: applies to the next document only.
  virtual void SetDuplex(int setting) = 0;
  // The title of the next document in the printer's queue (a PDF file's title).
  virtual void SetDocName(const QString& nom) { (void)nom; }
  virtual int ColorMode() const { return colorMode_; }
  virtual void SetColorMode(int v) { colorMode_ = v; }
  virtual int PrintQuality() const { return quality_; }
  virtual void SetPrintQuality(int v) { quality_ = v; }
  // Physical page and printable area, millimetres.
  virtual QSizeF PageMm() const = 0;
  virtual QSizeF PrintableMm() const = 0;
  // Device resolution, dots per inch.
  virtual double DpiX() const = 0;
  virtual double DpiY() const = 0;
  // The page being printed; the first call of a document opens it (printing an empty text). Error
  // 482 when the printer cannot start the document; error 18 … never.
  virtual DrawSurface& Surface() = 0;
  virtual void NewPage() = 0;
  // Sends the document; error 482 when the printer refuses it.
  virtual void EndDoc() = 0;
  // Drops the document under way (nothing when none).
  virtual void KillDoc() = 0;
  // False when the printer stopped following the system's default printer.
  bool trackDefault = true;

 private:
  int colorMode_ = 2;
  int quality_ = -4;
};

// The installed printers and how to open them; tests install their own.
class Imprimantes {
 public:
  virtual ~Imprimantes();
  // In the system's order, "PDF24" last.
  virtual QStringList Noms() const = 0;
  // The system's default printer ("" when none).
  virtual QString NomDefaut() const = 0;
  // A network printer (shown with the "pn" icon).
  virtual bool Reseau(const QString& nom) const = 0;
  // The printer's driver offers two-sided printing, and its own default setting (1 to 3).
  virtual bool DuplexPossible(const QString& nom) const = 0;
  virtual int DuplexDefaut(const QString& nom) const = 0;
  // Opens a printer by name (null when no printer has that name).
  virtual std::unique_ptr<Imprimante> Ouvre(const QString& nom) const = 0;
};

// The list in use (the system's unless a test installed another); the former one is returned.
Imprimantes& imprimantes();
Imprimantes* setImprimantes(Imprimantes* liste);

// The application's printer object: the system's default printer at first use, then the printer
// chosen last. Error 484 when no printer exists at all.
Imprimante& Printer();
bool PrinterExiste();
// Makes the printer named nom the application's printer; false (nothing changed) when none has
// that name.
bool ChoisitPrinter(const QString& nom);
// Forgets the application's printer (tests; the next use opens the default one again).
void OubliePrinter();

// The paper size of a paper-size code, millimetres (portrait); an empty size for an unknown code.
QSizeF TaillePapier(int code);

// The program's PDF printer writes its file here: the automatic-saving folder and name of the
// registry store; "" when they are not set (the user is then asked).
QString FichierPDFAuto();
// The file the PDF printer proposes when it asks the user for a name: Nom (".pdf" added) in the
// folder Dossier, set by the command that prints a document for the length of its print; an empty
// Nom proposes no name.
void ProposeFichierPDF(const QString& Nom, const QString& Dossier);
QString FichierPDFPropose();

// The file of the next document of the program's PDF printer, given directly by the command that
// prints (a PDF command, batch printing): it wins over the automatic-saving values. The end or
// the drop of that document forgets it; "" forgets it at once.
void FichierPDFSuivant(const QString& Fichier);
// The PDF file that the program's PDF printer last wrote whole: its document went to a temporary
// file of the target's folder, renamed over the target once written and closed. "" since a
// document of it failed or was dropped, or a file was given for the next one.
QString DernierPDF();
// Forgets the last PDF written, so that DernierPDF names only a file of the documents to come.
void OublieDernierPDF();

// What the printer-setup dialog behind "Options" of the print dialog returns.
struct ChoixReglages {
  QString nom;  // the printer chosen
  int copies = 1;
  int orientation = 1;
  int colorMode = 2;
  int duplex = 1;
  int quality = -4;
};
// Shows the system's printer-setup dialog for the printer (page ranges and selection disabled);
// false when cancelled. Tests replace it; the former one is returned.
using ReglagesImprimante = std::function<bool(Imprimante& printer, ChoixReglages& choix)>;
ReglagesImprimante setReglagesImprimante(ReglagesImprimante dialogue);
bool MontreReglagesImprimante(Imprimante& printer, ChoixReglages& choix);

// Error number of a document the user declined to start (no file name for the PDF printer).
constexpr int kErrAnnule = 32755;
// Error number of a PDF file that could not be written; its description names the file and why.
constexpr int kErrFichierPDF = 75;

}  // namespace modPrint

// Reading and remembering a printer's two-sided setting.
namespace modPrinterOptions {
// The setting the program uses for the printer: 1 one-sided, 2 long edge, 3 short edge; 0 when
// its driver has no duplex setting or the printer is unknown. No message.
int LitDuplex(const QString& PrinterName);
// Remembers the setting in the program's own settings and applies it to the application's
// printer when it is that printer. Messages and False for a bad setting, an unknown printer or a
// printer without duplex.
bool EcritDuplex(const QString& PrinterName, int DuplexSetting);
}  // namespace modPrinterOptions
