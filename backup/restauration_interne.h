// What the restore (backup/restauration.cpp) and its recovery at the next start
// (backup/restauration_reprise.cpp) share: the names the restore uses beside the data folder,
// its mark and the test hook of its steps.
#pragma once

#include <QByteArray>
#include <QString>

namespace sauvegarde::interne {

// The mark that a folder is a restored folder not yet in place (or in place, its former folder
// still being removed); it holds the token of the restore's record.
inline const QString kMarque = QStringLiteral(".restauration-en-cours");

// The names a restore of the data folder Data uses beside it: the restored folder while it is
// made, and the data folder set aside when the names cannot be exchanged at once.
QString DossierRestaure(const QString& Data);
QString DossierEcarte(const QString& Data);

// Calls the test hook of the restore's steps (setEtapeRestauration).
void Passe(const QString& Etape);

// The mount points that lie inside the folder Dossier (canonical), Dossier itself excluded, found
// in the system's mount table whatever their file system (a bind mount of a folder of the same
// file system included) and, where the table cannot be read, by the mount-root mark of each
// folder; "" when there is none.
QString PointDeMontageDans(const QString& Dossier);
// True when the folder Dossier is itself the root of a mount.
bool EstRacineDeMontage(const QString& Dossier);

}  // namespace sauvegarde::interne
