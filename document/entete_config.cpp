/*
 * Answers the header wizard's questions from its arguments and two constant tables, keeping no
 * state between calls. Steps count from 1 and table rows from 0, so the lookup shifts by one.
 * Numbers out of range get a defined answer instead of an error, and the frame geometry is plain
 * arithmetic on rectangles.
 */
#include "document/entete_config.h"

#include <algorithm>

namespace entete {

namespace {

// The row order is the step order: EtapeConfig indexes by step minus 1.
constexpr Etape kEtapesConfig[kEtapes] = {
    {u"Etape 1 sur 8 : Ajout de votre Logo", Element::Logo, 0},
    {u"Etape 2 sur 8 : Nom et adresse de votre société", Element::Societe, 1},
    {u"Etape 3 sur 8 : Informations complémentaires", Element::Infos, 2},
    {u"Etape 4 sur 8 : Ajout d'un texte libre", Element::Slogan, 3},
    {u"Etape 5 sur 8 : Adresse client", Element::Inchange, -1},
    {u"Etape 6 sur 8 : Date de facture", Element::Inchange, -1},
    {u"Etape 7 sur 8 : Numéro de facture", Element::Inchange, -1},
    {u"Etape 8 sur 8 : Date d'échéance", Element::Inchange, -1},
};

// Blue is the high byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
constexpr int kPalette[48] = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
};

}  // namespace

const Etape& EtapeConfig(int Etape) {
  return kEtapesConfig[Etape >= 1 && Etape <= kEtapes ? Etape - 1 : 0];
}

int EtapeSuivante(int Etape) { return std::clamp(Etape + 1, 1, kEtapes); }
int EtapePrecedente(int Etape) { return std::clamp(Etape - 1, 1, kEtapes); }

QString LegendeSuivant(int Etape) {
  return Etape == kEtapes ? QStringLiteral("Terminer") : QStringLiteral("Suivant");
}

Defilement DefilementCadre(const zones::Rect& Zone, const zones::Rect& Cadre) {
  Defilement d;
  // Held at 0 because std::clamp needs an upper bound not below the lower one: an area 1000 high
  // with a frame of 1200 gives 0, not -200.
  d.vMax = std::max(0, Zone.height - Cadre.height);
  d.vValeur = std::clamp(Cadre.top - Zone.top, 0, d.vMax);
  // An area 1000 wide with a frame of 400 scrolls up to 800.
  d.hMax = std::max(0, Zone.width - Cadre.width / 2);
  d.hValeur = std::clamp(Cadre.left - Zone.left, 0, d.hMax);
  return d;
}

std::array<Point, 8> Poignees(const zones::Rect& c) {
  const int x[3] = {c.left - 120, c.left + c.width / 2, c.left + c.width - 100 + 120};
  const int y[3] = {c.top - 120, c.top + c.height / 2 - 50, c.top + c.height - 100 + 120};
  // Read row by row from the 3 by 3 grid, leaving out its centre.
  return {{{x[0], y[0]}, {x[1], y[0]}, {x[2], y[0]}, {x[0], y[1]}, {x[2], y[1]},
           {x[0], y[2]}, {x[1], y[2]}, {x[2], y[2]}}};
}

int CouleurPalette(int Index) { return Index >= 0 && Index < 48 ? kPalette[Index] : -1; }

zones::Rect GlisseLogo(int Zone, const zones::Rect& Logo, double X, double Y, int GrabX,
                       int GrabY) {
  // Travel since the press: grabbed at 200 with the pointer now at 260, dx is 60.
  const double dx = X - GrabX, dy = Y - GrabY;
  if (Zone == 0) return zones::Deplace(Logo, dx, dy, 0, 0, zones::Limite::Aucune);
  return zones::Redimensionne(Zone, Logo, X, Y, dx, dy);
}

}  // namespace entete
