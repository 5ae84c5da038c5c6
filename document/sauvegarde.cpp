// Backup, restore and reset of the data folder. A backup is made whole in a hidden folder and then
// renamed, so a dated folder always holds a whole copy; a restore replaces each file through a
// temporary file, so a failure never leaves a file half-written; every failure is returned.
#include "document/sauvegarde.h"
#include "document/sauvegarde_sur_place.h"
#include "document/sauvegarde_releve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <optional>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace sauvegarde {

namespace fs = std::filesystem;
namespace paths = platform::paths;

namespace {

constexpr qint64 kBloc = 1 << 20;

// The mark that a folder is a restored folder not yet in place (or in place, its former folder
// still being removed); it holds the token of the restore's record.
const QString kMarque = QStringLiteral(".restauration-en-cours");

// The first name of a relative path: the entry of the root it lies in.
QByteArray Racine(const QByteArray& Relatif) {
  const qsizetype barre = Relatif.indexOf('/');
  return barre < 0 ? Relatif : Relatif.left(barre);
}

fs::path CheminFs(const QString& p) { return fs::path(p.toStdU16String()); }
// A path by its bytes on disk, as the system calls take it.
fs::path CheminFs(const QByteArray& p) { return fs::path(p.toStdString()); }

// The system's reason in French (the system's own texts are English).
QString TexteErreur(const std::error_code& ec) { return platform::RaisonEcriture(ec.value()); }
QString TexteErrno(int err) { return TexteErreur(std::error_code(err, std::generic_category())); }

QByteArray Joint(const QByteArray& Dossier, const QByteArray& Nom) {
  return Dossier.endsWith('/') ? Dossier + Nom : Dossier + '/' + Nom;
}

// A place a copy reads or writes: its bytes on disk, which the system calls take (a folder copied
// from Windows keeps names in Windows-1252 bytes, which Qt's file classes cannot reach), and its
// text, which the messages show.
struct Lieu {
  QByteArray octets;
  QString texte;
};
// An existing place, found by its text.
Lieu LieuDe(const QString& Texte) {
  return {paths::onDisk(QFileInfo(paths::toNative(Texte)).absoluteFilePath()), Texte};
}
// A new place: its folder as it stands on disk, its own name in UTF-8 exactly as written.
Lieu LieuNeuf(const QString& Texte) {
  const QFileInfo fi(paths::toNative(Texte));
  return {Joint(paths::onDisk(fi.absolutePath()), QFile::encodeName(fi.fileName())), Texte};
}

// What a copy walks: the entries under a folder, parents before their contents. Relatif holds the
// names' bytes as they stand on disk, so that a copy keeps them; Texte, their text.
struct Entree {
  QByteArray Relatif;
  QString Texte;
  enum Genre { Dossier, Fichier, Lien, Autre } genre;
  qint64 Taille = 0;
};

Lieu Sous(const Lieu& l, const Entree& e) {
  return {Joint(l.octets, e.Relatif), paths::join(l.texte, e.Texte)};
}

// The entries under the folder Dossier (with Recursif, those of its folders too), read with
// readdir so that every name is kept with its bytes; links are listed, not followed.
void Parcourt(const QByteArray& Dossier, const QByteArray& Relatif, const QString& Texte,
              std::vector<Entree>& out, bool Recursif = true) {
  DIR* d = ::opendir(Dossier.constData());
  if (!d) return;
  std::vector<QByteArray> noms;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") noms.push_back(n);
  }
  ::closedir(d);
  for (const QByteArray& n : noms) {
    Entree e{Relatif.isEmpty() ? n : Relatif + '/' + n,
             Relatif.isEmpty() ? paths::decodeName(n) : Texte + u'/' + paths::decodeName(n), Entree::Autre,
             0};
    const QByteArray chemin = Joint(Dossier, n);
    struct stat st {};
    if (::lstat(chemin.constData(), &st) == 0) {
      if (S_ISLNK(st.st_mode))
        e.genre = Entree::Lien;
      else if (S_ISDIR(st.st_mode))
        e.genre = Entree::Dossier;
      else if (S_ISREG(st.st_mode)) {
        e.genre = Entree::Fichier;
        e.Taille = st.st_size;
      }
    }
    out.push_back(e);
    if (Recursif && e.genre == Entree::Dossier) Parcourt(chemin, e.Relatif, e.Texte, out);
  }
}

std::vector<Entree> Inventaire(const QByteArray& Source) {
  std::vector<Entree> out;
  Parcourt(Source, {}, {}, out);
  // A folder's path is a prefix of its contents' paths, so it sorts before them.
  std::sort(out.begin(), out.end(),
            [](const Entree& a, const Entree& b) { return a.Relatif < b.Relatif; });
  return out;
}

// Counts bytes for the progress callback; an empty file counts one so that progress moves.
class Compteur {
 public:
  Compteur(const Progression& Avance, qint64 Total) : avance_(Avance), total_(Total) {}
  bool Ajoute(qint64 n) {
    fait_ += n;
    if (!avance_ || arrete_) return !arrete_;
    arrete_ = !avance_(std::min(fait_, total_), total_);
    return !arrete_;
  }
  bool arrete() const { return arrete_; }

 private:
  Progression avance_;
  qint64 total_;
  qint64 fait_ = 0;
  bool arrete_ = false;
};

qint64 Total(const std::vector<Entree>& entrees, qint64 enPlus) {
  qint64 t = enPlus;
  for (const Entree& e : entrees) t += e.Taille + 1;
  return t;
}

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
    if (!Recoit(QByteArray::fromRawData(bloc.constData(), n))) {
      arret = true;
      return true;
    }
  }
}

// Copies the regular file Source to the new file Cible (which must not exist), keeping its
// permissions and modification time. Unbuffered, so that a full disk fails the very write.
bool CopieNeuve(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs) {
  const int in = ::open(Source.octets.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    echecs.push_back({Source.texte, QStringLiteral("lecture impossible : ") + TexteErrno(errno)});
    return false;
  }
  struct stat st {};
  const bool etat = ::fstat(in, &st) == 0;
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
    struct timespec temps[2] = {{0, UTIME_OMIT}, st.st_mtim};
    (void)::futimens(out, temps);
  }
  ::close(in);
  if (::close(out) != 0 && ok) {
    echecs.push_back({Cible.texte, TexteEcriture(errno)});
    ok = false;
  }
  return ok && c.Ajoute(1);
}

// Replaces (or makes) the file Cible with the content of Source through a temporary file beside
// it, renamed over Cible once whole.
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
        c.Ajoute(bloc.size());
        return true;
      },
      arret);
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

// Makes the link Cible with the target of the link Source, its bytes as they are.
bool CopieLien(const Lieu& Source, const Lieu& Cible, Echecs& echecs) {
  std::error_code ec;
  const fs::path cible = fs::read_symlink(CheminFs(Source.octets), ec);
  if (!ec) fs::create_symlink(cible, CheminFs(Cible.octets), ec);
  if (ec) echecs.push_back({Source.texte, QStringLiteral("lien non copié : ") + TexteErreur(ec)});
  return !ec;
}

const QString kPasOrdinaire = QStringLiteral("n'est pas un fichier ordinaire");

// The hidden folder a backup into Cible is made in.
QString DossierPartiel(const QString& Cible) {
  const QFileInfo fi(Cible);
  return paths::join(fi.absolutePath(),
                     QLatin1Char('.') + fi.fileName() + QStringLiteral(".sauvegarde-en-cours"));
}

// True when a and b name the same file name without regard to case.
bool MemeNom(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString TexteEchecs(const Echecs& e, int Max) {
  QStringList l;
  for (size_t i = 0; i < e.size() && static_cast<int>(i) < Max; ++i)
    l << e[i].Chemin + QStringLiteral(" : ") + e[i].Raison;
  if (static_cast<int>(e.size()) > Max)
    l << QStringLiteral("... et %1 autres").arg(static_cast<int>(e.size()) - Max);
  return l.join(QStringLiteral("\r\n"));
}

// ---- Paths --------------------------------------------------------------------------------------

QString FName(const QString& Path) {
  const qsizetype i = std::max(Path.lastIndexOf(QLatin1Char('\\')), Path.lastIndexOf(QLatin1Char('/')));
  return i < 0 ? Path : Path.mid(i + 1);
}

QString Canonique(const QString& Path) { return platform::chemin_donnees::Canonique(Path); }

bool EstDans(const QString& Path, const QString& Dossier) {
  return platform::chemin_donnees::EstDans(Path, Dossier);
}

bool isDefautPath(const QString& Path, const QString& DataPath) { return EstDans(Path, DataPath); }

bool EstFichierPropre(const QString& Nom) {
  static const QRegularExpression langue(QStringLiteral("^Langue.*\\.ini$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return MemeNom(Nom, QStringLiteral("Param.ini")) || MemeNom(Nom, QStringLiteral("Docs.ini")) ||
         MemeNom(Nom, QStringLiteral("Language.csv")) || langue.match(Nom).hasMatch();
}

bool EstNomReserve(const QByteArray& Nom) {
  // A mark is written through a temporary file ".<name>.tmp…" beside it.
  for (const QString& n : {kMarque, surplace::kTravail, surplace::kAncien, surplace::kBascule}) {
    const QByteArray o = n.toUtf8();
    if (Nom == o || (Nom.startsWith("." + o + ".tmp"))) return true;
  }
  return false;
}

// ---- Backup -------------------------------------------------------------------------------------

QString RefusSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables) {
  const QString source = paths::resolve(Source);
  if (Source.isEmpty() || !QFileInfo(source).isDir())
    return QStringLiteral("le dossier ") + Source + QStringLiteral(" n'existe pas");
  if (EstDans(Cible, source))
    return QStringLiteral("le dossier de destination se trouve dans le dossier copié");
  const QStringList racine = paths::list(source, QStringLiteral("*"), paths::Kind::Files);
  for (int i = 0; i < Tables.size(); ++i) {
    const QString nom = FName(Tables[i]);
    for (int j = 0; j < i; ++j)
      if (MemeNom(nom, FName(Tables[j])))
        return QStringLiteral("les tables ") + Tables[j] + QStringLiteral(" et ") + Tables[i] +
               QStringLiteral(" portent le même nom de fichier ; une sauvegarde ne peut contenir "
                              "les deux");
    const bool racineAussi = std::any_of(racine.begin(), racine.end(),
                                         [&](const QString& r) { return MemeNom(r, nom); });
    if (racineAussi || EstFichierPropre(nom))
      return QStringLiteral("la table ") + Tables[i] +
             QStringLiteral(" porte le nom d'un fichier du dossier de données (") + nom +
             QStringLiteral(") ; sa copie le remplacerait");
  }
  return {};
}

Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance, bool* Arrete, Echecs* Ignores) {
  if (Arrete) *Arrete = false;
  if (Ignores) Ignores->clear();
  Echecs echecs;
  const QString source = paths::resolve(Source);
  const QString cible = paths::toNative(Cible);
  const QString partiel = DossierPartiel(cible);
  // Names as they stand on disk on both sides: a name in Windows-1252 bytes is copied as it is.
  const Lieu de = LieuDe(source);
  const Lieu vers = LieuNeuf(partiel);
  const QByteArray cibleOctets = LieuNeuf(cible).octets;
  std::error_code ec;
  // Only a copy of ours that was stopped by the end of the process can hold this name.
  fs::remove_all(CheminFs(vers.octets), ec);
  if (!paths::makePath(QFileInfo(partiel).absolutePath()) || ::mkdir(vers.octets.constData(), 0777) != 0) {
    echecs.push_back({partiel, QStringLiteral("le dossier ne peut être créé")});
    return echecs;
  }

  const std::vector<Entree> entrees = Inventaire(de.octets);
  std::vector<Lieu> tables;
  qint64 tailleTables = 0;
  for (const QString& t : Tables) {
    tables.push_back(LieuDe(paths::resolve(t)));
    struct stat st {};
    if (::stat(tables.back().octets.constData(), &st) == 0) tailleTables += st.st_size;
    tailleTables += 1;
  }
  Compteur c(Avance, Total(entrees, tailleTables));
  bool ok = true;
  for (const Entree& e : entrees) {
    const Lieu a = Sous(de, e), b = Sous(vers, e);
    switch (e.genre) {
      case Entree::Dossier:
        ok = ::mkdir(b.octets.constData(), 0777) == 0 && c.Ajoute(1);
        if (!ok && !c.arrete())
          echecs.push_back({b.texte, QStringLiteral("le dossier ne peut être créé")});
        break;
      case Entree::Fichier: ok = CopieNeuve(a, b, c, echecs); break;
      case Entree::Lien: ok = CopieLien(a, b, echecs) && c.Ajoute(1); break;
      case Entree::Autre:
        // A FIFO, a device or a socket holds no data to keep: it is left out, never opened (a
        // FIFO would block the copy), and named to the user.
        if (Ignores) Ignores->push_back({a.texte, kPasOrdinaire});
        ok = c.Ajoute(1);
        break;
    }
    if (!ok) break;
  }
  for (int i = 0; ok && i < Tables.size(); ++i) {
    const Lieu& t = tables[size_t(i)];
    struct stat st {};
    if (::stat(t.octets.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
      echecs.push_back({Tables[i], QStringLiteral("la table est introuvable")});
      ok = false;
    } else {
      const QByteArray nom = t.octets.mid(t.octets.lastIndexOf('/') + 1);
      ok = CopieNeuve(t, {Joint(vers.octets, nom), paths::join(partiel, FName(t.texte))}, c, echecs);
    }
  }
  if (ok) {
    // Never over a folder that appeared meanwhile.
    int r = ::renameat2(AT_FDCWD, vers.octets.constData(), AT_FDCWD, cibleOctets.constData(),
                        RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      struct stat st {};
      r = ::lstat(cibleOctets.constData(), &st) == 0
              ? -1
              : ::rename(vers.octets.constData(), cibleOctets.constData());
    }
    if (r != 0) {
      echecs.push_back({cible, QStringLiteral("le dossier de sauvegarde ne peut être nommé")});
      ok = false;
    }
  }
  if (!ok) {
    fs::remove_all(CheminFs(vers.octets), ec);
    if (Arrete) *Arrete = c.arrete() && echecs.empty();
  }
  return echecs;
}

// ---- Restore ------------------------------------------------------------------------------------

QString RefusRestauration(const QString& Source, const QString& DataPath) {
  if (!Source.isEmpty() && EstDans(DataPath, Source))
    return QStringLiteral("Le dossier ") + Source +
           QStringLiteral(" est le dossier de données ou le contient : il ne peut servir à une "
                          "restauration");
  if (Source.isEmpty() || !paths::fileExists(paths::join(Source, QStringLiteral("Param.ini"))))
    return QStringLiteral("Pas de données ou dossier incomplet");
  return {};
}

namespace {

// Where a restore writes each entry of a backup: into the entry of the same name (in any case,
// accent form or encoding) that the data folder already has, as the lookup finds it, so that a
// backup whose folders are named otherwise merges into the data folder's own instead of making
// twins beside them. New entries are remembered as they are made.
class Correspondance {
 public:
  explicit Correspondance(const Lieu& Racine) { dossiers_.insert(QByteArray(), Racine); }

  // The place of e in the target; false when its folder was not made.
  bool Place(const Entree& e, Lieu& out) {
    const qsizetype barre = e.Relatif.lastIndexOf('/');
    const auto parent = dossiers_.constFind(barre < 0 ? QByteArray() : e.Relatif.left(barre));
    if (parent == dossiers_.constEnd()) return false;
    const QByteArray nom = barre < 0 ? e.Relatif : e.Relatif.mid(barre + 1);
    const QByteArray pris = Nom(parent->octets, nom);
    out = {Joint(parent->octets, pris), paths::join(parent->texte, paths::decodeName(pris))};
    if (e.genre == Entree::Dossier) dossiers_.insert(e.Relatif, out);
    return true;
  }

  // A place beside Place, in its folder, for an entry of its own name Nom that cannot share it:
  // "<Nom>.doublon", else "<Nom>.doublon-2" …, a name that no entry of the folder, made or to be
  // made, is the same name as.
  Lieu Autre(const Lieu& Place, const QByteArray& Nom) {
    const QByteArray dossier = Place.octets.left(Place.octets.lastIndexOf('/'));
    const QString texte = Place.texte.left(Place.texte.lastIndexOf(u'/'));
    const QHash<QString, QByteArray>& noms = Noms(dossier);
    for (int n = 1;; ++n) {
      const QByteArray essai = Nom + ".doublon" + (n > 1 ? "-" + QByteArray::number(n) : QByteArray());
      const QString cle = paths::nameKey(paths::decodeName(essai));
      struct stat st {};
      if (noms.contains(cle) || ::lstat(Joint(dossier, essai).constData(), &st) == 0) continue;
      noms_[dossier].insert(cle, essai);
      return {Joint(dossier, essai), paths::join(texte, paths::decodeName(essai))};
    }
  }

 private:
  // The names of the entries of Dossier by their lookup key, read once: regular files and folders
  // before links, then by name.
  QHash<QString, QByteArray>& Noms(const QByteArray& Dossier) {
    auto t = noms_.find(Dossier);
    if (t == noms_.end()) {
      std::vector<Entree> liste;
      Parcourt(Dossier, {}, {}, liste, false);
      std::sort(liste.begin(), liste.end(), [](const Entree& a, const Entree& b) {
        if ((a.genre == Entree::Lien) != (b.genre == Entree::Lien)) return b.genre == Entree::Lien;
        const int c = a.Texte.compare(b.Texte, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : (a.Texte != b.Texte ? a.Texte < b.Texte : a.Relatif < b.Relatif);
      });
      QHash<QString, QByteArray> h;
      for (const Entree& e : liste)
        if (!h.contains(paths::nameKey(e.Texte))) h.insert(paths::nameKey(e.Texte), e.Relatif);
      t = noms_.insert(Dossier, h);
    }
    return *t;
  }

  // The name in Dossier (bytes) of the entry that is the same name as Nom: the exact name, else
  // a regular file or folder before a link, then by name; Nom itself when there is none.
  QByteArray Nom(const QByteArray& Dossier, const QByteArray& Nom) {
    struct stat st {};
    if (::lstat(Joint(Dossier, Nom).constData(), &st) == 0) return Nom;
    QHash<QString, QByteArray>& t = Noms(Dossier);
    const QString cle = paths::nameKey(paths::decodeName(Nom));
    if (const auto it = t.constFind(cle); it != t.constEnd()) return *it;
    t.insert(cle, Nom);
    return Nom;
  }

  QHash<QByteArray, Lieu> dossiers_;
  QHash<QByteArray, QHash<QString, QByteArray>> noms_;
};

QByteArray DernierNom(const QByteArray& Chemin) { return Chemin.mid(Chemin.lastIndexOf('/') + 1); }

// The names of a path, without the empty ones ("/a//b/" gives a, b).
std::vector<QByteArray> Composants(const QByteArray& Chemin) {
  std::vector<QByteArray> out;
  for (const QByteArray& n : Chemin.split('/'))
    if (!n.isEmpty()) out.push_back(n);
  return out;
}

// The path with its links resolved, as the system gives it; the path itself when it does not exist.
QByteArray Reel(const QByteArray& Chemin) {
  char* r = ::realpath(Chemin.constData(), nullptr);
  if (!r) return Chemin;
  const QByteArray out(r);
  ::free(r);
  return out;
}

bool Commence(const std::vector<QByteArray>& Chemin, const std::vector<QByteArray>& Debut) {
  return Chemin.size() >= Debut.size() && std::equal(Debut.begin(), Debut.end(), Chemin.begin());
}

// Where the links of a folder Neuf lead once it stands in the place of the data folder Data: a
// path is followed on disk name by name, each link replaced by its target and ".." taking the
// folder above, as the system does, what lies in Data being looked up in Neuf; a name that does
// not exist is taken as written.
class Juge {
 public:
  Juge(const QByteArray& Data, const QByteArray& Neuf)
      : data_(Composants(Reel(Data))), neuf_(Composants(Reel(Neuf))) {}

  // True when the entry Relatif of Neuf (a link or not) leads into Data; false too when its links
  // loop.
  bool Dedans(const QByteArray& Relatif) const {
    std::vector<QByteArray> ici = data_;
    std::deque<QByteArray> reste;
    for (const QByteArray& n : Composants(Relatif)) reste.push_back(n);
    for (int liens = 0; !reste.empty();) {
      const QByteArray n = reste.front();
      reste.pop_front();
      if (n == ".") continue;
      if (n == "..") {
        if (!ici.empty()) ici.pop_back();
        continue;
      }
      ici.push_back(n);
      const QByteArray present = Present(ici);
      struct stat st {};
      if (::lstat(present.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
      std::error_code ec;
      const QByteArray cible = QByteArray::fromStdString(fs::read_symlink(CheminFs(present), ec).native());
      if (ec || cible.isEmpty() || ++liens > 40) return false;
      ici.pop_back();
      if (cible.startsWith('/')) ici.clear();
      const std::vector<QByteArray> noms = Composants(cible);
      reste.insert(reste.begin(), noms.begin(), noms.end());
    }
    return Commence(ici, data_);
  }

 private:
  // The path on disk now of the place Chemin (in the terms of the data folder in place).
  QByteArray Present(const std::vector<QByteArray>& Chemin) const {
    const bool dans = Commence(Chemin, data_);
    QByteArray out;
    for (const QByteArray& n : dans ? neuf_ : std::vector<QByteArray>{}) out += '/' + n;
    for (size_t i = dans ? data_.size() : 0; i < Chemin.size(); ++i) out += '/' + Chemin[i];
    return out.isEmpty() ? QByteArray("/") : out;
  }

  std::vector<QByteArray> data_, neuf_;
};

const QString kReserve = QStringLiteral("ce nom est réservé au travail du programme : il n'est pas repris "
                                        "de la sauvegarde");
const QString kLienDehors = QStringLiteral("lien vers un fichier hors du dossier de données : il n'est pas "
                                           "restauré");

}  // namespace

Echecs CopieDossier(const QString& Source, const QString& Cible, const Progression& Avance,
                    const QString& Dedans, Ecarts* Ecarte) {
  Echecs echecs;
  Echecs& refus = Ecarte ? Ecarte->Refus : echecs;
  Echecs& reserves = Ecarte ? Ecarte->Reserves : echecs;
  Echecs& doubles = Ecarte ? Ecarte->Doubles : echecs;
  // Names as they stand on disk on both sides: a name in Windows-1252 bytes comes back as it is.
  const Lieu de = LieuDe(paths::resolve(Source));
  const Lieu vers = LieuDe(Cible);
  std::vector<Entree> entrees;
  // The names a restore keeps for its own work are never taken from a backup: a mark brought
  // back would make the next start act on a restore that never ran.
  for (Entree& e : Inventaire(de.octets)) {
    const QByteArray racine = Racine(e.Relatif);
    if (!EstNomReserve(racine))
      entrees.push_back(std::move(e));
    else if (racine == e.Relatif)
      reserves.push_back({Sous(de, e).texte, kReserve});
  }
  Compteur c(Avance, Total(entrees, 0));

  // Where each entry goes. Entries of one place are twins of the backup: folders merge; of files
  // and links, the one of the place's own name (else the first) takes it, the others go beside.
  Correspondance places(vers);
  std::vector<std::optional<Lieu>> lieux(entrees.size());
  QHash<QByteArray, std::vector<size_t>> parLieu;
  std::vector<QByteArray> ordre;
  for (size_t i = 0; i < entrees.size(); ++i) {
    Lieu b;
    if (!places.Place(entrees[i], b)) continue;
    lieux[i] = b;
    auto& g = parLieu[b.octets];
    if (g.empty()) ordre.push_back(b.octets);
    g.push_back(i);
  }
  for (const QByteArray& lieu : ordre) {
    const std::vector<size_t>& g = parLieu[lieu];
    if (g.size() < 2) continue;
    std::optional<size_t> garde;
    for (size_t i : g)
      if (entrees[i].genre == Entree::Dossier) garde = i;
    if (!garde) {
      for (size_t i : g)
        if (!garde && DernierNom(entrees[i].Relatif) == DernierNom(lieu)) garde = i;
      if (!garde) garde = g.front();
    }
    for (size_t i : g) {
      if (i == *garde || entrees[i].genre == Entree::Dossier) continue;
      lieux[i] = places.Autre(*lieux[i], DernierNom(entrees[i].Relatif));
      doubles.push_back({Sous(de, entrees[i]).texte,
                         QStringLiteral("même nom que ") + Sous(de, entrees[*garde]).texte +
                             QStringLiteral(" à la casse ou aux accents près, que le dossier ne peut garder à "
                                            "part : il est gardé sous le nom ") +
                             lieux[i]->texte});
    }
  }

  // Folders that could not be made: their contents are skipped (reported once, with the folder).
  std::vector<QByteArray> manques;
  std::vector<std::pair<Lieu, Lieu>> liens;
  for (size_t i = 0; i < entrees.size(); ++i) {
    const Entree& e = entrees[i];
    if (!lieux[i] || std::any_of(manques.begin(), manques.end(),
                                 [&](const QByteArray& m) { return e.Relatif.startsWith(m); }))
      continue;
    const Lieu& b = *lieux[i];
    const Lieu a = Sous(de, e);
    struct stat lst {}, st {};
    const bool lien = ::lstat(b.octets.constData(), &lst) == 0 && S_ISLNK(lst.st_mode);
    // What the name holds, a link followed.
    const bool existe = ::stat(b.octets.constData(), &st) == 0;
    const bool dossier = existe && S_ISDIR(st.st_mode);
    switch (e.genre) {
      case Entree::Dossier:
        if (dossier && !lien) break;
        if (existe || lien || ::mkdir(b.octets.constData(), 0777) != 0) {
          echecs.push_back({b.texte, existe || lien ? QStringLiteral("un fichier porte ce nom")
                                                    : QStringLiteral("le dossier ne peut être créé")});
          manques.push_back(e.Relatif + '/');
        }
        break;
      case Entree::Fichier:
        if (dossier && !lien)
          echecs.push_back({b.texte, QStringLiteral("un dossier porte ce nom")});
        else
          RemplaceFichier(a, b, c, echecs);
        break;
      case Entree::Lien: liens.push_back({a, b}); break;
      case Entree::Autre: refus.push_back({a.texte, kPasOrdinaire}); break;
    }
    c.Ajoute(1);
  }

  // Links last, once every file and folder is in place, each where the data folder's entry of its
  // name stood (that entry set aside until the link is kept).
  struct Pose {
    Lieu b;
    QByteArray ecarte;
    bool tenu = true;
  };
  std::vector<Pose> poses;
  for (const auto& [a, b] : liens) {
    Pose p{b, {}};
    struct stat st {};
    if (::lstat(b.octets.constData(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        echecs.push_back({b.texte, QStringLiteral("un dossier porte ce nom")});
        continue;
      }
      p.ecarte = b.octets + ".avant-lien";
      for (int n = 2; ::lstat(p.ecarte.constData(), &st) == 0; ++n)
        p.ecarte = b.octets + ".avant-lien-" + QByteArray::number(n);
      if (::rename(b.octets.constData(), p.ecarte.constData()) != 0) {
        echecs.push_back({b.texte, QStringLiteral("lien non copié : ") + TexteErrno(errno)});
        continue;
      }
    }
    if (!CopieLien(a, b, echecs)) {
      if (!p.ecarte.isEmpty()) (void)::rename(p.ecarte.constData(), b.octets.constData());
      continue;
    }
    poses.push_back(p);
  }
  // A link that leads out of the data folder, judged where the disk takes it through the other
  // links, would let a later write go there: it is removed and the former entry comes back, until
  // every link left leads in.
  const Juge juge(QFile::encodeName(Canonique(Dedans.isEmpty() ? Cible : Dedans)), vers.octets);
  for (bool encore = true; encore;) {
    encore = false;
    for (Pose& p : poses) {
      if (!p.tenu || juge.Dedans(p.b.octets.mid(vers.octets.size()))) continue;
      ::unlink(p.b.octets.constData());
      if (!p.ecarte.isEmpty()) (void)::rename(p.ecarte.constData(), p.b.octets.constData());
      p.tenu = false;
      encore = true;
      refus.push_back({p.b.texte, kLienDehors});
    }
  }
  for (const Pose& p : poses)
    if (p.tenu && !p.ecarte.isEmpty()) ::unlink(p.ecarte.constData());
  return echecs;
}

Echecs RestaureTables(const QString& Source, const QString& DataPath, const QString& Dedans) {
  Echecs refus;
  const QString dedans = Dedans.isEmpty() ? DataPath : Dedans;
  const QString param = paths::join(DataPath, QStringLiteral("Param.ini"));
  for (const char* cle : {"Articles", "Clients"}) {
    const QString v =
        modFiles::LitIni(QStringLiteral("XlPath"), QString::fromLatin1(cle), param, QString());
    // A relative or Windows path is the data folder's file it means (seen from the restored folder).
    const QString place = platform::chemin_donnees::Confine(v) ? chemins::Localise(v, DataPath)
                                                               : paths::toNative(v);
    if (v.trimmed().isEmpty() || isDefautPath(place, dedans) || isDefautPath(place, DataPath)) continue;
    refus.push_back({v, RaisonTableDehors(Source, v)});
  }
  return refus;
}

namespace {

EtapeRestauration& Etape() {
  static EtapeRestauration e;
  return e;
}
const bool kRemiseEtape = platform::remise::Enregistre(platform::remise::Rang::Base, [] { Etape() = {}; });
void Passe(const QString& etape) {
  if (Etape()) Etape()(etape);
}

// The names a restore of the data folder Data uses beside it: the restored folder while it is
// made, and the data folder set aside when the names cannot be exchanged at once.
QString DossierRestaure(const QString& Data) {
  const QFileInfo fi(Data);
  return paths::join(fi.absolutePath(), QLatin1Char('.') + fi.fileName() + QStringLiteral(".restauration"));
}
QString DossierEcarte(const QString& Data) { return DossierRestaure(Data) + QStringLiteral("-ancien"); }

// Gives Dossier's files to the new folder Vers (which exists): folders made again, files and
// other entries as new names of the same files (a copy where the file system cannot), links
// copied. Nothing of Dossier changes: the restore replaces a file by renaming a new one over its
// name, never by writing into it. The names of a restore's own work (the folder the restore is
// prepared in, when it lies inside the data folder, and any mark) are left.
bool DonneFichiers(const Lieu& Dossier, const Lieu& Vers, Echecs& echecs) {
  Compteur c({}, 0);
  for (const Entree& e : Inventaire(Dossier.octets)) {
    if (EstNomReserve(Racine(e.Relatif))) continue;
    const Lieu de = Sous(Dossier, e), vers = Sous(Vers, e);
    switch (e.genre) {
      case Entree::Dossier: {
        if (::mkdir(vers.octets.constData(), 0777) != 0) {
          echecs.push_back({vers.texte, QStringLiteral("le dossier ne peut être créé")});
          return false;
        }
        struct stat st {};
        if (::lstat(de.octets.constData(), &st) == 0) (void)::chmod(vers.octets.constData(), st.st_mode & 07777);
        break;
      }
      case Entree::Lien:
        if (!CopieLien(de, vers, echecs)) return false;
        break;
      case Entree::Fichier:
      case Entree::Autre:
        if (::link(de.octets.constData(), vers.octets.constData()) != 0) {
          const int err = errno;
          if (e.genre == Entree::Autre) {
            echecs.push_back({de.texte, QStringLiteral("ne peut être repris : ") + TexteErrno(err)});
            return false;
          }
          if (!CopieNeuve(de, vers, c, echecs)) return false;
        }
        break;
    }
  }
  return true;
}

void Supprime(const QString& Dossier) {
  std::error_code ec;
  fs::remove_all(CheminFs(Dossier), ec);
}

}  // namespace

EtapeRestauration setEtapeRestauration(EtapeRestauration hook) {
  EtapeRestauration ancien = std::move(Etape());
  Etape() = std::move(hook);
  return ancien;
}

QString PointDeMontage(const QString& Data) {
  const QByteArray racine = QFile::encodeName(Data);
  struct stat sd {};
  if (::stat(racine.constData(), &sd) != 0) return {};
  for (const Entree& e : Inventaire(racine)) {
    struct stat st {};
    if (e.genre == Entree::Dossier && ::lstat(Joint(racine, e.Relatif).constData(), &st) == 0 &&
        st.st_dev != sd.st_dev)
      return paths::join(Data, e.Texte);
  }
  return {};
}

Restauration Restaure(const QString& Source, const QString& DataPath, const Progression& Avance) {
  Restauration r;
  // The data folder itself, when its path is a link: the exchange must move the folder.
  const QString data = Canonique(paths::toNative(DataPath));
  // A mount point, or a data folder whose parent cannot be written: prepared inside it.
  const bool surPlace = surplace::Requis(data);
  const QString neuf = surPlace ? surplace::Travail(data) : DossierRestaure(data);
  // Only a restore of ours that was stopped by the end of the process can hold these names.
  if (!NettoieRestauration(data).isEmpty() && !paths::dirExists(data)) {
    r.echecs.push_back({data, QStringLiteral("le dossier de données est introuvable")});
    return r;
  }
  // What is mounted inside the data folder is no part of it: the removal of the former folder
  // would empty it, and could not remove its folder.
  if (const QString point = PointDeMontage(data); !point.isEmpty()) {
    r.echecs.push_back({point, point + QStringLiteral(" est un point de montage : la restauration ne "
                                                      "peut remplacer ce dossier sans toucher à ce qui y "
                                                      "est monté (démontez-le, puis recommencez)")});
    return r;
  }
  // The restore is recorded outside the data folder before any mark of it is written, so that the
  // next start knows its marks from any other.
  const QString jeton = releve::NouveauJeton();
  if (QString pourquoi; !releve::Inscrit(data, jeton, surPlace, &pourquoi)) {
    r.echecs.push_back({data, pourquoi});
    return r;
  }
  Supprime(neuf);
  const auto echec = [&](const QString& chemin, const QString& raison) {
    if (!chemin.isEmpty()) r.echecs.push_back({chemin, raison});
    Supprime(neuf);
    releve::Efface(jeton);
    return r;
  };
  if (::mkdir(QFile::encodeName(neuf).constData(), 0700) != 0)
    return echec(data, QStringLiteral("le dossier où la restauration se prépare (") + neuf +
                           QStringLiteral(") ne peut être créé : ") + TexteErrno(errno));
  {
    std::error_code ec;
    fs::permissions(CheminFs(neuf), fs::status(CheminFs(data), ec).permissions(), ec);
  }
  if (!platform::writeFileAtomic(paths::join(neuf, kMarque), jeton.toLatin1()))
    return echec(neuf, QStringLiteral("le dossier ne peut être écrit"));
  Passe(QStringLiteral("dossier"));
  if (!DonneFichiers(LieuDe(data), LieuDe(neuf), r.echecs)) return echec({}, {});
  Passe(QStringLiteral("donnees"));
  {
    Ecarts ecarts;
    // The user knows the data folder, not the folder the restore is made in.
    const auto enClair = [&](Echec e) {
      e.Chemin.replace(neuf, data);
      e.Raison.replace(neuf, data);
      return e;
    };
    for (const Echec& e : CopieDossier(Source, neuf, Avance, data, &ecarts)) r.echecs.push_back(enClair(e));
    for (const Echec& e : ecarts.Refus) r.Refus.push_back(enClair(e));
    for (const Echec& e : ecarts.Reserves) r.Reserves.push_back(enClair(e));
    for (const Echec& e : ecarts.Doubles) r.Doubles.push_back(enClair(e));
  }
  if (!r.echecs.empty()) return echec({}, {});
  // The backup's own paths out of the data folder are not taken: the current ones stay.
  if (Echec e; !GardeChemins(Source, neuf, data, &r.Refus, &e)) return echec(e.Chemin, e.Raison);
  for (Echec& e : RestaureTables(Source, neuf, data)) r.Refus.push_back(e);
  // A copy the backup holds of a table outside is no table of the data folder, but it stays
  // there (listed with the refusal) so that nothing of the backup is lost.
  Passe(QStringLiteral("complet"));

  if (surPlace) {
    // Renames inside the data folder: its former entries aside, the restored ones in.
    if (!surplace::Bascule(data, jeton, r.echecs, Passe)) return echec({}, {});
    Passe(QStringLiteral("echange"));
    Passe(QStringLiteral("ancien"));
    QFile::remove(paths::join(data, kMarque));
    releve::Efface(jeton);
    r.Fait = true;
    return r;
  }
  // One exchange of names: at every moment the data folder's name holds a whole folder.
  const QByteArray a = QFile::encodeName(neuf), b = QFile::encodeName(data);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) != 0) {
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
      return echec(data, QStringLiteral("le dossier restauré ne peut prendre sa place : ") +
                             TexteErreur(std::error_code(err, std::generic_category())));
    // A file system without the exchange: two renames, the next start puts the former folder
    // back when the process ends between them.
    const QString ecarte = DossierEcarte(data);
    Supprime(ecarte);
    if (!QFile::rename(data, ecarte))
      return echec(data, QStringLiteral("le dossier de données ne peut être renommé"));
    if (!QFile::rename(neuf, data)) {
      QFile::rename(ecarte, data);
      return echec(data, QStringLiteral("le dossier restauré ne peut prendre sa place"));
    }
    Passe(QStringLiteral("echange"));
    Supprime(ecarte);
  } else {
    Passe(QStringLiteral("echange"));
    // The former data folder now has the restored folder's name.
    Supprime(neuf);
  }
  Passe(QStringLiteral("ancien"));
  QFile::remove(paths::join(data, kMarque));
  releve::Efface(jeton);
  r.Fait = true;
  return r;
}

QString NettoieRestauration(const QString& DataPath) {
  if (DataPath.isEmpty()) return {};
  const QString data = Canonique(paths::toNative(DataPath));
  // Only a restore this program recorded for this folder: any mark without its record, whoever
  // put it there, is none of ours.
  const releve::Releve rel = releve::Lit(data);
  if (rel.Jeton.isEmpty()) return {};
  const QString marque = paths::join(data, kMarque);
  // The mark of the restored folder, once in the data folder's place, holds the token.
  const auto enPlace = [&] { return releve::LitMarque(marque) == rel.Jeton.toLatin1(); };
  QString notice;
  if (rel.SurPlace) {
    // A restore made inside the data folder: completed or removed.
    bool fini = true;
    notice = surplace::Nettoie(data, rel.Jeton, &fini);
    if (!fini) return notice;  // both contents kept; the record too, for the next start
    if (notice.isEmpty() && enPlace()) notice = surplace::NoticeRestauree(data);
  } else {
    const QString neuf = DossierRestaure(data), ecarte = DossierEcarte(data);
    const bool neufLa = QFileInfo::exists(neuf), ecarteLa = QFileInfo::exists(ecarte);
    if (ecarteLa && !QFileInfo::exists(data)) {
      // Ended between the two renames: the former folder comes back.
      QFile::rename(ecarte, data);
      notice = QStringLiteral("Une restauration a été interrompue avant sa fin : le dossier de données ") +
               data + QStringLiteral(" a été remis tel qu'il était avant elle, et ce qu'elle avait "
                                     "commencé a été supprimé.");
    } else if (enPlace()) {
      notice = surplace::NoticeRestauree(data);
    } else if (neufLa || ecarteLa) {
      notice = surplace::NoticeRestee(data);
    }
    Supprime(neuf);
    Supprime(ecarte);
  }
  if (enPlace()) QFile::remove(marque);
  releve::Efface(rel.Jeton);
  return notice;
}

// ---- Reset --------------------------------------------------------------------------------------

QStringList DossiersAnnee() {
  QStringList d;
  for (int i = 1; i <= 4; ++i) {
    d << Module1::DossiersFactures[i];
    if (i < 4) d << Module1::DossiersDevis[i];
  }
  return d;
}

QString RefusReinitialisation(const QStringList& Dossiers, const QString& DataPath,
                              const QString& Annee, const QString& TablesPath) {
  static const QRegularExpression annee(QStringLiteral("^\\d{4}$"));
  if (DataPath.isEmpty() || !annee.match(Annee).hasMatch())
    return QStringLiteral("l'année des documents est inconnue");
  const QString dossierAnnee = paths::join(DataPath, Annee);
  for (const QString& d : Dossiers) {
    if (d.trimmed().isEmpty())
      return QStringLiteral("un des dossiers de l'année ") + Annee + QStringLiteral(" n'est pas défini");
    if (!EstDans(d, dossierAnnee) || Canonique(d) == Canonique(dossierAnnee))
      return QStringLiteral("le dossier ") + d +
             QStringLiteral(" ne se trouve pas dans le dossier de l'année ") + dossierAnnee;
  }
  if (TablesPath.isEmpty() || !EstDans(TablesPath, DataPath))
    return QStringLiteral("le dossier des tables ne se trouve pas dans le dossier de données");
  return {};
}

Echecs Reinitialise(const QStringList& Dossiers, const QString& TablesPath,
                    QList<int>* ParDossier, bool* Journal) {
  Echecs echecs;
  // True when the file is gone.
  auto efface = [&echecs](const QByteArray& octets, const QString& texte) {
    std::error_code ec;
    const bool fait = fs::remove(CheminFs(octets), ec);
    if (ec) echecs.push_back({texte, QStringLiteral("suppression impossible : ") + TexteErreur(ec)});
    return fait && !ec;
  };
  if (ParDossier) ParDossier->clear();
  for (const QString& d : Dossiers) {
    int n = 0;
    // The folder's entries by their bytes on disk: a folder or a file copied from Windows with its
    // name in Windows-1252 is found and emptied like any other.
    const QByteArray dossier = paths::onDisk(d);
    struct stat sd {};
    if (::stat(dossier.constData(), &sd) == 0 && S_ISDIR(sd.st_mode)) {
      const QString texte = paths::resolve(d);
      std::vector<Entree> entrees;
      Parcourt(dossier, {}, texte, entrees, false);
      for (const Entree& e : entrees)
        if (e.genre != Entree::Dossier && efface(Joint(dossier, e.Relatif), paths::join(texte, e.Texte)))
          ++n;
    }
    if (ParDossier) ParDossier->append(n);
  }
  const QString journal = paths::resolve(paths::join(TablesPath, QStringLiteral("journal.csv")));
  const QFileInfo fj(journal);
  const bool journalEfface =
      (fj.exists() || fj.isSymLink()) && efface(paths::onDisk(journal), journal);
  if (Journal) *Journal = journalEfface;
  return echecs;
}

QString TexteSupprimes(const Supprimes& Bilan, const QString& Annee) {
  auto compte = [](int n, const QString& un, const QString& plusieurs) {
    return QString::number(n) + u' ' + (n > 1 ? plusieurs : un);
  };
  QStringList parts;
  if (Bilan.factures > 0)
    parts << compte(Bilan.factures, QStringLiteral("facture"), QStringLiteral("factures"));
  if (Bilan.devis > 0) parts << compte(Bilan.devis, QStringLiteral("devis"), QStringLiteral("devis"));
  if (Bilan.pdf > 0)
    parts << compte(Bilan.pdf, QStringLiteral("fichier PDF"), QStringLiteral("fichiers PDF"));
  if (Bilan.journal) parts << QStringLiteral("le journal");
  if (parts.isEmpty())
    return QStringLiteral("Rien n'a été supprimé : l'année ") + Annee +
           QStringLiteral(" n'avait ni devis, ni facture, ni fichier PDF, ni journal.");
  QString liste = parts.takeLast();
  if (!parts.isEmpty()) liste = parts.join(QStringLiteral(", ")) + QStringLiteral(" et ") + liste;
  return QStringLiteral("Ont été supprimés de l'année ") + Annee + QStringLiteral(" : ") + liste +
         u'.';
}

Echecs ReinitialiseAnnee(QString* Refus, Supprimes* Bilan) {
  const QStringList dossiers = DossiersAnnee();
  const QString refus = RefusReinitialisation(dossiers, Module1::DataPath, Module1::AnneeDossiers,
                                              Module1::TablesPath);
  if (Refus) *Refus = refus;
  if (!refus.isEmpty()) return {};
  const QString journal =
      Canonique(paths::resolve(paths::join(Module1::TablesPath, QStringLiteral("journal.csv"))));
  const bool journalEnUsage =
      Module1::FichierJournal.isEmpty() || Canonique(Module1::FichierJournal) == journal;
  QList<int> parDossier;
  bool journalEfface = false;
  Echecs echecs = Reinitialise(dossiers, Module1::TablesPath, &parDossier, &journalEfface);
  if (Bilan) {
    // The folders in the order of DossiersAnnee: invoices and quotes of each state, then PDF.
    *Bilan = {};
    for (qsizetype i = 0; i < parDossier.size(); ++i) {
      if (i == dossiers.size() - 1) Bilan->pdf += parDossier[i];
      else if (i % 2 == 0) Bilan->factures += parDossier[i];
      else Bilan->devis += parDossier[i];
    }
    Bilan->journal = journalEfface;
  }
  if (journalEnUsage && !QFileInfo::exists(journal)) {
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
  return echecs;
}

}  // namespace sauvegarde

namespace modFiles {

namespace {
QString TexteEchecCopie(const QString& Source, const QString& Target, const QString& pourquoi) {
  return QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") + Target +
         QStringLiteral(" a échoué : ") + pourquoi;
}
}  // namespace

QString RefusSauveDossier(const QString& Source, const QString& Target, const QStringList& Tables) {
  if (platform::paths::exists(platform::paths::toNative(Target)))
    return QStringLiteral("Le dossier de sauvegarde ne peut être enregistré dans ce "
                          "répertoire, car un dossier ") +
           Target + QStringLiteral(" existe déjà");
  const QString refus = sauvegarde::RefusSauvegarde(Source, Target, Tables);
  return refus.isEmpty() ? QString() : TexteEchecCopie(Source, Target, refus);
}

bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables,
                  const sauvegarde::Progression& Avance, bool* Arrete) {
  if (Arrete) *Arrete = false;
  const QString refus = RefusSauveDossier(Source, Target, Tables);
  if (!refus.isEmpty()) {
    core::MsgBox(refus, core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  }
  auto echec = [&](const QString& pourquoi) {
    core::MsgBox(TexteEchecCopie(Source, Target, pourquoi), core::vbOKOnly | core::vbCritical,
                 core::NomProgramme);
    return false;
  };
  bool arrete = false;
  sauvegarde::Echecs ignores;
  const sauvegarde::Echecs e =
      sauvegarde::CopieSauvegarde(Source, Target, Tables, Avance, &arrete, &ignores);
  if (Arrete) *Arrete = arrete;
  if (arrete) return false;
  if (!e.empty()) return echec(QStringLiteral("\r\n") + sauvegarde::TexteEchecs(e));
  if (!ignores.empty())
    core::MsgBox(QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") + Target +
                     QStringLiteral(" est faite, sans ce qui n'est pas un fichier ordinaire :\r\n") +
                     sauvegarde::TexteEchecs(ignores),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  return true;
}

}  // namespace modFiles
