// The document files as the journal window sees them: a listing cache for the searches of one grid fill, the move of an
// invoice's file to the folder of its payment state, and the raw text that the content search
// reads. No window code here.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>


namespace etatdoc {

// Listings of the document folders. While a Portee lives (one grid fill, one content search),
// each folder is listed once and its files are found by number through a table; otherwise every
// search lists the folder afresh.
class Index {
 public:
  static Index& global();
  // The first ".vur" file of Dossier (in listing order) named key, "_", Numero, "_", eight digits
  // (modFiles::NomDuNumero: the number compared without regard to case); "" when none.
  QString Trouve(const QString& Dossier, const QString& Numero);
  struct Portee {
    Portee();
    ~Portee();
  };

 private:
  struct Dossier {
    QStringList noms;
    QHash<QString, QString> parNumero;  // number in lower case -> first name
  };
  const Dossier& liste(const QString& Dossier);
  QHash<QString, Dossier> dossiers_;
  int portees_ = 0;
};

// The file of a document number, as modFiles::ChercheDocument(Numero, Devis, Etat1, false, false)
// finds it (same folders, same order, same match), through the listings of Index.
QString ChercheDocument(const QString& Numero, bool Devis, bool Etat1);

// Outcome of a move of an invoice's file.
enum class Resultat { Deplace, SurPlace, Introuvable, SansAnnee, Echec };
struct Deplacement {
  Resultat resultat = Resultat::Echec;
  QString fichier;  // the file in its new place (Deplace, SurPlace)
  QString erreur;   // what failed (Echec)
};
// Moves the file of invoice Numero from the state folder 2 or 3 where it lies into the folder of
// state Etat (2 or 3) of the year written in the number, under its own name: the target folder is
// created, the file written there whole with [Facture] Etat = Etat − 1 (atomically), then the
// original removed. In place, only [Facture] Etat is written.
Deplacement DeplaceDocument(const QString& Numero, int Etat);

// ---- Files left by an interrupted save or move ----
// Of several files of one number (Fichiers, as modFiles::FichiersDuNumero finds them in the state
// folders of a year: a save or a move that was killed between writing the new file and removing
// the old one), the newest is kept and each older one renamed aside ("<name>.vur.ancien", then
// ".ancien2" …), where no search finds it any more, and named by the next
// platform::propre::Ecarts of its folder. Returns one French notice per file that could not be set
// aside; Garde, when given, receives the file kept when there were several.
QStringList ResoutDoublons(const QStringList& Fichiers, QString* Garde = nullptr);
// The same for every number of the family in year Annee (the start of the program).
QStringList ResoutTousDoublons(int Famille, const QString& Annee);
// The highest n of the saved documents of family Famille in year Annee whose number, read from
// the file names, is one the program composes (numerotation::SequenceComposee); 0 when none.
long long PlusGrandeSequence(int Famille, const QString& Annee, const QString& Prefixe);
// The next number of family Famille in the settings file Param ([Numero] Devis or Facture)
// brought past the highest number of its saved documents of year Annee (PlusGrandeSequence) when
// it is behind them, by the rule a save follows (numerotation::CompteurPasse): the next number
// written, 0 when it was not behind or could not be written.
long long RattrapeNumero(int Famille, const QString& Annee, const QString& Prefixe,
                         const QString& Param);

// The whole file as Windows-1252 text; "" and Erreur set when it cannot be read, is not a
// regular file or is larger than a document file can be (vur::TailleMax). The content
// search matches its pattern against this raw text, keys and all, as the user expects of a
// search in "the document": one read and one decode per file, no parse (the header keys and the
// lines come from editor/vur.h's reader).
QString LitTexte(const QString& Fichier, QString* Erreur = nullptr);

}  // namespace etatdoc
