// The sale-price calculator of the article table: a sale price excluding VAT from the purchase
// price, with a margin chosen by price tier, computed in decimal (scaled whole numbers, so that
// 21 at 30 % on the sale price is exactly 30) and rounded as chosen.
#pragma once

#include <QString>

#include <optional>

namespace gestion {
class ModeleGestion;
}

namespace prixventes {

enum Methode { SurAchat = 0, SurVente = 1 };
enum Arrondi { Standard = 0, UniteSuperieure = 1, UniteInferieure = 2 };

// The calculator's settings as typed: the three upper bounds of tiers 1 to 3, the margins of
// tiers 1 to 4 in per cent, the method and the rounding.
struct Reglage {
  QString Bornes[3];
  QString Marges[4];
  int Methode = SurAchat;
  int Arrondi = Standard;
};

// What is wrong with a setting, checked in the order of the panel: the first bound that is no
// number, then the first margin that is no number, then (on the sale price) the first margin of
// 100 % or more, which would leave no positive price.
struct Refus {
  enum Sorte { Borne, Marge, MargeVente } sorte;
  int index;  // 0 to 2 for a bound, 0 to 3 for a margin
};
std::optional<Refus> Verifie(const Reglage& R);
// The message of a refusal: it names the line of the panel (1 to 4, the tier) and what it holds.
QString MessageRefus(const Refus& R, const Reglage& Reglage);

// The sale price of an article that costs Cout (a number text, "," or "." as decimal sign) as
// the amount format Format writes it ("0.00": two decimals); nullopt when the cost is not a
// number, is 0 or less, or is too large to compute. R must have passed Verifie.
std::optional<QString> PrixVente(const QString& Cout, const Reglage& R, const QString& Format);

// Every row of the article grid whose purchase price (column 5) gives a sale price gets it in
// column 2 and is marked changed. The number of rows given a price.
int CalculePrix(gestion::ModeleGestion& Modele, const Reglage& R, const QString& Format);

}  // namespace prixventes
