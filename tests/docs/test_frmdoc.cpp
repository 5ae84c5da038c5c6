// The custom document window driven as a user would: names refused or confirmed at every prompt,
// "Enregistrer le document" writing the layout shown, a failed write reported with the layout left
// unsaved, opening, deleting, closing with the main window's menus rebuilt and its state given
// back, the page following its scroll bar, and Ctrl+Z reaching the designer.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>

#include <functional>
#include <iterator>
#include <vector>

#include "core/Module1.h"
#include "docs/frmDoc.h"
#include "docs/menus_champs.h"
#include "document/docs_ini.h"
#include "platform/regional.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "ui/units.h"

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

// Escape, the window manager's close request (close box, Alt+F4) and "Fermer" on a changed
// layout ask with Annuler too: Annuler goes back to the layout as it was, Oui saves it.
TEST_F(FenetreDoc, EveryWayOutAsksWithAnnuler) {
  enum Sortie { Echap, Fermeture, Bouton };
  for (Sortie s : {Echap, Fermeture, Bouton}) {
    SCOPED_TRACE(static_cast<int>(s));
    [&] {
      ASSERT_TRUE(testenv::writeAll(fichier(), "[Bon]\r\nz_Texte1=<Client1>\r\nz_Texte2=Merci\r\n"));
      const QByteArray avant = testenv::readAll(fichier());
      reconstructions = 0;
      FrmDoc& d = f();
      d.Show();
      ouvre(0);
      ajouteZone(QStringLiteral("Ajoutée"));
      const auto sors = [&] {
        if (s == Echap) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(d.widget(), &press);
        } else if (s == Fermeture) {
          QCloseEvent e;
          QApplication::sendEvent(d.widget()->windowHandle(), &e);
        } else {
          d.cmdClose.click();
        }
      };
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox("Enregistrer ce document ?", ui::vbCancel)
            .buttons(ui::vbYesNoCancel | ui::vbQuestion);
        sors();
      }
      ASSERT_TRUE(frmDoc.isLoaded());
      EXPECT_TRUE(d.visible());
      EXPECT_EQ(d.Doc().zones.size(), 3u);
      EXPECT_EQ(testenv::readAll(fichier()), avant);
      EXPECT_EQ(reconstructions, 0);
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox("Enregistrer ce document ?", ui::vbYes);
        sors();
      }
      EXPECT_FALSE(frmDoc.isLoaded());
      EXPECT_EQ(docs_ini::OuvreDoc(fichier(), "Bon", {}).zones.size(), 3u);
      EXPECT_EQ(reconstructions, 1);
    }();
  }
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

// The open panel from the keyboard: it opens on the list, Enter opens the layout selected,
// Escape closes it without opening anything.
TEST_F(FenetreDoc, TheOpenPanelAnswersEnterAndEscape) {
  f().Show();
  f().cmdOpen_Click();
  ASSERT_TRUE(f().fraOpen.visible());
  EXPECT_EQ(f().lstDoc.listIndex(), 0);
  QTest::keyClick(f().lstDoc.widget(), Qt::Key_Escape);
  EXPECT_FALSE(f().fraOpen.visible());
  EXPECT_EQ(f().lblDoc.caption(), QString());
  f().cmdOpen_Click();
  f().lstDoc.setListIndex(1);
  QTest::keyClick(f().lstDoc.widget(), Qt::Key_Return);
  EXPECT_FALSE(f().fraOpen.visible());
  EXPECT_EQ(f().lblDoc.caption(), QStringLiteral("Bon"));
  EXPECT_EQ(f().Doc().zones.size(), 2u);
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

// An arrow key moves or sizes the selection without an undo record; the layout has a change to
// save all the same, and its close asks for it rather than losing the move.
TEST_F(FenetreDoc, KeyboardStepsAreChangesTheCloseAsksToSave) {
  ouvre(0);
  ASSERT_TRUE(f().Enregistre());
  QWidget* page = f().fraDoc.clientWidget()->findChildren<QWidget*>().value(0);
  ASSERT_NE(page, nullptr);
  const auto touche = [&](int key, Qt::KeyboardModifiers mods) {
    QKeyEvent k(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(page, &k);
  };
  const int id = f().Doc().zones[1].id;
  f().Concepteur().Selectionne(id);
  const modele_doc::Element avant = *f().Doc().Trouve(id);
  touche(Qt::Key_Down, Qt::NoModifier);
  touche(Qt::Key_Right, Qt::ShiftModifier);
  const modele_doc::Element apres = *f().Doc().Trouve(id);
  EXPECT_EQ(apres.Top, avant.Top + 200);
  EXPECT_EQ(apres.Width, avant.Width + 200);
  EXPECT_FALSE(f().Enregistre());
  EXPECT_FALSE(f().cmdAnnule.enabled());
  f().Show();
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Enregistrer ce document ?"), ui::vbNo);
  f().cmdClose.Click.raise();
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

// ---- The page under the mouse ----

class PageFenetre : public FenetreDoc {
 protected:
  void SetUp() override {
    FenetreDoc::SetUp();
    modele_doc::Disposition& d = f().Doc();
    const auto place = [&](Genre g, int l, int t, int w, int h) -> modele_doc::Element& {
      modele_doc::Element e = d.Nouveau(g);
      e.Left = l, e.Top = t, e.Width = w, e.Height = h;
      return *d.Trouve(f().Concepteur().Place(e));
    };
    // A picture, then a zone over part of it (created later, so in front of it).
    image = place(Genre::Image, 1000, 3000, 2000, 1000).id;
    modele_doc::Element& z = place(Genre::Zone, 1000, 1000, 2000, 400);
    z.Caption = QStringLiteral("Adresse");
    z.BackColor = 0x0000FF;  // red
    zone = z.id;
    modele_doc::Element& dessus = place(Genre::Zone, 2000, 3500, 2000, 400);
    dessus.Caption = QStringLiteral("Dessus");
    dessus.BackColor = 0x0000FF;
    place(Genre::Logo, 6000, 1000, 1500, 1000);
    logo = d.logo->id;
    entete = place(Genre::Entete, 0, 100, 1500, 255).id;
    place(Genre::Donnee, 0, 375, 1500, 255);
    d.tableau.Top = 14000;
    f().Concepteur().Reinitialise();
    f().Concepteur().Selectionne(0);
    f().AfficheSelection();
    QWidget* p = nullptr;
    for (QObject* o : f().fraDoc.clientWidget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->width() == ui::toPixels(modele_doc::LargeurPage))
        p = w;
    ASSERT_NE(p, nullptr);
    page = p;
  }
  void souris(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons boutons, int x, int y) {
    const QPointF pt(ui::toPixelsF(x), ui::toPixelsF(y));
    QMouseEvent e(type, pt, page->mapToGlobal(pt), bouton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &e);
  }
  const modele_doc::Element& E(int id) { return *f().Doc().Trouve(id); }
  // An entry of a drop-down list chosen by a click in its open list.
  static void choisitAlaSouris(ui::ComboBox& c, int i) {
    auto* cb = static_cast<QComboBox*>(c.widget());
    cb->showPopup();
    QAbstractItemView* v = cb->view();
    const QRect r = v->visualRect(v->model()->index(i, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    ui::DoEvents();
  }
  // A key pressed and released on the control that has the window's focus.
  void tape(Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* w = f().widget()->focusWidget();
    if (!w) w = f().widget();
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
    ui::DoEvents();
  }

  QWidget* page = nullptr;
  int image = 0, zone = 0, logo = 0, entete = 0;
};

TEST_F(PageFenetre, ARightPressSelectsWithoutDraggingAndOpensTheMenuOfElementsThatHaveOne) {
  {
    uitest::Dialogs dlg;
    dlg.expectPopupDismiss();
    souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 1500, 1200);
  }
  EXPECT_EQ(f().Concepteur().ElementCourant(), zone);
  EXPECT_FALSE(f().Concepteur().DepZone.bActif);  // no drag started
  // The pointer moves on with the right button down, then it is released: the zone stays where
  // it is.
  souris(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 1800, 1500);
  souris(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 1800, 1500);
  EXPECT_EQ(E(zone).Left, 1000);
  EXPECT_EQ(E(zone).Top, 1000);
  // The logo and the table frame are only selected: no menu opens (an unexpected one fails).
  souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 6500, 1500);
  EXPECT_EQ(f().Concepteur().ElementCourant(), logo);
  EXPECT_FALSE(f().Concepteur().DepLogo.bActif);
  souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 8000, 14500);
  EXPECT_EQ(f().Concepteur().ElementCourant(), f().Doc().tableau.id);
}

// The element menu checks "Encadrer" on a framed element and formats the element it opened on.
TEST_F(PageFenetre, TheElementMenuFormatsTheElementItOpenedOn) {
  f().Doc().zones[0].BorderStyle = 1;
  // A click first: the zone's state is recorded.
  souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1500, 1200);
  souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 1500, 1200);
  {
    uitest::Dialogs dlg;
    dlg.expectPopup("Encadrer").title("mnuOptions");
    souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 1500, 1200);
  }
  EXPECT_TRUE(f().mnuBorder.checked());
  EXPECT_EQ(E(zone).BorderStyle, 0);
  {
    uitest::Dialogs dlg;
    dlg.expectPopup("Aligner/Droite");
    souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 1500, 1200);
  }
  EXPECT_FALSE(f().mnuBorder.checked());
  EXPECT_EQ(E(zone).Alignment, modele_doc::ADroite);
  EXPECT_FALSE(f().Enregistre());
  // Then "Annuler" from the same menu writes back the state the click recorded.
  {
    uitest::Dialogs dlg;
    dlg.expectPopup("Annuler");
    souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 1500, 1200);
  }
  EXPECT_EQ(E(zone).Alignment, modele_doc::AGauche);
  EXPECT_EQ(E(zone).BorderStyle, 1);
}

TEST_F(PageFenetre, ThePointerShowsWhatAPressThereWouldGrab) {
  struct Cas {
    const char* ou;
    int x, y;
    Qt::CursorShape forme;
  } const cas[] = {
      {"body", 2000, 1200, Qt::SizeAllCursor},
      {"right edge", 2990, 1200, Qt::SizeHorCursor},
      {"left edge", 1010, 1200, Qt::SizeHorCursor},
      {"bottom edge", 2000, 1390, Qt::SizeVerCursor},
      {"bottom-right corner", 2990, 1390, Qt::SizeFDiagCursor},
      {"top-right corner", 2990, 1010, Qt::SizeBDiagCursor},
      {"empty page", 8000, 8000, Qt::ArrowCursor},
      {"table frame's top edge", 8000, 14020, Qt::SizeVerCursor},
  };
  for (const Cas& k : cas) {
    souris(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, k.x, k.y);
    EXPECT_EQ(page->cursor().shape(), k.forme) << k.ou;
  }
}

TEST_F(PageFenetre, TheElementInFrontIsTheOnePaintedOnTop) {
  // Where the later zone covers the earlier picture, the zone's red shows.
  const QImage vue = page->grab().toImage();
  const QPoint dessus(ui::toPixels(2500), ui::toPixels(3700));
  EXPECT_EQ(vue.pixelColor(dessus), QColor(Qt::red));
  // A click there selects that zone, the one seen.
  souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2500, 3700);
  souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 2500, 3700);
  EXPECT_EQ(E(f().Concepteur().ElementCourant()).Caption, QStringLiteral("Dessus"));
}

TEST_F(PageFenetre, ASelectionOutOfSightBringsThePageToIt) {
  f().Show();
  ASSERT_EQ(f().VScroll1.value(), -1440);
  modele_doc::Element& bas = f().Doc().zones.back();
  bas.Top = 6000;
  bas.Height = 1500;  // its bottom passes the window's lower line (V + height - 2000)
  souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2500, 6500);
  souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 2500, 6500);
  EXPECT_EQ(f().VScroll1.value(), 6000 - 1440);
  EXPECT_EQ(f().fraDoc.top(), -(6000 - 1440));
  // An element between the two lines leaves the page where it is; so does the table frame.
  f().Concepteur().Selectionne(image);
  f().Doc().images[0].Top = 7000;
  f().AfficheSelection();
  EXPECT_EQ(f().VScroll1.value(), 4560);
  f().Concepteur().Selectionne(f().Doc().tableau.id);
  f().AfficheSelection();
  EXPECT_EQ(f().VScroll1.value(), 4560);
  // Above the upper line: the page goes up to it.
  f().Concepteur().Selectionne(zone);
  f().AfficheSelection();
  EXPECT_EQ(f().VScroll1.value(), -440);
}

TEST_F(PageFenetre, DeletingAsksTheQuestionOfTheKindOrNothing) {
  f().Doc().imageArticle = f().Doc().Nouveau(Genre::ImageArticle);
  struct Cas {
    const char* quoi;
    std::function<int()> id;
    const char* question;  // "" nothing asked, nothing deleted
  } const cas[] = {
      {"zone", [&] { return zone; }, "Supprimer Adresse ?"},
      {"picture", [&] { return image; }, "Supprimer cette image ?"},
      {"logo", [&] { return logo; }, "Supprimer le logo ?"},
      {"table frame", [&] { return f().Doc().tableau.id; }, ""},
      {"data cell", [&] { return f().Doc().donnees[0].id; }, ""},
      {"article picture", [&] { return f().Doc().imageArticle->id; }, ""},
  };
  for (const Cas& k : cas) {
    const int id = k.id();
    f().Concepteur().Selectionne(id);
    const modele_doc::Disposition avant = f().Doc();
    {
      uitest::Dialogs dlg;
      if (*k.question) dlg.expectMsgBox(QString::fromUtf8(k.question), ui::vbNo).buttons(ui::vbYesNo | ui::vbQuestion);
      f().mnuKill_Click();
    }
    EXPECT_EQ(f().Doc(), avant) << k.quoi;
    if (!*k.question) continue;
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QString::fromUtf8(k.question), ui::vbYes);
    f().mnuKill_Click();
    EXPECT_EQ(f().Doc().Trouve(id), nullptr) << k.quoi;
    EXPECT_EQ(f().Concepteur().ElementCourant(), 0) << k.quoi;
  }
}

// A mouse move of a drag paints the zone's old and new places and its handles, not the page.
TEST_F(PageFenetre, ADragMovePaintsOnlyWhatChanged) {
  f().Show();
  ui::DoEvents();
  struct Filtre : QObject {
    QRegion peint;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } filtre;
  page->installEventFilter(&filtre);
  souris(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 1500, 1200);
  souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1500, 1200);
  ui::DoEvents();
  filtre.peint = QRegion();
  souris(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 1800, 1500);
  ui::DoEvents();
  page->removeEventFilter(&filtre);
  ASSERT_EQ(E(zone).Left, 1300);
  const QRect avant(ui::toPixels(1000), ui::toPixels(1000), ui::toPixels(2000), ui::toPixels(400));
  const QRect apres = avant.translated(ui::toPixels(300), ui::toPixels(300));
  EXPECT_TRUE(filtre.peint.contains(avant)) << "the old place";
  EXPECT_TRUE(filtre.peint.contains(apres)) << "the new place";
  const QRect tout = filtre.peint.boundingRect();
  EXPECT_LT(tout.width() * tout.height(), page->width() * page->height() / 20);
}

// The window sees the keys first: the arrows move the selection by the step chosen in the list
// (Shift alone sizes it), whichever control of the window has the focus.
TEST_F(PageFenetre, ArrowsMoveTheSelectionByTheChosenStepWhateverControlHasTheFocus) {
  f().Show();
  f().widget()->activateWindow();
  ui::DoEvents();
  const Qt::KeyboardModifiers aucun = Qt::NoModifier, maj = Qt::ShiftModifier,
                              ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
  ui::Control* const bouton = &f().cmdPreview;
  ui::Control* const barre = &f().VScroll1;
  struct Cas {
    int unite;                // the step chosen: 0 "Fin", 1 "Moyen", 2 "Grand"
    ui::Control* focus;       // the control given the focus after the choice (null: the page)
    Qt::Key touche;
    Qt::KeyboardModifiers mods;
    int dl, dt, dw, dh;
  } const cas[] = {  // each choice differs from the one before (choosing it again changes nothing)
      {0, nullptr, Qt::Key_Down, aucun, 0, 20, 0, 0},
      {1, nullptr, Qt::Key_Down, aucun, 0, 200, 0, 0},
      {2, bouton, Qt::Key_Right, aucun, 2000, 0, 0, 0},
      {1, barre, Qt::Key_Down, maj, 0, 0, 0, 200},
      {0, bouton, Qt::Key_Right, maj, 0, 0, 20, 0},
      {1, nullptr, Qt::Key_Down, ctrl, 0, 200, 0, 0},
      {2, barre, Qt::Key_Up, alt | maj, 0, -2000, 0, 0},
      {1, bouton, Qt::Key_Down, ctrl | maj, 0, 200, 0, 0},
      {0, nullptr, Qt::Key_Left, ctrl | maj, -20, 0, 0, 0},
      {2, &f().addTexte, Qt::Key_Left, alt, -2000, 0, 0, 0},
  };
  for (const Cas& k : cas) {
    const int Unite = k.unite;
    SCOPED_TRACE(testing::Message() << "step " << Unite << " key " << k.touche << " mods "
                                    << k.mods.toInt());
    [&] {
      choisitAlaSouris(f().cmbUnite, Unite);
      EXPECT_EQ(f().cmbUnite.listIndex(), Unite);
      EXPECT_TRUE(f().addTexte.hasFocus()) << "the choice hands the keys back";
      if (k.focus) {
        ASSERT_TRUE(k.focus->SetFocus());
      } else
        page->setFocus();
      ui::DoEvents();
      f().Concepteur().Selectionne(zone);
      const modele_doc::Element avant = E(zone);
      tape(k.touche, k.mods);
      EXPECT_EQ(E(zone).Left - avant.Left, k.dl);
      EXPECT_EQ(E(zone).Top - avant.Top, k.dt);
      EXPECT_EQ(E(zone).Width - avant.Width, k.dw);
      EXPECT_EQ(E(zone).Height - avant.Height, k.dh);
    }();
  }
}

// Delete reaches the selection from any control but a box being typed in, which keeps its keys.
TEST_F(PageFenetre, DeleteAsksFromAnyControlButTheEditingBox) {
  f().Show();
  f().widget()->activateWindow();
  ui::DoEvents();
  f().Doc().Trouve(zone)->Tag = modele_doc::TagTexte;  // a free text: the box takes its text
  f().Concepteur().Selectionne(zone);
  f().AfficheSelection();
  auto* saisie = f().widget()->findChild<QWidget*>(QStringLiteral("txtSaisie"));
  ASSERT_NE(saisie, nullptr);
  ASSERT_TRUE(saisie->isEnabled());
  saisie->setFocus();
  ui::DoEvents();
  {
    uitest::Dialogs dlg;  // no question: the key belongs to the box
    tape(Qt::Key_Delete, Qt::NoModifier);
    tape(Qt::Key_Down, Qt::NoModifier);
  }
  EXPECT_EQ(E(zone).Top, 1000);
  ASSERT_TRUE(f().cmdPreview.SetFocus());
  ui::DoEvents();
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Supprimer ") + E(zone).Caption + QStringLiteral(" ?"), ui::vbNo)
      .buttons(ui::vbYesNo | ui::vbQuestion);
  tape(Qt::Key_Delete, Qt::NoModifier);
  dlg.verify();
  EXPECT_NE(f().Doc().Trouve(zone), nullptr);
}

// The left panel tells how to move and size elements, and names the step list.
TEST_F(FenetreDoc, TheHelpAndTheStepListsLabelAreShown) {
  EXPECT_EQ(f().Label1.caption(),
            QStringLiteral("Pour déplacer ou redimensionner des éléments, utilisez la souris ou "
                           "les flèches de direction en combinaison avec la touche [Ctrl] pour "
                           "déplacer ou avec la touche [Maj] pour redimensionner."));
  EXPECT_EQ(f().Label3.caption(), QStringLiteral("Réglage du déplacement"));
  EXPECT_TRUE(f().Label1.visible());
  EXPECT_TRUE(f().Label3.visible());
}

TEST_F(FenetreDoc, EachAnnulerTakesBackOneInsertion) {
  struct Cas {
    const char* quoi;
    std::function<void()> commande;
  } const cas[] = {
      {"free text", [&] { f().mnuLibre_Click(); }},
      {"company line", [&] { f().mnuSoc_Click(0); }},
      {"column", [&] { f().mnuCol_Click(1); }},
      {"total", [&] { f().Champs().mnuBrut.click(); }},
      {"date", [&] { f().mnuDateF_Click(); }},
  };
  std::vector<modele_doc::Disposition> avant;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    avant.push_back(f().Doc());
    k.commande();
    EXPECT_NE(f().Doc(), avant.back());
  }
  // Each Annuler takes back the last insertion left: it needs the button enabled.
  for (size_t i = std::size(cas); i-- > 0;) {
    SCOPED_TRACE(::testing::Message() << "Annuler of " << cas[i].quoi);
    [&] {
      ASSERT_TRUE(f().cmdAnnule.enabled());
      f().cmdAnnule_Click();
      EXPECT_EQ(f().Doc().zones, avant[i].zones) << cas[i].quoi;
      EXPECT_EQ(f().Doc().entetes, avant[i].entetes) << cas[i].quoi;
    }();
  }
  EXPECT_FALSE(f().cmdAnnule.enabled());
}

}  // namespace
