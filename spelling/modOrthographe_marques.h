// The words of a text box and the place of the red mark under each: the text is cut at single
// spaces and CR LF pairs, the words are laid out line by line as the box wraps them, and the
// clicked word is found back from a mouse position. All sizes in twips.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "spelling/modOrthographe_dico.h"

namespace modOrthographe {

// One word cut out of a text.
struct MotDecoupe {
  QString brut;            // as typed, punctuation included
  bool finLigne = false;   // a CR LF follows it
  bool operator==(const MotDecoupe&) const = default;
};
// Cuts the text: whichever of a single space or a CR LF comes first ends the next word. Two
// spaces give an empty word; a tab, a lone CR or a lone LF do not cut. An empty text gives one
// empty word.
std::vector<MotDecoupe> DecoupeMots(const QString& texte);

// A word with the place of its mark.
struct MotPlace {
  QString brut;       // as typed
  QString mot;        // cleaned (NettoieMot): what is looked up
  int gauche = 0;     // the mark's left
  int haut = 0;       // the mark's top
  int largeur = 0;    // the raw word's width: the mark's width
  int ligne = 0;      // the line of the box it lies on, from 0
};

// Where the box lies for its marks.
struct Boite {
  int gauche = 0;   // the box's left and top in the marks' container
  int haut = 0;
  int largeur = 0;  // the box's width
  bool centre = false;  // the text is centred (Alignment 2): each line's marks are centred too
};

// The words of the text with their marks' places, measured with m: the first line's marks lie at
// x0 = left + 60 and y0 = top + line height + 45; a word that brings the line past the box's
// width less a space starts the next line, and so does the word after a CR LF.
std::vector<MotPlace> PlaceMots(const QString& texte, const Mesureur& m, const Boite& b);

// The word under the point (X, Y) of the box (twips from its top-left corner): the last word whose
// offset in its line is at most X and whose line top is at most Y; -1 when none.
int MotClique(const std::vector<MotPlace>& mots, const Boite& b, int hauteurLigne, double X,
              double Y);

// The suggestion in the case of the word it replaces: upper case for a word of capitals only
// (two letters or more), a capital first letter for a word that begins with one, else as listed.
QString CasseDuMot(const QString& mot, const QString& suggestion);

// The text once the word motCourant was replaced by the suggestion, everywhere, also inside
// longer words: motCourant as written becomes the suggestion in its case (CasseDuMot), the word
// in lower case becomes the suggestion as listed. An empty word or suggestion changes nothing.
QString RemplaceMot(const QString& texte, const QString& motCourant, const QString& suggestion);

}  // namespace modOrthographe
