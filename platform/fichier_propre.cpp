// The program's own hidden files, by their own name: every call is made from the folder's handle
// on the one name, without following a link.
#include "platform/fichier_propre.h"

#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::propre {

namespace {

// The folder's handle, closed at the end of the scope.
struct Dossier {
  int fd = -1;
  explicit Dossier(const QString& Chemin)
      : fd(::open(paths::onDisk(Chemin).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~Dossier() {
    if (fd >= 0) ::close(fd);
  }
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;
};

bool NomValable(const QByteArray& n) { return !n.isEmpty() && n != "." && n != ".." && !n.contains('/'); }

QString Chemin(const QString& D, const QString& Nom) { return paths::join(D, Nom); }

// What stands under a name, in words.
QString Genre(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return QStringLiteral("un dossier");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("un tube nommé (FIFO)");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("une prise de communication (socket)");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("un périphérique");
  return QStringLiteral("un fichier d'un genre inconnu");
}

QString EcarteDe(int dfd, const QString& D, const QString& Nom, const QString& Pourquoi, QString* Erreur) {
  const QByteArray nom = QFile::encodeName(Nom);
  for (int n = 1; n < 1000; ++n) {
    const QByteArray essai = nom + ".ecarte" + (n > 1 ? "-" + QByteArray::number(n) : QByteArray());
    if (::renameat2(dfd, nom.constData(), dfd, essai.constData(), RENAME_NOREPLACE) == 0)
      return QStringLiteral("« %1 » n'était pas un fichier du programme (%2) : il a été mis de côté sous "
                            "le nom « %3 », et le programme a repris ce nom pour son usage.")
          .arg(Chemin(D, Nom), Pourquoi, QFile::decodeName(essai));
    if (errno == EEXIST) continue;
    // A file system without the flag: the free name is checked, then taken.
    if (errno == EINVAL || errno == ENOSYS) {
      struct stat st {};
      if (::fstatat(dfd, essai.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
      if (::renameat(dfd, nom.constData(), dfd, essai.constData()) == 0)
        return QStringLiteral("« %1 » n'était pas un fichier du programme (%2) : il a été mis de côté "
                              "sous le nom « %3 », et le programme a repris ce nom pour son usage.")
            .arg(Chemin(D, Nom), Pourquoi, QFile::decodeName(essai));
    }
    break;
  }
  if (Erreur)
    *Erreur = QStringLiteral("« %1 » n'est pas un fichier du programme (%2) et n'a pas pu être mis de côté "
                             "(%3) : retirez-le ou renommez-le")
                  .arg(Chemin(D, Nom), Pourquoi, RaisonEcriture(errno));
  return {};
}

}  // namespace

QString MetDeCote(const QString& D, const QString& Nom, const QString& Pourquoi, QString* Erreur) {
  const Dossier d(D);
  if (d.fd < 0) {
    if (Erreur) *Erreur = QStringLiteral("le dossier « %1 » n'a pas pu être ouvert (%2)").arg(D, RaisonEcriture(errno));
    return {};
  }
  return EcarteDe(d.fd, D, Nom, Pourquoi, Erreur);
}

Lecture Lit(const QString& D, const QString& Nom, qint64 Max, bool Ecarter) {
  Lecture l;
  const QByteArray nom = QFile::encodeName(Nom);
  const Dossier d(D);
  auto illisible = [&](const QString& raison) {
    l.etat = Etat::Illisible;
    l.message = QStringLiteral("le fichier « %1 » n'a pas pu être lu : %2").arg(Chemin(D, Nom), raison);
    return l;
  };
  if (!NomValable(nom)) return illisible(QStringLiteral("aucun nom de fichier"));
  if (d.fd < 0) return errno == ENOENT ? l : illisible(RaisonEcriture(errno));
  auto ecarte = [&](const QString& pourquoi) {
    if (!Ecarter) return l;
    QString erreur;
    l.message = EcarteDe(d.fd, D, Nom, pourquoi, &erreur);
    l.etat = l.message.isEmpty() ? Etat::Illisible : Etat::Ecarte;
    if (l.message.isEmpty()) l.message = erreur;
    return l;
  };
  struct stat st {};
  if (::fstatat(d.fd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? l : illisible(RaisonEcriture(errno));
  // A link is nobody's file of ours: never followed, replaced by the next write.
  if (S_ISLNK(st.st_mode)) return l;
  if (!S_ISREG(st.st_mode)) return ecarte(Genre(st));
  const int fd = ::openat(d.fd, nom.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return l;  // gone, or swapped for a link since
    return illisible(RaisonEcriture(errno));
  }
  struct Ferme {
    int fd;
    ~Ferme() { ::close(fd); }
  } ferme{fd};
  if (::fstat(fd, &st) != 0) return illisible(RaisonEcriture(errno));
  if (!S_ISREG(st.st_mode)) return ecarte(Genre(st));
  if (st.st_size > Max)
    return ecarte(QStringLiteral("%1 octets, plus que le programme n'y écrit jamais").arg(st.st_size));
  QByteArray octets;
  octets.resize(qsizetype(st.st_size) + 1);
  qsizetype lu = 0;
  for (;;) {
    const ssize_t n = ::read(fd, octets.data() + lu, size_t(octets.size() - lu));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return illisible(RaisonEcriture(errno));
    if (n == 0) break;
    lu += n;
    if (lu > Max) return ecarte(QStringLiteral("plus d'octets que le programme n'y écrit jamais"));
    if (lu == octets.size()) octets.resize(std::min<qsizetype>(octets.size() * 2, qsizetype(Max) + 1));
  }
  octets.resize(lu);
  l.etat = Etat::Lu;
  l.octets = std::move(octets);
  return l;
}

bool Ecrit(const QString& D, const QString& Nom, const QByteArray& Octets, QString* Erreur, QString* Ecart) {
  const QByteArray nom = QFile::encodeName(Nom);
  const QString cible = Chemin(D, Nom);
  const Dossier d(D);
  if (d.fd < 0 || !NomValable(nom)) {
    if (Erreur)
      *Erreur = QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.")
                    .arg(cible, d.fd < 0 ? RaisonEcriture(errno) : QStringLiteral("aucun nom de fichier"));
    return false;
  }
  struct stat st {};
  if (::fstatat(d.fd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
      !S_ISLNK(st.st_mode)) {
    QString erreur;
    const QString ecart = EcarteDe(d.fd, D, Nom, Genre(st), &erreur);
    if (ecart.isEmpty()) {
      if (Erreur) *Erreur = erreur;
      return false;
    }
    if (Ecart) *Ecart = ecart;
  }
  // From the folder's handle, on the one name: a link there is replaced by the rename.
  FichierTemporaire t(d.fd, nom, cible);
  const bool ok = t.valide() && t.Ecrit(Octets) && t.Remplace();
  if (!ok && Erreur) *Erreur = t.erreur();
  return ok;
}

bool Retire(const QString& D, const QString& Nom, QString* Erreur) {
  const QByteArray nom = QFile::encodeName(Nom);
  const Dossier d(D);
  if (d.fd < 0) return errno == ENOENT;
  struct stat st {};
  if (!NomValable(nom) || ::fstatat(d.fd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return true;
  if (::unlinkat(d.fd, nom.constData(), 0) == 0 || errno == ENOENT) return true;
  if (Erreur)
    *Erreur = QStringLiteral("le fichier « %1 » n'a pas pu être supprimé (%2)").arg(Chemin(D, Nom), RaisonEcriture(errno));
  return false;
}

}  // namespace platform::propre
