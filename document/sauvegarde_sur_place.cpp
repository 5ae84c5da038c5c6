// A restore made inside the data folder (see document/sauvegarde_sur_place.h).
#include "document/sauvegarde_sur_place.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "document/sauvegarde_releve.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace sauvegarde::surplace {

namespace paths = platform::paths;

namespace {

bool g_force = false;
const bool kRemiseForce = platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_force = false; });

// The phases the mark holds: the former entries are going aside, then the restored ones in.
constexpr char kSortie[] = "sortie";
constexpr char kEntree[] = "entree";

QByteArray Octets(const QString& p) { return QFile::encodeName(p); }

QByteArray Joint(const QByteArray& d, const QByteArray& n) { return d + '/' + n; }

bool EstNomDeTravail(const QByteArray& n) {
  return n == Octets(kTravail) || n == Octets(kAncien) || n == Octets(kBascule);
}

// The entries of the folder d but "." and ".."; with Propres, not the restore's own names nor
// the temporary files of a mark being written.
std::vector<QByteArray> Entrees(const QByteArray& d, bool Propres) {
  std::vector<QByteArray> out;
  DIR* dir = ::opendir(d.constData());
  if (!dir) return out;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray n(e->d_name);
    if (n == "." || n == "..") continue;
    if (Propres && (EstNomDeTravail(n) || n.startsWith("." + Octets(kBascule) + ".tmp"))) continue;
    out.push_back(n);
  }
  ::closedir(dir);
  return out;
}

// The mark of the switch: its phase and the token of the restore, on one line.
bool Marque(const QString& Data, const char* Phase, const QString& Jeton) {
  return platform::writeFileAtomic(paths::join(Data, kBascule), QByteArray(Phase) + ' ' + Jeton.toLatin1());
}

// The phase the mark of the restore Jeton holds; "" when there is no mark or it is not this
// restore's.
QByteArray PhaseDe(const QString& Data, const QString& Jeton) {
  const QList<QByteArray> mots = releve::LitMarque(paths::join(Data, kBascule)).split(' ');
  if (mots.size() != 2 || !releve::EstJeton(Jeton) || mots[1] != Jeton.toLatin1()) return {};
  return mots[0];
}

void Supprime(const QByteArray& p) {
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(p.toStdString()), ec);
}

// Moves every entry of De (but the restore's own names) to Vers; the names moved go to Faits.
// False at the first failure (errno set).
bool Deplace(const QByteArray& De, const QByteArray& Vers, std::vector<QByteArray>& Faits,
             const std::function<void()>& Apres = {}) {
  for (const QByteArray& n : Entrees(De, true)) {
    if (::rename(Joint(De, n).constData(), Joint(Vers, n).constData()) != 0) return false;
    Faits.push_back(n);
    if (Apres) Apres();
  }
  return true;
}

void Remet(const QByteArray& De, const QByteArray& Vers, const std::vector<QByteArray>& Noms) {
  for (const QByteArray& n : Noms) (void)::rename(Joint(De, n).constData(), Joint(Vers, n).constData());
}

}  // namespace

bool Requis(const QString& Data) {
  if (g_force) return true;
  const QString parent = QFileInfo(Data).absolutePath();
  struct stat sd {}, sp {};
  if (::stat(Octets(Data).constData(), &sd) != 0 || ::stat(Octets(parent).constData(), &sp) != 0)
    return false;
  return sd.st_dev != sp.st_dev || ::access(Octets(parent).constData(), W_OK | X_OK) != 0;
}

bool setForce(bool Force) {
  const bool ancien = g_force;
  g_force = Force;
  return ancien;
}

QString Travail(const QString& Data) { return paths::join(Data, kTravail); }

bool Bascule(const QString& Data, const QString& Jeton, Echecs& echecs,
             const std::function<void(const QString&)>& Passe) {
  const QByteArray d = Octets(Data), t = Octets(Travail(Data)), a = Octets(paths::join(Data, kAncien));
  const auto echec = [&](const QString& raison) {
    echecs.push_back({Data, raison});
    return false;
  };
  Supprime(a);
  if (::mkdir(a.constData(), 0700) != 0)
    return echec(QStringLiteral("le dossier de côté ne peut être créé : ") + platform::RaisonEcriture(errno));
  if (!Marque(Data, kSortie, Jeton)) {
    Supprime(a);
    return echec(QStringLiteral("le dossier de données ne peut être écrit"));
  }
  std::vector<QByteArray> sortis, entres;
  const auto annule = [&](int err, const QString& quoi) {
    Remet(d, t, entres);
    Remet(a, d, sortis);
    ::unlink(Octets(paths::join(Data, kBascule)).constData());
    Supprime(a);
    return echec(quoi + platform::RaisonEcriture(err));
  };
  if (!Deplace(d, a, sortis, [&] { if (Passe) Passe(QStringLiteral("sortie")); }))
    return annule(errno, QStringLiteral("un élément du dossier de données ne peut être mis de côté : "));
  if (!Marque(Data, kEntree, Jeton)) return annule(EIO, QStringLiteral("le dossier de données ne peut être écrit : "));
  if (!Deplace(t, d, entres, [&] { if (Passe) Passe(QStringLiteral("entree")); }))
    return annule(errno, QStringLiteral("un élément restauré ne peut prendre sa place : "));
  // The switch is done: from here the restored data stand, whatever happens. The mark goes last,
  // so that a start after an end of the process meanwhile knows the data folder is restored.
  if (Passe) Passe(QStringLiteral("basculee"));
  Supprime(a);
  Supprime(t);
  ::unlink(Octets(paths::join(Data, kBascule)).constData());
  return true;
}

QString Nettoie(const QString& Data, const QString& Jeton, bool* Fini) {
  if (Fini) *Fini = true;
  if (!releve::EstJeton(Jeton)) return {};
  const QByteArray d = Octets(Data), t = Octets(Travail(Data)), a = Octets(paths::join(Data, kAncien));
  const QByteArray phase = PhaseDe(Data, Jeton);
  struct stat st {};
  const bool travail = ::lstat(t.constData(), &st) == 0, ancien = ::lstat(a.constData(), &st) == 0;
  if (phase.isEmpty() && !travail && !ancien) return {};
  QString notice;
  if (phase == kSortie || phase == kEntree) {
    // The restored folder was complete before the switch began: the switch is completed.
    std::vector<QByteArray> faits;
    if ((phase == kSortie && !Deplace(d, a, faits)) || !Marque(Data, kEntree, Jeton) || !Deplace(t, d, faits)) {
      // Nothing is removed: both contents stay for the next start, which tries again.
      if (Fini) *Fini = false;
      return QStringLiteral("Une restauration a été interrompue pendant qu'elle remettait les données, "
                            "et elle ne peut être terminée maintenant : ") +
             platform::RaisonEcriture(errno) + QStringLiteral(". Le dossier de données ") + Data +
             QStringLiteral(" garde les données restaurées dans ") + kTravail +
             QStringLiteral(" et l'ancien contenu dans ") + kAncien +
             QStringLiteral(" ; le programme réessaiera au prochain démarrage.");
    }
    notice = NoticeRestauree(Data);
  } else {
    notice = NoticeRestee(Data);
  }
  Supprime(a);
  Supprime(t);
  if (!phase.isEmpty()) ::unlink(Octets(paths::join(Data, kBascule)).constData());
  return notice;
}

QString NoticeRestee(const QString& Data) {
  return QStringLiteral("Une restauration a été interrompue avant sa fin : le dossier de données ") +
         Data + QStringLiteral(" est resté tel qu'il était, et ce qu'elle avait commencé a été supprimé.");
}

QString NoticeRestauree(const QString& Data) {
  return QStringLiteral("Une restauration a été interrompue juste après avoir remis les données : le "
                        "dossier de données ") +
         Data + QStringLiteral(" contient les données restaurées, et l'ancien contenu laissé de côté a "
                               "été supprimé.");
}

}  // namespace sauvegarde::surplace
