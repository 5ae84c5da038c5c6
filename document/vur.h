// The document file (".vur") as values, without any window: one quote or invoice read from its
// INI text in one parse, and written back as the whole file in one piece. The main window copies
// its controls into a Document and back (editor/frmMain_document.cpp); batch printing, search and
// statistics can read files with Lit alone. No GUI code here.
//
// Sections and keys, in the order written: [Client] Info0..Info5, Info6 (client key), Info7
// (title), Num; [Facture] Type, NFacture, Date, Etat, Langue, Net, Vendeur, TVA, DateLivr1..31
// (only the non-empty ones), ColRab, Ref0..Ref2 (only the visible boxes), per line i: Arti, Imgi,
// sToti (when not empty), Descri ("§" for an empty description), Uniti, Rabi, Quanti, Tvai,
// Livr_d_(i+2) (only the non-empty ones), Stocki, Achati; [TVA] Taux1..3; [Avoir] av0..av4;
// [Comment] Texte; [Remarque] Texte (only for a personal remark); and Echeance, written last,
// at the end of [Facture]. Line breaks are stored as ";&;"; text is Windows-1252 with CR LF.
#pragma once

#include "platform/cp1252.h"
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vur {

// Deliveries are numbered 1 to 31.
inline constexpr int NbLivraisons = 31;
// The editor's line limit: lines 0 to 477; a file with more lines is not one the program made.
inline constexpr int LignesMax = 478;
// The largest document file read: far above any file of LignesMax lines the editor can make, far
// below what would exhaust memory or freeze the window.
inline constexpr qint64 TailleMax = 8 * 1024 * 1024;

// One document line (the record the file keeps of it).
struct LigneDocument {
  QString Art, Img, sTot, Descr, Unit, Rab, Quant, Tva, Stock, Achat;
  // Livr[d]: quantity delivered in delivery d (1 to 31); index 0 unused.
  std::array<QString, NbLivraisons + 1> Livr;
};

struct Document {
  // [Client]
  std::array<QString, 6> Info;  // the six lines of the client block
  QString Info6, Info7, Num;    // client key, title, client number
  // [Facture]
  QString Type, NFacture, Date, Etat, Langue, Net, Vendeur, TVA, ColRab;
  std::array<QString, NbLivraisons + 1> DateLivr;  // index 0 unused
  // References 0 to 2; nullopt: the box was hidden (no key written, no key read).
  std::array<std::optional<QString>, 3> Ref;
  std::vector<LigneDocument> Lignes;
  QString Echeance;
  // [TVA], [Avoir], [Comment], [Remarque]
  std::array<QString, 3> Taux;
  std::array<QString, 5> av;
  QString Commentaire;
  std::optional<QString> Remarque;  // written only when the remark is the user's own
  // What the reader needs to know of the file beyond the values.
  bool Info6Present = false;  // the file has the key Info6
  // The form the file was read in, which its save writes again (a new document: Windows-1252).
  platform::cp1252::TextForm Forme;
};

// The whole file for the document (in d.Forme, CR LF), keys in the order above. A value that
// begins or ends with a blank, or with the same quote at both ends, is written inside one more
// pair of double quotes, which the reader strips: every value reads back as typed.
QByteArray Ecrit(const Document& d);
// The characters of the document's values that its form (d.Forme) cannot hold (each once, in the
// order met): the file gets "?" in their place.
QString CaracteresPerdus(const Document& d);

// Why a file is not read as a document.
enum class Refus {
  Aucun,          // read
  Illisible,      // missing, unreadable
  PasOrdinaire,   // a folder, a FIFO, a device
  TropGros,       // larger than TailleMax
  PasUnDocument,  // empty, binary (a NUL byte outside UTF-16), no [Client] or [Facture] section
  TropDeLignes,   // more than LignesMax lines
};
struct Lecture {
  Document doc;  // empty unless read
  Refus refus = Refus::Aucun;
  QString raison;  // the system's reason for Illisible
  bool lu() const { return refus == Refus::Aucun; }
};

// The document of the file bytes (values as a settings read gives them: trimmed, one pair of
// quotes stripped, read whole, ";&;" back to line breaks). Lines are read from 0 up to the first
// missing Descr, at most LignesMax; "§" stays as it is in Descr (the window turns it into an
// empty text); deliveries up to the first missing DateLivr, the older key "Livr" & d & i first.
Lecture Analyse(const QByteArray& bytes);
// The same from a file: only a regular file of at most TailleMax bytes is opened, without
// blocking.
Lecture Charge(const QString& path);
// The French message that tells the user why the file path was not opened.
QString MessageRefus(const QString& path, const Lecture& l);

// The form the document file path is in (Windows-1252 when it cannot be read).
platform::cp1252::TextForm FormeFichier(const QString& path);

// Analyse and Charge for the readers that take an empty document for a file they cannot read.
Document Lit(const QByteArray& bytes);
Document LitFichier(const QString& path);

}  // namespace vur
