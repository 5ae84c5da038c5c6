// The word list of the spelling check ("dico.txt" in the tables folder), the lookup of one word,
// the cleaning of a word cut out of a text, and the measuring of a text.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

#include "core/modOrthographe.h"

namespace modOrthographe {

// The word list as loaded. `dico = {}` puts everything back as at start (tests).
struct Dico {
  QString FichierDico;    // full path of the list, set at each load attempt
  // The lines of the file, in file order: views into texte, the whole file read once.
  std::vector<QStringView> MotsDico;
  QString texte;
  bool bDicoCharge = false;  // the list counts as loaded
  bool bListeLue = false;    // MotsDico holds a file that was read (not only "loaded" by a miss)
  // The lookup: the file in lower case, and a hash table of the entries' numbers + 1 (0: free)
  // placed by the hash of their lower-case text.
  QString texteMinuscule;
  std::vector<quint32> table;
  bool bSignale = false;     // a missing or unreadable list was already reported in this run
};
inline Dico dico;

// The list's file exists but cannot be read (empty, unreadable): what fails a check at once.
class DicoIllisible : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name of the word list in the tables folder.
inline const QString NomDico = QStringLiteral("dico.txt");

// Loads the list unless it is loaded already. A missing file is reported (once per run) and leaves
// the list as it was, counted as loaded; an unreadable or empty one is reported once and throws
// DicoIllisible, the list still unloaded.
void ChargeDico();
// Reads the file FichierDico into MotsDico (lines ending in CR LF or LF; Windows-1252); false when
// the file does not exist; throws DicoIllisible when it cannot be read or holds nothing.
bool LitDico();
// True when the word is accepted: one character or none at once, else an entry equal to it in
// lower case. Throws DicoIllisible when the list cannot be read.
bool MotConnu(const QString& mot);
// The word without punctuation, and only the part after its first apostrophe.
QString NettoieMot(const QString& mot);

// A text size in twips.
struct Taille {
  int largeur = 0;
  int hauteur = 0;
  bool operator==(const Taille&) const = default;
};
// Measures a text in one font, in twips; the height is the font's line height whatever the text.
class Mesureur {
 public:
  virtual ~Mesureur() = default;
  virtual Taille LargeurTexte(const QString& texte) const = 0;
};

// Makes "dico.txt" in the tables folder from a plain word list (UTF-8, one word a line), when the
// folder has none: Windows-1252, one word a line ending in CR LF; words the code page cannot write
// are left out. False when nothing was written (the list exists already, no source, a failure).
bool CreeDico(const QString& tablesPath,
              const QString& source = QStringLiteral("/usr/share/dict/french"));

}  // namespace modOrthographe
