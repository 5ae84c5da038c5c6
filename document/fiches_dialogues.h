// What the client and article dialogs do to the tables, without their windows: the record the
// client dialog writes in either mode, the default references kept beside it, the proposed new
// number, and where and how the article dialog stores an article and its picture. Every table
// write is checked: on a failure the in-memory table is put back as it was, so that the dialog
// can stay open with its values and the user try again.
#pragma once

#include <QString>
#include <QStringList>

#include "document/fiches.h"

namespace dialogues {

// At most this many clients and this many articles.
constexpr int kMaxFiches = 10000;

// "Numéro auto": one more than the greatest whole number among the keys (field 1) of rows 1 to
// Nb of Table. A key counts when it reads as a number; its value is rounded to the nearest whole
// number, a half to the even neighbour. Keys that are not numbers, negative ones and those beyond
// the 32-bit range leave the proposal alone; a greatest key of digits only with zeros in front
// keeps its width ("009" then "010"). When no key is a number, keys made of a prefix and a number
// give the next number in their form, as wide ("C01", "C02" then "C03"; the prefix most keys
// share). "1" when no key counts.
QString NumeroAuto(const QStringList& Table, int Nb);

// The row the client dialog writes: nine fields, followed by ";X" when the client has a title
// (Civilite "X"); without one no trailing ";".
QString LigneClientDialogue(const fiches::FicheClient& Fiche);

// Row (from 1) of the first reference record of the client IdClient in rows 1 to Nb; 0 when
// none.
int RangReference(const QStringList& Table, int Nb, const QString& IdClient);

enum class Conclusion {
  Enregistre,     // written
  Limite,         // the table is full: nothing written
  Doublon,        // another client has this number: nothing written
  SansNumero,     // a new client without a number (none, or blanks): nothing written
  EchecTable,     // the client or article table could not be written: nothing changed
  EchecReferences,  // the client is written, its references could not be
  EchecImage,     // the article is written, its picture could not be copied or deleted
};

struct IssueClient {
  Conclusion Etat = Conclusion::Enregistre;
  int Rang = 0;  // the client's row in Module1::TabClients once written
};

// OK of the dialog in add mode, on Module1's client and reference tables and their files: a
// client is kept under its number, so one without a number (empty or blanks) is not written; the
// limit, the duplicate number (exact comparison), the new last row,
// then the client's references (its first reference row replaced, else one appended unless the
// number and the three references are all empty).
IssueClient AjouteClient(const fiches::FicheClient& Fiche, const fiches::LigneReference& Refs);

// OK in detail mode: row Rang rewritten, the client table written and read back, the references
// replaced or appended (also when all empty) and written.
IssueClient EnregistreClient(int Rang, const fiches::FicheClient& Fiche,
                             const fiches::LigneReference& Refs);

// ---- Articles ------------------------------------------------------------------------------------

// Where an article of a reference goes: the row holding that reference (every row is searched
// first), else the first empty row, else a new row after the last.
struct PlaceArticle {
  enum Type { Trouve, Libre, Nouveau };
  Type Genre = Nouveau;
  int Rang = 0;  // the row (from 1); for Nouveau, Nb + 1
};
PlaceArticle ChercheArticle(const QStringList& Table, int Nb, const QString& Reference);

// What the article dialog holds when OK is pressed.
struct SaisieArticle {
  fiches::FicheArticle Fiche;  // Libre is ignored: a replaced article keeps its own
  // False when the user left the stock box as it was loaded: a replaced article then keeps the
  // stock stored now (other windows may have moved it meanwhile).
  bool StockModifie = true;
  QString Image;                // the picture file chosen or shown; "" for none
  bool ImageSupprimee = false;  // "Supprimer" was pressed in this dialog
};

// OK of the article dialog at Place (from ChercheArticle on Module1's article table, the
// replacement already agreed to): the limit for a new row, the record stored and the article
// table written, then the picture copied into the "Images" folder of the tables (or, after
// "Supprimer", the stored picture of the reference deleted). Erreur receives the reason of an
// EchecImage.
Conclusion StockeArticle(const PlaceArticle& Place, const SaisieArticle& Saisie,
                    QString* Erreur = nullptr);

// The "Images" folder of the tables.
QString DossierImages();

// ---- Article pictures ------------------------------------------------------------------------
// The pictures folder lies in the data folder: it is listed, written and its files removed from
// the data folder's handle, so that a pictures folder that is (or becomes) a link out of the data
// folder never has a file removed, replaced or written there: the operation is refused, named.

// Copies the picture file Source as the picture of Reference (fiches::CibleImage in the pictures
// folder, made when missing), replacing a file of that name whole; a picture of the reference
// with another extension stays. Source that is already that file (under any of its names) is
// left as it is. Cible receives the picture's path (Source itself when it is that file). False with *Erreur, the French message, when
// the reference cannot name a picture or the copy failed (the file there left as it was).
bool CopieImage(const QString& Source, const QString& Reference, QString& Cible, QString* Erreur);
// Removes the picture of Reference from the pictures folder (fiches::ImageArticle), if it has
// one. False with *Erreur, the French message, when the folder cannot be read (it leads out of
// the data folder) or the file cannot be removed.
bool SupprimeImage(const QString& Reference, QString* Erreur);

}  // namespace dialogues
