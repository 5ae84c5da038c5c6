// The records of the client, article and client-reference tables (Clients.csv, Articles.csv,
// References.csv) as values: each field by name, read from a table row and joined back into one.
// The table layer (core/modCSV) encodes and decodes the line breaks ("§_") and "œ" ("oe"); the
// records hold the decoded text. Also the rules every editor of these tables applies to a typed
// field, and where an article's picture lies.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/cp1252.h"

namespace fiches {

// Clients.csv: ten fields, the key is the client number. A row missing its last fields reads
// them as "".
struct FicheClient {
  QString Numero, Nom, Complement, Rue, Ville, TVA, Email, Telephone, Pays;
  QString Civilite;  // "X": Complement is a title written before the name
  static FicheClient Lit(const QString& Ligne);
  // Always ten fields (the title flag written even when empty, so the row may end with ";").
  QString Ligne() const;
};

// The first two lines of a client's block in a document, and the title its tag keeps. The title
// goes first and the name second only when the client has a title: the flag "X" and a complement
// that is not blank. A flag without a title leaves the name first, so that the block never begins
// with an empty line; the name is the client key either way.
struct DebutBloc {
  QString ligne0, ligne1;
  QString titre;  // "" without a title
};
DebutBloc DebutBlocClient(const QString& Nom, const QString& Complement, const QString& Civilite);

// Articles.csv: eight fields, the key is the reference.
struct FicheArticle {
  QString Reference, Designation, PrixVente, CodeTVA, Libre, PrixAchat, Stock, Unite;
  static FicheArticle Lit(const QString& Ligne);
  QString Ligne() const;
};

// References.csv: the client number and its three default document references.
struct LigneReference {
  QString IdClient, Ref1, Ref2, Ref3;
  static LigneReference Lit(const QString& Ligne);
  QString Ligne() const;
};

// The first Nombre fields of a row, "" beyond the last ";".
QStringList Champs(const QString& Ligne, int Nombre);
// The row with its field Numero (from 1) replaced by Valeur. Every other field stays as it was
// and the row keeps its number of fields, so that a record read with seven fields is written
// back with seven; a row with fewer fields than Numero gets empty ones up to it.
QString AvecChamp(const QString& Ligne, int Numero, const QString& Valeur);
// A row as it reads back from its table file, of form Forme, once written: "œ" becomes "oe",
// line breaks CR LF, and, when the form holds only the code page's characters (Windows-1252,
// UTF-8 without its mark), each character it lacks "?" (to be asked first).
QString LigneRelue(const QString& Ligne, const platform::cp1252::TextForm& Forme = {});

// ---- Typed fields ------------------------------------------------------------------------------
// A field never holds ";" (it would split the field on the next load): true when Texte holds one.
bool ContientSeparateur(const QString& Texte);
// The text a field keeps of what was typed: line breaks become CR LF in a multi-line field and
// are dropped from a single-line one; other control characters (tabs included) are dropped.
QString NettoieChamp(const QString& Texte, bool MultiLigne);
// The message shown when a typed field holds ";".
QString MessageSeparateur();

// ---- Article pictures ---------------------------------------------------------------------------
// Picture types, in the order in which a reference's picture is looked for.
const QStringList& ExtensionsImage();
// True when Reference can name a picture file: not empty, no path separator, no "..", no
// wildcard, no control character and none of the characters a file name may not hold.
bool ReferenceImageValide(const QString& Reference);
// The picture of Reference in the folder Dossier: the file whose name is exactly Reference, a
// dot and one of ExtensionsImage() (the extension in any case), the first type of that list
// found; "" when there is none or the reference cannot name a file. The folder is listed as
// platform::paths::list lists it (below the data folder, from the data folder's handle): Erreur,
// when given, receives the cause when it could not be read (EXDEV: it leads out of the data
// folder), 0 when it was read or does not exist.
QString ImageArticle(const QString& Dossier, const QString& Reference, int* Erreur = nullptr);
// Where the picture of Reference made from the file Source goes: Dossier, the reference and the
// source's extension (from its last "."). "" when the reference cannot name a file or the
// source's extension is not a picture type.
QString CibleImage(const QString& Dossier, const QString& Reference, const QString& Source);

}  // namespace fiches
