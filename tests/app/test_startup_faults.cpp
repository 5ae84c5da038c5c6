// Start-up on damaged or hostile data folders: settings that do not name the company folder,
// settings that cannot be written, state words too long for a folder name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/app/test_startup_env.h"

namespace {

using namespace demarrage;

class DemarrageEndommage : public AccueilVide {
 protected:
  void TearDown() override {
    QFile::setPermissions(param(), QFile::ReadOwner | QFile::WriteOwner);
    AccueilVide::TearDown();
  }
  static QString param() { return DossierDefaut() + "/Param.ini"; }
};

QString Ini(const QString& file, const QString& section, const QString& key) {
  return modFiles::LitIni(section, key, file, QStringLiteral("<absent>"));
}

// A default data folder (with its Data folder) whose settings do not name the company folder.
struct SansSociete {
  const char* name;
  void (*prepare)(const QString& param);
  const char* message;  // what the question says of the file
};
void PrintTo(const SansSociete& c, std::ostream* os) { *os << c.name; }
class ParamSansSociete : public DemarrageEndommage,
                         public ::testing::WithParamInterface<SansSociete> {};

TEST_P(ParamSansSociete, NamesFileAndKeyAndOffersTheDataFolder) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  GetParam().prepare(param());
  const QString fichier = "Le fichier de paramètres « " + param() + " » " +
                          QString::fromUtf8(GetParam().message);
  const QString question = "Utiliser le dossier de données « " + d + " » comme dossier de la société ?";

  // Refused: the start ends as before, nothing made.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(fichier), ui::vbNo).buttons(ui::vbYesNo | ui::vbQuestion);
    EXPECT_FALSE(Module1::Main());
    dlg.verify();
    EXPECT_FALSE(frmMain.isLoaded());
    EXPECT_FALSE(QFileInfo(d + "/2024").exists());
  }
  FermeTout();
  Reinitialise();
  // Accepted: the data folder is the company folder, and its settings say so from now on.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(question), ui::vbYes).buttons(ui::vbYesNo | ui::vbQuestion);
    ASSERT_TRUE(Module1::Main());
    dlg.verify();
    EXPECT_EQ(Module1::DataPath, d);
    EXPECT_TRUE(frmMain->visible());
    EXPECT_TRUE(QFileInfo(d + "/2024/Devis/En cours").isDir());
  }
  EXPECT_EQ(Ini(param(), "XlPath", "InstallPath"), d);
  FermeTout();
  Reinitialise();
  uitest::Dialogs dlg;  // no question any more
  ASSERT_TRUE(Module1::Main());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamSansSociete,
    ::testing::Values(
        SansSociete{"Missing", [](const QString&) {}, "n'existe pas"},
        SansSociete{"Empty", [](const QString& p) { testenv::writeAll(p, {}); },
                    "n'indique pas le dossier de la société (clé InstallPath de la section [XlPath]"},
        SansSociete{"KeyEmpty",
                    [](const QString& p) { EcritTexte(p, {"[XlPath]", "InstallPath=", "NoCaisse=0"}); },
                    "n'indique pas le dossier de la société"},
        SansSociete{"KeyInAnotherSection",
                    [](const QString& p) { EcritTexte(p, {"[Societe]", "InstallPath=/ailleurs"}); },
                    "n'indique pas le dossier de la société"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder that cannot be made ends the start with a French message naming the folder and
// the system's reason, instead of an error number; nothing is made on the way.
struct DossierImpossible {
  const char* name;
  // Prepares the test's folder T; the data home to use in it, and the folder the message names.
  std::pair<QString, QString> (*prepare)(const QString& T);
  const char* raison;
};
void PrintTo(const DossierImpossible& c, std::ostream* os) { *os << c.name; }
class DossiersImpossibles : public DemarrageEndommage,
                            public ::testing::WithParamInterface<DossierImpossible> {};

TEST_P(DossiersImpossibles, EndTheStartWithTheFolderAndTheReason) {
  testenv::TempDir t;
  const auto [accueil, nomme] = GetParam().prepare(t.path());
  const QByteArray ancien = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(accueil));
  const QStringList avant = testenv::bytesTree(t.path());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Le dossier de données « " + accueil + "/Brix » ne peut pas être créé"),
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(Module1::Main());
    const QString texte = dlg.log().join(u'\n');
    EXPECT_TRUE(texte.contains("« " + nomme + " »")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QString::fromUtf8(GetParam().raison))) << texte.toStdString();
    EXPECT_FALSE(texte.contains("Error")) << texte.toStdString();
    dlg.verify();
  }
  qputenv("XDG_DATA_HOME", ancien);
  EXPECT_FALSE(frmMain.isLoaded());
  EXPECT_FALSE(frmSplash.isLoaded());
  EXPECT_EQ(testenv::bytesTree(t.path()), avant);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DossiersImpossibles,
    ::testing::Values(
        DossierImpossible{"AFileInItsPlace",
                          [](const QString& t) {
                            testenv::writeAll(t + "/Brix", "x");
                            return std::pair{t, t + "/Brix"};
                          },
                          "un fichier ou un dossier porte déjà ce nom"},
        DossierImpossible{"AFileInPlaceOfAFolderAbove",
                          [](const QString& t) {
                            testenv::writeAll(t + "/partage", "x");
                            return std::pair{t + "/partage/local", t + "/partage"};
                          },
                          "un fichier ou un dossier porte déjà ce nom"},
        DossierImpossible{"ANameTooLong",
                          [](const QString& t) {
                            const QString accueil = t + "/" + QString(300, u'n');
                            return std::pair{accueil, accueil};
                          },
                          "le nom est trop long"}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only settings file is never replaced: the keys the start would add are reported once,
// and the start goes on with the values in memory.
TEST_F(DemarrageEndommage, ReadOnlySettingsAreKeptAndTheFailureShownOnce) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(EcritTexte(param(), {"[XlPath]", "InstallPath=" + d}));
  const QByteArray avant = testenv::readAll(param());
  ASSERT_TRUE(QFile::setPermissions(param(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("lecture seule"), ui::vbOK);
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  EXPECT_EQ(testenv::readAll(param()), avant);
  EXPECT_EQ(Module1::FichierClients, d + "/Data/Clients.csv");
  EXPECT_TRUE(frmMain->visible());
}

// State words that cannot name a folder on this system give the shipped words, instead of
// ending every start with an access error.
struct MotDEtat {
  const char* name;
  QString word;
};
void PrintTo(const MotDEtat& c, std::ostream* os) { *os << c.name; }
class MotsDEtat : public DemarrageEndommage, public ::testing::WithParamInterface<MotDEtat> {};

TEST_P(MotsDEtat, TooLongForAFolderNameGiveTheShippedWords) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(EcritTexte(param(), {"[XlPath]", "InstallPath=" + d}));
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini"), d + "/LangueF.ini"));
  QFile::setPermissions(d + "/LangueF.ini", QFile::ReadOwner | QFile::WriteOwner);
  for (const char* cle : {"D1", "D3", "F4"})
    ASSERT_EQ(modFiles::EcritIni("Path", cle, GetParam().word, d + "/LangueF.ini"), 1);

  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  for (const char* f : {"2024/Devis/Acceptés", "2024/Devis/En cours", "2024/Factures/Payées"})
    EXPECT_TRUE(QFileInfo(d + "/" + QString::fromUtf8(f)).isDir()) << f;
  EXPECT_TRUE(frmMain->visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotsDEtat,
    ::testing::Values(MotDEtat{"ThreeHundredLetters", QString(300, u'x')},
                      MotDEtat{"TwoHundredAccentedLetters", QString(200, u'é')}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged Language.xls (one that crashed or hung the workbook library) is read in a child
// process: it is reported once as unreadable, stays in place, and the start goes on with the
// existing Language.csv.
TEST_F(DemarrageEndommage, DamagedLanguageWorkbookIsReportedOnceAndTheStartGoesOn) {
  const QStringList endommages =
      QDir(QStringLiteral(BRIX_FIXTURES_DIR "/xl")).entryList({"*.xls"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(endommages.isEmpty());
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(EcritTexte(param(), {"[XlPath]", "InstallPath=" + d}));
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/Language.csv"), d + "/Language.csv"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_FIXTURES_DIR "/xl/") + endommages.first(),
                          d + "/Language.xls"));

  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("Language.xls ne peut pas être lu"), ui::vbOK);
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  EXPECT_TRUE(frmMain->visible());
  EXPECT_TRUE(QFileInfo(d + "/Language.xls").isFile());
  EXPECT_FALSE(modFiles::TextesDoc[2].isEmpty());
}

// A PDF or a save killed before its end left its hidden temporary file (empty, as Qt's PDF output
// leaves it): the next start removes it from the data, tables and document folders; the temporary
// file of a process still running, and files that only look alike, stay.
TEST_F(DemarrageEndommage, TemporaryFilesOfAKilledWriteGoAtTheNextStart) {
  const QString d = DossierDefaut();
  const QString factures = d + QString::fromUtf8("/2024/PDF");
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(QDir().mkpath(factures));
  ASSERT_TRUE(EcritTexte(param(), {"[XlPath]", "InstallPath=" + d}));
  const pid_t mort = ::fork();
  ASSERT_GE(mort, 0);
  if (mort == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(mort, nullptr, 0), mort);
  const QString p = QString::number(mort);
  const QStringList abandonnes{factures + "/.Facture_F-2024-0001.pdf.tmp" + p + "-0",
                               d + "/Data/.Articles.csv.tmp" + p + "-12", d + "/.Param.ini.tmp" + p + "-1"};
  const QStringList gardes{factures + "/.Facture_F-2024-0002.pdf.tmp1-0", d + "/Data/.notes.tmpx-1",
                           factures + "/Facture.tmp" + p + "-0"};
  for (const QString& f : abandonnes + gardes) ASSERT_TRUE(testenv::writeAll(f, QByteArray()));

  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  EXPECT_TRUE(frmMain->visible());
  for (const QString& f : abandonnes) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : gardes) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
}

// A table that is not a regular file, or one far over any table's size, under the name of one of
// the two tables read ahead at start-up: the start never waits on it (a FIFO has no writer), the
// window appears, the file is named with its cause, and it stays exactly as it was.
struct TableHostile {
  const char* name;
  const char* table;  // "Articles.csv" or "Clients.csv"
  const char* quoi;   // "fifo", "lien-peripherique", "dossier", "enorme"
  const char* cause;
};
void PrintTo(const TableHostile& c, std::ostream* os) { *os << c.name; }
class TablesHostiles : public DemarrageEndommage, public ::testing::WithParamInterface<TableHostile> {};

TEST_P(TablesHostiles, StartGoesOnAndNamesTheFile) {
  const TableHostile& c = GetParam();
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(EcritTexte(param(), {"[XlPath]", "InstallPath=" + d}));
  const QString f = d + "/Data/" + QString::fromLatin1(c.table);
  const QByteArray nom = QFile::encodeName(f);
  const QString quoi = QString::fromLatin1(c.quoi);
  if (quoi == QLatin1String("fifo")) { ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0); }
  if (quoi == QLatin1String("dossier")) { ASSERT_TRUE(QDir().mkpath(f)); }
  if (quoi == QLatin1String("lien-peripherique")) {
    // The zero device's numbers, made in the test's own folder.
    const QString zero = d + "/zero";
    ASSERT_EQ(::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
    ASSERT_TRUE(QFile::link(zero, f));
  }
  if (quoi == QLatin1String("enorme")) {
    ASSERT_TRUE(testenv::writeAll(f, "Num;Article\r\n"));
    ASSERT_EQ(::truncate(nom.constData(), qint64(200) << 20), 0);
  }
  struct stat avant {};
  ASSERT_EQ(::lstat(nom.constData(), &avant), 0);

  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QString::fromLatin1(c.table) + QStringLiteral(" ne peut pas être lu : ") +
                                         QString::fromUtf8(c.cause)),
                   ui::vbOK);
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  EXPECT_TRUE(frmMain->visible());
  struct stat apres {};
  ASSERT_EQ(::lstat(nom.constData(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino);
  EXPECT_EQ(apres.st_mode, avant.st_mode);
  EXPECT_EQ(apres.st_size, avant.st_size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TablesHostiles,
    ::testing::Values(
        TableHostile{"ArticlesFifo", "Articles.csv", "fifo", "ce n'est pas un fichier ordinaire"},
        TableHostile{"ClientsFifo", "Clients.csv", "fifo", "ce n'est pas un fichier ordinaire"},
        TableHostile{"ArticlesLinkToDevice", "Articles.csv", "lien-peripherique",
                     "ce n'est pas un fichier ordinaire"},
        TableHostile{"ClientsFolder", "Clients.csv", "dossier", "ce n'est pas un fichier ordinaire"},
        TableHostile{"ArticlesHuge", "Articles.csv", "enorme", "le fichier est trop gros"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
