// A multi-line text box whose height the program sets from a hidden word-wrapping label's measure
// of its text: in that height and a tenth more (at least one line box), the box shows every line
// of the text the label measured, broken where the measure breaks it, in fonts whose lines stand
// further apart than their height and under a style whose frame is thicker than a pixel; switched
// to laying its text out on its own and back, it keeps its text.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <memory>

#include "tests/common/boite_multiligne.h"
#include "tests/ui/uitest.h"
#include "ui/retour_ligne.h"

namespace {

struct Fenetre : uitest::Window {
  ui::TextBox boite{this};
  ui::Label mesure{this};
  Fenetre() {
    Move(0, 0, 9000, 9000);
    boite.setMultiLine(true);
    boite.Move(120, 120, 3135, 360);
    mesure.setVisible(false);
    mesure.setWordWrap(true);
    mesure.setAutoSize(true);
  }
  // Measures Texte in font F as the box will show it, sizes the box from the measure and shows it.
  void Montre(const QString& Texte, const ui::Font& F, int Largeur = 3135) {
    boite.setWidth(Largeur);
    boite.setFont(F);
    mesure.setFont(F);
    mesure.setWidth(static_cast<int>(std::lround(boite.width() * 0.98)));
    mesure.setCaption(Texte);
    boite.setMeasuredWidth(mesure.width());
    boite.setHeight(std::max(static_cast<int>(std::lround(mesure.height() * 1.1)), 360));
    boite.setText(Texte);
  }
};

ui::Font Police(const char* Nom, double Taille, bool Gras) {
  ui::Font f;
  f.name = QString::fromLatin1(Nom);
  f.size = Taille;
  f.bold = Gras;
  return f;
}

TEST(BoiteMesuree, ShowsTheMeasuredTextWholeInAnyFontAndFrame) {
  const ui::Font polices[] = {Police("MS Sans Serif", 8.25, false), Police("Arial", 12, true),
                              Police("Times New Roman", 9, false), Police("Century Gothic", 10, false),
                              Police("Palatino Linotype", 14, false)};
  const QString textes[] = {
      QStringLiteral("Pose de plinthes assorties au carrelage, joints compris"),
      QStringLiteral("Carrelage\r\nPlinthes\r\nJoints gris clair\r\nNettoyage du chantier"),
      QString(2000, u'w'),
      QStringLiteral("Un mot bien trop long : ") + QString(300, u'm') + QStringLiteral(" et la suite"),
  };
  const std::unique_ptr<QStyle> epais(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(epais, nullptr);
  for (QStyle* style : {static_cast<QStyle*>(nullptr), epais.get()}) {
    SCOPED_TRACE(style ? "a style with a frame of two pixels" : "the program's style");
    Fenetre w;
    uitest::showAndSettle(w);
    if (style) {
      w.boite.widget()->setStyle(style);
      ASSERT_EQ(style->pixelMetric(QStyle::PM_DefaultFrameWidth), 2);
    }
    for (const ui::Font& f : polices)
      for (const QString& t : textes)
        for (int largeur : {3135, 2000, 1700}) {
          SCOPED_TRACE(f.name.toStdString() + " " + std::to_string(f.size) + ", " + std::to_string(largeur) +
                       " twips, " + t.left(30).toStdString());
          w.Montre(t, f, largeur);
          EXPECT_TRUE(boitetest::ToutVisible(w.boite));
          EXPECT_EQ(static_cast<QFrame*>(w.boite.widget())->frameWidth(), 1);
          // Its lines break where the program's rule breaks them at the measured width.
          const QString texte = QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          const QStringList lignes = ui::BrokenLines(texte, ui::toQFont(f), ui::toPixels(w.mesure.width()));
          EXPECT_EQ(boitetest::LignesMontrees(w.boite), lignes.size());
        }
  }
}

// Measured or not, the box keeps its text, its selection, and raises no Change for the switch.
TEST(BoiteMesuree, SwitchingTheLayoutKeepsTheText) {
  Fenetre w;
  uitest::showAndSettle(w);
  const QString texte = QStringLiteral("Carrelage\r\nPlinthes");
  w.boite.setText(texte);
  int changes = 0;
  w.boite.Change = [&] { ++changes; };
  auto* e = qobject_cast<QPlainTextEdit*>(w.boite.widget());
  ASSERT_NE(e, nullptr);
  for (int largeur : {3000, 2000, 0, 3000}) {
    SCOPED_TRACE(largeur);
    w.boite.setMeasuredWidth(largeur);
    EXPECT_EQ(w.boite.text(), texte);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("Carrelage\nPlinthes"));
    EXPECT_EQ(e->document()->documentMargin(), largeur > 0 ? 0 : 1);
    w.boite.setSelStart(11);
    w.boite.setSelLength(8);
    EXPECT_EQ(w.boite.selText(), QStringLiteral("Plinthes"));
  }
  EXPECT_EQ(changes, 0);
}

}  // namespace
