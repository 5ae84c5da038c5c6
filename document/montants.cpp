// The arithmetic and the texts of the document's amounts: formats, minor units, a line's amount,
// the totals and the VAT detail, the other tax, an invoice's payments, the credit note's VAT, the
// due date and the places of the totals column.
#include "document/montants.h"

#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace montants {

namespace {

double ou0(const QString& Text) { return rg::toDouble(Text).value_or(0); }

// Text without the blanks at both ends (only the blank character, as the stored fields hold).
QString sansBlancs(const QString& s) {
  // The second loop stops at b, so a text made only of blanks gives an empty one.
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return s.mid(b, e - b);
}

// Holds only for 0, 2 and 3 decimals: every other value gets 1000, so callers turn a negative
// count into 3 first.
double puissance10(int d) { return d == 0 ? 1.0 : d == 2 ? 100.0 : 1000.0; }

}  // namespace

// ---- Formats ------------------------------------------------------------------------------------

int CodeDecimales(const QString& NbDec) {
  const auto v = rg::toDouble(NbDec);
  if (!v) return 1;
  // The range is tested on the long long, before narrowing, so a huge number cannot wrap round
  // into a valid code.
  const long long c = rg::toWhole(*v);
  return c >= 0 && c <= 2 ? static_cast<int>(c) : -1;
}

// The code is not the number of decimals: code 1 means two of them and code 2 means three.
int Decimales(int Code) {
  switch (Code) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    default: return -1;
  }
}

QString FormatDuCode(int Code, bool Plain) {
  switch (Code) {
    case 0: return Plain ? QStringLiteral("0") : QStringLiteral("#,##0");
    case 1: return Plain ? QStringLiteral("0.00") : QStringLiteral("#,##0.00");
    case 2: return Plain ? QStringLiteral("0.000") : QStringLiteral("#,##0.000");
    default: return {};
  }
}

QString FormatDecimal(const QString& Amount, bool FormatFlag, bool PlainFlag, int Code) {
  const auto v = rg::toDouble(Amount);
  // This test comes before FormatFlag, so a text that is not a number comes back even when only
  // the pattern was asked for.
  if (!v) return Amount;
  const QString f = FormatDuCode(Code, PlainFlag);
  if (FormatFlag) return f;
  return rg::format(*v, f);
}

QString FormateMonnaie(const QString& Amount, const QString& Symbole, int Place, int Code) {
  const auto v = rg::toDouble(Amount);
  if (!v) return Amount;
  if (Place != 0) return FormatDecimal(Amount, false, false, Code) + QLatin1Char(' ') + Symbole;
  const QString groupe = FormatDuCode(Code, false);
  // The fill mark of " * " shows as one blank; without a format the amount is written plain
  // after the same blanks.
  const QString montant = groupe.isEmpty() ? QStringLiteral("  ") + rg::numberToText(*v)
                                           : rg::format(*v, QStringLiteral(" * ") + groupe);
  return Symbole + QLatin1Char(' ') + montant;
}

// The zero goes through the formatter instead of being a fixed text, so that its decimal separator
// follows the regional settings.
QString TauxCodeZero() {
  return rg::format(0.0, QStringLiteral("0.00")) + QStringLiteral(" %");
}

// ---- Whole minor units --------------------------------------------------------------------------

long long UnitesMineures(double Amount, int Decimales) {
  // DepuisUnites makes the same substitution; the two must agree, or a trip to units and back
  // would change the scale of the amount.
  const int d = Decimales < 0 ? 3 : Decimales;
  // std::llround has no defined result for an infinity or a NaN, so these count as 0 units.
  if (!std::isfinite(Amount)) return 0;
  // The product can fall just beside the whole number: 19.99 * 100 is 1998.9999999999998 as a
  // double. llround brings it to 1999, where a plain cast would give 1998.
  return std::llround(rg::roundHalfAway(Amount, d) * puissance10(d));
}

double DepuisUnites(long long Units, int Decimales) {
  const int d = Decimales < 0 ? 3 : Decimales;
  return static_cast<double>(Units) / puissance10(d);
}

double Difference(double a, double b, int Decimales) {
  // The subtraction is done on whole numbers: 0.3 less 0.1 at two decimals is 30 - 10 = 20 units,
  // so 0.2, where doubles would give 0.19999999999999998.
  return DepuisUnites(UnitesMineures(a, Decimales) - UnitesMineures(b, Decimales), Decimales);
}

int CompareMontants(double a, double b, int Decimales) {
  // Amounts that differ by less than the rounding are equal: at two decimals 10.001 and 10.004 are
  // both 1000 units.
  const long long ua = UnitesMineures(a, Decimales), ub = UnitesMineures(b, Decimales);
  return ua < ub ? -1 : ua > ub ? 1 : 0;
}

bool MontantNul(const QString& Text, int Decimales) {
  const auto v = rg::toDouble(Text);
  return !v || UnitesMineures(*v, Decimales) == 0;
}

// ---- A document line ----------------------------------------------------------------------------

double ExtraitNum(const QString& Text) {
  double resultat = 0;
  // Only the first separator found cuts the text, and it may be a letter inside a word: "2 boxes"
  // is cut at its x, "2 bo" is not a number, and the leading number 2 is taken below.
  qsizetype sep = Text.indexOf(QLatin1Char('x'));
  if (sep < 0) sep = Text.indexOf(QLatin1Char('X'));
  if (sep < 0) sep = Text.indexOf(QLatin1Char('*'));
  if (sep >= 0) {
    const auto a = rg::toDouble(Text.left(sep));
    const auto b = rg::toDouble(Text.mid(sep + 1));
    if (a && b) resultat = *a * *b;
  }
  if (sep < 0 || resultat == 0) {
    // The leading number: the characters of a number from the start of the first word.
    const qsizetype blanc = Text.indexOf(QLatin1Char(' '));
    const QString mot = blanc < 0 ? Text : Text.left(blanc);
    QString chiffres;
    // The scan stops at the first other character, so digits further on are not joined: "12m2"
    // gives "12", not "122".
    for (const QChar c : mot) {
      if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'/')
        chiffres += c;
      else
        break;
    }
    resultat = ou0(modFiles::NormaliseNombre(chiffres));
  }
  return resultat;
}

QString QuantiteBrute(const QString& Text) {
  if (Text.isEmpty() || rg::isNumeric(Text)) return Text;
  return modFiles::NormaliseNombre(rg::numberToText(ExtraitNum(Text)));
}

std::optional<double> MontantLigne(const QString& Prix, const QString& Quantite,
                                   const QString& Rabais) {
  const auto u = rg::toDouble(Prix);
  const auto q = rg::toDouble(Quantite);
  if (!u || !q) return std::nullopt;
  // The result is not rounded. Price 20, quantity 3 and discount 10 give (100 - 10) * 60 / 100 =
  // 54.
  if (const auto r = rg::toDouble(Rabais)) return (100 - *r) * (*q * *u) / 100;
  return *q * *u;
}

// ---- The document's totals ----------------------------------------------------------------------

double SommeLignes(const std::vector<LigneDoc>& Lignes, int First, int Last) {
  // Both bounds are included and lines count from 0. A Last below First gives 0.
  double s = 0;
  for (int j = std::max(First, 0); j <= Last && j < static_cast<int>(Lignes.size()); ++j)
    if (const auto a = rg::toDouble(Lignes[static_cast<size_t>(j)].montant)) s += *a;
  return s;
}

// One pass over the lines gathers the gross total, the bases, the sub-totals and the purchase
// total; the VAT and the net then follow from these. Rounding is done by formatting a value and
// reading the text back, so FormatNombre and FormatMontant decide the decimals.
Totaux CalculeTotaux(const std::vector<LigneDoc>& Lignes, const std::array<QString, 4>& Taux,
                     bool SansTVA, const QString& FormatNombre, const QString& FormatMontant) {
  Totaux t;
  const int n = static_cast<int>(Lignes.size());
  t.sousTotaux.resize(static_cast<size_t>(n));
  // Keeps the amounts already read, so that a sub-total line can add the lines above it without
  // reading their texts again.
  std::vector<std::optional<double>> montants(static_cast<size_t>(n));
  double brut = 0;
  for (int i = 0; i < n; ++i) {
    const LigneDoc& l = Lignes[static_cast<size_t>(i)];
    const auto a = rg::toDouble(l.montant);
    montants[static_cast<size_t>(i)] = a;
    if (a) {
      brut += *a;
      // Lines with code -1 or 0 still count in the gross total but enter no base, so the three
      // bases may add up to less than the gross.
      if (!SansTVA && l.code >= 1 && l.code <= 3) t.base[static_cast<size_t>(l.code)] += *a;
    }
    if (!l.sousTotal.isEmpty()) {
      const long long c = rg::toWhole(ou0(l.sousTotal));
      const int k = static_cast<int>(std::clamp<long long>(c, 0, i));
      double s = 0;
      for (int j = i - k; j < i; ++j)
        if (const auto& m = montants[static_cast<size_t>(j)]) s += *m;
      t.sousTotaux[static_cast<size_t>(i)] = s;
    }
    const auto achat = rg::toDouble(l.achat);
    const auto q = rg::toDouble(l.quantite);
    if (achat && q) t.achat += *achat * *q;
  }
  t.brut = ou0(rg::format(brut, FormatNombre));
  if (SansTVA) {
    t.net = t.brut;
    return t;
  }
  for (size_t k = 1; k <= 3; ++k) {
    // The VAT of a rate comes from the stored base and rate, as texts read back.
    const auto base = rg::toDouble(rg::numberToText(t.base[k]));
    const auto taux = rg::toDouble(Taux[k]);
    t.tva[k] = base && taux ? *base * *taux / 100 : 0;
  }
  // The three VATs are added first and rounded once: at two decimals, three times 0.004 gives
  // 0.01, where rounding each one would give 0.
  t.totalTVA = ou0(rg::format(t.tva[1] + t.tva[2] + t.tva[3], FormatMontant));
  // Built from the rounded gross and the rounded VAT, so that the three totals agree with each
  // other.
  t.net = ou0(rg::format(t.brut + t.totalTVA, FormatNombre));
  return t;
}

// ---- Other tax ----------------------------------------------------------------------------------

ParamAutreTaxe LitAutreTaxe(const QString& FichierParam) {
  const QString section = QStringLiteral("AutreTaxe");
  auto lit = [&](const char* cle) {
    return modFiles::LitIni(section, QString::fromLatin1(cle), FichierParam, QString());
  };
  auto entier = [&](const char* cle, long long defaut) {
    // A missing key reads as an empty text, and anything that is not a number takes the default.
    const auto v = rg::toDouble(lit(cle));
    return v ? rg::toWhole(*v) : defaut;
  };
  ParamAutreTaxe p;
  p.actif = entier("Choix", 0) != 0;
  if (!p.actif) return p;
  p.description = lit("Description");
  // The clamp makes the cast to int fit and keeps a wrong code wrong: 5000 becomes 1000, which
  // CalculeAutreTaxe still treats as no base.
  p.base = static_cast<int>(std::clamp<long long>(entier("Base", -1), -1, 1000));
  p.taux = lit("Taux");
  p.afficheTaux = lit("AffiTX") == QLatin1String("1");
  const QString avTVA = lit("AvTVA");
  p.rangTVA = avTVA == QLatin1String("1") ? 1 : avTVA == QLatin1String("2") ? 2
              : avTVA == QLatin1String("3") ? 3 : 0;
  p.place = static_cast<int>(std::clamp<long long>(entier("Place", -1), -1, 1000));
  return p;
}


// The caption is filled before the early return, so it is set even when no tax is computed. The
// tax then comes from the base that P.base picks, and its own VAT from the rate of P.rangTVA.
AutreTaxeCalcul CalculeAutreTaxe(const ParamAutreTaxe& P, double Brut, double TotalTVA,
                                 const std::array<double, 4>& TVARangs,
                                 const std::array<double, 4>& Taux, bool SansTVA) {
  AutreTaxeCalcul c;
  c.legende = P.description;
  const bool baseConnue = P.base >= 0 && P.base <= 6;
  // Base 0 is left out because its Taux is an amount, not a percentage.
  if (P.afficheTaux && P.base > 0 && baseConnue)
    c.legende += QStringLiteral(" (") + P.taux + QStringLiteral("%)");
  if (!P.actif || !baseConnue) return c;
  const double taux = ou0(modFiles::NormaliseNombre(P.taux));
  double r = taux / 100;
  double base = 0;
  switch (P.base) {
    // With a base of 1 and the undivided Taux as factor, the tax is the Taux itself: "5" gives 5.
    case 0: base = 1; r = taux; break;
    case 1: base = Brut; break;
    case 2: base = TotalTVA; break;
    case 3: base = Brut + TotalTVA; break;
    // Only 4 to 6 get here, since baseConnue has excluded the rest; they map to elements 1 to 3 of
    // TVARangs.
    default: base = TVARangs[static_cast<size_t>(P.base - 3)]; break;
  }
  c.taxe = base * r;
  if (P.rangTVA >= 1 && P.rangTVA <= 3 && !SansTVA) {
    const double v = Taux[static_cast<size_t>(P.rangTVA)];
    // With a rate of 0 or less, rang stays 0. Otherwise a gross of 1000 taxed at 2 gives 20, and a
    // rate of 20 gives that tax a VAT of 4.
    if (v > 0) {
      c.rang = P.rangTVA;
      c.tva = c.taxe * v / 100;
    }
  }
  return c;
}

// ---- Payments of an invoice ---------------------------------------------------------------------

std::vector<Paiement> PaiementsFacture(
    const QStringList& Journal, int Nb, const QString& Numero,
    const std::function<std::pair<QString, QString>()>& MotsEtats) {
  return PaiementsFacture(Journal, Module1::RangsDuNumero(Journal, Nb, Numero), MotsEtats);
}

std::vector<Paiement> PaiementsFacture(
    const QStringList& Journal, const std::vector<int>& Rangs,
    const std::function<std::pair<QString, QString>()>& MotsEtats) {
  std::vector<Paiement> out;
  std::optional<std::pair<QString, QString>> mots;
  for (int r : Rangs) {
    // Ranks start at 1, so element 0 of the list is never taken as a row; ranks past its end are
    // skipped too.
    if (r < 1 || r >= Journal.size()) continue;
    const QString& rang = Journal.at(r);
    const auto montant = rg::toDouble(Module1::ChampJournal(11, rang));
    if (!montant || *montant == 0) continue;
    // Runs once, at the first payment kept. With no function given both words are empty, so an
    // empty mode adds nothing to the text.
    if (!mots) mots = MotsEtats ? MotsEtats() : std::pair<QString, QString>();
    Paiement p;
    p.texte = Module1::ChampJournal(1, rang);
    const QString mode = Module1::ChampJournal(5, rang);
    if (mode != mots->first && mode != mots->second)
      p.texte += QStringLiteral("  ") + sansBlancs(mode);
    p.montant = *montant;
    out.push_back(std::move(p));
  }
  return out;
}

// Each payment is rounded on its own before it is taken off: 100 less three payments of 33.333 at
// two decimals is 10000 - 3 * 3333 = 1 unit, so 0.01. An overpaid invoice gives a negative
// balance.
double Solde(double Total, const std::vector<Paiement>& Paiements, int Decimales) {
  long long u = UnitesMineures(Total, Decimales);
  for (const Paiement& p : Paiements) u -= UnitesMineures(p.montant, Decimales);
  return DepuisUnites(u, Decimales);
}

// ---- Credit note --------------------------------------------------------------------------------

std::optional<TVAAvoir> CalculeAvoir(const QString& MontantHT, const QString& EntreeTaux,
                                     const QString& FormatNombre) {
  if (EntreeTaux.isEmpty()) return std::nullopt;
  const double ht = ou0(modFiles::NormaliseNombre(MontantHT));
  // The last character is dropped without being looked at, so the entry must end with its percent
  // sign.
  const double taux = ou0(modFiles::NormaliseNombre(EntreeTaux.left(EntreeTaux.size() - 1)));
  if (ht == 0 || taux == 0) return std::nullopt;
  TVAAvoir a;
  a.tva = ou0(rg::format(ht * taux / 100, FormatNombre));
  // Adds the VAT already rounded: 99.99 at 20 % gives 19.998, rounded to 20.00 at two decimals,
  // and a total of 119.99.
  a.total = ht + a.tva;
  return a;
}

// ---- Due date -----------------------------------------------------------------------------------

std::optional<Echeance> CalculeEcheance(const QDate& DateDoc, int Genre, int JoursEcheance,
                                        const QString& TexteEcheance, int JoursValidite,
                                        const QString& TexteValidite) {
  if (Genre == 1 && JoursEcheance > 0)
    return Echeance{DateDoc.addDays(JoursEcheance), TexteEcheance};
  if (Genre == 0 && JoursValidite > 0)
    return Echeance{DateDoc.addDays(JoursValidite), TexteValidite};
  return std::nullopt;
}

// ---- Places of the totals column ----------------------------------------------------------------

PlacesTotaux PlacesPaiements(bool Avoir) {
  PlacesTotaux p;
  if (Avoir) {
    p.brut = 300;
    p.tva = 575;
    p.avoir = 850;
    p.net = 1125;
  } else {
    p.brut = 435;
    p.tva = 710;
    p.net = 985;
  }
  return p;
}

PlacesTotaux PlacesAutreTaxe(bool MenuLivraison, int Place, bool SansTVA, bool Avoir) {
  PlacesTotaux p;
  // top holds the last row placed; each row present moves it down by 275 and keeps the new value.
  // With 240, Place 0, VAT and no credit note: gross 240, tax 515, VAT 790, net 1065.
  int top = MenuLivraison ? 200 : 240;
  p.brut = top;
  if (Place == 0) p.autre = top += 275;
  if (!SansTVA) p.tva = top += 275;
  if (Place == 1) p.autre = top += 275;
  if (Avoir) p.avoir = top += 275;
  p.net = top + 275;
  return p;
}

}  // namespace montants
