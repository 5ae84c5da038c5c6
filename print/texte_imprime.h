// How the print lays out a text that wraps in its box: one rule for the pagination, which gives a
// row the height its text takes, and for every device that draws it (printer, PDF, the preview
// at any zoom), so that a row is never lower than its text and every device shows the same lines.
//
// The text is laid out once, at a reference resolution of 1200 dots an inch, in the box's width
// at zoom 1: at word boundaries, inside a word only when the word alone is wider than the line
// (ui/retour_ligne.h; a text with a word of over 1,000 characters is broken anywhere, in time in
// proportion to its length), a line break of the text ("\r\n", "\r" or "\n") ending a line. The
// lines follow each other at the font's line spacing. A device draws that same layout scaled to
// its own resolution: the breaks, and the place of each line, are those the pagination measured.
//
// Layouts are kept in a small cache bounded in entries and in characters, so that the text the
// pagination measured is not laid out again to be drawn, nor at each repaint of the preview.
#pragma once

#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

namespace modPrint {

// The font of a printed text, as the page objects give it.
struct PoliceTexte {
  QString nom;
  double taille = 9;  // points
  bool gras = false, italique = false, souligne = false, barre = false;
};

// A text laid out in its box by the rule above.
class TexteEnLignes {
 public:
  TexteEnLignes(const QString& Texte, const PoliceTexte& Police, double LargeurMm, int Alignement);
  ~TexteEnLignes();
  TexteEnLignes(const TexteEnLignes&) = delete;
  TexteEnLignes& operator=(const TexteEnLignes&) = delete;

  // The number of lines (at least 1, an empty text included).
  int Lignes() const { return lignes_; }
  // The distance from one line's top to the next one's, in millimetres.
  double InterligneMm() const { return interligne_; }
  // The height the lines take, in millimetres.
  double HauteurMm() const { return lignes_ * interligne_; }
  // Where line k (from 0) starts in the text as given, and how many of its characters it holds
  // (the line break that ends it included).
  qsizetype Debut(int k) const;
  qsizetype Longueur(int k) const;

  // Draws the first Lignes lines (all when -1) with the top-left corner of the box at Origine,
  // in device pixels of a device of DpiX by DpiY dots an inch, enlarged by Zoom. When Coupee, the
  // last line drawn ends in "…", within the box's width: the text goes on beyond it.
  void Dessine(QPainter& Peintre, double OrigineX, double OrigineY, double DpiX, double DpiY,
               double Zoom, int Lignes = -1, bool Coupee = false) const;

 private:
  PoliceTexte police_;
  int alignement_;
  double largeur_;  // reference pixels
  std::unique_ptr<QTextLayout> mise_;
  int lignes_ = 1;
  double interligne_ = 0;  // mm
  double interligneRef_ = 0;
};

// True when Texte holds no line break and is sure to fit a box LargeurMm wide on one line, with
// room to spare on every device (its characters' widths added up, a tenth of the width kept
// free): it is then one line, measured and drawn without being laid out. Most cells of a page
// (amounts, quantities, short names) are such texts.
bool TientSurUneLigne(const QString& Texte, const PoliceTexte& Police, double LargeurMm);

// The distance from one line's top to the next one's in Police, in millimetres.
double InterligneMm(const PoliceTexte& Police);

// The height in millimetres Texte takes in a box LargeurMm wide: one line when it is sure to fit
// on one, the height of its layout otherwise.
double HauteurMm(const QString& Texte, const PoliceTexte& Police, double LargeurMm, int Alignement);

// The layout of Texte in a box LargeurMm wide at zoom 1 (insets taken off), in Police, aligned
// 0 left, 1 centre, 2 right; from the cache when it holds it.
std::shared_ptr<const TexteEnLignes> MiseEnLignes(const QString& Texte, const PoliceTexte& Police,
                                                  double LargeurMm, int Alignement);

}  // namespace modPrint
