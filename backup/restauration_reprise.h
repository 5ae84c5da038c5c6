// The recovery, at the next start, of a restore the end of the process stopped. Only a restore
// this program recorded for the data folder is acted on, and only marks holding its token: any
// other mark changes nothing. What holds the user's data is removed only once the data stand
// whole in the data folder; the record stays until nothing of the restore is left. A recovery
// that can neither end nor undo says where the data are, and the start then writes nothing.
#pragma once

#include <QString>

namespace sauvegarde {

// What the recovery of a restore stopped before its end did. Notice: "" when there was nothing;
// else the French notice that tells the user what happened and where the data are. Finie: false
// when something of the restore is left (the data folder not back in its place, or what the
// restore left not removed): the notice says where the data are, nothing that may hold them was
// removed, and the record stays for the next start. Entier: false when the data folder holds
// neither the former data nor the restored data whole (a switch inside it neither ended nor
// undone, the folder set aside and not back in its place, another folder under its name): nothing
// may run on it or write into it, so that a later start can end the recovery.
struct Reprise {
  QString Notice;
  bool Finie = true;
  bool Entier = true;
};

// Removes what a restore of DataPath stopped before its end left beside it, and puts the data
// folder back in place when the restore had moved it aside. Every rename and removal is checked.
Reprise RepriseRestauration(const QString& DataPath);

}  // namespace sauvegarde
