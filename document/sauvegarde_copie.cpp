// The walk and the copies of folders shared by backup, restore and reset (see
// document/sauvegarde_copie.h).
#include "document/sauvegarde_copie.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/paths.h"

namespace sauvegarde::copie {

namespace paths = platform::paths;

namespace {

// Size of one read, 1 MiB. Both file copies report progress once per block, so it also sets how
// finely a large file advances.
constexpr qint64 kBloc = 1 << 20;

}  // namespace

// First component of a relative path: "a/b/c" gives "a", and a name without a slash comes back
// whole.
QByteArray Racine(const QByteArray& Relatif) {
  const qsizetype barre = Relatif.indexOf('/');
  return barre < 0 ? Relatif : Relatif.left(barre);
}

fs::path CheminFs(const QString& p) { return fs::path(p.toStdU16String()); }
fs::path CheminFs(const QByteArray& p) { return fs::path(p.toStdString()); }

QString TexteErreur(const std::error_code& ec) { return platform::RaisonEcriture(ec.value()); }
QString TexteErrno(int err) { return TexteErreur(std::error_code(err, std::generic_category())); }

// A folder that already ends in a slash gets no second one: "/" and "a" give "/a".
QByteArray Joint(const QByteArray& Dossier, const QByteArray& Nom) {
  return Dossier.endsWith('/') ? Dossier + Nom : Dossier + '/' + Nom;
}

Lieu LieuDe(const QString& Texte) {
  return {paths::onDisk(QFileInfo(paths::toNative(Texte)).absoluteFilePath()), Texte};
}
// Only the parent folder goes through onDisk; the last name is encoded as written, since the
// target need not exist yet.
Lieu LieuNeuf(const QString& Texte) {
  const QFileInfo fi(paths::toNative(Texte));
  return {Joint(paths::onDisk(fi.absolutePath()), QFile::encodeName(fi.fileName())), Texte};
}

Lieu Sous(const Lieu& l, const Entree& e) {
  return {Joint(l.octets, e.Relatif), paths::join(l.texte, e.Texte)};
}

// Depth-first walk that appends to out and carries on past what it cannot read. False means the
// list has gaps, so a caller that needs a whole copy must check the result even when out is not
// empty.
bool Parcourt(const QByteArray& Dossier, const QByteArray& Relatif, const QString& Texte,
              std::vector<Entree>& out, bool Recursif, Echecs* Illisibles) {
  const auto illisible = [&](const QString& quoi, int err) {
    if (Illisibles) Illisibles->push_back({quoi, TexteErrno(err)});
    return false;
  };
  DIR* d = ::opendir(Dossier.constData());
  if (!d) return illisible(Texte, errno);
  bool complet = true;
  std::vector<QByteArray> noms;
  for (;;) {
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // the two apart.
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      // The end of the listing, or a failure that leaves it cut short.
      if (errno != 0) complet = illisible(Texte, errno);
      break;
    }
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") noms.push_back(n);
  }
  ::closedir(d);
  // The names were gathered and the folder closed first, so a deep tree does not hold one open
  // descriptor per level during the recursion.
  for (const QByteArray& n : noms) {
    Entree e{Relatif.isEmpty() ? n : Relatif + '/' + n,
             Relatif.isEmpty() ? paths::decodeName(n) : Texte + u'/' + paths::decodeName(n), Entree::Autre,
             0};
    const QByteArray chemin = Joint(Dossier, n);
    struct stat st {};
    // lstat does not follow links: a link to a folder is listed as a link and never entered, which
    // keeps the walk inside the tree and free of loops. An entry that vanished since the listing
    // stays Autre with size 0.
    if (::lstat(chemin.constData(), &st) == 0) {
      if (S_ISLNK(st.st_mode))
        e.genre = Entree::Lien;
      else if (S_ISDIR(st.st_mode))
        e.genre = Entree::Dossier;
      else if (S_ISREG(st.st_mode)) {
        e.genre = Entree::Fichier;
        e.Taille = st.st_size;
      }
    } else if (errno != ENOENT) {
      // Named in the listing, but what it is cannot be read (a folder that may be listed but not
      // entered): never taken for what is no file.
      complet = illisible(e.Texte, errno);
      continue;
    }
    out.push_back(e);
    if (Recursif && e.genre == Entree::Dossier && !Parcourt(chemin, e.Relatif, e.Texte, out, true, Illisibles))
      complet = false;
  }
  return complet;
}

// The list is returned even when parts could not be read; Complet is what tells a partial list
// from a whole one.
std::vector<Entree> Inventaire(const QByteArray& Source, bool* Complet, Echecs* Illisibles) {
  std::vector<Entree> out;
  const bool complet = Parcourt(Source, {}, {}, out, true, Illisibles);
  if (Complet) *Complet = complet;
  // A folder's path is a prefix of its contents' paths, so it sorts before them.
  std::sort(out.begin(), out.end(),
            [](const Entree& a, const Entree& b) { return a.Relatif < b.Relatif; });
  return out;
}

Echecs NonLus(const Echecs& Illisibles, const QString& Racine, const QString& Suite) {
  Echecs out;
  // An empty Chemin stands for the walked folder itself, because the walk starts with an empty
  // text.
  for (const Echec& e : Illisibles)
    out.push_back({e.Chemin.isEmpty() ? Racine : paths::join(Racine, e.Chemin),
                   QStringLiteral("ne peut être lu (") + e.Raison + QStringLiteral(") : ") + Suite});
  return out;
}

bool Compteur::Ajoute(qint64 n) {
  fait_ += n;
  // A stop is final: once the callback has answered false it is not called again, and every later
  // call returns false.
  if (!avance_ || arrete_) return !arrete_;
  // Capped at the total, since a file may grow between the inventory and its copy.
  arrete_ = !avance_(std::min(fait_, total_), total_);
  return !arrete_;
}

qint64 Total(const std::vector<Entree>& entrees, qint64 enPlus) {
  qint64 t = enPlus;
  // One unit beyond the bytes per entry lets empty files and folders count too: sizes 0, 10 and 5
  // give 18. The file copies add the matching 1 when a file is done.
  for (const Entree& e : entrees) t += e.Taille + 1;
  return t;
}

namespace {

// The words of a failed data write: a full disk is said as such.
QString TexteEcriture(int err) {
  return err == ENOSPC || err == EDQUOT
             ? QStringLiteral("Disque plein")
             : QStringLiteral("écriture impossible : ") + platform::RaisonEcriture(err);
}

// Reads the whole of fd by blocks, giving each to Recoit (false stops); false with errno set when
// a read fails.
bool LitBlocs(int fd, const std::function<bool(const QByteArray&)>& Recoit, bool& arret) {
  QByteArray bloc(kBloc, Qt::Uninitialized);
  arret = false;
  for (;;) {
    const ssize_t n = ::read(fd, bloc.data(), size_t(kBloc));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    // The block is a view of the reused buffer, valid only during the call. A stop by Recoit
    // returns true with arret set, since the read itself did not fail.
    if (!Recoit(QByteArray::fromRawData(bloc.constData(), n))) {
      arret = true;
      return true;
    }
  }
}

// permissions and modification time. Unbuffered, so that a full disk fails the very write.
}  // namespace

// False without a new failure in echecs means the progress callback stopped the copy. A copy cut
// short leaves its partial file at Cible for the caller to remove.
bool CopieNeuve(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  const int in = ::open(Source.octets.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    echecs.push_back({Source.texte, QStringLiteral("lecture impossible : ") + TexteErrno(errno)});
    return false;
  }
  struct stat st {};
  const bool etat = ::fstat(in, &st) == 0;
  // O_EXCL refuses an existing name instead of overwriting it, and 0600 keeps the content private
  // until the source's mode is applied.
  const int out = ::open(Cible.octets.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    echecs.push_back({Cible.texte, QStringLiteral("écriture impossible : ") + TexteErrno(errno)});
    ::close(in);
    return false;
  }
  bool ecrit = true, arret = false;
  const bool lu = LitBlocs(
      in,
      [&](const QByteArray& bloc) {
        if (!platform::EcritTout(out, bloc)) {
          // The cause from the system's own code: a full disk is said as such, with the file.
          echecs.push_back({Cible.texte, TexteEcriture(errno)});
          ecrit = false;
          return false;
        }
        return c.Ajoute(bloc.size());
      },
      arret);
  if (!lu) echecs.push_back({Source.texte, QStringLiteral("lecture impossible : ") + TexteErrno(errno)});
  bool ok = lu && ecrit && !arret;
  if (ok && etat) {
    (void)::fchmod(out, st.st_mode & 07777);
    // The access time is left alone. The modification time is set after the last write, which
    // would otherwise replace it.
    struct timespec temps[2] = {{0, UTIME_OMIT}, st.st_mtim};
    (void)::futimens(out, temps);
  }
  ::close(in);
  // Closing may reveal a delayed write error; it is reported only when nothing failed earlier, to
  // keep one cause per file.
  if (::close(out) != 0 && ok) {
    echecs.push_back({Cible.texte, TexteEcriture(errno)});
    ok = false;
  }
  return ok && c.Ajoute(1);
}

bool RemplaceFichier(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  const int in = ::open(Source.octets.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    echecs.push_back({Source.texte, QStringLiteral("lecture impossible : ") + TexteErrno(errno)});
    return false;
  }
  platform::FichierTemporaire t(Cible.octets, Cible.texte);
  if (!t.valide()) {
    echecs.push_back({Cible.texte, t.erreur()});
    ::close(in);
    return false;
  }
  bool ecrit = true, arret = false;
  const bool lu = LitBlocs(
      in,
      [&](const QByteArray& bloc) {
        if (!t.Ecrit(bloc)) {
          echecs.push_back({Cible.texte, t.erreur()});
          ecrit = false;
          return false;
        }
        // The answer is ignored: a replacement once begun runs to its end, so arret can only come
        // from a failed write.
        c.Ajoute(bloc.size());
        return true;
      },
      arret);
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(in);
  if (!ecrit) return false;
  if (!lu) {
    t.Abandonne(TexteErrno(err));
    echecs.push_back({Source.texte, QStringLiteral("lecture impossible : ") + TexteErrno(err)});
    return false;
  }
  if (!t.Remplace()) {
    echecs.push_back({Cible.texte, t.erreur()});
    return false;
  }
  c.Ajoute(1);
  return true;
}

bool CopieLien(const Lieu& Source, const Lieu& Cible, Echecs& echecs) {
  std::error_code ec;
  const fs::path cible = fs::read_symlink(CheminFs(Source.octets), ec);
  // The link's target is copied as written, so a relative link is resolved from its new place.
  if (!ec) fs::create_symlink(cible, CheminFs(Cible.octets), ec);
  if (ec) echecs.push_back({Source.texte, QStringLiteral("lien non copié : ") + TexteErreur(ec)});
  return !ec;
}

bool Supprime(const QByteArray& Dossier, QString* Raison) {
  std::error_code ec;
  // A folder that does not exist counts as removed, and links inside are deleted without touching
  // what they point to.
  fs::remove_all(CheminFs(Dossier), ec);
  if (!ec) return true;
  if (Raison) *Raison = TexteErreur(ec);
  return false;
}
bool Supprime(const QString& Dossier, QString* Raison) { return Supprime(QFile::encodeName(Dossier), Raison); }

bool MemeNom(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace sauvegarde::copie
