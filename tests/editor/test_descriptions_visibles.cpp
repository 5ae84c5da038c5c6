// A line's description box shows its whole text, whatever its length: typed into it key by key
// (Enter between lines included), after Tab to the next box, and opened from a saved document.
// Every line of it stands inside the box, the first at the top, none cut at the foot, in the
// height the line table gives the box (the printed row's height too, which does not change).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "document_env.h"
#include "tests/common/boite_multiligne.h"

namespace {

using boitetest::LignesMontrees;
using boitetest::ToutVisible;
using documenttest::DocumentTest;

// The descriptions of the cases: the lines they take in the default font (0: not counted), and the
// text (ASCII: typed key by key; "\n" typed as Enter).
struct Cas {
  const char* nom;
  int lignes;
  QString texte;
};

QString Mots(int n) {
  static const char* const mots[] = {"fourniture", "et", "pose", "d'un", "carrelage", "mural", "en",
                                     "gres", "cerame", "emaille,", "format", "trente", "sur",
                                     "soixante,", "avec", "joints", "gris", "clair"};
  QStringList l;
  for (int k = 0; k < n; ++k) l << QString::fromLatin1(mots[k % std::size(mots)]);
  return l.join(u' ');
}

std::vector<Cas> Descriptions() {
  return {
      {"one line", 1, QStringLiteral("Vis inox")},
      {"two lines", 2, Mots(9)},
      {"three lines", 3, Mots(16)},
      {"four lines", 4, Mots(22)},
      {"eight lines", 8, Mots(46)},
      {"lines typed with Enter", 3, QStringLiteral("Carrelage mural\nPlinthes assorties\nJoints gris")},
      {"a word longer than the line", 5, QString(150, u'x')},
  };
}

// Waits until box d shows its whole text (the box is sized and placed once the window has settled
// the change), then says what it shows.
::testing::AssertionResult MontreTout(ui::TextBox& d) {
  static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(ToutVisible(d)); }, 3000));
  return ToutVisible(d);
}

class DescriptionVisible : public DocumentTest {
 protected:
  // Clicks description box i, then types Texte into what has the focus, as a user does.
  void Tape(int i, const QString& Texte) {
    QWidget* fenetre = m->widget()->window();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    auto* e = qobject_cast<QPlainTextEdit*>(m->txtD[i].widget());
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == e; }, 5000));
    const QStringList lignes = Texte.split(u'\n');
    for (int k = 0; k < lignes.size(); ++k) {
      if (k > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::keyClicks(QApplication::focusWidget(), lignes[k]);
    }
    m->lstArticles.setVisible(false);
  }
};

TEST_F(DescriptionVisible, ATypedDescriptionIsShownWholeBeforeAndAfterTab) {
  for (const Cas& c : Descriptions()) {
    SCOPED_TRACE(c.nom);
    [&] {
      m->AjoutLigneVierge();
      const int i = m->txtD.UBound();
      ui::TextBox& d = m->txtD[i];
      Tape(i, c.texte);
      ASSERT_EQ(d.text(), QString(c.texte).replace(u'\n', QStringLiteral("\r\n")));
      const int hauteur = d.height();
      EXPECT_TRUE(MontreTout(d)) << "typed";
      EXPECT_EQ(LignesMontrees(d), c.lignes);

      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_TRUE(QTest::qWaitFor([&] { return m->activeControl() && m->activeControl() != &d; }, 5000));
      EXPECT_TRUE(MontreTout(d)) << "after Tab";
      // The height the line table and the printed page give the line.
      EXPECT_EQ(d.height(), hauteur);
      EXPECT_EQ(m->HauteursLignes.back(), hauteur);
    }();
  }
}

// Opened from a saved document: the cases above, a text with line breaks and a word of 2,000
// characters without a blank, which the box breaks between its characters.
TEST_F(DescriptionVisible, AnOpenedDocumentShowsEachDescriptionWhole) {
  std::vector<Cas> cas = Descriptions();
  cas.push_back({"a word of 2,000 characters", 0, QString(2000, u'w')});
  cas.push_back({"eight lines of one word each", 8,
                 QStringLiteral("un\ndeux\ntrois\nquatre\ncinq\nsix\nsept\nhuit")});
  QStringList descriptions;
  for (const Cas& c : cas) descriptions << QString(c.texte).replace(u'\n', QStringLiteral("\r\n"));
  const QString chemin = modFiles::DossierEtat(QStringLiteral("2024"), 1, 1) + QStringLiteral("/lignes.vur");
  ASSERT_TRUE(testenv::writeAll(chemin, vur::Ecrit(devis(descriptions))));
  uitest::Dialogs dlg;
  ASSERT_TRUE(m->OuvreFichier(chemin, false));
  ASSERT_EQ(m->txtD.UBound() + 1, static_cast<int>(cas.size()));
  for (int i = 0; i <= m->txtD.UBound(); ++i) {
    const Cas& c = cas[static_cast<size_t>(i)];
    SCOPED_TRACE(c.nom);
    EXPECT_TRUE(MontreTout(m->txtD[i]));
    if (c.lignes > 0) {
      EXPECT_EQ(LignesMontrees(m->txtD[i]), c.lignes);
    }
  }
}

// A line that holds only a description becomes a title when the user leaves the line: the box takes
// the titles' font, whose lines stand further apart than the default font's (fonts with a large
// leading most of all).
TEST_F(DescriptionVisible, ATitleIsShownWholeInTheTitlesFont) {
  const struct {
    const char* police;
    double taille;
    bool gras;
  } polices[] = {{"MS Sans Serif", 8.25, false}, {"Arial", 10, true}, {"Times New Roman", 14, false},
                 {"Century Gothic", 12, false}, {"Bookman Old Style", 9, true}};
  m->chkTitres.setValue(ui::vbChecked);
  const QString texte = QStringLiteral("Salle de bains\n") + Mots(40);
  for (const auto& p : polices) {
    SCOPED_TRACE(p.police);
    [&] {
      m->txtTitre.setFontName(QString::fromLatin1(p.police));
      m->txtTitre.setFontSize(p.taille);
      m->txtTitre.setFontBold(p.gras);
      m->AjoutLigneVierge();
      const int i = m->txtD.UBound();
      ui::TextBox& d = m->txtD[i];
      Tape(i, texte);
      // Left for another line's description: the line is done.
      auto* autre = qobject_cast<QPlainTextEdit*>(m->txtD[0].widget());
      QTest::mouseClick(autre->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
      ASSERT_TRUE(QTest::qWaitFor([&] { return m->activeControl() == &m->txtD[0]; }, 5000));
      ASSERT_EQ(d.fontName(), QString::fromLatin1(p.police)) << "the line did not become a title";
      EXPECT_TRUE(MontreTout(d));
      EXPECT_GE(LignesMontrees(d), 3);
    }();
  }
}

}  // namespace
