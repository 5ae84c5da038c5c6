// The header wizard's rules called directly: the steps and the moves between them, the scroll
// values of a preview frame (also one placed out of the preview area), the handles around a
// frame, the palette and the drag of the logo by each zone, never to a negative size.
#include <gtest/gtest.h>

#include <ostream>

#include "document/entete_config.h"

namespace zones {
// Kept in namespace zones because GoogleTest finds PrintTo through the namespace of the printed
// type; a failed comparison of a logo frame then reads "850,900 2150x1100" instead of raw bytes.
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
}  // namespace zones

namespace {

using entete::Element;

TEST(EnteteEtapes, TitlesElementsAndEditFramesOfTheEightSteps) {
  const struct {
    int etape;
    const char* titre;
    Element element;
    // For steps 1 to 4 the expected frame is the step number less one; steps 5 to 8 have none and
    // pair -1 with Element::Inchange.
    int cadre;
  } cas[] = {
      {1, "Etape 1 sur 8 : Ajout de votre Logo", Element::Logo, 0},
      {2, "Etape 2 sur 8 : Nom et adresse de votre société", Element::Societe, 1},
      {3, "Etape 3 sur 8 : Informations complémentaires", Element::Infos, 2},
      {4, "Etape 4 sur 8 : Ajout d'un texte libre", Element::Slogan, 3},
      {5, "Etape 5 sur 8 : Adresse client", Element::Inchange, -1},
      {6, "Etape 6 sur 8 : Date de facture", Element::Inchange, -1},
      {7, "Etape 7 sur 8 : Numéro de facture", Element::Inchange, -1},
      {8, "Etape 8 sur 8 : Date d'échéance", Element::Inchange, -1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.etape);
    const entete::Etape& e = entete::EtapeConfig(c.etape);
    // The title comes as UTF-16 from the step and as UTF-8 from the table, so both become QString
    // before the comparison.
    EXPECT_EQ(QString::fromUtf16(e.titre), QString::fromUtf8(c.titre));
    EXPECT_EQ(e.element, c.element);
    EXPECT_EQ(e.cadre, c.cadre);
  }
}

// The moves clamp instead of wrapping: from 8 the next step is still 8, and from 1 the previous
// one is still 1.
TEST(EnteteEtapes, NextStopsAtEightPreviousAtOneAndTheLastReadsTerminer) {
  const struct {
    int etape, suivante, precedente;
    const char* legende;
  } cas[] = {{1, 2, 1, "Suivant"}, {4, 5, 3, "Suivant"}, {7, 8, 6, "Suivant"},
             {8, 8, 7, "Terminer"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.etape);
    EXPECT_EQ(entete::EtapeSuivante(c.etape), c.suivante);
    EXPECT_EQ(entete::EtapePrecedente(c.etape), c.precedente);
    EXPECT_EQ(entete::LegendeSuivant(c.etape), QString::fromLatin1(c.legende));
  }
}

TEST(EnteteDefilement, ValuesAndMaximaFollowTheFrameAndStayInRange) {
  const zones::Rect zone{360, 3600, 9675, 5175};
  const struct {
    const char* nom;
    zones::Rect cadre;
    // Listed as vertical value and maximum, then horizontal value and maximum. Results are
    // clamped: a top of 9000 gives 5400, cut to the maximum 3975, and a height of 6000 gives a
    // maximum of -825, raised to 0.
    entete::Defilement attendu;
  } cas[] = {
      // vValue = top - 3600, vMax = 5175 - h; hValue = left - 360, hMax = 9675 - w / 2.
      {"inside", {480, 3840, 2400, 1200}, {240, 3975, 120, 8475}},
      {"half out on the right", {9000, 4000, 2001, 1000}, {400, 4175, 8640, 8675}},
      {"above and left of the area", {100, 3000, 2400, 1200}, {0, 3975, 0, 8475}},
      {"past the bottom", {480, 9000, 2400, 1200}, {3975, 3975, 120, 8475}},
      {"taller than the area", {480, 3600, 2400, 6000}, {0, 0, 120, 8475}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const entete::Defilement d = entete::DefilementCadre(zone, c.cadre);
    EXPECT_EQ(d.vValeur, c.attendu.vValeur);
    EXPECT_EQ(d.vMax, c.attendu.vMax);
    EXPECT_EQ(d.hValeur, c.attendu.hValeur);
    EXPECT_EQ(d.hMax, c.attendu.hMax);
  }
}

TEST(EntetePoignees, EightHandlesAroundTheFrame) {
  // Columns L - 120, L + W / 2, L + W + 20; rows T - 120, T + H / 2 - 50, T + H + 20 (halves of
  // an odd size dropped).
  const auto p = entete::Poignees({1000, 2000, 3001, 1201});
  // Handles are numbered row by row from the top left with the centre skipped, so index 3 is the
  // middle left and 4 the middle right. With H = 1201 the middle row is 2000 + 600 - 50 = 2550.
  const entete::Point attendu[8] = {{880, 1880}, {2500, 1880}, {4021, 1880}, {880, 2550},
                                    {4021, 2550}, {880, 3221}, {2500, 3221}, {4021, 3221}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].x, attendu[i].x);
    EXPECT_EQ(p[i].y, attendu[i].y);
  }
}

TEST(EntetePalette, SixRowsOfEightSwatches) {
  // Valid indexes run from 0 to 47; 48 and -1 lie just outside and give -1, which cannot be
  // mistaken for a colour between 0 and 0xFFFFFF.
  const std::pair<int, int> cas[] = {{0, 0xFFFFFF},  {2, 0xC0E0FF},  {15, 0xFF80FF},
                                     {17, 0x0000FF}, {22, 0xFF0000}, {29, 0xC0C000},
                                     {34, 0x004080}, {40, 0x000000}, {47, 0x400040},
                                     {48, -1},       {-1, -1}};
  for (const auto& [i, couleur] : cas) EXPECT_EQ(entete::CouleurPalette(i), couleur) << i;
}

TEST(EnteteLogo, EachZoneMovesOrSizesTheLogoWithoutBounds) {
  const zones::Rect logo{1000, 1000, 2000, 1000};
  // The press at (50, 60) in a corner or edge, the pointer now at X, Y.
  const struct {
    const char* nom;
    int zone;
    // X and Y are measured from the logo's top-left corner before the drag, like grabX and grabY.
    // A dragged left edge shifts by X - grabX: -100 - 50 = -150 takes left from 1000 to 850 and
    // width from 2000 to 2150.
    double X, Y;
    int grabX, grabY;
    zones::Rect attendu;
  } cas[] = {
      {"move far out, unbounded", 0, -5000, -3000, 1000, 500, {-5000, -2500, 2000, 1000}},
      {"top-left follows the pointer", 1, -100, -40, 50, 60, {850, 900, 2150, 1100}},
      {"top-right", 2, 2500, 160, 1950, 60, {1000, 1100, 2500, 900}},
      {"bottom-right jumps to the pointer", 3, 2500, 1500, 1950, 950, {1000, 1000, 2500, 1500}},
      {"bottom-left", 4, 150, 700, 50, 950, {1100, 1000, 1900, 700}},
      {"top edge", 5, 900, 560, 900, 60, {1000, 1500, 2000, 500}},
      {"bottom edge", 6, 900, 400, 900, 950, {1000, 1000, 2000, 400}},
      {"left edge", 7, 550, 500, 50, 500, {1500, 1000, 1500, 1000}},
      {"right edge", 8, 300, 500, 1950, 500, {1000, 1000, 300, 1000}},
      // Past the other edge: a size below 0 becomes 10.
      {"left edge past the right", 7, 2600, 500, 50, 500, {3550, 1000, 10, 1000}},
      {"top-left past both", 1, 2500, 1300, 50, 60, {3450, 2240, 10, 10}},
      {"right edge past the left", 8, -300, 500, 1950, 500, {1000, 1000, 10, 1000}},
      {"bottom edge past the top", 6, 900, -20, 900, 950, {1000, 1000, 2000, 10}},
      {"top edge past the bottom", 5, 900, 1400, 900, 60, {1000, 2340, 2000, 10}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Dragged right and bottom edges take the pointer itself as the new size and ignore the grab
    // offset: X = 2500 gives width 2500 although the press was at 1950. When a left edge passes
    // the right one, the width becomes 10 but the edge stays where the drag put it, at 1000 + 2600
    // - 50 = 3550.
    EXPECT_EQ(entete::GlisseLogo(c.zone, logo, c.X, c.Y, c.grabX, c.grabY), c.attendu);
  }
}

}  // namespace
