// The count of lines of a long text, made without laying the text out, against the toolkit's own
// layout of the same text: never fewer lines (no line of the text box is hidden under the next
// row), and no more than a few in a hundred.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "tests/ui/uitest.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/units.h"
#include "ui/retour_ligne.h"

namespace {

// Words, a line break every ten words (CR LF, as a document holds it).
QString Paragraphes(qsizetype n, const QString& mot) {
  QString t;
  for (int k = 0; t.size() < n; ++k)
    t += mot + QString::number(k % 97) + (k % 10 == 9 ? QStringLiteral("\r\n") : QStringLiteral(" "));
  return t.left(n);
}

struct Cas {
  const char* nom;
  QString texte;
};

std::vector<Cas> Textes() {
  const qsizetype n = ui::kLongText + 5000;
  return {
      {"words", Paragraphes(n, QStringLiteral("carrelage"))},
      {"accented words", Paragraphes(n, QStringLiteral("Fenêtre à œillets façon « été »"))},
      {"one word", QString(n, u'x')},
      {"words then a long word", Paragraphes(n, QStringLiteral("carrelage")) + QString(5000, u'y')},
      {"a long word then words", QString(3000, u'w') + u' ' + Paragraphes(n, QStringLiteral("mur"))},
      {"blank runs", Paragraphes(n, QStringLiteral("a      b\t"))},
  };
}

TEST(LineCount, ALongTextCountsAtLeastTheLinesOfTheLayoutAndFewMore) {
  const QFont police(ui::substituteFamily(QStringLiteral("MS Sans Serif")), 8);
  for (const Cas& k : Textes()) {
    for (const double largeur : {201.0, 333.5}) {
      SCOPED_TRACE(testing::Message() << k.nom << ", " << largeur << " px");
      QString lf = k.texte;
      lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      const qsizetype mise = ui::BrokenLines(lf, police, largeur).size();
      const int comptees = ui::LineCount(k.texte, police, largeur);
      EXPECT_GE(comptees, mise);
      EXPECT_LE(comptees, mise + mise / 50 + 1);
    }
  }
}

// A label that sizes to its wrapped text (the editor measures each description so) is as high as
// the lines of the text's layout, for a long text too.
TEST(LineCount, AWrappingLabelIsAsHighAsTheLayoutOfALongText) {
  uitest::Window f;
  ui::Label l(&f);
  l.setWordWrap(true);
  l.setAutoSize(true);
  l.setWidth(4000);
  for (const Cas& k : Textes()) {
    SCOPED_TRACE(k.nom);
    l.setCaption(k.texte);
    const QFont police = ui::toQFont(l.font());
    QString lf = k.texte;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const qsizetype mise = ui::BrokenLines(lf, police, ui::toPixels(l.width())).size();
    const int ligne = ui::toTwips(QFontMetrics(police).height());
    EXPECT_GE(l.height(), mise * ligne);
    EXPECT_LE(l.height(), (mise + mise / 50 + 1) * ligne);
  }
}

}  // namespace
