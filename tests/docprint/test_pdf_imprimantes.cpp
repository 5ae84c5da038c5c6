// The PDF printers' logic: system version names and installer table, the major version of an
// executable, the option file of the PDF commands and of batch runs, the printer names, the
// automatic-saving values, and the PDF name of a document.
#include <QDir>

#include "core/modRegistre.h"
#include "docprint/modPrintCode_pdf.h"
#include "enregistreuse.h"
#include "platform/registry.h"
#include "print/modPDF24.h"
#include "tests/common/testenv.h"

namespace {

// The program's printer list replaced by the recording printer's.
class Imprimantes : public ::testing::Test {
 protected:
  // setImprimantes hands back the list it replaces, which is kept so that TearDown can reinstall
  // it. liste_ dies with the fixture, so the global pointer must not outlive the test.
  void SetUp() override { ancienne_ = modPrint::setImprimantes(&liste_); }
  void TearDown() override { modPrint::setImprimantes(ancienne_); }
  docprinttest::Liste liste_;
  modPrint::Imprimantes* ancienne_ = nullptr;
};

}  // namespace

// One version record and the name expected for it. nom becomes the test's suffix, so gtest needs
// it unique within the table and made of letters, digits or underscores.
struct CasVersion {
  const char* nom;
  int major, minor, type;
  const char* attendu;
};
// gtest finds this overload through the argument's type, so it has to stay in the namespace of the
// struct. Without it a failure would dump the struct's raw bytes.
void PrintTo(const CasVersion& c, std::ostream* os) { *os << c.nom; }

class NomVersion : public ::testing::TestWithParam<CasVersion> {};

TEST_P(NomVersion, FromTheVersionRecord) {
  const CasVersion& c = GetParam();
  EXPECT_EQ(modPDF24::NomVersionWindows({c.major, c.minor, c.type}), QString::fromLatin1(c.attendu));
}

// The major and minor numbers alone do not decide: 5.2 gives "XP" with type 1 but "Windows Server
// 2003" with type 3. 6.4 matches no known pair and yields the fallback text.
INSTANTIATE_TEST_SUITE_P(
    Versions, NomVersion,
    ::testing::Values(CasVersion{"Xp", 5, 1, 1, "XP"}, CasVersion{"Server2003", 5, 2, 3, "Windows Server 2003"},
                      CasVersion{"Xp64", 5, 2, 1, "XP"}, CasVersion{"Seven", 6, 1, 1, "7"},
                      CasVersion{"EightOne", 6, 3, 1, "8"}, CasVersion{"Ten", 10, 0, 1, "10"},
                      CasVersion{"Server2016", 10, 0, 2, "Windows Server 2016"},
                      CasVersion{"SixFour", 6, 4, 1, "Unrecognized Version"},
                      CasVersion{"Nt4", 4, 9, 3, "Windows NT 4.0 Server"}),
    [](const auto& i) { return std::string(i.param.nom); });

// cle is a version name, a hyphen and 32 or 64. An empty fichier means that no installer is
// offered for that key.
struct CasInstalleur {
  const char* nom;
  const char* cle;
  const char* fichier;
};
void PrintTo(const CasInstalleur& c, std::ostream* os) { *os << c.nom; }

class Installeur : public ::testing::TestWithParam<CasInstalleur> {};

TEST_P(Installeur, ByVersionAndBitness) {
  EXPECT_EQ(modPDF24::InstalleurPDF24(QString::fromLatin1(GetParam().cle)),
            QString::fromLatin1(GetParam().fichier));
}

// Bitness does not simply select the x64 file: "XP-64" still gets an x86 installer. Server names
// and the text of a failed version query give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cles, Installeur,
    ::testing::Values(CasInstalleur{"Xp64", "XP-64", "pdf24-8.7.0-x86.exe"},
                      CasInstalleur{"Eight32", "8-32", "pdf24-9.13.0-x86.exe"},
                      CasInstalleur{"Seven64", "7-64", "pdf24-9.13.0-x64.exe"},
                      CasInstalleur{"Ten64", "10-64", "pdf24-11.23.0-x64.exe"},
                      CasInstalleur{"Server", "Windows Server 2016-64", ""},
                      CasInstalleur{"Unknown", "Failed to retrieve Windows version-32", ""}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(VersionFichier, MajorVersionOrZero) {
  testenv::TempDir d;
  QByteArray exe("MZ....padding");
  // The explicit length of 12 is required because the literal holds zero bytes; without it the
  // array would end after the fourth byte.
  exe += QByteArray("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x03\x00\x02\x00", 12);  // version 2.3
  ASSERT_TRUE(testenv::writeAll(d.file("avec.exe"), exe));
  ASSERT_TRUE(testenv::writeAll(d.file("sans.exe"), QByteArray("MZ no version")));
  EXPECT_EQ(mofInfoFile::VersionFichier(d.file("avec.exe")), 2);
  // A file without a version record and a missing file both give 0, so a caller cannot tell them
  // apart.
  EXPECT_EQ(mofInfoFile::VersionFichier(d.file("sans.exe")), 0);
  EXPECT_EQ(mofInfoFile::VersionFichier(d.file("absent.exe")), 0);
}

// texte is the whole expected file, so key order and the CRLF after each line count as well as the
// values.
struct CasOptions {
  const char* nom;
  modPDFCreator::Options options;
  const char* texte;
};
void PrintTo(const CasOptions& c, std::ostream* os) { *os << c.nom; }

class OptionsCreator : public ::testing::TestWithParam<CasOptions> {};

TEST_P(OptionsCreator, TheKeysWritten) {
  testenv::TempDir d;
  ASSERT_TRUE(modPDFCreator::EcritOptions(d.file("o.ini"), GetParam().options));
  EXPECT_EQ(QString::fromLatin1(testenv::readAll(d.file("o.ini"))), QString::fromLatin1(GetParam().texte));
}

// The option builders run while gtest registers the tests, before any fixture exists. With the
// flags true, false the mail key is 1 and AutosaveStartStandardProgram=0 closes the file; with
// false, true the mail key is 0 and that last line is absent. The batch builder makes the name
// itself, "D-4" becoming "Devis_D-4", and adds AutosaveFormat.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, OptionsCreator,
    ::testing::Values(
        CasOptions{"Mail", modPDFCreator::OptionsCommande("Facture_F-1", "/pdf", true, false),
                   "[Options]\r\nAutosaveFilename=Facture_F-1\r\nUseAutosave=1\r\nAutosaveDirectory=/pdf\r\n"
                   "UseAutosaveDirectory=1\r\nSendEmailAfterAutoSaving=1\r\nAutosaveStartStandardProgram=0\r\n"},
        CasOptions{"NoOpen", modPDFCreator::OptionsCommande("_", "/pdf", false, true),
                   "[Options]\r\nAutosaveFilename=_\r\nUseAutosave=1\r\nAutosaveDirectory=/pdf\r\n"
                   "UseAutosaveDirectory=1\r\nSendEmailAfterAutoSaving=0\r\n"},
        CasOptions{"BatchQuote", modPDFCreator::OptionsLot(true, "D-4", "/pdf"),
                   "[Options]\r\nAutosaveFilename=Devis_D-4\r\nAutosaveFormat=0\r\nUseAutosave=1\r\n"
                   "AutosaveDirectory=/pdf\r\nUseAutosaveDirectory=1\r\nSendEmailAfterAutoSaving=0\r\n"
                   "AutosaveStartStandardProgram=0\r\n"}),
    [](const auto& i) { return std::string(i.param.nom); });

// Names are replaced after SetUp, which works because the fixture's list is registered by pointer
// and the second IsPdf24 call sees the new names. Lower-case "pdf24" must not match.
TEST_F(Imprimantes, PrinterNamesAreComparedExactly) {
  liste_.noms = {QStringLiteral("pdf24"), QStringLiteral("Bureau")};
  EXPECT_FALSE(IsPdf24());
  liste_.noms = {QStringLiteral("PDF24"), QStringLiteral("PDFCreator")};
  EXPECT_TRUE(IsPdf24());
  EXPECT_TRUE(IsPdfCreator());
}

// The order is the point: the first call finds no key and must not create one, so the key has to
// be absent at the start. Once it exists, the identical call stores the values, and FichierPDFAuto
// joins folder, name and ".pdf" from them.
TEST_F(Imprimantes, AutomaticSavingIsWrittenOnlyIntoTheExistingKey) {
  const QString cle = modRegistre::ClePDF24();
  modRegistre::AutoSavePDF(QStringLiteral("Facture_F-1"), QStringLiteral("/tmp/pdf"));
  EXPECT_FALSE(platform::registry::keyExists(platform::registry::Root::CurrentUser, cle));
  ASSERT_TRUE(platform::registry::createKey(platform::registry::Root::CurrentUser, cle));
  modRegistre::AutoSavePDF(QStringLiteral("Facture_F-1"), QStringLiteral("/tmp/pdf"));
  EXPECT_EQ(modPrint::FichierPDFAuto(), QStringLiteral("/tmp/pdf/Facture_F-1.pdf"));
}

// attendu is the bare name, without folder or extension.
struct CasNom {
  const char* nom;
  const char* genre;
  const char* numero;
  const char* attendu;
};
void PrintTo(const CasNom& c, std::ostream* os) { *os << c.nom; }

class NomPDF : public ::testing::TestWithParam<CasNom> {};

// The date is fixed so that the name made from it, 20240309, can be compared; it appears only in
// the case where kind and number are both empty.
TEST_P(NomPDF, StaysOneFileOfThePdfFolder) {
  EXPECT_EQ(modPrintCode::NomPDF(QString::fromUtf8(GetParam().genre),
                                 QString::fromUtf8(GetParam().numero), QDate(2024, 3, 9)),
            QString::fromUtf8(GetParam().attendu));
}

// Kind and number are joined by an underscore, and each slash, colon or control character becomes
// one too: "../../etc/x" ends as ".._.._etc_x", with its dots kept. Only a dot opening the whole
// name is replaced, so ".." with no number gives "_._". In "D\x01:1" the colon also ends the hex
// escape, which would otherwise swallow the 1.
INSTANTIATE_TEST_SUITE_P(
    Noms, NomPDF,
    ::testing::Values(CasNom{"Invoice", "Facture", "F-2024-7", "Facture_F-2024-7"},
                      CasNom{"NoKindNoNumber", "", "", "20240309"},
                      CasNom{"Separators", "Facture", "../../etc/x", "Facture_.._.._etc_x"},
                      CasNom{"LeadingDots", "..", "", "_._"},
                      CasNom{"ControlCharacter", "Devis", "D\x01:1", "Devis_D__1"}),
    [](const auto& i) { return std::string(i.param.nom); });
