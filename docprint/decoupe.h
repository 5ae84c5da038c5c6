// The text of a cell too tall for a page, cut into pieces that each fill the room of one page.
//
// The text is laid out once by the print's rule (print/texte_imprime.h), at the cell's width in
// the cell's font, the rule every device draws by. A piece is a run of whole lines: joined in
// order, the pieces give the text back character for character (a line break between two pieces
// is the only thing left out, the cut standing for it), so nothing of the text is lost or
// repeated. The height a piece is given is the height of the piece itself laid out by the rule,
// as it will be drawn, so that its box always holds it whole.
//
// Every piece takes at least one line, even in a box lower than a line: a text of n lines makes at
// most n pieces. The work is in proportion to the text's length.
#pragma once

#include <QString>

#include <vector>

#include "document/mise_en_page.h"
#include "print/texte_imprime.h"

namespace docprint {

class Decoupe {
 public:
  // Text (its "\r\n" and "\r" read as line breaks, as the page draws them) in a cell of Largeur
  // millimetres between its edges, in Police, with CellSpacing millimetres of inset on every side.
  // Alignement as the cell's (0 left, 1 centre, 2 right).
  Decoupe(const QString& Texte, const document::Police& Police, double Largeur, double CellSpacing,
          int Alignement = 0);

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
  // The text of the n lines from line k, without the line break that ends the last of them.
  QString Lignes(size_t k, size_t n) const;

  QString texte_;
  modPrint::PoliceTexte police_;
  double largeur_ = 0;             // the text's width in millimetres, insets taken off
  int alignement_ = 0;
  std::vector<qsizetype> debuts_;  // where each line starts in texte_
  size_t prochaine_ = 0;           // the first line not yet handed out
  double interligne_ = 0;          // the height of a line in millimetres
  double marge_ = 0;               // the insets, top and bottom
};

}  // namespace docprint
