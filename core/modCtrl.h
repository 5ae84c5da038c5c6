// The reversible scrambler of the opening password: each character becomes a group of digit
// symbols (its Windows-1252 code plus its position times a multiplier) closed by the separator
// symbol of its position, so that [User] Pwd of Param.ini never holds the password in plain text.
#pragma once
#include <QString>

namespace modCtrl {

// The longest password the program stores.
constexpr int kLongueurMaxMotDePasse = 64;

// Text scrambled, one group per character; "" gives "".
QString CodeTexte(const QString& Text);
// The plain text of a scrambled value; stops at the first position whose separator is missing.
QString DecodeTexte(const QString& Text);
// The group of character c (one character) at position k (from 1).
QString CodeCar(const QString& c, int k);
// The character of a group without its separator at position k: "" when the group holds no digit
// symbol, "?" when its number gives no character code.
QString DecodeCar(const QString& Group, int k);
// The separator symbol of position k: its own for 1 to 16, a shared one for any other position.
QString SeparateurCode(int k);

// Why Text cannot be stored as a password ("" when it can): longer than the limit, or holding a
// character that Windows-1252 lacks.
QString RefusMotDePasse(const QString& Text);

}  // namespace modCtrl
