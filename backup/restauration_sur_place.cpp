// A restore made inside the data folder (see backup/restauration_sur_place.h).
#include "backup/restauration_sur_place.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "backup/restauration_interne.h"
#include "backup/copie.h"
#include "backup/restauration_releve.h"
#include "platform/atomicfile.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace sauvegarde::surplace {

namespace paths = platform::paths;
// The file helpers the backup and the restore share: by handle, never crossing a mount, errno
// telling why something is left.
using copie::Existe;
using copie::Joint;
using copie::RetireFichier;
using copie::Supprime;

namespace {

bool g_force = false;
const bool kRemiseForce = platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_force = false; });

// The phases the mark holds: the former entries are going aside, then the restored ones in, then
// all are in and what was set aside is being removed.
constexpr char kSortie[] = "sortie";
constexpr char kEntree[] = "entree";
constexpr char kFaite[] = "faite";

QByteArray Octets(const QString& p) { return QFile::encodeName(p); }

bool EstNomDeTravail(const QByteArray& n) {
  return n == Octets(kTravail) || n == Octets(kAncien) || n == Octets(kBascule);
}

bool EstTemporaireMarque(const QByteArray& n) { return n.startsWith("." + Octets(kBascule) + ".tmp"); }

// The names of the entries of the folder d; with Propres, not the restore's own names nor the
// temporary files of a mark being written. nullopt when d cannot be listed whole.
std::optional<std::vector<QByteArray>> Entrees(const QByteArray& d, bool Propres) {
  std::vector<copie::Entree> liste;
  if (!copie::Parcourt(d, {}, {}, liste, false)) return std::nullopt;
  std::vector<QByteArray> out;
  for (const copie::Entree& e : liste)
    if (!Propres || !(EstNomDeTravail(e.Relatif) || EstTemporaireMarque(e.Relatif))) out.push_back(e.Relatif);
  return out;
}

// The mark of the switch: its phase and the token of the restore, on one line.
bool Marque(const QString& Data, const char* Phase, const QString& Jeton) {
  // Under its own name: whatever link stands there is replaced, never followed.
  return platform::propre::Ecrit(Data, kBascule, QByteArray(Phase) + ' ' + Jeton.toLatin1());
}

// The phase the mark of the restore Jeton holds; "" when there is no mark or it is not this
// restore's.
QByteArray PhaseDe(const QString& Data, const QString& Jeton) {
  const QList<QByteArray> mots = releve::LitMarque(paths::join(Data, kBascule)).split(' ');
  if (mots.size() != 2 || !releve::EstJeton(Jeton) || mots[1] != Jeton.toLatin1()) return {};
  return mots[0];
}

// Moves every entry of De (but the restore's own names) to Vers, never over an entry of Vers; the
// names moved go to Faits. False at the first failure (errno set).
bool Deplace(const QByteArray& De, const QByteArray& Vers, std::vector<QByteArray>& Faits,
             const std::function<void()>& Apres = {}) {
  const auto noms = Entrees(De, true);
  if (!noms) return false;
  for (const QByteArray& n : *noms) {
    const QByteArray vers = Joint(Vers, n);
    if (Existe(vers)) {
      errno = EEXIST;
      return false;
    }
    if (::rename(Joint(De, n).constData(), vers.constData()) != 0) return false;
    Faits.push_back(n);
    if (Apres) Apres();
  }
  return true;
}

// Moves the names back from De to Vers; false (errno set) when one could not go.
bool Remet(const QByteArray& De, const QByteArray& Vers, const std::vector<QByteArray>& Noms) {
  bool tout = true;
  int err = 0;
  for (const QByteArray& n : Noms)
    if (::rename(Joint(De, n).constData(), Joint(Vers, n).constData()) != 0) {
      tout = false;
      err = errno;
    }
  if (!tout) errno = err;
  return tout;
}

// The temporary files of the mark's writes that could not be removed when a write failed (at the
// data folder's root). True when none is left.
bool RetireTemporairesMarque(const QByteArray& d) {
  const auto noms = Entrees(d, false);
  if (!noms) return false;
  bool tout = true;
  for (const QByteArray& n : *noms)
    if (EstTemporaireMarque(n) && !RetireFichier(Joint(d, n))) tout = false;
  return tout;
}

bool TemporairesMarque(const QByteArray& d) {
  const auto noms = Entrees(d, false);
  return noms && std::any_of(noms->begin(), noms->end(), EstTemporaireMarque);
}

// Where the two contents are while a switch is neither done nor undone: each in its hidden folder
// (with what of it is at the root), or at the root alone when its folder is not there.
QString DeuxContenus(const QString& Data) {
  const bool ancien = Existe(paths::join(Data, kAncien)), travail = Existe(Travail(Data));
  return QStringLiteral("Le dossier de données ") + Data + QStringLiteral(" garde son ancien contenu ") +
         (ancien ? QStringLiteral("dans ") + kAncien + QStringLiteral(" (avec ce qui en est encore à sa racine)")
                 : QStringLiteral("à sa racine")) +
         QStringLiteral(", et les données restaurées ") +
         (travail ? QStringLiteral("dans ") + kTravail + QStringLiteral(" (avec ce qui en est déjà à sa racine)")
                  : QStringLiteral("à sa racine")) +
         QStringLiteral(" ; rien n'a été supprimé.");
}

}  // namespace

bool Requis(const QString& Data) {
  if (g_force) return true;
  const QString parent = QFileInfo(Data).absolutePath();
  struct stat sd {}, sp {};
  if (::stat(Octets(Data).constData(), &sd) != 0 || ::stat(Octets(parent).constData(), &sp) != 0)
    return false;
  return sd.st_dev != sp.st_dev || interne::EstRacineDeMontage(Data) ||
         ::access(Octets(parent).constData(), W_OK | X_OK) != 0;
}

bool setForce(bool Force) {
  const bool ancien = g_force;
  g_force = Force;
  return ancien;
}

QString Travail(const QString& Data) { return paths::join(Data, kTravail); }

bool Bascule(const QString& Data, const QString& Jeton, Echecs& echecs,
             const std::function<void(const QString&)>& Passe, QString* Avis, bool* Entier) {
  const QByteArray d = Octets(Data), t = Octets(Travail(Data)), a = Octets(paths::join(Data, kAncien));
  const QByteArray marque = Octets(paths::join(Data, kBascule));
  if (Avis) Avis->clear();
  if (Entier) *Entier = true;
  const auto echec = [&](const QString& raison) {
    echecs.push_back({Data, raison});
    return false;
  };
  // The restore checked that the name was free: only this restore made it.
  if (::mkdir(a.constData(), 0700) != 0)
    return echec(QStringLiteral("le dossier de côté ne peut être créé : ") + platform::RaisonEcriture(errno));
  // Once every entry is back where it was: the empty folder of the former entries and what a
  // failed write of the mark left go too. What of them cannot go stays named, with the mark's
  // record, for the next start.
  const auto retireDebut = [&] {
    if ((::rmdir(a.constData()) == 0 || errno == ENOENT) && RetireTemporairesMarque(d)) return false;
    if (Avis)
      *Avis = QStringLiteral("Le dossier de données ") + Data +
              QStringLiteral(" est resté tel qu'il était ; ce que la restauration avait commencé à sa racine (") +
              kAncien + QStringLiteral(", ") + kTravail + QStringLiteral(") n'a pu être supprimé (") +
              platform::RaisonEcriture(errno) + QStringLiteral(").");
    return false;
  };
  if (!Marque(Data, kSortie, Jeton)) {
    echec(QStringLiteral("le dossier de données ne peut être écrit"));
    return retireDebut();
  }
  std::vector<QByteArray> sortis, entres;
  // Every entry moved goes back: the restored ones first, then, under the mark's phase "sortie"
  // again, the former ones; only then the mark and the empty folder go. At each moment the root
  // holds what the mark's phase says (restored entries only while it says "entree", former ones
  // only while it says "sortie"), so that the next start can end the switch from wherever this
  // stops. When an entry cannot go back, nothing more is touched, and the user is told.
  const auto annule = [&](int err, const QString& quoi) {
    echec(quoi + platform::RaisonEcriture(err));
    if (!Remet(d, t, entres) || (!sortis.empty() && !Marque(Data, kSortie, Jeton)) || !Remet(a, d, sortis) ||
        ::unlink(marque.constData()) != 0) {
      if (Entier) *Entier = false;
      if (Avis)
        *Avis = QStringLiteral("La restauration n'a pu ni se terminer ni être défaite (") +
                platform::RaisonEcriture(errno) + QStringLiteral("). ") + DeuxContenus(Data);
      return false;
    }
    return retireDebut();
  };
  if (!Deplace(d, a, sortis, [&] { if (Passe) Passe(QStringLiteral("sortie")); }))
    return annule(errno, QStringLiteral("un élément du dossier de données ne peut être mis de côté : "));
  if (!Marque(Data, kEntree, Jeton)) return annule(EIO, QStringLiteral("le dossier de données ne peut être écrit : "));
  if (!Deplace(t, d, entres, [&] { if (Passe) Passe(QStringLiteral("entree")); }))
    return annule(errno, QStringLiteral("un élément restauré ne peut prendre sa place : "));
  // The switch is done: from here the restored data stand, whatever happens. The mark goes last,
  // so that a start after an end of the process meanwhile knows the data folder is restored.
  if (Passe) Passe(QStringLiteral("basculee"));
  (void)Marque(Data, kFaite, Jeton);  // without it the next start ends an ended switch: the same
  if (!Supprime(a) || !Supprime(t) || !RetireTemporairesMarque(d) || ::unlink(marque.constData()) != 0) {
    if (Avis)
      *Avis = QStringLiteral("L'ancien contenu du dossier de données, mis de côté dans ") +
              paths::join(Data, kAncien) + QStringLiteral(", n'a pu être supprimé entièrement (") +
              platform::RaisonEcriture(errno) + QStringLiteral(").");
  }
  return true;
}

QString Nettoie(const QString& Data, const QString& Jeton, bool* Fini, bool* Entier) {
  if (Fini) *Fini = true;
  if (Entier) *Entier = true;
  if (!releve::EstJeton(Jeton)) return {};
  const QByteArray d = Octets(Data), t = Octets(Travail(Data)), a = Octets(paths::join(Data, kAncien));
  const QByteArray marque = Octets(paths::join(Data, kBascule));
  const QByteArray phase = PhaseDe(Data, Jeton);
  const bool travail = Existe(t), ancien = Existe(a);
  if (phase.isEmpty() && !travail && !ancien && !TemporairesMarque(d)) return {};
  // Nothing can be done now: everything stays, the record too, and the next start tries again.
  const auto reste = [&](const QString& quoi) {
    const QString raison = platform::RaisonEcriture(errno);
    if (Fini) *Fini = false;
    if (Entier) *Entier = false;
    return QStringLiteral("Une restauration a été interrompue pendant qu'elle remettait les données, "
                          "et elle ne peut être ") +
           quoi + QStringLiteral(" maintenant : ") + raison + QStringLiteral(". ") + DeuxContenus(Data) +
           QStringLiteral(" Le programme réessaiera au prochain démarrage.");
  };
  // A switch whose former entries were never set aside (their folder is not there) while its
  // restored folder is there, with entries still to bring in: no switch of this program stands so (its folder
  // of the former entries is made before its mark), and the root holds the data folder's content
  // whole. Nothing is moved or removed: the start goes on with the data at the root, and what is
  // left is named, with the record, until it is gone.
  const auto laisse = [&] {
    if (Fini) *Fini = false;
    QStringList restes;
    for (const QString& n : {kTravail, kBascule})
      if (Existe(paths::join(Data, n))) restes << paths::join(Data, n);
    return QStringLiteral("Une restauration de ce dossier a laissé un travail qui ne peut être terminé, "
                          "mais le dossier de données ") +
           Data +
           QStringLiteral(" a ses données entières : il est utilisé tel quel, et rien n'y a été déplacé. "
                          "Ce que la restauration a laissé reste à sa place : ") +
           restes.join(QStringLiteral(", ")) +
           QStringLiteral(" ; supprimez-le si vous n'en avez pas besoin.");
  };
  // What is left once the data stand whole: removed, the mark last. The notice says what the
  // data folder holds, then whether what was left beside the data is gone or still there.
  const auto retire = [&](bool Restauree) {
    QString reste;
    if (!Supprime(a) || !Supprime(t) || !RetireTemporairesMarque(d) ||
        (!phase.isEmpty() && !RetireFichier(marque))) {
      if (Fini) *Fini = false;
      reste = QStringLiteral("Ce que la restauration avait laissé dans ") + Data + QStringLiteral(" (") + kTravail +
              QStringLiteral(", ") + kAncien + QStringLiteral(") n'a pu être supprimé : ") +
              platform::RaisonEcriture(errno) + QStringLiteral(" ; le programme réessaiera au prochain démarrage.");
    }
    return Restauree ? NoticeRestauree(Data, reste) : NoticeRestee(Data, reste);
  };
  if (phase == kFaite) return retire(true);
  if (phase == kSortie || phase == kEntree) {
    if (travail && !ancien) {
      // Under "entree" an empty restored folder is what is left once all came in: nothing moves.
      const auto noms = Entrees(t, true);
      if (phase == kSortie || !noms || !noms->empty()) return laisse();
    }
    if (travail) {
      // The restored folder was complete before the switch began: the switch is completed.
      std::vector<QByteArray> faits;
      // The mark says "entree" before the first restored entry comes in (already so in that phase).
      if ((phase == kSortie && (!Deplace(d, a, faits) || !Marque(Data, kEntree, Jeton))) || !Deplace(t, d, faits))
        return reste(QStringLiteral("terminée"));
      (void)Marque(Data, kFaite, Jeton);
      return retire(true);
    }
    // No restored folder to end the switch with: what was set aside comes back, over nothing.
    std::vector<QByteArray> faits;
    if (ancien && !Deplace(a, d, faits)) return reste(QStringLiteral("défaite"));
    return retire(false);
  }
  // Only a preparation: the data folder's entries never moved.
  return retire(false);
}

QString NoticeRestee(const QString& Data, const QString& Reste) {
  return QStringLiteral("Une restauration a été interrompue avant sa fin : le dossier de données ") + Data +
         (Reste.isEmpty() ? QStringLiteral(" est resté tel qu'il était, et ce qu'elle avait commencé a été supprimé.")
                          : QStringLiteral(" est resté tel qu'il était. ") + Reste);
}

QString NoticeRestauree(const QString& Data, const QString& Reste) {
  return QStringLiteral("Une restauration a été interrompue juste après avoir remis les données : le "
                        "dossier de données ") +
         Data +
         (Reste.isEmpty() ? QStringLiteral(" contient les données restaurées, et l'ancien contenu laissé de côté a "
                                           "été supprimé.")
                          : QStringLiteral(" contient les données restaurées. ") + Reste);
}

}  // namespace sauvegarde::surplace
