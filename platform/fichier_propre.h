// The program's own hidden files of a folder (the record of the saves in progress, the kept
// document, a restore's marks): written and read under their own name in that folder, never
// through what stands there. A folder handed over, a shared drive or a restored backup may hold
// anything under such a name: a link is never followed (a write replaces the link itself, a read
// finds nothing); a folder, a FIFO, a device, or a regular file larger than the program ever
// writes there, is no file of ours: it is set aside under a free name beside it (".ecarte",
// ".ecarte-2" … ".ecarte-999", then a random one) and named once in a French sentence, and the
// program goes on with the name free.
//
// Named at least once, and once when nothing stops the program: what is set aside first takes a
// waiting name ("<its name>.ecarte.a-nommer"); Ecarts::Trouve gives the sentence that names it
// under the name it is to take, the caller shows it, and only then Ecarts::Nomme gives it that
// name. A stop before the box is shown (a kill, the end on a signal that shows nothing) leaves the
// waiting name, which the next start finds and names; a stop after the box and before the name is
// given leaves it too, and the next start names it again: twice rather than never. A name that
// could not be given (a rename that failed twice) leaves the waiting name too, said again by the
// next Trouve of the folder (the next save or start).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/atomicfile.h"

namespace platform::propre {

enum class Etat {
  Aucun,      // nothing of ours under the name (nothing there, or a link)
  Lu,         // the bytes of the regular file
  Ecarte,     // something else stood there: set aside, Lecture::message names it
  Illisible,  // a file of ours that could not be read: Lecture::message says why
  Bloque,     // something else stood there and could not be set aside: Lecture::message says so
};
struct Lecture {
  Etat etat = Etat::Aucun;
  QByteArray octets;
  QString message;
  QString raison;  // Illisible: why, without the file's name
};

// Reads the file Nom (one name, no "/") of the folder Dossier (reached by its path, links
// followed). A regular file of at most Max bytes is read; with Ecarter, what is not one is set
// aside; without, it reads as nothing (Aucun) and stays. Quoi, when given, names the file in words
// in the sentence that says it was set aside (see MetDeCote).
Lecture Lit(const QString& Dossier, const QString& Nom, qint64 Max, bool Ecarter = true, const QString& Quoi = {});

// Writes Octets as the whole file Nom of Dossier, through a temporary file renamed over the name
// (the old file whole on failure). A link under the name is replaced, never followed; anything
// else that is not a regular file, and a file made read-only (which would refuse every write), is
// set aside first, the sentence that names it in *Ecart (Quoi, when given, naming it in words: see
// MetDeCote). False with *Erreur saying why when the file could not be written.
bool Ecrit(const QString& Dossier, const QString& Nom, const QByteArray& Octets, QString* Erreur = nullptr,
           QString* Ecart = nullptr, const QString& Quoi = {});
// The same, returning whether it was written, why not, and the write's warnings (a folder the
// system did not confirm) to the caller.
ResultatEcriture Enregistre(const QString& Dossier, const QString& Nom, const QByteArray& Octets,
                            QString* Ecart = nullptr, const QString& Quoi = {});

// Removes the file Nom of Dossier (a link itself, never what it names); what is not a regular file
// or a link is no file of ours and stays. True when no file of ours is left there.
bool Retire(const QString& Dossier, const QString& Nom, QString* Erreur = nullptr);

// Sets aside what stands under Nom in Dossier (renamed to a free name beside it, never over
// anything); the sentence that names it, Pourquoi saying what it was (Notre: a file of the program
// that can serve no more). "" when it could not be moved (*Erreur then says why). Quoi, when given,
// names in words a file the user never sees ("le relevé …"): the sentence then names it so, once,
// instead of by its path, and says that no document was changed; Perte, when given, ends it
// instead with what setting it aside leaves undone ("Aucun document n'a été modifié, mais " + Perte).
QString MetDeCote(const QString& Dossier, const QString& Nom, const QString& Pourquoi, QString* Erreur = nullptr,
                  bool Notre = false, const QString& Quoi = {}, const QString& Perte = {});

// Sets Nom of Dossier aside, as a file the program keeps no more, under the first free name of
// Nom + Suffixe, Nom + Suffixe + "2" …; Phrase (its %1 the path it takes) is the sentence that names
// it. False, *Erreur saying why, when it could not be moved.
bool MetDeCoteSous(const QString& Dossier, const QString& Nom, const QString& Suffixe, const QString& Phrase,
                   QString* Erreur = nullptr);

// What was set aside and waits for its name, in one folder or several: found, shown by the
// caller, then named.
class Ecarts {
 public:
  // Finds what waits in Dossier (a few at a time: the others at the next call) and adds to
  // Phrases() the sentence that names each under the name it is to take (the sentence of the step
  // that set it aside, or, for what a stopped run left, one that says what it is and where it is
  // to lie). What a stopped run left counts only in the form the program composes its waiting
  // names in: a name of any other form (one holding a line break or a direction mark, one the
  // program gives none of its files) is someone else's file, neither said nor renamed. Nothing is
  // renamed here.
  void Trouve(const QString& Dossier);
  // The sentences, to show at once in one box: one each for a few, one for them all (their count
  // and a few of their names) when there are more.
  const QStringList& Phrases() const { return dits_; }
  // After the box: each thing found takes the name its sentence gave (never over anything; a
  // failed rename tried once more). What cannot keeps its waiting name, said again by the next
  // Trouve.
  void Nomme();

 private:
  struct Entree {
    QString dossier;
    QByteArray attente, final;
    quint64 dev = 0, dossierIno = 0, ino = 0;
    QString phrase;  // the sentence of the name it was to take first
  };
  void Resume();
  QList<Entree> entrees_;
  QStringList phrases_;  // one for each thing found
  QStringList dits_;     // what Phrases() gives
  qsizetype restants_ = 0;  // found and left for a later call
};

}  // namespace platform::propre
