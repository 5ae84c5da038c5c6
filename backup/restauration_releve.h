// The record a restore keeps of itself outside every data folder, so that a start acts on a
// restore's marks only when this program made them. A restore in progress is a file of the
// program's configuration folder, named by a random token, that names the data folder and how the
// restore is made; the restore's marks in the data folder hold the same token. A backup brings
// files into the data folder only: it can never bring a record, and a mark it brings never holds
// the token of one.
#pragma once

#include <QString>

namespace sauvegarde::releve {

// A restore in progress: its token ("" when none is recorded) and whether it is made inside the
// data folder (sauvegarde::surplace) or beside it.
struct Releve {
  QString Jeton;
  bool SurPlace = false;
};

// The folder of the records: "Brix/restaurations" in the configuration folder.
QString Dossier();

// A new token: 32 hexadecimal digits from the system's random source.
QString NouveauJeton();

// True when Texte is a token as NouveauJeton makes them.
bool EstJeton(const QString& Texte);

// Records the restore Jeton of the data folder Data; false with the French reason in *Erreur
// when the record cannot be written (the restore then does not start).
bool Inscrit(const QString& Data, const QString& Jeton, bool SurPlace, QString* Erreur);

// The restore recorded for the data folder Data: the record whose folder is the same entry on disk
// (the same parent folder, by device and inode, and the same name), whether Data exists or not.
Releve Lit(const QString& Data);

// Removes the record Jeton (nothing when there is none).
void Efface(const QString& Jeton);

// What the mark file Marque holds, blanks around it removed: at most its first 128 bytes, "" when
// it is missing or no regular file (a link is not followed).
QByteArray LitMarque(const QString& Marque);

}  // namespace sauvegarde::releve
