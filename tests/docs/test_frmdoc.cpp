// The custom document window driven as a user would: names refused or confirmed at every prompt,
// "Enregistrer le document" writing the layout shown, a failed write reported with the layout left
// unsaved, opening, deleting, closing with the main window's menus rebuilt and its state given
// back, the page following its scroll bar, and Ctrl+Z reaching the designer.
#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWheelEvent>

#include "core/Module1.h"
#include "docs/frmDoc.h"
#include "document/docs_ini.h"
#include "platform/regional.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using modele_doc::Genre;

QStringList Liste(const ui::ListBox& l) {
  QStringList out;
  for (int i = 0; i < l.listCount(); ++i) out << l.list(i);
  return out;
}

// A stand-in for the main window: its state is what the document window changes.
class Principale : public ui::Form {
 public:
  Principale() : ui::Form(QStringLiteral("frmMain")) {}
};

class FenetreDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::regional::setProfile(platform::regional::french());
    Module1::DataPath = dir.path();
    principale.setWindowState(ui::vbMaximized);
    FrmDoc::FenetrePrincipale = [this]() -> ui::Form* { return &principale; };
    FrmDoc::MenusDocsPerso = [this] { ++reconstructions; };
    ASSERT_TRUE(testenv::writeAll(fichier(),
                                  "[Lettre]\r\nz_Texte1=Un\r\nz_Texte2=Deux\r\nz_Texte3=Trois\r\n"
                                  "z_Texte4=Quatre\r\nz_Texte5=Cinq\r\n"
                                  "[Bon]\r\nz_Texte1=<Client1>\r\nz_Texte2=Merci\r\n"));
  }
  void TearDown() override {
    frmDoc.reset();
    FrmDoc::FenetrePrincipale = nullptr;
    FrmDoc::MenusDocsPerso = nullptr;
  }
  QString fichier() const { return dir.file(QStringLiteral("Docs.ini")); }
  FrmDoc& f() { return *frmDoc; }
  // Opens the layout at Index through the open panel's "Ouvrir".
  void ouvre(int Index) {
    f().cmdOpen_Click();
    f().lstDoc.setListIndex(Index);
    f().cmdOk_Click();
  }
  // One change of the layout through the designer, as an insertion makes it.
  void ajouteZone(const QString& texte) {
    modele_doc::Element z = f().Doc().Nouveau(Genre::Zone);
    z.Caption = texte;
    f().Concepteur().Ajoute(z, QStringLiteral("ajout ") + texte);
  }

  testenv::TempDir dir;
  Principale principale;
  int reconstructions = 0;
};

TEST_F(FenetreDoc, LoadListsTheLayoutsAndMinimisesTheMainWindowUntilUnload) {
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Lettre", "Bon"}));
  EXPECT_EQ(principale.windowState(), ui::vbMinimized);
  EXPECT_TRUE(f().Enregistre());
  EXPECT_EQ(f().cmbUnite.text(), QStringLiteral("Moyen"));
  EXPECT_EQ(f().mnuCol.UBound(), 12);
  EXPECT_EQ(f().mnuCol[12].caption(), QStringLiteral("Image"));
  EXPECT_EQ(f().mnuSoc.UBound(), 3);
  frmDoc.Unload();
  EXPECT_EQ(principale.windowState(), ui::vbMaximized);
  EXPECT_EQ(reconstructions, 0);  // only the close command rebuilds the menus
}

TEST_F(FenetreDoc, OpeningReplacesThePageWhole) {
  ouvre(0);
  EXPECT_EQ(f().Doc().zones.size(), 5u);
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Lettre"));
  EXPECT_FALSE(f().fraOpen.visible());
  ouvre(1);
  ASSERT_EQ(f().Doc().zones.size(), 2u);
  EXPECT_EQ(f().Doc().zones[0].Tag, QStringLiteral("<Client1>"));
  EXPECT_TRUE(f().Enregistre());
  // "Ouvrir" without a selection does nothing and leaves the panel shown.
  f().cmdOpen_Click();
  f().lstDoc.setListIndex(-1);
  f().cmdOk_Click();
  EXPECT_TRUE(f().fraOpen.visible());
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Bon"));
}

TEST_F(FenetreDoc, NamesAreCheckedAtEveryPrompt) {
  struct Cas {
    const char* saisie;
    const char* message;  // part of the refusal
  } const cas[] = {{"  ", "vide"}, {"Bon [2]", "["}, {"Bon]", "]"}, {"\u03A9mega", "enregistré"}};
  for (const Cas& c : cas) {
    uitest::Dialogs dlg;
    dlg.expectInputBox("Nom du document", QString::fromUtf8(c.saisie));
    dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.message)), ui::vbOK);
    f().cmdNewDoc_Click();
    dlg.expectInputBox("Nom du document", QString::fromUtf8(c.saisie));
    dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.message)), ui::vbOK);
    f().cmdSaveAs_Click();
  }
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Lettre", "Bon"}));
  EXPECT_EQ(f().lblDoc.caption(), QString());

  // A name is trimmed.
  uitest::Dialogs dlg;
  dlg.expectInputBox("Nom du document", "  Étiquette ");
  f().cmdNewDoc_Click();
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Étiquette"));
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Lettre", "Bon", "Étiquette"}));
}

TEST_F(FenetreDoc, ANameAlreadyListedAsksToReplaceAndIsNeverListedTwice) {
  ouvre(1);
  ajouteZone(QStringLiteral("Nouvelle"));
  {
    // No abandons: nothing written, the layout keeps its name and stays unsaved.
    uitest::Dialogs dlg;
    dlg.expectInputBox("Nom du document", "lettre");
    dlg.expectMsgBox("Lettre existe déjà, remplacer ?", ui::vbNo).buttons(ui::vbYesNo | ui::vbQuestion);
    f().cmdSaveAs_Click();
  }
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Bon"));
  EXPECT_FALSE(f().Enregistre());
  EXPECT_EQ(docs_ini::OuvreDoc(fichier(), "Lettre", {}).zones.size(), 5u);
  {
    uitest::Dialogs dlg;
    dlg.expectInputBox("Nom du document", " LETTRE");
    dlg.expectMsgBox("Lettre existe déjà, remplacer ?", ui::vbYes);
    f().cmdSaveAs_Click();
  }
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Lettre", "Bon"}));
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Lettre"));
  EXPECT_EQ(f().lstDoc.listIndex(), 0);
  EXPECT_TRUE(f().Enregistre());
  const auto relu = docs_ini::OuvreDoc(fichier(), "Lettre", {});
  ASSERT_EQ(relu.zones.size(), 3u);
  EXPECT_EQ(relu.zones[2].Caption, QStringLiteral("Nouvelle"));
  EXPECT_EQ(docs_ini::NomsDocs(fichier()), QStringList({"Lettre", "Bon"}));

  // The new command asks the same, and Yes shows the listed layout's name once.
  uitest::Dialogs dlg;
  dlg.expectInputBox("Nom du document", "bon");
  dlg.expectMsgBox("Bon existe déjà, remplacer ?", ui::vbYes);
  f().cmdNewDoc_Click();
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Lettre", "Bon"}));
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Bon"));
  EXPECT_TRUE(f().Doc().zones.empty());
}

TEST_F(FenetreDoc, SaveWritesTheLayoutShownNotTheListsSelection) {
  ouvre(1);
  ajouteZone(QStringLiteral("Ajoutée"));
  EXPECT_FALSE(f().Enregistre());
  // The open panel left with another entry selected.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Enregistrer ce document ?", ui::vbNo);
    f().cmdOpen_Click();
  }
  f().lstDoc.setListIndex(0);
  f().cmdUndo_Click();
  f().cmdSaveDoc_Click();
  EXPECT_TRUE(f().Enregistre());
  EXPECT_EQ(docs_ini::OuvreDoc(fichier(), "Bon", {}).zones.size(), 3u);
  EXPECT_EQ(docs_ini::OuvreDoc(fichier(), "Lettre", {}).zones.size(), 5u);
}

TEST_F(FenetreDoc, AFailedWriteIsReportedAndTheLayoutStaysUnsaved) {
  ouvre(1);
  ajouteZone(QStringLiteral("Ajoutée"));
  const QByteArray avant = testenv::readAll(fichier());
  // The data folder moved away: Docs.ini cannot be written any more.
  Module1::DataPath = dir.file(QStringLiteral("parti"));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("n'a pas été enregistré"), ui::vbOK);
    f().cmdSaveDoc_Click();
  }
  EXPECT_FALSE(f().Enregistre());
  EXPECT_EQ(testenv::readAll(fichier()), avant);
  // Closing still asks, since nothing was saved.
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Enregistrer ce document ?", ui::vbNo);
  f().Show();
  f().cmdClose_Click();
  EXPECT_FALSE(frmDoc.isLoaded());
  EXPECT_EQ(reconstructions, 1);
}

TEST_F(FenetreDoc, DeletingRemovesTheSectionAndTheNextSaveAsksForAName) {
  ouvre(0);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Supprimer le document 'Lettre' ?", ui::vbYes).buttons(ui::vbYesNo | ui::vbQuestion);
    f().cmdKill_Click();
  }
  EXPECT_EQ(docs_ini::NomsDocs(fichier()), QStringList({"Bon"}));
  EXPECT_EQ(Liste(f().lstDoc), QStringList({"Bon"}));
  EXPECT_EQ(f().lstDoc.listIndex(), -1);
  EXPECT_EQ(f().lblDoc.caption(), QString());
  EXPECT_TRUE(f().Doc().zones.empty());
  uitest::Dialogs dlg;
  dlg.expectInputBoxCancel("Nom du document");
  f().cmdSaveDoc_Click();
  EXPECT_EQ(docs_ini::NomsDocs(fichier()), QStringList({"Bon"}));
}

TEST_F(FenetreDoc, ClosingWithoutSavingLeavesTheFileAndRebuildsTheMenus) {
  const QByteArray avant = testenv::readAll(fichier());
  f().Show();
  {
    uitest::Dialogs dlg;
    dlg.expectInputBox("Nom du document", "Neuf");
    f().cmdNewDoc_Click();
  }
  ajouteZone(QStringLiteral("Texte"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Enregistrer ce document ?", ui::vbNo);
  f().cmdClose_Click();
  EXPECT_EQ(testenv::readAll(fichier()), avant);
  EXPECT_EQ(reconstructions, 1);
  EXPECT_EQ(principale.windowState(), ui::vbMaximized);
}

TEST_F(FenetreDoc, TheWindowManagersCloseBoxActsAsFermer) {
  f().Show();
  ouvre(1);
  ajouteZone(QStringLiteral("Ajoutée"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Enregistrer ce document ?", ui::vbYes);
  EXPECT_TRUE(f().Unload(ui::vbFormControlMenu));
  EXPECT_EQ(docs_ini::OuvreDoc(fichier(), "Bon", {}).zones.size(), 3u);
  EXPECT_EQ(reconstructions, 1);
}

TEST_F(FenetreDoc, ThePageFollowsItsScrollBarUnderTheToolBar) {
  f().Show();
  EXPECT_EQ(f().fraDoc.top(), 1440);
  EXPECT_EQ(ui::testing::layoutFaults(f()), QStringList());
  f().VScroll1.setValue(5000);
  EXPECT_EQ(f().fraDoc.top(), -5000);
  // Scrolled, the page runs under the tool bar, which stays in front of it.
  EXPECT_EQ(ui::testing::layoutFaults(f()), QStringList());
  f().cmdOpen_Click();
  EXPECT_EQ(ui::testing::layoutFaults(f()), QStringList());
  f().VScroll1.setValue(f().VScroll1.max() + 100);
  EXPECT_EQ(f().fraDoc.top(), -5000);
}

TEST_F(FenetreDoc, DeleteOnThePageAsksBeforeTheDesignerDeletes) {
  ouvre(0);
  QWidget* page = f().fraDoc.clientWidget()->findChildren<QWidget*>().value(0);
  ASSERT_NE(page, nullptr);
  const auto touche = [&](int key, Qt::KeyboardModifiers mods) {
    QKeyEvent k(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(page, &k);
  };
  // Nothing selected: Delete asks nothing; nothing to undo: Ctrl+Z does nothing.
  touche(Qt::Key_Delete, Qt::NoModifier);
  touche(Qt::Key_Z, Qt::ControlModifier);
  f().Concepteur().Selectionne(f().Doc().zones[1].id);
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Supprimer Deux ?", ui::vbNo).buttons(ui::vbYesNo | ui::vbQuestion);
  touche(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(f().Doc().zones.size(), 5u);
  EXPECT_TRUE(f().Enregistre());
}

TEST_F(FenetreDoc, TheFrameStyleSetsEveryDataCellsBorder) {
  ASSERT_TRUE(testenv::writeAll(fichier(), "[T]\r\nTabl_Cadre=1\r\ncol_Texte1=<Col0>\r\n"
                                           "col_Texte2=<Col1>\r\ndata_Border2=0\r\n"));
  frmDoc.reset();
  ouvre(0);
  EXPECT_TRUE(f().Frame2.visible());
  EXPECT_TRUE(f().optCadre[1].value());
  for (const auto& c : f().Doc().donnees) EXPECT_EQ(c.BorderStyle, 1);
  f().optCadre[2].setValue(true);
  EXPECT_EQ(f().Doc().Tabl_Cadre, 2);
  for (const auto& c : f().Doc().donnees) EXPECT_EQ(c.BorderStyle, 0);
  EXPECT_FALSE(f().Enregistre());
}

}  // namespace
