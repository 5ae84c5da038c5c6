// The password scrambler: digit symbols and position separators of our own, and a small position
// multiplier, the same in both directions.
#include "core/modCtrl.h"

#include "platform/cp1252.h"

namespace modCtrl {

namespace {

// Ten digit symbols (digits 0 to 9) and seventeen separators (positions 1 to 16, then every
// other position): 27 distinct letters, none a decimal digit, none of them a character that the
// settings file treats specially (blanks, quotes, ";").
constexpr char16_t kChiffres[] = u"KqXbNfRzWj";
constexpr char16_t kSeparateurs[] = u"aGtLpEvHcYsMdUoIy";
constexpr int kMultiplicateur = 7;

int ValeurChiffre(QChar c) {
  for (int d = 0; d < 10; ++d)
    if (c.unicode() == kChiffres[d]) return d;
  return -1;
}

}  // namespace

QString SeparateurCode(int k) {
  const int i = k >= 1 && k <= 16 ? k - 1 : 16;
  return QString(QChar(kSeparateurs[i]));
}

QString CodeCar(const QString& c, int k) {
  const QByteArray octet = platform::cp1252::encode(c.left(1));
  const int code = octet.isEmpty() ? 0 : static_cast<unsigned char>(octet.at(0));
  const QString n = QString::number(code + k * kMultiplicateur);
  QString groupe;
  for (const QChar ch : n)
    if (ch.isDigit()) groupe += QChar(kChiffres[ch.digitValue()]);
  return groupe + SeparateurCode(k);
}

QString DecodeCar(const QString& Group, int k) {
  qint64 v = 0;
  int chiffres = 0;
  for (const QChar ch : Group) {
    const int d = ValeurChiffre(ch);
    if (d < 0) continue;
    // A group edited by hand into a number too large for any character gives "?".
    if (++chiffres > 9) return QStringLiteral("?");
    v = v * 10 + d;
  }
  if (chiffres == 0) return {};
  const qint64 code = v - static_cast<qint64>(k) * kMultiplicateur;
  if (code < 0 || code > 255) return QStringLiteral("?");
  return platform::cp1252::decode(QByteArray(1, static_cast<char>(code)));
}

QString CodeTexte(const QString& Text) {
  QString resultat;
  int k = 0;
  for (const QChar c : Text) resultat += CodeCar(QString(c), ++k);
  return resultat;
}

QString DecodeTexte(const QString& Text) {
  QString resultat;
  QString reste = Text;
  for (int k = 1;; ++k) {
    const qsizetype p = reste.indexOf(SeparateurCode(k));
    if (p < 0) break;
    resultat += DecodeCar(reste.left(p), k);
    reste = reste.mid(p + 1);
  }
  return resultat;
}

QString RefusMotDePasse(const QString& Text) {
  if (Text.size() > kLongueurMaxMotDePasse)
    return QStringLiteral("Le mot de passe ne peut pas dépasser %1 caractères.")
        .arg(kLongueurMaxMotDePasse);
  if (!platform::cp1252::isRepresentable(Text))
    return QStringLiteral("Le mot de passe contient des caractères non autorisés.");
  return {};
}

}  // namespace modCtrl
