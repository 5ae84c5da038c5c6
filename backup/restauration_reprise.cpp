// The recovery, at the next start, of a restore that the end of the process stopped (see
// backup/restauration_reprise.h). The restore keeps a record of itself outside the
// data folder (backup/restauration_releve.h) and a mark holding the same token in the folder it
// prepares; from them and from the names beside the data folder, the recovery knows how far the
// restore went. Nothing that may hold the user's data is removed before the data folder stands
// whole, and the record is erased only once nothing of the restore is left.
#include "backup/restauration_reprise.h"
#include "backup/restauration_interne.h"
#include "backup/copie.h"
#include "backup/restauration_releve.h"
#include "backup/restauration_sur_place.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/chemin_donnees.h"
#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace interne;
using copie::Existe;
using copie::RetireFichier;
using platform::chemin_donnees::Canonique;

namespace {

QString NoticeRemis(const QString& Data, const QString& Reste) {
  return QStringLiteral("Une restauration a été interrompue avant sa fin : le dossier de données ") + Data +
         (Reste.isEmpty() ? QStringLiteral(" a été remis tel qu'il était avant elle, et ce qu'elle avait commencé a "
                                           "été supprimé.")
                          : QStringLiteral(" a été remis tel qu'il était avant elle. ") + Reste);
}

// A restore made beside the data folder: the restored folder prepared under DossierRestaure, put
// in place by one exchange of names, or, where names cannot be exchanged, by two renames with the
// data folder set aside under DossierEcarte between them.
Reprise RepriseACote(const QString& data, const QString& jeton) {
  const QString neuf = DossierRestaure(data), ecarte = DossierEcarte(data);
  const QString marque = paths::join(data, kMarque);
  // The mark of the restored folder, once in the data folder's place, holds the token.
  const bool enPlace = releve::LitMarque(marque) == jeton.toLatin1();
  Reprise r;
  QString aRetirer;  // what holds nothing the user needs once the data folder stands
  // The notice of what the data folder holds, given what became of what was left beside it.
  std::function<QString(const QString& Reste)> notice;
  if (Existe(ecarte) && !Existe(data)) {
    // Ended between the two renames: the former folder comes back. Until it has, nothing is
    // removed: it is the user's only copy.
    if (::rename(QFile::encodeName(ecarte).constData(), QFile::encodeName(data).constData()) != 0) {
      r.Finie = false;
      r.Entier = false;
      r.Notice = QStringLiteral("Une restauration a été interrompue avant sa fin, et le dossier de données ne "
                                "peut être remis à sa place (") +
                 copie::TexteErrno(errno) +
                 QStringLiteral(") : vos données sont, telles qu'avant la restauration, dans le dossier ") + ecarte +
                 QStringLiteral(". Rien n'a été supprimé ; le programme réessaiera au prochain démarrage. Vous "
                                "pouvez aussi renommer vous-même ce dossier en ") +
                 data + QStringLiteral(".");
      return r;
    }
    notice = [&](const QString& reste) { return NoticeRemis(data, reste); };
    aRetirer = neuf;
  } else if (Existe(ecarte)) {
    if (!enPlace) {
      // A data folder that is not the restored one, and the former one set aside: both may hold
      // the user's data, and neither is removed, nor used until the user keeps one.
      r.Finie = false;
      r.Entier = false;
      r.Notice = QStringLiteral("Une restauration a été interrompue avant sa fin. Le dossier ") + ecarte +
                 QStringLiteral(" contient les données telles qu'avant elle, et un autre dossier porte "
                                "maintenant le nom du dossier de données ") +
                 data + QStringLiteral(". Rien n'a été supprimé : gardez celui des deux que vous voulez "
                                       "utiliser sous le nom ") +
                 data + QStringLiteral(".");
      return r;
    }
    // The restored folder is in place: what was set aside is the former folder.
    notice = [&](const QString& reste) { return surplace::NoticeRestauree(data, reste); };
    aRetirer = ecarte;
  } else if (enPlace) {
    // Exchanged: the restored folder's former name holds the former folder.
    notice = [&](const QString& reste) { return surplace::NoticeRestauree(data, reste); };
    aRetirer = neuf;
  } else if (Existe(neuf)) {
    notice = [&](const QString& reste) { return surplace::NoticeRestee(data, reste); };
    aRetirer = neuf;
  }
  QString pourquoi;
  if (!aRetirer.isEmpty() && Existe(aRetirer) && !copie::Supprime(aRetirer, &pourquoi)) {
    r.Notice = notice(QStringLiteral("Le dossier ") + aRetirer +
                      QStringLiteral(", que la restauration avait laissé, n'a pu être supprimé (") + pourquoi +
                      QStringLiteral(") ; le programme réessaiera au prochain démarrage."));
    r.Finie = false;  // the record stays
    return r;
  }
  if (notice) r.Notice = notice({});
  if (enPlace && !RetireFichier(marque)) {
    r.Notice += QStringLiteral(" La marque ") + marque + QStringLiteral(" n'a pu être retirée (") +
                copie::TexteErrno(errno) + QStringLiteral(") ; le programme réessaiera au prochain démarrage.");
    r.Finie = false;
    return r;
  }
  releve::Efface(jeton);
  return r;
}

}  // namespace

Reprise RepriseRestauration(const QString& DataPath) {
  if (DataPath.isEmpty()) return {};
  const QString data = Canonique(paths::toNative(DataPath));
  // Only a restore this program recorded for this folder: any mark without its record, whoever
  // put it there, is none of ours.
  const releve::Releve rel = releve::Lit(data);
  if (rel.Jeton.isEmpty()) return {};
  if (!rel.SurPlace) return RepriseACote(data, rel.Jeton);
  // A restore made inside the data folder: completed or removed.
  Reprise r;
  bool fini = true;
  r.Notice = surplace::Nettoie(data, rel.Jeton, &fini, &r.Entier);
  if (!fini) {
    // What holds data is kept, and the record too, for the next start.
    r.Finie = false;
    return r;
  }
  const QString marque = paths::join(data, kMarque);
  if (releve::LitMarque(marque) == rel.Jeton.toLatin1()) {
    if (r.Notice.isEmpty()) r.Notice = surplace::NoticeRestauree(data);
    if (!RetireFichier(marque)) {
      r.Notice += QStringLiteral(" La marque ") + marque + QStringLiteral(" n'a pu être retirée (") +
                  copie::TexteErrno(errno) + QStringLiteral(") ; le programme réessaiera au prochain démarrage.");
      r.Finie = false;
      return r;
    }
  }
  releve::Efface(rel.Jeton);
  return r;
}

}  // namespace sauvegarde
