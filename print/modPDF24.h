// The PDF printers: whether one of each kind is installed, how the next PDF file of the program's
// PDF printer "PDF24" is named (its automatic-saving values in the registry store), where a
// PDFCreator program lies and which major version it has, the option file an older PDFCreator
// reads, and the system version and bitness from which a PDF24 installer would be chosen. The
// tables are plain logic; nothing here shows a message. No window code here.
#pragma once

#include <QString>

// ---- Printers ----
// An installed printer is named exactly "PDF24" / "PDFCreator" (case-sensitive).
bool IsPdf24();
bool IsPdfCreator();

namespace modRegistre {
// Writes the automatic-saving folder and name of the next PDF (and its handler) into PDF24's key,
// only when that key exists.
void AutoSavePDF(const QString& FileName, const QString& Dir);
// The key of PDF24's automatic saving on the running system.
QString ClePDF24();
// The path of the PDFCreator program: its two usual program folders, then its registered class
// keys; "" when none.
QString CheminPDFCreator();
}  // namespace modRegistre

namespace mofInfoFile {
// The major file version of an executable (the high word of its fixed file version), 0 when the
// file has no version information or cannot be read.
int VersionFichier(const QString& Path);
}  // namespace mofInfoFile

namespace modPDF24 {
// The system's version record, as the version call fills it.
struct VersionOS {
  int Major = 0;
  int Minor = 0;
  int ProductType = 1;  // 1 workstation
};
// The product is not a workstation.
bool EstServeur(const VersionOS& v);
// The version name of a record ("XP", "7", "8", "10", "Windows Server 2016" …).
QString NomVersionWindows(const VersionOS& v);
// The running system's version name; "Failed to retrieve Windows version" when the system gives
// no version record (on Linux, always).
QString VersionWindows();
// The process runs as a 32-bit program on a 64-bit Windows (never on Linux).
bool EstWow64();
// The PDF24 installer's file name of a key "version-bitness" ("10-64" …); "" for any other key.
QString InstalleurPDF24(const QString& Key);
}  // namespace modPDF24

namespace modPDFCreator {
// The values of a PDFCreator option file (section "Options").
struct Options {
  QString NomFichier;      // AutosaveFilename
  QString Dossier;         // AutosaveDirectory
  bool Mail = false;       // SendEmailAfterAutoSaving
  int Ouverture = -1;      // AutosaveStartStandardProgram: 0, 1, or -1 not written
  bool Format = false;     // AutosaveFormat "0" written (the batch run's files)
};
// The options of the PDF commands: mail, else open the file unless NoOpen.
Options OptionsCommande(const QString& Nom, const QString& Dossier, bool Mail, bool NoOpen);
// The options of a batch run's document: "Devis_" or "Facture_" and its number, never opened.
Options OptionsLot(bool Devis, const QString& Numero, const QString& Dossier);
// Writes the option file Fichier through the settings-file writer; false when it cannot be written.
bool EcritOptions(const QString& Fichier, const Options& o);
}  // namespace modPDFCreator
