// The rules of the page layout mode called directly: the grab zones of a sizable zone in their
// fixed order, the clamped moves of each kind of block, the resize by each corner and edge, the
// margin checks with their messages and corrections, the date format widths, the stored
// interface colour, and the page head's blocks kept clear of one another.
#include <gtest/gtest.h>

#include <ostream>

#include "document/zones_page.h"

namespace zones {
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
static void PrintTo(const Saisie& s, std::ostream* os) {
  *os << "zone " << s.zone << " pointer " << s.pointeur;
}
static void PrintTo(const Marges& m, std::ostream* os) {
  *os << '"' << m.message.toStdString() << "\" " << m.a.toStdString() << "/" << m.b.toStdString();
}
}  // namespace zones

namespace {

using namespace zones;

TEST(ZonesPage, GrabZoneFollowsTheFixedOrder) {
  struct Cas {
    double x, y;
    int w, h;
    Saisie attendu;
  } const cas[] = {
      {100, 50, 3000, 1000, {1, 8}},     // top-left corner
      {2900, 950, 3000, 1000, {3, 8}},   // 100 from the right, 50 from the bottom
      {2900, 50, 3000, 1000, {2, 6}},
      {100, 950, 3000, 1000, {4, 6}},
      {1500, 50, 3000, 1000, {5, 7}},
      {1500, 950, 3000, 1000, {6, 7}},
      {50, 500, 3000, 1000, {7, 9}},
      {2950, 500, 3000, 1000, {8, 9}},
      {120, 500, 3000, 1000, {0, 5}},    // exactly on the strip's edge: inside (strict tests)
      {2880, 880, 3000, 1000, {0, 5}},
      // Narrower than two strips: every X lies in a side strip, the left one tested first.
      {100, 500, 200, 1000, {7, 9}},
      {150, 500, 200, 1000, {8, 9}},  // past the left strip it lies in the right one
      // Both corners match on a tiny zone: the top-left one wins, then the bottom-right.
      {50, 50, 100, 100, {1, 8}},
      {130, 130, 100, 100, {3, 8}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(ZoneSaisie(c.x, c.y, c.w, c.h), c.attendu) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
}

TEST(ZonesPage, MovesAreHeldInTheirFrameByKind) {
  // fraHeader is 9680 x 5175; a block of 4000 x 1000 at 1000, 1000.
  const Rect r{1000, 1000, 4000, 1000};
  struct Cas {
    const char* quoi;
    Limite l;
    double dx, dy;
    Rect attendu;
  } const cas[] = {
      {"free move", Limite::DemiDebord, 500, -200, {1500, 800, 4000, 1000}},
      {"half overhang on the right", Limite::DemiDebord, 20000, 0, {7680, 1000, 4000, 1000}},
      {"bottom edge", Limite::DemiDebord, 0, 20000, {1000, 4175, 4000, 1000}},
      {"left and top stop at 0", Limite::DemiDebord, -5000, -5000, {0, 0, 4000, 1000}},
      {"wholly inside", Limite::Dedans, 20000, 20000, {5680, 4175, 4000, 1000}},
      {"inside, back from the left", Limite::Dedans, -20000, 0, {0, 1000, 4000, 1000}},
      {"due date anywhere", Limite::Aucune, 20000, -3000, {21000, -2000, 4000, 1000}},
      {"due date within 16 bits", Limite::Aucune, 1e9, -1e9, {32767, -32768, 4000, 1000}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Deplace(r, c.dx, c.dy, 9680, 5175, c.l), c.attendu) << c.quoi;

  // Wider than the room: the upper limit, applied last, gives a negative place whatever the move.
  const Rect large{0, 0, 12000, 6000};
  for (double dx : {-3000.0, 0.0, 3000.0})
    EXPECT_EQ(Deplace(large, dx, dx, 9680, 5175, Limite::Dedans), (Rect{-2320, -825, 12000, 6000}));
}

TEST(ZonesPage, ResizeTableByGrabZone) {
  const Rect r{1000, 500, 3000, 1000};
  // Pointer at X, Y within the zone, moved by dx, dy since the press.
  struct Cas {
    int zone;
    double x, y, dx, dy;
    Rect attendu;
  } const cas[] = {
      {1, 40, 30, -100, -50, {900, 450, 3100, 1050}},
      {2, 3200, 30, 200, -50, {1000, 450, 3200, 1050}},
      {3, 3200, 1300, 200, 300, {1000, 500, 3200, 1300}},
      {4, 40, 1300, -100, 300, {900, 500, 3100, 1300}},
      {5, 500, 30, 0, 100, {1000, 600, 3000, 900}},
      {6, 500, 700, 0, -300, {1000, 500, 3000, 700}},
      {7, 40, 500, 250, 0, {1250, 500, 2750, 1000}},
      {8, 2500.4, 500, -500, 0, {1000, 500, 2500, 1000}},
      {0, 500, 500, 300, 300, {1000, 500, 3000, 1000}},  // a move is not a resize
      // Past the opposite edge: 10 twips, never a negative size; the left edge follows on.
      {3, -400, -200, -3400, -1200, {1000, 500, 10, 10}},
      {1, 40, 30, 3500, 1500, {4500, 2000, 10, 10}},
      {7, 40, 500, 3000, 0, {4000, 500, 0, 1000}},       // exactly 0 stays 0
      {8, -1, 500, -3001, 0, {1000, 500, 10, 1000}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(Redimensionne(c.zone, r, c.x, c.y, c.dx, c.dy), c.attendu) << "zone " << c.zone;
}

TEST(ZonesPage, GrabPointsAreWholeTwipsHalvesToEven) {
  EXPECT_EQ(Twips(10.5), 10);
  EXPECT_EQ(Twips(11.5), 12);
  EXPECT_EQ(Twips(-7.4), -7);
  EXPECT_EQ(Twips(1e9), 32767);
  EXPECT_EQ(Twips(-1e9), -32768);
}

const char* const kGD = "La marge totale Gauche + Droite ne doit pas dépasser 21 mm";
const char* const kHB = "La marge totale Haut + Bas ne doit pas dépasser 60 mm";

TEST(ZonesPage, MarginChecksCorrectTheBoxBeingLeft) {
  auto m = [](const char* msg, const char* a, const char* b) {
    return Marges{QString::fromUtf8(msg), QString::fromUtf8(a), QString::fromUtf8(b)};
  };
  struct Cas {
    const char* quoi;
    Marges obtenu, attendu;
  } const cas[] = {
      {"12+12 leaving left", VerifieGaucheDroite("12", "12", true), m(kGD, "9", "12")},
      {"12+12 leaving right", VerifieGaucheDroite("12", "12", false), m(kGD, "12", "9")},
      {"right 30 from the file", VerifieGaucheDroite("5", "30", true), m(kGD, "10", "11")},
      {"left 30 from the file", VerifieGaucheDroite("30", "5", false), m(kGD, "11", "10")},
      {"exactly 21", VerifieGaucheDroite("10", "11", true), m("", "10", "11")},
      {"top 50 bottom 20 leaving bottom", VerifieHautBas("50", "20", false), m(kHB, "50", "10")},
      {"top 50 bottom 20 leaving top", VerifieHautBas("50", "20", true), m(kHB, "40", "20")},
      {"top 65 leaving top", VerifieHautBas("65", "5", true), m(kHB, "30", "30")},
      {"bottom 70 from the file", VerifieHautBas("5", "70", true), m(kHB, "30", "30")},
      {"exactly 60", VerifieHautBas("30", "30", false), m("", "30", "30")},
      {"not a number counts as 0", VerifieGaucheDroite("abc", "15", true), m("", "abc", "15")},
      {"footer 9", VerifiePied("9"),
       m("La marge du pied de page doit être d'au moins 10 mm", "10", "")},
      {"footer empty", VerifiePied(""),
       m("La marge du pied de page doit être d'au moins 10 mm", "10", "")},
      {"footer 26", VerifiePied("26"),
       m("La marge du pied de page ne peut être supérieure à 25 mm", "25", "")},
      {"footer 10", VerifiePied("10"), m("", "10", "")},
      {"footer 25", VerifiePied("25"), m("", "25", "")},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.quoi;

  // A number past 16 bits counts as 0, and the program goes on.
  EXPECT_EQ(ValeurMarge("99999999999"), 0);
  EXPECT_EQ(VerifieGaucheDroite("99999999999", "5", true).message, QString());
}

TEST(ZonesPage, MarginBoxesTakeDigitsOnly) {
  for (int k : {int('0'), int('5'), int('9'), 9}) EXPECT_EQ(FiltreMarge(k), k);  // 9: Tab
  for (int k : {int('/'), int(':'), int('a'), 8, 1, 13, int(' '), int('-')}) EXPECT_EQ(FiltreMarge(k), 0) << k;
}

TEST(ZonesPage, DateFormatWidthsAndBlackInterfaceColour) {
  EXPECT_EQ(FormatDateOption(0), (FormatDate{2600, false}));
  EXPECT_EQ(FormatDateOption(1), (FormatDate{1500, true}));
  // 0 means "ask": black is kept as the next value, which looks the same.
  EXPECT_EQ(CouleurRetenue(0), 1);
  EXPECT_EQ(CouleurRetenue(0xC0FFC0), 0xC0FFC0);
}

}  // namespace

namespace {

TEST(ZonesPage, FootBlocksSizeByTheirRightAndHorizontalEdgesOnly) {
  // The remark as designed: 2760, 1995, 6015 x 720; the press was at Y = 30 on the top edge.
  const Rect r{2760, 1995, 6015, 720};
  struct Cas {
    int zone;
    double x, y;
    Rect attendu;
  } const cas[] = {
      {3, 5000, 900, {2760, 1995, 5000, 900}},
      {2, 5000, -70, {2760, 1895, 5000, 820}},
      {5, 3000, 130, {2760, 2095, 6015, 620}},
      {6, 3000, 400, {2760, 1995, 6015, 400}},
      {6, 3000, -50, {2760, 1995, 6015, 10}},  // past the top: 10, never negative
      {8, 4000, 300, {2760, 1995, 4000, 720}},
      {1, 500, 10, r},                          // the left-hand zones size nothing
      {4, 500, 700, r},
      {7, 10, 300, r},
      {0, 3000, 300, r},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(RedimensionnePied(c.zone, r, c.x, c.y, 30), c.attendu) << "zone " << c.zone;
  EXPECT_EQ(PointeurPied(1), 0);
  EXPECT_EQ(PointeurPied(7), 0);
  EXPECT_EQ(PointeurPied(3), 8);
  EXPECT_EQ(PointeurPied(0), 5);
}

TEST(ZonesPage, RemarkStaysWithinItsFixedBounds) {
  struct Cas {
    Rect avant, apres;
  } const cas[] = {
      {{0, 0, 8000, 2000}, {120, 1635, 6015, 1200}},
      {{3000, 2000, 10, 300}, {1920, 2000, 50, 300}},
      {{1920, 1995, 6015, 720}, {1920, 1995, 6015, 720}},
  };
  for (const Cas& c : cas) EXPECT_EQ(BorneRemarque(c.avant), c.apres);
}

// The blocks of a page head of 9680 x 5175 twips, in their order of precedence around a logo: a
// layout whose blocks cover none of one another keeps every place; a block over one before it
// (by more than a border line) shows at the nearest free place inside the page head, and the
// blocks after it stay where wanted when that is free.
TEST(ZonesPage, BlocksOfThePageHeadKeepClearOfOneAnother) {
  const std::vector<Rect> logo{{7200, 240, 2400, 1200}};
  struct Cas {
    const char* quoi;
    std::vector<Rect> voulus, attendus;
  } const cas[] = {
      {"clear", {{120, 1320, 4200, 1030}, {5280, 1680, 4200, 1540}},
       {{120, 1320, 4200, 1030}, {5280, 1680, 4200, 1540}}},
      {"sharing a border line", {{120, 1320, 4200, 1030}, {4300, 1320, 2000, 330}},
       {{120, 1320, 4200, 1030}, {4300, 1320, 2000, 330}}},
      {"out of the page head but clear", {{120, 1320, 4200, 1030}, {7000, 4800, 4200, 900}},
       {{120, 1320, 4200, 1030}, {7000, 4800, 4200, 900}}},
      // The delivery address over the date's lower half: it goes to the nearest free place, down.
      {"over the date", {{3000, 1900, 3660, 330}, {3000, 2065, 4200, 900}},
       {{3000, 1900, 3660, 330}, {3000, 2220, 4200, 900}}},
      // The number under the logo: it moves below the logo, nearer than left of it.
      {"under the logo", {{5280, 240, 4200, 420}}, {{5280, 1440, 4200, 420}}},
      // A block as large as the page head has no free place: it stays where wanted.
      {"no room", {{0, 0, 9680, 5175}, {120, 120, 4200, 900}},
       {{0, 0, 9680, 5175}, {120, 120, 4200, 900}}},
  };
  for (const Cas& c : cas) {
    const std::vector<Rect> places = PlacesDegagees(c.voulus, logo, 9680, 5175);
    EXPECT_EQ(places, c.attendus) << c.quoi;
    for (size_t i = 0; i < places.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (std::string(c.quoi) != "no room") { EXPECT_FALSE(Chevauche(places[i], places[j])) << c.quoi; }
  }
}

}  // namespace
