// The rules of the client panel that do not depend on controls.
#include "document/clients_filtre.h"

#include <algorithm>

namespace clients {

namespace {

// True when Corps (what stands between "[" and "]") is a list the wildcard match accepts: no
// range whose end comes before its start.
bool ListeValide(QStringView Corps) {
  if (Corps.size() > 1 && Corps[0] == u'!') Corps = Corps.mid(1);
  for (qsizetype k = 0; k + 2 < Corps.size(); ++k) {
    if (Corps[k + 1] != u'-') continue;
    if (Corps[k + 2] < Corps[k]) return false;
    k += 2;
  }
  return true;
}

}  // namespace

QString TexteRecherche(const QString& Texte) {
  QString sortie;
  sortie.reserve(Texte.size() + 8);
  for (qsizetype i = 0; i < Texte.size(); ++i) {
    if (Texte[i] != u'[') {
      sortie += Texte[i];
      continue;
    }
    const qsizetype fin = Texte.indexOf(u']', i + 1);
    if (fin >= 0 && ListeValide(QStringView(Texte).mid(i + 1, fin - i - 1))) {
      sortie += QStringView(Texte).mid(i, fin - i + 1);
      i = fin;
    } else {
      // "[[]" is the list holding only "[": the bracket matches itself.
      sortie += QStringLiteral("[[]");
    }
  }
  return sortie;
}

QHash<QString, int> PremieresReferences(const QStringList& Table, int Nombre) {
  QHash<QString, int> premieres;
  premieres.reserve(Nombre);
  const int fin = std::min(Nombre, static_cast<int>(Table.size()) - 1);
  for (int j = 1; j <= fin; ++j) {
    const QString numero = pick::Champ(1, Table.at(j)).toString();
    if (!premieres.contains(numero)) premieres.insert(numero, j);
  }
  return premieres;
}

}  // namespace clients
