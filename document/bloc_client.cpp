// The client block of a document as it is shown and printed.
#include "document/bloc_client.h"

#include <QStringList>

namespace bloc_client {

bool LigneMontree(int Rang, const QString& Texte) { return Rang != 1 || !Texte.trimmed().isEmpty(); }

QString TexteImprime(const std::array<document::Cadre, 6>& Lignes) {
  QStringList l;
  for (int k : {0, 1, 2, 3, 5}) {
    const QString& t = Lignes[static_cast<size_t>(k)].texte;
    if (LigneMontree(k, t)) l << t;
  }
  return l.join(u'\n') + u'\n' + u'\n' + Lignes[4].texte;
}

}  // namespace bloc_client
