// The text of a cell too tall for a page, cut into pieces that each fill the room of one page.
//
// The text is broken into lines once, by the rule the printed page follows (ui/retour_ligne.h:
// at word boundaries, inside a word only when the word is longer than the line), at the cell's
// width in the cell's font. A piece is a run of whole lines: joined in order, the pieces give the
// text back character for character (a line break between two pieces is the only thing left out,
// the cut standing for it), so nothing of the text is lost or repeated.
//
// The page is drawn on devices of different resolutions (the preview's screen, the printer, the
// PDF) whose fonts are rounded to whole pixels: the lines are measured at a high resolution on a
// line narrower than the cell, and a piece keeps a share of its room free, so that each device
// lays the piece out on no more lines than the measure and draws it whole inside its box.
//
// Every piece takes at least one line, even in a box lower than a line: a text of n lines makes at
// most n pieces. The work is in proportion to the text's length.
#pragma once

#include <QString>

#include <vector>

#include "document/mise_en_page.h"

namespace docprint {

class Decoupe {
 public:
  // Text (its "\r\n" and "\r" read as line breaks, as the page draws them) in a cell of Largeur
  // millimetres between its edges, in Police, with CellSpacing millimetres of inset on every side.
  Decoupe(const QString& Texte, const document::Police& Police, double Largeur, double CellSpacing);

  // True when every line has been handed out.
  bool Fini() const { return prochaine_ >= debuts_.size(); }

  // The next piece that a box of Hauteur millimetres holds whole (at least one line), and in
  // Prise the height in millimetres, insets included, that the piece needs.
  QString Suivant(double Hauteur, double& Prise);

  // The height in millimetres, insets included, that the lines not yet handed out need.
  double HauteurDuReste() const;

  // The height in millimetres, insets included, that a piece of Lignes lines needs.
  double HauteurDe(size_t Lignes) const;

 private:
  // The lines a box of Hauteur millimetres holds (at least 1).
  size_t LignesPour(double Hauteur) const;

  QString texte_;
  std::vector<qsizetype> debuts_;  // where each line starts in texte_
  size_t prochaine_ = 0;           // the first line not yet handed out
  double interligne_ = 0;          // the height of a line in millimetres, with its share kept free
  double marge_ = 0;               // the insets, top and bottom
};

}  // namespace docprint
