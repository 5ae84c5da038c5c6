// The program's own hidden files of a folder (the record of the saves in progress, the kept
// document, a restore's marks): written and read under their own name in that folder, never
// through what stands there. A folder handed over, a shared drive or a restored backup may hold
// anything under such a name: a link is never followed (a write replaces the link itself, a read
// finds nothing); a folder, a FIFO, a device, or a regular file larger than the program ever
// writes there, is no file of ours: it is set aside under a free name beside it (".ecarte",
// ".ecarte-2" …) and named once in a French sentence, and the program goes on with the name free.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform::propre {

enum class Etat {
  Aucun,      // nothing of ours under the name (nothing there, or a link)
  Lu,         // the bytes of the regular file
  Ecarte,     // something else stood there: set aside, Lecture::message names it
  Illisible,  // it could not be read (nor set aside): Lecture::message says why
};
struct Lecture {
  Etat etat = Etat::Aucun;
  QByteArray octets;
  QString message;
};

// Reads the file Nom (one name, no "/") of the folder Dossier (reached by its path, links
// followed). A regular file of at most Max bytes is read; with Ecarter, what is not one is set
// aside; without, it reads as nothing (Aucun) and stays.
Lecture Lit(const QString& Dossier, const QString& Nom, qint64 Max, bool Ecarter = true);

// Writes Octets as the whole file Nom of Dossier, through a temporary file renamed over the name
// (the old file whole on failure). A link under the name is replaced, never followed; anything
// else that is not a regular file is set aside first, the sentence that names it in *Ecart. False
// with *Erreur saying why when the file could not be written.
bool Ecrit(const QString& Dossier, const QString& Nom, const QByteArray& Octets, QString* Erreur = nullptr,
           QString* Ecart = nullptr);

// Removes the file Nom of Dossier (a link itself, never what it names); what is not a regular file
// or a link is no file of ours and stays. True when no file of ours is left there.
bool Retire(const QString& Dossier, const QString& Nom, QString* Erreur = nullptr);

// Sets aside what stands under Nom in Dossier (renamed to a free name beside it, never over
// anything); the sentence that names it, Pourquoi saying what it was. "" when it could not be
// moved (*Erreur then says why).
QString MetDeCote(const QString& Dossier, const QString& Nom, const QString& Pourquoi, QString* Erreur = nullptr);

}  // namespace platform::propre
