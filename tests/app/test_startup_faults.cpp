// Start-up on damaged or hostile data folders: settings that do not name the company folder,
// settings that cannot be written, state words too long for a folder name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

}  // namespace
