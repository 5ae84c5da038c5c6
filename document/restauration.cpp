// The restore of the data folder from a backup folder: the restored folder is made whole beside
// the data folder (or inside it, see document/sauvegarde_sur_place.h), then put in its place. Each
// file goes through a temporary file, so a failure never leaves a file half-written; every failure
// is returned, and the data are never left where no message names them.
#include "document/sauvegarde.h"
#include "document/restauration_interne.h"
#include "document/sauvegarde_copie.h"
#include "document/sauvegarde_releve.h"
#include "document/sauvegarde_sur_place.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/chemins.h"
#include "core/modFiles.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;

bool EstNomReserve(const QByteArray& Nom) {
  // A mark is written through a temporary file ".<name>.tmp…" beside it.
  for (const QString& n : {interne::kMarque, surplace::kTravail, surplace::kAncien, surplace::kBascule}) {
    const QByteArray o = n.toUtf8();
    if (Nom == o || (Nom.startsWith("." + o + ".tmp"))) return true;
  }
  return false;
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
  explicit Correspondance(const Lieu& Racine) : racine_(Racine.octets), longueur_(Racine.octets.size()) {
    dossiers_.insert(QByteArray(), Racine);
  }

  // The place of e in the target; false when its folder was not made.
  bool Place(const Entree& e, Lieu& out) {
    const qsizetype barre = e.Relatif.lastIndexOf('/');
    const auto parent = dossiers_.constFind(barre < 0 ? QByteArray() : e.Relatif.left(barre));
    if (parent == dossiers_.constEnd()) return false;
    const QByteArray nom = barre < 0 ? e.Relatif : e.Relatif.mid(barre + 1);
    const QByteArray pris = Nom(parent->octets, nom);
    out = {Joint(parent->octets, pris), paths::join(parent->texte, paths::decodeName(pris)), longueur_};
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
      return {Joint(dossier, essai), paths::join(texte, paths::decodeName(essai)), longueur_};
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
      for (const Entree& e : liste) {
        // The restore's own marks at the root are not the user's entries: an entry of the backup
        // named like one of them in another case is restored under its own name.
        if (Dossier == racine_ && EstNomReserve(e.Relatif)) continue;
        if (!h.contains(paths::nameKey(e.Texte))) h.insert(paths::nameKey(e.Texte), e.Relatif);
      }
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

  QByteArray racine_;
  qsizetype longueur_;  // the root's length: what lies below it is reached without links
  QHash<QByteArray, Lieu> dossiers_;
  QHash<QByteArray, QHash<QString, QByteArray>> noms_;
};

QByteArray DernierNom(const QByteArray& Chemin) { return Chemin.mid(Chemin.lastIndexOf('/') + 1); }

// The path with its links resolved, as the system gives it; the path itself when it does not exist.
QByteArray Reel(const QByteArray& Chemin) {
  char* r = ::realpath(Chemin.constData(), nullptr);
  if (!r) return Chemin;
  const QByteArray out(r);
  ::free(r);
  return out;
}

// Where the links of a folder Neuf lead once it stands in the place of the data folder Data,
// judged by the data folder's path rule (platform::chemin_donnees) with what lies in Data read in
// Neuf.
class Juge {
 public:
  Juge(const QByteArray& Data, const QByteArray& Neuf) : data_(Reel(Data)), neuf_(Reel(Neuf)) {}

  enum Verdict { Dedans, Dehors, PasUnFichier };
  // Where the entry Relatif of Neuf (a link or not) leads: into Data, to a regular file or a
  // folder; out of Data; or to nothing that holds data (a loop of links, nothing, a FIFO, a device
  // or a socket), which would make every later read or write of its name fail.
  Verdict Mene(const QByteArray& Relatif) const {
    const std::optional<QByteArray> place =
        platform::chemin_donnees::PlaceApresEchange(data_ + '/' + Relatif, data_, neuf_);
    if (!place) return PasUnFichier;
    const QByteArray prefixe = data_ + '/';
    if (*place != data_ && !place->startsWith(prefixe)) return Dehors;
    const QByteArray present = *place == data_ ? neuf_ : neuf_ + '/' + place->mid(prefixe.size());
    struct stat st {};
    return ::lstat(present.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) ? Dedans
                                                                                                  : PasUnFichier;
  }

 private:
  QByteArray data_, neuf_;
};

const QString kRestaurationIncomplete =
    QStringLiteral("la restauration serait incomplète ; elle n'est pas faite");
const QString kReserve = QStringLiteral("ce nom est réservé au travail du programme : il n'est pas repris "
                                        "de la sauvegarde");
// The links of the backup that are not restored.
const QString kLienDehors = QStringLiteral("lien vers un fichier hors du dossier de données : il n'est pas "
                                           "restauré");
const QString kLienVide = QStringLiteral("lien vers ce qui n'est ni un fichier ordinaire ni un dossier (une "
                                         "boucle de liens, un fichier spécial ou rien) : il n'est pas restauré");
const QString kNomGarde = QStringLiteral(" ; le fichier de ce nom reste celui d'avant la restauration");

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
  // A backup that cannot be read whole is not restored: what it holds in the folders or entries
  // that cannot be read would be missing, and nothing is written.
  bool complet = true;
  Echecs illisibles;
  std::vector<Entree> inventaire = Inventaire(de.octets, &complet, &illisibles);
  if (!complet) {
    echecs = NonLus(illisibles, de.texte, kRestaurationIncomplete);
    if (echecs.empty()) echecs.push_back({de.texte, QStringLiteral("ne peut être lu entièrement : ") + kRestaurationIncomplete});
    return echecs;
  }
  // The names a restore keeps for its own work are never taken from a backup: a mark brought
  // back would make the next start act on a restore that never ran.
  for (Entree& e : inventaire) {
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
        if (existe || lien || !CreeDossier(b)) {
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
      if (!p.ecarte.isEmpty() && ::rename(p.ecarte.constData(), b.octets.constData()) != 0)
        echecs.push_back({b.texte, QStringLiteral("ne peut reprendre son nom : ") + TexteErrno(errno)});
      continue;
    }
    poses.push_back(p);
  }
  // A link that leads out of the data folder, judged where the disk takes it through the other
  // links, would let a later write go there: it is removed and the former entry comes back, until
  // every link left leads in. Each of these steps is checked: one that fails fails the copy.
  const Juge juge(QFile::encodeName(Canonique(Dedans.isEmpty() ? Cible : Dedans)), vers.octets);
  for (bool encore = true; encore;) {
    encore = false;
    for (Pose& p : poses) {
      if (!p.tenu) continue;
      const Juge::Verdict v = juge.Mene(p.b.octets.mid(vers.octets.size()));
      if (v == Juge::Dedans) continue;
      p.tenu = false;
      encore = true;
      if (::unlink(p.b.octets.constData()) != 0) {
        echecs.push_back({p.b.texte, QStringLiteral("un lien refusé ne peut être retiré : ") + TexteErrno(errno)});
        continue;
      }
      if (!p.ecarte.isEmpty() && ::rename(p.ecarte.constData(), p.b.octets.constData()) != 0)
        echecs.push_back({p.b.texte, QStringLiteral("ne peut reprendre son nom : ") + TexteErrno(errno)});
      refus.push_back({p.b.texte, (v == Juge::Dehors ? kLienDehors : kLienVide) +
                                      (p.ecarte.isEmpty() ? QString() : kNomGarde)});
    }
  }
  for (const Pose& p : poses)
    if (p.tenu && !p.ecarte.isEmpty() && ::unlink(p.ecarte.constData()) != 0)
      echecs.push_back({p.b.texte, QStringLiteral("ce qu'il remplace ne peut être retiré : ") + TexteErrno(errno)});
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
const bool kRemiseEtape =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { Etape() = {}; });

// Gives Dossier's files to the new folder Vers (which exists): folders made again, files and
// other entries as new names of the same files (a copy where the file system cannot), links
// copied. Nothing of Dossier changes: the restore replaces a file by renaming a new one over its
// name, never by writing into it. The names of a restore's own work (the folder the restore is
// prepared in, when it lies inside the data folder, and any mark) are left. False when any entry
// could not be given, or a folder of Dossier could not be read: the restored folder would lack it.
bool DonneFichiers(const Lieu& Dossier, const Lieu& Vers, Echecs& echecs) {
  Compteur c({}, 0);
  bool complet = true;
  Echecs illisibles;
  const std::vector<Entree> entrees = Inventaire(Dossier.octets, &complet, &illisibles);
  if (!complet) {
    for (const Echec& e : NonLus(illisibles, Dossier.texte,
                                 QStringLiteral("le dossier restauré n'aurait pas ce qu'il contient ; la "
                                                "restauration n'est pas faite")))
      echecs.push_back(e);
    if (illisibles.empty()) echecs.push_back({Dossier.texte, QStringLiteral("un de ses dossiers ne peut être lu")});
    return false;
  }
  for (const Entree& e : entrees) {
    if (EstNomReserve(Racine(e.Relatif))) continue;
    const Lieu de = Sous(Dossier, e), vers = Sous(Vers, e);
    switch (e.genre) {
      case Entree::Dossier: {
        if (!CreeDossier(vers)) {
          echecs.push_back({vers.texte, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(errno)});
          return false;
        }
        struct stat st {};
        if (Etat(de, st)) {
          const int fd = Ouvre(vers, O_RDONLY | O_DIRECTORY);
          if (fd >= 0) {
            (void)::fchmod(fd, st.st_mode & 07777);
            ::close(fd);
          }
        }
        break;
      }
      case Entree::Lien:
        if (!CopieLien(de, vers, echecs)) return false;
        break;
      case Entree::Fichier:
      case Entree::Autre:
        if (!Lie(de, vers)) {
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

// The fields of the mount table's lines (/proc/self/mountinfo): the mount point is the fifth, its
// blanks and backslashes written as octal escapes ("\040").
QByteArray SansEchappement(const QByteArray& Champ) {
  QByteArray out;
  for (qsizetype i = 0; i < Champ.size(); ++i) {
    if (Champ[i] == '\\' && i + 3 < Champ.size()) {
      bool ok = false;
      const int c = Champ.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += char(c);
        i += 3;
        continue;
      }
    }
    out += Champ[i];
  }
  return out;
}

// The mount points of the system's mount table, as bytes; nullopt when it cannot be read.
std::optional<std::vector<QByteArray>> PointsDeMontage() {
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  std::vector<QByteArray> out;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    const QList<QByteArray> champs = ligne.split(' ');
    if (champs.size() > 4) out.push_back(SansEchappement(champs[4]));
  }
  return out;
}

bool MarqueRacine(const QByteArray& Chemin) {
  struct statx sx {};
  return ::statx(AT_FDCWD, Chemin.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
         (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

}  // namespace

namespace interne {

QString DossierRestaure(const QString& Data) {
  const QFileInfo fi(Data);
  return paths::join(fi.absolutePath(), QLatin1Char('.') + fi.fileName() + QStringLiteral(".restauration"));
}
QString DossierEcarte(const QString& Data) { return DossierRestaure(Data) + QStringLiteral("-ancien"); }

void Passe(const QString& etape) {
  if (Etape()) Etape()(etape);
}

bool RetireFichier(const QString& Chemin) {
  return ::unlink(QFile::encodeName(Chemin).constData()) == 0 || errno == ENOENT;
}

QString PointDeMontageDans(const QString& Dossier) {
  const QByteArray racine = QFile::encodeName(Dossier);
  const QByteArray prefixe = racine.endsWith('/') ? racine : racine + '/';
  if (const auto points = PointsDeMontage()) {
    for (const QByteArray& p : *points)
      if (p.startsWith(prefixe) && p.size() > prefixe.size()) return QFile::decodeName(p);
    return {};
  }
  // No mount table: each folder's own mark, or another file system than the data folder's.
  struct stat sd {};
  if (::stat(racine.constData(), &sd) != 0) return {};
  for (const Entree& e : Inventaire(racine)) {
    const QByteArray chemin = Joint(racine, e.Relatif);
    struct stat st {};
    if (e.genre == Entree::Dossier && ::lstat(chemin.constData(), &st) == 0 &&
        (st.st_dev != sd.st_dev || MarqueRacine(chemin)))
      return paths::join(Dossier, e.Texte);
  }
  return {};
}

bool EstRacineDeMontage(const QString& Dossier) {
  const QByteArray d = QFile::encodeName(Dossier);
  if (const auto points = PointsDeMontage())
    return std::find(points->begin(), points->end(), d) != points->end();
  return MarqueRacine(d);
}

}  // namespace interne

EtapeRestauration setEtapeRestauration(EtapeRestauration hook) {
  EtapeRestauration ancien = std::move(Etape());
  Etape() = std::move(hook);
  return ancien;
}

QString PointDeMontage(const QString& Data) { return interne::PointDeMontageDans(Data); }

namespace {

// The sentence that tells where the data are when a restore stopped without being able to put
// back or clear what it had begun: the record of the restore stays, so the next start finishes.
QString AvisReprise(const QString& Quoi) {
  return Quoi + QStringLiteral(" Le programme terminera ce travail à son prochain démarrage.");
}

// Says that a name a restore needs beside or inside the data folder is taken by something this
// program did not leave there: it is never removed, the user is told to move it.
QString NomPris(const QString& Chemin) {
  return QStringLiteral("le nom ") + Chemin +
         QStringLiteral(" dont la restauration a besoin est déjà pris, et ce n'est pas le travail "
                        "d'une restauration en cours : déplacez ou supprimez cet élément, puis "
                        "recommencez");
}

bool Existe(const QString& Chemin) {
  struct stat st {};
  return ::lstat(QFile::encodeName(Chemin).constData(), &st) == 0;
}

}  // namespace

Restauration Restaure(const QString& Source, const QString& DataPath, const Progression& Avance) {
  using namespace interne;
  Restauration r;
  // The data folder itself, when its path is a link: the exchange must move the folder.
  const QString data = Canonique(paths::toNative(DataPath));
  // What an earlier restore of this folder left is finished first; when it cannot be, nothing more
  // is done, and the user is told where the data are.
  if (const Reprise avant = RepriseRestauration(data); !avant.Finie) {
    r.echecs.push_back({data, QStringLiteral("une restauration précédente n'est pas terminée")});
    r.Avis = avant.Notice;
    return r;
  }
  if (!paths::dirExists(data)) {
    r.echecs.push_back({data, QStringLiteral("le dossier de données est introuvable")});
    return r;
  }
  // A mount point, or a data folder whose parent cannot be written: prepared inside it.
  const bool surPlace = surplace::Requis(data);
  const QString neuf = surPlace ? surplace::Travail(data) : DossierRestaure(data);
  // What is mounted inside the data folder is no part of it: the removal of the former folder
  // would empty it, and could not remove its folder.
  if (const QString point = PointDeMontageDans(data); !point.isEmpty()) {
    r.echecs.push_back({point, point + QStringLiteral(" est un point de montage : la restauration ne "
                                                      "peut remplacer ce dossier sans toucher à ce qui y "
                                                      "est monté (démontez-le, puis recommencez)")});
    return r;
  }
  // The names the restore works under hold nothing of ours now (the recovery above cleared them):
  // whatever holds them is someone else's and stays.
  for (const QString& nom : surPlace ? QStringList{neuf, paths::join(data, surplace::kAncien),
                                                   paths::join(data, surplace::kBascule)}
                                     : QStringList{neuf, DossierEcarte(data)})
    if (Existe(nom)) {
      r.echecs.push_back({nom, NomPris(nom)});
      return r;
    }
  // The restore is recorded outside the data folder before any mark of it is written, so that the
  // next start knows its marks from any other.
  const QString jeton = releve::NouveauJeton();
  if (QString pourquoi; !releve::Inscrit(data, jeton, surPlace, &pourquoi)) {
    r.echecs.push_back({data, pourquoi});
    return r;
  }
  // A failure before the restored folder takes the data folder's place: the data folder is as it
  // was; what the restore made is removed, and its record with it once nothing is left.
  const auto echec = [&](const QString& chemin, const QString& raison) {
    if (!chemin.isEmpty()) r.echecs.push_back({chemin, raison});
    if (QString pourquoi; !Supprime(neuf, &pourquoi)) {
      r.Avis = AvisReprise(QStringLiteral("Le dossier de données ") + data +
                           QStringLiteral(" est resté tel qu'il était ; le dossier ") + neuf +
                           QStringLiteral(", où la restauration se préparait, n'a pu être supprimé (") +
                           pourquoi + QStringLiteral(")."));
      return r;
    }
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
  if (QString pourquoi; !platform::writeFileAtomic(paths::join(neuf, kMarque), jeton.toLatin1(), &pourquoi))
    return echec(neuf, pourquoi.isEmpty() ? QStringLiteral("le dossier ne peut être écrit") : pourquoi);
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

  // The end, once the restored data stand in the data folder: what is left of the former folder
  // is removed, then the mark, then the record. What cannot be removed stays named, with the
  // record, for the next start.
  const auto fin = [&](const QString& ancien) {
    Passe(QStringLiteral("echange"));
    r.Fait = true;
    QString pourquoi;
    if (!ancien.isEmpty() && !Supprime(ancien, &pourquoi)) {
      r.Avis = AvisReprise(QStringLiteral("L'ancien contenu du dossier de données, mis de côté dans ") + ancien +
                           QStringLiteral(", n'a pu être supprimé entièrement (") + pourquoi + QStringLiteral(")."));
      return r;
    }
    Passe(QStringLiteral("ancien"));
    if (!RetireFichier(paths::join(data, kMarque))) {
      r.Avis = AvisReprise(QStringLiteral("La marque de la restauration ") + paths::join(data, kMarque) +
                           QStringLiteral(" n'a pu être retirée (") + TexteErrno(errno) + QStringLiteral(")."));
      return r;
    }
    releve::Efface(jeton);
    return r;
  };

  if (surPlace) {
    // Renames inside the data folder: its former entries aside, the restored ones in.
    QString avis;
    if (!surplace::Bascule(data, jeton, r.echecs, Passe, &avis)) {
      if (!avis.isEmpty()) {
        // The switch could be neither ended nor undone (both contents stay, named), or what it
        // began beside the former entries put back could not be removed: left for the next start.
        r.Avis = AvisReprise(avis);
        return r;
      }
      return echec({}, {});
    }
    if (!avis.isEmpty()) {
      // The restored data are in place; what was set aside is still there.
      Passe(QStringLiteral("echange"));
      r.Fait = true;
      r.Avis = AvisReprise(avis);
      return r;
    }
    return fin({});
  }
  // One exchange of names: at every moment the data folder's name holds a whole folder.
  const QByteArray a = QFile::encodeName(neuf), b = QFile::encodeName(data);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
    return fin(neuf);  // the former data folder now has the restored folder's name
  const int err = errno;
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
    return echec(data, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err));
  // A file system without the exchange: two renames; the next start puts the former folder back
  // when the process ends between them.
  const QString ecarte = DossierEcarte(data);
  const QByteArray e = QFile::encodeName(ecarte);
  if (Existe(ecarte)) return echec(ecarte, NomPris(ecarte));
  if (::rename(b.constData(), e.constData()) != 0)
    return echec(data, QStringLiteral("le dossier de données ne peut être mis de côté : ") + TexteErrno(errno));
  Passe(QStringLiteral("ecarte"));
  if (::rename(a.constData(), b.constData()) != 0) {
    const int err2 = errno;
    if (::rename(e.constData(), b.constData()) != 0) {
      // The former folder cannot take its name back: it stays where it is, named, with the
      // record, and the restored folder beside it; nothing is removed.
      r.echecs.push_back({data, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err2)});
      r.Avis = AvisReprise(QStringLiteral("Le dossier de données n'a pu reprendre son nom (") + TexteErrno(errno) +
                           QStringLiteral(") : vos données sont, telles qu'avant la restauration, dans le "
                                          "dossier ") +
                           ecarte + QStringLiteral(". Si le programme ne peut l'y remettre, renommez ce "
                                                   "dossier en ") +
                           data + QStringLiteral("."));
      return r;
    }
    return echec(data, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err2));
  }
  return fin(ecarte);
}

}  // namespace sauvegarde
