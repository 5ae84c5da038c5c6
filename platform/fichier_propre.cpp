// The program's own hidden files, by their own name: every call is made from the folder's handle
// on the one name, without following a link.
#include "platform/fichier_propre.h"

#include "platform/atomicfile.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

namespace platform::propre {

namespace {

// The folder's handle, closed at the end of the scope: below the data folder reached from its
// handle, so that a folder exchanged for a link out is neither listed nor written.
struct Dossier {
  int fd = -1;
  explicit Dossier(const QString& Chemin) : fd(paths::openFolder(Chemin)) {}
  ~Dossier() {
    if (fd >= 0) ::close(fd);
  }
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;
};

// The end of a waiting name: what was set aside and is not named yet.
constexpr char kAttente[] = ".a-nommer";
// The waiting names one call of Nomme takes.
constexpr qsizetype kNommesMax = 64;

bool NomValable(const QByteArray& n) { return !n.isEmpty() && n != "." && n != ".." && !n.contains('/'); }

// The path of Nom in D as messages show it: its control and direction characters written out.
QString Chemin(const QString& D, const QString& Nom) { return NomVisible(paths::join(D, Nom)); }

// What stands under a name, in words.
QString Genre(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return QStringLiteral("un dossier");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("un tube nommé (FIFO)");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("une prise de communication (socket)");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("un périphérique");
  return QStringLiteral("un fichier d'un genre inconnu");
}

// The sentence that names what was set aside: no file of the program, or a file of the program
// that could serve no more (Notre). Quoi, when given, names it in words instead of by its path.
QString Phrase(const QString& D, const QString& Nom, QString Pourquoi, bool Notre, const QByteArray& Essai,
               const QString& Quoi, const QString& Perte = {}) {
  // A reason is part of the sentence: its own full stop would make two.
  while (Pourquoi.endsWith(QLatin1Char('.'))) Pourquoi.chop(1);
  const QString ecarte = NomVisible(QFile::decodeName(Essai));
  if (!Quoi.isEmpty()) {
    const QString Sujet = Quoi.left(1).toUpper() + Quoi.mid(1);
    const QString fin = Perte.isEmpty() ? QStringLiteral("Rien n'a été perdu : aucun document n'a été modifié.")
                                        : QStringLiteral("Aucun document n'a été modifié, mais ") + Perte;
    return (Notre ? QStringLiteral("%1 ne pouvait plus servir (%2) : il a été mis de côté dans le dossier de données "
                                   "sous le nom « %3 », et le programme en a commencé un nouveau. %4")
                  : QStringLiteral("%1 avait été remplacé par autre chose (%2) : cela a été mis de côté dans le "
                                   "dossier de données sous le nom « %3 », et le programme a repris sa place. %4"))
        .arg(Sujet, Pourquoi, ecarte, fin);
  }
  return (Notre ? QStringLiteral("« %1 » ne pouvait plus servir (%2) : il a été mis de côté sous le nom « %3 », "
                                 "et le programme en a commencé un nouveau.")
                : QStringLiteral("« %1 » n'était pas un fichier du programme (%2) : il a été mis de côté sous le "
                                 "nom « %3 », et le programme a repris ce nom pour son usage."))
      .arg(Chemin(D, Nom), Pourquoi, ecarte);
}

// Renames Nom to Essai, never over anything: 1 done, 0 the name is taken, -1 failed (errno).
int Renomme(int dfd, const QByteArray& nom, const QByteArray& essai) {
  if (::renameat2(dfd, nom.constData(), dfd, essai.constData(), RENAME_NOREPLACE) == 0) return 1;
  if (errno == EEXIST) return 0;
  // A file system without the flag: the free name is checked, then taken.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st {};
  if (::fstatat(dfd, essai.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  return ::renameat(dfd, nom.constData(), dfd, essai.constData()) == 0 ? 1 : -1;
}

bool Existe(int dfd, const QByteArray& nom) {
  struct stat st {};
  return ::fstatat(dfd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// The n-th name tried for what is set aside: Base, Base<Sep>2 … Base<Sep>999, then random ones,
// so that what stands there never keeps the name from the program.
constexpr int kEssais = 1000 + 16;
QByteArray Essai(const QByteArray& Base, const char* Sep, int n) {
  if (n == 1) return Base;
  if (n < 1000) return Base + Sep + QByteArray::number(n);
  return Base + '-' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The sentences of the settings aside made by this process and not named yet, by what was moved
// (its device and inode, and its folder's: the same whatever the name it bears), each with the
// final name it gives.
struct Dit {
  QByteArray nom;
  QString phrase;
};
std::mutex g_verrou;
using Cle = std::tuple<dev_t, ino_t, ino_t>;
std::map<Cle, Dit>& AttentesDuProcessus() {
  static std::map<Cle, Dit> m;
  return m;
}
Cle CleDe(int dfd, const struct stat& st) {
  struct stat d {};
  (void)::fstat(dfd, &d);
  return {st.st_dev, d.st_ino, st.st_ino};
}

// Moves Nom under a waiting name "<final>.a-nommer" whose final name is the first free one of Base
// (Sep the numbers' separator); Phrase(final) is the sentence that names it. The final name is
// taken by Ecarts::Nomme, after the sentence was shown: a stop before leaves the waiting name, that
// the next start finds. False with errno on a failure.
bool MetEnAttente(int dfd, const QByteArray& nom, const QByteArray& Base, const char* Sep,
                  const std::function<QString(const QByteArray&)>& Dire) {
  struct stat st {};
  if (::fstatat(dfd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  int r = 0;
  for (int n = 1; n < kEssais; ++n) {
    const QByteArray final = Essai(Base, Sep, n);
    if (Existe(dfd, final)) {
      r = 0;
      continue;
    }
    r = Renomme(dfd, nom, final + kAttente);
    if (r == 1) {
      const std::lock_guard<std::mutex> garde(g_verrou);
      AttentesDuProcessus()[CleDe(dfd, st)] = Dit{final, Dire(final)};
      return true;
    }
    if (r < 0) return false;
  }
  errno = EEXIST;
  return false;
}

QString EcarteDe(int dfd, const QString& D, const QString& Nom, const QString& Pourquoi, bool Notre, QString* Erreur,
                 const QString& Quoi, const QString& Perte = {}) {
  const QByteArray nom = QFile::encodeName(Nom);
  QString phrase;
  if (MetEnAttente(dfd, nom, nom + ".ecarte", "-", [&](const QByteArray& final) {
        return phrase = Phrase(D, Nom, Pourquoi, Notre, final, Quoi, Perte);
      }))
    return phrase;
  if (Erreur)
    *Erreur = (Notre ? QStringLiteral("« %1 » ne peut plus servir (%2) et n'a pas pu être mis de côté (%3) : "
                                      "retirez-le ou renommez-le")
                     : QStringLiteral("« %1 » n'est pas un fichier du programme (%2) et n'a pas pu être mis de "
                                      "côté (%3) : retirez-le ou renommez-le"))
                  .arg(Chemin(D, Nom), Pourquoi, RaisonEcriture(errno));
  return {};
}

}  // namespace

QString MetDeCote(const QString& D, const QString& Nom, const QString& Pourquoi, QString* Erreur, bool Notre,
                  const QString& Quoi, const QString& Perte) {
  const Dossier d(D);
  if (d.fd < 0) {
    if (Erreur) *Erreur = QStringLiteral("le dossier « %1 » n'a pas pu être ouvert (%2)").arg(D, RaisonEcriture(errno));
    return {};
  }
  return EcarteDe(d.fd, D, Nom, Pourquoi, Notre, Erreur, Quoi, Perte);
}

bool MetDeCoteSous(const QString& D, const QString& Nom, const QString& Suffixe, const QString& Phrase,
                   QString* Erreur) {
  const Dossier d(D);
  const QByteArray nom = QFile::encodeName(Nom);
  if (d.fd >= 0 && NomValable(nom) &&
      MetEnAttente(d.fd, nom, nom + QFile::encodeName(Suffixe), "",
                   [&](const QByteArray& final) { return Phrase.arg(Chemin(D, QFile::decodeName(final))); }))
    return true;
  if (Erreur) *Erreur = RaisonEcriture(errno);
  return false;
}

namespace {
// The sentence with the name it gives replaced by the one the thing bears ("… « name »" with or
// without its folder).
QString Renommee(QString Phrase, const QByteArray& Donne, const QByteArray& Porte) {
  return Phrase.replace(NomVisible(QFile::decodeName(Donne)) + QStringLiteral(" »"),
                        NomVisible(QFile::decodeName(Porte)) + QStringLiteral(" »"));
}

// The sentences said one by one; more make one sentence with their count and this many names.
constexpr qsizetype kPhrasesMax = 3;

// The waiting name a run of the program composes, whose sentence the run may not have said: one of
// the program's own hidden files (a dot and lower-case words joined by "-") set aside as
// "<name>.ecarte", "<name>.ecarte-<n>" or "<name>.ecarte-<random>"; a document file ("….vur") set
// aside as "<name>.ancien", "<name>.ancien<n>" or "<name>.ancien-<random>". Its name holds no
// character that would act on a message (a line break, an escape, a direction mark): the program
// never set such a name aside without saying so in the same run, so one found is someone else's.
bool FormeDuProgramme(const QByteArray& Prevu) {
  static const QRegularExpression propre(QStringLiteral("^\\.[a-z]+(-[a-z]+)*\\.ecarte(-[0-9a-z]{1,13})?$"));
  static const QRegularExpression ancien(
      QStringLiteral("^[^/]+\\.[vV][uU][rR]\\.ancien([0-9]{1,3}|-[0-9a-z]{1,13})?$"));
  const QString n = QFile::decodeName(Prevu);
  if (n.toUtf8() != Prevu || NomVisible(n) != n) return false;
  return propre.match(n).hasMatch() || ancien.match(n).hasMatch();
}
}  // namespace

void Ecarts::Trouve(const QString& D) {
  const Dossier d(D);
  if (d.fd < 0) return;
  const int lecture = ::openat(d.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lecture < 0) return;
  DIR* dir = ::fdopendir(lecture);
  if (!dir) {
    ::close(lecture);
    return;
  }
  // Only the waiting names the program gives: "<name>.ecarte….a-nommer", "<name>.ancien….a-nommer".
  static const QRegularExpression suffixe(QStringLiteral("\\.(ecarte(-[0-9a-z]+)?|ancien(-[0-9a-z]+|[0-9]*))$"));
  // Those this process set aside, whatever their name, are its own; those a stopped run left are
  // the program's only in the form it composes (FormeDuProgramme). Anything else is someone else's
  // file: not claimed, not renamed, not said.
  std::map<Cle, Dit> parCeProcessus;
  {
    const std::lock_guard<std::mutex> garde(g_verrou);
    parCeProcessus = AttentesDuProcessus();
  }
  const auto duProcessus = [&](const QByteArray& n) {
    struct stat st {};
    return ::fstatat(d.fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && parCeProcessus.count(CleDe(d.fd, st));
  };
  QList<QByteArray> attentes;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray n(e->d_name);
    if (!n.endsWith(kAttente)) continue;
    const QByteArray prevu = n.chopped(sizeof kAttente - 1);
    if (FormeDuProgramme(prevu) || (!parCeProcessus.empty() && duProcessus(n))) attentes << n;
  }
  ::closedir(dir);
  // A few at a time: the others at the next call.
  std::sort(attentes.begin(), attentes.end());
  restants_ += std::max<qsizetype>(0, attentes.size() - kNommesMax);
  attentes = attentes.mid(0, kNommesMax);
  for (const QByteArray& attente : attentes) {
    struct stat st {};
    if (::fstatat(d.fd, attente.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const Cle cle = CleDe(d.fd, st);
    // Found already by this object (a folder given twice).
    if (std::any_of(entrees_.begin(), entrees_.end(), [&](const Entree& e) {
          return e.dev == quint64(std::get<0>(cle)) && e.dossierIno == quint64(std::get<1>(cle)) &&
                 e.ino == quint64(std::get<2>(cle));
        }))
      continue;
    Dit dit;
    {
      const std::lock_guard<std::mutex> garde(g_verrou);
      const auto p = AttentesDuProcessus().find(cle);
      if (p != AttentesDuProcessus().end()) dit = p->second;
    }
    // Set aside by a run of the program that stopped before it said so.
    const QByteArray prevu = attente.chopped(sizeof kAttente - 1);
    if (dit.nom != prevu) {
      const QString avant = QFile::decodeName(prevu).remove(suffixe);
      dit.nom = prevu;
      dit.phrase = QStringLiteral("« %1 » (%2) avait été mis de côté sous le nom « %3 » par le programme, arrêté "
                                  "avant de le dire.")
                       .arg(Chemin(D, avant), S_ISREG(st.st_mode) ? QStringLiteral("un fichier") : Genre(st),
                            NomVisible(QFile::decodeName(prevu)));
    }
    // Its final name, or the next free one beside it when that was taken since (nor given to
    // another thing found here).
    QByteArray final;
    for (int n = 1; n < kEssais; ++n) {
      const QByteArray essai = Essai(prevu, "-", n);
      if (Existe(d.fd, essai) || std::any_of(entrees_.begin(), entrees_.end(), [&](const Entree& e) {
            return e.dossier == D && e.final == essai;
          }))
        continue;
      final = essai;
      break;
    }
    if (final.isEmpty()) continue;
    Entree e;
    e.dossier = D;
    e.attente = attente;
    e.final = final;
    e.dev = quint64(std::get<0>(cle));
    e.dossierIno = quint64(std::get<1>(cle));
    e.ino = quint64(std::get<2>(cle));
    e.phrase = dit.phrase;
    entrees_ << e;
    phrases_ << (final == prevu ? dit.phrase : Renommee(dit.phrase, prevu, final));
  }
  Resume();
}

void Ecarts::Resume() {
  if (phrases_.size() <= kPhrasesMax && restants_ == 0) {
    dits_ = phrases_;
    return;
  }
  // Many: one sentence, their count and a few of the names they take, one a line.
  QString t = QStringLiteral("Le programme avait mis de côté %1 fichiers ou dossiers ; ils prennent maintenant "
                             "leur nom définitif, dont :")
                  .arg(entrees_.size());
  for (qsizetype i = 0; i < std::min(kPhrasesMax, entrees_.size()); ++i)
    t += QStringLiteral("\r\n« %1 »").arg(Chemin(entrees_[i].dossier, QFile::decodeName(entrees_[i].final)));
  if (entrees_.size() > kPhrasesMax)
    t += QStringLiteral("\r\net %1 autres.").arg(entrees_.size() - kPhrasesMax);
  if (restants_ > 0)
    t += QStringLiteral("\r\n%1 autres attendent encore le leur : ils le prendront aux prochains enregistrements ou démarrages.")
             .arg(restants_);
  dits_ = QStringList{t};
}

void Ecarts::Nomme() {
  for (const Entree& e : std::as_const(entrees_)) {
    const Dossier d(e.dossier);
    const Cle cle{dev_t(e.dev), ino_t(e.dossierIno), ino_t(e.ino)};
    struct stat st {};
    // Still the thing that was found, under its waiting name, and the name said still free; a
    // rename that fails is tried once more (a passing failure).
    const auto lui = [&] {
      return d.fd >= 0 && ::fstatat(d.fd, e.attente.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
             CleDe(d.fd, st) == cle;
    };
    if (lui() && (Renomme(d.fd, e.attente, e.final) == 1 || (lui() && Renomme(d.fd, e.attente, e.final) == 1))) {
      const std::lock_guard<std::mutex> garde(g_verrou);
      AttentesDuProcessus().erase(cle);
    }
    // Otherwise it keeps its waiting name: the next Trouve says it again.
  }
  entrees_.clear();
}

Lecture Lit(const QString& D, const QString& Nom, qint64 Max, bool Ecarter, const QString& Quoi) {
  Lecture l;
  const QByteArray nom = QFile::encodeName(Nom);
  const Dossier d(D);
  auto illisible = [&](const QString& raison) {
    l.etat = Etat::Illisible;
    l.raison = raison;
    l.message = QStringLiteral("le fichier « %1 » n'a pas pu être lu : %2").arg(Chemin(D, Nom), raison);
    return l;
  };
  if (!NomValable(nom)) return illisible(QStringLiteral("aucun nom de fichier"));
  if (d.fd < 0) return errno == ENOENT ? l : illisible(RaisonEcriture(errno));
  auto ecarte = [&](const QString& pourquoi) {
    if (!Ecarter) return l;
    QString erreur;
    l.message = EcarteDe(d.fd, D, Nom, pourquoi, false, &erreur, Quoi);
    l.etat = l.message.isEmpty() ? Etat::Bloque : Etat::Ecarte;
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

namespace {

// Frees the name Nom of the folder's handle for a write: what is no file of ours, or a file of ours
// made read-only (copied from a read-only medium), which the write would refuse at every try, is set
// aside, the sentence that names it in *Ecart. False, *Erreur saying why, when it could not be.
bool LibereDe(int dfd, const QString& D, const QString& Nom, QString* Erreur, QString* Ecart, const QString& Quoi) {
  const QByteArray nom = QFile::encodeName(Nom);
  struct stat st {};
  QString pourquoi;
  bool notre = false;
  if (::fstatat(dfd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) pourquoi = Genre(st);
    else if (S_ISREG(st.st_mode) && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                                     ::faccessat(dfd, nom.constData(), W_OK, 0) != 0)) {
      pourquoi = QStringLiteral("il est en lecture seule");
      notre = true;
    }
  }
  if (pourquoi.isEmpty()) return true;
  QString erreur;
  const QString ecart = EcarteDe(dfd, D, Nom, pourquoi, notre, &erreur, Quoi);
  if (ecart.isEmpty()) {
    if (Erreur) *Erreur = erreur;
    return false;
  }
  if (Ecart) *Ecart = ecart;
  return true;
}

QString ErreurDossier(const QString& D, const QString& Nom, int fd, bool nomValable) {
  return QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.")
      .arg(Chemin(D, Nom), fd < 0 ? RaisonEcriture(errno) : nomValable ? QString() : QStringLiteral("aucun nom de fichier"));
}

}  // namespace

ResultatEcriture Enregistre(const QString& D, const QString& Nom, const QByteArray& Octets, QString* Ecart,
                            const QString& Quoi) {
  ResultatEcriture r;
  const QByteArray nom = QFile::encodeName(Nom);
  const QString cible = Chemin(D, Nom);
  const Dossier d(D);
  const bool valable = NomValable(nom);
  if (d.fd < 0 || !valable) {
    r.erreur = ErreurDossier(D, Nom, d.fd, valable);
    return r;
  }
  if (!LibereDe(d.fd, D, Nom, &r.erreur, Ecart, Quoi)) return r;
  // From the folder's handle, on the one name: a link there is replaced by the rename.
  FichierTemporaire t(d.fd, nom, cible);
  r.fait = t.valide() && t.Ecrit(Octets) && t.Remplace();
  if (r.fait)
    r.avertissements = t.avertissements();
  else
    r.erreur = t.erreur();
  return r;
}

bool Ecrit(const QString& D, const QString& Nom, const QByteArray& Octets, QString* Erreur, QString* Ecart,
           const QString& Quoi) {
  const ResultatEcriture r = Enregistre(D, Nom, Octets, Ecart, Quoi);
  if (!r.fait && Erreur) *Erreur = r.erreur;
  Consigne(r.avertissements);
  return r.fait;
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
