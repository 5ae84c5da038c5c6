// The total to pay in French words: settings of Param.ini [Monnaie] and the number words.
#include "document/modChL.h"

#include <cmath>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "platform/regional.h"

namespace modChL {

namespace {

const QString kUnites[20] = {
    QString(),          QStringLiteral("un"),       QStringLiteral("deux"),
    QStringLiteral("trois"),    QStringLiteral("quatre"),   QStringLiteral("cinq"),
    QStringLiteral("six"),      QStringLiteral("sept"),     QStringLiteral("huit"),
    QStringLiteral("neuf"),     QStringLiteral("dix"),      QStringLiteral("onze"),
    QStringLiteral("douze"),    QStringLiteral("treize"),   QStringLiteral("quatorze"),
    QStringLiteral("quinze"),   QStringLiteral("seize"),    QStringLiteral("dix-sept"),
    QStringLiteral("dix-huit"), QStringLiteral("dix-neuf")};

// Tens words of 20 to 69, by tens digit (2 to 6).
const QString kDizaines[7] = {QString(),
                              QString(),
                              QStringLiteral("vingt"),
                              QStringLiteral("trente"),
                              QStringLiteral("quarante"),
                              QStringLiteral("cinquante"),
                              QStringLiteral("soixante")};

const QString kQuatreVingt = QStringLiteral("quatre-vingt");

// Defaults of the eight settings, in the order ParamChL returns them.
const char* const kDefauts[8] = {"euro", "euros", "centime", "centimes", "et", "d'", "False",
                                 "False"};

// Text without its trailing blanks (only the blank character, as the words are joined with it).
QString sansBlancsFinaux(QString s) {
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

// Text without its blanks at both ends; blanks inside stay.
QString sansBlancs(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return s.mid(b, e - b);
}

// Boolean reading of a stored flag: a number is true when not zero; otherwise the words for true
// and false (English, or those of the regional profile); any other text reads as false.
bool lectureBooleenne(const QString& Text) {
  const QString t = Text.trimmed();
  if (const auto n = platform::regional::toDouble(t)) return *n != 0;
  return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
         t.compare(platform::regional::current().trueWord, Qt::CaseInsensitive) == 0;
}

// The tens 70 to 99 where France and Belgium agree: 80 to 89.
QString quatreVingts(int u) {
  return u == 0 ? kQuatreVingt + u's' : kQuatreVingt + u'-' + kUnites[u];
}

// The words of n (0 to 999 999 999 999, a whole number).
QString entier(long long n, int Variant) {
  if (n < 20) return kUnites[n];
  if (n < 70) {
    const int t = static_cast<int>(n / 10), u = static_cast<int>(n % 10);
    if (u == 0) return kDizaines[t];
    return kDizaines[t] + (u == 1 ? QStringLiteral(" et ") : QStringLiteral("-")) + kUnites[u];
  }
  if (n < 100)
    return Variant == 1 ? DizainesBelgique(static_cast<int>(n))
                        : DizainesFrance(static_cast<int>(n));
  if (n < 1000) {
    const long long h = n / 100, r = n % 100;
    const QString tete = h == 1 ? QString() : kUnites[h] + u' ';
    return sansBlancsFinaux(tete + QStringLiteral("cent") +
                            (h > 1 && r == 0 ? QStringLiteral("s")
                                             : QStringLiteral(" ") + entier(r, Variant)));
  }
  if (n < 1000000) {
    const long long m = n / 1000, r = n % 1000;
    const QString tete = m == 1 ? QString() : entier(m, Variant) + u' ';
    return sansBlancsFinaux(tete + QStringLiteral("mille ") + entier(r, Variant));
  }
  // Millions and milliards: "un" is written, and the word takes "s" from two on.
  const auto grand = [Variant](long long q, long long r, const char* mot) {
    return sansBlancsFinaux(entier(q, Variant) + u' ' + QLatin1String(mot) +
                            (q > 1 ? QStringLiteral("s ") : QStringLiteral(" ")) +
                            entier(r, Variant));
  };
  if (n < 1000000000LL) return grand(n / 1000000, n % 1000000, "million");
  if (n < 1000000000000LL) return grand(n / 1000000000LL, n % 1000000000LL, "milliard");
  return QString();
}

}  // namespace

QStringList ParamChL() {
  QStringList items;
  for (const char* d : kDefauts) items << QString::fromLatin1(d);
  const QString fichier = Module1::FichierParam(Module1::DataPath);
  const QString section = QStringLiteral("Monnaie");
  for (int i = 0; i <= 5; ++i) {
    const QString v = modFiles::LitIni(section, QStringLiteral("ChL%1").arg(i), fichier, QString());
    if (!v.isEmpty()) items[i] = v;
  }
  for (int j = 0; j <= 1; ++j) {
    const QString v =
        modFiles::LitIni(section, QStringLiteral("oChL%1").arg(j), fichier, QString());
    if (!v.isEmpty())
      items[j + 6] = lectureBooleenne(v) ? QStringLiteral("True") : QStringLiteral("False");
  }
  return items;
}

QString MontantEnLettres(double Amount, const QString& Currency, const QString& Currencies,
                         const QString& SubUnit, const QString& SubUnits,
                         const QString& Determiner, const QString& Connector, bool BelgianTens,
                         bool Thousandths) {
  if (!std::isfinite(Amount)) return QString();
  const int variante = BelgianTens ? 1 : 0;
  const bool negatif = Amount < 0;
  const double a = std::fabs(Amount);

  // Whole part and sub-units; sub-units that round up to a whole unit carry into the whole part
  // (1.995 in hundredths is two euros, not one euro and a hundred cents).
  double w = std::floor(a);
  const int parUnite = Thousandths ? 1000 : 100;
  long long f = std::llround(
      platform::regional::roundHalfEven(a - w, Thousandths ? 3 : 2) * parUnite);
  if (f >= parUnite) {
    w += 1;
    f -= parUnite;
  }

  // After whole millions the plural currency takes its determiner: "un million d'euros".
  QString pluriel = Currencies;
  const double resteMilliards = w <= 1e9 ? w : std::fmod(w, 1e9);
  if (std::fmod(resteMilliards, 1e6) == 0 && w >= 1e6)
    pluriel = Determiner + (Determiner.endsWith(u'\'') ? QString() : QStringLiteral(" ")) +
              Currencies;

  QString s;
  if (w > 0 || w + f == 0)
    s = NombreEnLettres(w, variante) + u' ' + (w < 2 ? Currency : pluriel);
  if (f > 0) {
    const QString liaison = w == 0 ? QString() : Connector;
    s = s + u' ' + liaison + u' ' + NombreEnLettres(static_cast<double>(f), variante) + u' ' +
        (f < 2 ? SubUnit : SubUnits);
  }
  // Nothing is written as "moins zéro": an amount that shows as zero has no sign.
  if (negatif && w + f > 0) s = QStringLiteral("moins ") + s;

  s = sansBlancs(s);
  if (!s.isEmpty()) s = s.left(1).toUpper() + s.mid(1);
  return s;
}

QString NombreEnLettres(double Value, int Variant) {
  if (Value < 1) return QStringLiteral("zéro");
  return EntierEnLettres(std::floor(Value), Variant);
}

QString EntierEnLettres(double N, int Variant) {
  if (!(N >= 1) || N >= 1e12) return QString();
  return entier(static_cast<long long>(std::floor(N)), Variant);
}

QString DizainesFrance(int N) {
  if (N < 70 || N > 99) return QString();
  const int t = N / 10, u = N % 10;
  if (t == 8) return quatreVingts(u);
  if (t == 7)
    return QStringLiteral("soixante") + (u == 1 ? QStringLiteral(" et ") : QStringLiteral("-")) +
           kUnites[u + 10];
  return kQuatreVingt + u'-' + kUnites[u + 10];
}

QString DizainesBelgique(int N) {
  if (N < 70 || N > 99) return QString();
  const int t = N / 10, u = N % 10;
  if (t == 8) return quatreVingts(u);
  const QString dizaine = t == 7 ? QStringLiteral("septante") : QStringLiteral("nonante");
  if (u == 0) return dizaine;
  return dizaine + (u == 1 ? QStringLiteral(" et ") : QStringLiteral("-")) + kUnites[u];
}

}  // namespace modChL
