// The records of the restores in progress (see backup/restauration_releve.h).
#include "backup/restauration_releve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/paths.h"

namespace sauvegarde::releve {

namespace paths = platform::paths;

namespace {

// A record: the data folder's path (its bytes on disk) on the first line, the way the restore is
// made on the second.
constexpr char kSurPlace[] = "sur place";
constexpr char kACote[] = "a cote";
constexpr qint64 kTailleMax = 8192;

// The folder that holds Chemin and Chemin's own name: two paths name the same entry, whether the
// entry exists or not, when their folders are the same folder on disk (platform::paths::sameFile)
// and their names are the same bytes.
struct Place {
  QString dossier;
  QByteArray nom;
  bool ok = false;
};
Place PlaceDe(const QByteArray& Chemin) {
  Place p;
  QByteArray c = Chemin;
  while (c.size() > 1 && c.endsWith('/')) c.chop(1);
  const qsizetype barre = c.lastIndexOf('/');
  if (barre < 0) return p;
  p.nom = c.mid(barre + 1);
  p.dossier = QFile::decodeName(barre == 0 ? QByteArray("/") : c.left(barre));
  p.ok = !p.nom.isEmpty();
  return p;
}
bool MemePlace(const Place& a, const Place& b) {
  return a.ok && b.ok && a.nom == b.nom && paths::sameFile(a.dossier, b.dossier);
}

// At most Max bytes of the regular file Chemin (a link is not followed, nothing is waited for).
QByteArray LitDebut(const QString& Chemin, qint64 Max) {
  const int fd = ::open(QFile::encodeName(Chemin).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    out.resize(Max);
    const ssize_t n = ::read(fd, out.data(), size_t(Max));
    out.resize(n > 0 ? n : 0);
  }
  ::close(fd);
  return out;
}

// Makes the folder Chemin and every missing level above it. False with errno as the system set
// it for the level that could not be made (ENOTDIR where something else than a folder stands):
// the reason the user is told. QDir::mkpath does not keep errno (later Qt versions look the
// folder up again after a failed mkdir).
bool CreeNiveaux(const QString& Chemin) {
  const QByteArray c = QFile::encodeName(Chemin);
  for (qsizetype i = 1; i <= c.size(); ++i) {
    if (i < c.size() && c.at(i) != '/') continue;
    const QByteArray niveau = c.left(i);
    if (::mkdir(niveau.constData(), 0777) == 0) continue;
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(niveau.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    errno = err == EEXIST ? ENOTDIR : err;
    return false;
  }
  return true;
}

}  // namespace

QString Dossier() { return paths::configHome() + QStringLiteral("/Brix/restaurations"); }

QString NouveauJeton() {
  quint32 mots[4];
  QRandomGenerator::system()->fillRange(mots);
  QString t;
  for (quint32 m : mots) t += QStringLiteral("%1").arg(m, 8, 16, QLatin1Char('0'));
  return t;
}

bool EstJeton(const QString& Texte) {
  static const QRegularExpression jeton(QStringLiteral("^[0-9a-f]{32}$"));
  return jeton.match(Texte).hasMatch();
}

bool Inscrit(const QString& Data, const QString& Jeton, bool SurPlace, QString* Erreur) {
  const auto refus = [&](const QString& pourquoi) {
    if (Erreur)
      *Erreur = QStringLiteral("la restauration ne peut être notée dans ") + Dossier() +
                QStringLiteral(" : ") + pourquoi;
    return false;
  };
  if (!EstJeton(Jeton)) return refus(QStringLiteral("jeton invalide"));
  if (!CreeNiveaux(Dossier())) {
    const int err = errno;
    return refus(QStringLiteral("le dossier ne peut être créé : ") + platform::RaisonEcriture(err));
  }
  // A new name (the token is new), written whole in one act: through a temporary file renamed
  // once complete, so that the end of the process at any call leaves no record or a whole one
  // (the temporary file of a process that has ended goes at the next reading).
  const QString fichier = paths::join(Dossier(), Jeton);
  struct stat st {};
  if (::lstat(QFile::encodeName(fichier).constData(), &st) == 0) return refus(QStringLiteral("le jeton existe déjà"));
  QString pourquoi;
  if (!platform::writeFileAtomic(fichier, QFile::encodeName(Data) + '\n' + (SurPlace ? kSurPlace : kACote) + '\n',
                                 &pourquoi, platform::NomFichier::Compose))
    return refus(pourquoi);
  return true;
}

Releve Lit(const QString& Data) {
  const Place data = PlaceDe(QFile::encodeName(QFileInfo(Data).absoluteFilePath()));
  if (!data.ok) return {};
  // What a restore ended while writing its record left: the temporary file of its write, or, from
  // a record written by parts, an empty record that names no folder.
  platform::RetireTemporairesAbandonnes(Dossier());
  for (const QString& nom : QDir(Dossier()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (!EstJeton(nom)) continue;
    struct stat st {};
    const QByteArray chemin = QFile::encodeName(paths::join(Dossier(), nom));
    if (::lstat(chemin.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
      (void)::unlink(chemin.constData());
      continue;
    }
    const QList<QByteArray> lignes = LitDebut(paths::join(Dossier(), nom), kTailleMax).split('\n');
    if (lignes.size() < 2) continue;
    if (MemePlace(PlaceDe(lignes[0]), data))
      return {nom, lignes[1] == kSurPlace};
  }
  return {};
}

void Efface(const QString& Jeton) {
  if (EstJeton(Jeton)) QFile::remove(paths::join(Dossier(), Jeton));
}

QByteArray LitMarque(const QString& Marque) { return LitDebut(Marque, 128).trimmed(); }

}  // namespace sauvegarde::releve
