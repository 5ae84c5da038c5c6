// The designer's geometry rules called directly: the grab zone under the pointer for each kind,
// the drag arithmetic of every mode with exact twips, the refusal of a size without width or
// height, the keyboard steps, the handle positions with halves to even, and the scroll rule.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <ostream>

#include "document/concepteur_regles.h"

namespace modele_doc {
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}
static void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
}  // namespace modele_doc

namespace {

using namespace modele_doc;

TEST(ConcepteurRegles, GrabZoneIsTestedInItsFixedOrderWithTheBorderOfEachKind) {
  struct Cas {
    Genre g;
    int x, y, w, h;
    int mode, pointeur;
  } const cas[] = {
      {Genre::Zone, 40, 40, 1000, 255, 1, 8},     // top-left corner
      {Genre::Zone, 500, 100, 1000, 255, 0, 5},   // body
      {Genre::Zone, 500, 200, 1000, 255, 6, 7},   // bottom edge
      {Genre::Zone, 960, 100, 1000, 255, 8, 9},   // right edge
      {Genre::Zone, 960, 200, 1000, 255, 3, 8},   // bottom-right corner
      {Genre::Zone, 960, 20, 1000, 255, 2, 6},    // top-right corner
      {Genre::Zone, 20, 200, 1000, 255, 4, 6},    // bottom-left corner
      {Genre::Zone, 80, 100, 1000, 255, 0, 5},    // exactly on the border: body (strict test)
      {Genre::Zone, 500, 50, 1000, 100, 5, 7},    // top and bottom strips overlap: top first
      {Genre::Entete, 20, 100, 1000, 255, 7, 9},  // a heading drags as a zone
      {Genre::Zone, 100, 500, 1000, 1000, 0, 5},  // 80 twips border
      {Genre::Image, 100, 500, 1000, 1000, 7, 9}, // 120 twips border
      {Genre::Logo, 1900, 300, 2000, 600, 8, 9},
      {Genre::ImageArticle, 110, 110, 1215, 975, 1, 8},
      {Genre::Tableau, 20, 40, 9735, 4000, 5, 7},    // the table: top edge, even in a corner
      {Genre::Tableau, 9700, 3950, 9735, 4000, 6, 7},
      {Genre::Tableau, 20, 2000, 9735, 4000, 0, 5},  // no side edges
  };
  for (const auto& c : cas) {
    const auto s = ZoneSaisie(c.g, c.x, c.y, c.w, c.h);
    EXPECT_EQ(s.zone, c.mode) << c.x << "," << c.y << " genre " << int(c.g);
    EXPECT_EQ(s.pointeur, c.pointeur) << c.x << "," << c.y << " genre " << int(c.g);
  }
}

TEST(ConcepteurRegles, EveryDragModeGivesExactTwips) {
  const Rect z{1000, 2000, 1000, 255};
  struct Cas {
    int mode, X0, Y0, x, y;
    Rect attendu;
  } const cas[] = {
      {0, 500, 100, 700, 40, {1200, 1940, 1000, 255}},  // move 200 right, 60 up
      {1, 40, 40, 20, 10, {980, 1970, 1020, 285}},
      {2, 960, 40, 1300, 30, {1000, 1990, 1300, 265}},
      {2, 960, 40, -50, 30, {1000, 1990, 10, 265}},     // past the left edge: 10 twips wide
      {3, 960, 200, 1200, 300, {1000, 2000, 1200, 300}},
      {4, 40, 200, 140, 400, {1100, 2000, 900, 400}},
      {5, 500, 40, 500, 140, {1000, 2100, 1000, 155}},
      {6, 500, 200, 500, 500, {1000, 2000, 1000, 500}},
      {7, 40, 100, 240, 100, {1200, 2000, 800, 255}},
      {8, 960, 100, 1500, 100, {1000, 2000, 1500, 255}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Glisse(Genre::Zone, z, c.mode, c.x, c.y, c.X0, c.Y0), c.attendu) << "mode " << c.mode;
}

TEST(ConcepteurRegles, AGeometryWithoutWidthOrHeightIsRefusedInEveryMode) {
  const Rect z{1000, 2000, 1000, 255};
  struct Cas {
    Genre g;
    int mode, X0, Y0, x, y;
  } const cas[] = {
      {Genre::Zone, 1, 40, 40, 1100, 40},    // top-left corner past the right edge
      {Genre::Zone, 1, 40, 40, 1040, 40},    // exactly onto it: width 0
      {Genre::Zone, 2, 960, 40, 0, 30},      // right edge onto the left one: width 0
      {Genre::Zone, 3, 960, 200, 500, -20},  // bottom above the top
      {Genre::Zone, 4, 40, 200, 1200, 200},
      {Genre::Zone, 5, 500, 40, 500, 400},
      {Genre::Zone, 6, 500, 200, 500, 0},
      {Genre::Zone, 7, 40, 100, 1040, 100},
      {Genre::Zone, 8, 960, 100, -1, 100},
      {Genre::Logo, 5, 500, 40, 500, 400},   // the logo as well
      {Genre::Logo, 6, 500, 200, 500, -10},
      {Genre::Image, 3, 960, 200, 0, 0},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Glisse(c.g, z, c.mode, c.x, c.y, c.X0, c.Y0), std::nullopt)
        << "mode " << c.mode << " genre " << int(c.g);
  EXPECT_FALSE(GeometrieValide({0, 0, 0, 10}));
  EXPECT_FALSE(GeometrieValide({0, 0, 10, -1}));
  EXPECT_TRUE(GeometrieValide({-500, -500, 1, 1}));
}

TEST(ConcepteurRegles, TheTableFrameMovesAndSizesOnlyVerticallyAndKeeps1000Twips) {
  const Rect t{0, 5175, 9735, 1200};
  struct Cas {
    int mode, X0, Y0, x, y;
    std::optional<Rect> attendu;
  } const cas[] = {
      {0, 500, 600, 900, 700, Rect{0, 5275, 9735, 1200}},  // left never changes
      {6, 500, 1180, 500, 600, Rect{0, 5175, 9735, 1000}},  // raised to 1000
      {6, 500, 1180, 500, 3000, Rect{0, 5175, 9735, 3000}},
      {5, 500, 40, 500, 540, Rect{0, 5675, 9735, 1000}},    // top follows, height held at 1000
      {5, 500, 40, 500, -460, Rect{0, 4675, 9735, 1700}},
      {7, 40, 600, 500, 600, std::nullopt},                 // no side edges
  };
  for (const auto& c : cas)
    EXPECT_EQ(Glisse(Genre::Tableau, t, c.mode, c.x, c.y, c.X0, c.Y0), c.attendu)
        << "mode " << c.mode;
}

TEST(ConcepteurRegles, ArrowKeysMoveAndShiftArrowsSizeByTheStepOfTheList) {
  EXPECT_EQ(PasUnite(0), 20);
  EXPECT_EQ(PasUnite(1), 200);
  EXPECT_EQ(PasUnite(2), 2000);
  const Rect z{1000, 2000, 1000, 255};
  struct Cas {
    Genre g;
    Rect r;
    int key;
    bool shift;
    int pas;
    std::optional<Rect> attendu;
  } const cas[] = {
      {Genre::Zone, z, Qt::Key_Down, false, 200, Rect{1000, 2200, 1000, 255}},
      {Genre::Zone, z, Qt::Key_Down, true, 200, Rect{1000, 2000, 1000, 455}},
      {Genre::Zone, z, Qt::Key_Up, false, 20, Rect{1000, 1980, 1000, 255}},
      {Genre::Zone, z, Qt::Key_Up, true, 20, Rect{1000, 2000, 1000, 235}},
      {Genre::Zone, z, Qt::Key_Right, false, 2000, Rect{3000, 2000, 1000, 255}},
      {Genre::Zone, z, Qt::Key_Left, true, 200, Rect{1000, 2000, 800, 255}},
      {Genre::Zone, {0, 0, 15, 255}, Qt::Key_Left, true, 20, std::nullopt},  // width -5
      {Genre::Zone, {0, 0, 20, 255}, Qt::Key_Left, true, 20, std::nullopt},  // width 0
      {Genre::Zone, {0, 0, 15, 255}, Qt::Key_Left, false, 20, Rect{-20, 0, 15, 255}},
      {Genre::Tableau, {0, 5175, 9735, 4000}, Qt::Key_Left, false, 200, std::nullopt},
      {Genre::Tableau, {0, 5175, 9735, 4000}, Qt::Key_Right, true, 200, std::nullopt},
      {Genre::Tableau, {0, 5175, 9735, 4000}, Qt::Key_Up, false, 200, Rect{0, 4975, 9735, 4000}},
      {Genre::Tableau, {0, 5175, 9735, 1000}, Qt::Key_Up, true, 200, Rect{0, 5175, 9735, 800}},
      {Genre::Zone, z, Qt::Key_A, false, 200, std::nullopt},
  };
  for (const auto& c : cas)
    EXPECT_EQ(PasClavier(c.g, c.r, c.key, c.shift, c.pas), c.attendu) << "key " << c.key;
}

TEST(ConcepteurRegles, HandlesSitOnTheCornersAndMiddlesWithHalvesToEven) {
  using P = std::vector<Point>;
  // 700 + 127.5 - 50 = 777.5 goes to 778.
  EXPECT_EQ(PositionsPoignees({500, 700, 1000, 255}),
            (P{{500, 700}, {1000, 700}, {1400, 700}, {500, 778}, {1400, 778}, {500, 855},
               {1000, 855}, {1400, 855}}));
  // 501 + 499.5 = 1000.5 goes to 1000; 0 + 50.5 - 50 = 0.5 goes to 0; 1 + 40.5 = 41.5 to 42.
  EXPECT_EQ(PositionsPoignees({501, 0, 999, 101}),
            (P{{501, 0}, {1000, 0}, {1400, 0}, {501, 0}, {1400, 0}, {501, 1}, {1000, 1},
               {1400, 1}}));
  EXPECT_EQ(PositionsPoignees({1, -300, 81, 255})[1], (Point{42, -300}));
  EXPECT_EQ(PositionsPoignees({1, -300, 81, 255})[3], (Point{1, -222}));  // -222.5 to -222
}

TEST(ConcepteurRegles, ScrollBringsTheTopUnderTheToolBandOnlyWhenOutOfView) {
  struct Cas {
    int haut, bas, valeur, fenetre;
    std::optional<int> attendu;
  } const cas[] = {
      {2000, 2255, 0, 8000, std::nullopt},  // between 1000 and 6000
      {1000, 6000, 0, 8000, std::nullopt},  // on both lines
      {999, 1200, 0, 8000, -441},           // top above the upper line
      {5800, 6001, 0, 8000, 4360},          // bottom past the lower line
      {300, 500, 0, 8000, -1140},
      {100, 300, 0, 8000, -1340},
      {0, 200, 600, 8000, -1440},       // limited to -1440
      {14000, 14255, 2000, 8000, 5000}, // limited to 5000
  };
  for (const auto& c : cas)
    EXPECT_EQ(Defilement(c.haut, c.bas, c.valeur, c.fenetre), c.attendu) << c.haut << "-" << c.bas;
}

}  // namespace
