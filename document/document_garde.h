// The document kept when the program is ended by the system (a logout, a shutdown) while it held
// changes not saved: the document file's bytes as a save would write them, the file it came from
// (if any) and when it was kept, in one hidden file of the data folder, written atomically. It is
// not a numbered document of the state folders: the next start offers to reopen it and removes it
// once answered.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "document/vur.h"

namespace garde {

// Its name in the data folder.
inline const QString kFichier = QStringLiteral(".document-garde");

struct Garde {
  QByteArray octets;  // the document, as vur::Ecrit writes it
  // The file it was opened from or saved to; "" a new document. Kept relative to the data folder:
  // read back, it is the file of that name in the data folder the kept document was found in,
  // or "" when that name would lead out of it.
  QString fichier;
  QDateTime quand;
};

// True when the line holds something in one of the cells the user fills: its article number,
// picture, description, unit price, discount or quantity (blanks alone are nothing). A document
// with such a line holds typed data, whatever its amount (editor/document_fenetre.h).
bool LigneSaisie(const vur::LigneDocument& l);

// Writes the kept document into the data folder Data under its own name (a link there replaced,
// never followed; what else stood there set aside, named by the next start as nobody reads a
// window at that end). False, Erreur saying why, when it could not be written (an earlier one is
// then left as it was).
bool Ecrit(const QString& Data, const Garde& g, QString* Erreur = nullptr);

// The kept document of Data, read under its own name (platform/fichier_propre.h): Aucun when there
// is none (or a link stands there), Illisible (Erreur saying why) when the file is there but cannot
// be read as one, Ecarte when what stood there was no file of ours and was set aside (Erreur the
// sentence that names it), Bloque when it was no file of ours and could not be set aside (Erreur
// says so).
enum class Etat { Aucun, Lu, Illisible, Ecarte, Bloque };
Etat Lit(const QString& Data, Garde& g, QString* Erreur = nullptr);

// Removes it; true when none is left.
bool Efface(const QString& Data, QString* Erreur = nullptr);

// Its path in Data, for the messages.
QString Chemin(const QString& Data);

}  // namespace garde
