// The settings window's page of document texts, in a small window of its own beside a loaded
// main window: choosing a language fills every box from Language.csv; "Appliquer" rewrites only
// that language's column, byte for byte, and a failed write loses nothing; the default language
// goes to Param.ini; the repair download replaces the table only with a complete one; the change
// tracking; the captions from the interface-language file; the layout of the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "editor/frmAlerte.h"
#include "editor/frmMain.h"
#include "settings/frmParam_textes.h"
#include "editor/frmTTC.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/serveur_http.h"
#include "tests/common/testenv.h"
#include "tests/ui/uitest.h"

namespace {

const QString kEnTete = QStringLiteral("Français;English;Dutch;Deutsch;Español");

// Language.csv as the program stores it: cp1252, CR LF, the standard header, then the rows.
QByteArray Table(const QStringList& rows) {
  QString t = kEnTete + QStringLiteral("\r\n");
  for (const QString& r : rows) t += r + QStringLiteral("\r\n");
  return platform::cp1252::encode(t);
}

// Thirty text rows (four past the 26 texts), of every shape the file may hold: five languages,
// fewer fields, no field at all, an empty French text, a remark on two lines, accents.
QStringList Lignes() {
  QStringList r;
  for (int k = 1; k <= 30; ++k)
    r << QStringLiteral("F%1;E%1;N%1;D%1;S%1").arg(k);
  r[4 - 1] = QStringLiteral("le;on;op;am;el");
  r[5 - 1] = QStringLiteral("n° de commande;Order no.");
  r[10 - 1] = QStringLiteral("prix unit. HT;Unit price;Prijs;Preis;Precio");
  r[12 - 1] = QStringLiteral("quantité;Quantity;Aantal;Menge;Cantidad");
  r[19 - 1] = QStringLiteral(";Total excl. VAT;;;");
  r[22 - 1] = QStringLiteral("Remarque devis§_ligne deux;Quote remark;;;");
  r[23 - 1] = QStringLiteral("Merci");
  r[24 - 1] = QString();
  r[26 - 1] = QStringLiteral("Solde;;Saldo;Restbetrag;Saldo");
  return r;
}

// A complete table of two languages, as the maker's server gives it.
QByteArray TableServeur() {
  QStringList r;
  for (int k = 1; k <= 26; ++k) r << QStringLiteral("Nouveau %1;New %1").arg(k);
  return Table(r);
}

// The page on a frame of a window of its own; the settings window's first tab holds txtDate.
class FenetreTextes : public ui::Form {
 public:
  FenetreTextes() : ui::Form(QStringLiteral("frmParam")) {
    Move(0, 0, 10845, 8190);
    page.Move(120, 120, 10600, 6900);
    page.setBorderStyle(ui::vbBSNoBorder);
    txtDate.Move(120, 7200, 1500, 315);
    txtDate.setText(QStringLiteral("le"));
  }
  ui::Frame page{this};
  ui::TextBox txtDate{this};
  OngletTextes onglet{page, txtDate};
};

class Onglet : public ::testing::Test {
 protected:
  void SetUp() override {
    d = dir.path();
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("listes"), d));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini"),
                            d + "/LangueF.ini"));
    ASSERT_TRUE(testenv::writeAll(csv(), Table(Lignes())));
    ASSERT_TRUE(Module1::ChangeDossier(d, true));
    Module1::FichierLangue = d + "/LangueF.ini";
    Module1::bReparerLangue = false;
    // A server that refuses every connection unless a test says otherwise.
    qputenv("BRIX_SERVER_URL", "http://127.0.0.1:1/");
    m = &frmMain.get();
  }
  void TearDown() override {
    w.reset();
    frmAlerte.reset();
    frmTTC.reset();
    frmMain.reset();
    modFiles::bRemplissage = false;
    Module1::bModifie = false;
    Module1::chemins = {};
    qunsetenv("BRIX_SERVER_URL");
  }

  QString csv() const { return d + "/Language.csv"; }

  // The settings window's load as far as the page goes.
  OngletTextes& ouvre(int LangueDefaut = 1) {
    w = std::make_unique<FenetreTextes>();
    w->onglet.LangueDefaut = LangueDefaut;
    w->onglet.Form_Load();
    w->onglet.TraduitFeuille();
    return w->onglet;
  }

  // Every box of a document text with the number of the text it edits.
  std::vector<std::pair<ui::TextBox*, int>> boites() {
    OngletTextes& o = w->onglet;
    return {{&w->txtDate, 4},           {&o.txtRefTitre[0], 5}, {&o.txtRefTitre[1], 6},
            {&o.txtRefTitre[2], 7},     {&o.txtCol[0], 8},      {&o.txtCol[1], 9},
            {&o.txtCol[2], 10},         {&o.txtCol[3], 11},     {&o.txtCol[4], 12},
            {&o.txtCol[5], 13},         {&o.txtCol[6], 14},     {&o.txtDetail, 15},
            {&o.txtDetailTVA[0], 16},   {&o.txtDetailTVA[1], 17}, {&o.txtDetailTVA[2], 18},
            {&o.txtTotalHT, 19},        {&o.txtTotTVA, 20},     {&o.txtTotalTTC, 21},
            {&o.txtRefTitre[3], 22},    {&o.txtRefTitre[4], 23}, {&o.txtTotSansTVA, 24},
            {&o.txtPaiements, 25},      {&o.txtSolde, 26}};
  }

  testenv::TempDir dir;
  QString d;
  FrmMain* m = nullptr;
  std::unique_ptr<FenetreTextes> w;
};

// ---- Choosing a language ---------------------------------------------------------------------

TEST_F(Onglet, OpensOnTheMainWindowsLanguageWithItsListAndTexts) {
  m->cmbLangue.setListIndex(1);
  OngletTextes& o = ouvre(2);
  ASSERT_EQ(o.cmbLangue.listCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(o.cmbLangue.list(i), kEnTete.split(';')[i]);
  EXPECT_EQ(o.cmbLangue.listIndex(), 1);
  EXPECT_EQ(o.txtCol[2].text(), QString("Unit price"));
  EXPECT_FALSE(o.cmdApply.enabled());
  EXPECT_FALSE(o.cmdSaveL.enabled());  // the default language is the one shown
  EXPECT_FALSE(o.bTextesModifies);
}

TEST_F(Onglet, ChoosingALanguageFillsEveryBoxFromItsColumn) {
  struct Cas {
    int position;
    std::vector<std::pair<int, QString>> attendus;  // text number, text in its box
  };
  const Cas cas[] = {
      {0,
       {{4, "le"}, {5, "n° de commande"}, {6, "F6"}, {10, "prix unit. HT"}, {12, "quantité"},
        {19, "Montant total HT"},  // empty French text: the French default
        {22, "Remarque devis\r\nligne deux"}, {23, "Merci"}, {24, "Montant total net"},
        {25, "F25"}, {26, "Solde"}}},
      {1,
       {{4, "on"}, {5, "Order no."}, {14, "E14"}, {19, "Total excl. VAT"},
        {22, "Quote remark"}, {23, ""}, {24, "Montant total net"}, {26, "Solde"}}},
      {4,
       {{4, "el"}, {5, ""}, {10, "Precio"}, {19, "Montant total HT"}, {22, ""},
        {26, "Saldo"}}},
  };
  OngletTextes& o = ouvre(1);
  for (const Cas& c : cas) {
    o.cmbLangue.setListIndex(c.position);
    for (const auto& [n, texte] : c.attendus) {
      for (const auto& [boite, numero] : boites())
        if (numero == n) {
          EXPECT_EQ(boite->text(), texte) << "position " << c.position << " text " << n;
        }
    }
    // The texts loaded are the language shown.
    EXPECT_EQ(modFiles::TextesDoc[4], c.attendus.front().second) << c.position;
    EXPECT_FALSE(o.cmdApply.enabled()) << c.position;
    EXPECT_EQ(o.cmdSaveL.enabled(), c.position != 0) << c.position;
  }
}

// ---- The change tracking ---------------------------------------------------------------------

TEST_F(Onglet, EveryTextBoxEnablesApplyAndOnlyThose) {
  OngletTextes& o = ouvre();
  uitest::showAndSettle(*w);
  for (const auto& [boite, n] : boites()) {
    SCOPED_TRACE(n);
    [&, &boite = boite, &n = n] {
      o.cmbLangue.setListIndex(1);
      o.cmbLangue.setListIndex(0);
      ASSERT_FALSE(o.cmdApply.enabled()) << n;
      uitest::typeText(boite->widget(), QStringLiteral("x"));
      EXPECT_TRUE(o.bTextesModifies) << n;
      EXPECT_TRUE(o.cmdApply.enabled()) << n;
    }();
  }
  // The delivery notes' remark is no document text.
  o.cmbLangue.setListIndex(1);
  o.txtRefTitre[5].setText(QStringLiteral("Livré sans réserve"));
  EXPECT_FALSE(o.cmdApply.enabled());
  EXPECT_FALSE(o.bTextesModifies);
}

TEST_F(Onglet, AnotherLanguageDiscardsTheEditsAndApplyWritesNothing) {
  OngletTextes& o = ouvre();
  o.txtCol[0].setText(QStringLiteral("Réf."));
  ASSERT_TRUE(o.cmdApply.enabled());
  o.cmbLangue.setListIndex(2);
  EXPECT_FALSE(o.cmdApply.enabled());
  o.cmbLangue.setListIndex(0);
  EXPECT_EQ(o.txtCol[0].text(), QString("F8"));
  EXPECT_EQ(testenv::readAll(csv()), Table(Lignes()));
}

// ---- "Appliquer" -----------------------------------------------------------------------------

TEST_F(Onglet, ApplyRewritesTheChosenLanguageOnly) {
  struct Cas {
    int position;
    QString colonne, remarque, solde;
    std::vector<std::pair<int, QString>> lignes;  // text number, its whole row in the file
  };
  const Cas cas[] = {
      {1, "Unit price €", "Line one\r\nLine two", "Balance",
       {{10, "prix unit. HT;Unit price €;Prijs;Preis;Precio"},
        {22, "Remarque devis§_ligne deux;Line one§_Line two;;;"},
        {26, "Solde;Balance;Saldo;Restbetrag;Saldo"},
        {5, "n° de commande;Order no."},
        {19, ";Total excl. VAT;;;"},
        {23, "Merci;;;"},
        {24, ";Montant total net;;"}}},  // the default the box showed is stored
      // A ";" would shift the other languages: it becomes ","; "œ" is stored as "oe".
      {0, "prix; HT", "Première\r\nœuvre", "",
       {{10, "prix, HT;Unit price;Prijs;Preis;Precio"},
        {22, "Première§_oeuvre;Quote remark;;;"},
        {26, ";;Saldo;Restbetrag;Saldo"},
        {19, "Montant total HT;Total excl. VAT;;;"},
        {23, "Merci;;;"}}},
      // The last language: rows with fewer fields get theirs, the others keep their places.
      {4, "Precio neto", "", "Saldo",
       {{10, "prix unit. HT;Unit price;Prijs;Preis;Precio neto"},
        {5, "n° de commande;Order no.;;;"},
        {23, "Merci;;;;"},
        {26, "Solde;;Saldo;Restbetrag;Saldo"}}},
  };
  const QStringList origine = Lignes();
  for (const Cas& c : cas) {
    SCOPED_TRACE(::testing::Message() << "language " << c.position);
    [&] {
      ASSERT_TRUE(testenv::writeAll(csv(), Table(origine)));
      OngletTextes& o = ouvre();
      o.cmbLangue.setListIndex(c.position);
      o.txtCol[2].setText(c.colonne);
      o.txtRefTitre[3].setText(c.remarque);
      o.txtSolde.setText(c.solde);
      o.cmdApply.click();

      const QStringList ecrites = platform::cp1252::decode(testenv::readAll(csv())).split("\r\n");
      // The standard header, rows 1 to 26 (the four after them dropped), CR LF after each.
      EXPECT_EQ(ecrites.size(), 28);
      if (ecrites.size() != 28) return;
      EXPECT_EQ(ecrites[0], kEnTete);
      EXPECT_EQ(ecrites[27], QString());
      for (const auto& [n, ligne] : c.lignes) EXPECT_EQ(ecrites[n], ligne) << c.position << " row " << n;
      // Every other language's field of every row is as it was.
      for (int n = 1; n <= 26; ++n) {
        const QStringList avant = origine[n - 1].split(';'), apres = ecrites[n].split(';');
        for (int f = 0; f < std::max(avant.size(), apres.size()); ++f)
          if (f != c.position) {
            EXPECT_EQ(apres.value(f), avant.value(f)) << c.position << " row " << n << " field " << f;
          }
      }
      // The texts in memory are the language edited, as stored.
      EXPECT_EQ(modFiles::TextesDoc[10], ecrites[10].split(';')[c.position]) << c.position;
      EXPECT_EQ(Module1::NbLangues, 26);
      EXPECT_FALSE(o.cmdApply.enabled()) << c.position;
      EXPECT_FALSE(o.bTextesModifies) << c.position;
    }();
  }
}

TEST_F(Onglet, FailedApplyIsReportedAndLosesNeitherFileNorEdits) {
  struct Cas {
    const char* nom;
    bool lectureSeule;
    int errno_;
  };
  const Cas cas[] = {{"disk full", false, ENOSPC}, {"read-only file", true, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      OngletTextes& o = ouvre();
      o.cmbLangue.setListIndex(1);
      const QStringList avant = Module1::TabLangues;
      const QStringList fichiers = QDir(d).entryList(QDir::Files);
      o.txtCol[2].setText(QStringLiteral("Price"));
      QFile f(csv());
      if (c.lectureSeule) { ASSERT_TRUE(f.setPermissions(QFile::ReadOwner)); }
      const int e = c.errno_;
      const auto ancien = platform::setAvantRemplacement([e](const QString&) { return e; });
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(ui::testing::contains("Language.csv"), ui::vbOK);
        o.cmdApply.click();
      }
      platform::setAvantRemplacement(ancien);
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      EXPECT_EQ(testenv::readAll(csv()), Table(Lignes())) << c.nom;
      EXPECT_EQ(Module1::TabLangues, avant) << c.nom;
      EXPECT_EQ(o.txtCol[2].text(), QString("Price")) << c.nom;
      EXPECT_TRUE(o.cmdApply.enabled()) << c.nom;
      EXPECT_EQ(QDir(d).entryList(QDir::Files), fichiers) << c.nom;
      // Once the write works again, the same edits are applied.
      o.cmdApply.click();
      EXPECT_TRUE(testenv::readAll(csv()).contains("prix unit. HT;Price;Prijs")) << c.nom;
      ASSERT_TRUE(testenv::writeAll(csv(), Table(Lignes())));
    }();
  }
}

TEST_F(Onglet, ApplyAfterTheTableVanishedWritesItAgainFromMemory) {
  OngletTextes& o = ouvre();
  ASSERT_TRUE(QFile::remove(csv()));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Echec du téléchargement", ui::vbOK);
    o.cmbLangue.setListIndex(1);
  }
  // The English texts, not the French ones loaded before.
  EXPECT_EQ(o.txtCol[2].text(), QString("Unit price"));
  EXPECT_EQ(o.txtRefTitre[3].text(), QString("Quote remark"));
  o.txtCol[2].setText(QStringLiteral("Price"));
  o.cmdApply.click();
  const QStringList ecrites = platform::cp1252::decode(testenv::readAll(csv())).split("\r\n");
  ASSERT_EQ(ecrites.size(), 28);
  EXPECT_EQ(ecrites[10], QString("prix unit. HT;Price;Prijs;Preis;Precio"));
  EXPECT_EQ(ecrites[22], QString("Remarque devis§_ligne deux;Quote remark;;;"));
}

// ---- "Langue par défaut" ---------------------------------------------------------------------

TEST_F(Onglet, DefaultLanguageIsStoredInParamIni) {
  const QString param = Module1::FichierParam(d);
  OngletTextes& o = ouvre(1);
  o.cmbLangue.setListIndex(3);
  ASSERT_TRUE(o.cmdSaveL.enabled());
  o.cmdSaveL.click();
  EXPECT_EQ(modFiles::LitIni("Defaut", "Langue", param, "absent"), QString("4"));
  EXPECT_EQ(o.LangueDefaut, 4);
  EXPECT_FALSE(o.cmdSaveL.enabled());
  o.cmbLangue.setListIndex(0);
  EXPECT_TRUE(o.cmdSaveL.enabled());
  o.cmbLangue.setListIndex(3);
  EXPECT_FALSE(o.cmdSaveL.enabled());

  // A settings file that cannot be written: said, and nothing changes.
  o.cmbLangue.setListIndex(1);
  ASSERT_TRUE(QFile(param).setPermissions(QFile::ReadOwner));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("La langue par défaut n'a pas pu être enregistrée"),
                     ui::vbOK);
    o.cmdSaveL.click();
  }
  QFile(param).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(modFiles::LitIni("Defaut", "Langue", param, "absent"), QString("4"));
  EXPECT_EQ(o.LangueDefaut, 4);
  EXPECT_TRUE(o.cmdSaveL.enabled());
}

// ---- "Réparer" -------------------------------------------------------------------------------

TEST_F(Onglet, RepairReplacesTheTableOnlyWithACompleteOne) {
  struct Cas {
    const char* nom;
    int statut;  // -1: no server at all
    QByteArray corps;
    bool remplace;
  };
  const Cas cas[] = {
      {"refused", -1, {}, false},
      {"not found", 404, TableServeur(), false},
      {"web page", 200, "<html><body>Erreur</body></html>", false},
      {"table", 200, TableServeur(), true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      ASSERT_TRUE(testenv::writeAll(csv(), Table(Lignes())));
      std::unique_ptr<testenv::ServeurHttp> serveur;
      if (c.statut >= 0) {
        serveur = std::make_unique<testenv::ServeurHttp>(c.statut, c.corps);
        qputenv("BRIX_SERVER_URL", serveur->url().toUtf8());
      }
      OngletTextes& o = ouvre(1);
      o.cmbLangue.setListIndex(1);
      const QStringList avant = Module1::TabLangues;
      o.txtCol[0].setText(QStringLiteral("Item"));
      {
        uitest::Dialogs dlg;
        if (!c.remplace) dlg.expectMsgBox("Echec du téléchargement", ui::vbOK);
        o.cmdRepar.click();
      }
      EXPECT_FALSE(Module1::bTelechargement) << c.nom;
      EXPECT_EQ(testenv::readAll(csv()), c.remplace ? TableServeur() : Table(Lignes())) << c.nom;
      EXPECT_EQ(o.cmbLangue.listIndex(), 1) << c.nom;
      if (c.remplace) {
        // The new table's texts of the language shown, as stored.
        EXPECT_EQ(o.txtCol[0].text(), QString("New 8")) << c.nom;
        EXPECT_EQ(o.txtRefTitre[3].text(), QString("New 22")) << c.nom;
        EXPECT_FALSE(o.cmdApply.enabled()) << c.nom;
      } else {
        // Nothing lost: the table in memory, the boxes and their edit stay.
        EXPECT_EQ(Module1::TabLangues, avant) << c.nom;
        EXPECT_EQ(o.txtCol[0].text(), QString("Item")) << c.nom;
        EXPECT_TRUE(o.cmdApply.enabled()) << c.nom;
      }
      qputenv("BRIX_SERVER_URL", "http://127.0.0.1:1/");
    }();
  }
}

TEST_F(Onglet, RepairOfAFolderWithoutTableBringsTheLanguages) {
  // A data folder without Language.csv, opened while the server could not be reached.
  frmMain.reset();
  ASSERT_TRUE(QFile::remove(csv()));
  Module1::tables = {};
  modFiles::textes = {};
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Echec du téléchargement", ui::vbOK);
    m = &frmMain.get();
  }
  OngletTextes& o = ouvre(2);
  ASSERT_EQ(o.cmbLangue.listCount(), 0);
  EXPECT_FALSE(o.cmdSaveL.enabled());

  testenv::ServeurHttp serveur(200, TableServeur());
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  o.cmdRepar.click();
  EXPECT_EQ(testenv::readAll(csv()), TableServeur());
  EXPECT_EQ(m->cmbLangue.listCount(), 5);
  ASSERT_EQ(o.cmbLangue.listCount(), 5);
  EXPECT_EQ(o.cmbLangue.listIndex(), 1);  // the default language
  EXPECT_EQ(o.txtCol[0].text(), QString("New 8"));
  EXPECT_FALSE(o.cmdApply.enabled());
}

// ---- Captions and layout ---------------------------------------------------------------------

TEST_F(Onglet, CaptionsComeFromTheInterfaceLanguageFile) {
  OngletTextes& o = ouvre();
  struct Cas {
    ui::Label* label;
    QString livree;    // with the shipped interface-language file
    QString partiel;   // with a file naming two of the keys
  };
  const Cas cas[] = {
      {&o.lblLangue, "Langue des documents", ""},
      {&o.lblCol, "En-têtes des colonnes", "Colonnes"},
      {&o.lblBas[0], "Bas de page Facture", ""},
      {&o.lblBas[1], "Bas de page Devis", ""},
      {&o.lblBas[2], "Bas de page Bulletin de livraison", "Livraison"},
      {&o.lblRef, "Intitulé des références", ""}};
  for (const Cas& c : cas) EXPECT_EQ(c.label->caption(), c.livree);
  ASSERT_TRUE(testenv::writeAll(
      Module1::FichierLangue,
      platform::cp1252::encode("[frmParam]\r\nlblCol=Colonnes\r\nlblBas(2)=Livraison\r\n")));
  o.TraduitFeuille();
  for (const Cas& c : cas) EXPECT_EQ(c.label->caption(), c.partiel) << c.livree.toStdString();
}

TEST_F(Onglet, EveryControlFitsTheTabPage) {
  ouvre();
  uitest::showAndSettle(*w);
  EXPECT_EQ(ui::testing::layoutFaults(*w), QStringList());
}

}  // namespace
