// The main window's Load handler on small data folders: the custom-document menus from the
// sections of Docs.ini (and their renewal after a change of company), References.csv made with its
// exact bytes when missing, the lists loaded, the interface texts applied, an empty document that
// counts as unchanged; and the fetch of a missing interface-language file, which replaces nothing
// unless the answer is a real interface-language file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "editor/frmAlerte.h"
#include "editor/frmMain.h"
#include "editor/frmTTC.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/serveur_http.h"
#include "tests/common/testenv.h"

namespace {

class Chargement : public ::testing::Test {
 protected:
  void SetUp() override {
    d = dir.path();
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("listes"), d));
    for (const char* f : {"LangueF.ini", "Language.csv"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f, d + "/" + f));
    Module1::DataPath = d;
    Module1::MainPath = d;
    Module1::TablesPath = d + "/Data";
    Module1::FichierLangue = d + "/LangueF.ini";
    Module1::bReparerLangue = false;
    const QString t = Module1::TablesPath + "/";
    Module1::FichierArticles = t + "Articles.csv";
    Module1::FichierClients = t + "Clients.csv";
    Module1::FichierVendeurs = t + "Vendeurs.csv";
    Module1::FichierModesP = t + "ModesP.csv";
    Module1::FichierJournal = t + "Journal.csv";
    Module1::FichierReferences = t + "References.csv";
  }
  void TearDown() override {
    frmAlerte.reset();
    frmTTC.reset();
    frmMain.reset();
    modFiles::bRemplissage = false;
    Module1::bModifie = false;
    Module1::FichierReferences.clear();
    qunsetenv("BRIX_SERVER_URL");
  }
  FrmMain& charge() { return frmMain.get(); }
  void docs(const QByteArray& contenu) { ASSERT_TRUE(testenv::writeAll(d + "/Docs.ini", contenu)); }

  // The visible entries of a menu array from index Depuis, as "index:caption".
  static QStringList entrees(ui::ControlArray<ui::Menu>& a, int Depuis) {
    QStringList out;
    for (int i : a.indices())
      if (i >= Depuis && a[i].visible()) out << QStringLiteral("%1:%2").arg(i).arg(a[i].caption());
    return out;
  }

  testenv::TempDir dir;
  QString d;
};

struct CasDocs {
  const char* nom;
  const char* docs;  // nullptr: no Docs.ini
  QStringList autreDoc;
  QStringList pdf;
};
void PrintTo(const CasDocs& c, std::ostream* os) { *os << c.nom; }

class MenusDocs : public Chargement, public ::testing::WithParamInterface<CasDocs> {};

TEST_P(MenusDocs, OneEntryPerLayoutInEachMenu) {
  const CasDocs& c = GetParam();
  if (c.docs) docs(c.docs);
  uitest::Dialogs dlg;
  FrmMain& m = charge();
  EXPECT_EQ(entrees(m.mnuPrintId, 0), c.autreDoc);
  EXPECT_EQ(entrees(m.mnuPreviewId, 0), c.autreDoc);
  EXPECT_EQ(entrees(m.mnuPDFsave, 2), c.pdf);
  EXPECT_EQ(entrees(m.mnuPDFmail, 2), c.pdf);
  // Every layout entry can be chosen in every menu, beside the PDF menus' own two entries.
  for (auto [menu, depuis] : {std::pair{&m.mnuPrintId, 0}, std::pair{&m.mnuPreviewId, 0},
                              std::pair{&m.mnuPDFsave, 2}, std::pair{&m.mnuPDFmail, 2}})
    for (int i : menu->indices())
      if (i >= depuis && (*menu)[i].visible()) {
        EXPECT_TRUE((*menu)[i].enabled()) << menu->name().toStdString() << i;
      }
  for (ui::ControlArray<ui::Menu>* menu : {&m.mnuPDFsave, &m.mnuPDFmail})
    EXPECT_TRUE((*menu)[0].enabled() && (*menu)[1].enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Docs, MenusDocs,
    ::testing::Values(CasDocs{"SansFichier", nullptr, {}, {}},
                      CasDocs{"SansSection", "; rien\r\n", {}, {}},
                      CasDocs{"TroisSections", "[A]\r\nx=1\r\n[B]\r\n[C]\r\n",
                              {"0:A", "1:B", "2:C"}, {"2:A", "3:B", "4:C"}},
                      // A section named again in another letter case is never read: listed once,
                      // so that entry i still opens the layout at position i of the window's list.
                      CasDocs{"NomRepete", "[A]\r\n[b]\r\n[B]\r\n[C]\r\n",
                              {"0:A", "1:b", "2:C"}, {"2:A", "3:b", "4:C"}}),
    [](const ::testing::TestParamInfo<CasDocs>& i) { return std::string(i.param.nom); });

TEST_F(Chargement, ACompanyChangeLeavesOnlyTheNewCompanysLayouts) {
  docs("[A]\r\n[B]\r\n[C]\r\n[D]\r\n[E]\r\n");
  uitest::Dialogs dlg;
  FrmMain& m = charge();
  ASSERT_EQ(entrees(m.mnuPrintId, 0).size(), 5);
  docs("[X]\r\n[Y]\r\n");
  m.Form_Load();
  EXPECT_EQ(entrees(m.mnuPrintId, 0), QStringList({"0:X", "1:Y"}));
  EXPECT_EQ(entrees(m.mnuPreviewId, 0), QStringList({"0:X", "1:Y"}));
  EXPECT_EQ(entrees(m.mnuPDFsave, 2), QStringList({"2:X", "3:Y"}));
  EXPECT_EQ(m.mnuPDFmail.UBound(), 3);
  EXPECT_EQ(m.mnuPrintId.UBound(), 1);
}

TEST_F(Chargement, AMissingReferencesTableIsWrittenWithItsHeaderAndOneEmptyRow) {
  const QByteArray avant = testenv::readAll(Module1::FichierReferences);
  uitest::Dialogs dlg;
  charge();
  EXPECT_EQ(testenv::readAll(Module1::FichierReferences), avant);
  frmMain.reset();

  ASSERT_TRUE(QFile::remove(Module1::FichierReferences));
  charge();
  EXPECT_EQ(testenv::readAll(Module1::FichierReferences), "IdClient;Ref1;Ref2;Ref3\r\n\r\n");
  EXPECT_EQ(Module1::NbReferences, 1);
}

TEST_F(Chargement, ListsTextsAndAnUnchangedEmptyDocument) {
  uitest::Dialogs dlg;
  FrmMain& m = charge();
  // The lists.
  EXPECT_EQ(Module1::NbClients, 4);
  EXPECT_EQ(Module1::NbArticles, 2);
  EXPECT_EQ(Module1::NbVendeurs, 2);
  // The interface texts: captions, tooltips, menus, and the placeholders of a company without a
  // name.
  EXPECT_EQ(m.lblEtat.caption(), "État");
  EXPECT_EQ(m.chkSansTVA.caption(), "Sans TVA");
  EXPECT_EQ(m.cmdMenu[0].toolTipText(), "Nouveau devis ou nouvelle facture");
  EXPECT_EQ(m.cmdInfo[0].toolTipText(), "À propos de Brix Facturation");
  EXPECT_EQ(m.mnuNewClient.caption(), "Créer nouveau");
  EXPECT_EQ(m.lblSociete[0].caption(), "Nom de votre société");
  EXPECT_EQ(m.lblInfo[2].caption(), "Site internet");
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(m.chkRef[i].caption(), m.lblRefTitre[i].caption());
  // The document.
  EXPECT_EQ(m.caption(), "Brix Facturation");
  EXPECT_EQ(m.ucNFact1.ListIndex, -1);
  EXPECT_TRUE(m.ucNFact1.Numero.isEmpty());
  EXPECT_EQ(m.txtN.UBound(), 0);
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_FALSE(m.UnloadFD);
  EXPECT_FALSE(modFiles::bRemplissage);
  EXPECT_EQ(Module1::FormatMontant, "#,##0.00");
  EXPECT_EQ(Module1::FormatNombre, "0.00");
  EXPECT_EQ(m.HauteursLignes, std::vector<int>{m.txtD[0].height()});
}

TEST_F(Chargement, ACompanyNamedSectionSignLeavesTheNameLineEmpty) {
  ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[Societe]\r\nAdr0=\xA7\r\nAdr1=Rue du Lac 3\r\n"));
  uitest::Dialogs dlg;
  FrmMain& m = charge();
  EXPECT_EQ(m.lblSociete[0].caption(), "");
  EXPECT_EQ(m.lblSociete[1].caption(), "Rue du Lac 3");
}

// The fetch of the interface-language file: only a successful answer that is an INI file with a
// [MSGBOX] section replaces the file in place; otherwise it stays and the user is told.
struct CasLangue {
  const char* nom;
  int statut;
  QByteArray corps;
  bool remplace;
};
void PrintTo(const CasLangue& c, std::ostream* os) { *os << c.nom; }

class LangueManquante : public Chargement, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(LangueManquante, ReplacesTheFileOnlyWithARealLanguageFile) {
  const CasLangue& c = GetParam();
  testenv::ServeurHttp serveur(c.statut, c.corps);
  qputenv("BRIX_SERVER_URL", serveur.url().toUtf8());
  ASSERT_TRUE(testenv::writeAll(d + "/LangueF.ini", "ancien"));
  Module1::bReparerLangue = true;
  uitest::Dialogs dlg;
  if (!c.remplace)
    dlg.expectMsgBox(QStringLiteral("Echec du téléchargement du fichier manquant"), ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbCritical);
  charge();
  dlg.verify();
  EXPECT_EQ(testenv::readAll(d + "/LangueF.ini"), c.remplace ? c.corps : QByteArray("ancien"));
  EXPECT_FALSE(Module1::bTelechargement);
  EXPECT_EQ(serveur.chemins().value(0), "/brix/LangueF.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, LangueManquante,
    ::testing::Values(CasLangue{"FichierDeLangue", 200, "[Path]\r\nD1=Devis\r\n[MSGBOX]\r\nmsg1=Oui\r\n", true},
                      CasLangue{"Introuvable", 404, "[MSGBOX]\r\nmsg1=x\r\n", false},
                      CasLangue{"Vide", 200, "", false},
                      CasLangue{"PageHtml", 200, "<html>[MSGBOX] en ligne</html>", false}),
    [](const ::testing::TestParamInfo<CasLangue>& i) { return std::string(i.param.nom); });

}  // namespace
