// The spelling check in the main window: marks under the unknown words of a line description
// and of the comment box, the suggestion menu and its replacement, "Copier" and "Coller", the
// option, and a missing word list. The same check in the settings window: its boxes, its timer,
// its marks in front of the tabs (centred under a centred box), its menu, the option shown and
// handed back, and the marks gone on a tab change.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "core/messages.h"
#include "editor/orthographe_main.h"
#include "settings/frmParam.h"
#include "platform/cp1252.h"
#include "spelling/modOrthographe_dico.h"
#include "spelling/modOrthographe_suggestions.h"
#include "tests/editor/lines_env.h"
#include "common/evenements_x.h"
#include "tests/common/affichage_x.h"
#include "tests/common/moitie_enfant.h"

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
  m->Ortho->BoiteOrtho = &d;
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
  // choosing it replaces the word, keeping its capital, and hides the mark.
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("bonjour"));
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(m->mnuMot[0].caption(), QStringLiteral("*Suggestions*"));
  EXPECT_EQ(m->Ortho->MotCourant, QStringLiteral("Bonjuor"));
  EXPECT_EQ(d.text(), QStringLiteral("Bonjour à tous"));
  EXPECT_FALSE(m->picErreur[1].visible());

  // A right click on a word without mark: the menu without suggestions.
  dlg.expectPopupDismiss();
  d.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(m->mnuMot.UBound(), 0);
}

// The suggestions belong to a right click on the marked word: one in the empty space right of the
// text, or on an unmarked word, opens the menu without suggestions, whatever word was marked last.
TEST_F(CorrecteurFenetre, SuggestionsOnlyForARightClickOnTheWord) {
  Liste({QStringLiteral("carrelage"), QStringLiteral("mural"), QStringLiteral("et"),
         QStringLiteral("plinthes")});
  m->chkOrtho.setValue(ui::vbChecked);
  ui::TextBox& d = m->txtD[0];
  d.setText(QStringLiteral("Carrelage mural et plintes"));
  m->Ortho->BoiteOrtho = &d;
  m->timerOrtho.setEnabled(true);
  m->timerOrtho.Tick.raise();
  ASSERT_EQ(Marques(m->picErreur).size(), 1);
  // The mark of "plintes", in the box's own twips.
  const ui::PictureBox& marque = m->picErreur[4];
  ASSERT_TRUE(marque.visible());
  const int debut = marque.left() - d.left(), fin = debut + marque.width();
  ASSERT_LT(fin + 300, d.width());
  const struct {
    const char* nom;
    double X, Y;
    const char* choix;  // the suggestion chosen; null: the menu without suggestions
  } cas[] = {
      {"empty space right of the text", double(d.width() - 100), 100, nullptr},
      {"just after the last letter", double(fin + 120), 100, nullptr},
      {"below the line, under the word", double((debut + fin) / 2), 1200, nullptr},
      {"on an unmarked word", 200, 100, nullptr},
      {"on the marked word", double((debut + fin) / 2), 100, "plinthes"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    m->Ortho->MotCourant.clear();
    uitest::Dialogs dlg;
    if (c.choix)
      dlg.expectPopup(QString::fromUtf8(c.choix));
    else
      dlg.expectPopupDismiss();
    d.MouseDown.raise(ui::vbRightButton, 0, c.X, c.Y);
    ui::DoEvents();
    dlg.verify();
    EXPECT_EQ(m->mnuMot.UBound() > 0, c.choix != nullptr);
    EXPECT_EQ(d.text(), c.choix ? QStringLiteral("Carrelage mural et plinthes")
                                : QStringLiteral("Carrelage mural et plintes"));
  }
}

// The user's way, on an X display of the test's own (a real focus, real pointer and keys): a
// description typed, Tab to the price box, the words marked a moment later, then a right click
// with the mouse on the first word. The first click offers the suggestions, and the line stays an
// ordinary line: a right click is no leaving of its price box.
TEST_F(CorrecteurFenetre, FirstRightClickOnAMarkedWordOffersItsSuggestions) {
  if (!testenv::AffichageX::installe()) {
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no real pointer to try";
  }
  testenv::AffichageX x;
  ASSERT_TRUE(x.ok()) << x.journal().toStdString();
  QString sortie;
  EXPECT_EQ(x.LanceTest(QStringLiteral("CorrecteurFenetre.RightClickOnTheDisplay"),
                        QStringLiteral("BRIX_ORTHO_X"), &sortie),
            0)
      << sortie.toStdString();
  EXPECT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
}

// Run on the display by FirstRightClickOnAMarkedWordOffersItsSuggestions.
TEST_ENFANT(CorrecteurFenetre, RightClickOnTheDisplay, CorrecteurFenetre, "BRIX_ORTHO_X") {
  ASSERT_TRUE(bench::x::Disponible()) << "no XTEST input on " << qgetenv("DISPLAY").constData();
  Liste({QStringLiteral("carrelage"), QStringLiteral("mural"), QStringLiteral("et"),
         QStringLiteral("plinthes"), QStringLiteral("en"), QStringLiteral("grès")});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m->widget()->windowHandle()));
  m->widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m->widget()->windowHandle()));
  m->chkOrtho.setValue(ui::vbChecked);
  m->chkTitres.setValue(ui::vbChecked);
  ui::TextBox& d = m->txtD[0];
  ASSERT_TRUE(d.SetFocus());
  QTest::keyClicks(d.widget(), QStringLiteral("Carelage mural et plintes en gres"));
  m->lstArticles.setVisible(false);
  ASSERT_TRUE(bench::x::ToucheSym(0xff09));  // Tab
  EXPECT_TRUE(QTest::qWaitFor([&] { return m->activeControl() == &m->txtU[0]; }, 10000));
  ASSERT_EQ(m->activeControl(), &m->txtU[0]);
  ASSERT_TRUE(m->timerOrtho.enabled());
  m->timerOrtho.Tick.raise();
  ASSERT_EQ(Marques(m->picErreur).size(), 3);
  // The line's look: its font, its width, and its boxes of an ordinary line.
  const auto aspect = [&] {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(d.fontName())
        .arg(d.fontSize())
        .arg(d.fontBold())
        .arg(d.fontUnderline())
        .arg(d.width())
        .arg(m->txtU[0].visible())
        .arg(m->txtQ[0].visible());
  };
  const QString ordinaire = aspect();

  // A menu of the box's own (Qt's edit menu) would wait for the user: it is closed and noted.
  QStringList autresMenus;
  QTimer veille;
  QObject::connect(&veille, &QTimer::timeout, [&] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      QStringList entrees;
      if (auto* q = qobject_cast<QMenu*>(menu))
        for (QAction* a : q->actions()) entrees << a->text();
      autresMenus << entrees.join(u'|');
      menu->close();
    }
  });
  veille.start(20);

  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("carrelage"));
  QWidget* boite = d.widget();
  ASSERT_TRUE(bench::x::Clique(boite->mapToGlobal(QPoint(12, boite->height() / 2)), 3));
  // Until the word is replaced and the button is up again (the click has had all its effects)
  // and no other menu is left open.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return !(d.text().startsWith(u'C') &&
                 d.text() != QStringLiteral("Carrelage mural et plintes en gres")) &&
               QGuiApplication::mouseButtons() == Qt::NoButton && !QApplication::activePopupWidget();
      },
      10000));
  veille.stop();
  dlg.verify();
  EXPECT_TRUE(autresMenus.isEmpty()) << autresMenus.join(u' ').toStdString();
  EXPECT_EQ(d.text(), QStringLiteral("Carrelage mural et plintes en gres"));
  EXPECT_EQ(aspect(), ordinaire);
  EXPECT_EQ(m->activeControl(), &m->txtU[0]);
}

// The user's way: a description typed, Tab to the price box, the words marked a moment later, then
// a click back into the description. Leaving the price box with only a description makes the line
// a title: its description moves to the page's left edge, widens and takes the titles' font. The
// marks follow it at once: each stands under its word as the box shows it, from its first letter
// to its last (within 2 pixels), and a right click on the first word offers its suggestions.
TEST_F(CorrecteurFenetre, MarksStandUnderTheWordsOfADescriptionMadeATitle) {
  Liste({QStringLiteral("carrelage"), QStringLiteral("mural"), QStringLiteral("et"),
         QStringLiteral("plinthes")});
  m->chkOrtho.setValue(ui::vbChecked);
  m->chkTitres.setValue(ui::vbChecked);
  m->chkCadreTitre.setValue(ui::vbChecked);
  m->txtTitre.setFontBold(true);
  m->txtTitre.setFontSize(10);
  ui::TextBox& d = m->txtD[0];
  const QString texte = QStringLiteral("Carelage mural et plintes");
  ASSERT_TRUE(d.SetFocus());
  QTest::keyClicks(d.widget(), texte);
  m->lstArticles.setVisible(false);
  ASSERT_TRUE(m->txtU[0].SetFocus());
  ASSERT_TRUE(m->timerOrtho.enabled());
  m->timerOrtho.Tick.raise();
  ASSERT_EQ(Marques(m->picErreur).size(), 2);
  const int gaucheAvant = d.left();
  ASSERT_TRUE(d.SetFocus());
  ASSERT_NE(d.left(), gaucheAvant) << "the line did not become a title";
  ASSERT_TRUE(d.fontBold());
  // Right after the click, not only once the check waiting on the timer (restarted as the line
  // changed its look) has run again: that check is held back here.
  m->timerOrtho.setEnabled(false);

  // Where the box shows the letters [debut, fin) of its text, in twips of the marks' container.
  auto* e = qobject_cast<QPlainTextEdit*>(d.widget());
  ASSERT_NE(e, nullptr);
  const double tpp = ui::twipsPerPixel();
  const auto place = [&](int position) {
    QTextCursor c(e->document());
    c.setPosition(position);
    return e->viewport()->mapTo(m->Frame1.widget(), e->cursorRect(c).topLeft());
  };
  // Each mark under its word ("Carelage", word 1; "plintes", word 4), within 2 pixels.
  const auto sousLesMots = [&](QString* ecart) {
    ui::DoEvents();
    QStringList faux;
    for (const auto& [k, mot] : {std::pair{1, QStringLiteral("Carelage")}, std::pair{4, QStringLiteral("plintes")}}) {
      const int debut = static_cast<int>(texte.indexOf(mot));
      if (!m->picErreur.exists(k) || !m->picErreur[k].visible()) {
        faux << QStringLiteral("%1: no mark").arg(mot);
        continue;
      }
      const ui::PictureBox& b = m->picErreur[k];
      const QPoint a = place(debut), z = place(debut + static_cast<int>(mot.size()));
      if (std::abs(b.left() - a.x() * tpp) > 2 * tpp ||
          std::abs(b.left() + b.width() - z.x() * tpp) > 2 * tpp || b.top() < a.y() * tpp)
        faux << QStringLiteral("%1: mark %2..%3 at %4, word %5..%6 at %7")
                    .arg(mot)
                    .arg(b.left())
                    .arg(b.left() + b.width())
                    .arg(b.top())
                    .arg(a.x() * tpp)
                    .arg(z.x() * tpp)
                    .arg(a.y() * tpp);
    }
    *ecart = faux.join(QStringLiteral("; "));
    return faux.isEmpty();
  };
  QString ecart;
  EXPECT_TRUE(QTest::qWaitFor([&] { return sousLesMots(&ecart); }, 5000)) << ecart.toStdString();
  EXPECT_EQ(Marques(m->picErreur).size(), 2);

  // A right click on the first word, where the box shows it, offers its suggestions.
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("carrelage"));
  QTextCursor c(e->document());
  c.setPosition(2);
  const QPoint clic = e->viewport()->mapTo(e, e->cursorRect(c).center());
  d.MouseDown.raise(ui::vbRightButton, 0, clic.x() * tpp, clic.y() * tpp);
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.text().startsWith(QStringLiteral("Carrelage ")); }, 5000))
      << d.text().toStdString();
  dlg.verify();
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
  m->Ortho->BoiteOrtho = &d;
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
  m->Ortho->MotCourant.clear();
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
  m->Ortho->BoiteOrtho = &d;
  m->mnuCopy.click();
  EXPECT_EQ(presse->text(), QStringLiteral("Pose de la fenêtre"));
  presse->setText(QStringLiteral("abc"));
  m->mnuPaste.click();
  EXPECT_EQ(d.text(), QStringLiteral("abc"));
  EXPECT_TRUE(presse->text().isEmpty());
}

// The settings window opened with the option on.
class CorrecteurParametres : public CorrecteurFenetre {
 protected:
  void SetUp() override {
    CorrecteurFenetre::SetUp();
    m->chkOrtho.setValue(ui::vbChecked);
  }
  void TearDown() override {
    frmParam.reset();
    Module1::OngletParam = 0;
    CorrecteurFenetre::TearDown();
  }
  // Opens the window on tab Onglet.
  FrmParam& Ouvre(int Onglet) {
    Module1::OngletParam = Onglet;
    FrmParam& f = frmParam.get();
    f.Show();
    return f;
  }
  // Types in the box of the settings window and lets its timer run.
  static void TapeDans(FrmParam& f, ui::TextBox& zone) {
    int touche = 'a';
    zone.KeyPress.raise(touche);
    ASSERT_TRUE(f.timerOrtho.enabled());
    f.timerOrtho.Tick.raise();
  }
  // A control's rectangle in the window, in pixels, from the widgets themselves.
  static QRect DansFenetre(const ui::Control& c, const FrmParam& f) {
    return QRect(c.widget()->mapTo(f.widget(), QPoint(0, 0)), c.widget()->size());
  }
};

TEST_F(CorrecteurParametres, EveryTextBoxServedWithItsOwnTimer) {
  FrmParam& f = Ouvre(0);
  EXPECT_EQ(f.timerOrtho.interval(), 1000);
  EXPECT_EQ(m->timerOrtho.interval(), 2000);
  struct Cas {
    const char* nom;
    ui::TextBox* zone;
    bool servie;
  };
  std::vector<Cas> cas = {{"txtPied", &f.txtPied, true},
                          {"txtSlogan", &f.txtSlogan, true},
                          {"txtNoteBas", &f.txtNoteBas, false},
                          {"txtSociete(0)", &f.txtSociete[0], false},
                          {"txtDevis", &f.txtDevis, false}};
  for (int i = 0; i <= 5; ++i) cas.push_back({"txtRefTitre", &f.Textes.txtRefTitre[i], true});
  for (int i = 0; i <= 6; ++i) cas.push_back({"txtCol", &f.Textes.txtCol[i], true});
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    f.Ortho.BoiteOrtho = nullptr;
    f.timerOrtho.setEnabled(false);
    int touche = 'a';
    c.zone->KeyPress.raise(touche);
    EXPECT_EQ(f.timerOrtho.enabled(), c.servie);
    EXPECT_EQ(f.Ortho.BoiteOrtho, c.servie ? c.zone : nullptr);
    // The main window's check is left alone.
    EXPECT_FALSE(m->timerOrtho.enabled());
  }
  // With the option off, typing starts nothing.
  m->chkOrtho.setValue(ui::vbUnchecked);
  f.timerOrtho.setEnabled(false);
  int touche = 'a';
  f.txtPied.KeyPress.raise(touche);
  EXPECT_FALSE(f.timerOrtho.enabled());
}

TEST_F(CorrecteurParametres, FooterMarkCentredUnderTheWordInFrontOfTheTabs) {
  Liste({QStringLiteral("merci"), QStringLiteral("de"), QStringLiteral("votre"),
         QStringLiteral("confiance")});
  FrmParam& f = Ouvre(0);
  f.txtPied.setText(QStringLiteral("Merci de votre confiannce"));
  TapeDans(f, f.txtPied);
  EXPECT_FALSE(f.timerOrtho.enabled());
  const QStringList marques = Marques(f.picErreur);
  ASSERT_EQ(marques.size(), 1);
  ASSERT_TRUE(marques[0].startsWith(QStringLiteral("4:")));
  EXPECT_TRUE(Marques(m->picErreur).isEmpty());
  EXPECT_TRUE(Marques(m->picErreurPanneau).isEmpty());

  // Under the box's first line, inside its width, and right of the middle: the centred text's
  // last word.
  const QRect boite = DansFenetre(f.txtPied, f);
  const QRect marque = DansFenetre(f.picErreur[4], f);
  EXPECT_GT(marque.left(), boite.center().x());
  EXPECT_LT(marque.right(), boite.right());
  EXPECT_GT(marque.top(), boite.top());
  EXPECT_LT(marque.top(), boite.top() + boite.height() / 2 + 2);
  // In front of the tab control and the box: shown, and before every other control of the
  // window (a one-pixel mark is not always what Qt finds under a point of its edge).
  EXPECT_TRUE(f.picErreur[4].widget()->isVisible());
  EXPECT_EQ(f.picErreur[4].widget()->parentWidget(), f.SSTab1.widget()->parentWidget());
  EXPECT_EQ(f.picErreur[4].zDepth(), 0);

  // The marks of the words of a centred line sit as far from the box's left as from its right.
  f.txtPied.setText(QStringLiteral("Mercii"));
  TapeDans(f, f.txtPied);
  const QRect seule = DansFenetre(f.picErreur[1], f);
  EXPECT_NEAR(seule.left() - boite.left(), boite.right() - seule.right(), 3);

  // Changing the tab removes them.
  f.SSTab1.setTab(1);
  EXPECT_EQ(f.picErreur.UBound(), 0);
}

TEST_F(CorrecteurParametres, ReferenceTitleSuggestionReplacesTheWord) {
  Liste({QStringLiteral("facture"), QStringLiteral("de")});
  FrmParam& f = Ouvre(1);
  ui::TextBox& titre = f.Textes.txtRefTitre[1];
  titre.setText(QStringLiteral("Factur de"));
  TapeDans(f, titre);
  const QStringList marques = Marques(f.picErreur);
  ASSERT_EQ(marques.size(), 1);
  ASSERT_TRUE(marques[0].startsWith(QStringLiteral("1:")));
  // Under the title box inside the texts' frame.
  const QRect boite = DansFenetre(titre, f);
  const QRect marque = DansFenetre(f.picErreur[1], f);
  EXPECT_GE(marque.left(), boite.left());
  EXPECT_LT(marque.right(), boite.center().x());
  EXPECT_GT(marque.top(), boite.top());
  EXPECT_LE(marque.top(), boite.bottom() + 2);

  // A right click on it offers "facture" in the settings window's own menu; choosing it
  // replaces the word, keeping its capital, and hides the mark.
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("facture")).title(QStringLiteral("mnuSugg"));
  titre.MouseDown.raise(ui::vbRightButton, 0, 30, 30);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(f.mnuMot[0].caption(), QStringLiteral("*Suggestions*"));
  EXPECT_EQ(f.Ortho.MotCourant, QStringLiteral("Factur"));
  EXPECT_EQ(titre.text(), QStringLiteral("Facture de"));
  EXPECT_FALSE(f.picErreur[1].visible());
  EXPECT_EQ(m->mnuMot.UBound(), 0);

  // A column title with nothing to offer: the title item says so.
  ui::TextBox& col = f.Textes.txtCol[2];
  col.setText(QStringLiteral("zzkw"));
  TapeDans(f, col);
  dlg.expectPopupDismiss();
  col.MouseDown.raise(ui::vbRightButton, 0, 30, 30);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(f.mnuMot.UBound(), 0);
  EXPECT_EQ(f.mnuMot[0].caption(), QStringLiteral("*pas de suggestion*"));
}

TEST_F(CorrecteurParametres, OptionShownAndHandedBackByOk) {
  // Each opening shows the option as it stands, and "OK" hands the box's value back.
  for (const int valeur : {ui::vbUnchecked, ui::vbChecked}) {
    SCOPED_TRACE(valeur);
    FrmParam& f = Ouvre(3);
    EXPECT_NE(f.chkOrthographe.value(), valeur);
    f.chkOrthographe.setValue(valeur);
    f.cmdOk.click();
    EXPECT_EQ(m->chkOrtho.value(), valeur);
    EXPECT_EQ(modOrthographe::bOrtho, valeur == ui::vbChecked);
    frmParam.reset();
  }
}

}  // namespace
