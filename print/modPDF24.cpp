// PDF printer detection and set-up: printer names, PDF24's automatic-saving values, the
// PDFCreator program's path, version and option file, and the system version tables.
#include "print/modPDF24.h"

#include <QFile>

#include <array>

#include "core/modFiles.h"
#include "core/modRegistre.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "print/printer.h"

namespace {

// Answers which PDF printers are installed, where PDFCreator lies and how the next PDF is to be
// saved. Printer detection compares exact names in the printer list. Saving has two separate
// routes: AutoSavePDF writes registry values under the key ClePDF24 picks, while OptionsCommande
// or OptionsLot fills an Options record that EcritOptions writes to an option file. The version
// tables take their input as arguments, so they give the same answer on any system.
bool Installee(const QString& Nom) {
  for (const QString& n : modPrint::imprimantes().Noms())
    if (n == Nom) return true;
  return false;
}

}  // namespace

bool IsPdf24() { return Installee(QStringLiteral("PDF24")); }
bool IsPdfCreator() { return Installee(QStringLiteral("PDFCreator")); }

namespace modRegistre {

QString ClePDF24() {
  // Only the exact names "10" and "11" select the first key; every other text, the failure text of
  // VersionWindows included, falls to the second.
  const QString v = modPDF24::VersionWindows();
  return v == QLatin1String("10") || v == QLatin1String("11")
             ? QStringLiteral("Software\\PDF24\\Services\\PDF")
             : QStringLiteral("Software\\PDFPrint\\Services\\PDF");
}

void AutoSavePDF(const QString& FileName, const QString& Dir) {
  // The key is worked out once, so the three values that belong together go under the same key.
  const QString cle = ClePDF24();
  const int sz = platform::registry::REG_SZ;
  EcritRegUser(cle, QStringLiteral("AutoSaveDir"), Variant(Dir), sz);
  EcritRegUser(cle, QStringLiteral("AutoSaveFilename"), Variant(FileName), sz);
  EcritRegUser(cle, QStringLiteral("Handler"), Variant(QStringLiteral("autoSave")), sz);
}

QString CheminPDFCreator() {
  // The usual folders come first and are checked on disk; a path from the class keys below is
  // returned as registered, with no check that the file exists.
  for (const char* p : {"C:\\Program Files\\PDFCreator\\PDFCreator.exe",
                        "C:\\Program Files (x86)\\PDFCreator\\PDFCreator.exe"})
    if (platform::paths::fileExists(QString::fromLatin1(p))) return QString::fromLatin1(p);
  static const std::array<const char*, 6> kCles = {
      "TypeLib\\{1CE9DC08-9FBC-45C6-8A7C-4FE1E208A613}\\6.1\\0\\win32",
      "CLSID\\{142575E7-937A-4653-94FC-81BB623DBF59}\\LocalServer32",
      "CLSID\\{411DBF4B-0B78-4C28-9997-ECD80CC371C4}\\LocalServer32",
      "CLSID\\{84D26557-2990-4B3E-A99F-C4DC1CB6C225}\\LocalServer32",
      "CLSID\\{FBAAB693-CD00-42DE-ADB1-C5E5CA03700D}\\LocalServer32",
      "CLSID\\{FCC886F6-E0DF-4302-8BE4-F8A8D9CB881C}\\LocalServer32"};
  for (const char* k : kCles) {
    const QString v = EnTexte(LitRegClasses(QString::fromLatin1(k), QString()));
    if (!v.isEmpty()) return v;
  }
  return QString();
}

}  // namespace modRegistre

namespace mofInfoFile {

int VersionFichier(const QString& Path) {
  QByteArray b;
  if (!platform::readRegularFile(platform::paths::resolve(Path), b, qint64(64) << 20, nullptr))
    return 0;
  // The fixed file information starts with its signature 0xFEEF04BD, then the structure version,
  // then the file version's high double word.
  static const QByteArray kSignature("\xBD\x04\xEF\xFE", 4);
  const qsizetype at = b.indexOf(kSignature);
  // Twelve bytes are needed from the match: 4 of signature, 4 of structure version and 4 of the
  // high double word. A file cut short before that gives 0 instead of a read past the buffer.
  if (at < 0 || at + 12 > b.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at + 8);
  // The double word is little-endian, so its high word lies in bytes 2 and 3: for version 9.3 the
  // bytes are 03 00 09 00 and the result is 9.
  return p[2] | (p[3] << 8);
}

}  // namespace mofInfoFile

namespace modPDF24 {

// Every value but 1 counts as a server, 0 included.
bool EstServeur(const VersionOS& v) { return v.ProductType != 1; }

QString NomVersionWindows(const VersionOS& v) {
  const bool s = EstServeur(v);
  auto nom = [s](const char* serveur, const char* poste) {
    return QString::fromLatin1(s ? serveur : poste);
  };
  switch (v.Major) {
    case 3: return nom("Windows NT 3.5 Server", "Windows NT 3.5 Workstation");
    case 4: return nom("Windows NT 4.0 Server", "Windows NT 4.0 Workstation");
    case 5:
      switch (v.Minor) {
        case 0: return nom("Windows 2000 Server", "Windows 2000 Workstation");
        case 1: return QStringLiteral("XP");
        case 2: return nom("Windows Server 2003", "XP");
        default: break;
      }
      // An unknown minor version leaves both switches and ends at the text for an unrecognized
      // version.
      break;
    case 6:
      switch (v.Minor) {
        case 0: return nom("Windows Server 2008", "Windows Vista");
        case 1: return nom("Windows Server 2008 R2", "7");
        case 2: return nom("Windows Server 2012", "8");
        case 3: return nom("Windows Server 2012 R2", "8");
        default: break;
      }
      break;
    // Minor is not looked at for major version 10.
    case 10: return nom("Windows Server 2016", "10");
    default: break;
  }
  return QStringLiteral("Unrecognized Version");
}

QString VersionWindows() { return QStringLiteral("Failed to retrieve Windows version"); }

bool EstWow64() { return false; }

QString InstalleurPDF24(const QString& Key) {
  struct Ligne {
    const char* cle;
    const char* fichier;
  };
  static const Ligne kTable[] = {
      {"XP-32", "pdf24-8.7.0-x86.exe"},   {"XP-64", "pdf24-8.7.0-x86.exe"},
      {"7-32", "pdf24-9.13.0-x86.exe"},   {"8-32", "pdf24-9.13.0-x86.exe"},
      {"7-64", "pdf24-9.13.0-x64.exe"},   {"8-64", "pdf24-9.13.0-x64.exe"},
      {"10-32", "pdf24-11.23.0-x86.exe"}, {"10-64", "pdf24-11.23.0-x64.exe"}};
  for (const Ligne& l : kTable)
    if (Key == QLatin1String(l.cle)) return QString::fromLatin1(l.fichier);
  return QString();
}

}  // namespace modPDF24

namespace modPDFCreator {

bool EcritOptions(const QString& Fichier, const Options& o) {
  const QString s = QStringLiteral("Options");
  auto ecrit = [&](const char* cle, const QString& v) {
    return modFiles::EcritIni(s, QString::fromLatin1(cle), v, Fichier) != 0;
  };
  bool ok = ecrit("AutosaveFilename", o.NomFichier);
  // The write stands before "&& ok" so that it still runs after an earlier failure: each value is
  // attempted, and ok only remembers that one failed.
  if (o.Format) ok = ecrit("AutosaveFormat", QStringLiteral("0")) && ok;
  ok = ecrit("UseAutosave", QStringLiteral("1")) && ok;
  ok = ecrit("AutosaveDirectory", o.Dossier) && ok;
  ok = ecrit("UseAutosaveDirectory", QStringLiteral("1")) && ok;
  ok = ecrit("SendEmailAfterAutoSaving", o.Mail ? QStringLiteral("1") : QStringLiteral("0")) && ok;
  // With -1 this key is not written at all, whereas 0 and 1 are written as they are.
  if (o.Ouverture >= 0)
    ok = ecrit("AutosaveStartStandardProgram", QString::number(o.Ouverture)) && ok;
  return ok;
}

Options OptionsCommande(const QString& Nom, const QString& Dossier, bool Mail, bool NoOpen) {
  Options o;
  o.NomFichier = Nom;
  o.Dossier = Dossier;
  o.Mail = Mail;
  // Mail wins over NoOpen: with both set the result is 0, not -1.
  o.Ouverture = Mail ? 0 : NoOpen ? -1 : 1;
  return o;
}

Options OptionsLot(bool Devis, const QString& Numero, const QString& Dossier) {
  Options o;
  o.NomFichier = (Devis ? QStringLiteral("Devis_") : QStringLiteral("Facture_")) + Numero;
  o.Dossier = Dossier;
  o.Ouverture = 0;
  o.Format = true;
  return o;
}

}  // namespace modPDFCreator
