// The keys of Param.ini that hold the page layout of the main window, each bound to the control or
// the setting it keeps: one table, in the order SauveParam writes the keys, walked by ChargeParam
// to apply the file and by SauveParam to write it back (editor/param_ini.cpp). The loading
// steps that sit between two keys (the document texts of the default language, the stacking of
// the address lines, the pictures) stand in the table at their place.
#pragma once

#include <QString>
#include <functional>
#include <variant>

class FrmMain;

namespace modFiles::liaisons {

// A value on its way between a key and the window. Its type gives the form it is written in:
// text as it stands, whole numbers as digits, reals in the user's locale with at most 7
// significant digits (a font size of 8.25 points is written 8,25), flags as the locale's words
// for true and false.
using Valeur = std::variant<QString, int, double, bool>;

// How the text of a key becomes the value applied.
enum class Genre {
  Texte,    // the text as read
  Taille,   // a font size in points: a number above 0 and at most 2160, in single precision
  Drapeau,  // true for "1", "VRAI" and "TRUE" in any case, false for anything else
  Un,       // true for "1" only
  Entier,   // a whole number from min to max
  Twips,    // a number from min up, rounded to whole twips (a 32-bit number)
  Etape,    // no value: a step of the loading between two keys
};

// Whether a value applies at all: always, when not empty, when numeric. A value that applies
// but fails its conversion or its range is skipped, and its key named to the user.
enum class Regle { Toujours, SiNonVide, SiNumerique };

struct Liaison {
  QString section, cle;
  Genre genre = Genre::Texte;
  Regle regle = Regle::Toujours;
  double min = -32768, max = 32767;  // range of Entier, lower bound of Twips
  // Another key of the section that must pass its rule for this key to be read at all (none
  // when cle is empty).
  struct Garde {
    QString cle;
    Regle regle = Regle::Toujours;
  } garde;
  // The text taken instead of a value read that fails the rule given (none when texte is null).
  struct Defaut {
    QString texte;
    Regle regle = Regle::Toujours;
  } defaut;
  // The text goes through VerifNombre before its rule, as a number typed in a box does.
  bool verifie = false;

  // Saving: the value the window holds; null for a key the saver leaves as it is.
  std::function<Valeur()> valeur;
  // Saving: whether the key is written this time (null: always).
  std::function<bool()> ecrite;
  // Loading: applies the value converted and the text it came from; false when the window
  // cannot take it (the key is then named among the skipped ones). Null for a key the loader
  // does not read.
  std::function<bool(const Valeur&, const QString&)> applique;
};

// Calls visite for each binding of the main window f, in the order of the keys in the file.
void ChaqueLiaison(FrmMain& f, const std::function<void(const Liaison&)>& visite);

}  // namespace modFiles::liaisons
