// The dialog service and its scripted responder: boxes are checked against the test's
// expectations and answered; anything unexpected fails the running test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMessageBox>

#include "tests/common/gtest_dialogs.h"
#include "tests/ui/uitest.h"

namespace {

TEST(Dialogs, AnswersInOrderWithExactOrPartialPrompts) {
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Enregistrer les modifications ?", ui::vbNo).buttons(ui::vbYesNo + ui::vbQuestion);
  dlg.expectMsgBox(ui::testing::contains("incorrect"), ui::vbOK).title("Mot de passe");
  dlg.expectInputBox("Nom du document", "Lettre");
  dlg.expectInputBoxCancel("Nom");
  EXPECT_EQ(ui::MsgBox("Enregistrer les modifications ?", ui::vbYesNo + ui::vbQuestion), ui::vbNo);
  EXPECT_EQ(ui::MsgBox("Mot de passe incorrect", ui::vbOKOnly, "Mot de passe"), ui::vbOK);
  EXPECT_EQ(ui::InputBox("Nom du document", "Enregistrer sous"), "Lettre");
  bool cancelled = false;
  EXPECT_EQ(ui::InputBox("Nom", "Ajout vendeur", "Jean", &cancelled), "");
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(dlg.pending(), 0);
  EXPECT_EQ(dlg.log().first(), "MsgBox: Enregistrer les modifications ?");
}

// A name that reached a message unwritten (an escape, a direction override in a file's name) is
// written out by the box itself; the message's own line breaks and tabs stay.
TEST(Dialogs, ABoxWritesOutWhatWouldActOnItsText) {
  uitest::Dialogs dlg;
  dlg.expectMsgBox(u"Le fichier « a\\x1b[2Jb<U+202E>txt.exe » :\r\n\tintrouvable"_qs, ui::vbOK).title(u"Brix<U+202E>"_qs);
  EXPECT_EQ(ui::MsgBox(u"Le fichier « a\x1b[2Jb\u202Etxt.exe » :\r\n\tintrouvable"_qs, ui::vbOKOnly, u"Brix\u202E"_qs),
            ui::vbOK);
  dlg.verify();
}

TEST(Dialogs, UnexpectedOrMismatchedBoxesFailTheTest) {
  struct Case {
    const char* name;
    std::function<void(uitest::Dialogs&)> script;
    std::function<void()> program;
    const char* failure;
  };
  const Case cases[] = {
      {"nothing expected", [](uitest::Dialogs&) {}, [] { ui::MsgBox("Erreur"); }, "Unexpected MsgBox \"Erreur\""},
      {"other text", [](uitest::Dialogs& d) { d.expectMsgBox("Erreur 1", ui::vbOK); },
       [] { ui::MsgBox("Erreur 2"); }, "does not match"},
      {"answer not offered", [](uitest::Dialogs& d) { d.expectMsgBox("Continuer ?", ui::vbYes); },
       [] { EXPECT_EQ(ui::MsgBox("Continuer ?", ui::vbOKCancel), ui::vbCancel); }, "offers no button"},
      {"other kind", [](uitest::Dialogs& d) { d.expectInputBox("Nom", "x"); },
       [] { ui::MsgBox("Nom"); }, "while expecting InputBox"},
      {"other buttons", [](uitest::Dialogs& d) { d.expectMsgBox("Q", ui::vbYes).buttons(ui::vbYesNo); },
       [] { ui::MsgBox("Q", ui::vbYesNoCancel); }, "buttons and icon"},
      {"never shown", [](uitest::Dialogs& d) { d.expectMsgBox("Fin", ui::vbOK); }, [] {}, "never shown"},
      {"folder for a file", [](uitest::Dialogs& d) { d.expectOpenFile("/tmp/a.csv"); },
       [] { EXPECT_EQ(ui::BrowseFolder("Dossier"), ""); }, "while expecting File dialog"},
      {"folder started elsewhere",
       [](uitest::Dialogs& d) { d.expectFolder("/tmp/b").from("/home/u"); },
       [] { EXPECT_EQ(ui::BrowseFolder("Dossier", "/tmp"), ""); }, "starts from \"/tmp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&c] {
      uitest::Dialogs dlg;
      c.script(dlg);
      c.program();
    };
    EXPECT_NONFATAL_FAILURE(run(), c.failure);
  }
}

TEST(Dialogs, UnexpectedBoxesGetTheHarmlessAnswer) {
  ui::testing::ScriptedDialogs quiet([](const QString&) {});
  EXPECT_EQ(ui::MsgBox("?", ui::vbYesNo), ui::vbNo);
  EXPECT_EQ(ui::MsgBox("?", ui::vbYesNoCancel), ui::vbCancel);
  EXPECT_EQ(ui::MsgBox("?", ui::vbOKOnly), ui::vbOK);
  EXPECT_EQ(quiet.failures().size(), 3);
}

TEST(Dialogs, CommonDialogReportsCancelAndFillsItsProperties) {
  uitest::Window w;
  ui::CommonDialog CommonDialog1(&w);
  uitest::Dialogs dlg;
  dlg.expectSaveFile("/tmp/export/Journal 2024.csv");
  dlg.expectFileCancel();
  dlg.expectColor(ui::RGB(1, 2, 3));
  dlg.expectColorCancel();
  CommonDialog1.setCancelError(true);
  CommonDialog1.dialogTitle = "Exporter";
  CommonDialog1.filter = "CSV|*.csv";
  ASSERT_TRUE(CommonDialog1.ShowSave());
  EXPECT_EQ(CommonDialog1.fileName, "/tmp/export/Journal 2024.csv");
  EXPECT_EQ(CommonDialog1.fileTitle, "Journal 2024.csv");
  EXPECT_FALSE(CommonDialog1.ShowOpen());
  EXPECT_EQ(CommonDialog1.fileName, "/tmp/export/Journal 2024.csv");  // unchanged by a cancel
  ASSERT_TRUE(CommonDialog1.ShowColor());
  EXPECT_EQ(CommonDialog1.color, 0x030201);
  EXPECT_FALSE(CommonDialog1.ShowColor());
  EXPECT_EQ(CommonDialog1.color, 0x030201);
}

TEST(Dialogs, FolderDialogGivesTheFolderChosenOrNothing) {
  uitest::Dialogs dlg;
  dlg.expectFolder("/tmp/commun").title("Emplacement").from("/home/u");
  dlg.expectFolderCancel();
  EXPECT_EQ(ui::BrowseFolder("Emplacement", "/home/u"), "/tmp/commun");
  EXPECT_EQ(ui::BrowseFolder("Emplacement", "/tmp/commun"), "");
  EXPECT_EQ(dlg.log(), QStringList({"Folder: Emplacement", "Folder: Emplacement"}));
}

TEST(Dialogs, BoxesWithNoResponderFailInsteadOfBlocking) {
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = ui::MsgBox("Supprimer ?", ui::vbYesNo), "no scripted answer");
  EXPECT_EQ(answer, ui::vbNo);
  QString folder = "?";
  EXPECT_NONFATAL_FAILURE(folder = ui::BrowseFolder("Dossier", "/tmp"), "Folder dialog \"Dossier\"");
  EXPECT_EQ(folder, "");
  struct Modal : uitest::Window {};
  Modal m;
  EXPECT_NONFATAL_FAILURE(m.Show(ui::vbModal), "Modal window frmTest");
  EXPECT_FALSE(m.visible());
}

// The program itself started without a screen (no test running: no failure reporter) gets the
// same harmless answers, and says in French which box it could not show, never a word of tests.
TEST(Dialogs, WithoutAScreenTheProgramSaysInFrenchWhatItCouldNotShow) {
  static QStringList lignes;
  lignes.clear();
  const QtMessageHandler avant = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { lignes << m; });
  ui::testing::setDefaultFailureReporter(nullptr);
  const int answer = ui::MsgBox("Personnaliser votre adresse\r\nmaintenant ?", ui::vbYesNo);
  const QString folder = ui::BrowseFolder("Dossier", "/tmp");
  ui::testing::setDefaultFailureReporter(uitest::gtestReporter());
  qInstallMessageHandler(avant);
  EXPECT_EQ(answer, ui::vbNo);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(lignes, QStringList({"Brix Facturation : aucun écran pour afficher le message « Personnaliser "
                                 "votre adresse maintenant ? » ; la réponse par défaut est prise.",
                                 "Brix Facturation : aucun écran pour afficher le choix de dossier « "
                                 "Dossier » ; la réponse par défaut est prise."}));
}

TEST(Dialogs, DefaultAnswersAndButtons) {
  EXPECT_EQ(ui::msgBoxAnswers(ui::vbYesNoCancel + ui::vbQuestion), (std::vector<int>{ui::vbYes, ui::vbNo, ui::vbCancel}));
  EXPECT_EQ(ui::msgBoxDefaultAnswer(ui::vbAbortRetryIgnore), ui::vbAbort);
}

}  // namespace

// Escape and the close box answer a box only where it offers Cancel (or a single button): on a
// Yes/No question ("Enregistrer les modifications ?") Escape used to answer "Non" and lose them.
TEST(Dialogs, EscapeAnswersOnlyABoxThatOffersCancel) {
  struct Cas {
    int boutons;
    const char* reponse;  // the button Escape clicks; empty when the box stays open unanswered
  };
  for (const Cas& c : {Cas{ui::vbYesNo, ""}, Cas{ui::vbAbortRetryIgnore, ""},
                       Cas{ui::vbYesNoCancel, "Annuler"}, Cas{ui::vbOKCancel, "Annuler"},
                       Cas{ui::vbOKOnly, "OK"}}) {
    QMessageBox box;
    ui::PrepareMessage(box, c.boutons);
    box.show();
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &echap);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.clickedButton() ? box.clickedButton()->text() : QString(),
              QString::fromUtf8(c.reponse))
        << c.boutons;
    EXPECT_EQ(box.isVisible(), *c.reponse == 0) << c.boutons;
    EXPECT_EQ(ui::msgBoxEscapable(c.boutons), *c.reponse != 0) << c.boutons;
    if (*c.reponse == 0) {
      EXPECT_FALSE(box.close()) << c.boutons;  // nor does the close box answer it
      EXPECT_TRUE(box.isVisible()) << c.boutons;
    }
  }
}

// A box is wide enough for its whole title beside the title bar's icon and buttons, however short
// its text: "Monnaie à rendre sur 200,00" was shown cut ("Monnaie... 200,00").
TEST(Dialogs, ABoxShowsItsWholeTitle) {
  struct Cas {
    const char* texte;
    const char* titre;
  } const cas[] = {{"Monnaie à rendre : 50,00", "Monnaie à rendre sur 200,00"},
                   {"Supprimer ?", "Suppression de la facture F-2024-0012 du client Dupont"},
                   {"Le fichier est enregistré.", "Brix Facturation"}};
  QFont gras = QApplication::font();
  gras.setBold(true);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    QMessageBox box;
    box.setWindowTitle(QString::fromUtf8(c.titre));
    box.setText(QString::fromUtf8(c.texte));
    ui::PrepareMessage(box, ui::vbOKOnly);
    box.show();
    QCoreApplication::processEvents();
    EXPECT_GE(box.width(), QFontMetrics(gras).horizontalAdvance(box.windowTitle()) + 120);
    box.close();
  }
}
