// The backup of the data folder (see backup/sauvegarde.h). A backup is made whole in a hidden folder
// and then renamed, so a dated folder always holds a whole copy; every failure is returned.
#include "backup/sauvegarde.h"
#include "backup/copie.h"
#include "backup/noms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/modFiles.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/suppression.h"

namespace sauvegarde {

namespace paths = platform::paths;
namespace cd = platform::chemin_donnees;
using namespace copie;

namespace {

const QString kIncomplete = QStringLiteral("la sauvegarde serait incomplète ; elle n'est pas faite");

const QString kInachevee = QStringLiteral("la copie inachevée n'a pu être supprimée : ");

// The name of the hidden folder a backup into the folder named Nom is made in, beside it.
QString NomPartiel(const QString& Nom) { return QLatin1Char('.') + Nom + QStringLiteral(".sauvegarde-en-cours"); }

// True when the text of Table lies below the text of the data folder Source (both cleaned, made
// absolute, without ".."): a table the program reads from the data folder's handle, whatever the
// disk holds under its name now. The copy of the folder takes it as it stands there.
bool SousLeDossier(const QString& Table, const QString& Source) {
  const QString t = QDir::cleanPath(QFileInfo(paths::toNative(Table)).absoluteFilePath());
  const QString d = QDir::cleanPath(QFileInfo(paths::toNative(Source)).absoluteFilePath());
  const QString prefixe = d.endsWith(u'/') ? d : d + u'/';
  return t.startsWith(prefixe) && !paths::toNative(Table).split(u'/').contains(QStringLiteral(".."));
}

// A table kept outside the data folder, opened once: its copy reads that very file.
struct Dehors {
  QString texte;   // as the settings name it
  QByteArray nom;  // its file name as it stands on disk, the one it takes at the copy's root
  std::shared_ptr<const Poignee> fichier;
  qint64 taille = 0;
};

// The tables of a backup judged against the data folder held open as Dossier (its text Source,
// its root entries Racine, read from that handle): which are kept outside it, and why the backup
// cannot take them ("" when it can). A table whose text lies below the data folder is the folder's
// own: the copy of the folder takes whatever stands under its name, never what a link there leads
// to. Any other table is a file the user placed elsewhere: opened once by its name, it must be a
// regular file; when that file lies in the data folder after all (the system's place for what was
// opened), the copy of the folder holds it already. Echecs: the tables that cannot be read.
struct TablesJugees {
  std::vector<Dehors> dehors;
  Echecs echecs;
  QString refus;
};
TablesJugees JugeTables(int Dossier, const QString& Source, const std::vector<Entree>& Racine, const QStringList& Liste) {
  TablesJugees t;
  QStringList dehors;  // every table outside, read or not, for the names it would take
  const std::optional<QByteArray> place = cd::PlaceDuDescripteur(Dossier);
  for (const QString& table : Liste) {
    if (table.isEmpty() || SousLeDossier(table, Source)) continue;
    const Lieu l = LieuDe(paths::resolve(table));
    const int fd = ::open(l.octets.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      dehors << table;
      const int err = errno;
      t.echecs.push_back({table, err == ENOENT || err == ENOTDIR ? QStringLiteral("la table est introuvable")
                                                                 : QStringLiteral("lecture impossible : ") + TexteErrno(err)});
      continue;
    }
    auto fichier = std::make_shared<const Poignee>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      dehors << table;
      t.echecs.push_back({table, kPasOrdinaire});
      continue;
    }
    // The reads wait for the data as usual.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const std::optional<QByteArray> ici = cd::PlaceDuDescripteur(fd);
    if (place && ici && ici->startsWith(*place + '/')) continue;
    dehors << table;
    t.dehors.push_back({table, l.octets.mid(l.octets.lastIndexOf('/') + 1), std::move(fichier), st.st_size});
  }
  for (qsizetype i = 0; i < dehors.size() && t.refus.isEmpty(); ++i) {
    const QString nom = FName(dehors[i]);
    for (qsizetype j = 0; j < i && t.refus.isEmpty(); ++j)
      if (MemeNom(nom, FName(dehors[j])))
        t.refus = QStringLiteral("les tables ") + dehors[j] + QStringLiteral(" et ") + dehors[i] +
                  QStringLiteral(" portent le même nom de fichier ; une sauvegarde ne peut contenir les deux");
    if (!t.refus.isEmpty()) break;
    const bool racineAussi = std::any_of(Racine.begin(), Racine.end(), [&](const Entree& e) {
      return e.genre != Entree::Dossier && !e.Relatif.contains('/') && MemeNom(e.Texte, nom);
    });
    if (racineAussi || EstFichierPropre(nom))
      t.refus = QStringLiteral("la table ") + dehors[i] +
                QStringLiteral(" porte le nom d'un fichier du dossier de données (") + nom +
                QStringLiteral(") ; sa copie le remplacerait");
  }
  return t;
}

// The data folder, opened once by its path (its links followed): -1 with errno when it cannot be.
int OuvreDossier(const QString& Source) {
  return ::open(LieuDe(Source).octets.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Reads the whole regular file fd, at most Max bytes; nullopt with errno (EFBIG: larger).
std::optional<QByteArray> LitTout(int fd, qint64 Max) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return std::nullopt;
  }
  if (st.st_size > Max) {
    errno = EFBIG;
    return std::nullopt;
  }
  QByteArray octets;
  char bloc[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bloc, sizeof bloc);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return octets;
    if (octets.size() + n > Max) {
      errno = EFBIG;
      return std::nullopt;
    }
    octets.append(bloc, n);
  }
}

}  // namespace

QString RefusSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables) {
  const QString source = paths::resolve(Source);
  if (Source.isEmpty() || !QFileInfo(source).isDir())
    return QStringLiteral("le dossier ") + Source + QStringLiteral(" n'existe pas");
  if (platform::chemin_donnees::EstDans(Cible, source))
    return QStringLiteral("le dossier de destination se trouve dans le dossier copié");
  const Poignee dossier(OuvreDossier(source));
  if (dossier.fd() < 0) return QStringLiteral("le dossier ") + Source + QStringLiteral(" ne peut être lu : ") + TexteErrno(errno);
  std::vector<Entree> racine;
  (void)Parcourt(dossier.fd(), {}, {}, racine, false);
  const TablesJugees t = JugeTables(dossier.fd(), Source, racine, Tables);
  // A table that cannot be read is told by the copy itself, with its reason.
  return t.refus;
}

bool EstTableDehors(const QString& Table, const QString& Source) {
  if (Table.isEmpty() || SousLeDossier(Table, Source)) return false;
  const Poignee dossier(OuvreDossier(paths::resolve(Source)));
  if (dossier.fd() < 0) return true;
  const TablesJugees t = JugeTables(dossier.fd(), Source, {}, {Table});
  return !t.dehors.empty() || !t.echecs.empty();
}

namespace {

// A backup, step by step: the data folder opened once and read whole from that handle, its
// tables judged there, the copy made in a hidden folder beside the place asked, which the backup
// makes and then reaches from its own handle alone, with the outside tables at its root, what the
// caller adds written into it, then the copy named.
class CopieEnCours {
 public:
  CopieEnCours(const QString& Source, const QString& Cible, const Progression& Avance)
      : sourceTexte_(Source),
        source_(paths::resolve(Source)),
        cible_(paths::toNative(Cible)),
        parent_(QFileInfo(cible_).absolutePath()),
        nomCible_(QFile::encodeName(QFileInfo(cible_).fileName())),
        nomPartiel_(QFile::encodeName(NomPartiel(QFileInfo(cible_).fileName()))),
        partiel_(paths::join(parent_, NomPartiel(QFileInfo(cible_).fileName()))),
        avance_(Avance) {}

  Echecs Fait(const QStringList& Tables, bool* Arrete, Echecs* Ignores, const Finition& Finit,
              platform::Avertissements* Avertissements) {
    if (!Lit(Tables) || !Commence()) return echecs_;
    qint64 taille = 0;
    for (const Dehors& t : tables_) taille += t.taille + 1;
    Compteur c(avance_, Total(entrees_, taille));
    const bool ok = CopieEntrees(c, Ignores) && CopieTables(c) && Complete(Finit) && Nomme();
    if (!ok) {
      if (Arrete) *Arrete = c.arrete() && echecs_.empty();
      Retire();
    }
    // The copy's settings file written into a folder the system did not confirm is told under the
    // name the copy now bears, to the operation that made the backup.
    if (ok && paramNonConfirme_) {
      platform::Avertissements a;
      a.Ajoute({platform::TexteNonConfirme(QStringLiteral("Le fichier « %1 » a été écrit").arg(paths::join(cible_, nomParam_)),
                                           cible_, paramNonConfirme_),
                cible_, paramNonConfirme_});
      if (Avertissements)
        Avertissements->Ajoute(a);
      else
        platform::Consigne(a);
    }
    return echecs_;
  }

 private:
  // The data folder read from its handle: every entry, and the tables judged against it. A folder
  // or an entry that cannot be read would be missing from the copy: the backup is not made, and
  // what could not be read is named.
  bool Lit(const QStringList& Tables) {
    const int fd = OuvreDossier(source_);
    if (fd < 0) {
      echecs_.push_back({source_, QStringLiteral("ne peut être lu (") + TexteErrno(errno) + QStringLiteral(") : ") + kIncomplete});
      return false;
    }
    de_ = Tenu(LieuDe(source_), fd);
    bool complet = true;
    Echecs illisibles;
    entrees_ = Inventaire(fd, &complet, &illisibles);
    if (!complet) {
      echecs_ = NonLus(illisibles, source_, kIncomplete);
      if (echecs_.empty()) echecs_.push_back({source_, QStringLiteral("ne peut être lu entièrement : ") + kIncomplete});
      return false;
    }
    TablesJugees t = JugeTables(fd, sourceTexte_, entrees_, Tables);
    if (!t.refus.isEmpty()) t.echecs = {{cible_, t.refus}};
    tables_ = std::move(t.dehors);
    echecs_ = std::move(t.echecs);
    return echecs_.empty();
  }

  // The hidden folder the copy is made in: made by the backup in the folder of the place asked,
  // then opened without following a link, and from then on reached from that handle alone. Only a
  // copy of ours that was stopped by the end of the process can hold its name: what stands there
  // is removed first, a link as a link, never what it leads to.
  bool Commence() {
    const auto echec = [&](const QString& Chemin, int err) {
      echecs_.push_back({Chemin, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(err)});
      return false;
    };
    if (!paths::makePath(parent_)) return echec(partiel_, errno ? errno : EIO);
    const int parent = ::open(paths::onDisk(parent_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return echec(partiel_, errno);
    parent_fd_ = std::make_shared<const Poignee>(parent);
    (void)platform::suppression::SupprimeArbre(parent, nomPartiel_, QFile::encodeName(partiel_));
    if (::mkdirat(parent, nomPartiel_.constData(), 0777) != 0) return echec(partiel_, errno);
    const int fd = ::openat(parent, nomPartiel_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      const int err = errno;
      if (fd >= 0) ::close(fd);
      // What stands under the name now is not the folder made: it is left as it is.
      echecs_.push_back({partiel_, err == ELOOP || err == ENOTDIR
                                       ? QStringLiteral("le dossier de la copie a été remplacé par un lien pendant "
                                                        "la sauvegarde : il n'est pas suivi ; ") + kIncomplete
                                       : QStringLiteral("le dossier ne peut être ouvert : ") + TexteErrno(err)});
      return false;
    }
    copie_ = {st.st_dev, st.st_ino};
    vers_ = Tenu({QFile::encodeName(partiel_), partiel_}, fd);
    return true;
  }

  // True when the name Nom of the place asked holds the copy's own folder.
  bool EstLaCopie(const QByteArray& Nom) const {
    struct stat st {};
    return ::fstatat(parent_fd_->fd(), Nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
           st.st_dev == copie_.first && st.st_ino == copie_.second;
  }

  // Every entry of the data folder, in its place in the copy.
  bool CopieEntrees(Compteur& c, Echecs* Ignores) {
    for (const Entree& e : entrees_) {
      const Lieu a = Sous(de_, e), b = Sous(vers_, e);
      bool ok = true;
      switch (e.genre) {
        case Entree::Dossier: {
          ok = CreeDossier(b);
          const int err = errno;
          ok = ok && c.Ajoute(1);
          if (!ok && !c.arrete())
            echecs_.push_back({b.texte, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(err)});
          break;
        }
        case Entree::Fichier: ok = CopieNeuve(a, b, c, echecs_); break;
        case Entree::Lien: ok = CopieLien(a, b, echecs_) && c.Ajoute(1); break;
        case Entree::Autre:
          // A FIFO, a device or a socket holds no data to keep: it is left out, never opened (a
          // FIFO would block the copy), and named to the user.
          if (Ignores) Ignores->push_back({a.texte, kPasOrdinaire});
          ok = c.Ajoute(1);
          break;
      }
      if (!ok) return false;
    }
    return true;
  }

  // The place of the copy's root entry Nom (bytes), reached from the copy's handle.
  Lieu ALaRacine(const QByteArray& Nom) const {
    return {Joint(vers_.octets, Nom), paths::join(partiel_, paths::decodeName(Nom)), vers_.octets.size(),
            vers_.dossier};
  }

  // Each outside table at the copy's root, under its own name, read from the file judged.
  bool CopieTables(Compteur& c) {
    for (const Dehors& t : tables_)
      if (!CopieNeuve(t.fichier->fd(), t.texte, ALaRacine(t.nom), c, echecs_)) return false;
    return true;
  }

  // The bytes of the data folder's settings file Nom as the copy holds them: the copy's regular
  // file, or, where the data folder holds a link, the file it leads to inside the data folder (a
  // link out is refused). Empty when there is none.
  std::optional<QByteArray> LitParam(const QByteArray& Nom, QString& Pourquoi) const {
    int fd = Ouvre(ALaRacine(Nom), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) return QByteArray();
    if (fd < 0 && errno == ELOOP) {
      const cd::Ouverture o(de_.octets, Nom);
      if (o.objet() < 0) {
        const QString r = cd::RaisonRefus(o.erreur());
        Pourquoi = r.isEmpty() ? TexteErrno(o.erreur()) : r;
        return std::nullopt;
      }
      fd = ::openat(o.dossierFd(), o.nom().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
      Pourquoi = TexteErrno(errno);
      return std::nullopt;
    }
    const Poignee f(fd);
    std::optional<QByteArray> octets = LitTout(fd, platform::maxSize(platform::FileKind::ParamIni));
    if (!octets) Pourquoi = errno == EINVAL ? kPasOrdinaire : TexteErrno(errno);
    return octets;
  }

  // What the copy holds besides the data folder's bytes: its settings file as Finit makes it,
  // written into the copy through its handle (a link there replaced, never followed).
  bool Complete(const Finition& Finit) {
    if (!Finit) return true;
    QByteArray nom("Param.ini");
    for (const Entree& e : entrees_)
      if (!e.Relatif.contains('/') && e.genre != Entree::Dossier && MemeNom(e.Texte, QStringLiteral("Param.ini"))) {
        nom = e.Relatif;
        break;
      }
    const Lieu param = ALaRacine(nom);
    QString pourquoi;
    std::optional<QByteArray> octets = LitParam(nom, pourquoi);
    if (!octets) {
      echecs_.push_back({param.texte, QStringLiteral("lecture impossible : ") + pourquoi});
      return false;
    }
    const QByteArray avant = *octets;
    Echec e{param.texte, {}};
    if (!Finit(*octets, &e)) {
      echecs_.push_back(e);
      return false;
    }
    if (*octets == avant) return true;
    // The hidden folder of the copy takes the backup's name once all is copied: a folder not
    // confirmed is told under that name (Fait), never under the hidden one.
    platform::FichierTemporaire t(vers_.dossier->fd(), nom, param.texte);
    if (t.valide() && t.Ecrit(*octets) && t.Remplace()) {
      paramNonConfirme_ = t.erreurDossier();
      nomParam_ = paths::decodeName(nom);
      return true;
    }
    echecs_.push_back({param.texte, t.erreur()});
    return false;
  }

  // The copy takes its name, never over a folder that appeared meanwhile, and only while the
  // hidden name holds the copy's own folder: what another hand put there in its place (a link to
  // elsewhere) never becomes the backup; one that took the name between the check and the rename
  // is put back under the hidden name (a link there removed) and the backup is not made.
  bool Nomme() {
    const int parent = parent_fd_->fd();
    if (!EstLaCopie(nomPartiel_)) return Deplacee();
    int r = ::renameat2(parent, nomPartiel_.constData(), parent, nomCible_.constData(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      struct stat st {};
      r = ::fstatat(parent, nomCible_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
              ? -1
              : ::renameat(parent, nomPartiel_.constData(), parent, nomCible_.constData());
    }
    if (r != 0) {
      echecs_.push_back({cible_, QStringLiteral("le dossier de sauvegarde ne peut être nommé")});
      return false;
    }
    if (EstLaCopie(nomCible_)) return true;
    struct stat st {};
    if (::fstatat(parent, nomCible_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      (void)::unlinkat(parent, nomCible_.constData(), 0);
    else
      (void)::renameat2(parent, nomCible_.constData(), parent, nomPartiel_.constData(), RENAME_NOREPLACE);
    return Deplacee();
  }

  // The hidden folder of the copy no longer holds it: the backup is not made, and where the copy
  // now stands is said.
  bool Deplacee() {
    const std::optional<QByteArray> ou = cd::PlaceDuDescripteur(vers_.dossier->fd());
    echecs_.push_back({partiel_, QStringLiteral("le dossier de la copie a été déplacé ou remplacé pendant la "
                                                "sauvegarde ; ") + kIncomplete +
                                     (ou ? QStringLiteral(" (la copie inachevée se trouve maintenant dans ") +
                                               paths::decodeName(*ou) + QStringLiteral(")")
                                         : QString())});
    deplacee_ = true;
    return false;
  }

  // After a failure or a stop: the partial copy holds nothing that is not in the data folder, and
  // is removed from the handle of the place asked while its hidden name holds it; what cannot be
  // removed is named (the next backup into the same place removes it).
  void Retire() {
    if (!parent_fd_ || !vers_.dossier || deplacee_ || !EstLaCopie(nomPartiel_)) return;
    QString pourquoi;
    if (!platform::suppression::SupprimeArbre(parent_fd_->fd(), nomPartiel_, QFile::encodeName(partiel_), &pourquoi))
      echecs_.push_back({partiel_, kInachevee + pourquoi});
  }

  const QString sourceTexte_, source_, cible_, parent_;
  const QByteArray nomCible_, nomPartiel_;
  const QString partiel_;
  const Progression& avance_;
  Lieu de_, vers_;
  std::shared_ptr<const Poignee> parent_fd_;
  std::pair<dev_t, ino_t> copie_{};
  bool deplacee_ = false;
  int paramNonConfirme_ = 0;  // the errno of the copy's folder not confirmed after its settings file
  QString nomParam_;          // the copy's settings file's name
  std::vector<Entree> entrees_;
  std::vector<Dehors> tables_;
  Echecs echecs_;
};

}  // namespace

Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance, bool* Arrete, Echecs* Ignores, const Finition& Finit,
                       platform::Avertissements* Avertissements) {
  if (Arrete) *Arrete = false;
  if (Ignores) Ignores->clear();
  return CopieEnCours(Source, Cible, Avance).Fait(Tables, Arrete, Ignores, Finit, Avertissements);
}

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

CopieFaite SauveDossierSansMessage(const QString& Source, const QString& Target, const QStringList& Tables,
                                   const sauvegarde::Progression& Avance, const sauvegarde::Finition& Finit) {
  CopieFaite c;
  const auto dit = [&c](const QString& Message, int Style) {
    c.Message = Message;
    c.Style = core::vbOKOnly | Style;
    return c;
  };
  if (const QString refus = RefusSauveDossier(Source, Target, Tables); !refus.isEmpty())
    return dit(refus, core::vbCritical);
  bool arrete = false;
  sauvegarde::Echecs ignores;
  const sauvegarde::Echecs e =
      sauvegarde::CopieSauvegarde(Source, Target, Tables, Avance, &arrete, &ignores, Finit, &c.Avertissements);
  if (arrete && !e.empty())
    // Stopped, but the hidden folder of the partial copy stays: where it is, and that it may go.
    return dit(QStringLiteral("Sauvegarde arrêtée : aucun dossier ") + Target +
                   QStringLiteral(" n'a été créé, mais la copie inachevée n'a pu être supprimée ; elle reste "
                                  "dans le dossier caché ") +
                   e.front().Chemin + QStringLiteral(" (") + e.front().Raison.mid(sauvegarde::kInachevee.size()) +
                   QStringLiteral("). Elle ne contient que des copies de vos données : vous pouvez la "
                                  "supprimer, la prochaine sauvegarde au même endroit le fera aussi."),
               core::vbExclamation);
  c.Arretee = arrete;
  if (arrete) return c;
  if (!e.empty())
    return dit(TexteEchecCopie(Source, Target, QStringLiteral("\r\n") + sauvegarde::TexteEchecs(e)),
               core::vbCritical);
  c.Faite = true;
  if (!ignores.empty())
    return dit(QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") + Target +
                   QStringLiteral(" est faite, sans ce qui n'est pas un fichier ordinaire :\r\n") +
                   sauvegarde::TexteEchecs(ignores),
               core::vbExclamation);
  return c;
}

bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables,
                  const sauvegarde::Progression& Avance, bool* Arrete, const sauvegarde::Finition& Finit) {
  const CopieFaite c = SauveDossierSansMessage(Source, Target, Tables, Avance, Finit);
  platform::Consigne(c.Avertissements);
  if (Arrete) *Arrete = c.Arretee;
  if (!c.Message.isEmpty()) core::MsgBox(c.Message, c.Style, core::NomProgramme);
  return c.Faite;
}

}  // namespace sauvegarde
