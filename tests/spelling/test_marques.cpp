// Cutting a box's text into words, the place of their marks, the clicked word and the replacement.
#include <gtest/gtest.h>

#include "spelling/modOrthographe_marques.h"

using namespace modOrthographe;

namespace {

// Every character 100 twips wide except the space (40); lines 240 twips high.
class MesureFixe : public Mesureur {
 public:
  Taille LargeurTexte(const QString& texte) const override {
    int l = 0;
    for (const QChar c : texte) l += c == QLatin1Char(' ') ? 40 : 100;
    return {l, 240};
  }
};

// The words' (left, top, width) as a text, for readable failures.
QString Places(const std::vector<MotPlace>& mots) {
  QStringList r;
  for (const MotPlace& p : mots)
    r.append(QStringLiteral("%1:%2,%3,%4").arg(p.mot).arg(p.gauche).arg(p.haut).arg(p.largeur));
  return r.join(QLatin1Char(' '));
}

}  // namespace

TEST(DecoupeMots, SingleSpaceAndCrLfOnly) {
  const struct {
    const char* texte;
    std::vector<MotDecoupe> mots;
  } cas[] = {
      {"", {{"", false}}},
      {"un deux", {{"un", false}, {"deux", false}}},
      {"un  deux", {{"un", false}, {"", false}, {"deux", false}}},
      {"un\r\ndeux", {{"un", true}, {"deux", false}}},
      {"un \r\ndeux\r\n", {{"un", false}, {"", true}, {"deux", true}, {"", false}}},
      {"un\tdeux\rtrois\nquatre", {{"un\tdeux\rtrois\nquatre", false}}},
      {"fin ", {{"fin", false}, {"", false}}},
  };
  for (const auto& c : cas) EXPECT_EQ(DecoupeMots(QString::fromUtf8(c.texte)), c.mots) << c.texte;
}

TEST(PlaceMots, WordsLinesAndWrap) {
  const MesureFixe m;
  // The box at 1000, 2000, 2000 wide: the first line's marks at x0 = 1060, y0 = 2285.
  const Boite b{1000, 2000, 2000, false};
  const struct {
    const char* texte;
    const char* places;
  } cas[] = {
      {"", ":1060,2285,0"},
      {"(ab), cd", "ab:1060,2285,500 cd:1600,2285,200"},
      // Two spaces: an empty word, the next one a space width further right.
      {"ab  cd", "ab:1060,2285,200 :1300,2285,0 cd:1340,2285,200"},
      {"ab\r\ncd", "ab:1060,2285,200 cd:1060,2525,200"},
      // The fourth word brings the line past 2000 - 40: it starts the next line, which it fills.
      {"aaaaa bbbbb ccccc ddddd ee ff",
       "aaaaa:1060,2285,500 bbbbb:1600,2285,500 ccccc:2140,2285,500 ddddd:1060,2525,500 "
       "ee:1600,2525,200 ff:1840,2525,200"},
      // A CR LF after a word that wrapped starts yet another line.
      {"aaaaa bbbbb ccccc ddddd\r\nee",
       "aaaaa:1060,2285,500 bbbbb:1600,2285,500 ccccc:2140,2285,500 ddddd:1060,2525,500 "
       "ee:1060,2765,200"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Places(PlaceMots(QString::fromUtf8(c.texte), m, b)), QString::fromUtf8(c.places))
        << c.texte;
}

TEST(PlaceMots, CentredBoxCentresEachLine) {
  const MesureFixe m;
  const Boite b{1000, 2000, 2000, true};
  // "ab cd" is 440 wide in a text area of 1880: moved right by 720.
  EXPECT_EQ(Places(PlaceMots(QStringLiteral("ab cd\r\nabcdef"), m, b)),
            QStringLiteral("ab:1780,2285,200 cd:2020,2285,200 abcdef:1700,2525,600"));
  // A line ended by a wrap is centred on its own words.
  EXPECT_EQ(Places(PlaceMots(QStringLiteral("aaaaa bbbbb ccccc dddd"), m, b)),
            QStringLiteral("aaaaa:1210,2285,500 bbbbb:1750,2285,500 ccccc:2290,2285,500 "
                           "dddd:1800,2525,400"));
}

TEST(MotClique, LastWordBeforeThePoint) {
  const MesureFixe m;
  const Boite b{1000, 2000, 2000, false};
  const auto mots = PlaceMots(QStringLiteral("aaaaa bbbbb ccccc ddddd ee"), m, b);
  const struct {
    double X, Y;
    int mot;
  } cas[] = {
      {0, 0, 0},   {539, 100, 0}, {540, 100, 1}, {1500, 239, 2},
      {0, 240, 3}, {600, 300, 4}, {100, 5000, 3},
  };
  for (const auto& c : cas) EXPECT_EQ(MotClique(mots, b, 240, c.X, c.Y), c.mot) << c.X << "," << c.Y;
  EXPECT_EQ(MotClique(mots, b, 240, -1, 0), -1);
}

// The suggestion keeps the capital of the word it replaces; the word in lower case elsewhere
// takes the suggestion as listed.
TEST(RemplaceMot, EveryOccurrenceInTheCaseOfTheWordReplaced) {
  const struct {
    const char* texte;
    const char* mot;
    const char* suggestion;
    const char* resultat;
  } cas[] = {
      {"Bonjuor à tous", "Bonjuor", "bonjour", "Bonjour à tous"},
      {"Fenetre", "Fenetre", "fenêtre", "Fenêtre"},
      {"(bonjuor),", "bonjuor", "bonjour", "(bonjour),"},
      {"ete complete", "ete", "été", "été complété"},
      {"Ete et ete", "Ete", "été", "Été et été"},
      {"ECRAN PLAT", "ECRAN", "écran", "ÉCRAN PLAT"},
      {"Elephan et elephan", "Elephan", "elephant", "Elephant et elephant"},
      {"eLephan", "eLephan", "elephant", "elephant"},
      {"texte", "", "mot", "texte"},
      {"texte", "texte", "", "texte"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(RemplaceMot(QString::fromUtf8(c.texte), QString::fromUtf8(c.mot),
                          QString::fromUtf8(c.suggestion)),
              QString::fromUtf8(c.resultat))
        << c.texte;
}
