// The copy of a backup over the folder a restore prepares (CopieDossier in
// backup/restauration_copie.h): where each entry of the backup goes in the folder, the files and
// folders written, then the links, each kept only when it leads into the data folder.
#include "backup/restauration_copie.h"
#include "backup/noms.h"
#include "backup/copie.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/chemin_donnees.h"
#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;
using platform::chemin_donnees::Canonique;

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
      if (noms.contains(cle) || Existe(Joint(dossier, essai))) continue;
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
    if (Existe(Joint(Dossier, Nom))) return Nom;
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

// The copy, step by step: what of the backup is taken, where each entry goes, the files and
// folders, then the links.
class CopieDeSauvegarde {
  // A link made in the folder: its place, the data folder's entry it replaces (set aside under
  // that name until the link is kept), and whether it is kept.
  struct Pose {
    Lieu b;
    QByteArray ecarte;
    bool tenu = true;
  };

 public:
  CopieDeSauvegarde(const QString& Source, const QString& Cible, Ecarts* Ecarte)
      : refus_(Ecarte ? Ecarte->Refus : echecs_),
        reserves_(Ecarte ? Ecarte->Reserves : echecs_),
        doubles_(Ecarte ? Ecarte->Doubles : echecs_),
        // Names as they stand on disk on both sides: a name in Windows-1252 bytes comes back as it is.
        de_(LieuDe(paths::resolve(Source))),
        vers_(LieuDe(Cible)) {}

  Echecs Fait(const Progression& Avance, const QString& Dedans) {
    if (!Lit()) return echecs_;
    Compteur c(Avance, Total(entrees_, 0));
    Place();
    EcritFichiers(c);
    PoseLiens();
    GardeLiensDedans(QFile::encodeName(Dedans));
    return echecs_;
  }

 private:
  // The entries of the backup that are taken. A backup that cannot be read whole is not
  // restored: what it holds in the folders or entries that cannot be read would be missing, and
  // nothing is written (false). The names a restore keeps for its own work are never taken from
  // a backup: a mark brought back would make the next start act on a restore that never ran.
  bool Lit() {
    bool complet = true;
    Echecs illisibles;
    std::vector<Entree> inventaire = Inventaire(de_.octets, &complet, &illisibles);
    if (!complet) {
      echecs_ = NonLus(illisibles, de_.texte, kRestaurationIncomplete);
      if (echecs_.empty())
        echecs_.push_back({de_.texte, QStringLiteral("ne peut être lu entièrement : ") + kRestaurationIncomplete});
      return false;
    }
    for (Entree& e : inventaire) {
      const QByteArray racine = Racine(e.Relatif);
      if (!EstNomReserve(racine))
        entrees_.push_back(std::move(e));
      else if (racine == e.Relatif && !EstFichierCache(racine))
        reserves_.push_back({Sous(de_, e).texte, kReserve});
    }
    return true;
  }

  // Where each entry goes. Entries of one place are twins of the backup: folders merge; of files
  // and links, the one of the place's own name (else the first) takes it, the others go beside.
  void Place() {
    Correspondance places(vers_);
    lieux_.resize(entrees_.size());
    QHash<QByteArray, std::vector<size_t>> parLieu;
    std::vector<QByteArray> ordre;
    for (size_t i = 0; i < entrees_.size(); ++i) {
      Lieu b;
      if (!places.Place(entrees_[i], b)) continue;
      lieux_[i] = b;
      auto& g = parLieu[b.octets];
      if (g.empty()) ordre.push_back(b.octets);
      g.push_back(i);
    }
    for (const QByteArray& lieu : ordre)
      if (const std::vector<size_t>& g = parLieu[lieu]; g.size() > 1) PlaceJumeaux(places, lieu, g);
  }

  // The twins g of the place lieu: the one that keeps it, and the others beside it.
  void PlaceJumeaux(Correspondance& places, const QByteArray& lieu, const std::vector<size_t>& g) {
    std::optional<size_t> garde;
    for (size_t i : g)
      if (entrees_[i].genre == Entree::Dossier) garde = i;
    if (!garde) {
      for (size_t i : g)
        if (!garde && DernierNom(entrees_[i].Relatif) == DernierNom(lieu)) garde = i;
      if (!garde) garde = g.front();
    }
    for (size_t i : g) {
      if (i == *garde || entrees_[i].genre == Entree::Dossier) continue;
      lieux_[i] = places.Autre(*lieux_[i], DernierNom(entrees_[i].Relatif));
      doubles_.push_back({Sous(de_, entrees_[i]).texte,
                          QStringLiteral("même nom que ") + Sous(de_, entrees_[*garde]).texte +
                              QStringLiteral(" à la casse ou aux accents près, que le dossier ne peut garder à "
                                             "part : il est gardé sous le nom ") +
                              lieux_[i]->texte});
    }
  }

  // The folders and files, each file through a temporary file renamed over its place; the links
  // are kept for the end. A folder that could not be made: its contents are skipped (reported
  // once, with the folder).
  void EcritFichiers(Compteur& c) {
    std::vector<QByteArray> manques;
    for (size_t i = 0; i < entrees_.size(); ++i) {
      const Entree& e = entrees_[i];
      if (!lieux_[i] || std::any_of(manques.begin(), manques.end(),
                                    [&](const QByteArray& m) { return e.Relatif.startsWith(m); }))
        continue;
      const Lieu& b = *lieux_[i];
      const Lieu a = Sous(de_, e);
      struct stat lst {}, st {};
      const bool lien = ::lstat(b.octets.constData(), &lst) == 0 && S_ISLNK(lst.st_mode);
      // What the name holds, a link followed.
      const bool existe = ::stat(b.octets.constData(), &st) == 0;
      const bool dossier = existe && S_ISDIR(st.st_mode);
      switch (e.genre) {
        case Entree::Dossier:
          if (dossier && !lien) break;
          if (existe || lien || !CreeDossier(b)) {
            const int err = errno;
            echecs_.push_back({b.texte, existe || lien ? QStringLiteral("un fichier porte ce nom")
                                                       : QStringLiteral("le dossier ne peut être créé : ") +
                                                             TexteErrno(err)});
            manques.push_back(e.Relatif + '/');
          }
          break;
        case Entree::Fichier:
          if (dossier && !lien)
            echecs_.push_back({b.texte, QStringLiteral("un dossier porte ce nom")});
          else
            RemplaceFichier(a, b, c, echecs_);
          break;
        case Entree::Lien: liens_.push_back({a, b}); break;
        case Entree::Autre: refus_.push_back({a.texte, kPasOrdinaire}); break;
      }
      c.Ajoute(1);
    }
  }

  // Each link where the data folder's entry of its name stood (that entry set aside until the
  // link is kept), once every file and folder is in place.
  void PoseLiens() {
    for (const auto& [a, b] : liens_) {
      Pose p{b, {}};
      struct stat st {};
      if (::lstat(b.octets.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
          echecs_.push_back({b.texte, QStringLiteral("un dossier porte ce nom")});
          continue;
        }
        p.ecarte = b.octets + ".avant-lien";
        for (int n = 2; Existe(p.ecarte); ++n) p.ecarte = b.octets + ".avant-lien-" + QByteArray::number(n);
        if (::rename(b.octets.constData(), p.ecarte.constData()) != 0) {
          echecs_.push_back({b.texte, QStringLiteral("lien non copié : ") + TexteErrno(errno)});
          continue;
        }
      }
      if (!CopieLien(a, b, echecs_)) {
        if (!p.ecarte.isEmpty() && ::rename(p.ecarte.constData(), b.octets.constData()) != 0)
          echecs_.push_back({b.texte, QStringLiteral("ne peut reprendre son nom : ") + TexteErrno(errno)});
        continue;
      }
      poses_.push_back(p);
    }
  }

  // A link that leads out of the data folder Dedans, judged where the disk takes it through the
  // other links, would let a later write go there: it is removed and the former entry comes
  // back, until every link left leads in; then the entries the links kept replace are removed.
  // Each of these steps is checked: one that fails fails the copy.
  void GardeLiensDedans(const QByteArray& Dedans) {
    const Juge juge(Dedans, vers_.octets);
    for (bool encore = true; encore;) {
      encore = false;
      for (Pose& p : poses_) {
        if (!p.tenu) continue;
        const Juge::Verdict v = juge.Mene(p.b.octets.mid(vers_.octets.size()));
        if (v == Juge::Dedans) continue;
        p.tenu = false;
        encore = true;
        Refuse(p, v);
      }
    }
    for (const Pose& p : poses_)
      if (p.tenu && !p.ecarte.isEmpty() && ::unlink(p.ecarte.constData()) != 0)
        echecs_.push_back({p.b.texte, QStringLiteral("ce qu'il remplace ne peut être retiré : ") + TexteErrno(errno)});
  }

  // The link p, judged v, is removed, and the entry of its name comes back.
  void Refuse(const Pose& p, Juge::Verdict v) {
    if (::unlink(p.b.octets.constData()) != 0) {
      echecs_.push_back({p.b.texte, QStringLiteral("un lien refusé ne peut être retiré : ") + TexteErrno(errno)});
      return;
    }
    if (!p.ecarte.isEmpty() && ::rename(p.ecarte.constData(), p.b.octets.constData()) != 0)
      echecs_.push_back({p.b.texte, QStringLiteral("ne peut reprendre son nom : ") + TexteErrno(errno)});
    refus_.push_back({p.b.texte, (v == Juge::Dehors ? kLienDehors : kLienVide) +
                                     (p.ecarte.isEmpty() ? QString() : kNomGarde)});
  }

  Echecs echecs_;
  Echecs& refus_;
  Echecs& reserves_;
  Echecs& doubles_;
  const Lieu de_, vers_;
  std::vector<Entree> entrees_;
  std::vector<std::optional<Lieu>> lieux_;
  std::vector<std::pair<Lieu, Lieu>> liens_;
  std::vector<Pose> poses_;
};

}  // namespace

Echecs CopieDossier(const QString& Source, const QString& Cible, const Progression& Avance,
                    const QString& Dedans, Ecarts* Ecarte) {
  return CopieDeSauvegarde(Source, Cible, Ecarte).Fait(Avance, Canonique(Dedans.isEmpty() ? Cible : Dedans));
}

}  // namespace sauvegarde
