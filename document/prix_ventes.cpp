// The sale-price calculator's arithmetic. Every number is held as a whole number of millionths
// (a cost, a bound, a margin in per cent); a price is a fraction of two such products, rounded
// once, so no binary fraction ever decides a rounding.
#include "document/prix_ventes.h"

#include <cmath>

#include "document/gestion_modele.h"
#include "platform/regional.h"

namespace prixventes {

namespace {

using Entier = __int128;
constexpr long long kEchelle = 1'000'000;  // millionths
// Costs from this size on are left alone; margins from this size on are refused: the products
// below then stay far inside the range of Entier.
constexpr long long kCoutMax = 1'000'000'000'000LL;
constexpr long long kMargeMax = 1'000'000LL;

// A number text as millionths: digits with "," or "." as the decimal sign, a sign, blanks and
// grouping characters between digits; any other form the regional reader accepts goes through a
// double. nullopt when the text is no number or not below Limite in size.
std::optional<Entier> Millioniemes(const QString& Texte, long long Limite) {
  const QString t = Texte.trimmed();
  Entier entier = 0, fraction = 0;
  int decimales = 0;
  bool negatif = false, chiffres = false, virgule = false, arrondirPlus = false, simple = !t.isEmpty();
  for (qsizetype i = 0; i < t.size() && simple; ++i) {
    const QChar c = t.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      chiffres = true;
      const int d = c.unicode() - '0';
      if (!virgule) {
        entier = entier * 10 + d;
        if (entier >= Limite) return std::nullopt;
      } else if (decimales < 6) {
        fraction = fraction * 10 + d;
        ++decimales;
      } else if (decimales == 6) {
        arrondirPlus = d >= 5;  // the seventh decimal rounds half away from zero
        ++decimales;
      }
    } else if ((c == u',' || c == u'.') && !virgule) {
      virgule = true;
    } else if ((c == u'-' || c == u'+') && i == 0) {
      negatif = c == u'-';
    } else if ((c == u' ' || c == QChar(0xA0) || c == QChar(0x202F)) && !virgule && chiffres) {
      // grouping between the digits of the whole part
    } else {
      simple = false;
    }
  }
  if (simple && chiffres) {
    for (int k = std::min(decimales, 6); k < 6; ++k) fraction *= 10;
    Entier v = entier * kEchelle + fraction + (arrondirPlus ? 1 : 0);
    return negatif ? -v : v;
  }
  const auto d = platform::regional::toDouble(Texte);
  if (!d || !std::isfinite(*d) || std::fabs(*d) >= static_cast<double>(Limite)) return std::nullopt;
  return static_cast<Entier>(std::llround(*d * kEchelle));
}

// Digits after the decimal sign of an amount pattern ("0.00" -> 2).
int Decimales(const QString& Format) {
  const qsizetype point = Format.indexOf(QLatin1Char('.'));
  if (point < 0) return 0;
  int n = 0;
  for (qsizetype i = point + 1; i < Format.size() && (Format[i] == u'0' || Format[i] == u'#'); ++i)
    ++n;
  return n;
}

Entier Puissance10(int n) {
  Entier p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// N / D (D > 0) to a whole number: rounded half away from zero, up, or down.
Entier Divise(Entier N, Entier D, int Arrondi) {
  const bool negatif = N < 0;
  const Entier a = negatif ? -N : N;
  Entier q = a / D;
  const Entier reste = a % D;
  if (Arrondi == Standard) {
    if (2 * reste >= D) ++q;
    return negatif ? -q : q;
  }
  // Up or down on the signed value.
  const bool versLeHaut = (Arrondi == UniteSuperieure) != negatif;
  if (reste != 0 && versLeHaut) ++q;
  return negatif ? -q : q;
}

}  // namespace

std::optional<Refus> Verifie(const Reglage& R) {
  for (int i = 0; i < 3; ++i)
    if (!Millioniemes(R.Bornes[i], kCoutMax)) return Refus{Refus::Borne, i};
  for (int i = 0; i < 4; ++i)
    if (!Millioniemes(R.Marges[i], kMargeMax)) return Refus{Refus::Marge, i};
  if (R.Methode == SurVente) {
    for (int i = 0; i < 4; ++i)
      if (*Millioniemes(R.Marges[i], kMargeMax) >= 100 * kEchelle) return Refus{Refus::MargeVente, i};
  }
  return std::nullopt;
}

QString MessageRefus(const Refus& R, const Reglage& Reglage) {
  const QString ligne = QString::number(R.index + 1);
  if (R.sorte == Refus::MargeVente)
    return QStringLiteral("La marge de la ligne ") + ligne +
           QStringLiteral(" du calcul doit être inférieure à 100 % pour un calcul « Sur vente » : "
                          "le prix de vente n'existerait pas.");
  const bool borne = R.sorte == Refus::Borne;
  const QString texte = borne ? Reglage.Bornes[R.index] : Reglage.Marges[R.index];
  const QString debut = (borne ? QStringLiteral("La limite de prix") : QStringLiteral("La marge")) +
                        QStringLiteral(" de la ligne ") + ligne + QStringLiteral(" du calcul ");
  if (texte.trimmed().isEmpty()) return debut + QStringLiteral("n'est pas indiquée.");
  return debut + QStringLiteral("n'est pas valide : « ") + texte + QStringLiteral(" ».");
}

std::optional<QString> PrixVente(const QString& Cout, const Reglage& R, const QString& Format) {
  const auto cout = Millioniemes(Cout, kCoutMax);
  if (!cout || *cout <= 0) return std::nullopt;
  // The tier: the first upper bound the cost does not exceed, else the last margin.
  int tier = 3;
  for (int i = 0; i < 3; ++i) {
    const auto borne = Millioniemes(R.Bornes[i], kCoutMax);
    if (borne && *cout <= *borne) {
      tier = i;
      break;
    }
  }
  const auto marge = Millioniemes(R.Marges[tier], kMargeMax);
  if (!marge) return std::nullopt;
  const Entier cent = 100 * kEchelle;
  // The price as N / D units of money.
  Entier N, D;
  if (R.Methode == SurVente) {
    if (*marge >= cent) return std::nullopt;
    N = *cout * cent;
    D = static_cast<Entier>(kEchelle) * (cent - *marge);
  } else {
    N = *cout * (cent + *marge);
    D = static_cast<Entier>(kEchelle) * cent;
  }
  const QString format = Format.isEmpty() ? QStringLiteral("0.00") : Format;
  const int decimales = Decimales(format);
  double prix;
  if (R.Arrondi == Standard) {
    const Entier q = Divise(N * Puissance10(decimales), D, Standard);
    prix = static_cast<double>(q) / static_cast<double>(Puissance10(decimales));
  } else {
    prix = static_cast<double>(Divise(N, D, R.Arrondi));
  }
  // The price has no more decimals than the format shows: the format writes it as it is.
  return platform::regional::format(prix, format);
}

int CalculePrix(gestion::ModeleGestion& Modele, const Reglage& R, const QString& Format) {
  if (Modele.table() != gestion::TableArticles) return 0;
  int n = 0;
  for (int r = 0; r < Modele.NbRangees(); ++r) {
    const auto prix = PrixVente(Modele.Cellule(r, 5), R, Format);
    if (!prix) continue;
    Modele.Ecrit(r, 2, *prix);
    Modele.Marque(r);
    ++n;
  }
  return n;
}

}  // namespace prixventes
