// The names backup/ reads in paths and in a data folder's root (see backup/noms.h).
#include "backup/noms.h"

#include <QRegularExpression>

#include <algorithm>

#include "backup/copie.h"
#include "backup/restauration_interne.h"
#include "backup/restauration_sur_place.h"
#include "document/document_garde.h"
#include "document/enregistrement_en_cours.h"
#include "platform/chemin_donnees.h"

namespace sauvegarde {

namespace {
// A name or the temporary file ".<name>.tmp…" a write of it makes beside it.
bool EstNomOuTemporaire(const QByteArray& Nom, const QString& n) {
  const QByteArray o = n.toUtf8();
  // Bytes are compared exactly, so a twin in another letter case does not match; whatever follows
  // ".tmp" is accepted, since only the beginning is tested.
  return Nom == o || Nom.startsWith("." + o + ".tmp");
}
}  // namespace

QString FName(const QString& Path) {
  // lastIndexOf gives -1 for a separator that is absent, so the larger index is the last separator
  // of either kind: "C:\a/b.txt" gives 2 and 4, hence "b.txt". A path ending in a separator gives
  // an empty name.
  const qsizetype i = std::max(Path.lastIndexOf(QLatin1Char('\\')), Path.lastIndexOf(QLatin1Char('/')));
  return i < 0 ? Path : Path.mid(i + 1);
}

bool isDefautPath(const QString& Path, const QString& DataPath) {
  return platform::chemin_donnees::EstDans(Path, DataPath);
}

bool EstFichierPropre(const QString& Nom) {
  // Compiled once, at the first call. ".*" may match nothing, so "Langue.ini" counts too, while
  // "Langue.ini.bak" is kept out by the end anchor.
  static const QRegularExpression langue(QStringLiteral("^Langue.*\\.ini$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return copie::MemeNom(Nom, QStringLiteral("Param.ini")) || copie::MemeNom(Nom, QStringLiteral("Docs.ini")) ||
         copie::MemeNom(Nom, QStringLiteral("Language.csv")) || langue.match(Nom).hasMatch();
}

bool EstFichierCache(const QByteArray& Nom) {
  return EstNomOuTemporaire(Nom, encours::kFichier) || EstNomOuTemporaire(Nom, garde::kFichier);
}

bool EstNomReserve(const QByteArray& Nom) {
  for (const QString& n : {interne::kMarque, surplace::kTravail, surplace::kAncien, surplace::kBascule})
    if (EstNomOuTemporaire(Nom, n)) return true;
  // Every name EstFichierCache accepts is therefore reserved as well, but not the reverse.
  return EstFichierCache(Nom);
}

}  // namespace sauvegarde
