// The client, article and name-list dialogs and the reminders window driven as a user would, on
// fixture tables: the name lists' search, pick, edit and write-back into the caller's list; the
// client dialog in both modes; the article dialog's price panels, OK paths and picture; the
// reminders' entry, change, deletion and client picker. A failed write keeps the window open
// with what the user typed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QApplication>
#include <QKeyEvent>

#include <cerrno>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/rappels.h"
#include "lists/frmImport.h"
#include "lists/frmNewArt.h"
#include "lists/frmNewClient.h"
#include "lists/frmNoms.h"
#include "lists/frmRappels.h"
#include "platform/regional.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Dialogues : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.path();
    tables_ = data_ + QStringLiteral("/Data");
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables_));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini"),
                            data_ + QStringLiteral("/LangueF.ini")));
    testenv::writeAll(data_ + QStringLiteral("/Param.ini"),
                      "[TVA]\r\nTaux1=5.5\r\nTaux2=10\r\nTaux3=\r\n");
    testenv::writeAll(tables_ + QStringLiteral("/ModesP.csv"),
                      "Modes\r\nVirement\r\nCHEQUE\r\nEsp\xe8" "ces\r\nCarte [bleue]\r\n");
    using namespace Module1;
    DataPath = MainPath = data_;
    TablesPath = tables_;
    FichierLangue = data_ + QStringLiteral("/LangueF.ini");
    FichierClients = tables_ + QStringLiteral("/Clients.csv");
    FichierArticles = tables_ + QStringLiteral("/Articles.csv");
    FichierReferences = tables_ + QStringLiteral("/References.csv");
    FichierModesP = tables_ + QStringLiteral("/ModesP.csv");
    FichierCivilite = tables_ + QStringLiteral("/Civilite.csv");
    Module1::tables = {};
    ASSERT_TRUE(modCSV::LoadCSV(FichierClients, 2));
    ASSERT_TRUE(modCSV::LoadCSV(FichierArticles, 1));
    ASSERT_TRUE(modCSV::LoadCSV(FichierModesP, 7));
  }
  void TearDown() override {
    frmModeP.reset();
    frmCivilite.reset();
    frmNewClient.reset();
    frmNewArt.reset();
    frmRappels.reset();
    frmImport.reset();
    Module1::chemins = {};
    Module1::tables = {};
  }
  QByteArray fichier(const QString& nom) const { return testenv::readAll(tables_ + "/" + nom); }

  testenv::TempDir dir_;
  QString data_, tables_;
  ui::Form hote{QStringLiteral("frmHote")};  // the caller's window and its list
  ui::ComboBox cible{hote};
};

// ---- Name lists ----------------------------------------------------------------------------------

TEST_F(Dialogues, NameListSearchModifyAndPickRefillTheCallersList) {
  uitest::Dialogs dlg;
  cible.setSorted(true);
  dlg.expectModal<FrmModeP>([&dlg](FrmModeP& f) {
    EXPECT_EQ(f.lstNoms.listCount(), 4);
    EXPECT_TRUE(f.txtSearch.visible());
    f.txtSearch.setText(QStringLiteral("e"));
    // Every name but "CHEQUE"... which holds an E too: all four, with their positions.
    EXPECT_EQ(f.lstResult.listCount(), 4);
    f.txtSearch.setText(QStringLiteral("[b"));  // an unbalanced "[" matches nothing
    EXPECT_EQ(f.lstResult.listCount(), 0);
    f.txtSearch.setText(QStringLiteral("èc"));
    ASSERT_EQ(f.lstResult.listCount(), 1);
    // "Modifier" without a result row chosen asks for one, even with an entry of the full list
    // selected behind the results.
    f.lstNoms.setListIndex(0);
    dlg.expectMsgBox(QStringLiteral("Sélectionnez le mode de paiement à modifier"), ui::vbOK);
    f.cmdModify.click();
    // With a result row: that entry is changed, not the selection of the full list.
    f.lstResult.setListIndex(0);
    dlg.expectInputBox(QStringLiteral("Nom"), QStringLiteral("Espèces CHF"));
    f.cmdModify.click();
    EXPECT_EQ(f.lstNoms.list(2), "Espèces CHF");
    EXPECT_EQ(f.lstNoms.list(0), "Virement");
    // A new name goes to the end; the pick takes the result row's entry.
    dlg.expectInputBox(QStringLiteral("Nom"), QStringLiteral("Avoir"));
    f.cmdAdd.click();
    f.txtSearch.setText(QStringLiteral("voir"));
    f.lstResult.setListIndex(0);
    f.cmdOk.click();
  });
  modesp::ChoisitModeP(hote, cible);
  dlg.verify();
  EXPECT_FALSE(frmModeP.isLoaded());
  // The file in list order; the caller's sorted list with the picked name selected.
  EXPECT_EQ(fichier("ModesP.csv"), "Modes\r\nVirement\r\nCHEQUE\r\nEsp\xe8" "ces CHF\r\nCarte [bleue]\r\nAvoir\r\n");
  EXPECT_EQ(Module1::NbModesP, 5);
  ASSERT_EQ(cible.listCount(), 5);
  EXPECT_EQ(cible.list(0), "Avoir");
  EXPECT_EQ(cible.text(), "Avoir");
}

// A cancelled add changes nothing: closing asks nothing and writes nothing. A name added asks
// the one question of the ways out; Oui with a file that cannot be written keeps the dialog and
// its list (the table layer said why); once writable, Oui writes the list and refills the target.
TEST_F(Dialogues, NameListAsksBeforeDroppingAddedNamesAndAFailedWriteKeepsItOpen) {
  uitest::Dialogs dlg;
  FrmModeP& f = frmModeP.get();
  f.Cible = &cible;
  const QByteArray avant = fichier("ModesP.csv");
  dlg.expectInputBoxCancel(QStringLiteral("Nom"));
  f.cmdAdd.click();
  EXPECT_TRUE(f.Unload(ui::vbFormControlMenu));
  EXPECT_EQ(fichier("ModesP.csv"), avant);
  FrmModeP& g = frmModeP.get();
  g.Cible = &cible;
  dlg.expectInputBox(QStringLiteral("Nom"), QStringLiteral("Avoir"));
  g.cmdAdd.click();
  // The file cannot be written.
  QFile::remove(Module1::FichierModesP);
  QDir().mkpath(Module1::FichierModesP);
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes)
      .buttons(ui::vbYesNoCancel | ui::vbQuestion);
  dlg.expectMsgBox(ui::testing::contains("ModesP.csv"), ui::vbOK);
  EXPECT_FALSE(g.Unload(ui::vbFormControlMenu));
  EXPECT_EQ(g.lstNoms.listCount(), 5);
  EXPECT_EQ(Module1::NbModesP, 4);
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbCancel);
  EXPECT_FALSE(g.Unload(ui::vbFormControlMenu));
  EXPECT_EQ(g.lstNoms.listCount(), 5);
  // Once writable again, Oui writes the list and refills the target.
  nettoyage::SupprimeTemporaire(Module1::FichierModesP);
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
  EXPECT_TRUE(g.Unload(ui::vbFormControlMenu));
  dlg.verify();
  EXPECT_EQ(cible.listCount(), 5);
  EXPECT_TRUE(fichier("ModesP.csv").startsWith("Modes\r\nVirement\r\n"));
  EXPECT_TRUE(fichier("ModesP.csv").endsWith("Avoir\r\n"));
}

// ---- Client dialog -------------------------------------------------------------------------------

TEST_F(Dialogues, ClientAddedAfterADuplicateNumberAndCopiedIntoTheDocument) {
  uitest::Dialogs dlg;
  fiches::FicheClient reporte;
  QStringList refs;
  int rafraichi = 0;
  FrmNewClient::Document doc;
  doc.TitresRef = {"Commande", "Projet", "Livraison"};
  doc.RefreshListeClients = [&] { ++rafraichi; };
  doc.Reporte = [&](const fiches::FicheClient& c, const QStringList& r) {
    reporte = c;
    refs = r;
  };
  dlg.expectModal<FrmNewClient>([&dlg](FrmNewClient& f) {
    EXPECT_EQ(f.lblClient[9].caption(), "Commande");
    f.txtClient[0].setText(QStringLiteral("Durand"));
    f.txtClient[1].setText(QStringLiteral("Docteur"));
    f.txtClient[4].setText(QStringLiteral("C3"));
    EXPECT_FALSE(f.cmdMail.enabled());
    f.txtClient[7].setText(QStringLiteral("d@x.fr"));
    EXPECT_TRUE(f.cmdMail.enabled());
    f.chkCivilite.setValue(1);
    EXPECT_TRUE(f.cmbCivilite.visible());
    EXPECT_EQ(f.lblClient[1].caption(), "Civilité");
    dlg.expectMsgBox(QStringLiteral("le numéro de client C3 existe déjà,\rVeuillez utiliser un "
                                    "nouveau numéro"),
                     ui::vbOK);
    f.cmdOk.click();
    f.cmdNAuto.click();
    EXPECT_EQ(f.txtClient[4].text(), "13");
    f.txtRef[2].setText(QStringLiteral("a;b"));
    dlg.expectMsgBox(ui::testing::contains("« ; »"), ui::vbOK);
    f.cmdOk.click();
    f.txtRef[2].setText(QStringLiteral("Quai 3\nPorte B"));
    dlg.expectMsgBox(QStringLiteral("Reporter dans le document en cours ?"), ui::vbYes);
    f.cmdOk.click();
  });
  FrmNewClient::OuvreAjout(doc);
  dlg.verify();
  EXPECT_EQ(rafraichi, 1);
  ASSERT_EQ(Module1::NbClients, 6);
  EXPECT_EQ(Module1::TabClients.at(6), "13;Durand;Docteur;;;;d@x.fr;;;X");
  EXPECT_EQ(reporte.Nom, "Durand");
  EXPECT_EQ(reporte.Civilite, "X");
  EXPECT_EQ(refs, (QStringList{"", "", "Quai 3\r\nPorte B"}));
  // The title joined the titles list and its file.
  EXPECT_EQ(Module1::NbCivilites, 1);
  EXPECT_EQ(fichier("Civilite.csv"), "Civilites\r\nDocteur\r\n");
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierReferences, 9));
  EXPECT_EQ(Module1::TabReferences.at(Module1::NbReferences), "13;;;Quai 3\r\nPorte B");
}

// Clients numbered "C01", "C02": "Numéro auto" proposes "C03", in their form, and OK adds the
// client under it.
TEST_F(Dialogues, AutoNumberFollowsTheFormOfTheClientNumbers) {
  ASSERT_TRUE(testenv::writeAll(Module1::FichierClients,
                                "Numero;Nom;;;;;;;\r\nC01;Durand;;;;;;;;\r\nC02;Martin;;;;;;;;\r\n"));
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
  uitest::Dialogs dlg;
  dlg.expectModal<FrmNewClient>([&dlg](FrmNewClient& f) {
    f.txtClient[0].setText(QStringLiteral("Petit"));
    f.cmdNAuto.click();
    EXPECT_EQ(f.txtClient[4].text(), "C03");
    dlg.expectMsgBox(QStringLiteral("Reporter dans le document en cours ?"), ui::vbNo);
    f.cmdOk.click();
  });
  FrmNewClient::OuvreAjout({});
  dlg.verify();
  ASSERT_EQ(Module1::NbClients, 3);
  EXPECT_TRUE(Module1::TabClients.at(3).startsWith(QStringLiteral("C03;Petit;")))
      << Module1::TabClients.at(3).toStdString();
}

// A new client without a number (none typed, or blanks) is not written: OK, and Escape answered
// "Oui", say that a number is needed and how to get one, the dialog stays open with what was
// typed and the focus in the number box; the client table and its file keep their bytes, whether
// the table holds a row without a number already or not. "Numéro auto" then OK adds the client.
TEST_F(Dialogues, ANewClientWithoutANumberIsNotWrittenAndTheDialogSaysWhy) {
  const QString message = QStringLiteral(
      "Indiquez le numéro du client : la fiche d'un client s'enregistre sous son numéro.\r\n"
      "« Numéro auto » en propose un nouveau.");
  const struct {
    const char* nom;
    bool ligneSansNumero;  // the table holds a row without a number
    const char* numero;
    bool echap;            // Escape then "Oui", instead of OK
  } cas[] = {
      {"OK, none typed", false, "", false},
      {"OK, blanks", false, "  ", false},
      {"Escape > Oui, none typed", false, "", true},
      {"OK, a row without a number stored", true, "", false},
      {"Escape > Oui, a row without a number stored", true, "", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      QByteArray table = testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/gestion/Clients.csv"));
      if (!c.ligneSansNumero) table.replace("\r\n\r\n", "\r\n");
      ASSERT_TRUE(testenv::writeAll(Module1::FichierClients, table));
      Module1::tables = {};
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
      const int avant = Module1::NbClients;
      const QByteArray octets = fichier("Clients.csv");
      int rafraichi = 0;
      FrmNewClient::Document doc;
      doc.RefreshListeClients = [&] { ++rafraichi; };
      uitest::Dialogs dlg;
      dlg.expectModal<FrmNewClient>([&](FrmNewClient& f) {
        f.txtClient[0].setText(QStringLiteral("Martin Paul"));
        f.txtClient[2].setText(QStringLiteral("Rue Haute 4"));
        f.txtClient[4].setText(QString::fromUtf8(c.numero));
        f.txtClient[0].SetFocus();
        if (c.echap) {
          dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
          dlg.expectMsgBox(message, ui::vbOK).buttons(ui::vbOKOnly | ui::vbExclamation);
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(f.txtClient[0].widget(), &press);
        } else {
          dlg.expectMsgBox(message, ui::vbOK).buttons(ui::vbOKOnly | ui::vbExclamation);
          f.cmdOk.click();
        }
        dlg.verify();
        // Nothing written, the dialog open with what was typed and the number box to fill.
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.visible());
        EXPECT_EQ(f.txtClient[0].text(), "Martin Paul");
        EXPECT_EQ(f.txtClient[2].text(), "Rue Haute 4");
        EXPECT_EQ(f.activeControl(), &f.txtClient[4]);
        EXPECT_EQ(Module1::NbClients, avant);
        EXPECT_EQ(fichier("Clients.csv"), octets);
        EXPECT_EQ(rafraichi, 0);
        // "Numéro auto" gives it one: the client is added under it.
        f.cmdNAuto.click();
        EXPECT_EQ(f.txtClient[4].text(), "13");
        dlg.expectMsgBox(QStringLiteral("Reporter dans le document en cours ?"), ui::vbNo);
        f.cmdOk.click();
      });
      FrmNewClient::OuvreAjout(doc);
      dlg.verify();
      ASSERT_EQ(Module1::NbClients, avant + 1);
      EXPECT_EQ(Module1::TabClients.at(avant + 1), "13;Martin Paul;;Rue Haute 4;;;;;");
      EXPECT_EQ(rafraichi, 1);
      frmNewClient.reset();
    }();
  }
}

TEST_F(Dialogues, ClientDetailSavesInPlaceAndStaysOpen) {
  uitest::Dialogs dlg;
  FrmNewClient::Document doc;
  dlg.expectModal<FrmNewClient>([](FrmNewClient& f) {
    EXPECT_EQ(f.caption(), QStringLiteral("Détail client"));
    EXPECT_FALSE(f.txtClient[4].enabled());
    EXPECT_FALSE(f.cmdNAuto.visible());
    EXPECT_EQ(f.txtClient[1].text(), "Madame");
    EXPECT_EQ(f.chkCivilite.value(), 1);
    EXPECT_EQ(f.cmbCivilite.text(), "Madame");  // a stored title joins the list
    f.txtClient[3].setText(QStringLiteral("75002 Paris"));
    ASSERT_TRUE(f.cmdOk.enabled());
    f.cmdOk.click();
    EXPECT_FALSE(f.cmdOk.enabled());
    EXPECT_TRUE(f.isLoaded());
    f.txtRef[0].setText(QStringLiteral("R"));
    EXPECT_TRUE(f.cmdOk.enabled());
    f.cmdUndo.click();
  });
  FrmNewClient::OuvreDetail(doc, 2);
  dlg.verify();
  EXPECT_EQ(Module1::TabClients.at(2), "2;Martin;Madame;Rue Blanche 5;75002 Paris;;;;France;X");
  EXPECT_EQ(fichier("Civilite.csv"), "Civilites\r\nMadame\r\n");
}

// ---- Article dialog ------------------------------------------------------------------------------

TEST_F(Dialogues, ArticlePricePanels) {
  FrmNewArt& f = frmNewArt.get();
  ASSERT_EQ(f.cmbTVA.listCount(), 4);
  EXPECT_EQ(f.cmbTVA.list(0), "0.00%");
  EXPECT_EQ(f.cmbTVA.list(3), "");
  EXPECT_EQ(f.cmbTVA.list(2), platform::regional::format(10, "0.00") + "%");
  f.cmdTTC_HT.click();
  ASSERT_TRUE(f.fraTTC.visible());
  struct Cas {
    const char* ttc;
    int taux;
    double ht;
  };
  for (const Cas& c : {Cas{"120", 0, 120}, Cas{"105,5", 1, 100}, Cas{"110", 2, 100}}) {
    f.cmbTVA2.setListIndex(c.taux);
    f.txtArt[3].setText(QString::fromUtf8(c.ttc));
    f.cmdCalculHT.click();
    EXPECT_NEAR(platform::regional::toDouble(f.txtArt[4].text()).value_or(-1), c.ht, 1e-9) << c.ttc;
  }
  f.cmdMasque.click();
  EXPECT_FALSE(f.fraTTC.visible());
  EXPECT_EQ(f.txtArt[2].text(), f.txtArt[4].text());
  struct Marge {
    const char* marge;
    bool surAchat;
    double pv;
  };
  for (const Marge& m : {Marge{"20", true, 96}, Marge{"20 %", false, 100}, Marge{"abc", true, 80}}) {
    SCOPED_TRACE(::testing::Message() << "margin " << m.marge << (m.surAchat ? " on the cost" : " on the price"));
    f.txtArt[5].setText(QStringLiteral("80"));
    f.cmdPV.click();
    EXPECT_TRUE(f.fraPV.visible());
    if (!f.fraPV.visible()) continue;
    f.txtArt[9].setText(QString::fromUtf8(m.marge));
    f.optMarge[m.surAchat ? 0 : 1].setValue(true);
    f.cmdCalculPV.click();
    EXPECT_NEAR(platform::regional::toDouble(f.txtArt[8].text()).value_or(-1), m.pv, 1e-9) << m.marge;
    f.cmdReportPV.click();
    EXPECT_FALSE(f.fraPV.visible());
  }
}

TEST_F(Dialogues, ModelessArticleKeepsAStockMovedMeanwhileAndItsPicture) {
  uitest::Dialogs dlg;
  const QString images = tables_ + QStringLiteral("/Images");
  QDir().mkpath(images);
  QImage(8, 4, QImage::Format_RGB32).save(images + QStringLiteral("/A1.jpg"));
  FrmNewArt& f = frmNewArt.get();
  f.Show();
  f.txtArt[0].setText(QStringLiteral("A1"));
  f.Form_Activate();  // back in the window: the stored article fills the boxes
  EXPECT_EQ(f.txtArt[6].text(), "100");
  EXPECT_EQ(f.txtArt[10].text(), "x 24");
  EXPECT_FALSE(f.imgArt.picture().isNull());
  // Meanwhile another window moves the stock.
  Module1::TabArticles[1] = QStringLiteral("A1;Vis inox 4 mm;12,50;1;;8.2;70;x 24");
  f.txtArt[1].setText(QStringLiteral("Vis inox 5 mm"));
  dlg.expectMsgBox(ui::testing::contains("remplacer"), ui::vbYes);
  f.cmdOK.click();
  dlg.verify();
  EXPECT_FALSE(frmNewArt.isLoaded());
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  // The boxes the window fills from a typed reference are cost, stock, unit and picture.
  EXPECT_EQ(Module1::TabArticles.at(1), "A1;Vis inox 5 mm;;0;;8.2;70;x 24");
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A1.jpg")));
  // "Supprimer" then "Annuler" keeps the picture; "Supprimer" then OK deletes it.
  for (bool ok : {false, true}) {
    FrmNewArt& g = frmNewArt.get();
    g.txtArt[0].setText(QStringLiteral("A1"));
    g.Show();
    g.cmdKillImg.click();
    if (ok) dlg.expectMsgBox(ui::testing::contains("remplacer"), ui::vbYes);
    (ok ? g.cmdOK : g.cmdAnnuler).click();
    EXPECT_EQ(QFile::exists(images + QStringLiteral("/A1.jpg")), !ok);
  }
  dlg.verify();
}

// ---- Reminders -----------------------------------------------------------------------------------

TEST_F(Dialogues, RemindersEnteredChangedDeletedAndWrittenBack) {
  uitest::Dialogs dlg;
  platform::regional::setToday(testenv::fixedToday());
  const QString fichier = rappels::Fichier();
  FrmRappels& f = frmRappels.get();
  EXPECT_EQ(f.gridRappels.rowHeight(1), 0);  // no file: one hidden empty row
  // The client picker: a search, an unbalanced "[" finding nothing, the pick of a result.
  f.cmdLitsClients.click();
  EXPECT_TRUE(f.fraListClients.visible());
  f.txtSearchClient.setText(QStringLiteral("[mar"));
  EXPECT_EQ(f.lstResultClient.listCount(), 0);
  f.txtSearchClient.setText(QStringLiteral("MAR"));
  ASSERT_EQ(f.lstResultClient.listCount(), 1);
  f.lstResultClient.setListIndex(0);
  f.cmdOkClient.click();
  EXPECT_EQ(f.txtClient.text(), "Martin");
  EXPECT_FALSE(f.fraListClients.visible());
  f.txtTexte.setText(QStringLiteral("Relancer\nle devis"));
  f.cmdSave.click();
  EXPECT_EQ(f.gridRappels.rows(), 2);  // the hidden row took it
  EXPECT_GT(f.gridRappels.rowHeight(1), 0);
  f.txtClient.setText(QStringLiteral("Dupont"));
  f.cmdSave.click();
  // "Modifier" then "Enregistrer" changes the row in place.
  f.gridRappels.setRow(1);
  f.cmdModifyLine.click();
  EXPECT_EQ(f.txtClient.text(), "Martin");
  f.txtTexte.setText(QStringLiteral("Appeler"));
  f.cmdSave.click();
  f.gridRappels.setRow(2);
  f.cmdKillLine.click();
  f.cmdClose.click();
  EXPECT_FALSE(frmRappels.isLoaded());
  EXPECT_TRUE(rappels::bRappelsVus);
  Module1::TabRappels.clear();
  ASSERT_TRUE(modCSV::LoadCSV(fichier, 6));
  EXPECT_EQ(Module1::TabRappels.mid(1),
            QStringList{platform::regional::dateToText(testenv::fixedToday()) + ";Martin;Appeler"});
  // Deleting the last one and closing deletes the file; a failed delete keeps the window open.
  FrmRappels& g = frmRappels.get();
  g.gridRappels.setRow(1);
  g.cmdKillLine.click();
  // (A folder in the file's place cannot be deleted as a file.)
  QFile::remove(fichier);
  ASSERT_TRUE(testenv::writeAll(fichier + QStringLiteral("/garde"), "x"));
  dlg.expectMsgBox(ui::testing::contains("Rappels.csv"), ui::vbOK);
  g.cmdClose.click();
  EXPECT_TRUE(frmRappels.isLoaded());
  nettoyage::SupprimeTemporaire(fichier);
  g.cmdClose.click();
  EXPECT_FALSE(QFile::exists(fichier));
  dlg.verify();
  platform::regional::setToday(QDate());
}

// Reminders whose folder the system does not confirm (its flush fails after the rename) are
// written when the window closes, and the close tells it in one box of its own, naming the file
// written, its folder and the system's reason.
TEST_F(Dialogues, AFolderNotConfirmedIsToldWhenTheRemindersAreWritten) {
  platform::regional::setToday(testenv::fixedToday());
  const QString fichier = rappels::Fichier();
  FrmRappels& f = frmRappels.get();
  f.txtClient.setText(QStringLiteral("Martin"));
  f.txtTexte.setText(QStringLiteral("Appeler"));
  f.cmdSave.click();
  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([](const QString&) {});
    pannes_fs::Panne p("fsync_dossier", QFileInfo(tables_).canonicalFilePath() + u'/', EIO);
    f.cmdClose.click();
    EXPECT_TRUE(p.Donnee());
    boites = dlg.log();
  }
  EXPECT_FALSE(frmRappels.isLoaded());
  EXPECT_TRUE(testenv::readAll(fichier).contains(";Martin;Appeler")) << testenv::readAll(fichier).toStdString();
  ASSERT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
  EXPECT_TRUE(boites[0].contains(QStringLiteral("Le fichier « %1 » a été écrit, mais le système n'a pas confirmé "
                                                "l'écriture du dossier « %2 » : erreur d'entrée-sortie.")
                                     .arg(fichier, tables_)))
      << boites[0].toStdString();
  platform::regional::setToday(QDate());
}

// ---- Import preview ------------------------------------------------------------------------------

TEST_F(Dialogues, ImportPreviewShowsOneSelectorPerColumn) {
  uitest::Dialogs dlg;
  const QString csv = data_ + QStringLiteral("/import.csv");
  testenv::writeAll(csv, "Ref;Texte;Prix\r\nA1;Vis;2;pce\r\nA2;Clou;1\r\n");
  FrmImport& f = frmImport.get();
  f.TitresColonnes({"n° article", "description", "prix unit. HT"});
  EXPECT_EQ(f.height(), 2200);
  dlg.expectOpenFile(csv).title("Importation fichier CSV").filter("Fichiers csv | *.csv");
  f.cmdAffecteF.click();
  dlg.verify();
  EXPECT_EQ(f.height(), 10155);
  ASSERT_EQ(f.MSFlexGrid1.cols(), 4);
  EXPECT_EQ(f.MSFlexGrid1.rows(), 3);
  EXPECT_EQ(f.MSFlexGrid1.fixedRows(), 1);
  EXPECT_EQ(f.MSFlexGrid1.textMatrix(0, 2), "Prix");
  EXPECT_EQ(f.MSFlexGrid1.textMatrix(1, 3), "pce");
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(::testing::Message() << "column " << c);
    EXPECT_TRUE(f.cmbCol.exists(c));
    if (!f.cmbCol.exists(c)) continue;
    EXPECT_TRUE(f.cmbCol[c].visible());
    EXPECT_EQ(f.cmbCol[c].listCount(), 3) << c;
    EXPECT_EQ(f.cmbCol[c].list(1), "description");
  }
  EXPECT_EQ(f.cmbCol[2].left(), f.cmbCol[1].left() + f.cmbCol[1].width());
  f.chkTitres.setValue(0);
  EXPECT_EQ(f.MSFlexGrid1.fixedRows(), 0);
  f.chkTitres.setValue(1);
  EXPECT_EQ(f.MSFlexGrid1.fixedRows(), 1);
}

}  // namespace
