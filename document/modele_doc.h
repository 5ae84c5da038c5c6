// A custom document layout as a value: free texts and field zones placed on the page, the company
// logo, the table of the document's lines with its columns, the place of the article picture in a
// table line, and free pictures. Docs.ini stores one layout per section; the document window shows
// and edits one, the designer moves and formats its elements, the composer prints it. Places and
// sizes are twips: zones, pictures, the logo and the table relative to the page (9700 x 15960),
// column headings, data cells and the article picture relative to the table.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace modele_doc {

// The page of a layout, in twips.
inline constexpr int LargeurPage = 9700;
inline constexpr int HauteurPage = 15960;
// The table's left edge and width are not stored; they stay at these values.
inline constexpr int GaucheTableau = 0;
inline constexpr int LargeurTableau = 9735;
// A data cell sits this far under its heading and is this high.
inline constexpr int EcartDonnee = 20;
inline constexpr int HauteurDonnee = 255;

// The free-text tag: an element whose tag is this holds a text typed by the user.
inline const QString TagTexte = QStringLiteral("<Texte>");

// Colours are stored as the 32-bit colour value: &H00BBGGRR for an ordinary colour, &H80000000
// plus an index for a system colour (negative as a signed number).
inline constexpr std::int32_t CouleurTexteFenetre = static_cast<std::int32_t>(0x80000008u);
inline constexpr std::int32_t CouleurFondFenetre = static_cast<std::int32_t>(0x80000005u);

enum class Genre {
  Zone,          // a free text or field zone of the page
  Entete,        // a column heading, in the table
  Donnee,        // a column's data cell (a sample of how its values print), in the table
  Image,         // a free picture of the page
  Logo,          // the company logo's frame
  Tableau,       // the table frame
  ImageArticle,  // where each table line's article picture goes, in the table
};

enum Alignement { AGauche = 0, ADroite = 1, Centre = 2 };

struct Element {
  int id = 0;  // stable within a layout: never reused, kept by renumbering
  Genre genre = Genre::Zone;
  QString Caption;  // the text shown: the free text, or the designer caption of the field tag
  QString Tag;      // TagTexte for a free text, the field tag ("<Brut>", "<Col5>") otherwise
  int Left = 0, Top = 0, Width = 0, Height = 0;
  QString FontName;
  double FontSize = 0;
  bool FontBold = false, FontItalic = false, FontUnderline = false;
  std::int32_t ForeColor = CouleurTexteFenetre;
  std::int32_t BackColor = CouleurFondFenetre;
  int BorderStyle = 0;  // 0 none, 1 a single line
  int Alignment = AGauche;
  QString Picture;  // a free picture's file (full path as chosen)

  bool TexteLibre() const { return Tag == TagTexte; }
  bool operator==(const Element&) const = default;
};

// The defaults of a new element of each kind (the hidden templates), and the window's initial
// places of the logo, the table and the article picture.
Element Gabarit(Genre g);

struct Disposition {
  QString Nom;  // the section name in Docs.ini; empty while a new layout is unsaved

  std::vector<Element> zones;     // text zones 1..n
  std::vector<Element> entetes;   // column headings 1..n
  std::vector<Element> donnees;   // their data cells, same count and order as entetes
  std::vector<Element> images;    // free pictures 1..n
  std::optional<Element> logo;          // present when the layout shows the logo
  // Top and Height are stored; Left and Width fixed. Id 1 in every layout.
  Element tableau = [] {
    Element e = Gabarit(Genre::Tableau);
    e.id = 1;
    return e;
  }();
  std::optional<Element> imageArticle;  // present when the table prints article pictures
  int Tabl_Cadre = 0;  // 0 standard (columns), 1 lines and columns, 2 none
  int Tabl_Titre = 0;  // 1: the title lines keep their format

  int idSuivant = 2;  // the next stable id

  // The table is shown and printed only when it has a column or an article picture.
  bool TableauVisible() const { return !entetes.empty() || imageArticle.has_value(); }
  // A new element of kind g from its template, with a fresh id.
  Element Nouveau(Genre g);
  // The element of that id, or null.
  Element* Trouve(int id);
  const Element* Trouve(int id) const;
  // The number of the element in its family, from 1 (0 for the single elements or an unknown id).
  int Numero(int id) const;
  bool operator==(const Disposition&) const = default;
};

}  // namespace modele_doc
