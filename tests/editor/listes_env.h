// Shared set-up of the list and client-panel tests: a data folder with the interface-language
// file and the document texts, the small tables of tests/fixtures/listes when asked for, the
// table paths pointed at it, the in-memory tables emptied; the main window is loaded by the test
// (its load runs the list loaders) and dropped afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "lists/frmNewClient.h"
#include "platform/cp1252.h"
#include "editor/frmMain.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

namespace listestest {

class ListesTest : public ::testing::Test {
 protected:
  // Tables: copy the fixture tables into Data. Sous: the data folder's own name.
  void prepare(bool Tables, const QString& Sous = QStringLiteral("societe")) {
    data_ = dir_.path() + QLatin1Char('/') + Sous;
    ASSERT_TRUE(QDir().mkpath(data_ + QStringLiteral("/Data")));
    if (Tables) {
      ASSERT_TRUE(testenv::copyFixture(QStringLiteral("listes"), data_));
    }
    for (const char* f : {"LangueF.ini", "Language.csv"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f, data_ + "/" + f));
    using namespace Module1;
    DataPath = MainPath = data_;
    TablesPath = data_ + QStringLiteral("/Data");
    FichierLangue = data_ + QStringLiteral("/LangueF.ini");
    FichierArticles = table("Articles.csv");
    FichierClients = table("Clients.csv");
    FichierVendeurs = table("Vendeurs.csv");
    FichierModesP = table("ModesP.csv");
    FichierJournal = table("Journal.csv");
    FichierReferences = table("References.csv");
    FichierCivilite = table("Civilite.csv");
    Module1::tables = {};
    bJournalLimite = false;
  }
  QString table(const char* nom) const { return data_ + QStringLiteral("/Data/") + nom; }
  // Loads and shows the main window; its load runs the list loaders.
  FrmMain& fenetre() {
    m = &frmMain.get();
    // The company's address is its own: the first activation offers no settings window.
    modFiles::bAdressePerso = true;
    m->Show();
    return *m;
  }
  void TearDown() override {
    frmNewClient.reset();
    frmMain.reset();
    modFiles::bRemplissage = false;
    Module1::bModifie = false;
  }
  static QByteArray cp(const QString& s) { return platform::cp1252::encode(s); }

  testenv::TempDir dir_;
  QString data_;
  FrmMain* m = nullptr;
};

}  // namespace listestest
