// A data folder beside which a copy was unpacked: a twin of this year's folder of paid invoices
// (the same names in another case and accent form) holding the invoice the counter gives next,
// and the client table beside a link of the same name in another case. Started through the real
// start-up: the start says once what it found, the real table is read and the link left alone,
// and a new invoice cannot take the number the twin holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/fichiers_documents.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;
namespace dw = dossierwindows;
using ui::testing::contains;

class DossierJumeaux : public AccueilVide {
 protected:
  void SetUp() override {
    AccueilVide::SetUp();
    dw::SupprimeBrut(DossierDefaut());
    d = {DossierDefaut(), {}};
    ASSERT_TRUE(d.Construit());
    const QByteArray data = QFile::encodeName(d.data());
    // The invoice the counter gives next, paid, in the twin of the program's folder.
    ASSERT_TRUE(d.Document("2024", "factures", QString::fromUtf8("payées").normalized(QString::NormalizationForm_D),
                           "12_F-2024-18_20240312.vur", "F-2024-18", "12/03/2024", 1, 3));
    // The table under another case, and a link beside it to a file of the test's own folder.
    ASSERT_EQ(::rename(data + "/Clients.csv", data + "/clients.csv"), 0);
    ASSERT_TRUE(testenv::writeAll(autre.path() + "/liste.csv", autreTable));
    ASSERT_EQ(::symlink(QFile::encodeName(autre.path() + "/liste.csv").constData(), data + "/CLIENTS.CSV"), 0);
  }
  void TearDown() override {
    AccueilVide::TearDown();
    dw::SupprimeBrut(DossierDefaut());
  }
  // Starts the program, which says once which twins it found and which table it reads.
  void Demarre(uitest::Dialogs& dlg) {
    dlg.expectMsgBox(QStringLiteral("Ces dossiers du dossier de données portent le même nom, à la casse, aux "
                                    "accents ou à l'encodage près :\r\n"
                                    "« 2024/Factures », « 2024/factures »\r\n"
                                    "Le programme lit chaque groupe comme un seul dossier ; ce qu'il "
                                    "enregistre va dans le premier nommé.\r\n\r\n"
                                    "Ces tables existent sous plusieurs noms de ce genre ; le programme lit "
                                    "et enregistre :\r\n"
                                    "« Data/clients.csv » (le fichier « Data/CLIENTS.CSV » est laissé de côté)"),
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbInformation);
    // The paid invoice of the twin is the last number saved: the counter is found behind it.
    dlg.expectMsgBox(contains("le prochain numéro sera 19"), ui::vbOK);
    ASSERT_TRUE(Module1::Main());
  }

  const QByteArray autreTable = "N;Nom\r\n1;Pas un client\r\n";
  testenv::TempDir autre;
  dw::Dossier d;
};

TEST_F(DossierJumeaux, TheStartSaysOnceWhatItFoundAndReadsTheRealTable) {
  const QByteArray reelle = QFile::encodeName(d.data() + "/clients.csv");
  const QByteArray table = dw::LitBrut(reelle);
  {
    uitest::Dialogs dlg;
    Demarre(dlg);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Module1::NbClients, 4);
    // The table is written where it was read.
    Module1::TabClients[1].replace(QStringLiteral("Dupont SA"), QStringLiteral("Dupont Fils"));
    ASSERT_TRUE(modCSV::SaveCSV(Module1::TabClients, Module1::FichierClients, 2));
    frmMain.Unload();
  }
  const QByteArray apres = dw::LitBrut(reelle);
  EXPECT_NE(apres, table);
  EXPECT_TRUE(apres.contains("Dupont Fils")) << apres.toStdString();
  EXPECT_EQ(testenv::readAll(autre.path() + "/liste.csv"), autreTable);
  EXPECT_TRUE(QFileInfo(d.data() + "/CLIENTS.CSV").isSymLink());
  EXPECT_EQ(dw::NomsBruts(QFile::encodeName(DossierDefaut() + "/2024")),
            (QList<QByteArray>{"Devis", "Factures", "PDF", "factures"}));
}

// The paid invoice of the twin is one of the year's: the start finds the counter behind it, and a
// new invoice takes the next number, never the one the twin holds.
TEST_F(DossierJumeaux, ANewInvoiceNeverTakesTheNumberATwinHolds) {
  uitest::Dialogs dlg;
  Demarre(dlg);
  if (HasFatalFailure()) return;
  FrmMain& m = *frmMain;
  ASSERT_EQ(modFiles::FichiersDuNumero(QStringLiteral("F-2024-18"), 2, QStringLiteral("2024"), {3}).size(), 1);
  ASSERT_TRUE(m.NewFD(2));
  EXPECT_EQ(m.ucNFact1.Numero, QStringLiteral("F-2024-19"));
  m.lblClient[0].setCaption(QStringLiteral("Dupont SA"));
  m.txtD[0].setText(QStringLiteral("Porte en chêne"));
  m.lstArticles.setVisible(false);
  m.txtU[0].setText(QStringLiteral("100"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.Montant(0);
  dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
  EXPECT_TRUE(m.EnregistrerDoc());
  dlg.verify();
  for (const char* numero : {"_F-2024-18_", "_F-2024-19_"}) {
    int fichiers = 0;
    for (int e = 1; e <= 3; ++e)
      for (const QString& n : platform::paths::list(modFiles::DossierEtat("2024", 2, e), "*.vur"))
        fichiers += n.contains(QLatin1String(numero));
    EXPECT_EQ(fichiers, 1) << numero;
  }
}

}  // namespace
