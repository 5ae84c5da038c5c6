// "Données" of the main window: the table editor opens modally on the tables the main window
// loaded; a client added and saved there is found at once in the main window's client panel,
// and a switch of tables that saved the table left makes the main window reload both tables.
#include <QFile>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "lists/frmGestion.h"
#include "tests/editor/listes_env.h"

namespace listestest {
namespace {

class Donnees : public ListesTest {
 protected:
  void SetUp() override {
    prepare(true);
    fenetre();
  }
  void TearDown() override {
    frmGestion.reset();
    ListesTest::TearDown();
  }
  // Types a text into a cell of the editor's grid.
  static void tape(FrmGestion& g, int ligne, int col, const QString& texte) {
    g.MSFlexGrid1.setRow(ligne);
    g.MSFlexGrid1.setCol(col);
    g.OuvreSaisie(0);
    g.txtSaisie.setText(texte);
    ASSERT_TRUE(g.FermeSaisie());
  }
  // The row of the client panel showing number Numero, -1 when none.
  int ligneClient(const QString& Numero) const {
    for (int r = 1; r < m->grdClients.rows(); ++r)
      if (m->grdClients.textMatrix(r, 0) == Numero) return r;
    return -1;
  }
};

TEST_F(Donnees, NewClientReachesTheClientPanel) {
  ASSERT_EQ(ligneClient("42"), -1);
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmGestion>([this](FrmGestion& g) {
      g.cmbFiles.setListIndex(0);
      ASSERT_EQ(g.MSFlexGrid1.rows(), Module1::NbClients + 1);
      g.cmdNew.click();
      const int n = g.MSFlexGrid1.rows() - 1;
      tape(g, n, 0, "42");
      tape(g, n, 1, "Zoé Müller");
      tape(g, n, 4, "1700 Fribourg");
      g.cmdUpdate.click();
      EXPECT_FALSE(g.bTableModifiee);
      // The client panel is refilled with the table saved.
      EXPECT_NE(ligneClient("42"), -1);
      g.Unload(ui::vbFormControlMenu);
    });
    m->lblMenu[7].Click.raise();
  }
  const int r = ligneClient("42");
  ASSERT_NE(r, -1);
  EXPECT_EQ(m->grdClients.textMatrix(r, 1), "Zoé Müller");
  EXPECT_TRUE(testenv::readAll(table("Clients.csv")).endsWith(cp("42;Zoé Müller;;;1700 Fribourg;;;;;\r\n")));
}

TEST_F(Donnees, SwitchThatSavedReloadsBothTables) {
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmGestion>([](FrmGestion& g) {
      g.cmbFiles.setListIndex(1);
      tape(g, 1, 1, "Article renommé");
      uitest::Dialogs question;
      question.expectMsgBox("Enregistrer les modifications de la table Articles", ui::vbYes);
      g.cmbFiles.setListIndex(0);
      question.verify();
      // The main window's article table is changed behind the editor's back: only the reload
      // after the editor closes brings the file's version back.
      Module1::TabArticles[1] = QStringLiteral("X;périmé");
      g.Unload(ui::vbFormControlMenu);
    });
    m->lblMenu[7].Click.raise();
  }
  EXPECT_TRUE(Module1::TabArticles.at(1).contains("Article renommé"));
}

// "..." with a name that does not exist yet: the main window makes it an empty table, which the
// grid shows as one empty row; the setting keeps the new path.
TEST_F(Donnees, AnotherTableFileStartsEmpty) {
  const QString nouveau = table("Autres clients.csv");
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmGestion>([&nouveau](FrmGestion& g) {
      g.cmbFiles.setListIndex(0);
      uitest::Dialogs fichier;
      fichier.expectOpenFile(nouveau).title("Définir le fichier Clients");
      g.cmdAffecteF.click();
      fichier.verify();
      EXPECT_EQ(g.lblFile.caption(), nouveau);
      EXPECT_EQ(g.MSFlexGrid1.rows(), 2);
      EXPECT_EQ(g.MSFlexGrid1.textMatrix(1, 0), "");
      g.Unload(ui::vbFormControlMenu);
    });
    m->lblMenu[7].Click.raise();
  }
  EXPECT_EQ(Module1::FichierClients, nouveau);
  EXPECT_EQ(modFiles::LitIni("XlPath", "Clients", Module1::FichierParam(Module1::DataPath), ""),
            nouveau);
  EXPECT_EQ(Module1::NbClients, 1);
  EXPECT_EQ(testenv::readAll(nouveau), cp("N° de client;Nom;Complément;Rue et n°;Code postal et "
                                          "ville;N° de TVA;Email;Téléphone;Pays\r\n\r\n"));
}

}  // namespace
}  // namespace listestest
