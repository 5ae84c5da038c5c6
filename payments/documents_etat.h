// The document files as the journal window sees them: the year written in a document number, the
// state folders of another year, a listing cache for the searches of one grid fill, the move of an
// invoice's file to the folder of its payment state, the header keys that the grid lists and the
// raw text that the content search reads. No window code here.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace etatdoc {

// The year written in a document number: leading characters are dropped until the first four
// read as a number, then a "-" in front is dropped ("FA-2024-12" gives "2024", "2023-7" "2023");
// none when no four such characters exist.
std::optional<QString> AnneeNumero(const QString& Numero);
// A state folder of the current year (Module1::DossiersFactures / DossiersDevis) with its year
// folder replaced by Annee.
QString DossierAnnee(const QString& Dossier, const QString& Annee);

// Listings of the document folders. While a Portee lives, each folder is listed once and its
// files are found by number through a table; otherwise every search lists the folder afresh.
class Index {
 public:
  static Index& global();
  // The first ".vur" file of Dossier (in listing order) whose name holds Numero & "_"; "" when none.
  QString Trouve(const QString& Dossier, const QString& Numero);
  struct Portee {
    Portee();
    ~Portee();
  };

 private:
  struct Dossier {
    QStringList noms;
    QStringList autres;  // names not of the form key_number_date.vur
    QHash<QString, QString> parNumero;
  };
  const Dossier& liste(const QString& Dossier);
  QHash<QString, Dossier> dossiers_;
  int portees_ = 0;
};

// Outcome of a move of an invoice's file.
enum class Resultat { Deplace, SurPlace, Introuvable, SansAnnee, Echec };
struct Deplacement {
  Resultat resultat = Resultat::Echec;
  QString fichier;  // the file in its new place (Deplace, SurPlace)
  QString erreur;   // what failed (Echec)
};
// Moves the file of invoice Numero from the state folder 2 or 3 where it lies into the folder of
// state Etat (2 or 3) of the year written in the number, under its own name: the target folder is
// created, the file copied, the copy checked, then the original removed. Then writes [Facture]
// Etat = Etat − 1 into it. Nothing is copied when source and target are the same file.
Deplacement DeplaceDocument(const QString& Numero, int Etat);

// The keys of a document file that the search-mode grid lists, read in one pass.
struct EnTete {
  QString type, etat, date, numero, vendeur, net, info0, info6, commentaire;
  QString refs[3];
};
EnTete LitEnTete(const QString& Fichier);
// The whole file as Windows-1252 text; "" and Erreur set when it cannot be read.
QString LitTexte(const QString& Fichier, QString* Erreur = nullptr);

}  // namespace etatdoc
