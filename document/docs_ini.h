// Docs.ini, the custom layouts of the data folder: one section per layout, named as the user
// named it. A layout is read into a Disposition (document/modele_doc.h) and written back from
// one, through the INI engine of platform/ with the encodings of the settings layer of core/
// (modFiles::LitIni / EcritIni): the file is parsed once and written once, and its bytes are those
// that writing the same keys one by one would give.
//
// Keys: the logo (imgLeft, imgTop, imgWidth, imgheight), the table (Tabl_Top, Tabl_Height,
// Tabl_Cadre, Tabl_Titre), the article picture (imgArtLeft …) and three numbered families glued to
// their number from 1: text zones (z_Texte1 …), columns with their data cells (col_Texte1 …,
// data_FontName1 …) and pictures (img_Path1 …). A reader stops at the first number whose first key
// is empty; a writer writes 1..n and clears what the section still holds up to number 256.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "document/modele_doc.h"

namespace platform::ini {
class IniDocument;
}

namespace docs_ini {

// Higher numbers than this are never cleared by a save (nor written by one).
inline constexpr int NumeroMaxNettoye = 256;

// The layout file of the data folder.
QString FichierDocs(const QString& DataPath);

// ---- Layout names ------------------------------------------------------------------------------
// A name typed at a prompt, checked for use as a section name: trimmed; refused when empty or
// holding "[", "]", a line break, NUL or another control character, or a character that
// Windows-1252 lacks. nom is the trimmed name when accepted, message the French reason otherwise.
struct NomVerifie {
  QString nom;
  QString message;  // empty when the name is accepted
  bool accepte() const { return message.isEmpty(); }
};
NomVerifie VerifieNom(const QString& Saisie);

// The layouts of the file in file order, each once: a section whose name (letter case ignored)
// came earlier is never read and is not listed again. Empty for a missing file.
QStringList NomsDocs(const QString& Fichier);
// The position of Nom in Noms, letter case ignored; -1 when absent.
int PositionNom(const QStringList& Noms, const QString& Nom);

// ---- Reading -----------------------------------------------------------------------------------
// The caption shown for a field tag (champs::LibelleBalise in the program).
using Libelle = std::function<QString(const QString& Balise)>;

// The layout of section Nom, values read whole. A missing section gives an empty layout. Every
// key that cannot be used leaves the element's template value.
modele_doc::Disposition LitDoc(const platform::ini::IniDocument& Ini, const QString& Nom,
                               const Libelle& LibelleBalise);
// The same from a file (a missing or unreadable file gives an empty layout).
modele_doc::Disposition OuvreDoc(const QString& Fichier, const QString& Nom,
                                 const Libelle& LibelleBalise);

// ---- Writing -----------------------------------------------------------------------------------
// Writes Doc into section Nom of Ini, key by key in the order of the save, then clears the stale
// elements up to number 256. A text zone, column or picture with nothing to store as its first key
// (an emptied free text) is left out, and the following ones are numbered on without a gap.
void EcritDoc(platform::ini::IniDocument& Ini, const modele_doc::Disposition& Doc,
              const QString& Nom);
// The same into the file, written once and atomically. False with a French reason when the file
// cannot be read or written; the file is then left as it was.
bool EnregistreDoc(const QString& Fichier, const modele_doc::Disposition& Doc, const QString& Nom,
                   QString* Erreur = nullptr);
// Removes section Nom; false with a French reason when the file cannot be written.
bool EffaceDoc(const QString& Fichier, const QString& Nom, QString* Erreur = nullptr);

// ---- Value codecs ------------------------------------------------------------------------------
// A place, size or font size as written (the user's number format) and read (a number in that
// format, rounded half to even); nullopt when the text is no number.
QString EcritNombre(double Valeur);
std::optional<int> LitNombre(const QString& Texte);
// "True" / "False"; read: those in any letter case, or a number (0 false).
QString EcritBooleen(bool Valeur);
std::optional<bool> LitBooleen(const QString& Texte);
// A colour as the signed decimal of its 32-bit value.
QString EcritCouleur(std::int32_t Valeur);
std::optional<std::int32_t> LitCouleur(const QString& Texte);

}  // namespace docs_ini
