// The spelling check in the main window: marks under the unknown words of a line description
// and of the comment box, the suggestion menu and its replacement, "Copier" and "Coller", the
// option, and a missing word list.
#include <QClipboard>
#include <QGuiApplication>

#include "core/messages.h"
#include "platform/cp1252.h"
#include "spelling/modOrthographe_dico.h"
#include "spelling/modOrthographe_suggestions.h"
#include "tests/editor/lines_env.h"

namespace {

class CorrecteurFenetre : public linestest::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    modOrthographe::dico = {};
    modOrthographe::ListeSuggestions.clear();
  }
  void TearDown() override {
    modOrthographe::dico = {};
    modOrthographe::bOrtho = false;
    LinesTest::TearDown();
  }
  void Liste(const QStringList& mots) {
    QByteArray octets;
    for (const QString& mot : mots) octets += platform::cp1252::encode(mot) + "\r\n";
    ASSERT_TRUE(testenv::writeAll(Module1::TablesPath + QStringLiteral("/dico.txt"), octets));
  }
  // Types a character in the box (the key that starts the timer) and lets the timer run.
  void Tape(ui::TextBox& zone) {
    int touche = 'a';
    zone.KeyPress.raise(touche);
    ASSERT_TRUE(m->timerOrtho.enabled());
    m->timerOrtho.Tick.raise();
  }
  // The marks shown, as "index:left,top,width".
  static QStringList Marques(ui::ControlArray<ui::PictureBox>& marques) {
    QStringList r;
    for (int k : marques.indices())
      if (k > 0 && marques[k].visible())
        r.append(QStringLiteral("%1:%2,%3,%4")
                     .arg(k)
                     .arg(marques[k].left())
                     .arg(marques[k].top())
                     .arg(marques[k].width()));
    return r;
  }
};

TEST_F(CorrecteurFenetre, DescriptionMarkedAndSuggestionChosen) {
  Liste({QStringLiteral("bonjour"), QStringLiteral("à"), QStringLiteral("tous")});
  m->chkOrtho.setValue(ui::vbChecked);
  ASSERT_TRUE(modOrthographe::bOrtho);
  ui::TextBox& d = m->txtD[0];
  d.setText(QStringLiteral("Bonjuor à tous"));
  m->BoiteOrtho = &d;
  m->timerOrtho.setEnabled(true);
  m->timerOrtho.Tick.raise();
  EXPECT_FALSE(m->timerOrtho.enabled());
  // One mark, under the first word, as wide as it, on the page with the description.
  const QStringList marques = Marques(m->picErreur);
  ASSERT_EQ(marques.size(), 1);
  EXPECT_TRUE(marques[0].startsWith(QStringLiteral("1:%1,").arg(d.left() + 60)));
  EXPECT_GT(m->picErreur[1].width(), 0);
  EXPECT_EQ(m->picErreur[1].height(), 15);
  EXPECT_TRUE(Marques(m->picErreurPanneau).isEmpty());

  // A right click on it offers "bonjour" (one menu, also when the press reaches the box twice);
  // choosing it replaces the word and hides the mark.
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("bonjour"));
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(m->mnuMot[0].caption(), QStringLiteral("*Suggestions*"));
  EXPECT_EQ(m->MotCourant, QStringLiteral("Bonjuor"));
  EXPECT_EQ(d.text(), QStringLiteral("bonjour à tous"));
  EXPECT_FALSE(m->picErreur[1].visible());

  // A right click on a word without mark: the menu without suggestions.
  dlg.expectPopupDismiss();
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(m->mnuMot.UBound(), 0);
}

TEST_F(CorrecteurFenetre, CommentMarksInFrontOfItsPanel) {
  Liste({QStringLiteral("livrer"), QStringLiteral("le"), QStringLiteral("matin")});
  m->chkOrtho.setValue(ui::vbChecked);
  m->AfficheCommentaire();
  m->txtComment.setText(QStringLiteral("livrer le matim"));
  Tape(m->txtComment);
  const QStringList marques = Marques(m->picErreurPanneau);
  ASSERT_EQ(marques.size(), 1);
  EXPECT_TRUE(marques[0].startsWith(QStringLiteral("3:")));
  // On the window, under the box's first line, right of the first two words.
  const int gauche = m->fraComment.left() + m->txtComment.left() + 60;
  EXPECT_GT(m->picErreurPanneau[3].left(), gauche);
  EXPECT_GT(m->picErreurPanneau[3].top(), m->fraComment.top() + m->txtComment.top());
  EXPECT_TRUE(Marques(m->picErreur).isEmpty());
  // Hiding the panel removes them.
  m->AfficheCommentaire();
  EXPECT_EQ(m->picErreurPanneau.UBound(), 0);
}

TEST_F(CorrecteurFenetre, OptionOffRemovesMarksAndStopsChecks) {
  Liste({QStringLiteral("devis")});
  m->chkOrtho.setValue(ui::vbChecked);
  m->AfficheCommentaire();
  m->txtComment.setText(QStringLiteral("deviss"));
  Tape(m->txtComment);
  ASSERT_EQ(Marques(m->picErreurPanneau).size(), 1);
  m->chkOrtho.setValue(ui::vbUnchecked);
  EXPECT_FALSE(modOrthographe::bOrtho);
  EXPECT_EQ(m->picErreurPanneau.UBound(), 0);
  int touche = 'a';
  m->txtComment.KeyPress.raise(touche);
  EXPECT_FALSE(m->timerOrtho.enabled());
  // No menu of its own on a right click either.
  uitest::Dialogs dlg;
  m->txtComment.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  EXPECT_TRUE(dlg.log().isEmpty());
}

TEST_F(CorrecteurFenetre, MissingListReportedOnceTimerAlreadyStopped) {
  m->chkOrtho.setValue(ui::vbChecked);
  m->AfficheCommentaire();
  m->txtComment.setText(QStringLiteral("livrer le matin"));
  QList<bool> minuterieEnMarche;
  const auto ancien = core::MsgBox;
  core::MsgBox = [&](const QString& t, int, const QString&) {
    EXPECT_TRUE(t.startsWith(QStringLiteral("Le dictionnaire n'a pas été trouvé")));
    minuterieEnMarche.append(m->timerOrtho.enabled());
    return int(core::vbOK);
  };
  Tape(m->txtComment);
  Tape(m->txtComment);
  core::MsgBox = ancien;
  EXPECT_EQ(minuterieEnMarche, QList<bool>{false});
  // Every word of two or more characters is marked.
  EXPECT_EQ(Marques(m->picErreurPanneau).size(), 3);
}

TEST_F(CorrecteurFenetre, ShortClickedWordOrEmptyReplacementChangesNothing) {
  Liste({QStringLiteral("bateau")});
  m->chkOrtho.setValue(ui::vbChecked);
  ui::TextBox& d = m->txtD[0];
  d.setText(QStringLiteral("bato"));
  m->BoiteOrtho = &d;
  m->timerOrtho.Tick.raise();
  uitest::Dialogs dlg;
  dlg.expectPopupDismiss();
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  ASSERT_EQ(m->mnuMot.UBound(), 1);
  // The text changed since: the marked place now holds "(x)", one letter once cleaned.
  d.setText(QStringLiteral("(x)"));
  dlg.expectPopupDismiss();
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(m->mnuMot.UBound(), 0);
  EXPECT_EQ(m->mnuMot[0].caption(), QStringLiteral("*pas de suggestion*"));
  EXPECT_TRUE(modOrthographe::ListeSuggestions.isEmpty());
  // A replacement of an empty word leaves the text as it is.
  m->MotCourant.clear();
  m->mnuMot.Load(1).setCaption(QStringLiteral("bateau"));
  m->mnuMot[1].click();
  EXPECT_EQ(d.text(), QStringLiteral("(x)"));
}

TEST_F(CorrecteurFenetre, CopyAndPasteTheWholeText) {
  QClipboard* presse = QGuiApplication::clipboard();
  ui::TextBox& d = m->txtD[0];
  d.setText(QStringLiteral("Pose de la fenêtre"));
  d.setSelStart(0);
  d.setSelLength(4);
  m->BoiteOrtho = &d;
  m->mnuCopy.click();
  EXPECT_EQ(presse->text(), QStringLiteral("Pose de la fenêtre"));
  presse->setText(QStringLiteral("abc"));
  m->mnuPaste.click();
  EXPECT_EQ(d.text(), QStringLiteral("abc"));
  EXPECT_TRUE(presse->text().isEmpty());
}

}  // namespace
