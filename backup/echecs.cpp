// The failures of backup/'s commands as text (see backup/echecs.h).
#include "backup/echecs.h"

#include <QStringList>

namespace sauvegarde {

QString TexteEchecs(const Echecs& e, int Max) {
  QStringList l;
  for (size_t i = 0; i < e.size() && static_cast<int>(i) < Max; ++i)
    l << e[i].Chemin + QStringLiteral(" : ") + e[i].Raison;
  if (static_cast<int>(e.size()) > Max)
    l << QStringLiteral("... et %1 autres").arg(static_cast<int>(e.size()) - Max);
  return l.join(QStringLiteral("\r\n"));
}

}  // namespace sauvegarde
